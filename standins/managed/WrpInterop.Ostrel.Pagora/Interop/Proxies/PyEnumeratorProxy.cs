using System;
using System.Collections;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>A Python iterator as a managed enumerator; Dispose releases the iterator.</summary>
    internal sealed unsafe class PyEnumeratorProxy : IEnumerator, IDisposable, IPyObjectProxy
    {
        private readonly PyObjectReference _iterator;
        private object? _current;
        private bool _started;
        private bool _ended;

        /// <summary>Stands in for an iterator handed over (a new reference is taken).</summary>
        public PyEnumeratorProxy(IntPtr iterator)
            : this(new PyObjectReference(iterator))
        {
        }

        private PyEnumeratorProxy(PyObjectReference iterator)
        {
            _iterator = iterator;
        }

        /// <summary>Takes over an iterator reference that a callback handed out.</summary>
        public static PyEnumeratorProxy Adopt(IntPtr iterator) => new(PyObjectReference.Adopt(iterator));

        public IntPtr PyObject => _iterator.Peek();

        public object? Current => _started && !_ended
            ? _current
            : throw new InvalidOperationException("the enumeration has not started or has ended");

        public bool MoveNext()
        {
            if (_ended)
                return false;
            IntPtr item = IntPtr.Zero;
            VariantArg value = default;
            int status = PyProxyTables.IterNext(_iterator.Get(), &item, &value);
            _started = true;
            if (status == 1)
            {
                _ended = true;
                _current = null;
                return false;
            }
            PyProxyTables.Check(status != 0);
            _current = PyProxyValues.ReadAndRelease(item, &value);
            return true;
        }

        public void Reset() => throw new NotSupportedException("a Python iterator cannot be reset");

        public void Dispose() => _iterator.Dispose();
    }
}
