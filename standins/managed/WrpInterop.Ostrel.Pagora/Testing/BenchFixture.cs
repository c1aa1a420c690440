using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// Entry points that do nothing, with the signatures of a property getter
    /// and of a one-argument method: the floor the benchmarks set the bridge's
    /// figures against (a native call into the runtime and back, no work);
    /// and the managed heap's live bytes, which the benchmarks set beside the
    /// process's resident memory, and the bytes it has allocated.
    /// </summary>
    public static class BenchFixture
    {
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int NoOpGetter(IntPtr self) => 0;

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr NoOpMethod(IntPtr self, uint value) => IntPtr.Zero;

        /// <summary>The bytes the managed heap's live objects hold, after a full collection.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static long LiveManagedBytes() => GC.GetTotalMemory(forceFullCollection: true);

        /// <summary>The bytes the managed heap has allocated since the process began.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static long AllocatedManagedBytes() => GC.GetTotalAllocatedBytes(precise: true);
    }
}
