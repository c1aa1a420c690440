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
    internal sealed unsafe class PyListProxy : PySequenceProxy
    {
        public PyListProxy(IntPtr list)
            : base(list)
        {
        }

        public override bool IsReadOnly => false;

        public override int Add(object? value)
        {
            IntPtr list = Sequence;
            int length = PyProxyTables.ListAdd(list, PyProxyValues.NewReference(value));
            PyProxyTables.Check(length < 0);
            return length - 1;
        }

        public override void Insert(int index, object? value)
        {
            IntPtr list = Sequence;
            PyProxyTables.Check(PyProxyTables.ListInsert(list, index, PyProxyValues.NewReference(value)) != 0);
        }

        public override void Remove(object? value)
        {
            IntPtr list = Sequence;
            PyProxyTables.Check(PyProxyTables.ListRemove(list, PyProxyValues.NewReference(value)) != 0);
        }

        public override void RemoveAt(int index) => PyProxyTables.Check(PyProxyTables.RemoveAt(Sequence, index) != 0);

        public override void Clear() => PyProxyTables.Check(PyProxyTables.Clear(Sequence) != 0);

        /// <summary>An enumerator over iter(list); dispose it (foreach does) to release the iterator.</summary>
        public override IEnumerator GetEnumerator() => PyEnumerableProxy.NewEnumerator(Sequence);

        protected override int Length(IntPtr list) => PyProxyTables.ListLength(list);

        protected override int ContainsValue(IntPtr list, IntPtr value) => PyProxyTables.ListContains(list, value);

        protected override int IndexOfValue(IntPtr list, IntPtr value) => PyProxyTables.ListIndexOf(list, value);

        protected override object? ItemAt(IntPtr list, int index)
        {
            VariantArg value = default;
            PyProxyTables.Check(PyProxyTables.ListGetItem(list, index, &value) != 0);
            return PyProxyValues.Read(&value);
        }

        protected override void SetItem(int index, object? value)
        {
            IntPtr list = Sequence;
            PyProxyTables.Check(PyProxyTables.ListSetItem(list, index, PyProxyValues.NewReference(value)) != 0);
        }
    }
}
