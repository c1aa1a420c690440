using System;
using System.Collections;
using System.Collections.Generic;
using System.Linq;
using System.Runtime.ExceptionServices;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// The rules of Python's list applied to managed collections: equality of
    /// items (numbers compare by value across their .NET types), the order
    /// that sort uses, and the index rules of insert, index and pop.
    /// </summary>
    internal static class PyListRules
    {
        /// <summary>Python's == for two items read from Python or from the collection.</summary>
        public static bool ItemsEqual(object? a, object? b)
        {
            if (a == null || b == null)
                return a == null && b == null;
            if (IsNumber(a) && IsNumber(b))
                return CompareNumbers(a, b) == 0;
            return a.Equals(b);
        }

        /// <summary>Python's ordering for sort: numbers by value, text by code unit, otherwise IComparable of one type.</summary>
        public static int Compare(object? a, object? b)
        {
            if (a != null && b != null)
            {
                if (IsNumber(a) && IsNumber(b))
                    return CompareNumbers(a, b);
                if (a is string textA && b is string textB)
                    return string.CompareOrdinal(textA, textB);
                if (a.GetType() == b.GetType() && a is IComparable comparable)
                    return comparable.CompareTo(b);
            }
            throw new InvalidOperationException(
                $"'<' not supported between instances of '{TypeName(a)}' and '{TypeName(b)}'");
        }

        // The searches compare by Python's == unless given another equality (an array's element values have their own).

        public static bool Contains(IEnumerable items, object? item, Func<object?, object?, bool>? equal = null)
        {
            equal ??= ItemsEqual;
            foreach (object? candidate in items)
            {
                if (equal(candidate, item))
                    return true;
            }
            return false;
        }

        public static int CountOf(IEnumerable items, object? item, Func<object?, object?, bool>? equal = null)
        {
            equal ??= ItemsEqual;
            int count = 0;
            foreach (object? candidate in items)
            {
                if (equal(candidate, item))
                    count++;
            }
            return count;
        }

        /// <summary>The first equal item in [start, stop) adjusted as Python's list.index does; -1 when there is none.</summary>
        public static int IndexOf(IList list, object? item, bool hasStart = false, int start = 0, bool hasStop = false, int stop = 0,
                                  Func<object?, object?, bool>? equal = null)
        {
            equal ??= ItemsEqual;
            int count = list.Count;
            int from = hasStart ? Adjust(start, count) : 0;
            int to = hasStop ? Adjust(stop, count) : count;
            for (int i = from; i < to; i++)
            {
                if (equal(list[i], item))
                    return i;
            }
            return -1;
        }

        /// <summary>An insertion index as Python's list.insert takes it: from the end when negative, clamped to the list.</summary>
        public static int InsertionIndex(int index, int count) => Adjust(index, count);

        /// <summary>The position pop takes from a non-empty list (the last without an index), or -1 when the index is out of range.</summary>
        public static int PopIndex(int hasIndex, int index, int count)
        {
            long at = hasIndex == 0 ? count - 1 : index < 0 ? (long)index + count : index;
            return at < 0 || at >= count ? -1 : (int)at;
        }

        /// <summary>A snapshot of the items, so a collection can be its own source.</summary>
        public static object?[] Snapshot(IEnumerable items) => items.Cast<object?>().ToArray();

        /// <summary>A stable sort, written back through the indexer; reverse keeps equal items in their order.</summary>
        public static void Sort(IList list, bool descending) => Sort(list, descending, Compare);

        /// <summary>The same stable sort in another order (an array's element values have their own).</summary>
        public static void Sort(IList list, bool descending, Comparison<object?> compare)
        {
            object?[] items = Snapshot(list);
            var order = Comparer<object?>.Create(compare);
            object?[] sorted;
            try
            {
                sorted = descending
                    ? items.OrderByDescending(item => item, order).ToArray()
                    : items.OrderBy(item => item, order).ToArray();
            }
            catch (InvalidOperationException wrapped) when (wrapped.InnerException != null)
            {
                // The sort reports a failing comparison wrapped; the comparison's own text tells more.
                ExceptionDispatchInfo.Capture(wrapped.InnerException).Throw();
                throw;
            }
            for (int i = 0; i < sorted.Length; i++)
                list[i] = sorted[i];
        }

        public static void Reverse(IList list)
        {
            for (int low = 0, high = list.Count - 1; low < high; low++, high--)
            {
                object? item = list[low];
                list[low] = list[high];
                list[high] = item;
            }
        }

        // A Python slice bound: from the end when negative, clamped to [0, count].
        private static int Adjust(int index, int count)
        {
            long adjusted = index < 0 ? (long)index + count : index;
            return (int)Math.Clamp(adjusted, 0, count);
        }

        private static bool IsNumber(object value) =>
            value is bool or sbyte or byte or short or ushort or int or uint or long or ulong or float or double or decimal;

        private static int CompareNumbers(object a, object b)
        {
            if (IsFloating(a) || IsFloating(b))
                return ToDouble(a).CompareTo(ToDouble(b));
            return ToDecimal(a).CompareTo(ToDecimal(b));
        }

        private static bool IsFloating(object value) => value is float or double;

        private static double ToDouble(object value) => value is bool flag ? (flag ? 1 : 0) : Convert.ToDouble(value);

        private static decimal ToDecimal(object value) => value is bool flag ? (flag ? 1 : 0) : Convert.ToDecimal(value);

        private static string TypeName(object? value) => value == null ? "NoneType" : value.GetType().Name;
    }
}
