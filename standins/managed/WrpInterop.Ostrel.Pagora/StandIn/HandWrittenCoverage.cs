using System;
using System.Collections.Generic;
using System.Linq;
using System.Reflection;
using System.Text.RegularExpressions;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// What the hand-written methods cover, worked out by the rule every call
    /// resolves them with (StandInEntry.HandWrittenFor over every entry of
    /// every generated wrapper class and every receiver type it can meet):
    ///
    /// - Unreached: the methods named like hand-written members
    ///   (&lt;Method&gt;_NNN, &lt;Interface&gt;_&lt;Method&gt;_NNN, Ctor_NNN,
    ///   &lt;Property&gt;_Get/_Set, ...) that no entry reaches. A misspelt,
    ///   misnumbered or miscounted one is among them: its entry answers the
    ///   default without a word.
    /// - AtDefault: the method entries (call_NNN_M) that find no hand-written
    ///   method on any receiver and answer the default, as
    ///   "&lt;Type&gt;.&lt;Method&gt;_NNN" (the type relative to
    ///   Ostrel.Pagora); an interface's entry is named by the class named
    ///   after the interface when that class's entry of the same method is
    ///   at the default too. Effective-data snapshots are behaviour of the
    ///   default and not among them.
    /// </summary>
    internal static class HandWrittenCoverage
    {
        private const string LibraryNamespace = "Ostrel.Pagora.";

        private static readonly Regex HandWrittenName = new(@"^(?:[A-Za-z0-9]+_)?[A-Za-z0-9]+_(?:\d{3}|Get|Set)$");

        public sealed record Report(IReadOnlyList<string> Unreached, IReadOnlyList<string> AtDefault);

        public static Report Take()
        {
            Type[] types = typeof(StandInEntry).Assembly.GetTypes();
            List<StandInEntry> entries = StandInEntry.All.Where(e => e.TakesHandWritten).ToList();
            Type[] classes = types.Where(t => t.IsClass && !t.IsAbstract && typeof(StandInObject).IsAssignableFrom(t)).ToArray();
            var classesOf = new Dictionary<Type, IReadOnlyList<Type>>();
            IReadOnlyList<Type> ClassesOf(Type type) =>
                classesOf.TryGetValue(type, out IReadOnlyList<Type>? found)
                    ? found
                    : classesOf[type] = classes.Where(type.IsAssignableFrom).ToArray();

            var reached = new HashSet<int>();
            var atDefault = new List<StandInEntry>();
            foreach (StandInEntry entry in entries)
            {
                bool any = false;
                foreach (Type receiver in entry.Receivers(ClassesOf))
                {
                    if (entry.HandWrittenFor(receiver) is MethodInfo method)
                    {
                        reached.Add(method.MetadataToken);
                        any = true;
                    }
                }
                if (!any && entry.IsMethod && !entry.HasDefaultBehaviour)
                    atDefault.Add(entry);
            }

            IEnumerable<Type> holders = types.Where(t => typeof(StandInObject).IsAssignableFrom(t))
                                             .Concat(entries.Select(e => e.Wrapper.StandIn)).Distinct();
            List<string> unreached = holders
                .SelectMany(t => t.GetMethods(BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance |
                                              BindingFlags.Static | BindingFlags.DeclaredOnly))
                .Where(m => HandWrittenName.IsMatch(m.Name) && !reached.Contains(m.MetadataToken))
                .Select(m => $"{Relative(m.DeclaringType!)}.{m.Name} ({m.GetParameters().Length} parameters)")
                .Order(StringComparer.Ordinal).ToList();
            return new Report(unreached, Named(atDefault));
        }

        /// <summary>The names of the entries at the default, an interface's merged into its class's.</summary>
        private static List<string> Named(List<StandInEntry> atDefault)
        {
            static string Key(Type type, StandInEntry entry) => $"{type.FullName}|{entry.Member}({string.Join(",", entry.Parameters)})";
            var classEntries = atDefault.Where(e => !e.Wrapper.StandIn.IsInterface)
                                        .Select(e => Key(e.Wrapper.StandIn, e)).ToHashSet(StringComparer.Ordinal);
            return atDefault
                .Where(e => !e.Wrapper.StandIn.IsInterface || NamedClass(e.Wrapper.StandIn) is not Type named ||
                            !classEntries.Contains(Key(named, e)))
                .Select(e => $"{Relative(e.Wrapper.StandIn)}.{e.Member}_{e.Overload:D3}")
                .Distinct().Order(StringComparer.Ordinal).ToList();
        }

        /// <summary>The class the stand-in makes for an interface when it is the one named after it, else null.</summary>
        private static Type? NamedClass(Type interfaceType)
        {
            try
            {
                Type concrete = StandInTypes.ConcreteOf(interfaceType);
                return concrete.Namespace == interfaceType.Namespace ? concrete : null;
            }
            catch (InvalidOperationException)
            {
                return null;
            }
        }

        private static string Relative(Type type)
        {
            string name = type.FullName!;
            return name.StartsWith(LibraryNamespace, StringComparison.Ordinal) ? name[LibraryNamespace.Length..] : name;
        }
    }
}
