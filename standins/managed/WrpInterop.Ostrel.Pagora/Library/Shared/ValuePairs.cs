using System;
using System.Collections.Generic;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The library's key-value value types (PositionedString,
    /// StringStringPair) are compared, hashed and shown by value: two pairs
    /// of the same type with the same key and the same text (ordinal) are
    /// equal, whatever objects hold them.
    /// </summary>
    internal static class ValuePairs
    {
        public static bool Equal<TKey>(StandInObject pair, object? other) =>
            other is StandInObject second && second.GetType() == pair.GetType() &&
            EqualityComparer<TKey>.Default.Equals(pair.GetProperty<TKey>("Key"), second.GetProperty<TKey>("Key")) &&
            string.Equals(Value(pair), Value(second), StringComparison.Ordinal);

        public static int Hash<TKey>(StandInObject pair) =>
            HashCode.Combine(pair.GetProperty<TKey>("Key"), Value(pair) is string text ? StringComparer.Ordinal.GetHashCode(text) : 0);

        public static string Text<TKey>(StandInObject pair) => $"[{pair.GetProperty<TKey>("Key")}, {Value(pair)}]";

        private static string? Value(StandInObject pair) => pair.GetProperty<string>("Value");
    }
}
