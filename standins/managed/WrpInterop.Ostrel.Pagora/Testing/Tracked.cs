using System;
using System.Threading;

namespace Ostrel.StandIn.Testing
{
    /// <summary>A disposable object that counts how often any instance was disposed.</summary>
    public sealed class Tracked : IDisposable
    {
        private static int s_disposeCount;

        public static int DisposeCount => Volatile.Read(ref s_disposeCount);

        public void Dispose() => Interlocked.Increment(ref s_disposeCount);
    }
}
