namespace Ostrel.Pagora
{
    /// <summary>Fall-back rules, in the collection's item list.</summary>
    public partial class FontFallBackRulesCollection
    {
        private void Add_000(IFontFallBackRule? sourceRule) => Items.Add(sourceRule);

        private void Remove_000(IFontFallBackRule? targetRule) => Items.Remove<FontFallBackRule>(targetRule, nameof(targetRule));
    }
}
