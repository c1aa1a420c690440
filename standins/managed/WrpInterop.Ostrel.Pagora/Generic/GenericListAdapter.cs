using System;
using System.Collections;
using System.Collections.Generic;
using Ostrel.WrpGen.Interop.StandIn;
using static Ostrel.WrpGen.Interop.ListStatus;

namespace Ostrel.WrpGen.Interop.Generic
{
    /// <summary>
    /// The entry points of the generic list adapters
    /// (SiApiCntList_&lt;element id&gt;) over IList&lt;T&gt;: those of every indexed
    /// collection and the ones that change the list's length. Indices that the
    /// native side passes on unchanged (insert, pop, index) follow Python's
    /// list rules.
    /// </summary>
    internal sealed unsafe class GenericListAdapter<T, TIn, TOut, TElement> : GenericIndexedAdapter<T, TIn, TOut, TElement>
        where TIn : unmanaged
        where TOut : unmanaged
        where TElement : IGenericElement<T, TIn, TOut>
    {
        public GenericListAdapter(string name)
            : base(name, GenericCasts.Viewed(name, typeof(IList<T>), typeof(IList)))
        {
        }

        protected override IList<T> ItemsOf(object target) => GenericViews.List<T>(target);

        /// <summary>Inserts as Python's list.insert does: a negative index counts from the end, any index is clamped.</summary>
        public void Insert(string member, IntPtr handle, int index, TIn item) =>
            Store("Insert", member, handle, item, (items, value) =>
            {
                items.Insert(PyListRules.InsertionIndex(index, items.Count), value);
                return Done;
            }, Failed, index);

        public int RemoveAt(string member, IntPtr handle, int index)
        {
            Journal.Write(Name, "RemoveAt", JournalArg.Handle("handle", handle), JournalArg.Int("index", index));
            var call = (Adapter: this, Handle: handle, Index: index);
            try
            {
                return UndoLog.Run(member, ref call, static (ref (GenericListAdapter<T, TIn, TOut, TElement> Adapter, IntPtr Handle, int Index) call) =>
                    call.Adapter.RemoveAtNow(call.Handle, call.Index));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, Failed);
            }
        }

        private int RemoveAtNow(IntPtr handle, int index)
        {
            IList<T> items = Items(handle);
            if (index < 0 || index >= items.Count)
                return OutOfRange;
            items.RemoveAt(index);
            return Done;
        }

        /// <summary>Removes and hands out an element as Python's list.pop does: 0; 1 empty list; 2 outside; -1 failed.</summary>
        public int Pop(string member, IntPtr handle, int hasIndex, int index, TOut* outElement)
        {
            Journal.Write(Name, "Pop", JournalArg.Handle("handle", handle), JournalArg.Int("has_index", hasIndex),
                          JournalArg.Int("index", index));
            var call = (Adapter: this, Handle: handle, HasIndex: hasIndex, Index: index, OutElement: (IntPtr)outElement);
            try
            {
                return UndoLog.Run(member, ref call, static (ref (GenericListAdapter<T, TIn, TOut, TElement> Adapter, IntPtr Handle, int HasIndex, int Index, IntPtr OutElement) call) =>
                    call.Adapter.PopNow(call.Handle, call.HasIndex, call.Index, (TOut*)call.OutElement));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, Failed);
            }
        }

        private int PopNow(IntPtr handle, int hasIndex, int index, TOut* outElement)
        {
            IList<T> items = Items(handle);
            int status = PyListRules.PopPosition(hasIndex, index, items.Count, out int at);
            if (status != Done)
                return status;
            TOut written = TElement.Write(items[at]);
            if (TElement.Failed(written))
                return Failed;
            try
            {
                items.RemoveAt(at);
            }
            catch
            {
                TElement.Release(written);
                throw;
            }
            *outElement = written;
            return Done;
        }

        /// <summary>Appends the elements of another managed collection: 1 done, 0 when the source is none.</summary>
        public int SqInplaceConcat(string member, IntPtr handle, VariantArg* source) => Concat(member, handle, source);

        public void SqInplaceRepeat(string member, IntPtr handle, int count) => Repeat(member, handle, count);

        /// <summary>Removes `count` elements at start, start + step, ...; highest first, whichever way the caller walked.</summary>
        public void MpRemoveItems(string member, IntPtr handle, int start, int count, int step)
        {
            Journal.Write(Name, "MpRemoveItems", JournalArg.Handle("handle", handle), JournalArg.Int("start", start),
                          JournalArg.Int("count", count), JournalArg.Int("step", step));
            var call = (Adapter: this, Handle: handle, Start: start, Count: count, Step: step);
            try
            {
                UndoLog.Run(member, ref call, static (ref (GenericListAdapter<T, TIn, TOut, TElement> Adapter, IntPtr Handle, int Start, int Count, int Step) call) =>
                    call.Adapter.MpRemoveItemsNow(call.Handle, call.Start, call.Count, call.Step));
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        private void MpRemoveItemsNow(IntPtr handle, int start, int count, int step)
        {
            IList<T> items = Items(handle);
            var indexes = new long[count];
            for (int j = 0; j < count; j++)
                indexes[j] = start + (long)j * step;
            Array.Sort(indexes);
            for (int j = count - 1; j >= 0; j--)
                items.RemoveAt(checked((int)indexes[j]));
        }
    }

    /// <summary>
    /// The entry points of the generic read-only collection adapters
    /// (SiApiReadOnlyCollection_&lt;element id&gt;) over IReadOnlyList&lt;T&gt;.
    /// </summary>
    internal sealed unsafe class GenericReadOnlyCollectionAdapter<T, TIn, TOut, TElement>
        : GenericIndexedAdapter<T, TIn, TOut, TElement>
        where TIn : unmanaged
        where TOut : unmanaged
        where TElement : IGenericElement<T, TIn, TOut>
    {
        public GenericReadOnlyCollectionAdapter(string name)
            : base(name, GenericCasts.Viewed(name, typeof(IReadOnlyList<T>), typeof(IList)))
        {
        }

        protected override IList<T> ItemsOf(object target) => GenericViews.ReadOnlyList<T>(target);
    }

    /// <summary>
    /// The entry points of the generic array adapters (SiApiArray_&lt;element
    /// id&gt;) over T[]; also what a parameter typed as such an array receives.
    /// </summary>
    internal sealed unsafe class GenericArrayAdapter<T, TIn, TOut, TElement> : GenericIndexedAdapter<T, TIn, TOut, TElement>
        where TIn : unmanaged
        where TOut : unmanaged
        where TElement : IGenericElement<T, TIn, TOut>
    {
        public GenericArrayAdapter(string name)
            : base(name, new GenericCasts(name, typeof(T[]), target => target is T[]))
        {
        }

        protected override IList<T> ItemsOf(object target) => GenericViews.Array<T>(target);
    }
}
