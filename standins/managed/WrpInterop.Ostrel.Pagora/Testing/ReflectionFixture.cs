using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using Ostrel.WrpGen.Interop;

namespace Ostrel.StandIn.Testing
{
    /// <summary>Entry points that hand managed types and enumeration values to the reflection module's tests.</summary>
    public static unsafe class ReflectionFixture
    {
        private const string Name = nameof(ReflectionFixture);

        /// <summary>A new handle of the type with the given assembly-qualified or core-library name; zero when unknown.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr NewTypeHandle(byte* utf8TypeName)
        {
            try
            {
                string name = Marshal.PtrToStringUTF8((IntPtr)utf8TypeName) ?? string.Empty;
                Journal.Write(Name, nameof(NewTypeHandle), JournalArg.Text("name", name));
                Type? type = Type.GetType(name, throwOnError: false);
                return type == null ? IntPtr.Zero : Handles.New(type);
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
        }

        /// <summary>A new handle of the enumeration value of the named enumeration type; zero when unknown.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr NewEnumHandle(byte* utf8TypeName, long value)
        {
            try
            {
                string name = Marshal.PtrToStringUTF8((IntPtr)utf8TypeName) ?? string.Empty;
                Journal.Write(Name, nameof(NewEnumHandle), JournalArg.Text("name", name), JournalArg.Long("value", value));
                Type? type = Type.GetType(name, throwOnError: false);
                return type == null || !type.IsEnum ? IntPtr.Zero : Handles.New(Enum.ToObject(type, value));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
        }
    }
}
