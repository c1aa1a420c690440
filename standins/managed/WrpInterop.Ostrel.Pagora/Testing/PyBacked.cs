using System;
using Ostrel.WrpGen.Interop;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// An object whose System.Object members and Dispose read the first item of a Python sequence, so that a Python
    /// error raised there is left pending in each of them. Dispose releases the sequence whatever the read did.
    /// </summary>
    public sealed class PyBacked : IDisposable
    {
        private readonly PySequenceProxy _items;

        internal PyBacked(IntPtr sequence)
        {
            _items = new PySequenceProxy(sequence);
        }

        private object? First => _items[0];

        public override string ToString() => $"PyBacked({First})";

        public override int GetHashCode() => First?.GetHashCode() ?? 0;

        public override bool Equals(object? obj) => Equals(First, obj);

        public void Dispose()
        {
            try
            {
                _ = First;
            }
            finally
            {
                _items.Dispose();
            }
        }
    }
}
