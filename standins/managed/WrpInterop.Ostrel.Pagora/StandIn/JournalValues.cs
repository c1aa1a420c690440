using System;
using System.Globalization;
using Ostrel.WrpGen.Interop;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// How a decoded argument of a generated entry point appears in the journal:
    /// text as it is, numbers in the invariant culture, enumeration values by
    /// name, dates in the round-trip form, byte arrays in hexadecimal, Python
    /// objects handed over as "py", Object values given as a Python list or
    /// tuple as "[item, ...]", and every other object as
    /// &lt;FullTypeName&gt; (as handles are written), null as &lt;null&gt;;
    /// secrets (passwords, keys, tokens, ...) as "***".
    /// </summary>
    internal static class JournalValues
    {
        /// <summary>What the journal writes for a secret instead of its value.</summary>
        public const string Masked = "***";

        /// <summary>The words that make a name a secret's, as a whole word or a word's end (apikey, accesstoken).</summary>
        private static readonly string[] s_secretWords =
            {
                "password", "passwords", "passwd", "pwd", "passphrase", "key", "keys", "token", "tokens", "secret", "secrets",
                "credential", "credentials",
            };

        /// <summary>
        /// The journal text of argument `name` of entry point `entry`: a
        /// secret is never written in the clear. An argument is one when its
        /// name says so (password, encryption_password, api_key, token) or
        /// when it is the value of the setter of a property so named
        /// (set_Password, set_AccessToken).
        /// </summary>
        public static string Format(string entry, string name, object? value) =>
            value != null && IsSecret(entry, name) ? Masked : Format(value);

        public static bool IsSecret(string entry, string name) =>
            NamesSecret(name) ||
            (name == "value" && entry.StartsWith("set_", StringComparison.Ordinal) && NamesSecret(entry.AsSpan(4)));

        /// <summary>Whether a snake_case or PascalCase name has a word that names a secret.</summary>
        public static bool NamesSecret(ReadOnlySpan<char> name)
        {
            int start = 0;
            for (int k = 1; k <= name.Length; k++)
            {
                bool boundary = k == name.Length || name[k] == '_' ||
                                (char.IsUpper(name[k]) && !char.IsUpper(name[k - 1]));
                if (!boundary)
                    continue;
                if (IsSecretWord(name[start..k].Trim('_')))
                    return true;
                start = k;
            }
            return false;
        }

        private static bool IsSecretWord(ReadOnlySpan<char> word)
        {
            foreach (string secret in s_secretWords)
            {
                if (word.EndsWith(secret, StringComparison.OrdinalIgnoreCase))
                    return true;
            }
            return false;
        }

        public static string Format(object? value) => Format(value, depth: 0);

        private static string Format(object? value, int depth)
        {
            switch (value)
            {
                case object?[] items when items.GetType() == typeof(object[]) && depth < PyValueLists.MaxNesting:
                    return "[" + string.Join(", ", Array.ConvertAll(items, item => Format(item, depth + 1))) + "]";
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
