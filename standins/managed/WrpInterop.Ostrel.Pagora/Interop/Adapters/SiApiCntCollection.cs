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
        public static int SqLength(IntPtr handle)
        {
            Journal.Write(Name, nameof(SqLength), JournalArg.Handle("handle", handle));
            try
            {
                return Collection(handle).Count;
            }
            catch (Exception error)
            {
                PyValues.Report(error);
                return -1;
            }
        }

        /// <summary>1 when an equal item is present, else 0; failure is told by the Python error.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int SqContains(IntPtr handle, VariantArg* item)
        {
            Journal.Write(Name, nameof(SqContains), JournalArg.Handle("handle", handle), ItemJournal.Item("item", item));
            try
            {
                return PyListRules.Contains(Collection(handle), PyValues.ReadVariant(item)) ? 1 : 0;
            }
            catch (Exception error)
            {
                PyValues.Report(error);
                return 0;
            }
        }

        /// <summary>The number of equal items; failure is told by the Python error.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int CountOf(IntPtr handle, VariantArg* item)
        {
            Journal.Write(Name, nameof(CountOf), JournalArg.Handle("handle", handle), ItemJournal.Item("item", item));
            try
            {
                return PyListRules.CountOf(Collection(handle), PyValues.ReadVariant(item));
            }
            catch (Exception error)
            {
                PyValues.Report(error);
                return 0;
            }
        }

        /// <summary>
        /// A managed collection over a Python list. No adapter operation asks for
        /// one: the stand-in refuses with NotSupportedException raised in Python.
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr CreateInstanceFromPyList(IntPtr list)
        {
            Journal.Write(Name, nameof(CreateInstanceFromPyList), JournalArg.Pointer("list", (void*)list));
            return Refuse("collections over Python lists");
        }

        /// <summary>A managed collection over a Python iterable; refused as CreateInstanceFromPyList is.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr CreateInstanceFromPyIterable(IntPtr iterable)
        {
            Journal.Write(Name, nameof(CreateInstanceFromPyIterable), JournalArg.Pointer("iterable", (void*)iterable));
            return Refuse("collections over Python iterables");
        }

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

        private static ICollection Collection(IntPtr handle) => (ICollection)Handles.Require(handle);

        internal static IntPtr Refuse(string what)
        {
            PyCallbacks.RaiseInPython(new NotSupportedException(what + " are made by the callers of the list callbacks"));
            return IntPtr.Zero;
        }
    }
}
