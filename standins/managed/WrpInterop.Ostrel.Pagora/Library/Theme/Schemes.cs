using System.Drawing;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Theme
{
    /// <summary>
    /// A colour scheme holds its twelve colours from the start, each an
    /// editable colour of its own: those of a new document's theme.
    /// </summary>
    public partial class ColorScheme
    {
        /// <summary>The colours in table order, with the scheme colour each starts as.</summary>
        internal static readonly (string Name, SchemeColor Start)[] Colors =
        {
            ("Dark1", SchemeColor.DARK1), ("Light1", SchemeColor.LIGHT1), ("Dark2", SchemeColor.DARK2),
            ("Light2", SchemeColor.LIGHT2), ("Accent1", SchemeColor.ACCENT1), ("Accent2", SchemeColor.ACCENT2),
            ("Accent3", SchemeColor.ACCENT3), ("Accent4", SchemeColor.ACCENT4), ("Accent5", SchemeColor.ACCENT5),
            ("Accent6", SchemeColor.ACCENT6), ("Hyperlink", SchemeColor.HYPERLINK),
            ("FollowedHyperlink", SchemeColor.FOLLOWED_HYPERLINK),
        };

        protected internal override void OnMade()
        {
            base.OnMade();
            foreach ((string name, SchemeColor start) in Colors)
                LibraryCalls.Child<ColorFormat>(this, name).SetColor(ColorNames.Scheme(start));
        }

        /// <summary>Gives each colour the colour of the same name in `other`.</summary>
        internal void TakeColorsOf(ColorScheme other)
        {
            foreach ((string name, _) in Colors)
                LibraryCalls.Child<ColorFormat>(this, name).SetColor(LibraryCalls.Child<ColorFormat>(other, name).CurrentColor);
        }

        /// <summary>Sets the twelve colours, in table order, from RGB values.</summary>
        internal void SetColors(params int[] rgb)
        {
            for (int k = 0; k < Colors.Length; k++)
                LibraryCalls.Child<ColorFormat>(this, Colors[k].Name).SetColor(Color.FromArgb(unchecked((int)0xFF000000) | rgb[k]));
        }
    }

    /// <summary>
    /// A font scheme starts as a new document's: named "Office", with Calibri
    /// Light for headings (major) and Calibri for body text (minor).
    /// </summary>
    public partial class FontScheme
    {
        protected internal override void OnMade()
        {
            base.OnMade();
            SetProperty("Name", "Office");
            SetLatin(LibraryCalls.Child<Fonts>(this, "Major"), "Calibri Light");
            SetLatin(LibraryCalls.Child<Fonts>(this, "Minor"), "Calibri");
        }

        private static void SetLatin(Fonts fonts, string name) =>
            fonts.SetProperty("LatinFont", Make.New<FontData>(null, ("FontName", name)));
    }

    /// <summary>
    /// A format scheme holds three styles in each of its collections from the
    /// start: solid and gradient fills in the style colour, lines of growing
    /// width, effect styles of which the third casts an outer shadow, and
    /// background fills.
    /// </summary>
    public partial class FormatScheme
    {
        protected internal override void OnMade()
        {
            base.OnMade();
            SeedFills(LibraryCalls.Child<FillFormatCollection>(this, "FillStyles"), FillType.SOLID, FillType.GRADIENT, FillType.GRADIENT);
            Make.Seed<LineFormat>(LibraryCalls.Child<LineFormatCollection>(this, "LineStyles"), 3,
                (line, k) => line.SetProperty("Width", 0.5 * (k + 1)));
            Make.Seed<EffectStyle>(LibraryCalls.Child<EffectStyleCollection>(this, "EffectStyles"), 3, (style, k) =>
            {
                if (k == 2)
                    LibraryCalls.Call(LibraryCalls.Child<EffectFormat>(style, "EffectFormat"), "EnableOuterShadowEffect", 0);
            });
            SeedFills(LibraryCalls.Child<FillFormatCollection>(this, "BackgroundFillStyles"), FillType.SOLID, FillType.SOLID, FillType.GRADIENT);
        }

        private static void SeedFills(FillFormatCollection fills, params FillType[] types) =>
            Make.Seed<FillFormat>(fills, types.Length, (fill, k) =>
            {
                fill.SetProperty("FillType", types[k]);
                LibraryCalls.Child<ColorFormat>(fill, "SolidFillColor").SetScheme(SchemeColor.STYLE_COLOR);
            });
    }

    /// <summary>
    /// The extra colour schemes of a master theme: a new document's theme
    /// offers two, "Office 2007 - 2010" and "Grayscale".
    /// </summary>
    public partial class ExtraColorSchemeCollection
    {
        protected internal override void OnMade()
        {
            base.OnMade();
            Make.Seed<ExtraColorScheme>(this, 2, (extra, k) =>
            {
                var colors = LibraryCalls.Child<ColorScheme>(extra, "ColorScheme");
                if (k == 0)
                {
                    extra.SetProperty("Name", "Office 2007 - 2010");
                    colors.SetColors(0x000000, 0xFFFFFF, 0x1F497D, 0xEEECE1, 0x4F81BD, 0xC0504D,
                                     0x9BBB59, 0x8064A2, 0x4BACC6, 0xF79646, 0x0000FF, 0x800080);
                }
                else
                {
                    extra.SetProperty("Name", "Grayscale");
                    colors.SetColors(0x000000, 0xFFFFFF, 0x000000, 0xF8F8F8, 0xDDDDDD, 0xB2B2B2,
                                     0x969696, 0x808080, 0x5F5F5F, 0x4D4D4D, 0x5F5F5F, 0x919191);
                }
            });
        }
    }

    /// <summary>
    /// An effect style holds its effect and 3-D formats from the start; its
    /// effective data holds their own effective views (EffectiveData).
    /// </summary>
    public partial class EffectStyle
    {
        protected internal override void OnMade()
        {
            base.OnMade();
            LibraryCalls.Child<EffectFormat>(this, "EffectFormat");
            LibraryCalls.Child<ThreeDFormat>(this, "ThreeDFormat");
        }
    }
}

namespace Ostrel.StandIn.Unregistered.Theme
{
    /// <summary>The resolved format scheme: its style collections stand for every style colour alike.</summary>
    internal sealed partial class IFormatSchemeEffectiveDataImpl
    {
        private object? GetFillStyles_000(Color styleColor) => GetProperty<object>("FillStyles");

        private object? GetLineStyles_000(Color styleColor) => GetProperty<object>("LineStyles");

        private object? GetEffectStyles_000(Color styleColor) => GetProperty<object>("EffectStyles");

        private object? GetBackgroundFillStyles_000(Color styleColor) => GetProperty<object>("BackgroundFillStyles");
    }
}
