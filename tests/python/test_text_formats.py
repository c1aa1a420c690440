"""The text formats against the managed stand-in: the base portion format and
the portion format, bullets, paragraph and text-frame formats, bulk text
formatting; each read and write round trip through the stand-in's store, the
converters' refusals, the members shared between a class and its interface
(which host the journal shows them reaching), and the effective views,
whose tri-state flags read as bools and colours as Color values."""

import unittest

import ostrel.solenx

import ostrel.pagora as p
from leak_check import LeakCheckMixin
from ostrel_testing import run_journaled

BLUE = ostrel.solenx.Color.from_argb(255, 0, 0, 255)


def scenario(code):
    return run_journaled("import ostrel.pagora as p\n" + code)


def entry(line):
    """'WrpCs_X.get_Y' of a journal line."""
    return line.split(" ")[0]


# Property, a value it round-trips, a value its converter refuses and the refusal.
PORTION_FORMAT_VALUES = [
    ("font_bold", p.NullableBool.TRUE, True, "can't build NullableBool value from 'bool'"),
    ("kumimoji", p.NullableBool.NOT_DEFINED, 1, "can't build NullableBool value from 'int'"),
    ("font_underline", p.TextUnderlineType.DOUBLE, 3, "can't build TextUnderlineType value from 'int'"),
    ("font_height", 18.0, "18", "numeric argument expected, got 'str'"),
    ("escapement", 0.10000000149011612, True, "numeric argument expected, got 'bool'"),
    ("language_id", "en-GB", 5, "can't build String from 'int'"),
    ("language_id", None, b"x", "can't build String from 'bytes'"),
    ("spell_check", True, 1, "can't build bool from 'int'"),
    ("bookmark_id", "mark", 1.0, "can't build String from 'float'"),
    ("smart_tag_clean", False, None, "can't build bool from 'NoneType'"),
]


class PortionFormatTest(unittest.TestCase):
    def test_values_round_trip_and_refusals_leave_them(self):
        fmt = p.PortionFormat()
        for name, value, wrong, message in PORTION_FORMAT_VALUES:
            with self.subTest(name):
                setattr(fmt, name, value)
                self.assertEqual(getattr(fmt, name), value)
                with self.assertRaises(TypeError) as caught:
                    setattr(fmt, name, wrong)
                self.assertEqual(str(caught.exception), message)
                self.assertEqual(getattr(fmt, name), value)
        fmt.font_height = 0.1
        self.assertEqual(fmt.font_height, 0.10000000149011612)

    def test_the_class_inherits_the_base_and_the_interface_shares_it(self):
        fmt = p.PortionFormat()
        self.assertIsInstance(fmt, p.BasePortionFormat)
        self.assertIsInstance(fmt, p.PVIObject)
        self.assertNotIsInstance(fmt, p.IPortionFormat)
        interface = p.IPortionFormat._cast_to(fmt).value
        self.assertFalse(hasattr(interface, "slide") or hasattr(interface, "presentation"))
        self.assertIs(type(fmt.as_i_base_portion_format), p.PortionFormat)
        self.assertIs(type(fmt.as_i_hyperlink_container), p.PortionFormat)
        for name in ("highlight_color", "line_format", "fill_format", "effect_format"):
            with self.subTest(name), self.assertRaises(AttributeError):
                setattr(fmt, name, None)
        for missing in ("smart_tag_clean",):
            self.assertFalse(hasattr(p.IBasePortionFormat, missing))
        for cls in (p.BasePortionFormat, p.IBasePortionFormat, p.IPortionFormat, p.IBulletFormat, p.BulletFormat):
            with self.subTest(cls.__name__), self.assertRaisesRegex(TypeError, "type has no available constructor"):
                cls()
        with self.assertRaisesRegex(TypeError, r"cannot convert from  'int' to 'ostrel.pagora.IBasePortionFormat'"):
            p.IBasePortionFormat._reinterpret_obj(5)

    def test_shared_accessors_reach_the_declaring_hosts(self):
        _, calls = scenario(
            "f = p.PortionFormat()\n"
            "f.font_bold = p.NullableBool.TRUE\n"
            "i = p.IPortionFormat._cast_to(f).value\n"
            "i.font_bold\n"
            "i.hyperlink_click = None\n"
            "f.as_i_base_portion_format\n")
        self.assertEqual([entry(line) for line in calls if "FontBold" in line or "Hyperlink" in line or "AsIBase" in line],
                         ["WrpCs_BasePort_2DC1E9C9.set_FontBold", "WrpCs_IBasePor_C455B6D0.get_FontBold",
                          "WrpCs_IHyperli_0A61B97E.set_HyperlinkClick", "WrpCs_IPortion_F9006F6C.get_AsIBasePortionFormat"])
        self.assertIn("value=TRUE", next(line for line in calls if "set_FontBold" in line))

    def test_hyperlinks_and_fonts(self):
        fmt = p.PortionFormat()
        fmt.hyperlink_click = p.Hyperlink("https://example.org")
        self.assertEqual(fmt.hyperlink_click.external_url, "https://example.org")
        fmt.hyperlink_click = None
        self.assertIsNone(fmt.hyperlink_click)
        with self.assertRaisesRegex(TypeError, r"can't build IHyperlink value from 'str'"):
            fmt.hyperlink_mouse_over = "https://example.org"
        fmt.east_asian_font = p.FontData("MS Gothic")
        self.assertEqual(fmt.east_asian_font.font_name, "MS Gothic")

    def test_effective_view_resolves_the_format(self):
        fmt = p.PortionFormat()
        fmt.font_bold = p.NullableBool.TRUE
        fmt.font_italic = p.NullableBool.NOT_DEFINED
        fmt.text_cap_type = p.TextCapType.NOT_DEFINED
        fmt.font_height = 32
        fmt.highlight_color.color = BLUE
        fmt.fill_format.fill_type = p.FillType.SOLID
        fmt.fill_format.solid_fill_color.color = BLUE
        effective = fmt.get_effective()
        self.assertIs(type(effective), p.IPortionFormatEffectiveData)
        self.assertIsNot(effective, fmt.get_effective())
        self.assertEqual((effective.font_bold, effective.font_italic, effective.smart_tag_clean), (True, False, False))
        self.assertIs(effective.text_cap_type, p.TextCapType.NONE)
        self.assertEqual(effective.font_height, 32.0)
        self.assertEqual(effective.highlight_color.argb, BLUE.argb)
        self.assertIs(type(effective.fill_format), p.IFillFormatEffectiveData)
        self.assertEqual((effective.fill_format.fill_type, effective.fill_format.solid_fill_color.argb),
                         (p.FillType.SOLID, BLUE.argb))
        # an effective view is of no registered class: its base view comes back as the declared interface
        self.assertIs(type(effective.as_i_base_portion_format_effective_data), p.IBasePortionFormatEffectiveData)
        self.assertFalse(hasattr(effective, "spell_check"))
        with self.assertRaises(AttributeError):
            effective.font_bold = True
        fmt.font_bold = p.NullableBool.FALSE  # a snapshot: the view read before keeps its value
        self.assertTrue(effective.font_bold)


class BulletFormatTest(unittest.TestCase):
    def test_bullet_values_and_their_converters(self):
        bullet = p.ParagraphFormat().bullet
        self.assertIs(type(bullet), p.BulletFormat)
        bullet.type = p.BulletType.SYMBOL
        bullet.char = "\u2022"
        bullet.numbered_bullet_start_with = -32768
        bullet.is_bullet_hard_color = p.NullableBool.TRUE
        bullet.height = 90
        self.assertEqual((bullet.type, bullet.char, bullet.numbered_bullet_start_with, bullet.height),
                         (p.BulletType.SYMBOL, "\u2022", -32768, 90.0))
        refusals = [
            ("char", "ab", TypeError, "string must contain one UTF-16 code unit"),
            ("char", "\U0001F600", TypeError, "string must contain one UTF-16 code unit"),
            ("char", None, TypeError, "can't build Char from 'NoneType'"),
            ("numbered_bullet_start_with", 40000, OverflowError, "value '40000' is out of the INT16 range"),
            ("numbered_bullet_start_with", True, TypeError, "integer argument expected, got 'bool'"),
            ("numbered_bullet_start_with", 1.0, TypeError, "integer argument expected, got 'float'"),
            ("type", 1, TypeError, "can't build BulletType value from 'int'"),
        ]
        for name, value, error, message in refusals:
            with self.subTest(name=name, value=value):
                with self.assertRaises(error) as caught:
                    setattr(bullet, name, value)
                self.assertEqual(str(caught.exception), message)
        for name in ("color", "picture"):
            with self.subTest(name), self.assertRaises(AttributeError):
                setattr(bullet, name, None)
        self.assertIsNone(bullet.apply_default_paragraph_indents_shifts())
        effective = bullet.get_effective()
        self.assertIs(type(effective), p.IBulletFormatEffectiveData)
        self.assertEqual((effective.type, effective.char, effective.is_bullet_hard_color, effective.is_bullet_hard_font),
                         (p.BulletType.SYMBOL, "\u2022", True, False))
        self.assertFalse(hasattr(effective, "color"))

    def test_class_and_interface_bind_picture_in_different_places(self):
        _, calls = scenario(
            "b = p.ParagraphFormat().bullet\n"
            "b.get_effective()\n"
            "p.IBulletFormat._cast_to(b).value.get_effective()\n")
        self.assertEqual([entry(line) for line in calls if "GetEffective" in line],
                         ["WrpCs_BulletFo_47D05D5D.call_000_GetEffective", "WrpCs_IBulletF_16AAD77F.call_000_GetEffective"])


class ParagraphFormatTest(unittest.TestCase):
    def test_values_and_the_shared_interface_members(self):
        fmt = p.ParagraphFormat()
        fmt.depth = 3
        fmt.alignment = p.TextAlignment.CENTER
        fmt.right_to_left = p.NullableBool.TRUE
        fmt.space_before = 0.1
        fmt.space_after = 2
        self.assertEqual((fmt.depth, fmt.alignment, fmt.right_to_left, fmt.space_before, fmt.space_after),
                         (3, p.TextAlignment.CENTER, p.NullableBool.TRUE, 0.10000000149011612, 2.0))
        for name, value, error, message in [
            ("depth", 40000, OverflowError, "value '40000' is out of the INT16 range"),
            ("depth", True, TypeError, "integer argument expected, got 'bool'"),
            ("alignment", 1, TypeError, "can't build TextAlignment value from 'int'"),
            ("right_to_left", True, TypeError, "can't build NullableBool value from 'bool'"),
            ("space_before", "x", TypeError, "numeric argument expected, got 'str'"),
        ]:
            with self.subTest(name=name, value=value):
                with self.assertRaises(error) as caught:
                    setattr(fmt, name, value)
                self.assertEqual(str(caught.exception), message)
        fmt.depth = -1
        self.assertEqual(fmt.depth, -1)
        self.assertIs(type(fmt.tabs), p.TabCollection)
        self.assertIs(type(fmt.default_portion_format), p.PortionFormat)
        self.assertIs(type(fmt.as_i_presentation_component), p.ParagraphFormat)
        self.assertFalse(hasattr(p.IParagraphFormat._cast_to(fmt).value, "as_i_presentation_component"))
        with self.assertRaises(TypeError):
            p.ParagraphFormat(1)

    def test_effective_view_with_bools_and_an_array_of_tabs(self):
        fmt = p.ParagraphFormat()
        fmt.right_to_left = p.NullableBool.TRUE
        fmt.alignment = p.TextAlignment.NOT_DEFINED
        fmt.tabs.add(4.0, p.TabAlignment.RIGHT)
        fmt.tabs.add(1.0, p.TabAlignment.CENTER)
        fmt.bullet.type = p.BulletType.NUMBERED
        fmt.default_portion_format.font_bold = p.NullableBool.TRUE
        effective = fmt.get_effective()
        self.assertEqual((effective.right_to_left, effective.latin_line_break), (True, False))
        self.assertIs(effective.alignment, p.TextAlignment.LEFT)
        self.assertEqual([(tab.position, tab.alignment) for tab in effective.tabs],
                         [(1.0, p.TabAlignment.CENTER), (4.0, p.TabAlignment.RIGHT)])
        self.assertEqual(type(effective.tabs).__name__, "_ArrayWrapper_F9556718")
        self.assertIs(effective.bullet.type, p.BulletType.NUMBERED)
        self.assertIs(effective.default_portion_format.font_bold, True)

    def test_bullet_depth_and_default_format_reach_the_interface_host(self):
        _, calls = scenario("f = p.ParagraphFormat()\nf.depth = 2\nf.bullet\nf.alignment = p.TextAlignment.RIGHT\n")
        self.assertEqual([entry(line) for line in calls if "Depth" in line or "Bullet" in line or "Alignment" in line],
                         ["WrpCs_IParagra_4E5F21C7.set_Depth", "WrpCs_IParagra_4E5F21C7.get_Bullet",
                          "WrpCs_Paragrap_A72B0042.set_Alignment"])


class TextFrameFormatTest(unittest.TestCase):
    def test_values_and_effective_view(self):
        fmt = p.TextFrameFormat()
        fmt.margin_left = 0.1
        fmt.column_spacing = 0.1
        fmt.column_count = 2
        fmt.wrap_text = p.NullableBool.TRUE
        fmt.anchoring_type = p.TextAnchorType.BOTTOM
        fmt.keep_text_flat = True
        self.assertEqual((fmt.margin_left, fmt.column_spacing), (0.1, 0.1))
        for name, value, message in [
            ("wrap_text", True, "can't build NullableBool value from 'bool'"),
            ("keep_text_flat", 1, "can't build bool from 'int'"),
            ("transform", 1, "can't build TextShapeType value from 'int'"),
        ]:
            with self.subTest(name), self.assertRaisesRegex(TypeError, message):
                setattr(fmt, name, value)
        with self.assertRaisesRegex(OverflowError, "value '2147483648' is out of the INT32 range"):
            fmt.column_count = 2 ** 31
        effective = fmt.get_effective()
        self.assertEqual((effective.wrap_text, effective.center_text, effective.column_count), (True, False, 2))
        self.assertEqual(effective.column_spacing, 0.10000000149011612)  # single precision in the view
        self.assertIs(effective.anchoring_type, p.TextAnchorType.BOTTOM)
        self.assertIs(type(effective.text_style), p.ITextStyleEffectiveData)
        for missing in ("three_d_format", "keep_text_flat", "rotation_angle", "transform"):
            self.assertFalse(hasattr(effective, missing), missing)
        self.assertIsInstance(fmt, p.PVIObject)
        with self.assertRaises(TypeError):
            p.TextFrameFormat(None)


class BulkTextFormattingTest(unittest.TestCase):
    def test_set_text_format_tries_portion_paragraph_then_text_frame_formats(self):
        lines, calls = scenario(
            "d = p.Presentation()\n"
            "t = d.slides[0].shapes.add_table(0, 0, [10.0], [10.0])\n"
            "b = p.IBulkTextFormattable._cast_to(t).value\n"
            "b.set_text_format(p.PortionFormat())\n"
            "b.set_text_format(p.ParagraphFormat())\n"
            "b.set_text_format(source=p.TextFrameFormat())\n"
            "try:\n    b.set_text_format(None)\nexcept RuntimeError:\n    pass\n"
            "try:\n    b.set_text_format(5)\nexcept TypeError as e:\n    print(e.args[0])\n")
        self.assertEqual(lines, [str([f"can't build {name} value from 'int'"
                                      for name in ("IPortionFormat", "IParagraphFormat", "ITextFrameFormat")])])
        self.assertEqual([entry(line) for line in calls if "SetTextFormat" in line],
                         [f"WrpCs_IBulkTex_93193C5E.call_00{k}_SetTextFormat" for k in (0, 1, 2, 0)])
        self.assertIn("source=<null>", [line for line in calls if "SetTextFormat" in line][-1])
        for cls in (p.IBulkTextFormattable, p.IFindResultCallback):
            with self.subTest(cls.__name__), self.assertRaisesRegex(TypeError, "type has no available constructor"):
                cls()


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_format_reads_and_effective_views_do_not_leak(self):
        fmt = p.PortionFormat()

        def round_trip():
            fmt.font_bold = p.NullableBool.TRUE
            fmt.language_id = "de-DE"
            effective = fmt.get_effective()
            effective.font_bold, effective.highlight_color, effective.latin_font
            p.ParagraphFormat().get_effective().tabs

        self.assertNoLeak(round_trip, rounds=500, warmup=50)


if __name__ == "__main__":
    unittest.main()
