"""The shape enumerations and those of the slide types: their members and
values, the enumeration pattern (IntFlag types with the castable marker and
eight methods), the managed width each crosses at, argument converters that
take only their own members, and the methods a failed binding stops while the
converters keep working."""

import enum
import unittest

import ostrel.pagora as p
from ostrel_testing import binding_text
from slide_testing import scenario

SHAPE_TYPE_NAMES = """
NOT_DEFINED CUSTOM LINE LINE_INVERSE TRIANGLE RIGHT_TRIANGLE RECTANGLE DIAMOND PARALLELOGRAM TRAPEZOID
NON_ISOSCELES_TRAPEZOID PENTAGON HEXAGON HEPTAGON OCTAGON DECAGON DODECAGON FOUR_POINTED_STAR FIVE_POINTED_STAR
SIX_POINTED_STAR SEVEN_POINTED_STAR EIGHT_POINTED_STAR TEN_POINTED_STAR TWELVE_POINTED_STAR SIXTEEN_POINTED_STAR
TWENTY_FOUR_POINTED_STAR THIRTY_TWO_POINTED_STAR ROUND_CORNER_RECTANGLE ONE_ROUND_CORNER_RECTANGLE
TWO_SAMESIDE_ROUND_CORNER_RECTANGLE TWO_DIAGONAL_ROUND_CORNER_RECTANGLE ONE_SNIP_ONE_ROUND_CORNER_RECTANGLE
ONE_SNIP_CORNER_RECTANGLE TWO_SAMESIDE_SNIP_CORNER_RECTANGLE TWO_DIAGONAL_SNIP_CORNER_RECTANGLE PLAQUE ELLIPSE
TEARDROP HOME_PLATE CHEVRON PIE_WEDGE PIE BLOCK_ARC DONUT NO_SMOKING RIGHT_ARROW LEFT_ARROW UP_ARROW DOWN_ARROW
STRIPED_RIGHT_ARROW NOTCHED_RIGHT_ARROW BENT_UP_ARROW LEFT_RIGHT_ARROW UP_DOWN_ARROW LEFT_UP_ARROW
LEFT_RIGHT_UP_ARROW QUAD_ARROW CALLOUT_LEFT_ARROW CALLOUT_RIGHT_ARROW CALLOUT_UP_ARROW CALLOUT_DOWN_ARROW
CALLOUT_LEFT_RIGHT_ARROW CALLOUT_UP_DOWN_ARROW CALLOUT_QUAD_ARROW BENT_ARROW U_TURN_ARROW CIRCULAR_ARROW
LEFT_CIRCULAR_ARROW LEFT_RIGHT_CIRCULAR_ARROW CURVED_RIGHT_ARROW CURVED_LEFT_ARROW CURVED_UP_ARROW
CURVED_DOWN_ARROW SWOOSH_ARROW CUBE CAN LIGHTNING_BOLT HEART SUN MOON SMILEY_FACE IRREGULAR_SEAL1 IRREGULAR_SEAL2
FOLDED_CORNER BEVEL FRAME HALF_FRAME CORNER DIAGONAL_STRIPE CHORD CURVED_ARC LEFT_BRACKET RIGHT_BRACKET
LEFT_BRACE RIGHT_BRACE BRACKET_PAIR BRACE_PAIR STRAIGHT_CONNECTOR1 BENT_CONNECTOR2 BENT_CONNECTOR3
BENT_CONNECTOR4 BENT_CONNECTOR5 CURVED_CONNECTOR2 CURVED_CONNECTOR3 CURVED_CONNECTOR4 CURVED_CONNECTOR5
CALLOUT1 CALLOUT2 CALLOUT3 CALLOUT_1_WITH_ACCENT CALLOUT_2_WITH_ACCENT CALLOUT_3_WITH_ACCENT
CALLOUT_1_WITH_BORDER CALLOUT_2_WITH_BORDER CALLOUT_3_WITH_BORDER CALLOUT_1_WITH_BORDER_AND_ACCENT
CALLOUT_2_WITH_BORDER_AND_ACCENT CALLOUT_3_WITH_BORDER_AND_ACCENT CALLOUT_WEDGE_RECTANGLE
CALLOUT_WEDGE_ROUND_RECTANGLE CALLOUT_WEDGE_ELLIPSE CALLOUT_CLOUD CLOUD RIBBON RIBBON2 ELLIPSE_RIBBON
ELLIPSE_RIBBON2 LEFT_RIGHT_RIBBON VERTICAL_SCROLL HORIZONTAL_SCROLL WAVE DOUBLE_WAVE PLUS PROCESS_FLOW
DECISION_FLOW INPUT_OUTPUT_FLOW PREDEFINED_PROCESS_FLOW INTERNAL_STORAGE_FLOW DOCUMENT_FLOW MULTI_DOCUMENT_FLOW
TERMINATOR_FLOW PREPARATION_FLOW MANUAL_INPUT_FLOW MANUAL_OPERATION_FLOW CONNECTOR_FLOW PUNCHED_CARD_FLOW
PUNCHED_TAPE_FLOW SUMMING_JUNCTION_FLOW OR_FLOW COLLATE_FLOW SORT_FLOW EXTRACT_FLOW MERGE_FLOW
OFFLINE_STORAGE_FLOW ONLINE_STORAGE_FLOW MAGNETIC_TAPE_FLOW MAGNETIC_DISK_FLOW MAGNETIC_DRUM_FLOW DISPLAY_FLOW
DELAY_FLOW ALTERNATE_PROCESS_FLOW OFF_PAGE_CONNECTOR_FLOW BLANK_BUTTON HOME_BUTTON HELP_BUTTON
INFORMATION_BUTTON FORWARD_OR_NEXT_BUTTON BACK_OR_PREVIOUS_BUTTON END_BUTTON BEGINNING_BUTTON RETURN_BUTTON
DOCUMENT_BUTTON SOUND_BUTTON MOVIE_BUTTON GEAR6 GEAR9 FUNNEL PLUS_MATH MINUS_MATH MULTIPLY_MATH DIVIDE_MATH
EQUAL_MATH NOT_EQUAL_MATH CORNER_TABS SQUARE_TABS PLAQUE_TABS CHART_X CHART_STAR CHART_PLUS
""".split()


def counted(names, first=0):
    return [(name, first + k) for k, name in enumerate(names)]


MEMBERS = {
    # Shape enumerations.
    "ShapeType": [("NOT_DEFINED", -1)] + counted(SHAPE_TYPE_NAMES[1:]),
    "PlaceholderType": counted("TITLE BODY CENTERED_TITLE SUBTITLE DATE_AND_TIME SLIDE_NUMBER FOOTER HEADER OBJECT "
                               "CHART TABLE CLIP_ART DIAGRAM MEDIA SLIDE_IMAGE PICTURE".split()),
    "PlaceholderSize": counted(["FULL", "HALF", "QUARTER"]),
    "ShapeThumbnailBounds": counted(["SLIDE", "SHAPE", "APPEARANCE"]),
    "ShapesAlignmentType": counted("ALIGN_LEFT ALIGN_RIGHT ALIGN_CENTER ALIGN_TOP ALIGN_MIDDLE ALIGN_BOTTOM "
                                   "DISTRIBUTE_HORIZONTALLY DISTRIBUTE_VERTICALLY".split()),
    "BlackWhiteMode": counted("NOT_DEFINED COLOR AUTOMATIC GRAY LIGHT_GRAY INVERSE_GRAY GRAY_WHITE BLACK_GRAY "
                              "BLACK_WHITE BLACK WHITE HIDDEN".split(), first=-1),
    "FontCollectionIndex": counted(["NONE", "MINOR", "MAJOR"]),
    "ZoomImageType": counted(["PREVIEW", "COVER"], first=1),
    "ZoomLayout": counted(["GRID_LAYOUT", "FIXED_LAYOUT"]),
    # Slide enumerations.
    "SlideLayoutType": counted("CUSTOM TITLE TEXT TWO_COLUMN_TEXT TABLE TEXT_AND_CHART CHART_AND_TEXT DIAGRAM CHART "
                               "TEXT_AND_CLIP_ART CLIP_ART_AND_TEXT TITLE_ONLY BLANK TEXT_AND_OBJECT OBJECT_AND_TEXT "
                               "OBJECT TITLE_AND_OBJECT TEXT_AND_MEDIA MEDIA_AND_TEXT OBJECT_OVER_TEXT TEXT_OVER_OBJECT "
                               "TEXT_AND_TWO_OBJECTS TWO_OBJECTS_AND_TEXT TWO_OBJECTS_OVER_TEXT FOUR_OBJECTS "
                               "VERTICAL_TEXT CLIP_ART_AND_VERTICAL_TEXT VERTICAL_TITLE_AND_TEXT "
                               "VERTICAL_TITLE_AND_TEXT_OVER_CHART TWO_OBJECTS OBJECT_AND_TWO_OBJECT "
                               "TWO_OBJECTS_AND_OBJECT SECTION_HEADER TWO_TEXT_AND_TWO_OBJECTS TITLE_OBJECT_AND_CAPTION "
                               "PICTURE_AND_CAPTION".split(), first=-1),
    "ModernCommentStatus": counted(["NOT_DEFINED", "ACTIVE", "RESOLVED", "CLOSED"]),
    "BackgroundType": counted(["NOT_DEFINED", "THEMED", "OWN_BACKGROUND"], first=-1),
    "SlideSizeType": counted("ON_SCREEN LETTER_PAPER A4_PAPER SLIDE_35MM OVERHEAD BANNER CUSTOM LEDGER A3_PAPER "
                             "B4_ISO_PAPER B5_ISO_PAPER B4_JIS_PAPER B5_JIS_PAPER HAGAKI_CARD ON_SCREEN_16X9 "
                             "ON_SCREEN_16X10 WIDESCREEN".split()),
    "SlideSizeScaleType": counted(["DO_NOT_SCALE", "ENSURE_FIT", "MAXIMIZE"]),
    "SlideOrientation": counted(["LANDSCAPE", "PORTRAIT"]),
    "Orientation": counted(["HORIZONTAL", "VERTICAL"]),
}

METHODS = ["_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_as_uni_enum", "_cast_as", "_is_assignable",
           "get_type"]


class MembersTest(unittest.TestCase):
    def test_members_values_and_the_pattern(self):
        self.assertEqual(len(MEMBERS["ShapeType"]), 189)
        self.assertEqual(MEMBERS["ShapeType"][-1], ("CHART_PLUS", 187))
        self.assertEqual(len(MEMBERS["SlideLayoutType"]), 36)
        for name, members in MEMBERS.items():
            with self.subTest(name):
                enumeration = getattr(p, name)
                self.assertTrue(issubclass(enumeration, enum.IntFlag))
                self.assertEqual((enumeration.__module__, enumeration.__qualname__), ("ostrel.pagora", name))
                self.assertEqual([(m, v.value) for m, v in enumeration.__members__.items()], members)
                own = vars(enumeration)
                self.assertIs(own["_ostrel_clr_castable_obj"], ...)
                self.assertEqual([key for key in own if key in METHODS], METHODS)
                for marker in ("_ostrel_clr_host", "_additional_interfaces", "_implicit_interfaces"):
                    self.assertNotIn(marker, own)
        self.assertNotIn(0, [v.value for v in p.ZoomImageType])


class ConvertersTest(unittest.TestCase):
    def setUp(self):
        self.shape = p.Presentation().slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10)

    def test_arguments_take_only_members_of_their_own_enumeration(self):
        cases = [
            (lambda: setattr(self.shape, "shape_type", 5), "can't build ShapeType value from 'int'"),
            (lambda: setattr(self.shape, "shape_type", p.BlackWhiteMode.GRAY),
             "can't build ShapeType value from 'BlackWhiteMode'"),
            (lambda: setattr(self.shape, "black_white_mode", True), "can't build BlackWhiteMode value from 'bool'"),
            (lambda: setattr(self.shape.shape_style, "font_collection_index", 1),
             "can't build FontCollectionIndex value from 'int'"),
        ]
        for call, text in cases:
            with self.subTest(text):
                with self.assertRaisesRegex(TypeError, f"^{text}$"):
                    call()
        with self.assertRaises(TypeError) as raised:
            p.Presentation().slides[0].shapes.add_auto_shape(5, 0, 0, 1, 1)
        self.assertEqual(raised.exception.args, (["can't build ShapeType value from 'int'"] * 2,))

    def test_values_cross_at_the_managed_width(self):
        self.shape.shape_type = p.ShapeType.CHART_PLUS
        self.assertIs(self.shape.shape_type, p.ShapeType.CHART_PLUS)
        self.shape.black_white_mode = p.BlackWhiteMode.NOT_DEFINED
        self.assertIs(self.shape.black_white_mode, p.BlackWhiteMode.NOT_DEFINED)
        self.shape.black_white_mode = p.BlackWhiteMode(300)
        self.assertEqual(self.shape.black_white_mode, p.BlackWhiteMode(44))
        style = self.shape.shape_style
        style.font_collection_index = p.FontCollectionIndex(255)
        self.assertEqual(style.font_collection_index.value, 255)
        self.assertIs(type(style.font_collection_index), p.FontCollectionIndex)

    def test_the_methods_pass_values_at_the_width_and_ask_only_for_managed_objects(self):
        code = ("print(p.BlackWhiteMode(300)._as_uni_enum(), p.FontCollectionIndex(255).get_type())\n"
                "print(p.SlideLayoutType.CUSTOM._as_uni_enum(), p.ShapeType.CHART_PLUS.get_type())\n"
                "print(p.ShapeType._is_assignable(42), p.ShapeType._cast_as(42).code, p.ShapeType._cast_to(None).code)\n"
                "print(p.ShapeType.LINE._cast_from(p.ShapeType.LINE).code, p.ShapeType._type_of())\n"
                "try:\n    p.ShapeType._reinterpret_obj(7)\nexcept TypeError as e:\n    print(e)\n")
        lines, calls = scenario(code)
        self.assertEqual(lines, ["44 Ostrel.Pagora.FontCollectionIndex", "CUSTOM Ostrel.Pagora.ShapeType", "False 0 0",
                                 "0 Ostrel.Pagora.ShapeType",
                                 "_reinterpret_obj() expects a .Net Object argument, got a int object"])
        self.assertEqual([line for line in calls if ".btp_" in line], ["WrpCs_BlackWhi_89E8494F.btp_AsUniEnum value=44",
                                   "WrpCs_FontColl_71DDD4D2.btp_GetType value=255",
                                   "WrpCs_SlideLay_E736B432.btp_AsUniEnum value=CUSTOM",
                                   "WrpCs_ShapeTyp_15B4FAAA.btp_GetType value=CHART_PLUS",
                                   "WrpCs_ShapeTyp_15B4FAAA.btp_CastTo source=<null>",
                                   "WrpCs_ShapeTyp_15B4FAAA.btp_TypeOf"])

    def test_a_failed_binding_stops_the_methods_but_not_the_converters(self):
        wrapper = "WrpNs_Ostrel.WrpNs_Pagora.WrpCs_SlideLay_E736B432"
        code = ("d = p.Presentation()\n"
                "print(d.layout_slides.get_by_type(p.SlideLayoutType.BLANK).layout_type)\n"
                "print(p.SlideLayoutType.BLANK._cast_from(1).code)\n"
                "for call in (p.SlideLayoutType._type_of, p.SlideLayoutType.BLANK.get_type,\n"
                "             lambda: p.SlideLayoutType._is_assignable(d)):\n"
                "    try:\n        call()\n    except TypeError as e:\n        print(e)\n")
        lines, _ = scenario(code, OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=f"{wrapper}:btp_GetType")
        message = binding_text(wrapper, "btp_GetType")
        self.assertEqual(lines, [str(p.SlideLayoutType.BLANK.value), "0", message, message, message])


if __name__ == "__main__":
    unittest.main()
