"""What themes do in the managed stand-in: the theme and its name kept by the
document, effective views as snapshots of every scheme with a new
document's colours, fonts and styles, override themes that start empty,
take copies of schemes and are cleared, the master's override made when
switched on and shown while on, extra colour schemes applied to the master
or the override theme, and a font scheme's script fonts."""

import unittest

import ostrel.pagora as p
from ostrel_testing import reopened
from theme_testing import COLOURS, STYLE, ThemeCase, hex_rgb, rgb

T = p.theme


class ThemeTest(ThemeCase):
    def test_the_theme_and_its_name_are_kept_by_the_document(self):
        self.theme.name = "Night"
        self.theme.color_scheme.accent1.color = STYLE
        self.theme.font_scheme.major.latin_font = p.FontData("Georgia")
        back = reopened(self.deck).master_theme
        self.assertEqual((back.name, rgb(back.color_scheme.accent1.color), back.font_scheme.major.latin_font.font_name),
                         ("Night", rgb(STYLE), "Georgia"))

    def test_the_effective_view_is_a_snapshot_of_every_scheme(self):
        theme = self.theme
        view = theme.get_effective()
        theme.color_scheme.accent1.color = STYLE
        self.assertIs(type(view), T.IThemeEffectiveData)
        self.assertFalse(hasattr(view, "color_scheme"))
        colours = view.get_color_scheme(style_color=STYLE)
        self.assertIs(type(colours), T.IColorSchemeEffectiveData)
        self.assertEqual([rgb(getattr(colours, name)) for name, _ in COLOURS], [hex_rgb(v) for _, v in COLOURS])
        self.assertEqual(rgb(theme.get_effective().get_color_scheme(STYLE).accent1), rgb(STYLE))
        fonts = view.font_scheme
        self.assertEqual((type(fonts), fonts.name), (T.IFontSchemeEffectiveData, "Office"))
        self.assertEqual((type(fonts.major), fonts.major.latin_font.font_name, fonts.minor.latin_font.font_name),
                         (p.IFontsEffectiveData, "Calibri Light", "Calibri"))
        formats = view.format_scheme
        self.assertIs(type(formats), T.IFormatSchemeEffectiveData)
        kinds = {"get_fill_styles": (T.IFillFormatCollectionEffectiveData, p.IFillFormatEffectiveData),
                 "get_line_styles": (T.ILineFormatCollectionEffectiveData, p.ILineFormatEffectiveData),
                 "get_effect_styles": (T.IEffectStyleCollectionEffectiveData, T.IEffectStyleEffectiveData),
                 "get_background_fill_styles": (T.IFillFormatCollectionEffectiveData, p.IFillFormatEffectiveData)}
        for name, (collection, element) in kinds.items():
            with self.subTest(name):
                styles = getattr(formats, name)(STYLE)
                self.assertEqual((type(styles), len(styles), {type(s) for s in styles}), (collection, 3, {element}))
        effects = formats.get_effect_styles(STYLE)
        self.assertEqual([e.effect_format.outer_shadow_effect is None for e in effects], [True, True, False])
        self.assertIs(type(effects[2].effect_format.outer_shadow_effect), p.effects.IOuterShadowEffectiveData)
        self.assertEqual([line.width for line in formats.get_line_styles(STYLE)], [0.5, 1.0, 1.5])

    def test_an_override_theme_starts_empty_and_takes_schemes(self):
        deck = self.deck
        slide = deck.slides[0]
        manager = slide.theme_manager
        theme = manager.override_theme
        self.assertIs(type(theme), T.OverrideTheme)
        self.assertIsInstance(theme, T.Theme)
        self.assertEqual(manager.override_theme, theme)
        self.assertIs(theme.is_empty, True)
        self.assertIs(manager.is_override_theme_enabled, False)
        self.assertEqual((theme.color_scheme, theme.font_scheme, theme.format_scheme), (None, None, None))
        self.assertEqual(theme.presentation, deck)
        theme.init_color_scheme_from(self.theme.color_scheme)
        self.assertIs(theme.is_empty, False)
        self.assertIs(manager.is_override_theme_enabled, True)
        self.assertIs(type(theme.color_scheme), T.ColorScheme)
        self.assertNotEqual(theme.color_scheme, self.theme.color_scheme)  # a copy
        theme.color_scheme.accent1.color = STYLE
        self.assertEqual(rgb(self.theme.color_scheme.accent1.color), hex_rgb(0x4472C4))
        self.assertEqual(rgb(slide.create_theme_effective().get_color_scheme(STYLE).accent1), rgb(STYLE))
        self.assertEqual(rgb(slide.layout_slide.create_theme_effective().get_color_scheme(STYLE).accent1), hex_rgb(0x4472C4))
        self.assertEqual(rgb(manager.create_theme_effective().get_color_scheme(STYLE).accent1), rgb(STYLE))
        self.assertEqual(theme.get_effective().font_scheme.major.latin_font.font_name, "Calibri Light")  # inherited
        theme.init_font_scheme_from_inherited()
        self.assertEqual(theme.font_scheme.major.latin_font.font_name, "Calibri Light")
        theme.init_format_scheme()
        self.assertEqual(len(theme.format_scheme.fill_styles), 3)
        theme.clear()
        self.assertIs(theme.is_empty, True)
        self.assertEqual(rgb(slide.create_theme_effective().get_color_scheme(STYLE).accent1), hex_rgb(0x4472C4))


class ThemeManagerTest(ThemeCase):
    def test_the_master_override_is_made_when_switched_on_and_shown_while_on(self):
        master = self.deck.masters[0]
        manager = master.theme_manager
        layout = master.layout_slides[0]
        self.assertIsNone(manager.override_theme)
        self.assertIs(manager.is_override_theme_enabled, False)
        manager.is_override_theme_enabled = True
        override = manager.override_theme
        self.assertIs(type(override), T.MasterTheme)
        self.assertNotEqual(override, self.deck.master_theme)
        override.color_scheme.accent1.color = STYLE

        def accent():
            return rgb(layout.create_theme_effective().get_color_scheme(STYLE).accent1)

        self.assertEqual(accent(), rgb(STYLE))
        manager.is_override_theme_enabled = False
        self.assertEqual(accent(), hex_rgb(0x4472C4))
        manager.override_theme = None
        self.assertIsNone(manager.override_theme)

    def test_extra_colour_schemes_are_applied_to_the_master_or_the_override_theme(self):
        deck = self.deck
        extras = deck.master_theme.extra_color_schemes
        self.assertEqual([(type(e), e.name) for e in extras],
                         [(T.ExtraColorScheme, "Office 2007 - 2010"), (T.ExtraColorScheme, "Grayscale")])
        self.assertIs(type(extras[0].color_scheme), T.ColorScheme)
        slide_manager = deck.slides[0].theme_manager
        slide_manager.apply_color_scheme(scheme=extras[0])
        self.assertEqual(rgb(slide_manager.override_theme.color_scheme.accent1.color), hex_rgb(0x4F81BD))
        self.assertEqual(rgb(deck.master_theme.color_scheme.accent1.color), hex_rgb(0x4472C4))
        deck.masters[0].theme_manager.apply_color_scheme(extras[1])
        self.assertEqual(rgb(deck.master_theme.color_scheme.accent1.color), hex_rgb(0xDDDDDD))
        self.assertEqual(rgb(deck.slides[0].layout_slide.create_theme_effective().get_color_scheme(STYLE).accent1),
                         hex_rgb(0xDDDDDD))
        with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(.*ArgumentNullException"):
            slide_manager.apply_color_scheme(None)


class SchemeTest(ThemeCase):
    def test_the_theme_fonts_of_a_font_scheme(self):
        fonts = self.theme.font_scheme
        self.assertEqual((fonts.name, type(fonts.major), type(fonts.minor)), ("Office", p.Fonts, p.Fonts))
        major = fonts.major
        self.assertEqual((major.latin_font.font_name, fonts.minor.latin_font.font_name), ("Calibri Light", "Calibri"))
        self.assertIsNone(major.east_asian_font)
        major.east_asian_font = p.FontData("Yu Gothic")
        major.set_script_font("Jpan", "Yu Gothic")
        major.set_script_font("Hang", "Malgun Gothic")
        major.set_script_font("Jpan", "Meiryo")
        self.assertEqual((major.get_script_font("Jpan"), major.get_script_font("Arab")), ("Meiryo", None))
        self.assertEqual([(pair.key, pair.value) for pair in major.get_script_font_map()],
                         [("Jpan", "Meiryo"), ("Hang", "Malgun Gothic")])
        major.remove_script_font("Jpan")
        self.assertEqual([pair.key for pair in major.get_script_font_map()], ["Hang"])
        interface = T.IFontScheme._cast_to(fonts).value
        interface.name = None
        self.assertIsNone(fonts.name)
        interface.name = ""
        self.assertEqual(fonts.name, "")
        view = self.theme.get_effective().font_scheme
        self.assertEqual((view.name, view.major.east_asian_font.font_name), ("", "Yu Gothic"))


if __name__ == "__main__":
    unittest.main()
