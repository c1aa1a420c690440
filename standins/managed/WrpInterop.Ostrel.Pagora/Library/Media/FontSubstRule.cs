namespace Ostrel.Pagora
{
    /// <summary>A substitution rule holds the two fonts and the condition it was made with (by default, when the source is inaccessible).</summary>
    public partial class FontSubstRule
    {
        private void Ctor_000(IFontData? sourceFont, IFontData? destFont) =>
            Ctor_001(sourceFont, destFont, FontSubstCondition.WHEN_INACCESSIBLE);

        private void Ctor_001(IFontData? sourceFont, IFontData? destFont, FontSubstCondition fontSubstRule)
        {
            SetProperty("SourceFont", sourceFont);
            SetProperty("DestFont", destFont);
            SetProperty("ReplaceFontCondition", fontSubstRule);
        }
    }
}
