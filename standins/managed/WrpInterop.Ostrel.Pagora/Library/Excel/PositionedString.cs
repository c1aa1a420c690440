using System;

namespace Ostrel.Pagora
{
    /// <summary>
    /// A key and a text, compared, hashed and shown by value as the
    /// library's value type is: two positioned strings with the same key and
    /// the same text (ordinal) are equal, whatever objects hold them.
    /// </summary>
    public partial class PositionedString
    {
        private int Key => GetProperty<int>("Key");

        private string? Text => GetProperty<string>("Value");

        public override bool Equals(object? obj) =>
            obj is PositionedString other && Key == other.Key && string.Equals(Text, other.Text, StringComparison.Ordinal);

        public override int GetHashCode() => HashCode.Combine(Key, Text == null ? 0 : StringComparer.Ordinal.GetHashCode(Text));

        public override string ToString() => $"[{Key}, {Text}]";
    }
}
