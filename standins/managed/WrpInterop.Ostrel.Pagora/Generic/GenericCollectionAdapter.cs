using System;
using System.Collections.Generic;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.WrpGen.Interop.Generic
{
    /// <summary>
    /// The entry points of the generic collection adapters
    /// (SiApiCntCollection_&lt;element id&gt;) over ICollection&lt;T&gt;. Results
    /// that are not used report a failure through the Python error alone.
    /// </summary>
    internal sealed unsafe class GenericCollectionAdapter<T, TIn, TOut, TElement>
        : GenericCollectionBase<T, TIn, TOut, TElement, ICollection<T>>
        where TIn : unmanaged
        where TOut : unmanaged
        where TElement : IGenericElement<T, TIn, TOut>
    {
        public GenericCollectionAdapter(string name)
            : base(name)
        {
        }

        protected override ICollection<T> ItemsOf(object target) => GenericViews.Collection<T>(target);

        public void Add(string member, IntPtr handle, TIn item) =>
            Store("Add", member, handle, item, (items, value) =>
            {
                items.Add(value);
                return 1;
            }, 0);

        /// <summary>Removes the first equal element: 1, or 0 when none matched.</summary>
        public int Remove(string member, IntPtr handle, TIn item) =>
            Answer("Remove", member, handle, item, (items, value) => RemoveFirst(items, value) ? 1 : 0, 0, ElementUse.Removed);

        public void Clear(string member, IntPtr handle)
        {
            Journal.Write(Name, "Clear", JournalArg.Handle("handle", handle));
            var call = (Adapter: this, Handle: handle);
            try
            {
                UndoLog.Run(member, ref call, static (ref (GenericCollectionAdapter<T, TIn, TOut, TElement> Adapter, IntPtr Handle) call) =>
                    call.Adapter.ClearNow(call.Handle));
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        private void ClearNow(IntPtr handle)
        {
            Items(handle).Clear();
        }

        public int SqInplaceConcat(string member, IntPtr handle, VariantArg* source) => Concat(member, handle, source);

        public void SqInplaceRepeat(string member, IntPtr handle, int count) => Repeat(member, handle, count);

        /// <summary>Removes the first element equal to the value; false when there is none.</summary>
        private static bool RemoveFirst(ICollection<T> items, T value)
        {
            if (items is IList<T> list)
            {
                int index = PyListRules.IndexOf(list, value, ElementComparer<T>.Instance.Equals);
                if (index < 0)
                    return false;
                list.RemoveAt(index);
                return true;
            }
            foreach (T candidate in items)
            {
                if (ElementComparer<T>.Instance.Equals(candidate, value))
                    return items.Remove(candidate);
            }
            return false;
        }
    }
}
