using System;
using System.Drawing;
using Ostrel.Pagora;
using Ostrel.Pagora.Theme;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Which theme an object with a theme (a slide, layout, notes slide,
    /// master or chart) shows. A master shows its own theme (made with it and
    /// kept in its store under "Theme"), or its manager's override theme
    /// while that is switched on. Every other object shows, scheme by scheme,
    /// what its own override theme holds and otherwise what its parent shows:
    /// a slide's parent is its layout, a layout's its master, a notes slide's
    /// and a chart's the slide they stand on; an object without one falls
    /// back to the first master of its presentation.
    /// </summary>
    internal static class ThemeResolution
    {
        /// <summary>The store keys (and managed property names) of a theme's three schemes.</summary>
        public static readonly string[] Schemes = { "ColorScheme", "FontScheme", "FormatScheme" };

        /// <summary>
        /// The colour a scheme colour stands for at `colour`: the colour of
        /// its slot in the colour scheme shown by the first object with a
        /// theme that holds it (the first master of its presentation when
        /// nothing between has one); null for a colour of a colour scheme
        /// itself, a member without a slot (STYLE_COLOR) or a colour that
        /// belongs to no presentation.
        /// </summary>
        public static Color? SchemeColorAt(StandInObject colour, SchemeColor member)
        {
            if (colour.Owner is ColorScheme)
                return null;
            StandInObject? themeable = Owners.FirstOf(colour, typeof(IThemeable), includeStart: false) as StandInObject
                ?? (Owners.FirstOf(colour, typeof(Presentation), includeStart: false) is Presentation presentation ? FirstMasterOf(presentation) : null);
            return themeable == null ? null : SlotColor(themeable, member);
        }

        /// <summary>The colour `member` stands for in the colour scheme `themeable` shows; null for a member without a slot or when it shows none.</summary>
        public static Color? SlotColor(StandInObject themeable, SchemeColor member) =>
            SlotOf(member) is string slot && SchemeShownBy(themeable, "ColorScheme") is ColorScheme scheme
                ? LibraryCalls.Child<ColorFormat>(scheme, slot).CurrentColor
                : null;

        /// <summary>The colour of a colour scheme that a scheme colour names (the text and background colours are its dark and light ones).</summary>
        private static string? SlotOf(SchemeColor member)
        {
            SchemeColor start = member switch
            {
                SchemeColor.BACKGROUND1 => SchemeColor.LIGHT1,
                SchemeColor.TEXT1 => SchemeColor.DARK1,
                SchemeColor.BACKGROUND2 => SchemeColor.LIGHT2,
                SchemeColor.TEXT2 => SchemeColor.DARK2,
                _ => member,
            };
            return Array.Find(ColorScheme.Colors, color => color.Start == start).Name;
        }

        /// <summary>The own theme of a master slide (of any kind).</summary>
        public static MasterTheme OwnThemeOf(StandInObject master) => LibraryCalls.Child<MasterTheme>(master, "Theme");

        /// <summary>The effective data of what `themeable` shows: each scheme as its effective view.</summary>
        public static IThemeEffectiveData EffectiveOf(StandInObject themeable) =>
            Effective(themeable, name => SchemeShownBy(themeable, name));

        /// <summary>The effective data of a theme, its missing schemes taken from what its owner inherits.</summary>
        public static IThemeEffectiveData EffectiveOf(Theme theme) =>
            Effective(theme, name => SchemeOf(theme, name) ?? Inherited(theme, name));

        /// <summary>The scheme `name` that an override theme inherits: what the parent of its manager's owner shows.</summary>
        public static StandInObject? Inherited(Theme theme, string name)
        {
            if (theme.Owner is not StandInObject manager || manager.Owner is not StandInObject themeable)
                return null;
            StandInObject? parent = ParentOf(themeable);
            return parent == null ? null : SchemeShownBy(parent, name);
        }

        /// <summary>A theme's own scheme: a master theme has all three from the start, an override theme those initialised.</summary>
        public static StandInObject? SchemeOf(Theme theme, string name) => LibraryCalls.Kept<StandInObject>(theme, name);

        /// <summary>A theme view owns each scheme's view it holds, as a format's view owns its sub-formats' views.</summary>
        private static IThemeEffectiveData Effective(StandInObject owner, Func<string, StandInObject?> scheme)
        {
            var view = Make.New<Ostrel.StandIn.Unregistered.Theme.IThemeEffectiveDataImpl>(owner);
            foreach (string name in Schemes)
                view.PropertyStore[name] = scheme(name) is StandInObject found ? EffectiveData.Under(view, found) : null;
            return view;
        }

        private static StandInObject? SchemeShownBy(StandInObject themeable, string name)
        {
            if (IsMaster(themeable))
                return SchemeOf(ThemeOfMaster(themeable), name);
            if (LibraryCalls.Get(themeable, "ThemeManager") is StandInObject manager
                && LibraryCalls.Kept<OverrideTheme>(manager, "OverrideTheme") is OverrideTheme own
                && SchemeOf(own, name) is StandInObject found)
                return found;
            StandInObject? parent = ParentOf(themeable);
            return parent == null ? null : SchemeShownBy(parent, name);
        }

        /// <summary>The theme a master shows: its manager's override theme while switched on, else its own.</summary>
        public static Theme ThemeOfMaster(StandInObject master)
        {
            if (LibraryCalls.Get(master, "ThemeManager") is MasterThemeManager manager && manager.Overrides is MasterTheme theme)
                return theme;
            return OwnThemeOf(master);
        }

        private static bool IsMaster(StandInObject themeable) =>
            themeable is MasterSlide or MasterNotesSlide or MasterHandoutSlide;

        private static StandInObject? ParentOf(StandInObject themeable)
        {
            StandInObject? parent = themeable switch
            {
                Slide slide => LibraryCalls.Get(slide, "LayoutSlide") as StandInObject,
                LayoutSlide layout => LibraryCalls.Get(layout, "MasterSlide") as StandInObject,
                _ when IsMaster(themeable) => null,
                _ => Owners.FirstOf(themeable, typeof(IBaseSlide), includeStart: false) as StandInObject,
            };
            if (parent != null || IsMaster(themeable))
                return parent;
            return Owners.FirstOf(themeable, typeof(Presentation), includeStart: false) is Presentation presentation
                ? FirstMasterOf(presentation)
                : null;
        }

        /// <summary>
        /// Accent `k` (0 to 5) of the colour scheme that `themeable` shows,
        /// or of a new document's theme when it shows none.
        /// </summary>
        public static Color AccentOf(StandInObject themeable, int k)
        {
            SchemeColor accent = ColorScheme.Colors[4 + k].Start;
            return SlotColor(themeable, accent) ?? ColorNames.Scheme(accent);
        }

        /// <summary>The first master slide of a presentation, or null when it has none.</summary>
        public static MasterSlide? FirstMasterOf(Presentation presentation)
        {
            var masters = LibraryCalls.Child<MasterSlideCollection>(presentation, "Masters");
            return masters.ItemList.Count > 0 ? masters.ItemList[0] as MasterSlide : null;
        }
    }
}
