using System;
using Ostrel.WrpGen.Interop.StandIn;
using System.Collections;
using static Ostrel.WrpGen.Interop.ListStatus;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// The list adapter's own bodies, over IList, which its generated entry
    /// points (api/adapters.toml) forward to with the class's name and the
    /// name Python calls the entry by: those no other adapter has, and those
    /// whose journal line is the list's own. Items arrive as Object-typed
    /// variant arguments and leave as new Python references; indexes follow
    /// Python's list rules where the native side passes them on unchanged
    /// (insert, index, pop). Status results: 0 done, 1 empty list (pop), 2
    /// index out of range, -1 failed with the Python error set.
    /// </summary>
    public static unsafe partial class SiApiCntList
    {
        private static int SetItem(string className, string member, IntPtr handle, int index, VariantArg* item)
        {
            Journal.Write(className, "SqSetItem", JournalArg.Handle("handle", handle), JournalArg.Int("index", index),
                          ItemJournal.Item("item", item));
            var call = (Handle: handle, Index: index, Item: (IntPtr)item);
            try
            {
                return UndoLog.Run(member, ref call, static (ref (IntPtr Handle, int Index, IntPtr Item) call) =>
                    SetItemNow(call.Handle, call.Index, (VariantArg*)call.Item));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, Failed);
            }
        }

        private static int SetItemNow(IntPtr handle, int index, VariantArg* item)
        {
            IList list = List(handle);
            if (index < 0 || index >= list.Count)
                return OutOfRange;
            list[index] = PyValues.TakeVariant(item);
            return Done;
        }

        /// <summary>Sets the item at an index the caller knows to be in range.</summary>
        private static void SetItemUnchecked(string className, string member, IntPtr handle, int index, VariantArg* item)
        {
            Journal.Write(className, "SqSetItemNoCheck", JournalArg.Handle("handle", handle),
                          JournalArg.Int("index", index), ItemJournal.Item("item", item));
            var call = (Handle: handle, Index: index, Item: (IntPtr)item);
            try
            {
                UndoLog.Run(member, ref call, static (ref (IntPtr Handle, int Index, IntPtr Item) call) =>
                {
                    List(call.Handle)[call.Index] = PyValues.TakeVariant((VariantArg*)call.Item);
                });
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        private static void AddItem(string className, string member, IntPtr handle, VariantArg* item)
        {
            Journal.Write(className, "Add", JournalArg.Handle("handle", handle), ItemJournal.Item("item", item));
            ListEntries.Add<IList>(member, handle, item);
        }

        /// <summary>Inserts as Python's list.insert does: a negative index counts from the end, any index is clamped.</summary>
        private static void InsertItem(string className, string member, IntPtr handle, int index, VariantArg* item)
        {
            Journal.Write(className, "Insert", JournalArg.Handle("handle", handle), JournalArg.Int("index", index),
                          ItemJournal.Item("item", item));
            ListEntries.Insert<IList>(member, handle, index, item);
        }

        /// <summary>Removes the first equal item: 1, or 0 when there is none.</summary>
        private static int RemoveItem(string className, string member, IntPtr handle, VariantArg* item)
        {
            Journal.Write(className, "Remove", JournalArg.Handle("handle", handle), ItemJournal.Item("item", item));
            return ListEntries.Remove<IList>(member, handle, item);
        }

        /// <summary>Removes and hands out an item as Python's list.pop does: the last without an index, a negative index from the end.</summary>
        private static int PopItem(string className, string member, IntPtr handle, int hasIndex, int index, IntPtr* outItem)
        {
            Journal.Write(className, "Pop", JournalArg.Handle("handle", handle), JournalArg.Int("has_index", hasIndex),
                          JournalArg.Int("index", index));
            return ListEntries.Pop<IList>(member, handle, hasIndex, index, outItem);
        }

        /// <summary>
        /// Assigns a slice from a managed collection of exactly the slice's
        /// length: 1 done, 0 when the source is no such collection. The source
        /// is read first, so it may be the list itself.
        /// </summary>
        private static int SetSlice(string className, string member, IntPtr handle, VariantArg* source, int start, int length, int step)
        {
            Journal.Write(className, "MpSetItems", JournalArg.Handle("handle", handle), JournalArg.Variant("source", source),
                          JournalArg.Int("start", start), JournalArg.Int("length", length), JournalArg.Int("step", step));
            var call = (Handle: handle, Source: (IntPtr)source, Start: start, Length: length, Step: step);
            try
            {
                return UndoLog.Run(member, ref call, static (ref (IntPtr Handle, IntPtr Source, int Start, int Length, int Step) call) =>
                    SetSliceNow(call.Handle, (VariantArg*)call.Source, call.Start, call.Length, call.Step));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        private static int SetSliceNow(IntPtr handle, VariantArg* source, int start, int length, int step)
        {
            if (Handles.Target(source) is not ICollection items || items.Count != length)
                return 0;
            IList list = List(handle);
            object?[] values = Handles.TakenEach(PyListRules.Snapshot(items));
            for (int j = 0; j < values.Length; j++)
                list[start + j * step] = values[j];
            return 1;
        }

        private static void ReverseItems(string className, string member, IntPtr handle)
        {
            Journal.Write(className, "Reverse", JournalArg.Handle("handle", handle));
            try
            {
                UndoLog.Run(member, ref handle, static (ref IntPtr handle) => PyListRules.Reverse(List(handle)));
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        /// <summary>A stable sort in Python's order; reverse 1 sorts descending.</summary>
        private static void SortItems(string className, string member, IntPtr handle, int reverse)
        {
            Journal.Write(className, "Sort", JournalArg.Handle("handle", handle), JournalArg.Int("reverse", reverse));
            var call = (Handle: handle, Reverse: reverse);
            try
            {
                UndoLog.Run(member, ref call, static (ref (IntPtr Handle, int Reverse) call) =>
                    PyListRules.Sort(List(call.Handle), call.Reverse != 0));
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        /// <summary>The first equal item between start and stop, adjusted as Python's list.index does; -1 when there is none.</summary>
        private static int IndexOfItem(string className, IntPtr handle, int hasStart, int start, int hasStop, int stop,
                                       VariantArg* item)
        {
            Journal.Write(className, "IndexBy", JournalArg.Handle("handle", handle), JournalArg.Int("has_start", hasStart),
                          JournalArg.Int("start", start), JournalArg.Int("has_stop", hasStop), JournalArg.Int("stop", stop),
                          ItemJournal.Item("item", item));
            var call = (Handle: handle, HasStart: hasStart, Start: start, HasStop: hasStop, Stop: stop, Item: (IntPtr)item);
            try
            {
                return UndoLog.Read(ref call, static (ref (IntPtr Handle, int HasStart, int Start, int HasStop, int Stop, IntPtr Item) call) =>
                    PyListRules.IndexOf(List(call.Handle), PyValues.ReadVariant((VariantArg*)call.Item), call.HasStart != 0, call.Start,
                                        call.HasStop != 0, call.Stop));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, -1);
            }
        }

        private static IList List(IntPtr handle) => (IList)Handles.Receiver(handle);
    }
}
