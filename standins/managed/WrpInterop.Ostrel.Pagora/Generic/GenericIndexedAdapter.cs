using System;
using System.Collections.Generic;
using Ostrel.WrpGen.Interop.StandIn;
using static Ostrel.WrpGen.Interop.ListStatus;

namespace Ostrel.WrpGen.Interop.Generic
{
    /// <summary>
    /// The entry points that the generic list, read-only collection and array
    /// adapters share, over the collection as IList&lt;T&gt;: length, membership,
    /// reading and writing by index, slice assignment from another managed
    /// collection, reversing, sorting, searching and counting.
    ///
    /// Status results: 0 done, 2 index outside the collection, -1 failed with
    /// the Python error set. Entries whose result is not used report a
    /// failure through the Python error alone.
    /// </summary>
    internal abstract unsafe class GenericIndexedAdapter<T, TIn, TOut, TElement>
        : GenericCollectionBase<T, TIn, TOut, TElement, IList<T>>
        where TIn : unmanaged
        where TOut : unmanaged
        where TElement : IGenericElement<T, TIn, TOut>
    {
        protected GenericIndexedAdapter(string name, GenericCasts casts)
            : base(name) => Casts = casts;

        public GenericCasts Casts { get; }

        /// <summary>The element at an index, in *outElement: 0; 2 outside the collection; -1 failed.</summary>
        public int SqGetItem(IntPtr handle, int index, TOut* outElement)
        {
            Journal.Write(Name, "SqGetItem", JournalArg.Handle("handle", handle), JournalArg.Int("index", index));
            var call = (Adapter: this, Handle: handle, Index: index, OutElement: (IntPtr)outElement);
            try
            {
                return UndoLog.Read(ref call, static (ref (GenericIndexedAdapter<T, TIn, TOut, TElement> Adapter, IntPtr Handle, int Index, IntPtr OutElement) call) =>
                    call.Adapter.SqGetItemNow(call.Handle, call.Index, (TOut*)call.OutElement));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, Failed);
            }
        }

        private int SqGetItemNow(IntPtr handle, int index, TOut* outElement)
        {
            IList<T> items = Items(handle);
            if (index < 0 || index >= items.Count)
                return OutOfRange;
            return ElementOut.TryWrite<T, TIn, TOut, TElement>(items[index], outElement) ? Done : Failed;
        }

        /// <summary>The element at an index the caller knows to be inside; on failure the default, with the Python error set.</summary>
        public TOut SqGetItemNoCheck(IntPtr handle, int index)
        {
            Journal.Write(Name, "SqGetItemNoCheck", JournalArg.Handle("handle", handle), JournalArg.Int("index", index));
            var call = (Adapter: this, Handle: handle, Index: index);
            try
            {
                return UndoLog.Read(ref call, static (ref (GenericIndexedAdapter<T, TIn, TOut, TElement> Adapter, IntPtr Handle, int Index) call) =>
                    TElement.Write(call.Adapter.Items(call.Handle)[call.Index]));
            }
            catch (Exception error)
            {
                return Reported.Failure<TOut>(error, default);
            }
        }

        public int SqSetItem(string member, IntPtr handle, int index, TIn item) =>
            Store("SqSetItem", member, handle, item, (items, value) =>
            {
                if (index < 0 || index >= items.Count)
                    return OutOfRange;
                items[index] = value;
                return Done;
            }, Failed, index);

        public void SqSetItemNoChek(string member, IntPtr handle, int index, TIn item) =>
            Store("SqSetItemNoChek", member, handle, item, (items, value) =>
            {
                items[index] = value;
                return Done;
            }, Failed, index);

        /// <summary>
        /// Assigns a slice from a managed collection of exactly the slice's
        /// length: 1 done, 0 when the source is no such collection. The source
        /// is read first, so it may be the collection itself.
        /// </summary>
        public int MpSetItems(string member, IntPtr handle, VariantArg* source, int start, int count, int step)
        {
            Journal.Write(Name, "MpSetItems", JournalArg.Handle("handle", handle), JournalArg.Variant("source", source),
                          JournalArg.Int("start", start), JournalArg.Int("count", count), JournalArg.Int("step", step));
            var call = (Adapter: this, Handle: handle, Source: (IntPtr)source, Start: start, Count: count, Step: step);
            try
            {
                return UndoLog.Run(member, ref call, static (ref (GenericIndexedAdapter<T, TIn, TOut, TElement> Adapter, IntPtr Handle, IntPtr Source, int Start, int Count, int Step) call) =>
                    call.Adapter.MpSetItemsNow(call.Handle, (VariantArg*)call.Source, call.Start, call.Count, call.Step));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        private int MpSetItemsNow(IntPtr handle, VariantArg* source, int start, int count, int step)
        {
            if (!GenericViews.TrySnapshot(Handles.Target(source), out T[] values) || values.Length != count)
                return 0;
            Handles.TakenEach(values);
            IList<T> items = Items(handle);
            for (int j = 0; j < values.Length; j++)
                items[start + j * step] = values[j];
            return 1;
        }

        public void Reverse(string member, IntPtr handle)
        {
            Journal.Write(Name, "Reverse", JournalArg.Handle("handle", handle));
            var call = (Adapter: this, Handle: handle);
            try
            {
                UndoLog.Run(member, ref call, static (ref (GenericIndexedAdapter<T, TIn, TOut, TElement> Adapter, IntPtr Handle) call) =>
                    call.Adapter.ReverseNow(call.Handle));
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        private void ReverseNow(IntPtr handle)
        {
            PyListRules.Reverse(Items(handle));
        }

        /// <summary>A stable sort in Python's order; reverse 1 sorts descending, equal elements keeping their order.</summary>
        public void Sort(string member, IntPtr handle, int reverse)
        {
            Journal.Write(Name, "Sort", JournalArg.Handle("handle", handle), JournalArg.Int("reverse", reverse));
            var call = (Adapter: this, Handle: handle, Reverse: reverse);
            try
            {
                UndoLog.Run(member, ref call, static (ref (GenericIndexedAdapter<T, TIn, TOut, TElement> Adapter, IntPtr Handle, int Reverse) call) =>
                    call.Adapter.SortNow(call.Handle, call.Reverse));
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        private void SortNow(IntPtr handle, int reverse)
        {
            PyListRules.Sort(Items(handle), reverse != 0, (a, b) => PyListRules.Compare(a, b));
        }

        /// <summary>The first equal element between start and stop, adjusted as Python's list.index does; -1 when there is none.</summary>
        public int IndexBy(IntPtr handle, int hasStart, int start, int hasStop, int stop, TIn item)
        {
            var call = (Adapter: this, Handle: handle, HasStart: hasStart, Start: start, HasStop: hasStop, Stop: stop, Item: item);
            try
            {
                return UndoLog.Read(ref call, static (ref (GenericIndexedAdapter<T, TIn, TOut, TElement> Adapter, IntPtr Handle, int HasStart, int Start, int HasStop, int Stop, TIn Item) call) =>
                    call.Adapter.IndexByNow(call.Handle, call.HasStart, call.Start, call.HasStop, call.Stop, call.Item));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, -1);
            }
        }

        private int IndexByNow(IntPtr handle, int hasStart, int start, int hasStop, int stop, TIn item)
        {
            T value = TElement.Read(item);
            Journal.Write(Name, "IndexBy", JournalArg.Handle("handle", handle), JournalArg.Int("has_start", hasStart),
                          JournalArg.Int("start", start), JournalArg.Int("has_stop", hasStop), JournalArg.Int("stop", stop),
                          JournalArg.Text("item", JournalValues.Format(value)));
            return PyListRules.IndexOf(Items(handle), value, ElementComparer<T>.Instance.Equals, hasStart != 0, start, hasStop != 0, stop);
        }
    }
}
