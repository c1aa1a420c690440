namespace Ostrel.Pagora
{
    /// <summary>A substitution record holds the two font names it was made with.</summary>
    public partial class FontSubstitutionInfo
    {
        private void Ctor_000(string? originFontName, string? substFontName)
        {
            SetProperty("OriginalFontName", originFontName);
            SetProperty("SubstitutedFontName", substFontName);
        }
    }
}
