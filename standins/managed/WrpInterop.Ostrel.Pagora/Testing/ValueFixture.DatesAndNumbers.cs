using System;
using System.Globalization;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using Ostrel.WrpGen.Interop;

namespace Ostrel.StandIn.Testing
{
    /// <summary>
    /// Echo entry points for dates and times, decimals and GUIDs: each builds the
    /// real .NET value from the record it receives, writes the value's invariant
    /// text to the journal and writes the same value back in the result record
    /// form. They return 1, or 0 with the managed exception raised in Python (a
    /// record the .NET type refuses).
    /// </summary>
    public static unsafe partial class ValueFixture
    {
        /// <summary>
        /// A DateTime word (ticks in bits 0 to 61, kind in bits 62 and 63: 0
        /// Unspecified, 1 Utc, 2 and 3 Local) in, a DateTime result pair out: the
        /// word, then the local offset in ticks for the Local kind (else 0).
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int EchoDateTime(long word, long* result)
        {
            try
            {
                DateTime value = DateTimeWords.ToDateTime(word);
                Journal.Write(Name, nameof(EchoDateTime),
                              JournalArg.Text("value", value.ToString("o", CultureInfo.InvariantCulture)),
                              JournalArg.Text("kind", value.Kind.ToString()));
                result[0] = DateTimeWords.ToWord(value);
                result[1] = DateTimeWords.LocalOffset(value);
                return 1;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        /// <summary>A DateTimeOffset pair (clock-time ticks, offset ticks) in and out.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int EchoDateTimeOffset(long* pair, long* result)
        {
            try
            {
                var value = new DateTimeOffset(pair[0], new TimeSpan(pair[1]));
                Journal.Write(Name, nameof(EchoDateTimeOffset),
                              JournalArg.Text("value", value.ToString("o", CultureInfo.InvariantCulture)));
                result[0] = value.Ticks;
                result[1] = value.Offset.Ticks;
                return 1;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        /// <summary>TimeSpan ticks in and out; journalled in the constant ("c") format.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int EchoTimeSpan(long ticks, long* result)
        {
            var value = new TimeSpan(ticks);
            Journal.Write(Name, nameof(EchoTimeSpan),
                          JournalArg.Text("value", value.ToString("c", CultureInfo.InvariantCulture)));
            *result = value.Ticks;
            return 1;
        }

        /// <summary>
        /// The four words of a decimal (lo, mid, hi, flags) in and out; journalled
        /// as the invariant text, which shows the scale, and the scale itself.
        /// </summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int EchoDecimal(uint* words, uint* result)
        {
            try
            {
                var value = new decimal(new[] { (int)words[0], (int)words[1], (int)words[2], (int)words[3] });
                Journal.Write(Name, nameof(EchoDecimal),
                              JournalArg.Text("value", value.ToString(CultureInfo.InvariantCulture)),
                              JournalArg.Int("scale", value.Scale));
                Span<int> bits = stackalloc int[4];
                decimal.GetBits(value, bits);
                for (int i = 0; i < 4; ++i)
                    result[i] = (uint)bits[i];
                return 1;
            }
            catch (Exception error)
            {
                return Reported.Failure(error, 0);
            }
        }

        /// <summary>The 16 bytes of a Guid in .NET memory order in and out; journalled in the "D" format.</summary>
        [UnmanagedCallersOnly(CallConvs = new[] { typeof(CallConvCdecl) })]
        public static int EchoGuid(byte* bytes, byte* result)
        {
            var value = new Guid(new ReadOnlySpan<byte>(bytes, 16));
            Journal.Write(Name, nameof(EchoGuid),
                          JournalArg.Text("value", value.ToString("D", CultureInfo.InvariantCulture)));
            return value.TryWriteBytes(new Span<byte>(result, 16)) ? 1 : 0;
        }
    }
}
