using System;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>A managed object that stands in for a Python object.</summary>
    internal interface IPyObjectProxy
    {
        /// <summary>The Python object (borrowed: the proxy holds the reference).</summary>
        IntPtr PyObject { get; }
    }

    /// <summary>
    /// The one Python reference a proxy holds, taken through the
    /// reference-counting callbacks. Python may be called only on the thread
    /// of the managed call that handed the object over, with the interpreter
    /// lock held, so the reference is used and released only on the thread
    /// that took it. There is no finalizer: a proxy that is never disposed
    /// keeps its reference (a leak), since the finalizer thread must not call
    /// Python.
    /// </summary>
    internal sealed class PyObjectReference : IDisposable
    {
        private readonly int _thread = Environment.CurrentManagedThreadId;
        private IntPtr _obj;

        /// <summary>Takes a new reference to obj.</summary>
        public PyObjectReference(IntPtr obj)
            : this(obj, adopt: false)
        {
        }

        private PyObjectReference(IntPtr obj, bool adopt)
        {
            if (obj == IntPtr.Zero)
                throw new ArgumentNullException(nameof(obj), "no Python object was handed over");
            if (!adopt)
                PyCallbacks.IncRef(obj);
            _obj = obj;
        }

        /// <summary>Takes over a new reference that a callback handed out.</summary>
        public static PyObjectReference Adopt(IntPtr obj) => new(obj, adopt: true);

        public bool IsReleased => _obj == IntPtr.Zero;

        /// <summary>Whether this thread may call Python with the object.</summary>
        public bool OnOwnThread => Environment.CurrentManagedThreadId == _thread;

        /// <summary>The object, for a call into Python on this thread.</summary>
        public IntPtr Get()
        {
            EnsureOwnThread();
            if (_obj == IntPtr.Zero)
                throw new ObjectDisposedException(nameof(PyObjectReference), "the Python object has been released");
            return _obj;
        }

        /// <summary>The object without a thread check, for handing it back as it is.</summary>
        public IntPtr Peek() => _obj;

        /// <summary>Releases the reference; on another thread it is left (leaked) instead.</summary>
        public void Dispose()
        {
            IntPtr obj = _obj;
            _obj = IntPtr.Zero;
            if (obj != IntPtr.Zero && OnOwnThread)
                PyCallbacks.DecRef(obj);
        }

        private void EnsureOwnThread()
        {
            if (!OnOwnThread)
                throw new InvalidOperationException("a Python object can be used only on the thread that handed it over");
        }
    }
}
