using System;
using System.Collections;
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
        where TIn : unmanaged
        where TOut : unmanaged
        where TElement : IGenericElement<T, TIn, TOut>
    {
        private readonly string _name;

        public GenericCollectionAdapter(string name) => _name = name;

        /// <summary>The element count; -1 with the Python error set.</summary>
        public int SqLength(IntPtr handle)
        {
            Journal.Write(_name, "SqLength", JournalArg.Handle("handle", handle));
            try
            {
                return GenericViews.Collection<T>(handle).Count;
            }
            catch (Exception error)
            {
                PyValues.Report(error);
                return -1;
            }
        }

        public void Add(IntPtr handle, TIn item) => Run("Add", handle, item, (items, value) => items.Add(value));

        /// <summary>Removes the first equal element: 1, or 0 when none matched.</summary>
        public int Remove(IntPtr handle, TIn item) =>
            Answer("Remove", handle, item, (items, value) => RemoveFirst(items, value) ? 1 : 0);

        public void Clear(IntPtr handle)
        {
            Journal.Write(_name, "Clear", JournalArg.Handle("handle", handle));
            try
            {
                GenericViews.Collection<T>(handle).Clear();
            }
            catch (Exception error)
            {
                PyValues.Report(error);
            }
        }

        /// <summary>Adds the elements of another managed collection: 1 done, 0 when the source is none.</summary>
        public int SqInplaceConcat(IntPtr handle, VariantArg* source)
        {
            Journal.Write(_name, "SqInplaceConcat", JournalArg.Handle("handle", handle), JournalArg.Variant("source", source));
            try
            {
                if (!GenericViews.TrySnapshot(Handles.Target(source), out T[] added))
                    return 0;
                ICollection<T> items = GenericViews.Collection<T>(handle);
                foreach (T item in added)
                    items.Add(item);
                return 1;
            }
            catch (Exception error)
            {
                PyValues.Report(error);
                return 0;
            }
        }

        /// <summary>Repeats the elements in place; a count of zero or less empties the collection, as in Python.</summary>
        public void SqInplaceRepeat(IntPtr handle, int count)
        {
            Journal.Write(_name, "SqInplaceRepeat", JournalArg.Handle("handle", handle), JournalArg.Int("count", count));
            try
            {
                Repeat(GenericViews.Collection<T>(handle), count);
            }
            catch (Exception error)
            {
                PyValues.Report(error);
            }
        }

        public int SqContains(IntPtr handle, TIn item) =>
            Answer("SqContains", handle, item, (items, value) => ElementComparer<T>.IndexOf(items, value) >= 0 ? 1 : 0);

        public int CountOf(IntPtr handle, TIn item) => Answer("CountOf", handle, item, CountOf);

        /// <summary>The number of elements equal to one value.</summary>
        public static int CountOf(IEnumerable<T> items, T value)
        {
            int count = 0;
            foreach (T candidate in items)
            {
                if (ElementComparer<T>.Instance.Equals(candidate, value))
                    count++;
            }
            return count;
        }

        /// <summary>Removes the first element equal to the value; false when there is none.</summary>
        public static bool RemoveFirst(ICollection<T> items, T value)
        {
            if (items is IList<T> list)
            {
                int index = ElementComparer<T>.IndexOf(list, value);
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

        /// <summary>Python's in-place repetition of a collection.</summary>
        public static void Repeat(ICollection<T> items, int count)
        {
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

        private void Run(string entry, IntPtr handle, TIn item, Action<ICollection<T>, T> work)
        {
            try
            {
                T value = TElement.Read(item);
                Journal.Write(_name, entry, JournalArg.Handle("handle", handle), JournalArg.Text("item", JournalValues.Format(value)));
                work(GenericViews.Collection<T>(handle), value);
            }
            catch (Exception error)
            {
                PyValues.Report(error);
            }
        }

        private int Answer(string entry, IntPtr handle, TIn item, Func<ICollection<T>, T, int> work)
        {
            try
            {
                T value = TElement.Read(item);
                Journal.Write(_name, entry, JournalArg.Handle("handle", handle), JournalArg.Text("item", JournalValues.Format(value)));
                return work(GenericViews.Collection<T>(handle), value);
            }
            catch (Exception error)
            {
                PyValues.Report(error);
                return 0;
            }
        }
    }
}
