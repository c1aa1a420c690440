using System;
using System.Collections;
using System.Collections.Generic;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// A Python sequence with a length (a tuple, a range, ...) as a read-only
    /// managed IList, read through the sequence callbacks. Each item is read
    /// into a .NET value and its reference released at once. Dispose releases
    /// the sequence.
    /// </summary>
    internal sealed unsafe class PySequenceProxy : IList, IDisposable, IPyObjectProxy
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
                int count = PyProxyTables.SequenceLength(_sequence.Get());
                PyProxyTables.Check(count < 0);
                return count;
            }
        }

        public bool IsReadOnly => true;

        public bool IsFixedSize => true;

        public bool IsSynchronized => false;

        public object SyncRoot => this;

        public object? this[int index]
        {
            get
            {
                IntPtr item = IntPtr.Zero;
                VariantArg value = default;
                PyProxyTables.Check(PyProxyTables.SequenceGetItem(_sequence.Get(), index, &item, &value) != 0);
                return PyProxyValues.ReadAndRelease(item, &value);
            }
            set => throw ReadOnly();
        }

        public bool Contains(object? value)
        {
            IntPtr sequence = _sequence.Get();
            int found = PyProxyTables.SequenceContains(sequence, PyProxyValues.NewReference(value));
            PyProxyTables.Check(found < 0);
            return found == 1;
        }

        public int IndexOf(object? value)
        {
            IntPtr sequence = _sequence.Get();
            int index = PyProxyTables.SequenceIndexOf(sequence, PyProxyValues.NewReference(value));
            PyProxyTables.Check(index == -2);
            return index;
        }

        public void CopyTo(Array array, int index)
        {
            int count = Count;
            for (int i = 0; i < count; i++)
                array.SetValue(this[i], index + i);
        }

        public IEnumerator GetEnumerator() => Items().GetEnumerator();

        public int Add(object? value) => throw ReadOnly();

        public void Insert(int index, object? value) => throw ReadOnly();

        public void Remove(object? value) => throw ReadOnly();

        public void RemoveAt(int index) => throw ReadOnly();

        public void Clear() => throw ReadOnly();

        public void Dispose() => _sequence.Dispose();

        /// <summary>The items by index while the index is below the current length.</summary>
        private IEnumerable<object?> Items()
        {
            for (int i = 0; i < Count; i++)
                yield return this[i];
        }

        private static NotSupportedException ReadOnly() => new("a Python sequence is read-only");
    }
}
