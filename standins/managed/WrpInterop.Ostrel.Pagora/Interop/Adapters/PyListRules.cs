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
    /// that sort uses, and the index rules of insert, index and pop. Each list
    /// rule is written once over IList&lt;T&gt;, with the equality or order of
    /// the caller's elements; the generic adapters use it as it is, and the
    /// untyped form serves the array, array-list and list adapters through
    /// ObjectListView.
    /// </summary>
    internal static class PyListRules
    {
        /// <summary>Python's == for two items read from Python or from the collection.</summary>
        public static bool ItemsEqual(object? a, object? b) => Equal(a, b, IsNumber);

        /// <summary>Python's ordering for sort: numbers by value, text by code unit, otherwise IComparable of one type.</summary>
        public static int Compare(object? a, object? b) => Order(a, b, IsNumber, TypeName);

        /// <summary>Python's == where `isNumber` tells which values compare by value across their .NET types.</summary>
        public static bool Equal(object? a, object? b, Func<object, bool> isNumber)
        {
            if (a == null || b == null)
                return a == null && b == null;
            if (isNumber(a) && isNumber(b))
                return CompareNumbers(a, b) == 0;
            return a.Equals(b);
        }

        /// <summary>
        /// Python's order where `isNumber` tells which values compare by value;
        /// two values that cannot be ordered raise InvalidOperationException
        /// naming their types as `typeName` does.
        /// </summary>
        public static int Order(object? a, object? b, Func<object, bool> isNumber, Func<object?, string> typeName)
        {
            if (a != null && b != null)
            {
                if (isNumber(a) && isNumber(b))
                    return CompareNumbers(a, b);
                if (a is string textA && b is string textB)
                    return string.CompareOrdinal(textA, textB);
                if (a.GetType() == b.GetType() && a is IComparable comparable)
                    return comparable.CompareTo(b);
            }
            throw new InvalidOperationException(
                $"'<' not supported between instances of '{typeName(a)}' and '{typeName(b)}'");
        }

        // The searches compare by Python's == unless given another equality (an array's element values have their own).

        public static bool Contains(IEnumerable items, object? item, Func<object?, object?, bool>? equal = null) =>
            Contains<object?>(items.Cast<object?>(), item, equal ?? ItemsEqual);

        public static bool Contains<T>(IEnumerable<T> items, T item, Func<T, T, bool> equal)
        {
            foreach (T candidate in items)
            {
                if (equal(candidate, item))
                    return true;
            }
            return false;
        }

        public static int CountOf(IEnumerable items, object? item, Func<object?, object?, bool>? equal = null) =>
            CountOf<object?>(items.Cast<object?>(), item, equal ?? ItemsEqual);

        public static int CountOf<T>(IEnumerable<T> items, T item, Func<T, T, bool> equal)
        {
            int count = 0;
            foreach (T candidate in items)
            {
                if (equal(candidate, item))
                    count++;
            }
            return count;
        }

        /// <summary>The first equal item in [start, stop) adjusted as Python's list.index does; -1 when there is none.</summary>
        public static int IndexOf(IList list, object? item, bool hasStart = false, int start = 0, bool hasStop = false, int stop = 0,
                                  Func<object?, object?, bool>? equal = null) =>
            IndexOf(new ObjectListView(list), item, equal ?? ItemsEqual, hasStart, start, hasStop, stop);

        public static int IndexOf<T>(IList<T> list, T item, Func<T, T, bool> equal,
                                     bool hasStart = false, int start = 0, bool hasStop = false, int stop = 0)
        {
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

        /// <summary>
        /// Where pop takes from a list of `count` items, as Python's list.pop
        /// does: the last without an index (hasIndex 0), otherwise the index,
        /// negative from the end. The status is Done with the position in `at`,
        /// Empty for an empty list, OutOfRange for an index outside it.
        /// </summary>
        public static int PopPosition(int hasIndex, int index, int count, out int at)
        {
            at = -1;
            if (count == 0)
                return ListStatus.Empty;
            long position = hasIndex == 0 ? count - 1 : index < 0 ? (long)index + count : index;
            if (position < 0 || position >= count)
                return ListStatus.OutOfRange;
            at = (int)position;
            return ListStatus.Done;
        }

        /// <summary>A snapshot of the items, so a collection can be its own source.</summary>
        public static object?[] Snapshot(IEnumerable items) => items.Cast<object?>().ToArray();

        /// <summary>A stable sort, written back through the indexer; reverse keeps equal items in their order.</summary>
        public static void Sort(IList list, bool descending) => Sort(list, descending, Compare);

        /// <summary>The same stable sort in another order (an array's element values have their own).</summary>
        public static void Sort(IList list, bool descending, Comparison<object?> compare) =>
            Sort(new ObjectListView(list), descending, compare);

        public static void Sort<T>(IList<T> list, bool descending, Comparison<T> compare)
        {
            T[] items = list.ToArray();
            var order = Comparer<T>.Create(compare);
            T[] sorted;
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

        public static void Reverse(IList list) => Reverse(new ObjectListView(list));

        public static void Reverse<T>(IList<T> list)
        {
            for (int low = 0, high = list.Count - 1; low < high; low++, high--)
                (list[low], list[high]) = (list[high], list[low]);
        }

        // A Python slice bound: from the end when negative, clamped to [0, count].
        private static int Adjust(int index, int count)
        {
            long adjusted = index < 0 ? (long)index + count : index;
            return (int)Math.Clamp(adjusted, 0, count);
        }

        private static bool IsNumber(object value) =>
            value is bool or sbyte or byte or short or ushort or int or uint or long or ulong or float or double or decimal;

        // Numbers by value: as doubles where either is floating, else exactly.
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
