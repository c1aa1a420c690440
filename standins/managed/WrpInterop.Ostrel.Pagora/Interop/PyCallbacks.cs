using System;
using System.Text;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>The native callbacks registered by the extension module.</summary>
    internal static unsafe class PyCallbacks
    {
        public static delegate* unmanaged[Cdecl]<IntPtr, IntPtr, void> Exception;
        public static delegate* unmanaged[Cdecl]<IntPtr*, PyStringArg*, int> CatchAndClearError;
        public static delegate* unmanaged[Cdecl]<char*, int, IntPtr> U16StrBuilder;
        public static delegate* unmanaged[Cdecl]<char*, int, IntPtr> PyStrBuilder;
        public static delegate* unmanaged[Cdecl]<char*, int, IntPtr> PyUnraisableStrBuilder;
        public static delegate* unmanaged[Cdecl]<byte*, int, IntPtr> PyBytesBuilder;

        /// <summary>
        /// The table of the static callback tables (SetPyStaticCallbacks); the
        /// classes generated from api/callbacks.toml read their entries by name.
        /// </summary>
        public static IntPtr StaticTables;

        /// <summary>Tables of pointers to the callback tables of generic members.</summary>
        public static IntPtr GenericTables;

        /// <summary>
        /// An entry of one of the tables behind StaticTables, by table and entry
        /// number; the table's name tells in the error which table is missing.
        /// </summary>
        public static IntPtr StaticEntry(int table, int index, string tableName)
        {
            IntPtr tables = StaticTables;
            if (tables == IntPtr.Zero)
                throw new InvalidOperationException("the native callback tables are not registered");
            IntPtr entries = ((IntPtr*)tables)[table];
            if (entries == IntPtr.Zero)
                throw new InvalidOperationException($"the native {tableName} callback table is not available");
            return ((IntPtr*)entries)[index];
        }

        /// <summary>An entry of a table registered on its own; null while the table is not registered.</summary>
        public static IntPtr OwnEntry(IntPtr table, int index) => table == IntPtr.Zero ? IntPtr.Zero : ((IntPtr*)table)[index];

        public static IntPtr None
        {
            get
            {
                var getNone = PyObjApiTable.GetNone;
                return getNone != null ? getNone() : IntPtr.Zero;
            }
        }

        /// <summary>A new reference to None.</summary>
        public static IntPtr NewNone()
        {
            IntPtr none = None;
            IncRef(none);
            return none;
        }

        public static void IncRef(IntPtr obj)
        {
            var incRef = PyObjApiTable.XIncRef;
            if (incRef != null)
                incRef(obj);
        }

        public static void DecRef(IntPtr obj)
        {
            var decRef = PyObjApiTable.XDecRef;
            if (decRef != null)
                decRef(obj);
        }

        /// <summary>A new Python str, or IntPtr.Zero with a Python error set.</summary>
        public static IntPtr NewPyStr(string s)
        {
            if (PyStrBuilder == null)
                return IntPtr.Zero;
            fixed (char* units = s)
                return PyStrBuilder(units, s.Length);
        }

        /// <summary>A new Python str meant for an unraisable-error report.</summary>
        public static IntPtr NewPyUnraisableStr(string s)
        {
            if (PyUnraisableStrBuilder == null)
                return IntPtr.Zero;
            fixed (char* units = s)
                return PyUnraisableStrBuilder(units, s.Length);
        }

        /// <summary>A native UTF-16 string object built by the extension module.</summary>
        public static IntPtr NewU16(string s)
        {
            if (U16StrBuilder == null)
                return IntPtr.Zero;
            fixed (char* units = s)
                return U16StrBuilder(units, s.Length);
        }

        /// <summary>A new Python bytearray holding a copy of the bytes.</summary>
        public static IntPtr NewPyBytes(ReadOnlySpan<byte> data)
        {
            if (PyBytesBuilder == null)
                return IntPtr.Zero;
            fixed (byte* bytes = data)
                return PyBytesBuilder(bytes, data.Length);
        }

        /// <summary>The text of the pending Python error, which is cleared; null when there is none.</summary>
        public static string? CatchAndClearPythonError()
        {
            if (CatchAndClearError == null)
                return null;
            IntPtr text = IntPtr.Zero;
            PyStringArg view = default;
            if (CatchAndClearError(&text, &view) != 0)
                return null;
            try
            {
                return ReadPyString(in view);
            }
            finally
            {
                DecRef(text);
            }
        }

        /// <summary>Copies the characters of a Python str view into a managed string.</summary>
        public static string ReadPyString(in PyStringArg view)
        {
            if (view.Data == IntPtr.Zero || view.Length <= 0)
                return string.Empty;
            switch (view.UnitWidth)
            {
                case 1:
                    return Encoding.Latin1.GetString((byte*)view.Data, view.Length);
                case 2:
                    return new string((char*)view.Data, 0, view.Length);
                case 4:
                    return FromCodePoints((uint*)view.Data, view.Length);
                default:
                    throw new ArgumentException($"unsupported string unit width {view.UnitWidth}");
            }
        }

        private static string FromCodePoints(uint* codePoints, int count)
        {
            var builder = new StringBuilder(count);
            for (int i = 0; i < count; i++)
            {
                uint cp = codePoints[i];
                if (cp >= 0x10000 && cp <= 0x10FFFF)
                {
                    cp -= 0x10000;
                    builder.Append((char)(0xD800 + (cp >> 10)));
                    builder.Append((char)(0xDC00 + (cp & 0x3FF)));
                }
                else
                {
                    builder.Append((char)cp);
                }
            }
            return builder.ToString();
        }
    }
}
