using System;
using System.Runtime.CompilerServices;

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
        private const int SizeBits = 12;
        private const int Size = 1 << SizeBits;
        private const int LongestShared = 64;
        private static readonly object?[] s_met = new object?[Size];

        /// <summary>The box met last that holds the value `value` holds, else `value` (then met last).</summary>
        public static object? Of(object? value)
        {
            if (value is string text)
                return text.Length <= LongestShared ? OfText(text) : text;
            if (value == null || !IsSmallValue(value.GetType()))
                return value;
            Type type = value.GetType();
            long bits = Unsafe.As<Box>(value).Bits;
            int slot = Slot(bits ^ type.TypeHandle.Value);
            object? met = s_met[slot];
            if (met != null && met.GetType() == type && Unsafe.As<Box>(met).Bits == bits)
                return met;
            s_met[slot] = value;
            return value;
        }

        private static string OfText(string text)
        {
            int slot = Slot(string.GetHashCode(text));
            if (s_met[slot] is string met && string.Equals(met, text, StringComparison.Ordinal))
                return met;
            s_met[slot] = text;
            return text;
        }

        /// <summary>
        /// Whether objects of `type` are boxes of a bool, a character, a number
        /// of at most eight bytes or an enumeration of one: such a box holds
        /// its value's bits in the eight bytes after its type, the bytes the
        /// value leaves free being zero, so two boxes of one type hold the same
        /// value when those bytes are equal (a float bit for bit).
        /// </summary>
        private static bool IsSmallValue(Type type) => Type.GetTypeCode(type) is >= TypeCode.Boolean and <= TypeCode.Double;

        /// <summary>The eight bytes after a box's type, read as a field: a box is only ever seen as one (Unsafe.As), never made.</summary>
        private sealed class Box
        {
#pragma warning disable CS0649 // set by the runtime's boxing, not by code
            public readonly long Bits;
#pragma warning restore CS0649
        }

        /// <summary>A slot of the table for `hash`, from its bits mixed.</summary>
        private static int Slot(long hash) => (int)((ulong)(hash * unchecked((long)0x9E3779B97F4A7C15)) >> (64 - SizeBits));
    }
}
