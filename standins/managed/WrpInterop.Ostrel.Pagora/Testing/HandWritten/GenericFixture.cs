using System;
using System.Collections;
using System.Collections.Generic;
using System.Drawing;
using System.Globalization;
using System.Linq;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using Ostrel.Pagora;
using Ostrel.Pagora.Excel;
using Ostrel.WrpGen.Generic;
using Ostrel.WrpGen.Interop;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// Entry points for the suites of the generic collection wrappers: real
    /// generic collections of the elements' stand-in types (List&lt;T&gt;, T[],
    /// IReadOnlyList&lt;T&gt;, plain IEnumerable&lt;T&gt;), a view of their contents,
    /// and the decoding of array and enumerable parameters as an API member of
    /// the library would receive them.
    ///
    /// Elements are given as Object-typed values: strings name stand-in
    /// objects (their "Name" property) and None gives a null element; numbers
    /// give Single, Int32 and enumeration elements; PointF elements are given
    /// as pairs of numbers.
    /// </summary>
    public static unsafe class GenericFixture
    {
        private const string Name = nameof(GenericFixture);

        /// <summary>A new collection (its handle) of one of the kinds of Make; IntPtr.Zero with the Python error set.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr NewCollection(byte* kindUtf8, VariantArg* items, int count) =>
            FixtureItems.NewCollection(Name, kindUtf8, items, count, Make);

        /// <summary>"&lt;type&gt;|element|element|..." of the collection behind a handle, a new Python str.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr Describe(IntPtr handle) =>
            Reported.Call(handle, static handle => PyCallbacks.NewPyStr(Description(Handles.Require(handle))), IntPtr.Zero);

        /// <summary>
        /// An array parameter of the element id, decoded from its argument as a
        /// library member receives it; with fill set, the member writes every
        /// element (as copy_to does). The description of the array as the
        /// member saw it last, a new Python str; IntPtr.Zero with the Python
        /// error set, also when the written elements cannot reach the argument.
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr TakeArray(byte* elementIdUtf8, VariantArg* arg, int fill)
        {
            try
            {
                string id = Marshal.PtrToStringUTF8((IntPtr)elementIdUtf8) ?? string.Empty;
                Journal.Write(Name, nameof(TakeArray), JournalArg.Text("element", id), JournalArg.Int("fill", fill));
                string description;
                try
                {
                    Array? array = ArrayArgument(id, arg);
                    if (array != null && fill != 0)
                        Fill(array);
                    description = array == null ? "<null>" : Description(array);
                }
                finally
                {
                    CallArguments.Release(CallArguments.TakeAll());
                }
                return PyCallbacks.NewPyStr(description);
            }
            catch (Exception error)
            {
                CallArguments.Release(CallArguments.TakeAll());
                return Reported.Failure(error, IntPtr.Zero);
            }
        }

        /// <summary>An enumerable parameter of the element id (ISlide or IMathElement), described, a new Python str.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr TakeEnumerable(byte* elementIdUtf8, VariantArg* arg)
        {
            try
            {
                string id = Marshal.PtrToStringUTF8((IntPtr)elementIdUtf8) ?? string.Empty;
                Journal.Write(Name, nameof(TakeEnumerable), JournalArg.Text("element", id));
                IEnumerable? items = id switch
                {
                    "5CF41E59" => SiApiEnumerable_5CF41E59.Argument(arg),
                    "2652F50E" => SiApiEnumerable_2652F50E.Argument(arg),
                    _ => throw new ArgumentException($"no enumerable argument of element {id}"),
                };
                return PyCallbacks.NewPyStr(items == null ? "<null>" : Description(items));
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
        }

        private static object Make(string kind, List<object?> values) => kind switch
        {
            "String[]" => values.Select(Text).ToArray(),
            "List<String>" => values.Select(Text).ToList(),
            "Single[]" => values.Select(v => Convert.ToSingle(v, CultureInfo.InvariantCulture)).ToArray(),
            "Byte[][]" => values.Select(v => (byte[]?)v).ToArray(),
            "PointF[]" => Pairs(values).ToArray(),
            "List<SensitivityLabelContentType>" => values.Select(v => (SensitivityLabelContentType)Convert.ToInt32(v)).ToList(),
            "List<PositionedString>" => values.Select(Named<PositionedString>).ToList(),
            "List<StringStringPair>" => values.Select(Named<StringStringPair>).ToList(),
            "IShape[]" => values.Select(v => (IShape?)Named<AutoShape>(v)).ToArray(),
            "List<IHyperlinkContainer>" => values.Select(v => (IHyperlinkContainer?)Named<AutoShape>(v)).ToList(),
            "IEnumerable<Shape>" => Enumerable(values.Select(v => (Shape?)Named<AutoShape>(v)).ToList()),
            "IEnumerable<FontSubstitutionInfo>" => Enumerable(values.Select(Named<FontSubstitutionInfo>).ToList()),
            "ISlide[]" => values.Select(v => (ISlide?)Named<Slide>(v)).ToArray(),
            "IReadOnlyList<IExcelDataCell>" =>
                values.Select(v => (IExcelDataCell?)Named<ExcelDataCell>(v)).ToList().AsReadOnly(),
            "Int32[]" => values.Select(v => Convert.ToInt32(v)).ToArray(),
            _ => throw new ArgumentException($"unknown collection kind '{kind}'"),
        };

        /// <summary>A plain enumerable (no collection) over the elements.</summary>
        private static IEnumerable<T> Enumerable<T>(List<T> items)
        {
            foreach (T item in items)
                yield return item;
        }

        private static string? Text(object? value) => (string?)value;

        private static T? Named<T>(object? value)
            where T : StandInObject
        {
            if (value == null)
                return null;
            var made = (T)StandInFactory.Create(typeof(T));
            made.SetProperty("Name", (string)value);
            return made;
        }

        private static IEnumerable<PointF> Pairs(List<object?> values)
        {
            for (int i = 0; i + 1 < values.Count; i += 2)
                yield return new PointF(Convert.ToSingle(values[i]), Convert.ToSingle(values[i + 1]));
        }

        private static Array? ArrayArgument(string id, VariantArg* arg) => id switch
        {
            "A4A29720" => SiApiArray_A4A29720.Argument(arg),
            "1BA766B5" => SiApiArray_1BA766B5.Argument(arg),
            "A6D8D2A5" => SiApiArray_A6D8D2A5.Argument(arg),
            "CBE911FC" => SiApiArray_CBE911FC.Argument(arg),
            "FCB07591" => SiApiArray_FCB07591.Argument(arg),
            "8A028265" => SiApiArray_8A028265.Argument(arg),
            "2A1D6ECF" => SiApiArray_2A1D6ECF.Argument(arg),
            "E4915DEF" => SiApiArray_E4915DEF.Argument(arg),
            "CA80CAA3" => SiApiArray_CA80CAA3.Argument(arg),
            _ => throw new ArgumentException($"no array argument of element {id}"),
        };

        /// <summary>Writes every element as a member that fills its array would: values derived from the index.</summary>
        private static void Fill(Array array)
        {
            for (int i = 0; i < array.Length; i++)
            {
                object? value = array switch
                {
                    int[] => i * 10,
                    double[] => i + 0.25,
                    char[] => (char)('a' + i),
                    string?[] => $"f{i}",
                    float[] => i + 0.5f,
                    byte[]?[] => new[] { (byte)i },
                    PointF[] => new PointF(i, -i),
                    IShape?[] => Named<AutoShape>($"f{i}"),
                    IPortion?[] => Named<Portion>($"f{i}"),
                    _ => throw new NotSupportedException(array.GetType().FullName),
                };
                array.SetValue(value, i);
            }
        }

        private static string Description(object collection)
        {
            var parts = new List<string> { TypeName(collection.GetType()) };
            foreach (object? item in (IEnumerable)collection)
                parts.Add(Element(item));
            return string.Join("|", parts);
        }

        private static string Element(object? item) => item switch
        {
            null => "<null>",
            StandInObject standIn => standIn.GetProperty<string>("Name") ?? "<" + standIn.GetType().Name + ">",
            float number => number.ToString("R", CultureInfo.InvariantCulture),
            double number => number.ToString("R", CultureInfo.InvariantCulture),
            byte[] bytes => Convert.ToHexString(bytes),
            PointF point => $"{point.X.ToString(CultureInfo.InvariantCulture)},{point.Y.ToString(CultureInfo.InvariantCulture)}",
            _ => Convert.ToString(item, CultureInfo.InvariantCulture) ?? string.Empty,
        };

        private static string TypeName(Type type)
        {
            if (type.IsArray)
                return TypeName(type.GetElementType()!) + "[]";
            if (!type.IsGenericType)
                return type.Name;
            string name = type.Name[..type.Name.IndexOf('`')];
            return $"{name}<{string.Join(",", type.GetGenericArguments().Select(TypeName))}>";
        }
    }
}
