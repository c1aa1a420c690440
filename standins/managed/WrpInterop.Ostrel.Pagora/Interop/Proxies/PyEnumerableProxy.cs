using System;
using System.Collections;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// A Python iterable as a managed enumerable: each enumeration asks Python
    /// for a new iterator. Dispose releases the iterable; enumerators are
    /// released by their own Dispose (foreach does it).
    /// </summary>
    internal sealed unsafe class PyEnumerableProxy : IEnumerable, IDisposable, IPyObjectProxy
    {
        private readonly PyObjectReference _iterable;

        public PyEnumerableProxy(IntPtr iterable)
        {
            _iterable = new PyObjectReference(iterable);
        }

        public IntPtr PyObject => _iterable.Peek();

        public IEnumerator GetEnumerator() => NewEnumerator(_iterable.Get());

        public void Dispose() => _iterable.Dispose();

        /// <summary>An enumerator over iter(obj), which owns the new iterator.</summary>
        public static PyEnumeratorProxy NewEnumerator(IntPtr obj)
        {
            IntPtr iterator = PyProxyTables.GetEnumerator(obj);
            PyProxyTables.Check(iterator == IntPtr.Zero);
            return PyEnumeratorProxy.Adopt(iterator);
        }
    }
}
