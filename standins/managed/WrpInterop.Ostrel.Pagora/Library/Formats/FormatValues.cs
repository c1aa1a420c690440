using System;
using System.Collections.Generic;
using System.Linq;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Whether two formats hold the same values: the same stored values, the
    /// sub-formats each owns compared the same way, arrays element by element.
    /// An unset format (null) is the same as a format that holds nothing.
    /// </summary>
    internal static class FormatValues
    {
        private const int MaxDepth = 32;

        public static bool Same(object? first, object? second) => Same(first, second, 0);

        private static bool Same(object? first, object? second, int depth)
        {
            if (ReferenceEquals(first, second))
                return true;
            if (first is StandInObject a && second is StandInObject b)
                return a.GetType() == b.GetType() && depth < MaxDepth && SameStores(a, b, depth);
            if (first is StandInObject alone)
                return second == null && IsEmpty(alone);
            if (second is StandInObject other)
                return first == null && IsEmpty(other);
            if (first is Array x && second is Array y)
                return x.Length == y.Length && x.Cast<object?>().SequenceEqual(y.Cast<object?>());
            return Equals(first, second);
        }

        private static bool SameStores(StandInObject a, StandInObject b, int depth)
        {
            foreach (string name in a.PropertyStore.Keys.Union(b.PropertyStore.Keys))
            {
                object? first = a.PropertyStore.GetValueOrDefault(name);
                object? second = b.PropertyStore.GetValueOrDefault(name);
                bool owned = (first as StandInObject)?.Owner == a || (second as StandInObject)?.Owner == b;
                if (owned ? !Same(first, second, depth + 1) : !Equals(first, second) && !SameScalars(first, second))
                    return false;
            }
            return a.ItemList.Count == b.ItemList.Count &&
                   a.ItemList.Zip(b.ItemList).All(pair => Same(pair.First, pair.Second, depth + 1));
        }

        private static bool SameScalars(object? first, object? second) =>
            first is Array x && second is Array y && x.Length == y.Length && x.Cast<object?>().SequenceEqual(y.Cast<object?>());

        private static bool IsEmpty(StandInObject format) =>
            format.PropertyStore.Values.All(value => value == null || value is StandInObject child && IsEmpty(child)) &&
            format.ItemList.Count == 0;
    }
}
