using System;
using System.Collections.Generic;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.WrpGen.Interop.Generic
{
    /// <summary>
    /// What every generic collection adapter does the same over its view of
    /// the collection (TItems: ICollection&lt;T&gt;, or IList&lt;T&gt; for the
    /// indexed ones): the length, membership and counting, the one shell of
    /// the entries that take an element (read it, journal the call, answer
    /// from the collection, report a failure; Store for those that keep it),
    /// and the in-place concatenation and repetition of the adapters that can
    /// grow. Each entry that may write runs as an entry call of the name
    /// Python calls it by (`member`, UndoLog.Run); a read runs as a reading
    /// one (UndoLog.Read), which names nothing, and the length in no call.
    /// </summary>
    internal abstract unsafe class GenericCollectionBase<T, TIn, TOut, TElement, TItems>
        where TIn : unmanaged
        where TOut : unmanaged
        where TElement : IGenericElement<T, TIn, TOut>
        where TItems : ICollection<T>
    {
        protected GenericCollectionBase(string name) => Name = name;

        protected string Name { get; }

        /// <summary>`target`, the object behind an entry's handle, as the collection the adapter reads and changes.</summary>
        protected abstract TItems ItemsOf(object target);

        /// <summary>The collection behind the handle an entry acts on (Handles.Receiver).</summary>
        protected TItems Items(IntPtr handle) => ItemsOf(Handles.Receiver(handle));

        /// <summary>
        /// The element count; -1 with the Python error set. Asked in no call,
        /// as every list's length is (CollectionEntries.Count).
        /// </summary>
        public int SqLength(IntPtr handle)
        {
            Journal.Write(Name, "SqLength", JournalArg.Handle("handle", handle));
            try
            {
                return ItemsOf(Handles.Counted(handle)).Count;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, -1);
            }
        }

        public int SqContains(IntPtr handle, TIn item) =>
            Compare("SqContains", handle, item,
                    (items, value) => PyListRules.Contains(items, value, ElementComparer<T>.Instance.Equals) ? 1 : 0);

        /// <summary>The number of elements equal to the item.</summary>
        public int CountOf(IntPtr handle, TIn item) =>
            Compare("CountOf", handle, item, (items, value) => PyListRules.CountOf(items, value, ElementComparer<T>.Instance.Equals));

        /// <summary>What an entry that takes an element does with it (Answer).</summary>
        protected enum ElementUse : byte
        {
            /// <summary>Compares the collection's elements with it (membership, counting): the entry reads (Compare).</summary>
            Compared,

            /// <summary>Removes an equal element.</summary>
            Removed,

            /// <summary>Keeps it (add, insert, set): one of a disposed document is refused before anything changes (Handles.Taken).</summary>
            Stored,
        }

        /// <summary>
        /// Reads the element argument, journals the call and answers from the
        /// collection, comparing its elements with the element: a reading
        /// call (UndoLog.Read), which names nothing.
        /// </summary>
        private int Compare(string entry, IntPtr handle, TIn item, Func<TItems, T, int> work)
        {
            var call = (Adapter: this, Entry: entry, Handle: handle, Item: item, Work: work, Index: (int?)null, Use: ElementUse.Compared);
            try
            {
                return UndoLog.Read(ref call, Answered);
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        /// <summary>
        /// Reads the element argument, journals the call and answers from the
        /// collection, doing with the element what `use` says (Removed,
        /// Stored): an entry call of the member Python calls `member` (UndoLog.Run).
        /// </summary>
        protected int Answer(string entry, string member, IntPtr handle, TIn item, Func<TItems, T, int> work, int failure,
                             ElementUse use, int? index = null)
        {
            var call = (Adapter: this, Entry: entry, Handle: handle, Item: item, Work: work, Index: index, Use: use);
            try
            {
                return UndoLog.Run(member, ref call, Answered);
            }
            catch (Exception error)
            {
                return Reported.Failure(error, failure);
            }
        }

        private static int Answered(ref (GenericCollectionBase<T, TIn, TOut, TElement, TItems> Adapter, string Entry, IntPtr Handle, TIn Item, Func<TItems, T, int> Work, int? Index, ElementUse Use) call) =>
            call.Adapter.AnswerNow(call.Entry, call.Handle, call.Item, call.Work, call.Index, call.Use);

        private int AnswerNow(string entry, IntPtr handle, TIn item, Func<TItems, T, int> work, int? index, ElementUse use)
        {
            T value = TElement.Read(item);
            if (index is int at)
            {
                Journal.Write(Name, entry, JournalArg.Handle("handle", handle), JournalArg.Int("index", at),
                              JournalArg.Text("item", JournalValues.Format(value)));
            }
            else
            {
                Journal.Write(Name, entry, JournalArg.Handle("handle", handle), JournalArg.Text("item", JournalValues.Format(value)));
            }
            return work(Items(handle), use == ElementUse.Stored ? Handles.Taken(value) : value);
        }

        /// <summary>Answer for an entry that stores the element it reads (add, insert, set).</summary>
        protected int Store(string entry, string member, IntPtr handle, TIn item, Func<TItems, T, int> work, int failure,
                            int? index = null) =>
            Answer(entry, member, handle, item, work, failure, ElementUse.Stored, index);

        /// <summary>Adds the elements of another managed collection (SqInplaceConcat): 1 done, 0 when the source is none.</summary>
        protected int Concat(string member, IntPtr handle, VariantArg* source)
        {
            Journal.Write(Name, "SqInplaceConcat", JournalArg.Handle("handle", handle), JournalArg.Variant("source", source));
            var call = (Adapter: this, Handle: handle, Source: (IntPtr)source);
            try
            {
                return UndoLog.Run(member, ref call, static (ref (GenericCollectionBase<T, TIn, TOut, TElement, TItems> Adapter, IntPtr Handle, IntPtr Source) call) =>
                    call.Adapter.ConcatNow(call.Handle, (VariantArg*)call.Source));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        private int ConcatNow(IntPtr handle, VariantArg* source)
        {
            if (!GenericViews.TrySnapshot(Handles.Target(source), out T[] added))
                return 0;
            TItems items = Items(handle);
            foreach (T item in Handles.TakenEach(added))
                items.Add(item);
            return 1;
        }

        /// <summary>Repeats the elements in place (SqInplaceRepeat); a count of zero or less empties the collection, as in Python.</summary>
        protected void Repeat(string member, IntPtr handle, int count)
        {
            Journal.Write(Name, "SqInplaceRepeat", JournalArg.Handle("handle", handle), JournalArg.Int("count", count));
            var call = (Adapter: this, Handle: handle, Count: count);
            try
            {
                UndoLog.Run(member, ref call, static (ref (GenericCollectionBase<T, TIn, TOut, TElement, TItems> Adapter, IntPtr Handle, int Count) call) =>
                    call.Adapter.RepeatNow(call.Handle, call.Count));
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        private void RepeatNow(IntPtr handle, int count)
        {
            TItems items = Items(handle);
            if (count <= 0)
            {
                items.Clear();
                return;
            }
            var once = new List<T>(items);
            for (int round = 1; round < count; round++)
            {
                foreach (T item in once)
                    items.Add(item);
            }
        }
    }
}
