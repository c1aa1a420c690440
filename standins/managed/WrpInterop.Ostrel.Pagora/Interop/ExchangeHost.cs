using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>Registration of the native callbacks and lifetime of managed handles.</summary>
    public static unsafe class ExchangeHost
    {
        private const string Name = nameof(ExchangeHost);

        private static volatile bool s_servicesStarted;

        internal static bool ServicesStarted => s_servicesStarted;

        /// <summary>
        /// The name the bridge's type registry finds the Python type of the
        /// handle's object by: the full name of its class, but while a value
        /// of any type is written (PyValues.WritingWrapper) the full name of
        /// its type of the API (StandInTypes.KindFullName). So a result typed
        /// by an interface keeps that interface for an object of a class the
        /// API does not name, and such an object held as a value of any type
        /// reads back as the interface it stands for.
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr GetTypeName(IntPtr handle)
        {
            Journal.Write(Name, nameof(GetTypeName), JournalArg.Handle("handle", handle));
            try
            {
                object? obj = Handles.Target(handle);
                if (obj == null)
                    return IntPtr.Zero;
                Type type = obj.GetType();
                return PyCallbacks.NewU16(PyValues.WritingWrapper ? StandIn.StandInTypes.KindFullName(type) : type.FullName ?? type.Name);
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void SetExceptionCallback(IntPtr fn)
        {
            Journal.Write(Name, nameof(SetExceptionCallback), JournalArg.Fn("fn"));
            PyCallbacks.Exception = (delegate* unmanaged[Cdecl]<IntPtr, IntPtr, void>)fn;
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void SetCatchAndClearErrorCallback(IntPtr fn)
        {
            Journal.Write(Name, nameof(SetCatchAndClearErrorCallback), JournalArg.Fn("fn"));
            PyCallbacks.CatchAndClearError = (delegate* unmanaged[Cdecl]<IntPtr*, PyStringArg*, int>)fn;
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void SetU16StrBuilderCallback(IntPtr fn)
        {
            Journal.Write(Name, nameof(SetU16StrBuilderCallback), JournalArg.Fn("fn"));
            PyCallbacks.U16StrBuilder = (delegate* unmanaged[Cdecl]<char*, int, IntPtr>)fn;
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void SetPyStrBuilderCallback(IntPtr fn)
        {
            Journal.Write(Name, nameof(SetPyStrBuilderCallback), JournalArg.Fn("fn"));
            PyCallbacks.PyStrBuilder = (delegate* unmanaged[Cdecl]<char*, int, IntPtr>)fn;
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void SetPyUnraisableStrBuilderCallback(IntPtr fn)
        {
            Journal.Write(Name, nameof(SetPyUnraisableStrBuilderCallback), JournalArg.Fn("fn"));
            PyCallbacks.PyUnraisableStrBuilder = (delegate* unmanaged[Cdecl]<char*, int, IntPtr>)fn;
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void SetPyBytesBuilderCallback(IntPtr fn)
        {
            Journal.Write(Name, nameof(SetPyBytesBuilderCallback), JournalArg.Fn("fn"));
            PyCallbacks.PyBytesBuilder = (delegate* unmanaged[Cdecl]<byte*, int, IntPtr>)fn;
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void SetPyObjApiCallbacks(IntPtr table)
        {
            Journal.Write(Name, nameof(SetPyObjApiCallbacks), JournalArg.Fn("table"));
            if (table != IntPtr.Zero)
                PyObjApiTable.Table = table;
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void SetPyStaticCallbacks(IntPtr tables)
        {
            Journal.Write(Name, nameof(SetPyStaticCallbacks), JournalArg.Fn("tables"));
            PyCallbacks.StaticTables = tables;
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void SetPyGenericCallbacks(IntPtr tables)
        {
            Journal.Write(Name, nameof(SetPyGenericCallbacks), JournalArg.Fn("tables"));
            PyCallbacks.GenericTables = tables;
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void FreePendingArgs(VariantArg* args, int count)
        {
            Journal.Write(Name, nameof(FreePendingArgs), JournalArg.Pointer("args", args), JournalArg.Int("count", count));
            // No temporary argument objects exist yet, so there is nothing to release.
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void FreeInstance(IntPtr handle)
        {
            Journal.Write(Name, nameof(FreeInstance), JournalArg.Handle("handle", handle));
            try
            {
                Handles.Free(handle);
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void InitServices()
        {
            Journal.Write(Name, nameof(InitServices));
            s_servicesStarted = true;
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr BoxStcTarget(IntPtr valueHandle)
        {
            Journal.Write(Name, nameof(BoxStcTarget), JournalArg.Handle("valueHandle", valueHandle));
            try
            {
                object boxed = Handles.Require(valueHandle);
                IntPtr handle = Handles.New(boxed);
                Handles.Free(valueHandle);
                return handle;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
        }
    }
}
