using System;
using System.Collections.Generic;
using System.Linq;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// Hands tests the property table the generator writes (ApiProperties) beside
    /// the same table worked out from the entries of every wrapper class
    /// (StandInEntry.All): a JSON text {"generated": T, "entries": T}, each T
    /// {"read": [...], "set": [...], "childGetters": [[served, property, child], ...],
    /// "staticFields": [[served, field], ...]}, sorted, the types by their full names,
    /// fields by their managed names (an entry knows no other); and whether those
    /// entries have been made in this process.
    /// </summary>
    public static class ApiPropertiesFixture
    {
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr Report() => JsonReport.Of(static () =>
        {
            IReadOnlyList<StandInEntry> all = StandInEntry.All;
            return new
            {
                generated = Table(ApiProperties.Read(), ApiProperties.Set(), ApiProperties.ChildGetters(),
                                  ApiProperties.StaticFields().Select(row => row.Split(' ')).Select(row => (row[0], row[1]))),
                entries = Table(all.Where(e => e.IsGetter).Select(e => e.Member),
                                all.Where(e => e.IsSetter).Select(e => e.Member),
                                all.Where(e => e.ChildMade is not null).Select(e => (e.Wrapper.StandIn, e.Member, e.ChildMade!)),
                                all.Where(e => e.IsField).Select(e => (e.Wrapper.StandIn.FullName!, e.Member))),
            };
        });

        /// <summary>Whether the entries of every wrapper class have been made in this process (1) or not (0).</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int EntriesMade() => StandInEntry.AllMade ? 1 : 0;

        /// <summary>The names as a sorted set, the child getters and static fields as sorted rows (duplicates kept).</summary>
        private static object Table(IEnumerable<string> read, IEnumerable<string> set, IEnumerable<(Type, string, Type)> childGetters,
                                    IEnumerable<(string, string)> staticFields) => new
        {
            read = read.Distinct().Order(StringComparer.Ordinal).ToList(),
            set = set.Distinct().Order(StringComparer.Ordinal).ToList(),
            childGetters = childGetters.Select(row => new[] { row.Item1.FullName!, row.Item2, row.Item3.FullName! })
                                       .OrderBy(row => string.Join("|", row), StringComparer.Ordinal).ToList(),
            staticFields = staticFields.Select(row => new[] { row.Item1, row.Item2 })
                                       .OrderBy(row => string.Join("|", row), StringComparer.Ordinal).ToList(),
        };
    }
}
