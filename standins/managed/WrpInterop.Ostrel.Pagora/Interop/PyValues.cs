using System;
using System.Runtime.InteropServices;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>The kind of an Object-typed argument, as the native side classified the Python value.</summary>
    internal static class VariantCodes
    {
        public const uint None = 0;
        public const uint ObjectHandle = 1;
        public const uint StructHandle = 2;
        public const uint String = 3;
        public const uint Bytes = 4;
        public const uint Bool = 5;
        public const uint Integer = 6;
        public const uint Float = 7;
        public const uint Decimal = 8;
        public const uint DecimalTuple = 9;
        public const uint DateTime = 10;
        public const uint Date = 11;
        public const uint Time = 12;
        public const uint TimeDelta = 13;
        public const uint Uuid = 14;
        public const uint List = 15;
        public const uint Tuple = 16;
    }

    /// <summary>
    /// A native callback failed and left its Python error pending; the entry
    /// point returns its failure value without raising anything else.
    /// </summary>
    internal sealed class PythonErrorPendingException : Exception
    {
        public PythonErrorPendingException()
            : base("a Python error is pending")
        {
        }
    }

    /// <summary>
    /// Object-typed values: reading the Python value behind a variant argument
    /// into a .NET value, and building the Python value of a .NET value, both
    /// through the value callback tables. A Python list or tuple is read into
    /// a new object[] (PyValueLists), and an object[] becomes a Python list.
    /// </summary>
    internal static unsafe class PyValues
    {
        /// <summary>
        /// The .NET value of an Object-typed argument: the handle's target for
        /// codes 1 and 2, otherwise the Python object read by its code's callback.
        /// Throws PythonErrorPendingException when a callback failed.
        /// </summary>
        public static object? ReadVariant(VariantArg* arg)
        {
            IntPtr obj = arg->Value;
            switch (arg->Kind)
            {
                case VariantCodes.None:
                    return null;
                case VariantCodes.ObjectHandle:
                case VariantCodes.StructHandle:
                    return Handles.Target(obj);
                case VariantCodes.String:
                    return ReadString(obj);
                case VariantCodes.Bytes:
                    return ReadBytes(obj);
                case VariantCodes.Bool:
                    return PyValueTables.ReadBool(obj) != 0;
                case VariantCodes.Integer:
                    return ReadInteger(obj);
                case VariantCodes.Float:
                    double number;
                    Check(PyValueTables.ReadDouble(obj, &number));
                    return number;
                case VariantCodes.Decimal:
                    return ReadDecimal(obj, PyValueTables.ReadDecimal);
                case VariantCodes.DecimalTuple:
                    return ReadDecimal(obj, PyValueTables.ReadDecimalTuple);
                case VariantCodes.DateTime:
                    return ReadDateTime(obj);
                case VariantCodes.Date:
                    long midnight;
                    Check(PyValueTables.ReadDate(obj, &midnight));
                    return DateTimeWords.ToDateTime(midnight);
                case VariantCodes.Time:
                    return ReadTime(obj);
                case VariantCodes.TimeDelta:
                    long ticks;
                    Check(PyValueTables.ReadTimeSpan(obj, &ticks));
                    return new TimeSpan(ticks);
                case VariantCodes.Uuid:
                    return ReadGuid(obj);
                case VariantCodes.List:
                    return PyValueLists.Read(new PyListProxy(obj), obj);
                case VariantCodes.Tuple:
                    return PyValueLists.Read(new PySequenceProxy(obj), obj);
                default:
                    throw new ArgumentOutOfRangeException(nameof(arg), $"unknown variant code {arg->Kind}");
            }
        }

        /// <summary>
        /// The .NET value of an Object-typed argument that an entry point takes
        /// in (a parameter, an item it stores): ReadVariant, refused where it
        /// is, or where the lists and tuples read into it hold, an object of a
        /// disposed document (Handles.Taken). What searches and comparisons
        /// look for is read as it is.
        /// </summary>
        public static object? TakeVariant(VariantArg* arg) => Taken(ReadVariant(arg));

        /// <summary>
        /// The .NET value of an Object-typed parameter of the API, a member
        /// that takes any value (a chart cell's value, a set effect's `to`):
        /// TakeVariant, refused with ArgumentException, before anything is
        /// taken, when it, or a list of values it is, holds an object of no
        /// type of the API (StandInTypes.ApiKindOf: a managed array, list,
        /// enumerable or stream that a wrapper stands for), which Python could
        /// not read back. So whatever such a member holds reads back as the
        /// Python type of its kind.
        /// </summary>
        public static object? TakeAnyValue(VariantArg* arg)
        {
            object? value = TakeVariant(arg);
            RefuseUnreadable(value);
            return value;
        }

        private static void RefuseUnreadable(object? value)
        {
            if (value is object?[] items && items.GetType() == typeof(object[]))
            {
                foreach (object? item in items)
                    RefuseUnreadable(item);
            }
            else if (value != null && OwnWriter(value) == null && StandIn.StandInTypes.ApiKindOf(value.GetType()) == null)
            {
                string instead = value is System.IO.Stream ? "; give its bytes instead"
                    : value is System.Collections.IEnumerable ? "; give a list of its items instead"
                    : "";
                throw new ArgumentException(
                    $"A member that takes any value takes no {StandIn.Nouns.Name(value.GetType())}, only numbers, texts, dates and " +
                    $"times, lists of values and the library's objects{instead}.");
            }
        }

        // Lists and tuples are read from Python into new object[]s, nested no deeper than PyValueLists
        // allows (an object[] never reaches Python as a handle, so none holds itself).
        private static object? Taken(object? value)
        {
            if (value is object?[] items)
            {
                foreach (object? item in items)
                    Taken(item);
            }
            return Handles.Taken(value);
        }

        /// <summary>
        /// A new reference to the Python value of a .NET value, or IntPtr.Zero
        /// with the Python error set: a value of its own by the writer of its
        /// kind (OwnWriter), any other managed object a wrapper through a new
        /// handle.
        /// </summary>
        public static IntPtr WriteValue(object? value) =>
            value == null ? PyCallbacks.NewNone() : OwnWriter(value) is { } write ? write(value) : WriteWrapper(value);

        /// <summary>
        /// The writer of `value` as a Python value of its own, by its kind; null
        /// for a value written as a wrapper. The one list of those kinds, which
        /// WriteValue writes by and TakeAnyValue takes by. Smaller integers
        /// widen to the 32-bit writer of their signedness, float to double.
        /// </summary>
        private static Func<object, IntPtr>? OwnWriter(object value) => value switch
        {
            string => static value => PyCallbacks.NewPyStr((string)value),
            byte[] => static value => PyCallbacks.NewPyBytes((byte[])value),
            char => static value => PyValueTables.WriteChar((char)value),
            bool => static value => PyValueTables.WriteBool((bool)value ? (byte)1 : (byte)0),
            sbyte or short or int => static value => PyValueTables.WriteInt32(Convert.ToInt32(value)),
            byte or ushort or uint => static value => PyValueTables.WriteUInt32(Convert.ToUInt32(value)),
            long => static value => PyValueTables.WriteInt64((long)value),
            ulong => static value => PyValueTables.WriteUInt64((ulong)value),
            float or double => static value => PyValueTables.WriteDouble(Convert.ToDouble(value)),
            decimal => static value => WriteDecimal((decimal)value),
            DateTime => static value => WriteDateTime((DateTime)value),
            DateTimeOffset => static value => WriteDateTimeOffset((DateTimeOffset)value),
            TimeSpan => static value => PyValueTables.WriteTimeSpan(((TimeSpan)value).Ticks),
            TimeZoneInfo => static value => WriteTimeZone((TimeZoneInfo)value),
            Guid => static value => WriteGuid((Guid)value),
            object?[] items when items.GetType() == typeof(object[]) => static value => PyValueLists.Write((object?[])value),
            _ => null,
        };

        [ThreadStatic]
        private static bool t_writingWrapper;

        /// <summary>
        /// Whether the bridge is looking up the Python type of a value being
        /// written (WriteWrapper), which it finds by the full name of the
        /// value's type of the API (ExchangeHost.GetTypeName).
        /// </summary>
        public static bool WritingWrapper => t_writingWrapper;

        /// <summary>
        /// A wrapper of the Python type of `value`'s type of the API: an object
        /// of an unregistered class reads back as the interface it stands for
        /// (StandInTypes.KindFullName). What a member that takes any value
        /// holds is of one (TakeAnyValue); anything else is TypeError
        /// "unknown wrapper type".
        /// </summary>
        private static IntPtr WriteWrapper(object value)
        {
            t_writingWrapper = true;
            try
            {
                return PyValueTables.WriteWrapper(Handles.New(value), TypeIds.Of(value));
            }
            finally
            {
                t_writingWrapper = false;
            }
        }

        private static void Check(int result)
        {
            if (result == 0)
                throw new PythonErrorPendingException();
        }

        private static string ReadString(IntPtr obj)
        {
            PyStringArg view;
            Check(PyValueTables.ReadString(obj, &view));
            return PyCallbacks.ReadPyString(in view);
        }

        private static byte[] ReadBytes(IntPtr obj)
        {
            void* view = NativeMemory.Alloc((nuint)PyValueTables.BufferViewSize());
            var info = new PyBytesView { HasBuffer = 0, Length = -1, Data = IntPtr.Zero };
            try
            {
                PyValueTables.ClearBufferView(view);
                Check(PyValueTables.TakeBufferView(obj, view, &info));
                return new ReadOnlySpan<byte>((void*)info.Data, info.Length).ToArray();
            }
            finally
            {
                if (info.HasBuffer == 1)
                    PyValueTables.ReleaseBufferView(view);
                NativeMemory.Free(view);
            }
        }

        private static object ReadInteger(IntPtr obj)
        {
            long number;
            return PyValueTables.ReadInteger(obj, &number) switch
            {
                1 => (object)(int)number,
                2 => (object)number,
                3 => (object)(ulong)number,
                _ => throw new PythonErrorPendingException(),
            };
        }

        private static decimal ReadDecimal(IntPtr obj, delegate* unmanaged[Cdecl]<IntPtr, uint*, int> read)
        {
            uint* words = stackalloc uint[4];
            Check(read(obj, words));
            return new decimal(new[] { (int)words[0], (int)words[1], (int)words[2], (int)words[3] });
        }

        private static object ReadDateTime(IntPtr obj)
        {
            long* pair = stackalloc long[2];
            return PyValueTables.ReadDateTime(obj, pair) switch
            {
                // object arms: DateTime would otherwise be converted to DateTimeOffset.
                1 => (object)DateTimeWords.ToDateTime(pair[0]),
                2 => (object)new DateTimeOffset(pair[0], new TimeSpan(pair[1])),
                _ => throw new PythonErrorPendingException(),
            };
        }

        /// <summary>A naive time is a time of day; an aware one a moment of 0001-01-01 with its offset.</summary>
        private static object ReadTime(IntPtr obj)
        {
            long* pair = stackalloc long[2];
            return PyValueTables.ReadTime(obj, pair) switch
            {
                1 => (object)new TimeSpan(pair[0] & DateTimeWords.TicksMask),
                2 => (object)new DateTimeOffset(pair[0] & DateTimeWords.TicksMask, new TimeSpan(pair[1])),
                _ => throw new PythonErrorPendingException(),
            };
        }

        /// <summary>
        /// The reader has no result: zero bytes may be a failure, which then has
        /// a Python error pending. That error is collected and raised again as
        /// the failure of the managed call.
        /// </summary>
        private static Guid ReadGuid(IntPtr obj)
        {
            Span<byte> bytes = stackalloc byte[16];
            fixed (byte* first = bytes)
                PyValueTables.ReadGuid(obj, first);
            var guid = new Guid(bytes);
            if (guid == Guid.Empty)
            {
                string? pending = PyCallbacks.CatchAndClearPythonError();
                if (pending != null)
                    throw new InvalidOperationException(pending);
            }
            return guid;
        }

        private static IntPtr WriteDecimal(decimal number)
        {
            Span<int> bits = stackalloc int[4];
            decimal.GetBits(number, bits);
            uint* words = stackalloc uint[4] { (uint)bits[0], (uint)bits[1], (uint)bits[2], (uint)bits[3] };
            return PyValueTables.WriteDecimal(words);
        }

        /// <summary>The DateTime word carries the kind; a Local value also its offset from UTC.</summary>
        private static IntPtr WriteDateTime(DateTime moment)
        {
            long* pair = stackalloc long[2] { DateTimeWords.ToWord(moment), DateTimeWords.LocalOffset(moment) };
            return PyValueTables.WriteDateTime(pair);
        }

        /// <summary>A Python timezone is one fixed offset: the zone's standard offset, named by its id.</summary>
        private static IntPtr WriteTimeZone(TimeZoneInfo zone)
        {
            string name = zone.Id;
            fixed (char* units = name)
                return PyValueTables.WriteTimeZone(units, name.Length, zone.BaseUtcOffset.Ticks);
        }

        private static IntPtr WriteDateTimeOffset(DateTimeOffset moment)
        {
            long* clock = stackalloc long[2] { moment.Ticks, moment.Offset.Ticks };
            return PyValueTables.WriteDateTimeOffset(clock);
        }

        private static IntPtr WriteGuid(Guid guid)
        {
            byte* bytes = stackalloc byte[16];
            guid.TryWriteBytes(new Span<byte>(bytes, 16));
            return PyValueTables.WriteGuid(bytes);
        }
    }
}
