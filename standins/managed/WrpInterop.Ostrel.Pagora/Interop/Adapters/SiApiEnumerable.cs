using System;
using System.Collections;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>The entry points of the iterable adapter, over IEnumerable.</summary>
    public static unsafe class SiApiEnumerable
    {
        private const string Name = nameof(SiApiEnumerable);
        private static readonly Type Target = typeof(IEnumerable);

        /// <summary>
        /// A new enumerator: 0 with its handle (IntPtr.Zero when the enumerable
        /// gives none) and runtime type id in *outEnumerator; -1 with the Python error set.
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int GetEnumerator(IntPtr handle, PyObjectOutArg* outEnumerator)
        {
            Journal.Write(Name, nameof(GetEnumerator), JournalArg.Handle("handle", handle));
            try
            {
                var enumerable = (IEnumerable)Handles.Require(handle);
                *outEnumerator = PyObjectOutArg.Of(enumerable.GetEnumerator());
                return 0;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, -1);
            }
        }

        /// <summary>
        /// A managed enumerable over a Python iterable. No adapter operation asks
        /// for one: the stand-in refuses with NotSupportedException raised in Python.
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr CreateInstanceFromPyIterable(IntPtr iterable) =>
            CollectionEntries.Refuse(Name, nameof(CreateInstanceFromPyIterable), "iterable", iterable,
                                     "the stand-in makes no managed enumerable over a Python iterable");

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
