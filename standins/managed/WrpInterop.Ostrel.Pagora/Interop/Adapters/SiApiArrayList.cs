using System;
using Ostrel.WrpGen.Interop.StandIn;
using System.Collections;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// The array-list adapter's own bodies, over System.Collections.ArrayList,
    /// which its generated entry points (api/adapters.toml) forward to with the
    /// class's name and the name Python calls the entry by: those that add and
    /// remove elements whose journal line is the array list's own (no
    /// element), the removal of a slice the native host walks from its lowest
    /// index, and the reservation of room. Fixed-size and read-only array
    /// lists refuse what they do not allow with NotSupportedException, raised
    /// in Python.
    /// </summary>
    public static unsafe partial class SiApiArrayList
    {
        private static void AddElement(string className, string member, IntPtr handle, VariantArg* value)
        {
            Journal.Write(className, "Add", JournalArg.Handle("handle", handle));
            ListEntries.Add<ArrayList>(member, handle, value);
        }

        /// <summary>Removes the first equal element: 1 when one was removed, 0 when there is none.</summary>
        private static int RemoveElement(string className, string member, IntPtr handle, VariantArg* value)
        {
            Journal.Write(className, "Remove", JournalArg.Handle("handle", handle));
            return ListEntries.Remove<ArrayList>(member, handle, value, ArrayElementValues.AreEqual);
        }

        /// <summary>Inserts before the index, counted and clamped as Python's list.insert does.</summary>
        private static void InsertElement(string className, string member, IntPtr handle, int index, VariantArg* value)
        {
            Journal.Write(className, "Insert", JournalArg.Handle("handle", handle), JournalArg.Int("index", index));
            ListEntries.Insert<ArrayList>(member, handle, index, value);
        }

        /// <summary>
        /// Removes and hands out one element: the last one when no index was
        /// given, otherwise the one at the index (negative from the end).
        /// 0 with a new reference in *outItem, 1 the list is empty, 2 index out of range.
        /// </summary>
        private static int PopElement(string className, string member, IntPtr handle, int given, int index, IntPtr* outItem)
        {
            Journal.Write(className, "Pop", JournalArg.Handle("handle", handle), JournalArg.Int("given", given), JournalArg.Int("index", index));
            return ListEntries.Pop<ArrayList>(member, handle, given, index, outItem);
        }

        /// <summary>
        /// Removes count elements: a contiguous range given as (lowest index,
        /// count, -1), any other slice as (highest index, count, step) with a
        /// negative step.
        /// </summary>
        private static void RemoveItemsFromLowest(string className, string member, IntPtr handle, int start, int count, int step) =>
            ListEntries.RemoveItems<ArrayList>(className, member, handle, start, count, step, contiguousFromLowest: true);

        /// <summary>Reserves room for count more elements; a fixed-size or read-only list is left alone.</summary>
        private static void Reserve(string className, string member, IntPtr handle, int count)
        {
            Journal.Write(className, "EnsureCapacity", JournalArg.Handle("handle", handle), JournalArg.Int("count", count));
            var call = (Handle: handle, Count: count);
            try
            {
                UndoLog.Run(member, ref call, static (ref (IntPtr Handle, int Count) call) =>
                    ReserveNow((ArrayList)Handles.Receiver(call.Handle), call.Count));
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        private static void ReserveNow(ArrayList list, int count)
        {
            if (count <= 0 || list.IsFixedSize || list.IsReadOnly)
                return;
            long needed = (long)list.Count + count;
            if (needed > list.Capacity)
                list.Capacity = (int)Math.Min(needed, Array.MaxLength);
        }
    }
}
