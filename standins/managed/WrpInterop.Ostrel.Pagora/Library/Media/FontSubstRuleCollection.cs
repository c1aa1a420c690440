namespace Ostrel.Pagora
{
    /// <summary>Substitution rules, in the collection's item list.</summary>
    public partial class FontSubstRuleCollection
    {
        private void Add_000(IFontSubstRule? value) => Items.Add(value);

        private void Remove_000(IFontSubstRule? value) => Items.Remove<FontSubstRule>(value, nameof(value));
    }
}
