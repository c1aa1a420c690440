using System;
using System.Collections;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// The entry points of the array-list adapter, over System.Collections.ArrayList,
    /// that add and remove elements, in binding order; those that arrays have too
    /// are forwarded alike for both (api/adapters.toml). Fixed-size and read-only
    /// array lists refuse what they do not allow with NotSupportedException,
    /// raised in Python.
    /// </summary>
    public static unsafe partial class SiApiArrayList
    {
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
            return ListEntries.Remove<ArrayList>(handle, value, ArrayElementValues.AreEqual);
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void Clear(IntPtr handle) => ListEntries.Clear<ArrayList>(Name, handle);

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

        /// <summary>Appends the elements of a managed collection: 1 when done, 0 when the source is no collection.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int SqInplaceConcat(IntPtr handle, VariantArg* source)
        {
            Journal.Write(Name, nameof(SqInplaceConcat), JournalArg.Handle("handle", handle), JournalArg.Variant("source", source));
            return ListEntries.InplaceConcat<ArrayList>(handle, source);
        }

        /// <summary>Repeats the elements count times in place; a count below 1 empties the list.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void SqInplaceRepeat(IntPtr handle, int count)
        {
            Journal.Write(Name, nameof(SqInplaceRepeat), JournalArg.Handle("handle", handle), JournalArg.Int("count", count));
            ListEntries.InplaceRepeat<ArrayList>(handle, count);
        }

        /// <summary>
        /// Removes count elements: a contiguous range given as (lowest index,
        /// count, -1), any other slice as (highest index, count, step) with a
        /// negative step.
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void MpRemoveItems(IntPtr handle, int start, int count, int step) =>
            ListEntries.RemoveItems<ArrayList>(Name, handle, start, count, step, contiguousFromLowest: true);

        /// <summary>Reserves room for count more elements; a fixed-size or read-only list is left alone.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void EnsureCapacity(IntPtr handle, int count)
        {
            Journal.Write(Name, nameof(EnsureCapacity), JournalArg.Handle("handle", handle), JournalArg.Int("count", count));
            try
            {
                var list = (ArrayList)Handles.Receiver(handle);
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
    }
}
