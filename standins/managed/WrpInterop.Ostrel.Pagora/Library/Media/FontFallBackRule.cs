using System;
using System.Linq;

namespace Ostrel.Pagora
{
    /// <summary>
    /// A fall-back rule: its character range in its store and its font
    /// names, in order and without repeats, in its item list (what its item
    /// slot reads). A text of names is split at its commas.
    /// </summary>
    public partial class FontFallBackRule
    {
        private void Ctor_000(uint startIndex, uint endIndex, string? fontNames) =>
            Ctor_001(startIndex, endIndex, Split(fontNames));

        private void Ctor_001(uint startIndex, uint endIndex, string?[]? fontNames)
        {
            SetProperty("RangeStartIndex", startIndex);
            SetProperty("RangeEndIndex", endIndex);
            AddFallBackFonts_001(fontNames);
        }

        private void AddFallBackFonts_000(string? fontName) => AddFallBackFonts_001(Split(fontName));

        private void AddFallBackFonts_001(string?[]? fontNames)
        {
            ArgumentNullException.ThrowIfNull(fontNames);
            foreach (string? name in fontNames)
            {
                if (string.IsNullOrWhiteSpace(name))
                    throw new ArgumentException("A font name is empty.", nameof(fontNames));
                if (!Items.Contains(name.Trim()))
                    Items.Add(name.Trim());
            }
        }

        private string[] ToArray_000() => Items.ToArray<string>();

        private string[] ToArray_001(int startIndex, int count)
        {
            string[] names = Items.ToArray<string>();
            if (startIndex < 0 || count < 0 || startIndex > names.Length - count)
                throw new ArgumentOutOfRangeException(nameof(count), $"{count} names from {startIndex} do not lie among {names.Length}.");
            return names.Skip(startIndex).Take(count).ToArray();
        }

        private void Clear_000() => Items.Clear();

        private void Remove_000(string? fontName) => Items.TryRemove(fontName);

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private int IndexOf_000(string? fontName) => Items.IndexOf(fontName);

        private static string?[] Split(string? fontNames) =>
            (fontNames ?? throw new ArgumentNullException(nameof(fontNames))).Split(',');
    }
}
