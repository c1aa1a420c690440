using System;
using System.Collections;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// The entry points of the collection-base adapter, over CollectionBase, in
    /// the order the native host binds them. They are the adapter's type
    /// operations only: instances work through the list and collection adapters.
    /// </summary>
    public static unsafe class SiApiCollectionBase
    {
        private const string Name = nameof(SiApiCollectionBase);
        private static readonly Type Target = typeof(CollectionBase);

        /// <summary>A CollectionBase over a Python list; refused, as no adapter operation asks for one.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr CreateInstanceFromPyList(IntPtr list) =>
            CollectionEntries.RefuseInstance(Name, nameof(CreateInstanceFromPyList), "list", list, "collection bases over Python lists");

        /// <summary>A CollectionBase over a Python sequence; refused, as no adapter operation asks for one.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr CreateInstanceFromPySequence(IntPtr sequence) =>
            CollectionEntries.RefuseInstance(Name, nameof(CreateInstanceFromPySequence), "sequence", sequence, "collection bases over Python sequences");

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int btp_IsAssignable(IntPtr handle) => AdapterCasts.IsAssignable(Name, Target, handle);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int btp_TypeOf(IntPtr* outType) => AdapterCasts.TypeOf(Name, Target, outType);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int btp_CastTo(VariantArg* source, IntPtr* outHandle) =>
            AdapterCasts.CastTo(Name, Target, source, outHandle);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int btp_ReInterpretObj(IntPtr handle, IntPtr* outHandle) =>
            AdapterCasts.ReInterpretObj(Name, Target, handle, outHandle);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int btp_CastAs(VariantArg* source, IntPtr* outHandle) =>
            AdapterCasts.CastAs(Name, Target, source, outHandle);
    }
}
