using System;
using System.Globalization;
using Ostrel.WrpGen.Interop;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// How a decoded argument of a generated entry point appears in the journal:
    /// text as it is, numbers in the invariant culture, enumeration values by
    /// name, dates in the round-trip form, byte arrays in hexadecimal, Python
    /// objects handed over as "py", and every other object as
    /// &lt;FullTypeName&gt; (as handles are written), null as &lt;null&gt;;
    /// passwords as "***".
    /// </summary>
    internal static class JournalValues
    {
        /// <summary>What the journal writes for a password instead of its text.</summary>
        public const string Masked = "***";

        /// <summary>
        /// The journal text of argument `name` of entry point `entry`: a
        /// password is never written in the clear. An argument is one when its
        /// name says so (password, encryption_password) or when it is the value
        /// of a password property's setter (set_Password).
        /// </summary>
        public static string Format(string entry, string name, object? value) =>
            value != null && IsPassword(entry, name) ? Masked : Format(value);

        public static bool IsPassword(string entry, string name) =>
            name.Contains("password", StringComparison.OrdinalIgnoreCase) ||
            (name == "value" && entry.StartsWith("set_", StringComparison.Ordinal) &&
             entry.Contains("Password", StringComparison.OrdinalIgnoreCase));

        public static string Format(object? value)
        {
            switch (value)
            {
                case null:
                    return "<null>";
                case string text:
                    return text;
                case bool flag:
                    return flag ? "True" : "False";
                case char unit:
                    return unit.ToString();
                case Enum member:
                    return member.ToString();
                case DateTime moment:
                    return moment.ToString("o", CultureInfo.InvariantCulture);
                case TimeSpan span:
                    return span.ToString("c", CultureInfo.InvariantCulture);
                case Guid guid:
                    return guid.ToString("D");
                case byte[] bytes:
                    return Convert.ToHexString(bytes);
                case IPyObjectProxy:
                case PythonObjectArg:
                    return "py";
                case IFormattable number when value.GetType().IsPrimitive || value is decimal:
                    return number.ToString(null, CultureInfo.InvariantCulture);
                case System.Drawing.Color or System.Drawing.PointF or System.Drawing.Size or System.Drawing.SizeF or System.Drawing.RectangleF:
                    return value.ToString() ?? string.Empty;
                default:
                    return "<" + value.GetType().FullName + ">";
            }
        }
    }

    /// <summary>A Python object handed to a type operation, which only managed objects can pass.</summary>
    internal sealed class PythonObjectArg
    {
        public static readonly PythonObjectArg Instance = new();

        private PythonObjectArg()
        {
        }
    }
}
