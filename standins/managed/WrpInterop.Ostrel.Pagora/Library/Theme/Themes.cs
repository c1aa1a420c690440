using System;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Theme
{
    /// <summary>
    /// A theme holds its colour, font and format schemes from the start; its
    /// effective data is a snapshot of them (ThemeResolution).
    /// </summary>
    public partial class Theme
    {
        protected internal override void OnMade()
        {
            base.OnMade();
            LibraryCalls.Child<ColorScheme>(this, "ColorScheme");
            LibraryCalls.Child<FontScheme>(this, "FontScheme");
            LibraryCalls.Child<FormatScheme>(this, "FormatScheme");
        }

        private IThemeEffectiveData GetEffective_000() => ThemeResolution.EffectiveOf(this);
    }

    /// <summary>A master theme is named after the theme of a new document.</summary>
    public partial class MasterTheme
    {
        protected internal override void OnMade()
        {
            base.OnMade();
            SetProperty("Name", "Office Theme");
        }
    }

    /// <summary>
    /// An override theme starts empty: each scheme is absent (reads None)
    /// until it is initialised, as a new scheme, as a copy of a given one or
    /// as a copy of the scheme its owner inherits; clear() empties it again.
    /// Its effective data takes the absent schemes from what it inherits.
    /// </summary>
    [OptionalObject("ColorScheme")]
    [OptionalObject("FontScheme")]
    [OptionalObject("FormatScheme")]
    public partial class OverrideTheme
    {
        protected internal override void OnMade()
        {
        }

        private void InitColorScheme_000() => SetProperty("ColorScheme", Make.New<ColorScheme>(null));

        private void InitColorSchemeFrom_000(IColorScheme? colorScheme) => InitFrom("ColorScheme", colorScheme);

        private void InitColorSchemeFromInherited_000() => InitFromInherited("ColorScheme");

        private void InitFontScheme_000() => SetProperty("FontScheme", Make.New<FontScheme>(null));

        private void InitFontSchemeFrom_000(IFontScheme? fontScheme) => InitFrom("FontScheme", fontScheme);

        private void InitFontSchemeFromInherited_000() => InitFromInherited("FontScheme");

        private void InitFormatScheme_000() => SetProperty("FormatScheme", Make.New<FormatScheme>(null));

        private void InitFormatSchemeFrom_000(IFormatScheme? formatScheme) => InitFrom("FormatScheme", formatScheme);

        private void InitFormatSchemeFromInherited_000() => InitFromInherited("FormatScheme");

        private void Clear_000()
        {
            foreach (string name in ThemeResolution.Schemes)
                SetProperty(name, null);
        }

        private bool IsEmpty_Get() => Array.TrueForAll(ThemeResolution.Schemes, name => ThemeResolution.SchemeOf(this, name) == null);

        private void InitFrom(string name, object? scheme)
        {
            if (scheme is not StandInObject source)
                throw new ArgumentNullException(name == "ColorScheme" ? "colorScheme" : name == "FontScheme" ? "fontScheme" : "formatScheme");
            SetProperty(name, Make.Clone(source));
        }

        private void InitFromInherited(string name) =>
            SetProperty(name, Make.Clone(ThemeResolution.Inherited(this, name)
                ?? throw new InvalidOperationException("The theme belongs to no slide, layout, notes slide or chart to inherit from.")));
    }
}

namespace Ostrel.StandIn.Unregistered.Theme
{
    /// <summary>The resolved theme: its colour scheme stands for every style colour alike.</summary>
    internal sealed partial class IThemeEffectiveDataImpl
    {
        private Ostrel.Pagora.Theme.IColorSchemeEffectiveData? GetColorScheme_000(System.Drawing.Color styleColor) =>
            GetProperty<Ostrel.Pagora.Theme.IColorSchemeEffectiveData>("ColorScheme");
    }
}
