using System;
using Ostrel.WrpGen.Interop.StandIn;
using System.Collections;
using static Ostrel.WrpGen.Interop.ListStatus;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// The status results of the list entry points of the array, array-list
    /// and list adapters, as the native side reads them.
    /// </summary>
    internal static class ListStatus
    {
        public const int Done = 0;

        /// <summary>Pop from an empty list.</summary>
        public const int Empty = 1;

        public const int OutOfRange = 2;

        /// <summary>Failed, with the Python error set.</summary>
        public const int Failed = -1;
    }

    /// <summary>
    /// The list bodies that the array, array-list and list adapters share.
    /// TList is the type the adapter's receivers have (IList, or ArrayList for
    /// the array-list adapter), so a receiver of another type fails with the
    /// cast error that names the adapter's own type. Each body runs as an
    /// entry call of the member Python calls by `member` (UndoLog.Run), a read
    /// as a reading one (UndoLog.Read), which is given no name and names
    /// nothing. The bodies with a class name write the journal line
    /// themselves; the others leave it to the adapter's own body, whose lines
    /// differ between the adapters. Every body reports its failures to Python
    /// and then answers its failure value.
    /// </summary>
    internal static unsafe class ListEntries
    {
        /// <summary>0 with a new reference in *outItem, 2 when the index is out of range.</summary>
        public static int GetItem<TList>(string className, IntPtr handle, int index, IntPtr* outItem)
            where TList : class, IList
        {
            Journal.Write(className, "SqGetItem", JournalArg.Handle("handle", handle), JournalArg.Int("index", index));
            var call = (Handle: handle, Index: index, OutItem: (IntPtr)outItem);
            try
            {
                return UndoLog.Read(ref call, static (ref (IntPtr Handle, int Index, IntPtr OutItem) call) =>
                    GetItemNow<TList>(call.Handle, call.Index, (IntPtr*)call.OutItem));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, Failed);
            }
        }

        private static int GetItemNow<TList>(IntPtr handle, int index, IntPtr* outItem)
            where TList : class, IList
        {
            IList list = Receiver<TList>(handle);
            if ((uint)index >= (uint)list.Count)
                return OutOfRange;
            IntPtr item = PyValues.WriteValue(list[index]);
            if (item == IntPtr.Zero)
                return Failed;
            *outItem = item;
            return Done;
        }

        /// <summary>A new reference to the item at an index known to lie in range, or IntPtr.Zero with the error set.</summary>
        public static IntPtr GetItemNoCheck<TList>(string className, IntPtr handle, int index)
            where TList : class, IList
        {
            Journal.Write(className, "SqGetItemNoCheck", JournalArg.Handle("handle", handle), JournalArg.Int("index", index));
            var call = (Handle: handle, Index: index);
            try
            {
                return UndoLog.Read(ref call, static (ref (IntPtr Handle, int Index) call) =>
                    PyValues.WriteValue(Receiver<TList>(call.Handle)[call.Index]));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
        }

        /// <summary>0 removed, 2 when the index is out of range.</summary>
        public static int RemoveAt<TList>(string className, string member, IntPtr handle, int index)
            where TList : class, IList
        {
            Journal.Write(className, "RemoveAt", JournalArg.Handle("handle", handle), JournalArg.Int("index", index));
            var call = (Handle: handle, Index: index);
            try
            {
                return UndoLog.Run(member, ref call, static (ref (IntPtr Handle, int Index) call) =>
                    RemoveAtNow<TList>(call.Handle, call.Index));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, Failed);
            }
        }

        private static int RemoveAtNow<TList>(IntPtr handle, int index)
            where TList : class, IList
        {
            IList list = Receiver<TList>(handle);
            if ((uint)index >= (uint)list.Count)
                return OutOfRange;
            list.RemoveAt(index);
            return Done;
        }

        public static void Clear<TList>(string className, string member, IntPtr handle)
            where TList : class, IList
        {
            Journal.Write(className, "Clear", JournalArg.Handle("handle", handle));
            try
            {
                UndoLog.Run(member, ref handle, static (ref IntPtr handle) => Empty(Receiver<TList>(handle)));
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        public static void Add<TList>(string member, IntPtr handle, VariantArg* item)
            where TList : class, IList
        {
            var call = (Handle: handle, Item: (IntPtr)item);
            try
            {
                UndoLog.Run(member, ref call, static (ref (IntPtr Handle, IntPtr Item) call) =>
                    AddNow<TList>(call.Handle, (VariantArg*)call.Item));
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        private static void AddNow<TList>(IntPtr handle, VariantArg* item)
            where TList : class, IList
        {
            Receiver<TList>(handle).Add(PyValues.TakeVariant(item));
        }

        /// <summary>Inserts as Python's list.insert does: a negative index counts from the end, any index is clamped.</summary>
        public static void Insert<TList>(string member, IntPtr handle, int index, VariantArg* item)
            where TList : class, IList
        {
            var call = (Handle: handle, Index: index, Item: (IntPtr)item);
            try
            {
                UndoLog.Run(member, ref call, static (ref (IntPtr Handle, int Index, IntPtr Item) call) =>
                    InsertNow<TList>(call.Handle, call.Index, (VariantArg*)call.Item));
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        private static void InsertNow<TList>(IntPtr handle, int index, VariantArg* item)
            where TList : class, IList
        {
            IList list = Receiver<TList>(handle);
            object? value = PyValues.TakeVariant(item);
            list.Insert(PyListRules.InsertionIndex(index, list.Count), value);
        }

        /// <summary>
        /// Removes and hands out an item as Python's list.pop does: the last one
        /// without an index (hasIndex 0), otherwise the one at the index, negative
        /// from the end. 0 with a new reference in *outItem, 1 the list is empty,
        /// 2 the index is out of range.
        /// </summary>
        public static int Pop<TList>(string member, IntPtr handle, int hasIndex, int index, IntPtr* outItem)
            where TList : class, IList
        {
            var call = (Handle: handle, HasIndex: hasIndex, Index: index, OutItem: (IntPtr)outItem);
            try
            {
                return UndoLog.Run(member, ref call, static (ref (IntPtr Handle, int HasIndex, int Index, IntPtr OutItem) call) =>
                    PopNow<TList>(call.Handle, call.HasIndex, call.Index, (IntPtr*)call.OutItem));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, Failed);
            }
        }

        private static int PopNow<TList>(IntPtr handle, int hasIndex, int index, IntPtr* outItem)
            where TList : class, IList
        {
            IList list = Receiver<TList>(handle);
            int status = PyListRules.PopPosition(hasIndex, index, list.Count, out int at);
            if (status != Done)
                return status;
            IntPtr item = PyValues.WriteValue(list[at]);
            if (item == IntPtr.Zero)
                return Failed;
            try
            {
                list.RemoveAt(at);
            }
            catch
            {
                PyCallbacks.DecRef(item);
                throw;
            }
            *outItem = item;
            return Done;
        }

        /// <summary>
        /// Removes the first equal item, by Python's == unless given another
        /// equality (an array's element values have their own): 1, or 0 when
        /// there is none.
        /// </summary>
        public static int Remove<TList>(string member, IntPtr handle, VariantArg* item, Func<object?, object?, bool>? equal = null)
            where TList : class, IList
        {
            var call = (Handle: handle, Item: (IntPtr)item, Equal: equal);
            try
            {
                return UndoLog.Run(member, ref call, static (ref (IntPtr Handle, IntPtr Item, Func<object?, object?, bool>? Equal) call) =>
                    RemoveNow<TList>(call.Handle, (VariantArg*)call.Item, call.Equal));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        private static int RemoveNow<TList>(IntPtr handle, VariantArg* item, Func<object?, object?, bool>? equal)
            where TList : class, IList
        {
            IList list = Receiver<TList>(handle);
            int at = PyListRules.IndexOf(list, PyValues.ReadVariant(item), equal: equal);
            if (at < 0)
                return 0;
            list.RemoveAt(at);
            return 1;
        }

        /// <summary>
        /// Appends the items of a managed collection: 1 when done, 0 when the
        /// source is no collection. The source is read in full first, so a list
        /// extended by itself appends its items once.
        /// </summary>
        public static int InplaceConcat<TList>(string className, string member, IntPtr handle, VariantArg* source)
            where TList : class, IList
        {
            Journal.Write(className, "SqInplaceConcat", JournalArg.Handle("handle", handle), JournalArg.Variant("source", source));
            var call = (Handle: handle, Source: (IntPtr)source);
            try
            {
                return UndoLog.Run(member, ref call, static (ref (IntPtr Handle, IntPtr Source) call) =>
                    InplaceConcatNow<TList>(call.Handle, (VariantArg*)call.Source));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, Failed);
            }
        }

        private static int InplaceConcatNow<TList>(IntPtr handle, VariantArg* source)
            where TList : class, IList
        {
            IList list = Receiver<TList>(handle);
            if (Handles.Target(source) is not ICollection items)
                return 0;
            AddAll(list, Handles.TakenEach(PyListRules.Snapshot(items)));
            return 1;
        }

        /// <summary>Repeats the items count times in place; a count below 1 empties the list, as in Python.</summary>
        public static void InplaceRepeat<TList>(string className, string member, IntPtr handle, int count)
            where TList : class, IList
        {
            Journal.Write(className, "SqInplaceRepeat", JournalArg.Handle("handle", handle), JournalArg.Int("count", count));
            var call = (Handle: handle, Count: count);
            try
            {
                UndoLog.Run(member, ref call, static (ref (IntPtr Handle, int Count) call) =>
                    InplaceRepeatNow<TList>(call.Handle, call.Count));
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        private static void InplaceRepeatNow<TList>(IntPtr handle, int count)
            where TList : class, IList
        {
            IList list = Receiver<TList>(handle);
            if (count < 1)
            {
                Empty(list);
                return;
            }
            object?[] items = PyListRules.Snapshot(list);
            if ((long)items.Length * count > Array.MaxLength)
                throw new OutOfMemoryException("the repeated list would be larger than a list can be");
            for (int round = 1; round < count; round++)
                AddAll(list, items);
        }

        /// <summary>
        /// Removes count items at start, start + step, ..., the highest first
        /// whichever way the caller walked, so every index stays valid. Where
        /// the native host gives a contiguous range from its lowest index
        /// (contiguousFromLowest: the array-list adapter's), a step of -1
        /// means (lowest index, count).
        /// </summary>
        public static void RemoveItems<TList>(string className, string member, IntPtr handle, int start, int count, int step,
                                              bool contiguousFromLowest = false)
            where TList : class, IList
        {
            Journal.Write(className, "MpRemoveItems", JournalArg.Handle("handle", handle), JournalArg.Int("start", start),
                          JournalArg.Int("count", count), JournalArg.Int("step", step));
            var call = (Handle: handle, Start: start, Count: count, Step: step, ContiguousFromLowest: contiguousFromLowest);
            try
            {
                UndoLog.Run(member, ref call, static (ref (IntPtr Handle, int Start, int Count, int Step, bool ContiguousFromLowest) call) =>
                    RemoveItemsNow<TList>(call.Handle, call.Start, call.Count, call.Step, call.ContiguousFromLowest));
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        private static void RemoveItemsNow<TList>(IntPtr handle, int start, int count, int step, bool contiguousFromLowest)
            where TList : class, IList
        {
            IList list = Receiver<TList>(handle);
            if (count <= 0)
                return;
            if (contiguousFromLowest && step == -1)
            {
                RemoveRange(list, start, count);
                return;
            }
            var positions = new int[count];
            for (int k = 0; k < count; k++)
                positions[k] = checked(start + k * step);
            Array.Sort(positions);
            for (int k = count - 1; k >= 0; k--)
                list.RemoveAt(positions[k]);
        }

        // The count items from the lowest index up: an array list in one step.
        private static void RemoveRange(IList list, int lowest, int count)
        {
            if (list is ArrayList arrayList)
            {
                arrayList.RemoveRange(lowest, count);
                return;
            }
            for (int k = count - 1; k >= 0; k--)
                list.RemoveAt(checked(lowest + k));
        }

        // IList.Clear on an array sets every element to its default instead of
        // refusing, so a list of a fixed size is refused here as its Add and
        // RemoveAt refuse; a read-only list refuses in its own words.
        private static void Empty(IList list)
        {
            if (list.IsFixedSize && !list.IsReadOnly)
                throw new NotSupportedException("Collection was of a fixed size.");
            list.Clear();
        }

        // An array list takes the items in one step, so a fixed-size or
        // read-only one refuses even none; any other list adds them one by one.
        private static void AddAll(IList list, object?[] items)
        {
            if (list is ArrayList arrayList)
            {
                arrayList.AddRange(items);
                return;
            }
            foreach (object? item in items)
                list.Add(item);
        }

        private static TList Receiver<TList>(IntPtr handle) where TList : class => (TList)Handles.Receiver(handle);
    }
}
