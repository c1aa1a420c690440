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
    public static unsafe partial class SiApiCntCollection
    {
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
    }
}
