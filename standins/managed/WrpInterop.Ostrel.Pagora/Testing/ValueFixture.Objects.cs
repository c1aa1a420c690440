using System;
using System.Globalization;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using Ostrel.WrpGen.Interop;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// Entry points for Object-typed values: an echo that reads any variant
    /// argument into its .NET value and builds it back, and a maker that builds
    /// the Python value of one of a fixed table of .NET values. Both journal
    /// the .NET value as "type=&lt;full type name&gt; value=&lt;invariant text&gt;".
    /// </summary>
    public static unsafe partial class ValueFixture
    {
        /// <summary>Returns the Python value of what it read, or IntPtr.Zero with the Python error set.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr EchoObject(VariantArg* value)
        {
            try
            {
                object? received = PyValues.ReadVariant(value);
                Journal.Write(Name, nameof(EchoObject), JournalArg.Long("code", value->Kind),
                              JournalArg.Text("type", ObjectValues.TypeName(received)),
                              JournalArg.Text("value", ObjectValues.Text(received)));
                return PyValues.WriteValue(received);
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
        }

        /// <summary>The Python value of entry <paramref name="which"/> of ObjectValues.Made.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static IntPtr MakeObject(int which)
        {
            try
            {
                object? made = ObjectValues.Made[which];
                Journal.Write(Name, nameof(MakeObject), JournalArg.Int("which", which),
                              JournalArg.Text("type", ObjectValues.TypeName(made)),
                              JournalArg.Text("value", ObjectValues.Text(made)));
                return PyValues.WriteValue(made);
            }
            catch (Exception error)
            {
                return Reported.Failure(error, IntPtr.Zero);
            }
        }
    }

    /// <summary>The values of MakeObject and the journal texts, private to this file.</summary>
    file static class ObjectValues
    {
        /// <summary>One entry for every branch of the write direction; the native tests index it.</summary>
        internal static readonly object?[] Made =
        {
            null,                                                                      // 0
            int.MaxValue,                                                              // 1
            uint.MaxValue,                                                             // 2
            long.MinValue,                                                             // 3
            ulong.MaxValue,                                                            // 4
            1.5,                                                                       // 5
            1.50m,                                                                     // 6
            new DateTime(2024, 1, 2, 3, 4, 5, DateTimeKind.Utc).AddTicks(67),          // 7
            new DateTime(2024, 1, 2, 3, 4, 5, DateTimeKind.Local),                     // 8
            new DateTime(2024, 1, 2, 3, 4, 5, DateTimeKind.Unspecified),               // 9
            new DateTimeOffset(2024, 5, 6, 7, 8, 9, new TimeSpan(5, 30, 0)),           // 10
            -new TimeSpan(1, 2, 3, 4, 500),                                            // 11
            new Guid("00112233-4455-6677-8899-aabbccddeeff"),                          // 12
            'x',                                                                       // 13
            TimeZoneInfo.Utc,                                                          // 14
            TimeZoneInfo.CreateCustomTimeZone("Fixed+02", TimeSpan.FromHours(2), "Fixed+02", "Fixed+02"), // 15
            new Sample("made"),                                                        // 16
            new Unregistered(),                                                        // 17
            "text",                                                                    // 18
            new byte[] { 1, 2, 3 },                                                    // 19
            true,                                                                      // 20
            (short)-5,                                                                 // 21
            (byte)200,                                                                 // 22
            (sbyte)-8,                                                                 // 23
            (ushort)65535,                                                             // 24
            0.25f,                                                                     // 25
            new SamplePoint(1, 2),                                                     // 26
            '\uD800',                                                                  // 27
            int.MinValue,                                                              // 28
            long.MaxValue,                                                             // 29
            decimal.MinValue,                                                          // 30
            '\u20AC',                                                                  // 31
            -0.0,                                                                      // 32
            string.Empty,                                                              // 33
            Array.Empty<byte>(),                                                       // 34
            false,                                                                     // 35
        };

        internal static string TypeName(object? value) => value?.GetType().FullName ?? "<null>";

        internal static string Text(object? value)
        {
            switch (value)
            {
                case null:
                    return "<null>";
                case byte[] bytes:
                    return Convert.ToHexString(bytes);
                case char unit:
                    return ((int)unit).ToString("X4", CultureInfo.InvariantCulture);
                case float or double:
                    return ((IFormattable)value).ToString("R", CultureInfo.InvariantCulture);
                case DateTime or DateTimeOffset:
                    return ((IFormattable)value).ToString("o", CultureInfo.InvariantCulture);
                case TimeSpan span:
                    return span.ToString("c", CultureInfo.InvariantCulture);
                case Guid guid:
                    return guid.ToString("D", CultureInfo.InvariantCulture);
                case TimeZoneInfo zone:
                    return zone.Id + " " + zone.BaseUtcOffset.ToString("c", CultureInfo.InvariantCulture);
                case IFormattable formattable:
                    return formattable.ToString(null, CultureInfo.InvariantCulture);
                default:
                    return value.ToString() ?? string.Empty;
            }
        }
    }
}
