using System;

namespace Ostrel.StandIn.Testing
{
    /// <summary>An object whose System.Object members and Dispose all throw.</summary>
    public sealed class Faulty : IDisposable
    {
        public override string ToString() => throw new InvalidOperationException("faulty stand-in object");

        public override int GetHashCode() => throw new InvalidOperationException("faulty stand-in object");

        public override bool Equals(object? obj) => throw new InvalidOperationException("faulty stand-in object");

        public void Dispose() => throw new InvalidOperationException("dispose failed");
    }
}
