using System;
using System.Collections.Generic;
using System.Linq;
using Ostrel.Pagora.Theme;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>A font given by its name; two font references are equal when their names are.</summary>
    public partial class FontData
    {
        private void Ctor_000(string? fontName) => SetProperty("FontName", fontName);

        /// <summary>The name: the stand-in's themes give no fonts of their own to resolve a theme font name against.</summary>
        private string? GetFontName_000(IThemeEffectiveData? theme) => FontName;

        private string? FontName => GetProperty<string>("FontName");

        public override bool Equals(object? obj) =>
            obj is FontData other && string.Equals(FontName, other.FontName, StringComparison.Ordinal);

        public override int GetHashCode() => FontName?.GetHashCode(StringComparison.Ordinal) ?? 0;
    }

    /// <summary>Makes font references.</summary>
    public partial class FontDataFactory
    {
        private IFontData CreateFontData_000(string? fontName) => Make.New<FontData>(null, ("FontName", fontName));
    }

    /// <summary>
    /// A set of theme fonts; its map from script to font name is its item
    /// list of key-value pairs, in the order the scripts were first set.
    /// </summary>
    public partial class Fonts
    {
        /// <summary>A new list of copies of the map's pairs, which are values: changing the list or a pair leaves the map as it is.</summary>
        private List<StringStringPair> GetScriptFontMap_000() =>
            Pairs.Select(pair => Make.New<StringStringPair>(null, ("Key", pair.GetProperty<string>("Key")),
                                                            ("Value", pair.GetProperty<string>("Value")))).ToList();

        private string? GetScriptFont_000(string? script) => PairOf(script)?.GetProperty<string>("Value");

        private void SetScriptFont_000(string? script, string? fontName)
        {
            ArgumentNullException.ThrowIfNull(script);
            StringStringPair? pair = PairOf(script);
            if (pair == null)
                Make.Add<StringStringPair>(this, ("Key", script), ("Value", fontName));
            else
                pair.SetProperty("Value", fontName);
        }

        private void RemoveScriptFont_000(string? script)
        {
            StringStringPair? pair = PairOf(script);
            if (pair != null)
                Items.TryRemove(pair);
        }

        private IEnumerable<StringStringPair> Pairs => Items.OfType<StringStringPair>();

        private StringStringPair? PairOf(string? script) =>
            Pairs.FirstOrDefault(pair => string.Equals(pair.GetProperty<string>("Key"), script, StringComparison.Ordinal));
    }
}
