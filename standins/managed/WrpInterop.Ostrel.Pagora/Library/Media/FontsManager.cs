using System;
using System.Collections.Generic;
using System.Linq;
using Ostrel.Pagora.Export;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The fonts of a presentation, kept in the manager's items (and so in
    /// the documents the stand-in saves): a font embedded in it is a font
    /// object of its family name holding the font's bytes, a replacement
    /// made is a substitution record, which is what get_substitutions
    /// reports. Its fonts are the embedded ones and the replacement fonts. A
    /// font object is embedded with the bytes the fonts loader was given for
    /// its family; font bytes are embedded under the family name they hold.
    /// The substitution and fall-back rule collections are its store's.
    /// </summary>
    public partial class FontsManager
    {
        private const string EmbeddedBytes = "EmbeddedBytes";

        private IEnumerable<FontData> Embedded => Items.OfType<FontData>();

        private IEnumerable<FontSubstitutionInfo> Replaced => Items.OfType<FontSubstitutionInfo>();

        private IEnumerable<FontSubstitutionInfo> GetSubstitutions_000() => Replaced.ToArray();

        private IEnumerable<FontSubstitutionInfo> GetSubstitutions_001(int[]? slides) => GetSubstitutions_000();

        private void AddEmbeddedFont_000(IFontData? fontData, EmbedFontCharacters embedFontRule)
        {
            string name = NameOf(fontData);
            byte[] bytes = FontsLoader.LoadedFonts().FirstOrDefault(font => FontFile.FamilyName(font) == name) ??
                           throw new ArgumentException($"No font of the family '{name}' was loaded to embed.", nameof(fontData));
            Embed(name, bytes);
        }

        private void AddEmbeddedFont_001(byte[]? fontData, EmbedFontCharacters embedFontRule)
        {
            ArgumentNullException.ThrowIfNull(fontData);
            Embed(FontFile.FamilyName(fontData) ?? throw new ArgumentException("The bytes hold no font family name.", nameof(fontData)),
                  fontData);
        }

        private void ReplaceFont_000(IFontData? sourceFont, IFontData? destFont) => Replace(NameOf(sourceFont), NameOf(destFont));

        private void ReplaceFont_001(IFontSubstRule? substRule)
        {
            var rule = substRule as StandInObject ?? throw new ArgumentNullException(nameof(substRule), "The rule is missing.");
            Replace(NameOf(rule.GetProperty<IFontData>("SourceFont")), NameOf(rule.GetProperty<IFontData>("DestFont")));
        }

        private void ReplaceFont_002(IFontSubstRuleCollection? substRules)
        {
            ArgumentNullException.ThrowIfNull(substRules);
            foreach (IFontSubstRule rule in substRules.Cast<IFontSubstRule>().ToArray())
                ReplaceFont_001(rule);
        }

        private IFontData[] GetFonts_000() =>
            Embedded.Cast<IFontData>()
                    .Concat(Replaced.Select(record => record.GetProperty<string>("SubstitutedFontName")!).Distinct()
                                    .Where(name => EmbeddedNamed(name) == null)
                                    .Select(name => Make.New<FontData>(this, ("FontName", name))))
                    .ToArray();

        private IFontData[] GetEmbeddedFonts_000() => Embedded.Cast<IFontData>().ToArray();

        private void RemoveEmbeddedFont_000(IFontData? fontData)
        {
            FontData? embedded = EmbeddedNamed(NameOf(fontData));
            if (embedded != null)
                Items.TryRemove(embedded);
        }

        private byte[]? GetFontBytes_000(IFontData? fontData, FontStyleType fontStyle) =>
            (byte[]?)EmbeddedNamed(NameOf(fontData))?.GetProperty<byte[]>(EmbeddedBytes)?.Clone();

        private EmbeddingLevel GetFontEmbeddingLevel_000(byte[]? fontBytes, string? fontName)
        {
            ArgumentNullException.ThrowIfNull(fontBytes);
            return (EmbeddingLevel)FontFile.EmbeddingPermissions(fontBytes);
        }

        private void Embed(string name, byte[] bytes)
        {
            FontData? embedded = EmbeddedNamed(name);
            if (embedded == null)
                Make.Add<FontData>(this, ("FontName", name), (EmbeddedBytes, bytes));
            else
                embedded.SetProperty(EmbeddedBytes, bytes);
        }

        private void Replace(string original, string substituted)
        {
            FontSubstitutionInfo? earlier = Replaced.FirstOrDefault(record => record.GetProperty<string>("OriginalFontName") == original);
            if (earlier != null)
                Items.TryRemove(earlier);
            Make.Add<FontSubstitutionInfo>(this, ("OriginalFontName", original), ("SubstitutedFontName", substituted));
        }

        private FontData? EmbeddedNamed(string name) => Embedded.FirstOrDefault(font => font.GetProperty<string>("FontName") == name);

        private static string NameOf(IFontData? font) =>
            font == null
                ? throw new ArgumentNullException(nameof(font), "The font is missing.")
                : (font as StandInObject)?.GetProperty<string>("FontName") ??
                  throw new ArgumentException("The font has no name the stand-in can read.", nameof(font));
    }
}
