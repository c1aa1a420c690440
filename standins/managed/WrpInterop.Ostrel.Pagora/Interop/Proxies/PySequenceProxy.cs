using System;
using System.Collections;
using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// A Python sequence with a length (a tuple, a range, ...) as a read-only
    /// managed IList, read through the sequence callbacks. Each item is read
    /// into a .NET value and its reference released at once. Dispose releases
    /// the sequence. A Python list is a sequence that PyListProxy reads and
    /// edits through the list callbacks instead.
    /// </summary>
    internal unsafe class PySequenceProxy : IList, IDisposable, IPyObjectProxy
    {
        private readonly PyObjectReference _sequence;

        public PySequenceProxy(IntPtr sequence)
        {
            _sequence = new PyObjectReference(sequence);
        }

        public IntPtr PyObject => _sequence.Peek();

        public int Count
        {
            get
            {
                int count = Length(Sequence);
                PyProxyTables.Check(count < 0);
                return count;
            }
        }

        public virtual bool IsReadOnly => true;

        public bool IsFixedSize => IsReadOnly;

        public bool IsSynchronized => false;

        public object SyncRoot => this;

        public object? this[int index]
        {
            get => ItemAt(Sequence, index);
            set => SetItem(index, value);
        }

        public bool Contains(object? value)
        {
            IntPtr sequence = Sequence;
            int found = ContainsValue(sequence, PyProxyValues.NewReference(value));
            PyProxyTables.Check(found < 0);
            return found == 1;
        }

        public int IndexOf(object? value)
        {
            IntPtr sequence = Sequence;
            int index = IndexOfValue(sequence, PyProxyValues.NewReference(value));
            PyProxyTables.Check(index == -2);
            return index;
        }

        public void CopyTo(Array array, int index)
        {
            int count = Count;
            for (int i = 0; i < count; i++)
                array.SetValue(this[i], index + i);
        }

        public virtual IEnumerator GetEnumerator() => Items().GetEnumerator();

        public virtual int Add(object? value) => throw ReadOnly();

        public virtual void Insert(int index, object? value) => throw ReadOnly();

        public virtual void Remove(object? value) => throw ReadOnly();

        public virtual void RemoveAt(int index) => throw ReadOnly();

        public virtual void Clear() => throw ReadOnly();

        public void Dispose() => _sequence.Dispose();

        /// <summary>The Python object; ObjectDisposedException once released.</summary>
        protected IntPtr Sequence => _sequence.Get();

        // The callbacks that answer for the object; each value reference is handed over and consumed.
        protected virtual int Length(IntPtr sequence) => PyProxyTables.SequenceLength(sequence);

        protected virtual int ContainsValue(IntPtr sequence, IntPtr value) => PyProxyTables.SequenceContains(sequence, value);

        protected virtual int IndexOfValue(IntPtr sequence, IntPtr value) => PyProxyTables.SequenceIndexOf(sequence, value);

        protected virtual object? ItemAt(IntPtr sequence, int index)
        {
            IntPtr item = IntPtr.Zero;
            VariantArg value = default;
            PyProxyTables.Check(PyProxyTables.SequenceGetItem(sequence, index, &item, &value) != 0);
            return PyProxyValues.ReadAndRelease(item, &value);
        }

        protected virtual void SetItem(int index, object? value) => throw ReadOnly();

        /// <summary>The items by index while the index is below the current length.</summary>
        private IEnumerable<object?> Items()
        {
            for (int i = 0; i < Count; i++)
                yield return this[i];
        }

        private static NotSupportedException ReadOnly() => new("a Python sequence is read-only");
    }
}
