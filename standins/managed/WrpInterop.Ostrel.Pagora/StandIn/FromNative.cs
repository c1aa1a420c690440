using System;
using System.Drawing;
using System.IO;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// Arguments of generated entry points as .NET values: each reads the C
    /// form of one parameter kind (see tools/apigen/valuetypes.py) and gives the
    /// value the managed parameter would receive. Scalars, enumerations and
    /// TimeSpan ticks are converted by the generated code itself.
    /// </summary>
    internal static unsafe class FromNative
    {
        /// <summary>A string parameter; a length of -1 stands for None.</summary>
        public static string? Text(PyStringArg* arg) =>
            arg == null || arg->Length < 0 ? null : PyCallbacks.ReadPyString(in *arg);

        /// <summary>A byte-array parameter, copied; a length of -1 stands for None.</summary>
        public static byte[]? Bytes(PyBytesView* arg)
        {
            if (arg == null || arg->Length < 0)
                return null;
            if (arg->Length == 0 || arg->Data == IntPtr.Zero)
                return Array.Empty<byte>();
            return new ReadOnlySpan<byte>((void*)arg->Data, arg->Length).ToArray();
        }

        /// <summary>DateTime ticks with the kind in the top two bits.</summary>
        public static DateTime DateTime(long word) => DateTimeWords.ToDateTime(word);

        public static Guid Guid(byte* bytes) => new Guid(new ReadOnlySpan<byte>(bytes, 16));

        /// <summary>
        /// An Object-typed parameter, read through the value callbacks, of a
        /// kind Python reads back (PyValues.TakeAnyValue); an object of the
        /// API among them is given to the entry's call as a class-typed one
        /// is (UndoLog.Given).
        /// </summary>
        public static object? Object(VariantArg* arg)
        {
            object? value = arg == null ? null : PyValues.TakeAnyValue(arg);
            UndoLog.Given(value);
            return value;
        }

        /// <summary>A class-typed parameter: the object behind the handle, null for None (Handles.Argument).</summary>
        public static object? Argument(IntPtr handle) => Handles.Argument(handle);

        /// <summary>The object behind the handle a type operation reads as it is (a cast, a reinterpretation), null for None.</summary>
        public static object? Handle(IntPtr handle) => Handles.Target(handle);

        /// <summary>
        /// An interface- or value-type parameter: the object behind a managed
        /// handle (Handles.Argument); a Python object handed over cannot stand
        /// for an API type.
        /// </summary>
        public static object? Instance(VariantArg* arg)
        {
            if (arg == null)
                return null;
            if (arg->IsManagedHandle)
                return Handles.Argument(arg->Value);
            throw new NotSupportedException($"a Python object (argument kind {arg->Kind}) cannot stand for an object of the API");
        }

        /// <summary>
        /// A stream parameter: a managed System.IO.Stream (kind 0), or a Python
        /// byte stream handed over (kind 2), read and written through a proxy
        /// for the length of the call.
        /// </summary>
        public static Stream? Stream(VariantArg* arg)
        {
            if (arg == null)
                return null;
            switch (arg->Kind)
            {
                case VariantArg.ReferenceHandle:
                    object? target = Handles.Target(arg->Value);
                    return target == null ? null : target as Stream ?? throw InvalidCasts.Of(target, typeof(Stream));
                case 2:
                    return CallArguments.Track(new PyStreamProxy(arg->Value));
                default:
                    throw new NotSupportedException($"a stream argument of kind {arg->Kind} is not supported");
            }
        }

        /// <summary>
        /// An array or enumerable parameter: a managed collection (kinds 0 and
        /// 1), a Python list, iterator or iterable (kind 2) or another Python
        /// sequence (kind 3), the last two through proxies for the length of
        /// the call.
        /// </summary>
        public static object? Collection(VariantArg* arg, bool isList)
        {
            if (arg == null)
                return null;
            switch (arg->Kind)
            {
                case VariantArg.ReferenceHandle:
                case VariantArg.ValueHandle:
                    return Handles.Target(arg->Value);
                case 2:
                    return isList
                        ? CallArguments.Track(new PyListProxy(arg->Value))
                        : CallArguments.Track(new PyEnumerableProxy(arg->Value));
                case 3:
                    return CallArguments.Track(new PySequenceProxy(arg->Value));
                default:
                    throw new NotSupportedException($"a collection argument of kind {arg->Kind} is not supported");
            }
        }

        public static Color Color(ShlColorObject* value) => System.Drawing.Color.FromArgb(unchecked((int)value->Argb));

        public static PointF PointF(ShlPointFObject* value) => new PointF(value->X, value->Y);

        public static Size Size(ShlSizeObject* value) => new Size(value->Width, value->Height);

        public static SizeF SizeF(ShlSizeFObject* value) => new SizeF(value->Width, value->Height);

        /// <summary>The source of a type operation: a managed object, or a marker for a Python object.</summary>
        public static object? CastSource(VariantArg* arg)
        {
            if (arg == null)
                return null;
            return arg->IsManagedHandle ? Handles.Target(arg->Value) : PythonObjectArg.Instance;
        }
    }
}
