using System;

namespace Ostrel.WrpGen.Interop
{
    /// <summary>
    /// The DateTime word of the native records and value callbacks: the ticks
    /// in bits 0 to 61, the kind in bits 62 and 63 (0 Unspecified, 1 Utc, 2
    /// and 3 Local). A Local value travels with its offset from UTC beside it.
    /// </summary>
    internal static class DateTimeWords
    {
        private const int KindShift = 62;
        public const long TicksMask = (1L << KindShift) - 1;

        public static DateTime ToDateTime(long word)
        {
            DateTimeKind kind = ((ulong)word >> KindShift) switch
            {
                0 => DateTimeKind.Unspecified,
                1 => DateTimeKind.Utc,
                _ => DateTimeKind.Local,
            };
            return new DateTime(word & TicksMask, kind);
        }

        public static long ToWord(DateTime moment)
        {
            ulong kind = moment.Kind switch
            {
                DateTimeKind.Utc => 1UL,
                DateTimeKind.Local => 2UL,
                _ => 0UL,
            };
            return (long)((ulong)moment.Ticks | (kind << KindShift));
        }

        /// <summary>The offset from UTC in ticks that goes with the word: a Local value's, otherwise 0.</summary>
        public static long LocalOffset(DateTime moment) =>
            moment.Kind == DateTimeKind.Local ? TimeZoneInfo.Local.GetUtcOffset(moment).Ticks : 0;
    }
}
