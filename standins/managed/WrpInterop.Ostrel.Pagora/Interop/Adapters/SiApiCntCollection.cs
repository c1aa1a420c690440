using System;
using System.Collections;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// The entry points of the collection adapter, over ICollection, in the
    /// order the native host binds them. Items arrive as Object-typed variant
    /// arguments; failures are raised in Python.
    /// </summary>
    public static unsafe class SiApiCntCollection
    {
        private const string Name = nameof(SiApiCntCollection);
        private static readonly Type Target = typeof(ICollection);

        /// <summary>The item count; -1 with the Python error set.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int SqLength(IntPtr handle) => CollectionEntries.Count<ICollection>(Name, handle);

        /// <summary>1 when an equal item is present, else 0; failure is told by the Python error.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int SqContains(IntPtr handle, VariantArg* item) =>
            CollectionEntries.Contains<ICollection>(Name, handle, item);

        /// <summary>The number of equal items; failure is told by the Python error.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int CountOf(IntPtr handle, VariantArg* item) =>
            CollectionEntries.CountOf<ICollection>(Name, handle, item);

        /// <summary>
        /// A managed collection over a Python list. No adapter operation asks for
        /// one: the stand-in refuses with NotSupportedException raised in Python.
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr CreateInstanceFromPyList(IntPtr list) =>
            CollectionEntries.RefuseInstance(Name, nameof(CreateInstanceFromPyList), "list", list, "collections over Python lists");

        /// <summary>A managed collection over a Python iterable; refused as CreateInstanceFromPyList is.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr CreateInstanceFromPyIterable(IntPtr iterable) =>
            CollectionEntries.RefuseInstance(Name, nameof(CreateInstanceFromPyIterable), "iterable", iterable, "collections over Python iterables");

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
