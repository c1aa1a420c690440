using System;

namespace Ostrel.WrpGen.Interop.StandIn
{
    /// <summary>
    /// One object for equal values. A number, a bool, a character or an
    /// enumeration value kept in a property store is a box of its own, a text
    /// a string of its own, and a document holds the same few values (0,
    /// true, a shape type, a width, a cell's text) over and over; a store
    /// keeps instead the object it met last for the same type and value. The
    /// objects met last are a fixed table, so it holds little and never
    /// grows; boxes and strings never change, so sharing one changes no
    /// answer. Floats are the same value only bit for bit (0 and -0 stay
    /// apart); a text longer than a name or a label is kept as it is.
    /// </summary>
    internal static class SharedBoxes
    {
        private const int Size = 4096; // a power of two
        private const int LongestShared = 64;
        private static readonly object?[] s_met = new object?[Size];

        /// <summary>The box met last that holds the value `value` holds, else `value` (then met last).</summary>
        public static object? Of(object? value)
        {
            if (value == null)
                return null;
            Type type = value.GetType();
            if (!type.IsPrimitive && !type.IsEnum && value is not string { Length: <= LongestShared })
                return value;
            int slot = (Hash(value) ^ type.GetHashCode()) & (Size - 1);
            object? met = s_met[slot];
            if (met != null && met.GetType() == type && Same(met, value))
                return met;
            s_met[slot] = value;
            return value;
        }

        private static int Hash(object value) => value switch
        {
            float number => BitConverter.SingleToInt32Bits(number) * 31,
            double number => BitConverter.DoubleToInt64Bits(number).GetHashCode() * 31,
            _ => value.GetHashCode() * 31,
        };

        private static bool Same(object met, object value) => value switch
        {
            float number => BitConverter.SingleToInt32Bits(number) == BitConverter.SingleToInt32Bits((float)met),
            double number => BitConverter.DoubleToInt64Bits(number) == BitConverter.DoubleToInt64Bits((double)met),
            string text => string.Equals(text, (string)met, StringComparison.Ordinal),
            _ => met.Equals(value),
        };
    }
}
