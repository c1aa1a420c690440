using System;
using System.Drawing;
using System.Globalization;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// Results of generated entry points in their C forms (see
    /// tools/apigen/valuetypes.py). A null result gives the type's default:
    /// zero, a null handle, an empty record, or None for Python values.
    /// </summary>
    internal static unsafe class ToNative
    {
        /// <summary>Integers, floating-point values and enumerations (as their underlying integer).</summary>
        public static T Scalar<T>(object? value) where T : unmanaged
        {
            return value switch
            {
                null => default,
                T same => same,
                _ => (T)Convert.ChangeType(value, typeof(T), CultureInfo.InvariantCulture),
            };
        }

        /// <summary>A bool crosses as one byte, 1 or 0.</summary>
        public static byte Bool(object? value) => value is true ? (byte)1 : (byte)0;

        /// <summary>A char crosses as its UTF-16 code unit.</summary>
        public static ushort Char(object? value) => value is char unit ? unit : (ushort)0;

        /// <summary>Strings, byte arrays and Object values: a new Python object, or zero with the error set.</summary>
        public static IntPtr Python(object? value) => PyValues.WriteValue(value);

        /// <summary>Objects of classes and arrays: a new handle, zero for null.</summary>
        public static IntPtr Handle(object? value) => value == null ? IntPtr.Zero : Handles.New(value);

        /// <summary>Objects of interfaces: a new handle and the runtime type id.</summary>
        public static void Interface(object? value, PyObjectOutArg* result) => *result = PyObjectOutArg.Of(value);

        /// <summary>
        /// Streams, collections and collection views: a managed object (kind 0),
        /// or the Python object a proxy stands for (kind 2, which the reader
        /// takes its own reference to).
        /// </summary>
        public static void Collection(object? value, PyCollectionArg* result)
        {
            if (value is IPyObjectProxy proxy)
            {
                *result = new PyCollectionArg
                {
                    Kind = PyCollectionArg.PythonObject,
                    Arg = new PyObjectOutArg { Handle = proxy.PyObject, TypeId = 0 },
                };
                return;
            }
            *result = new PyCollectionArg { Kind = PyCollectionArg.ReferenceObject, Arg = PyObjectOutArg.Of(value) };
        }

        /// <summary>A DateTime as the ticks with the kind in the top two bits, then the local offset.</summary>
        public static void DateTime(object? value, long* result)
        {
            DateTime moment = value is DateTime given ? given : default;
            result[0] = DateTimeWords.ToWord(moment);
            result[1] = DateTimeWords.LocalOffset(moment);
        }

        public static long TimeSpan(object? value) => value is TimeSpan span ? span.Ticks : 0;

        /// <summary>The 16 bytes of a Guid in .NET memory order.</summary>
        public static void Guid(object? value, byte* result)
        {
            Guid guid = value is Guid given ? given : System.Guid.Empty;
            guid.TryWriteBytes(new Span<byte>(result, 16));
        }

        public static void Color(object? value, ShlColorObject* result)
        {
            Color color = value is Color given ? given : default;
            result->Argb = unchecked((uint)color.ToArgb());
        }

        public static void PointF(object? value, ShlPointFObject* result)
        {
            PointF point = value is PointF given ? given : default;
            *result = new ShlPointFObject { X = point.X, Y = point.Y };
        }

        public static void Size(object? value, ShlSizeObject* result)
        {
            Size size = value is Size given ? given : default;
            *result = new ShlSizeObject { Width = size.Width, Height = size.Height };
        }

        public static void SizeF(object? value, ShlSizeFObject* result)
        {
            SizeF size = value is SizeF given ? given : default;
            *result = new ShlSizeFObject { Width = size.Width, Height = size.Height };
        }

        public static void RectangleF(object? value, ShlRectangleFObject* result)
        {
            RectangleF rectangle = value is RectangleF given ? given : default;
            *result = new ShlRectangleFObject
            {
                X = rectangle.X,
                Y = rectangle.Y,
                Width = rectangle.Width,
                Height = rectangle.Height,
            };
        }

        /// <summary>A text item of an indexer: a new Python str (None for null), or zero with the error set.</summary>
        public static void Text(object? value, IntPtr* result) => *result = PyValues.WriteValue(value as string);
    }
}
