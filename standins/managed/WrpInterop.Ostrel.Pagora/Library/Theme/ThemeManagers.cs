using Ostrel.Pagora.Theme;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Theme
{
    /// <summary>
    /// The theme manager of a master: its override theme is absent until one
    /// is set or the override is switched on, which makes one as a copy of
    /// the master's own theme; while switched on it is the theme the master
    /// shows. Applying an extra colour scheme gives the master's own theme
    /// that scheme's colours.
    /// </summary>
    public partial class MasterThemeManager
    {
        /// <summary>The override theme in force: the one kept, while the override is switched on.</summary>
        internal MasterTheme? Overrides =>
            GetProperty<bool>("IsOverrideThemeEnabled") ? GetProperty<MasterTheme>("OverrideTheme") : null;

        private void IsOverrideThemeEnabled_Set(bool value)
        {
            if (value && GetProperty<StandInObject>("OverrideTheme") == null)
                SetProperty("OverrideTheme", Make.Clone(ThemeResolution.OwnThemeOf(Master)));
            SetProperty("IsOverrideThemeEnabled", value);
        }

        private void ApplyColorScheme_000(IExtraColorScheme? scheme) =>
            ((ColorScheme)ThemeResolution.OwnThemeOf(Master).GetProperty<StandInObject>("ColorScheme")!).TakeColorsOf(ColorsOf(scheme));

        private IThemeEffectiveData CreateThemeEffective_000() => ThemeResolution.EffectiveOf(Master);

        private StandInObject Master => Owner ?? throw new System.InvalidOperationException("The theme manager belongs to no master.");

        internal static ColorScheme ColorsOf(IExtraColorScheme? scheme) =>
            LibraryCalls.Get(scheme ?? throw new System.ArgumentNullException(nameof(scheme)), "ColorScheme") as ColorScheme
            ?? throw new System.ArgumentException("The extra colour scheme has no colour scheme.", nameof(scheme));
    }

    /// <summary>
    /// The theme manager of a slide, layout, notes slide or chart: its
    /// override theme is made empty on the first read and is in force once
    /// it holds a scheme. Applying an extra colour scheme initialises the
    /// override theme's colour scheme from it.
    /// </summary>
    public partial class BaseOverrideThemeManager
    {
        /// <summary>The override theme kept (None once None was set), an empty one made on the first read.</summary>
        private IOverrideTheme? OverrideTheme_Get() =>
            PropertyStore.TryGetValue("OverrideTheme", out object? kept) ? kept as IOverrideTheme : LibraryCalls.Child<OverrideTheme>(this, "OverrideTheme");

        private bool IsOverrideThemeEnabled_Get() => GetProperty<OverrideTheme>("OverrideTheme") is OverrideTheme theme
            && !(bool)LibraryCalls.Get(theme, "IsEmpty")!;

        private void ApplyColorScheme_000(IExtraColorScheme? scheme)
        {
            ColorScheme colors = MasterThemeManager.ColorsOf(scheme);
            LibraryCalls.Child<OverrideTheme>(this, "OverrideTheme").SetProperty("ColorScheme", Make.Clone(colors));
        }

        private IThemeEffectiveData CreateThemeEffective_000() =>
            ThemeResolution.EffectiveOf(Owner ?? throw new System.InvalidOperationException("The theme manager belongs to nothing with a theme."));
    }
}

namespace Ostrel.Pagora
{
    /// <summary>The presentation's master theme is the theme of its first master.</summary>
    public partial class Presentation
    {
        private IMasterTheme MasterTheme_Get() =>
            ThemeResolution.FirstMasterOf(this) is MasterSlide master
                ? ThemeResolution.OwnThemeOf(master)
                : LibraryCalls.Child<MasterTheme>(this, "MasterTheme");
    }

    /// <summary>Every kind of slide shows the theme that ThemeResolution finds for it.</summary>
    public partial class BaseSlide
    {
        private IThemeEffectiveData CreateThemeEffective_000() => ThemeResolution.EffectiveOf(this);
    }
}

namespace Ostrel.Pagora.Charts
{
    /// <summary>A chart has the chart theme manager and shows the theme of the slide it stands on.</summary>
    public partial class Chart
    {
        private IOverrideThemeManager ThemeManager_Get() => LibraryCalls.Child<ChartThemeManager>(this, "ThemeManager");

        private IThemeEffectiveData CreateThemeEffective_000() => ThemeResolution.EffectiveOf(this);
    }
}
