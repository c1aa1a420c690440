using System;
using System.Collections.Generic;
using System.Drawing;
using System.Globalization;
using System.Linq;
using Ostrel.Pagora;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The colours the named colour members stand for: a preset colour is the
    /// web colour of its name, a system colour the .NET system colour of the
    /// element it names, a scheme colour the colour of the default Office
    /// theme for its slot.
    /// </summary>
    internal static class ColorNames
    {
        private static readonly Dictionary<SystemColor, KnownColor> s_system = new()
        {
            [SystemColor.SCROLL_BAR] = KnownColor.ScrollBar,
            [SystemColor.BACKGROUND] = KnownColor.Desktop,
            [SystemColor.ACTIVE_CAPTION] = KnownColor.ActiveCaption,
            [SystemColor.INACTIVE_CAPTION] = KnownColor.InactiveCaption,
            [SystemColor.MENU] = KnownColor.Menu,
            [SystemColor.WINDOW] = KnownColor.Window,
            [SystemColor.WINDOW_FRAME] = KnownColor.WindowFrame,
            [SystemColor.MENU_TEXT] = KnownColor.MenuText,
            [SystemColor.WINDOW_TEXT] = KnownColor.WindowText,
            [SystemColor.CAPTION_TEXT] = KnownColor.ActiveCaptionText,
            [SystemColor.ACTIVE_BORDER] = KnownColor.ActiveBorder,
            [SystemColor.INACTIVE_BORDER] = KnownColor.InactiveBorder,
            [SystemColor.APP_WORKSPACE] = KnownColor.AppWorkspace,
            [SystemColor.HIGHLIGHT] = KnownColor.Highlight,
            [SystemColor.HIGHLIGHT_TEXT] = KnownColor.HighlightText,
            [SystemColor.BTN_FACE] = KnownColor.ButtonFace,
            [SystemColor.BTN_SHADOW] = KnownColor.ButtonShadow,
            [SystemColor.GRAY_TEXT] = KnownColor.GrayText,
            [SystemColor.BTN_TEXT] = KnownColor.ControlText,
            [SystemColor.INACTIVE_CAPTION_TEXT] = KnownColor.InactiveCaptionText,
            [SystemColor.BTN_HIGHLIGHT] = KnownColor.ButtonHighlight,
            [SystemColor.THREE_D_DK_SHADOW] = KnownColor.ControlDarkDark,
            [SystemColor.THREE_D_LIGHT] = KnownColor.ControlLight,
            [SystemColor.INFO_TEXT] = KnownColor.InfoText,
            [SystemColor.INFO_BK] = KnownColor.Info,
            [SystemColor.HOT_LIGHT] = KnownColor.HotTrack,
            [SystemColor.GRADIENT_ACTIVE_CAPTION] = KnownColor.GradientActiveCaption,
            [SystemColor.GRADIENT_INACTIVE_CAPTION] = KnownColor.GradientInactiveCaption,
            [SystemColor.MENU_HIGHLIGHT] = KnownColor.MenuHighlight,
            [SystemColor.MENU_BAR] = KnownColor.MenuBar,
        };

        private static readonly Dictionary<SchemeColor, int> s_scheme = new()
        {
            [SchemeColor.BACKGROUND1] = 0xFFFFFF,
            [SchemeColor.TEXT1] = 0x000000,
            [SchemeColor.BACKGROUND2] = 0xE7E6E6,
            [SchemeColor.TEXT2] = 0x44546A,
            [SchemeColor.ACCENT1] = 0x4472C4,
            [SchemeColor.ACCENT2] = 0xED7D31,
            [SchemeColor.ACCENT3] = 0xA5A5A5,
            [SchemeColor.ACCENT4] = 0xFFC000,
            [SchemeColor.ACCENT5] = 0x5B9BD5,
            [SchemeColor.ACCENT6] = 0x70AD47,
            [SchemeColor.HYPERLINK] = 0x0563C1,
            [SchemeColor.FOLLOWED_HYPERLINK] = 0x954F72,
            [SchemeColor.STYLE_COLOR] = 0x000000,
            [SchemeColor.DARK1] = 0x000000,
            [SchemeColor.LIGHT1] = 0xFFFFFF,
            [SchemeColor.DARK2] = 0x44546A,
            [SchemeColor.LIGHT2] = 0xE7E6E6,
        };

        /// <summary>ALICE_BLUE is the web colour AliceBlue; NOT_DEFINED (or a value no member has) is black.</summary>
        public static Color Preset(PresetColor preset)
        {
            string? name = Enum.GetName(preset);
            if (name == null || preset == PresetColor.NOT_DEFINED)
                return Color.Black;
            Color known = Color.FromName(string.Concat(name.Split('_').Select(word =>
                word[..1] + word[1..].ToLower(CultureInfo.InvariantCulture))));
            return known.IsKnownColor ? Color.FromArgb(known.ToArgb()) : Color.Black;
        }

        public static Color System(SystemColor system) =>
            s_system.TryGetValue(system, out KnownColor known) ? Color.FromArgb(Color.FromKnownColor(known).ToArgb()) : Color.Black;

        public static Color Scheme(SchemeColor scheme) =>
            Color.FromArgb(unchecked((int)0xFF000000) | (s_scheme.TryGetValue(scheme, out int rgb) ? rgb : 0));

        /// <summary>The colour of hue (degrees), saturation and luminance (fractions of 1).</summary>
        public static Color FromHsl(int alpha, float hue, float saturation, float luminance)
        {
            double h = ((hue % 360) + 360) % 360 / 360.0;
            double s = Math.Clamp(saturation, 0f, 1f);
            double l = Math.Clamp(luminance, 0f, 1f);
            double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
            double p = 2 * l - q;
            return Color.FromArgb(alpha, Channel(p, q, h + 1 / 3.0), Channel(p, q, h), Channel(p, q, h - 1 / 3.0));
        }

        private static int Channel(double p, double q, double t)
        {
            t = t < 0 ? t + 1 : t > 1 ? t - 1 : t;
            double value = t < 1 / 6.0 ? p + (q - p) * 6 * t : t < 0.5 ? q : t < 2 / 3.0 ? p + (q - p) * (2 / 3.0 - t) * 6 : p;
            return (int)Math.Round(value * 255);
        }
    }
}
