using System;
using Ostrel.WrpGen.Interop.StandIn;
using System.Collections;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using static Ostrel.WrpGen.Interop.ListStatus;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// The entry points of the list adapter, over IList, in the order the
    /// native host binds them. Items arrive as Object-typed variant arguments
    /// and leave as new Python references; indexes follow Python's list rules
    /// where the native side passes them on unchanged (insert, index, pop).
    /// Status results: 0 done, 1 empty list (pop), 2 index out of range, -1
    /// failed with the Python error set.
    /// </summary>
    public static unsafe partial class SiApiCntList
    {
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int SqGetItem(IntPtr handle, int index, IntPtr* outItem) =>
            ListEntries.GetItem<IList>(Name, handle, index, outItem);

        /// <summary>The item at an index the caller knows to be in range: a new reference, or IntPtr.Zero with the error set.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr SqGetItemNoCheck(IntPtr handle, int index) =>
            ListEntries.GetItemNoCheck<IList>(Name, handle, index);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int SqSetItem(IntPtr handle, int index, VariantArg* item)
        {
            Journal.Write(Name, nameof(SqSetItem), JournalArg.Handle("handle", handle), JournalArg.Int("index", index),
                          ItemJournal.Item("item", item));
            var call = (Handle: handle, Index: index, Item: (IntPtr)item);
            try
            {
                return UndoLog.Run("__setitem__", ref call, static (ref (IntPtr Handle, int Index, IntPtr Item) call) =>
                    SqSetItemNow(call.Handle, call.Index, (VariantArg*)call.Item));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, Failed);
            }
        }

        private static int SqSetItemNow(IntPtr handle, int index, VariantArg* item)
        {
            IList list = List(handle);
            if (index < 0 || index >= list.Count)
                return OutOfRange;
            list[index] = PyValues.TakeVariant(item);
            return Done;
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void SqSetItemNoCheck(IntPtr handle, int index, VariantArg* item)
        {
            Journal.Write(Name, nameof(SqSetItemNoCheck), JournalArg.Handle("handle", handle),
                          JournalArg.Int("index", index), ItemJournal.Item("item", item));
            var call = (Handle: handle, Index: index, Item: (IntPtr)item);
            try
            {
                UndoLog.Run("__setitem__", ref call, static (ref (IntPtr Handle, int Index, IntPtr Item) call) =>
                    SqSetItemNoCheckNow(call.Handle, call.Index, (VariantArg*)call.Item));
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        private static void SqSetItemNoCheckNow(IntPtr handle, int index, VariantArg* item)
        {
            List(handle)[index] = PyValues.TakeVariant(item);
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void Add(IntPtr handle, VariantArg* item)
        {
            Journal.Write(Name, nameof(Add), JournalArg.Handle("handle", handle), ItemJournal.Item("item", item));
            ListEntries.Add<IList>(handle, item);
        }

        /// <summary>Inserts as Python's list.insert does: a negative index counts from the end, any index is clamped.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void Insert(IntPtr handle, int index, VariantArg* item)
        {
            Journal.Write(Name, nameof(Insert), JournalArg.Handle("handle", handle), JournalArg.Int("index", index),
                          ItemJournal.Item("item", item));
            ListEntries.Insert<IList>(handle, index, item);
        }

        /// <summary>Removes the first equal item: 1, or 0 when there is none.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int Remove(IntPtr handle, VariantArg* item)
        {
            Journal.Write(Name, nameof(Remove), JournalArg.Handle("handle", handle), ItemJournal.Item("item", item));
            return ListEntries.Remove<IList>(handle, item);
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int RemoveAt(IntPtr handle, int index) => ListEntries.RemoveAt<IList>(Name, handle, index);

        /// <summary>Removes and hands out an item as Python's list.pop does: the last without an index, a negative index from the end.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int Pop(IntPtr handle, int hasIndex, int index, IntPtr* outItem)
        {
            Journal.Write(Name, nameof(Pop), JournalArg.Handle("handle", handle), JournalArg.Int("has_index", hasIndex),
                          JournalArg.Int("index", index));
            return ListEntries.Pop<IList>(handle, hasIndex, index, outItem);
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void Clear(IntPtr handle) => ListEntries.Clear<IList>(Name, handle);

        /// <summary>Appends the items of a managed collection: 1 done, 0 when the source is no collection.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int SqInplaceConcat(IntPtr handle, VariantArg* source)
        {
            Journal.Write(Name, nameof(SqInplaceConcat), JournalArg.Handle("handle", handle),
                          JournalArg.Variant("source", source));
            return ListEntries.InplaceConcat<IList>(handle, source);
        }

        /// <summary>Repeats the items in place; a count of zero or less empties the list, as in Python.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void SqInplaceRepeat(IntPtr handle, int count)
        {
            Journal.Write(Name, nameof(SqInplaceRepeat), JournalArg.Handle("handle", handle), JournalArg.Int("count", count));
            ListEntries.InplaceRepeat<IList>(handle, count);
        }

        /// <summary>
        /// Assigns a slice from a managed collection of exactly the slice's
        /// length: 1 done, 0 when the source is no such collection. The source
        /// is read first, so it may be the list itself.
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int MpSetItems(IntPtr handle, VariantArg* source, int start, int length, int step)
        {
            Journal.Write(Name, nameof(MpSetItems), JournalArg.Handle("handle", handle), JournalArg.Variant("source", source),
                          JournalArg.Int("start", start), JournalArg.Int("length", length), JournalArg.Int("step", step));
            var call = (Handle: handle, Source: (IntPtr)source, Start: start, Length: length, Step: step);
            try
            {
                return UndoLog.Run("__setitem__", ref call, static (ref (IntPtr Handle, IntPtr Source, int Start, int Length, int Step) call) =>
                    MpSetItemsNow(call.Handle, (VariantArg*)call.Source, call.Start, call.Length, call.Step));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        private static int MpSetItemsNow(IntPtr handle, VariantArg* source, int start, int length, int step)
        {
            if (Handles.Target(source) is not ICollection items || items.Count != length)
                return 0;
            IList list = List(handle);
            object?[] values = Handles.TakenEach(PyListRules.Snapshot(items));
            for (int j = 0; j < values.Length; j++)
                list[start + j * step] = values[j];
            return 1;
        }

        /// <summary>Removes `count` items at start, start + step, ...; the caller walks downwards.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void MpRemoveItems(IntPtr handle, int start, int count, int step) =>
            ListEntries.RemoveItems<IList>(Name, handle, start, count, step, contiguousFromLowest: false);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void Reverse(IntPtr handle)
        {
            Journal.Write(Name, nameof(Reverse), JournalArg.Handle("handle", handle));
            var call = handle;
            try
            {
                UndoLog.Run("reverse", ref call, static (ref IntPtr call) => ReverseNow(call));
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        private static void ReverseNow(IntPtr handle)
        {
            PyListRules.Reverse(List(handle));
        }

        /// <summary>A stable sort in Python's order; reverse 1 sorts descending.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void Sort(IntPtr handle, int reverse)
        {
            Journal.Write(Name, nameof(Sort), JournalArg.Handle("handle", handle), JournalArg.Int("reverse", reverse));
            var call = (Handle: handle, Reverse: reverse);
            try
            {
                UndoLog.Run("sort", ref call, static (ref (IntPtr Handle, int Reverse) call) =>
                    SortNow(call.Handle, call.Reverse));
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        private static void SortNow(IntPtr handle, int reverse)
        {
            PyListRules.Sort(List(handle), reverse != 0);
        }

        /// <summary>The first equal item between start and stop, adjusted as Python's list.index does; -1 when there is none.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int IndexBy(IntPtr handle, int hasStart, int start, int hasStop, int stop, VariantArg* item)
        {
            Journal.Write(Name, nameof(IndexBy), JournalArg.Handle("handle", handle), JournalArg.Int("has_start", hasStart),
                          JournalArg.Int("start", start), JournalArg.Int("has_stop", hasStop), JournalArg.Int("stop", stop),
                          ItemJournal.Item("item", item));
            try
            {
                return PyListRules.IndexOf(List(handle), PyValues.ReadVariant(item), hasStart != 0, start, hasStop != 0, stop);
            }
            catch (Exception error)
            {
                return Reported.Failure(error, -1);
            }
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int SqContains(IntPtr handle, VariantArg* item) =>
            CollectionEntries.Contains<IList>(Name, handle, item);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int CountOf(IntPtr handle, VariantArg* item) =>
            CollectionEntries.CountOf<IList>(Name, handle, item);

        private static IList List(IntPtr handle) => (IList)Handles.Receiver(handle);
    }
}
