using System;
using System.IO;
using System.Runtime.CompilerServices;
using System.Text;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// Test switch: when OSTREL_TEST_JOURNAL names a file, every entry point
    /// appends one line "Class.Entry name=value ..." to it before doing its work.
    /// A value is written as it is, except that a line break, a carriage
    /// return and a lone surrogate (which UTF-8 cannot hold) are written as
    /// the escapes \n, \r and \uXXXX, so that any string can be journalled
    /// and every call stays one line.
    /// </summary>
    internal static class Journal
    {
        private static readonly string? s_path = ReadPath();
        private static readonly object s_lock = new object();
        private static readonly Encoding s_utf8 = new UTF8Encoding(encoderShouldEmitUTF8Identifier: false);

        public static readonly bool Enabled = s_path != null;

        /// <summary>
        /// Appends the line of one entry's call when the journal is on; a
        /// test of a field the runtime reads as a constant otherwise, written
        /// into each entry, so that an entry costs nothing for its journal.
        /// </summary>
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static void Write(string className, string entry, params ReadOnlySpan<JournalArg> args)
        {
            if (Enabled)
                WriteLine(className, entry, args);
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        private static void WriteLine(string className, string entry, ReadOnlySpan<JournalArg> args)
        {
            var line = new StringBuilder();
            line.Append(className).Append('.').Append(entry);
            foreach (JournalArg arg in args)
                AppendEscaped(line.Append(' ').Append(arg.Name).Append('='), arg.Format());
            line.Append('\n');
            try
            {
                lock (s_lock)
                    File.AppendAllText(s_path!, line.ToString(), s_utf8);
            }
            catch (IOException)
            {
                // A journal that cannot be written must not break the call it records.
            }
            catch (UnauthorizedAccessException)
            {
            }
        }

        /// <summary>Appends `text` with line breaks and lone surrogates escaped.</summary>
        internal static StringBuilder AppendEscaped(StringBuilder line, string text)
        {
            for (int k = 0; k < text.Length; k++)
            {
                char unit = text[k];
                if (char.IsHighSurrogate(unit) && k + 1 < text.Length && char.IsLowSurrogate(text[k + 1]))
                {
                    line.Append(unit).Append(text[++k]);
                }
                else if (char.IsSurrogate(unit))
                {
                    line.Append("\\u").Append(((int)unit).ToString("X4", System.Globalization.CultureInfo.InvariantCulture));
                }
                else if (unit == '\n')
                {
                    line.Append("\\n");
                }
                else if (unit == '\r')
                {
                    line.Append("\\r");
                }
                else
                {
                    line.Append(unit);
                }
            }
            return line;
        }

        private static string? ReadPath()
        {
            string? path = Environment.GetEnvironmentVariable("OSTREL_TEST_JOURNAL");
            return string.IsNullOrEmpty(path) ? null : path;
        }
    }

    /// <summary>One named argument of a journal line; formatted only when the journal is on.</summary>
    internal readonly unsafe struct JournalArg
    {
        private enum ValueKind { Handle, Variant, Fn, Int, Long, Text, Pointer }

        public readonly string Name;
        private readonly ValueKind _kind;
        private readonly long _number;
        private readonly string? _text;

        private JournalArg(string name, ValueKind kind, long number, string? text)
        {
            Name = name;
            _kind = kind;
            _number = number;
            _text = text;
        }

        /// <summary>A managed handle, written as &lt;FullTypeName&gt; of its target or &lt;null&gt;.</summary>
        public static JournalArg Handle(string name, IntPtr handle) => new(name, ValueKind.Handle, (long)handle, null);

        /// <summary>A VariantArg*, written like a handle for managed kinds, as py for Python objects.</summary>
        public static JournalArg Variant(string name, VariantArg* arg) => new(name, ValueKind.Variant, (long)arg, null);

        /// <summary>A callback or callback table, written as fn.</summary>
        public static JournalArg Fn(string name) => new(name, ValueKind.Fn, 0, null);

        public static JournalArg Int(string name, int value) => new(name, ValueKind.Int, value, null);

        public static JournalArg Long(string name, long value) => new(name, ValueKind.Long, value, null);

        public static JournalArg Text(string name, string? value) => new(name, ValueKind.Text, 0, value);

        /// <summary>A raw pointer, written as ptr or null.</summary>
        public static JournalArg Pointer(string name, void* value) => new(name, ValueKind.Pointer, (long)value, null);

        public string Format()
        {
            switch (_kind)
            {
                case ValueKind.Handle:
                    return DescribeHandle((IntPtr)_number);
                case ValueKind.Variant:
                    VariantArg* arg = (VariantArg*)_number;
                    if (arg == null)
                        return "null";
                    return arg->IsManagedHandle ? DescribeHandle(arg->Value) : "py";
                case ValueKind.Fn:
                    return "fn";
                case ValueKind.Int:
                case ValueKind.Long:
                    return _number.ToString(System.Globalization.CultureInfo.InvariantCulture);
                case ValueKind.Text:
                    return _text ?? "<null>";
                default:
                    return _number == 0 ? "null" : "ptr";
            }
        }

        private static string DescribeHandle(IntPtr handle)
        {
            try
            {
                object? target = Handles.Target(handle);
                return target == null ? "<null>" : "<" + target.GetType().FullName + ">";
            }
            catch (Exception)
            {
                return "<invalid>";
            }
        }
    }
}
