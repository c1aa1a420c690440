using System;
using System.Collections.Generic;
using System.Linq;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// Hands tests how a holder takes an object another owns (HandOver): a
    /// JSON text {"kinds": {type: handing}, "settings": [type.property],
    /// "by_kind": [type.property], "copied_parts": [type]}, the handing of
    /// every library class and interface, the properties whose store keeps a
    /// setting handed over as a copy (HoldsSetting), of every type and
    /// property a getter of the API serves, the properties whose store takes
    /// any value and keeps each by its kind (HeldTypes.TakesAnyValue), and
    /// the parts of the document such a property keeps a copy of all the
    /// same (HandOver.CopiedByAnyValue).
    /// </summary>
    public static class HandOverFixture
    {
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr Report() => JsonReport.Of(static () =>
        {
            Type[] library = typeof(StandInObject).Assembly.GetTypes()
                .Where(type => type.IsPublic && (type.IsClass || type.IsInterface) && type.Namespace?.StartsWith("Ostrel.Pagora", StringComparison.Ordinal) == true)
                .ToArray();
            var kinds = new SortedDictionary<string, string>(StringComparer.Ordinal);
            var copiedParts = new SortedSet<string>(StringComparer.Ordinal);
            foreach (Type type in library)
            {
                kinds[type.FullName!] = HandOver.OfKind(type).ToString();
                if (HandOver.OfKind(type) == Handing.PartOfTheDocument && HandOver.CopiedByAnyValue(type))
                    copiedParts.Add(type.FullName!);
            }
            var settings = new SortedSet<string>(StringComparer.Ordinal);
            foreach (string row in ApiProperties.HeldTypes())
            {
                string[] fields = row.Split(' ');
                if (typeof(StandInObject).Assembly.GetType(fields[0]) is Type served && HandOver.HoldsSetting(served, PropertyKey.For(fields[1])))
                    settings.Add($"{fields[0]}.{fields[1]}");
            }
            var byKind = new SortedSet<string>(StringComparer.Ordinal);
            foreach (string row in ApiProperties.AnyValues())
            {
                string[] fields = row.Split(' ');
                if (typeof(StandInObject).Assembly.GetType(fields[0]) is Type served && HeldTypes.TakesAnyValue(served, fields[1]))
                    byKind.Add($"{fields[0]}.{fields[1]}");
            }
            return new { kinds, settings, by_kind = byKind, copied_parts = copiedParts };
        });
    }
}
