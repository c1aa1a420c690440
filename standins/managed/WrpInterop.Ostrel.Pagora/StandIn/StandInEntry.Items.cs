using System;
using System.Collections;
using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// The indexer entry points (btp_SqGetItem, btp_SqGetItemNoCheck,
    /// btp_SqSetItem, btp_SqSetItemNoChek, btp_MpSetItemsSizable) over the
    /// receiver's item list, each an entry call of its own: an item read a
    /// reading one (UndoLog.BeginRead), as a getter is, an item set one that
    /// notes its writes (UndoLog.Run). Each resolves its receiver and the
    /// value it is given in its call. Item statuses: 0 done, 2 index out of range;
    /// failures are reported and answered -1 (StandInWrapper.Fail).
    /// </summary>
    internal sealed unsafe partial class StandInEntry
    {
        private const int Done = 0;
        private const int OutOfRange = 2;

        /// <summary>Reads item `index` into an interface out record.</summary>
        public int GetItem(IntPtr self, int index, PyObjectOutArg* result)
        {
            UndoLog.Reading read = UndoLog.BeginRead();
            try
            {
                if (!TryItem(read, self, index, out object? item))
                {
                    read.End();
                    return OutOfRange;
                }
                ToNative.Interface(item, result);
                read.End();
                return Done;
            }
            catch
            {
                read.Fail();
                throw;
            }
        }

        /// <summary>Reads text item `index` as a new Python str.</summary>
        public int GetTextItem(IntPtr self, int index, IntPtr* result)
        {
            UndoLog.Reading read = UndoLog.BeginRead();
            try
            {
                if (!TryItem(read, self, index, out object? item))
                {
                    read.End();
                    return OutOfRange;
                }
                ToNative.Text(item, result);
                read.End();
                return *result == IntPtr.Zero ? -1 : Done;
            }
            catch
            {
                read.Fail();
                throw;
            }
        }

        /// <summary>Writes item `index` with the object `value` hands over.</summary>
        public int SetItem(IntPtr self, int index, VariantArg* value)
        {
            var call = (Entry: this, Self: self, Index: index, Value: (IntPtr)value);
            return UndoLog.Run(_python, ref call, static (ref (StandInEntry Entry, IntPtr Self, int Index, IntPtr Value) call) =>
                call.Entry.SetItemNow(call.Self, call.Index, (VariantArg*)call.Value));
        }

        private int SetItemNow(IntPtr self, int index, VariantArg* given)
        {
            object? value = FromNative.Instance(given);
            object receiver = EnterOn(self, (index, value), out _);
            StandInObject store = Properties.StoreOf(receiver);
            CallArguments.TakeAll();
            ItemList items = store.ItemList;
            if (index < 0 || index >= items.Count)
                return OutOfRange;
            store.Items.Set(index, value);
            return Finish(Done);
        }

        /// <summary>
        /// Assigns a whole extended slice (source, start, slice length, step,
        /// size) from a managed list of exactly the slice's length: 1 when
        /// done; 0 for any other source, which the caller then assigns item by
        /// item, each a call of its own. Every place is checked before any
        /// item is set, each item in turn as an item set sets it; a refused
        /// one fails this call, which then changes nothing.
        /// </summary>
        public int SetSlice(IntPtr self, VariantArg* source, int start, int length, int step, int size)
        {
            var call = (Entry: this, Self: self, Arguments: ((IntPtr)source, start, length, step, size));
            return UndoLog.Run(_python, ref call, static (ref (StandInEntry Entry, IntPtr Self, (IntPtr Source, int Start, int Length, int Step, int Size) Arguments) call) =>
                call.Entry.SetSliceNow(call.Self, call.Arguments));
        }

        private int SetSliceNow(IntPtr self, (IntPtr Source, int Start, int Length, int Step, int Size) arguments)
        {
            (IntPtr given, int start, int length, int step, int size) = arguments;
            object? source = FromNative.Instance((VariantArg*)given);
            object receiver = EnterOn(self, (source, start, length, step, size), out _);
            CallArguments.TakeAll();
            if (source is not IList list || list.Count != length)
                return 0;
            StandInObject store = Properties.StoreOf(receiver);
            object?[] values = new object?[list.Count];
            list.CopyTo(values, 0);
            int[] indexes = new int[values.Length];
            for (int k = 0; k < indexes.Length; k++)
            {
                indexes[k] = start + k * step;
                if (indexes[k] < 0 || indexes[k] >= store.ItemList.Count)
                    throw new ArgumentOutOfRangeException("index", indexes[k], "the slice reaches beyond the collection");
            }
            store.Items.Set(indexes, values);
            return Finish(1);
        }

        private bool TryItem(in UndoLog.Reading read, IntPtr self, int index, out object? item)
        {
            ItemList items = Properties.StoreOf(EnterOn(read, self, new ValueTuple<int>(index), out _)).ItemList;
            bool inRange = index >= 0 && index < items.Count;
            item = inRange ? items[index] : null;
            return inRange;
        }
    }
}
