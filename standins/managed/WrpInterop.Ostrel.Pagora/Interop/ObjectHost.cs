using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>The System.Object members of managed objects and boxed structs.</summary>
    public static unsafe class ObjectHost
    {
        private const string Name = nameof(ObjectHost);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int ToStringOfObj(IntPtr handle, IntPtr* outPyStr)
        {
            Journal.Write(Name, nameof(ToStringOfObj), JournalArg.Handle("handle", handle));
            return ToPyString(handle, outPyStr);
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int ToStringOfStc(IntPtr handle, IntPtr* outPyStr)
        {
            Journal.Write(Name, nameof(ToStringOfStc), JournalArg.Handle("handle", handle));
            return ToPyString(handle, outPyStr);
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int GetHashOfObj(IntPtr handle)
        {
            Journal.Write(Name, nameof(GetHashOfObj), JournalArg.Handle("handle", handle));
            return HashOf(handle);
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int GetHashOfStc(IntPtr handle)
        {
            Journal.Write(Name, nameof(GetHashOfStc), JournalArg.Handle("handle", handle));
            return HashOf(handle);
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static byte IsEqualsOfObj(IntPtr handle, VariantArg* other)
        {
            Journal.Write(Name, nameof(IsEqualsOfObj), JournalArg.Handle("handle", handle), JournalArg.Variant("other", other));
            return AreEqual(handle, other);
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static byte IsEqualsOfStc(IntPtr handle, VariantArg* other)
        {
            Journal.Write(Name, nameof(IsEqualsOfStc), JournalArg.Handle("handle", handle), JournalArg.Variant("other", other));
            return AreEqual(handle, other);
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static byte IsTypeOf(IntPtr handle, VariantArg* typeArg)
        {
            Journal.Write(Name, nameof(IsTypeOf), JournalArg.Handle("handle", handle), JournalArg.Variant("typeArg", typeArg));
            try
            {
                if (typeArg == null || typeArg->Kind != VariantArg.ReferenceHandle)
                    return 0;
                if (Handles.Target(typeArg->Value) is not Type type)
                    return 0;
                return type.IsInstanceOfType(Handles.Target(handle)) ? (byte)1 : (byte)0;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, (byte)0);
            }
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int GetTypeName(VariantArg* arg, IntPtr* outU16)
        {
            Journal.Write(Name, nameof(GetTypeName), JournalArg.Variant("arg", arg));
            try
            {
                object? obj = Handles.Target(arg);
                if (obj == null)
                    return 0;
                Type type = obj.GetType();
                *outU16 = PyCallbacks.NewU16(type.FullName ?? type.Name);
                return 1;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int GetObjType(IntPtr handle, IntPtr* outTypeHandle)
        {
            Journal.Write(Name, nameof(GetObjType), JournalArg.Handle("handle", handle));
            return TypeOf(handle, outTypeHandle);
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int GetStcType(IntPtr handle, IntPtr* outTypeHandle)
        {
            Journal.Write(Name, nameof(GetStcType), JournalArg.Handle("handle", handle));
            return TypeOf(handle, outTypeHandle);
        }

        /// <summary>
        /// Disposes the object behind the handle (a disposable's `__exit__`, a
        /// stream's close). A close opens no call and names no member: it
        /// holds nothing a busy text would name, and what it leaves of a deck
        /// is no call's write (StandIn.ClosedDecks).
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void Dispose(IntPtr handle)
        {
            Journal.Write(Name, nameof(Dispose), JournalArg.Handle("handle", handle));
            try
            {
                (Handles.Target(handle) as IDisposable)?.Dispose();
            }
            catch (Exception error)
            {
                Reported.Failure(error);
            }
        }

        private static int ToPyString(IntPtr handle, IntPtr* outPyStr)
        {
            try
            {
                string text = Handles.Require(handle).ToString() ?? string.Empty;
                IntPtr str = PyCallbacks.NewPyStr(text);
                if (str == IntPtr.Zero)
                    return 0;
                *outPyStr = str;
                return 1;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        private static int HashOf(IntPtr handle)
        {
            try
            {
                return Handles.Require(handle).GetHashCode();
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        private static byte AreEqual(IntPtr handle, VariantArg* other)
        {
            try
            {
                if (other == null || !other->IsManagedHandle)
                    return 0;
                return object.Equals(Handles.Target(handle), Handles.Target(other->Value)) ? (byte)1 : (byte)0;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, (byte)0);
            }
        }

        private static int TypeOf(IntPtr handle, IntPtr* outTypeHandle)
        {
            try
            {
                *outTypeHandle = Handles.New(Handles.Require(handle).GetType());
                return 1;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }
    }
}
