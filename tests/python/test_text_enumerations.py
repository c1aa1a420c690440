"""The enumerations of the text model (the tri-state NullableBool, paragraph,
bullet, tab, text-frame, character and hyperlink enumerations): their members
in order, the flag arithmetic of IntFlag, what their argument converters
refuse through the properties that carry them, the eight enumeration methods,
and an enumeration whose managed wrapper type cannot be bound."""

import enum
import unittest

import ostrel.pagora as p
from ostrel_testing import binding_text, run_python

# Name, managed width in bits, members in declaration order (None: a type with
# more members than are worth listing; the count and a few values are checked
# below).
ENUMERATIONS = [
    ("NullableBool", 8, [("NOT_DEFINED", -1), ("FALSE", 0), ("TRUE", 1)]),
    ("BulletType", 8, [("NOT_DEFINED", -1), ("NONE", 0), ("SYMBOL", 1), ("NUMBERED", 2), ("PICTURE", 3)]),
    ("TabAlignment", 32, [("LEFT", 0), ("CENTER", 1), ("RIGHT", 2), ("DECIMAL", 3)]),
    ("TextAlignment", 32, [("NOT_DEFINED", -1), ("LEFT", 0), ("CENTER", 1), ("RIGHT", 2), ("JUSTIFY", 3),
                           ("JUSTIFY_LOW", 4), ("DISTRIBUTED", 5)]),
    ("FontAlignment", 32, [("DEFAULT", -1), ("AUTOMATIC", 0), ("TOP", 1), ("CENTER", 2), ("BOTTOM", 3),
                           ("BASELINE", 4)]),
    ("TextAnchorType", 8, [("NOT_DEFINED", -1), ("TOP", 0), ("CENTER", 1), ("BOTTOM", 2), ("JUSTIFIED", 3),
                           ("DISTRIBUTED", 4)]),
    ("TextAutofitType", 8, [("NOT_DEFINED", -1), ("NONE", 0), ("NORMAL", 1), ("SHAPE", 2)]),
    ("TextVerticalOverflowType", 8, [("NOT_DEFINED", -1), ("OVERFLOW", 0), ("ELLIPSIS", 1), ("CLIP", 2)]),
    ("TextVerticalType", 8, [("NOT_DEFINED", -1), ("HORIZONTAL", 0), ("VERTICAL", 1), ("VERTICAL270", 2),
                             ("WORD_ART_VERTICAL", 3), ("EAST_ASIAN_VERTICAL", 4), ("MONGOLIAN_VERTICAL", 5),
                             ("WORD_ART_VERTICAL_RIGHT_TO_LEFT", 6)]),
    ("TextCapType", 8, [("NOT_DEFINED", -1), ("NONE", 0), ("SMALL", 1), ("ALL", 2)]),
    ("TextStrikethroughType", 8, [("NOT_DEFINED", -1), ("NONE", 0), ("SINGLE", 1), ("DOUBLE", 2)]),
    ("HyperlinkColorSource", 32, [("STYLES", 0), ("PORTION_FORMAT", 1)]),
    ("NumberedBulletStyle", 8, None),
    ("TextShapeType", 8, None),
    ("TextUnderlineType", 8, None),
    ("HyperlinkActionType", 32, None),
]

# The long enumerations: member count, first, last and a few telling members.
LONG_ENUMERATIONS = {
    "NumberedBulletStyle": (42, ("NOT_DEFINED", -1), ("BULLET_HINDI_ALPHA_1_PERIOD", 40),
                            {"BULLET_ARABIC_PLAIN": 13, "BULLET_KANJI_SIMP_CHIN_DB_PERIOD": 38}),
    "TextShapeType": (43, ("NOT_DEFINED", -1), ("CUSTOM", 41),
                      {"WAVE1": 21, "WAVE2": 22, "DOUBLE_WAVE1": 23, "WAVE4": 24}),
    "TextUnderlineType": (19, ("NOT_DEFINED", -1), ("DOUBLE_WAVY", 17), {"SINGLE": 2, "DOUBLE": 3, "WAVY": 15}),
    "HyperlinkActionType": (16, ("UNKNOWN", -1), ("START_PROGRAM", 14), {"NO_ACTION": 0, "START_MACRO": 13}),
}


class MembersTest(unittest.TestCase):
    def test_each_enumeration_is_an_intflag_with_its_members_in_order(self):
        for name, _, members in ENUMERATIONS:
            with self.subTest(name):
                enumeration = getattr(p, name)
                self.assertTrue(issubclass(enumeration, enum.IntFlag))
                self.assertEqual(enumeration.__name__, name)
                listed = [(n, m.value) for n, m in enumeration.__members__.items()]
                if members is not None:
                    self.assertEqual(listed, members)
                    continue
                count, first, last, telling = LONG_ENUMERATIONS[name]
                self.assertEqual((len(listed), listed[0], listed[-1]), (count, first, last))
                self.assertEqual({n: enumeration[n].value for n in telling}, telling)

    def test_the_long_enumerations_skip_no_value(self):
        for name in ("NumberedBulletStyle", "TextShapeType", "TextUnderlineType", "HyperlinkActionType"):
            with self.subTest(name):
                self.assertEqual([m.value for m in getattr(p, name).__members__.values()],
                                 list(range(-1, len(getattr(p, name).__members__) - 1)))

    def test_flag_arithmetic_and_values_no_member_has(self):
        self.assertIs(p.TextAlignment.CENTER | p.TextAlignment.RIGHT, p.TextAlignment.JUSTIFY)
        self.assertIs(p.TabAlignment.CENTER | p.TabAlignment.RIGHT, p.TabAlignment.DECIMAL)
        self.assertEqual(p.TextAlignment.CENTER, 1)
        self.assertEqual(p.FontAlignment.CENTER, 2)
        self.assertEqual(p.NumberedBulletStyle(41), 41)
        self.assertFalse(hasattr(p.TextShapeType, "WAVE3"))
        self.assertEqual(p.TextAnchorType.JUSTIFIED, 3)


class ConverterTest(unittest.TestCase):
    """Each property takes only members of its own enumeration (or of a flag
    combination of them), and gives members back."""

    def setUp(self):
        self.text_frame_format = p.TextFrameFormat()
        self.paragraph_format = p.ParagraphFormat()
        self.portion_format = p.PortionFormat()

    def carriers(self):
        tab = p.Tab(1.0, p.TabAlignment.LEFT)
        return [
            (self.portion_format, "font_bold", p.NullableBool.TRUE),
            (self.portion_format, "text_cap_type", p.TextCapType.SMALL),
            (self.portion_format, "strikethrough_type", p.TextStrikethroughType.DOUBLE),
            (self.portion_format, "font_underline", p.TextUnderlineType.HEAVY_WAVY),
            (self.paragraph_format, "alignment", p.TextAlignment.JUSTIFY_LOW),
            (self.paragraph_format, "font_alignment", p.FontAlignment.DEFAULT),
            (self.paragraph_format.bullet, "type", p.BulletType.PICTURE),
            (self.paragraph_format.bullet, "numbered_bullet_style", p.NumberedBulletStyle.BULLET_THAI_NUM_PERIOD),
            (self.text_frame_format, "anchoring_type", p.TextAnchorType.DISTRIBUTED),
            (self.text_frame_format, "autofit_type", p.TextAutofitType.SHAPE),
            (self.text_frame_format, "text_vertical_type", p.TextVerticalType.VERTICAL270),
            (self.text_frame_format, "transform", p.TextShapeType.DOUBLE_WAVE1),
            (tab, "alignment", p.TabAlignment.DECIMAL),
            (p.Hyperlink("https://example.org"), "color_source", p.HyperlinkColorSource.PORTION_FORMAT),
        ]

    def test_members_round_trip_and_everything_else_is_refused_by_name(self):
        for target, name, member in self.carriers():
            kind = type(member).__name__
            with self.subTest(f"{type(target).__name__}.{name}"):
                setattr(target, name, member)
                self.assertIs(getattr(target, name), member)
                for wrong in (member.value, True, None, "x", p.ColorType.RGB):
                    with self.assertRaises(TypeError) as caught:
                        setattr(target, name, wrong)
                    self.assertEqual(str(caught.exception), f"can't build {kind} value from '{type(wrong).__name__}'")
                self.assertIs(getattr(target, name), member)

    def test_a_member_of_another_enumeration_with_the_same_name_and_value_is_refused(self):
        with self.assertRaisesRegex(TypeError, r"can't build FontAlignment value from 'TextAlignment'"):
            self.paragraph_format.font_alignment = p.TextAlignment.CENTER
        with self.assertRaisesRegex(TypeError, r"can't build TextUnderlineType value from 'TextStrikethroughType'"):
            self.portion_format.font_underline = p.TextStrikethroughType.SINGLE

    def test_a_combination_passes_as_its_value(self):
        self.paragraph_format.alignment = p.TextAlignment.CENTER | p.TextAlignment.RIGHT
        self.assertIs(self.paragraph_format.alignment, p.TextAlignment.JUSTIFY)

    def test_action_type_is_read_only(self):
        link = p.Hyperlink("https://example.org")
        self.assertIsInstance(link.action_type, p.HyperlinkActionType)
        with self.assertRaises(AttributeError):
            link.action_type = p.HyperlinkActionType.HYPERLINK


class MethodTest(unittest.TestCase):
    def test_the_eight_methods(self):
        member = p.NullableBool.TRUE
        methods = ["_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_as_uni_enum", "_cast_as",
                   "_is_assignable", "get_type"]
        names = list(vars(p.NullableBool))
        self.assertEqual(sorted(methods, key=names.index), methods)
        self.assertEqual(member._cast_from(object()).code, 0)
        self.assertFalse(p.NullableBool._is_assignable(None))
        self.assertFalse(p.NullableBool._is_assignable(p.NullableBool.TRUE))
        self.assertEqual(p.NullableBool._cast_as(None).code, 0)
        self.assertIsNotNone(p.TextVerticalOverflowType._type_of())
        self.assertIsNotNone(p.TextVerticalOverflowType.CLIP.get_type())
        with self.assertRaisesRegex(TypeError, r"_reinterpret_obj\(\) expects a \.Net Object argument, got a int object"):
            p.NullableBool._reinterpret_obj(5)


class BindingTest(unittest.TestCase):
    def test_an_unbound_enumeration_still_converts_but_its_methods_refuse(self):
        wrapper = "WrpNs_Ostrel.WrpNs_Pagora.WrpCs_Nullable_2DBA07E6"
        code = ("import ostrel.pagora as p\nf = p.PortionFormat()\nf.font_bold = p.NullableBool.TRUE\n"
                "print(f.font_bold.name, p.NullableBool.TRUE._cast_from(1).code)\n"
                "for _ in range(2):\n    try:\n        p.NullableBool._type_of()\n"
                "    except TypeError as e:\n        print(e, e.__cause__)\n")
        process = run_python(code, OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=f"{wrapper}:btp_GetType")
        self.assertEqual(process.returncode, 0, process.stderr.decode())
        text = binding_text(wrapper, "btp_GetType")
        self.assertEqual(process.stdout.decode().splitlines(), ["TRUE 0", f"{text} None", f"{text} None"])


if __name__ == "__main__":
    unittest.main()
