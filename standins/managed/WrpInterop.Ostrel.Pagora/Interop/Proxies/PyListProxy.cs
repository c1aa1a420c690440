using System;
using System.Collections;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// A Python list as a managed IList, read and edited in place through the
    /// list callbacks. Items are read into .NET values at once (strings and
    /// bytes copied); values given to the list are built as new Python values,
    /// a proxy being given as its own Python object. A failing Python
    /// operation throws PythonErrorPendingException with its error pending
    /// (IndexError for an index out of range, ValueError for Remove of an
    /// absent value). Dispose releases the list.
    /// </summary>
    internal sealed unsafe class PyListProxy : IList, IDisposable, IPyObjectProxy
    {
        private readonly PyObjectReference _list;

        public PyListProxy(IntPtr list)
        {
            _list = new PyObjectReference(list);
        }

        public IntPtr PyObject => _list.Peek();

        public int Count
        {
            get
            {
                int count = PyProxyTables.ListLength(_list.Get());
                PyProxyTables.Check(count < 0);
                return count;
            }
        }

        public bool IsReadOnly => false;

        public bool IsFixedSize => false;

        public bool IsSynchronized => false;

        public object SyncRoot => this;

        public object? this[int index]
        {
            get
            {
                VariantArg value = default;
                PyProxyTables.Check(PyProxyTables.ListGetItem(_list.Get(), index, &value) != 0);
                return PyProxyValues.Read(&value);
            }
            set
            {
                IntPtr list = _list.Get();
                PyProxyTables.Check(PyProxyTables.ListSetItem(list, index, PyProxyValues.NewReference(value)) != 0);
            }
        }

        public int Add(object? value)
        {
            IntPtr list = _list.Get();
            int length = PyProxyTables.ListAdd(list, PyProxyValues.NewReference(value));
            PyProxyTables.Check(length < 0);
            return length - 1;
        }

        public void Insert(int index, object? value)
        {
            IntPtr list = _list.Get();
            PyProxyTables.Check(PyProxyTables.ListInsert(list, index, PyProxyValues.NewReference(value)) != 0);
        }

        public void Remove(object? value)
        {
            IntPtr list = _list.Get();
            PyProxyTables.Check(PyProxyTables.ListRemove(list, PyProxyValues.NewReference(value)) != 0);
        }

        public void RemoveAt(int index) => PyProxyTables.Check(PyProxyTables.RemoveAt(_list.Get(), index) != 0);

        public void Clear() => PyProxyTables.Check(PyProxyTables.Clear(_list.Get()) != 0);

        public bool Contains(object? value)
        {
            IntPtr list = _list.Get();
            int found = PyProxyTables.ListContains(list, PyProxyValues.NewReference(value));
            PyProxyTables.Check(found < 0);
            return found == 1;
        }

        public int IndexOf(object? value)
        {
            IntPtr list = _list.Get();
            int index = PyProxyTables.ListIndexOf(list, PyProxyValues.NewReference(value));
            PyProxyTables.Check(index == -2);
            return index;
        }

        public void CopyTo(Array array, int index)
        {
            int count = Count;
            for (int i = 0; i < count; i++)
                array.SetValue(this[i], index + i);
        }

        /// <summary>An enumerator over iter(list); dispose it (foreach does) to release the iterator.</summary>
        public IEnumerator GetEnumerator() => PyEnumerableProxy.NewEnumerator(_list.Get());

        public void Dispose() => _list.Dispose();
    }
}
