using System;
using System.Collections;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using static Ostrel.WrpGen.Interop.ListStatus;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// The entry points of the array-list adapter, over System.Collections.ArrayList,
    /// in binding order. Those that arrays have too are shared with SiApiArray;
    /// the others add and remove elements. Fixed-size and read-only array lists
    /// refuse what they do not allow with NotSupportedException, raised in Python.
    /// </summary>
    public static unsafe partial class SiApiArrayList
    {
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int SqLength(IntPtr handle) => CollectionEntries.Count<IList>(Name, handle);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void Add(IntPtr handle, VariantArg* value)
        {
            Journal.Write(Name, nameof(Add), JournalArg.Handle("handle", handle));
            ListEntries.Add<ArrayList>(handle, value);
        }

        /// <summary>Removes the first equal element: 1 when one was removed, 0 when there is none.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int Remove(IntPtr handle, VariantArg* value)
        {
            Journal.Write(Name, nameof(Remove), JournalArg.Handle("handle", handle));
            try
            {
                ArrayList list = ListOf(handle);
                object? wanted = PyValues.ReadVariant(value);
                int at = PyListRules.IndexOf(list, wanted, equal: ArrayElementValues.AreEqual);
                if (at < 0)
                    return 0;
                list.RemoveAt(at);
                return 1;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void Clear(IntPtr handle) => ListEntries.Clear<ArrayList>(Name, handle);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int SqContains(IntPtr handle, VariantArg* value) => ArrayAdapterEntries.SqContains(Name, handle, value);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int SqGetItem(IntPtr handle, int index, IntPtr* outItem) =>
            ListEntries.GetItem<IList>(Name, handle, index, outItem);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr SqGetItemNoCheck(IntPtr handle, int index) =>
            ListEntries.GetItemNoCheck<IList>(Name, handle, index);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int SqSetItem(IntPtr handle, int index, VariantArg* value) =>
            ArrayAdapterEntries.SqSetItem(Name, handle, index, value);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void SqSetItemNoChek(IntPtr handle, int index, VariantArg* value) =>
            ArrayAdapterEntries.SqSetItemNoCheck(Name, handle, index, value);

        /// <summary>Inserts before the index, counted and clamped as Python's list.insert does.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void Insert(IntPtr handle, int index, VariantArg* value)
        {
            Journal.Write(Name, nameof(Insert), JournalArg.Handle("handle", handle), JournalArg.Int("index", index));
            ListEntries.Insert<ArrayList>(handle, index, value);
        }

        /// <summary>0 removed, 2 when the index is out of range.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int RemoveAt(IntPtr handle, int index) => ListEntries.RemoveAt<ArrayList>(Name, handle, index);

        /// <summary>
        /// Removes and hands out one element: the last one when no index was
        /// given, otherwise the one at the index (negative from the end).
        /// 0 with a new reference in *outItem, 1 the list is empty, 2 index out of range.
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int Pop(IntPtr handle, int given, int index, IntPtr* outItem)
        {
            Journal.Write(Name, nameof(Pop), JournalArg.Handle("handle", handle), JournalArg.Int("given", given), JournalArg.Int("index", index));
            return ListEntries.Pop<ArrayList>(handle, given, index, outItem);
        }

        /// <summary>
        /// Appends the elements of a managed collection: 1 when done, 0 when the
        /// source is no collection. The source is read in full first, so a list
        /// extended by itself appends its elements once.
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int SqInplaceConcat(IntPtr handle, VariantArg* source)
        {
            Journal.Write(Name, nameof(SqInplaceConcat), JournalArg.Handle("handle", handle), JournalArg.Variant("source", source));
            try
            {
                ArrayList list = ListOf(handle);
                if (Handles.Target(source) is not ICollection collection)
                    return 0;
                var items = new object?[collection.Count];
                collection.CopyTo(items, 0);
                list.AddRange(items);
                return 1;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, Failed);
            }
        }

        /// <summary>Repeats the elements count times in place; a count below 1 empties the list.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void SqInplaceRepeat(IntPtr handle, int count)
        {
            Journal.Write(Name, nameof(SqInplaceRepeat), JournalArg.Handle("handle", handle), JournalArg.Int("count", count));
            try
            {
                ArrayList list = ListOf(handle);
                if (count < 1)
                {
                    list.Clear();
                    return;
                }
                object?[] items = list.ToArray();
                if ((long)items.Length * count > Array.MaxLength)
                    throw new OutOfMemoryException("the repeated list would be larger than a list can be");
                for (int round = 1; round < count; round++)
                    list.AddRange(items);
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int MpSetItems(IntPtr handle, VariantArg* source, int start, int count, int step) =>
            ArrayAdapterEntries.MpSetItems(Name, handle, source, start, count, step);

        /// <summary>
        /// Removes count elements: a contiguous range given as (lowest index,
        /// count, -1), any other slice as (highest index, count, step) with a
        /// negative step, so each removal leaves the later indices valid.
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void MpRemoveItems(IntPtr handle, int start, int count, int step)
        {
            Journal.Write(Name, nameof(MpRemoveItems), JournalArg.Handle("handle", handle),
                          JournalArg.Int("start", start), JournalArg.Int("count", count), JournalArg.Int("step", step));
            try
            {
                ArrayList list = ListOf(handle);
                if (count <= 0)
                    return;
                if (step == -1)
                {
                    list.RemoveRange(start, count);
                    return;
                }
                var positions = new int[count];
                for (int k = 0; k < count; k++)
                    positions[k] = checked(start + k * step);
                Array.Sort(positions);
                for (int k = count - 1; k >= 0; k--)
                    list.RemoveAt(positions[k]);
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void Reverse(IntPtr handle) => ArrayAdapterEntries.Reverse(Name, handle);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void Sort(IntPtr handle, int reverse) => ArrayAdapterEntries.Sort(Name, handle, reverse);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int IndexBy(IntPtr handle, int hasStart, int start, int hasStop, int stop, VariantArg* value) =>
            ArrayAdapterEntries.IndexBy(Name, handle, hasStart, start, hasStop, stop, value);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int CountOf(IntPtr handle, VariantArg* value) => ArrayAdapterEntries.CountOf(Name, handle, value);

        /// <summary>Reserves room for count more elements; a fixed-size or read-only list is left alone.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void EnsureCapacity(IntPtr handle, int count)
        {
            Journal.Write(Name, nameof(EnsureCapacity), JournalArg.Handle("handle", handle), JournalArg.Int("count", count));
            try
            {
                ArrayList list = ListOf(handle);
                if (count <= 0 || list.IsFixedSize || list.IsReadOnly)
                    return;
                long needed = (long)list.Count + count;
                if (needed > list.Capacity)
                    list.Capacity = (int)Math.Min(needed, Array.MaxLength);
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr CreateInstanceFromPyList(IntPtr list) =>
            ArrayAdapterEntries.CreateInstanceFrom(Name, nameof(CreateInstanceFromPyList), list);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr CreateInstanceFromPySequence(IntPtr sequence) =>
            ArrayAdapterEntries.CreateInstanceFrom(Name, nameof(CreateInstanceFromPySequence), sequence);

        private static ArrayList ListOf(IntPtr handle) => (ArrayList)Handles.Require(handle);
    }
}
