using System;
using System.Globalization;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using System.Text;
using Ostrel.WrpGen.Interop;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// Echo entry points for scalars, text and byte arrays: each writes the managed
    /// value it received to the journal and hands the same value back.
    /// </summary>
    public static unsafe partial class ValueFixture
    {
        private const string Name = nameof(ValueFixture);

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static sbyte EchoSByte(sbyte value)
        {
            Journal.Write(Name, nameof(EchoSByte), JournalArg.Int("value", value));
            return value;
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static byte EchoByte(byte value)
        {
            Journal.Write(Name, nameof(EchoByte), JournalArg.Int("value", value));
            return value;
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static short EchoInt16(short value)
        {
            Journal.Write(Name, nameof(EchoInt16), JournalArg.Int("value", value));
            return value;
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static ushort EchoUInt16(ushort value)
        {
            Journal.Write(Name, nameof(EchoUInt16), JournalArg.Int("value", value));
            return value;
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int EchoInt32(int value)
        {
            Journal.Write(Name, nameof(EchoInt32), JournalArg.Int("value", value));
            return value;
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static uint EchoUInt32(uint value)
        {
            Journal.Write(Name, nameof(EchoUInt32), JournalArg.Long("value", value));
            return value;
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static long EchoInt64(long value)
        {
            Journal.Write(Name, nameof(EchoInt64), JournalArg.Long("value", value));
            return value;
        }

        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static ulong EchoUInt64(ulong value)
        {
            Journal.Write(Name, nameof(EchoUInt64),
                          JournalArg.Text("value", value.ToString(CultureInfo.InvariantCulture)));
            return value;
        }

        /// <summary>Journals the exact bits (IEEE single, as a signed 32-bit number) and the value.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static float EchoSingle(float value)
        {
            Journal.Write(Name, nameof(EchoSingle),
                          JournalArg.Int("bits", BitConverter.SingleToInt32Bits(value)),
                          JournalArg.Text("value", value.ToString("R", CultureInfo.InvariantCulture)));
            return value;
        }

        /// <summary>Journals the exact bits (IEEE double, as a signed 64-bit number) and the value.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static double EchoDouble(double value)
        {
            Journal.Write(Name, nameof(EchoDouble),
                          JournalArg.Long("bits", BitConverter.DoubleToInt64Bits(value)),
                          JournalArg.Text("value", value.ToString("R", CultureInfo.InvariantCulture)));
            return value;
        }

        /// <summary>A managed Boolean crosses as one byte, 0 or 1.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static byte EchoBool(byte value)
        {
            bool received = value != 0;
            Journal.Write(Name, nameof(EchoBool), JournalArg.Text("value", received ? "True" : "False"));
            return received ? (byte)1 : (byte)0;
        }

        /// <summary>A managed Char crosses as one UTF-16 code unit.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static ushort EchoChar(ushort value)
        {
            char received = (char)value;
            Journal.Write(Name, nameof(EchoChar),
                          JournalArg.Text("units", EchoSupport.HexUnits(received.ToString())));
            return received;
        }

        /// <summary>
        /// Reads the str view into a managed string (null for length -1), journals
        /// its UTF-16 units and returns it as a new Python str (None for null).
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr EchoString(PyStringArg* value)
        {
            try
            {
                string? received = FromNative.Text(value);
                Journal.Write(Name, nameof(EchoString), JournalArg.Int("length", value->Length),
                              JournalArg.Text("units", received == null ? "<null>" : EchoSupport.HexUnits(received)));
                return received == null ? PyCallbacks.NewNone() : PyCallbacks.NewPyStr(received);
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
        }

        /// <summary>
        /// Copies the bytes of the view (null for length -1), journals them and
        /// returns them as a new bytearray built by the registered bytes builder
        /// (None for null).
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr EchoBytes(PyBytesView* value)
        {
            try
            {
                byte[]? received = FromNative.Bytes(value);
                Journal.Write(Name, nameof(EchoBytes), JournalArg.Int("length", value->Length),
                              JournalArg.Text("bytes", received == null ? "<null>" : Convert.ToHexString(received)));
                return received == null ? PyCallbacks.NewNone() : PyCallbacks.NewPyBytes(received);
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
        }

        /// <summary>
        /// Takes a view of a Python object's buffer the way the managed side does,
        /// through the four buffer callbacks of <paramref name="bufferTable"/> (size of
        /// the view storage, clear it, take the view, release it), and returns a copy
        /// of the bytes as a new bytearray. A refused view leaves its Python error
        /// pending and gives IntPtr.Zero.
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr EchoBufferView(IntPtr obj, IntPtr* bufferTable)
        {
            var sizeOfView = (delegate* unmanaged[Cdecl]<int>)bufferTable[0];
            var createView = (delegate* unmanaged[Cdecl]<void*, void>)bufferTable[1];
            var readView = (delegate* unmanaged[Cdecl]<IntPtr, void*, PyBytesView*, int>)bufferTable[2];
            var releaseView = (delegate* unmanaged[Cdecl]<void*, void>)bufferTable[3];

            void* view = NativeMemory.Alloc((nuint)sizeOfView());
            try
            {
                createView(view);
                PyBytesView info = new PyBytesView { HasBuffer = 0, Length = -1, Data = IntPtr.Zero };
                int read = readView(obj, view, &info);
                try
                {
                    if (read != 1)
                    {
                        Journal.Write(Name, nameof(EchoBufferView), JournalArg.Text("view", "refused"),
                                      JournalArg.Int("has_buffer", (int)info.HasBuffer));
                        return IntPtr.Zero;
                    }
                    byte[] received = new ReadOnlySpan<byte>((void*)info.Data, info.Length).ToArray();
                    Journal.Write(Name, nameof(EchoBufferView), JournalArg.Int("length", info.Length),
                                  JournalArg.Text("bytes", Convert.ToHexString(received)));
                    return PyCallbacks.NewPyBytes(received);
                }
                finally
                {
                    if (info.HasBuffer == 1)
                        releaseView(view);
                }
            }
            finally
            {
                NativeMemory.Free(view);
            }
        }

        /// <summary>A by-reference Int32: receives the in-value and stores it plus one.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static void IncrementInt32ByRef(int value, int* result)
        {
            Journal.Write(Name, nameof(IncrementInt32ByRef), JournalArg.Int("value", value));
            *result = value + 1;
        }

        /// <summary>
        /// A by-reference String: receives the in-value and stores it with "!"
        /// appended as a new Python str (None for a null in-value). Returns 1, or 0
        /// with a Python error set.
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int ExclaimStringByRef(PyStringArg* value, IntPtr* result)
        {
            try
            {
                string? received = FromNative.Text(value);
                Journal.Write(Name, nameof(ExclaimStringByRef), JournalArg.Int("length", value->Length),
                              JournalArg.Text("units", received == null ? "<null>" : EchoSupport.HexUnits(received)));
                *result = received == null ? PyCallbacks.NewNone() : PyCallbacks.NewPyStr(received + "!");
                return *result == IntPtr.Zero ? 0 : 1;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }
    }

    /// <summary>Helpers of the echo entry points, private to this file.</summary>
    file static class EchoSupport
    {
        /// <summary>The UTF-16 units of a string as four-digit hexadecimal numbers separated by blanks.</summary>
        internal static string HexUnits(string text)
        {
            var units = new StringBuilder(text.Length * 5);
            foreach (char unit in text)
            {
                if (units.Length > 0)
                    units.Append(' ');
                units.Append(((int)unit).ToString("X4", CultureInfo.InvariantCulture));
            }
            return units.ToString();
        }
    }
}
