using System;
using System.Runtime.InteropServices;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>A borrowed view of a Python byte buffer: the native PyBytesArg.</summary>
    [StructLayout(LayoutKind.Sequential)]
    public struct PyBytesView
    {
        public uint HasBuffer;
        public int Length;
        public IntPtr Data;
    }

    /// <summary>
    /// The read, write and buffer callback tables of the extension module: the
    /// first three of the tables whose pointer ExchangeHost.SetPyStaticCallbacks
    /// received. They are constant once registered, so every entry is read
    /// straight from the native table.
    /// </summary>
    internal static unsafe class PyValueTables
    {
        private const int ReadTable = 0;
        private const int WriteTable = 1;
        private const int BufferTable = 2;

        private static readonly string[] s_tableNames = { "read", "write", "buffer" };

        // Read callbacks: the object classified under the entry's variant code.
        public static delegate* unmanaged[Cdecl]<IntPtr, PyStringArg*, int> ReadString =>
            (delegate* unmanaged[Cdecl]<IntPtr, PyStringArg*, int>)Entry(ReadTable, 0);

        /// <summary>A C++ bool: only the low byte of the result counts.</summary>
        public static delegate* unmanaged[Cdecl]<IntPtr, byte> ReadBool =>
            (delegate* unmanaged[Cdecl]<IntPtr, byte>)Entry(ReadTable, 1);

        /// <summary>1 Int32 (sign-extended), 2 Int64, 3 UInt64 (the 64 bits), 0 error.</summary>
        public static delegate* unmanaged[Cdecl]<IntPtr, long*, int> ReadInteger =>
            (delegate* unmanaged[Cdecl]<IntPtr, long*, int>)Entry(ReadTable, 2);

        public static delegate* unmanaged[Cdecl]<IntPtr, double*, int> ReadDouble =>
            (delegate* unmanaged[Cdecl]<IntPtr, double*, int>)Entry(ReadTable, 3);

        public static delegate* unmanaged[Cdecl]<IntPtr, uint*, int> ReadDecimal =>
            (delegate* unmanaged[Cdecl]<IntPtr, uint*, int>)Entry(ReadTable, 4);

        public static delegate* unmanaged[Cdecl]<IntPtr, uint*, int> ReadDecimalTuple =>
            (delegate* unmanaged[Cdecl]<IntPtr, uint*, int>)Entry(ReadTable, 5);

        /// <summary>1 a DateTime word in [0]; 2 clock-time ticks in [0] and the offset in [1]; 0 error.</summary>
        public static delegate* unmanaged[Cdecl]<IntPtr, long*, int> ReadDateTime =>
            (delegate* unmanaged[Cdecl]<IntPtr, long*, int>)Entry(ReadTable, 6);

        public static delegate* unmanaged[Cdecl]<IntPtr, long*, int> ReadDate =>
            (delegate* unmanaged[Cdecl]<IntPtr, long*, int>)Entry(ReadTable, 7);

        /// <summary>1 the time of day on 0001-01-01 in [0]; 2 the same with the offset in [1]; 0 error.</summary>
        public static delegate* unmanaged[Cdecl]<IntPtr, long*, int> ReadTime =>
            (delegate* unmanaged[Cdecl]<IntPtr, long*, int>)Entry(ReadTable, 8);

        public static delegate* unmanaged[Cdecl]<IntPtr, long*, int> ReadTimeSpan =>
            (delegate* unmanaged[Cdecl]<IntPtr, long*, int>)Entry(ReadTable, 9);

        /// <summary>No result: on failure the bytes are zero and the Python error is pending.</summary>
        public static delegate* unmanaged[Cdecl]<IntPtr, byte*, void> ReadGuid =>
            (delegate* unmanaged[Cdecl]<IntPtr, byte*, void>)Entry(ReadTable, 10);

        // Write callbacks: a new reference, or IntPtr.Zero with the Python error set.
        /// <summary>Takes over the handle: the wrapper owns it, or it is released.</summary>
        public static delegate* unmanaged[Cdecl]<IntPtr, long, IntPtr> WriteWrapper =>
            (delegate* unmanaged[Cdecl]<IntPtr, long, IntPtr>)Entry(WriteTable, 0);

        public static delegate* unmanaged[Cdecl]<byte, IntPtr> WriteBool =>
            (delegate* unmanaged[Cdecl]<byte, IntPtr>)Entry(WriteTable, 1);

        public static delegate* unmanaged[Cdecl]<int, IntPtr> WriteInt32 =>
            (delegate* unmanaged[Cdecl]<int, IntPtr>)Entry(WriteTable, 2);

        public static delegate* unmanaged[Cdecl]<uint, IntPtr> WriteUInt32 =>
            (delegate* unmanaged[Cdecl]<uint, IntPtr>)Entry(WriteTable, 3);

        public static delegate* unmanaged[Cdecl]<long, IntPtr> WriteInt64 =>
            (delegate* unmanaged[Cdecl]<long, IntPtr>)Entry(WriteTable, 4);

        public static delegate* unmanaged[Cdecl]<ulong, IntPtr> WriteUInt64 =>
            (delegate* unmanaged[Cdecl]<ulong, IntPtr>)Entry(WriteTable, 5);

        public static delegate* unmanaged[Cdecl]<double, IntPtr> WriteDouble =>
            (delegate* unmanaged[Cdecl]<double, IntPtr>)Entry(WriteTable, 6);

        /// <summary>The four words lo, mid, hi, flags; the mantissa words are zero afterwards.</summary>
        public static delegate* unmanaged[Cdecl]<uint*, IntPtr> WriteDecimal =>
            (delegate* unmanaged[Cdecl]<uint*, IntPtr>)Entry(WriteTable, 7);

        /// <summary>A DateTime word, then the local offset in ticks (read for the Local kind only).</summary>
        public static delegate* unmanaged[Cdecl]<long*, IntPtr> WriteDateTime =>
            (delegate* unmanaged[Cdecl]<long*, IntPtr>)Entry(WriteTable, 8);

        /// <summary>The clock-time ticks, then the offset in ticks.</summary>
        public static delegate* unmanaged[Cdecl]<long*, IntPtr> WriteDateTimeOffset =>
            (delegate* unmanaged[Cdecl]<long*, IntPtr>)Entry(WriteTable, 9);

        public static delegate* unmanaged[Cdecl]<long, IntPtr> WriteTimeSpan =>
            (delegate* unmanaged[Cdecl]<long, IntPtr>)Entry(WriteTable, 10);

        /// <summary>The UTF-16 name and its length (-1 for none), then the offset in ticks.</summary>
        public static delegate* unmanaged[Cdecl]<char*, int, long, IntPtr> WriteTimeZone =>
            (delegate* unmanaged[Cdecl]<char*, int, long, IntPtr>)Entry(WriteTable, 11);

        /// <summary>The 16 bytes of a Guid in .NET memory order.</summary>
        public static delegate* unmanaged[Cdecl]<byte*, IntPtr> WriteGuid =>
            (delegate* unmanaged[Cdecl]<byte*, IntPtr>)Entry(WriteTable, 12);

        public static delegate* unmanaged[Cdecl]<ushort, IntPtr> WriteChar =>
            (delegate* unmanaged[Cdecl]<ushort, IntPtr>)Entry(WriteTable, 13);

        // Buffer callbacks: the view storage is allocated here, BufferViewSize bytes.
        public static delegate* unmanaged[Cdecl]<int> BufferViewSize =>
            (delegate* unmanaged[Cdecl]<int>)Entry(BufferTable, 0);

        public static delegate* unmanaged[Cdecl]<void*, void> ClearBufferView =>
            (delegate* unmanaged[Cdecl]<void*, void>)Entry(BufferTable, 1);

        /// <summary>1, or 0 with the Python error set; HasBuffer tells whether to release.</summary>
        public static delegate* unmanaged[Cdecl]<IntPtr, void*, PyBytesView*, int> TakeBufferView =>
            (delegate* unmanaged[Cdecl]<IntPtr, void*, PyBytesView*, int>)Entry(BufferTable, 2);

        public static delegate* unmanaged[Cdecl]<void*, void> ReleaseBufferView =>
            (delegate* unmanaged[Cdecl]<void*, void>)Entry(BufferTable, 3);

        private static IntPtr Entry(int table, int index) => PyCallbacks.StaticEntry(table, index, s_tableNames[table]);
    }
}
