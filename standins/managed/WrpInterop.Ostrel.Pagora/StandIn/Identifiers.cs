using System;
using System.Collections.Generic;
using System.Globalization;
using System.Linq;
using System.Runtime.CompilerServices;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// Gives identifiers (IdentifierAttribute) on their first read. A number
    /// comes from a counter kept per space under the object's topmost owner;
    /// the counter starts above the largest number of the space found under
    /// that owner (so a document read back, whose identifiers were kept, goes
    /// on from them) and never below First.
    /// </summary>
    internal static class Identifiers
    {
        private static readonly ConditionalWeakTable<StandInObject, Dictionary<string, long>> s_counters = new();

        public static object Next(StandInObject target, IdentifierAttribute identifier)
        {
            if (identifier.ValueType == typeof(Guid))
                return Guid.NewGuid();
            StandInObject root = Owners.Root(target);
            string space = identifier.Space ?? identifier.Property;
            lock (s_counters)
            {
                Dictionary<string, long> counters = s_counters.GetOrCreateValue(root);
                if (!counters.TryGetValue(space, out long last))
                    last = Math.Max(identifier.First - 1, Largest(root, identifier.Property));
                long next = last + 1;
                counters[space] = next;
                return Convert.ChangeType(next, identifier.ValueType, CultureInfo.InvariantCulture);
            }
        }

        /// <summary>The largest number stored as `property` by any object under `root` (its store values and items).</summary>
        private static long Largest(StandInObject root, string property)
        {
            long largest = long.MinValue;
            foreach (StandInObject held in Walks.DepthFirst(new[] { root }, Held))
            {
                if (held.PropertyStore.TryGetValue(property, out object? value) && value is IConvertible number && value is not string)
                    largest = Math.Max(largest, Convert.ToInt64(number, CultureInfo.InvariantCulture));
            }
            return largest;
        }

        private static IEnumerable<StandInObject> Held(StandInObject holder) => holder.HeldValues().OfType<StandInObject>();
    }
}
