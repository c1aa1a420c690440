using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using Ostrel.WrpGen.Interop;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// Hands tests a new stand-in library object of any type, by its managed
    /// full name, as the Python wrapper of its registered type, before the API
    /// has members that would return it.
    /// </summary>
    public static unsafe class LibraryObjectFixture
    {
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr NewObject(byte* fullNameUtf8)
        {
            try
            {
                string fullName = Marshal.PtrToStringUTF8((IntPtr)fullNameUtf8) ?? string.Empty;
                Journal.Write(nameof(LibraryObjectFixture), nameof(NewObject), JournalArg.Text("type", fullName));
                Type type = typeof(LibraryObjectFixture).Assembly.GetType(fullName, throwOnError: true)!;
                return PyValues.WriteValue(Activator.CreateInstance(type, nonPublic: true));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
        }
    }
}
