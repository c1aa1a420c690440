using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using Ostrel.WrpGen.Interop;

namespace Ostrel.StandIn.Testing
{
    /// <summary>Fixture entry points about runtime types, for the type registry's tests.</summary>
    public static unsafe partial class ObjectFixture
    {
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static long TypeIdOf(IntPtr handle)
        {
            Journal.Write(Name, nameof(TypeIdOf), JournalArg.Handle("handle", handle));
            try
            {
                return TypeIds.Of(Handles.Target(handle));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr NewUnregistered()
        {
            Journal.Write(Name, nameof(NewUnregistered));
            return FixtureItems.NewHandle(static () => new Unregistered());
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr NewFixedHash(int hash)
        {
            Journal.Write(Name, nameof(NewFixedHash), JournalArg.Int("hash", hash));
            return FixtureItems.NewHandle(() => new FixedHash(hash));
        }
    }

    /// <summary>A type no wrapper is registered for.</summary>
    public sealed class Unregistered
    {
        public override string ToString() => "Unregistered";
    }

    /// <summary>An object whose hash code is chosen by the test.</summary>
    public sealed class FixedHash
    {
        private readonly int _hash;

        public FixedHash(int hash) => _hash = hash;

        public override int GetHashCode() => _hash;

        public override string ToString() => $"FixedHash({_hash})";
    }
}
