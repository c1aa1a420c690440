using System;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// A buffer parameter the managed side writes into (writable_bytes in the
    /// description): the method receives a byte array holding a copy of the
    /// caller's buffer, and whatever the call leaves in that array is copied
    /// back into the caller's buffer when the call is over. The Python side
    /// keeps its writable view of the buffer until the entry point returns.
    /// </summary>
    internal sealed unsafe class WritableBytes : IDisposable
    {
        private readonly byte[] _copy;
        private readonly IntPtr _data;
        private bool _written;

        private WritableBytes(byte[] copy, IntPtr data)
        {
            _copy = copy;
            _data = data;
        }

        /// <summary>The array the method works on; null for None.</summary>
        public static byte[]? Argument(PyBytesView* arg)
        {
            byte[]? copy = FromNative.Bytes(arg);
            if (copy == null || copy.Length == 0)
                return copy;
            return CallArguments.Track(new WritableBytes(copy, arg->Data))._copy;
        }

        /// <summary>Copies the array back into the caller's buffer, once.</summary>
        public void Dispose()
        {
            if (_written)
                return;
            _written = true;
            _copy.AsSpan().CopyTo(new Span<byte>((void*)_data, _copy.Length));
        }
    }
}
