using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>The entry points of the disposable adapter, over IDisposable.</summary>
    public static unsafe class SiApiDisposable
    {
        private const string Name = nameof(SiApiDisposable);
        private static readonly Type Target = typeof(IDisposable);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int btp_IsAssignable(VariantArg* source) => AdapterCasts.IsAssignable(Name, Target, source);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int btp_TypeOf(IntPtr* outType) => AdapterCasts.TypeOf(Name, Target, outType);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int btp_CastTo(VariantArg* source, IntPtr* outHandle) =>
            AdapterCasts.CastTo(Name, Target, source, outHandle);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int btp_CastAs(VariantArg* source, IntPtr* outHandle) =>
            AdapterCasts.CastAs(Name, Target, source, outHandle);
    }
}
