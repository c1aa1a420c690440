using System;
using System.Collections;
using Ostrel.WrpGen.Interop.StandIn;
using static Ostrel.WrpGen.Interop.ListStatus;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// The entry points that the array adapter (SiApiArray) and the array-list
    /// adapter (SiApiArrayList) share, over any IList, with an array's element
    /// values (ArrayElementValues); those the list adapter has too are in
    /// ListEntries and CollectionEntries. The adapter classes' generated entry
    /// points forward here with their own name for the journal and the name
    /// Python calls the entry by. Every entry reports its failures to Python
    /// itself and then answers its failure value (-1, or IntPtr.Zero).
    ///
    /// Statuses: 0 done, 2 index out of range. Element values arrive as
    /// Object-typed variant records and leave as new Python references; an
    /// array stores them converted to its element type.
    /// </summary>
    internal static unsafe class ArrayAdapterEntries
    {
        public static IList ListOf(IntPtr handle) => (IList)Handles.Receiver(handle);

        /// <summary>1 when an equal element exists, 0 otherwise.</summary>
        public static int SqContains(string className, IntPtr handle, VariantArg* value)
        {
            Journal.Write(className, nameof(SqContains), JournalArg.Handle("handle", handle));
            var call = (Handle: handle, Value: (IntPtr)value);
            try
            {
                return UndoLog.Read(ref call, static (ref (IntPtr Handle, IntPtr Value) call) =>
                {
                    IList list = ListOf(call.Handle);
                    object? wanted = PyValues.ReadVariant((VariantArg*)call.Value);
                    return PyListRules.Contains(list, wanted, ArrayElementValues.AreEqual) ? 1 : 0;
                });
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        /// <summary>0 stored, 2 when the index is out of range.</summary>
        public static int SqSetItem(string className, string member, IntPtr handle, int index, VariantArg* value)
        {
            Journal.Write(className, nameof(SqSetItem), JournalArg.Handle("handle", handle), JournalArg.Int("index", index));
            var call = (Handle: handle, Index: index, Value: (IntPtr)value);
            try
            {
                return UndoLog.Run(member, ref call, static (ref (IntPtr Handle, int Index, IntPtr Value) call) =>
                {
                    IList list = ListOf(call.Handle);
                    if ((uint)call.Index >= (uint)list.Count)
                        return OutOfRange;
                    Store(list, call.Index, (VariantArg*)call.Value);
                    return Done;
                });
            }
            catch (Exception error)
            {
                return Reported.Failure(error, Failed);
            }
        }

        /// <summary>Stores at an index known to lie in range; failures only raise.</summary>
        public static void SqSetItemNoCheck(string className, string member, IntPtr handle, int index, VariantArg* value)
        {
            Journal.Write(className, "SqSetItemNoChek", JournalArg.Handle("handle", handle), JournalArg.Int("index", index));
            var call = (Handle: handle, Index: index, Value: (IntPtr)value);
            try
            {
                UndoLog.Run(member, ref call, static (ref (IntPtr Handle, int Index, IntPtr Value) call) =>
                    Store(ListOf(call.Handle), call.Index, (VariantArg*)call.Value));
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        private static void Store(IList list, int index, VariantArg* value)
        {
            list[index] = ArrayElementValues.ToElement(ArrayElementValues.ElementTypeOf(list), PyValues.TakeVariant(value));
        }

        /// <summary>
        /// Assigns the slice (start, start + step, ... count elements) from a
        /// managed collection of exactly count elements: 1 when done, 0 when the
        /// source is no such collection. The source is read in full, and every
        /// element converted, before anything is stored, so a list assigned from
        /// itself sees its old elements and a failed conversion changes nothing.
        /// </summary>
        public static int MpSetItems(string className, string member, IntPtr handle, VariantArg* source, int start, int count, int step)
        {
            Journal.Write(className, nameof(MpSetItems), JournalArg.Handle("handle", handle), JournalArg.Variant("source", source),
                          JournalArg.Int("start", start), JournalArg.Int("count", count), JournalArg.Int("step", step));
            var call = (Handle: handle, Source: (IntPtr)source, Start: start, Count: count, Step: step);
            try
            {
                return UndoLog.Run(member, ref call, static (ref (IntPtr Handle, IntPtr Source, int Start, int Count, int Step) call) =>
                    MpSetItemsNow(call.Handle, (VariantArg*)call.Source, call.Start, call.Count, call.Step));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, Failed);
            }
        }

        private static int MpSetItemsNow(IntPtr handle, VariantArg* source, int start, int count, int step)
        {
            IList list = ListOf(handle);
            if (Handles.Target(source) is not ICollection collection || collection.Count != count)
                return 0;
            Type elementType = ArrayElementValues.ElementTypeOf(list);
            var values = new object?[count];
            int taken = 0;
            foreach (object? item in collection)
            {
                if (taken == count)
                    return 0;
                values[taken++] = ArrayElementValues.ToElement(elementType, Handles.Taken(item));
            }
            if (taken != count)
                return 0;
            for (int k = 0; k < count; k++)
                list[checked(start + k * step)] = values[k];
            return 1;
        }

        /// <summary>Reverses the elements in place.</summary>
        public static void Reverse(string className, string member, IntPtr handle)
        {
            Journal.Write(className, nameof(Reverse), JournalArg.Handle("handle", handle));
            try
            {
                UndoLog.Run(member, ref handle, static (ref IntPtr handle) => PyListRules.Reverse(WritableListOf(handle)));
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        /// <summary>A stable sort in place, ascending or (reverse non-zero) descending.</summary>
        public static void Sort(string className, string member, IntPtr handle, int reverse)
        {
            Journal.Write(className, nameof(Sort), JournalArg.Handle("handle", handle), JournalArg.Int("reverse", reverse));
            var call = (Handle: handle, Reverse: reverse);
            try
            {
                UndoLog.Run(member, ref call, static (ref (IntPtr Handle, int Reverse) call) =>
                    PyListRules.Sort(WritableListOf(call.Handle), call.Reverse != 0, ArrayElementValues.Compare));
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        /// <summary>
        /// The position of the first equal element in [start, stop), -1 when
        /// there is none. Start and stop count as Python's list.index counts them:
        /// negative values from the end, both clamped to the list.
        /// </summary>
        public static int IndexBy(string className, IntPtr handle, int hasStart, int start, int hasStop, int stop,
                                  VariantArg* value)
        {
            Journal.Write(className, nameof(IndexBy), JournalArg.Handle("handle", handle),
                          JournalArg.Int("hasStart", hasStart), JournalArg.Int("start", start),
                          JournalArg.Int("hasStop", hasStop), JournalArg.Int("stop", stop));
            var call = (Handle: handle, HasStart: hasStart, Start: start, HasStop: hasStop, Stop: stop, Value: (IntPtr)value);
            try
            {
                return UndoLog.Read(ref call,
                                   static (ref (IntPtr Handle, int HasStart, int Start, int HasStop, int Stop, IntPtr Value) call) =>
                {
                    IList list = ListOf(call.Handle);
                    object? wanted = PyValues.ReadVariant((VariantArg*)call.Value);
                    return PyListRules.IndexOf(list, wanted, call.HasStart != 0, call.Start, call.HasStop != 0, call.Stop,
                                               ArrayElementValues.AreEqual);
                });
            }
            catch (Exception error)
            {
                return Reported.Failure(error, -1);
            }
        }

        /// <summary>The number of equal elements.</summary>
        public static int CountOf(string className, IntPtr handle, VariantArg* value)
        {
            Journal.Write(className, nameof(CountOf), JournalArg.Handle("handle", handle));
            var call = (Handle: handle, Value: (IntPtr)value);
            try
            {
                return UndoLog.Read(ref call, static (ref (IntPtr Handle, IntPtr Value) call) =>
                {
                    IList list = ListOf(call.Handle);
                    object? wanted = PyValues.ReadVariant((VariantArg*)call.Value);
                    return PyListRules.CountOf(list, wanted, ArrayElementValues.AreEqual);
                });
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        /// <summary>A list whose elements may be replaced; a read-only one raises NotSupportedException.</summary>
        public static IList WritableListOf(IntPtr handle)
        {
            IList list = ListOf(handle);
            if (list.IsReadOnly)
                throw new NotSupportedException("Collection is read-only.");
            return list;
        }
    }
}
