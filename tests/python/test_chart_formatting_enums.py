"""The enumerations of the chart elements (axes, labels, legends, markers,
layout, walls, error bars, trendlines) and those of the animation module:
their members in definition order, IntFlag arithmetic over consecutive
values, the aliases and negative values, what the chart properties that
carry them refuse, the eight enumeration methods (the signed-byte width of
CommandEffectType among them), the animation module's attributes, and
enumerations whose managed wrapper cannot be bound."""

import enum
import json
import unittest

import ostrel.pagora as p
from ostrel_testing import Journal, binding_text, run_python

c = p.charts
a = p.animation

METHODS = ["_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_as_uni_enum", "_cast_as", "_is_assignable",
           "get_type"]


def members(text):
    """'A=0 B=1' as [("A", 0), ("B", 1)]."""
    return [(name, int(value)) for name, value in (pair.split("=") for pair in text.split())]


def consecutive(names, start=0):
    return [(name, value) for value, name in enumerate(names.split(), start)]


CHART_ENUMERATIONS = {
    "AxisAggregationType": "BY_CATEGORY=0 AUTOMATIC=1 BY_BIN_WIDTH=2 BY_NUMBER_OF_BINS=3",
    "AxisPositionType": "BOTTOM=0 LEFT=1 RIGHT=2 TOP=3",
    "CategoryAxisType": "TEXT=0 DATE=1",
    "CrossesType": "AXIS_CROSSES_AT_ZERO=0 MAXIMUM=1 CUSTOM=2",
    "DisplayUnitType": "NONE=0 HUNDREDS=1 THOUSANDS=2 TEN_THOUSANDS=3 HUNDRED_THOUSANDS=4 MILLIONS=5 TEN_MILLIONS=6 "
                       "HUNDRED_MILLIONS=7 BILLIONS=8 TRILLIONS=9 CUSTOM_VALUE=10",
    "TickLabelPositionType": "HIGH=0 LOW=1 NEXT_TO=2 NONE=3",
    "TickMarkType": "CROSS=0 INSIDE=1 NONE=2 OUTSIDE=3",
    "TimeUnitType": "NONE=0 DAYS=1 MONTHS=2 YEARS=3",
    "LegendDataLabelPosition": "NOT_DEFINED=-1 BOTTOM=0 BEST_FIT=1 CENTER=2 INSIDE_BASE=3 INSIDE_END=4 LEFT=5 "
                               "OUTSIDE_END=6 RIGHT=7 TOP=8",
    "LegendPositionType": "BOTTOM=0 LEFT=1 RIGHT=2 TOP=3 TOP_RIGHT=4",
    "MarkerStyleType": "NOT_DEFINED=-1 CIRCLE=0 DASH=1 DIAMOND=2 DOT=3 NONE=4 PICTURE=5 PLUS=6 SQUARE=7 STAR=8 "
                       "TRIANGLE=9 X=10",
    "LayoutTargetType": "INNER=0 OUTER=1",
    "PictureType": "NOT_DEFINED=-1 STACK=0 STACK_SCALE=1 STRETCH=2",
    "ErrorBarType": "BOTH=0 MINUS=1 PLUS=2",
    "ErrorBarValueType": "CUSTOM=0 FIXED=1 PERCENTAGE=2 STANDARD_DEVIATION=3 STANDARD_ERROR=4",
    "TrendlineType": "EXPONENTIAL=0 LINEAR=1 LOGARITHMIC=2 MOVING_AVERAGE=3 POLYNOMIAL=4 POWER=5",
}

EFFECT_SUBTYPES = """
NONE ACROSS BOTTOM BOTTOM_LEFT BOTTOM_RIGHT CENTER OBJECT_CENTER SLIDE_CENTER CLOCKWISE COUNTER_CLOCKWISE
GRADUAL_AND_CYCLE_CLOCKWISE GRADUAL_AND_CYCLE_COUNTER_CLOCKWISE DOWN DOWN_LEFT DOWN_RIGHT FONT_ALL_CAPS
FONT_BOLD FONT_ITALIC FONT_SHADOW FONT_STRIKETHROUGH FONT_UNDERLINE GRADUAL HORIZONTAL HORIZONTAL_IN
HORIZONTAL_OUT IN IN_BOTTOM IN_CENTER IN_SLIGHTLY INSTANT LEFT ORDINAL_MASK OUT OUT_BOTTOM OUT_CENTER
OUT_SLIGHTLY RIGHT SLIGHTLY TOP TOP_LEFT TOP_RIGHT UP UP_LEFT UP_RIGHT VERTICAL VERTICAL_IN VERTICAL_OUT
WHEEL1 WHEEL2 WHEEL3 WHEEL4 WHEEL8
"""

# Definition order; FLOAT_UP and FLOAT_DOWN repeat the value before them, the names after them go on from it.
EFFECT_TYPES = """
APPEAR CURVE_UP_DOWN ASCEND FLOAT_UP BLAST BLINDS BLINK BOLD_FLASH BOLD_REVEAL BOOMERANG BOUNCE BOX
BRUSH_ON_COLOR BRUSH_ON_UNDERLINE CENTER_REVOLVE CHANGE_FILL_COLOR CHANGE_FONT CHANGE_FONT_COLOR
CHANGE_FONT_SIZE CHANGE_FONT_STYLE CHANGE_LINE_COLOR CHECKERBOARD CIRCLE COLOR_BLEND COLOR_TYPEWRITER
COLOR_WAVE COMPLEMENTARY_COLOR COMPLEMENTARY_COLOR2 COMPRESS CONTRASTING_COLOR CRAWL CREDITS CUSTOM DARKEN
DESATURATE DESCEND FLOAT_DOWN DIAMOND DISSOLVE EASE_IN_OUT EXPAND FADE FADED_SWIVEL FADED_ZOOM FLASH_BULB
FLASH_ONCE FLICKER FLIP FLOAT FLY FOLD GLIDE GROW_AND_TURN GROW_SHRINK GROW_WITH_COLOR LIGHTEN LIGHT_SPEED
MEDIA_PAUSE MEDIA_PLAY MEDIA_STOP PATH_4_POINT_STAR PATH_5_POINT_STAR PATH_6_POINT_STAR PATH_8_POINT_STAR
PATH_ARC_DOWN PATH_ARC_LEFT PATH_ARC_RIGHT PATH_ARC_UP PATH_BEAN PATH_BOUNCE_LEFT PATH_BOUNCE_RIGHT
PATH_BUZZSAW PATH_CIRCLE PATH_CRESCENT_MOON PATH_CURVED_SQUARE PATH_CURVED_X PATH_CURVY_LEFT PATH_CURVY_RIGHT
PATH_CURVY_STAR PATH_DECAYING_WAVE PATH_DIAGONAL_DOWN_RIGHT PATH_DIAGONAL_UP_RIGHT PATH_DIAMOND PATH_DOWN
PATH_EQUAL_TRIANGLE PATH_FIGURE_8_FOUR PATH_FOOTBALL PATH_FUNNEL PATH_HEART PATH_HEARTBEAT PATH_HEXAGON
PATH_HORIZONTAL_FIGURE8 PATH_INVERTED_SQUARE PATH_INVERTED_TRIANGLE PATH_LEFT PATH_LOOPDE_LOOP PATH_NEUTRON
PATH_OCTAGON PATH_PARALLELOGRAM PATH_PEANUT PATH_PENTAGON PATH_PLUS PATH_POINTY_STAR PATH_RIGHT
PATH_RIGHT_TRIANGLE PATH_S_CURVE1 PATH_S_CURVE2 PATH_SINE_WAVE PATH_SPIRAL_LEFT PATH_SPIRAL_RIGHT PATH_SPRING
PATH_SQUARE PATH_STAIRS_DOWN PATH_SWOOSH PATH_TEARDROP PATH_TRAPEZOID PATH_TURN_DOWN PATH_TURN_RIGHT
PATH_TURN_UP PATH_TURN_UP_RIGHT PATH_UP PATH_USER PATH_VERTICAL_FIGURE8 PATH_WAVE PATH_ZIGZAG PEEK PINWHEEL
PLUS RANDOM_BARS RANDOM_EFFECTS RISE_UP SHIMMER SLING SPIN SPINNER SPIRAL SPLIT STRETCH STRIPS STYLE_EMPHASIS
SWISH SWIVEL TEETER THREAD TRANSPARENCY UNFOLD VERTICAL_GROW WAVE WEDGE WHEEL WHIP WIPE MAGNIFY ZOOM
OLE_OBJECT_SHOW OLE_OBJECT_EDIT OLE_OBJECT_OPEN
"""
ALIASES = ("FLOAT_UP", "FLOAT_DOWN")


def effect_types():
    value, listed = -1, []
    for name in EFFECT_TYPES.split():
        value += 0 if name in ALIASES else 1
        listed.append((name, value))
    return listed


ANIMATION_ENUMERATIONS = {
    "AfterAnimationType": members("DO_NOT_DIM=0 COLOR=1 HIDE_AFTER_ANIMATION=2 HIDE_ON_NEXT_MOUSE_CLICK=3"),
    "AnimateTextType": members("ALL_AT_ONCE=0 BY_WORD=1 BY_LETTER=2"),
    "BehaviorAccumulateType": members("NOT_DEFINED=-1 ALWAYS=0 NONE=1"),
    "BehaviorAdditiveType": members("NOT_DEFINED=-1 NONE=0 BASE=1 SUM=2 REPLACE=3 MULTIPLY=4"),
    "BuildType": consecutive("AS_ONE_OBJECT ALL_PARAGRAPHS_AT_ONCE BY_LEVEL_PARAGRAPHS1 BY_LEVEL_PARAGRAPHS2 "
                             "BY_LEVEL_PARAGRAPHS3 BY_LEVEL_PARAGRAPHS4 BY_LEVEL_PARAGRAPHS5"),
    "ColorDirection": members("NOT_DEFINED=-1 CLOCKWISE=0 COUNTER_CLOCKWISE=1"),
    "ColorSpace": members("NOT_DEFINED=-1 RGB=0 HSL=1"),
    "CommandEffectType": members("NOT_DEFINED=-1 EVENT=0 CALL=1 VERB=2"),
    "EffectChartMajorGroupingType": members("BY_SERIES=0 BY_CATEGORY=1"),
    "EffectChartMinorGroupingType": members("BY_ELEMENT_IN_SERIES=0 BY_ELEMENT_IN_CATEGORY=1"),
    "EffectFillType": members("NOT_DEFINED=-1 REMOVE=0 FREEZE=1 HOLD=2 TRANSITION=3"),
    "EffectPresetClassType": consecutive("ENTRANCE EXIT EMPHASIS PATH MEDIA_CALL OLE_ACTION_VERBS"),
    "EffectRestartType": members("NOT_DEFINED=-1 ALWAYS=0 WHEN_NOT_ACTIVE=1 NEVER=2"),
    "EffectSubtype": consecutive(EFFECT_SUBTYPES),
    "EffectTriggerType": members("AFTER_PREVIOUS=0 ON_CLICK=1 WITH_PREVIOUS=2"),
    "EffectType": effect_types(),
    "FilterEffectRevealType": members("NOT_DEFINED=-1 NONE=0 IN=1 OUT=2"),
    "FilterEffectSubtype": consecutive(
        "NONE ACROSS DOWN DOWN_LEFT DOWN_RIGHT FROM_BOTTOM FROM_LEFT FROM_RIGHT FROM_TOP HORIZONTAL IN IN_HORIZONTAL "
        "IN_VERTICAL LEFT OUT OUT_HORIZONTAL OUT_VERTICAL RIGHT SPOKES1 SPOKES2 SPOKES3 SPOKES4 SPOKES8 UP UP_LEFT "
        "UP_RIGHT VERTICAL"),
    "FilterEffectType": consecutive(
        "NONE BARN BLINDS BOX CHECKERBOARD CIRCLE DIAMOND DISSOLVE FADE IMAGE PIXELATE PLUS RANDOM_BAR SLIDE STRETCH "
        "STRIPS WEDGE WHEEL WIPE"),
    "MotionCommandPathType": consecutive("MOVE_TO LINE_TO CURVE_TO CLOSE_LOOP END"),
    "MotionOriginType": members("NOT_DEFINED=-1 PARENT=0 LAYOUT=1"),
    "MotionPathEditMode": members("NOT_DEFINED=-1 RELATIVE=0 FIXED=1"),
    "MotionPathPointsType": consecutive("NONE AUTO CORNER STRAIGHT SMOOTH CURVE_AUTO CURVE_CORNER CURVE_STRAIGHT "
                                        "CURVE_SMOOTH"),
    "PropertyCalcModeType": members("NOT_DEFINED=-1 DISCRETE=0 LINEAR=1 FORMULA=2"),
    "PropertyValueType": members("NOT_DEFINED=-1 STRING=0 NUMBER=1 COLOR=2"),
}


def type_name(value):
    """The name a converter's message gives a value's type: the full dotted name of a wrapper."""
    cls = type(value)
    wrapper = cls.__module__.startswith("ostrel.") and not isinstance(value, enum.Enum)
    return f"{cls.__module__}.{cls.__name__}" if wrapper else cls.__name__


def listed(enumeration):
    """The (name, value) pairs in definition order, aliases included."""
    return [(name, member.value) for name, member in enumeration.__members__.items()]


class DefinitionTest(unittest.TestCase):
    def check(self, module, tables):
        for name, expected in tables.items():
            with self.subTest(name):
                enumeration = getattr(module, name)
                self.assertTrue(issubclass(enumeration, enum.IntFlag))
                self.assertEqual(enumeration.__name__, name)
                self.assertEqual(listed(enumeration), expected)
                own = vars(enumeration)
                self.assertEqual([n for n in own if n in METHODS], METHODS)
                self.assertIs(own["_ostrel_clr_castable_obj"], Ellipsis)
                self.assertNotIn("_ostrel_clr_host", own)

    def test_the_chart_enumerations(self):
        self.check(c, {name: members(text) for name, text in CHART_ENUMERATIONS.items()})

    def test_the_animation_enumerations(self):
        self.check(a, ANIMATION_ENUMERATIONS)

    def test_effect_types_and_subtypes_at_their_landmarks(self):
        effect = a.EffectType
        self.assertEqual(len(effect.__members__), 157)
        self.assertEqual(len(list(effect.__members__.values())), 157)
        self.assertEqual({effect[n].value for n in effect.__members__}, set(range(155)))
        self.assertIs(effect.FLOAT_UP, effect.ASCEND)
        self.assertIs(effect.FLOAT_DOWN, effect.DESCEND)
        self.assertEqual(effect(2).name, "ASCEND")
        self.assertEqual(effect(34).name, "DESCEND")
        landmarks = {"BLAST": 3, "CUSTOM": 31, "DIAMOND": 35, "MEDIA_PAUSE": 55, "PATH_4_POINT_STAR": 58,
                     "PATH_USER": 119, "PATH_ZIGZAG": 122, "PEEK": 123, "WIPE": 149, "MAGNIFY": 150, "ZOOM": 151,
                     "OLE_OBJECT_SHOW": 152, "OLE_OBJECT_EDIT": 153, "OLE_OBJECT_OPEN": 154}
        self.assertEqual({n: effect[n].value for n in landmarks}, landmarks)
        self.assertIs(effect(154), effect.OLE_OBJECT_OPEN)
        self.assertEqual((a.EffectSubtype.HORIZONTAL, a.EffectSubtype.ORDINAL_MASK), (22, 31))
        self.assertIs(a.EffectSubtype(51), a.EffectSubtype.WHEEL8)
        self.assertIs(a.FilterEffectSubtype(22), a.FilterEffectSubtype.SPOKES8)
        self.assertIs(a.MotionPathPointsType(8), a.MotionPathPointsType.CURVE_SMOOTH)
        self.assertEqual((a.FilterEffectRevealType.IN, a.FilterEffectSubtype.IN), (1, 10))
        self.assertEqual((a.EffectType.BLINDS, a.FilterEffectType.BLINDS), (4, 2))

    def test_flag_arithmetic_over_consecutive_values(self):
        cases = [
            (c.AxisPositionType.LEFT | c.AxisPositionType.RIGHT, c.AxisPositionType.TOP),
            (c.TickMarkType.INSIDE | c.TickMarkType.NONE, c.TickMarkType.OUTSIDE),
            (c.LegendDataLabelPosition.BEST_FIT | c.LegendDataLabelPosition.CENTER,
             c.LegendDataLabelPosition.INSIDE_BASE),
            (c.ErrorBarValueType.FIXED | c.ErrorBarValueType.PERCENTAGE, c.ErrorBarValueType.STANDARD_DEVIATION),
            (c.TrendlineType.LINEAR | c.TrendlineType.LOGARITHMIC, c.TrendlineType.MOVING_AVERAGE),
            (c.TrendlineType.LINEAR | c.TrendlineType.POLYNOMIAL, c.TrendlineType.POWER),
            (a.AfterAnimationType.COLOR | a.AfterAnimationType.HIDE_AFTER_ANIMATION,
             a.AfterAnimationType.HIDE_ON_NEXT_MOUSE_CLICK),
            (a.FilterEffectType.BARN | a.FilterEffectType.BLINDS, a.FilterEffectType.BOX),
        ]
        for combined, member in cases:
            with self.subTest(member.name):
                self.assertIs(combined, member)
        pseudo = c.LegendDataLabelPosition.BEST_FIT | c.LegendDataLabelPosition.TOP
        self.assertEqual((pseudo.value, pseudo.name), (9, "BEST_FIT|TOP"))
        self.assertEqual([m.name for m in c.LegendDataLabelPosition], ["BEST_FIT", "CENTER", "INSIDE_END", "TOP"])
        self.assertEqual([m.name for m in c.ErrorBarValueType], ["FIXED", "PERCENTAGE", "STANDARD_ERROR"])
        self.assertEqual([m.name for m in c.TrendlineType], ["LINEAR", "LOGARITHMIC", "POLYNOMIAL"])
        for zero in (c.CategoryAxisType.TEXT, c.ErrorBarType.BOTH, c.ErrorBarValueType.CUSTOM,
                     c.TrendlineType.EXPONENTIAL):
            self.assertFalse(zero)
        self.assertIs(c.DisplayUnitType(10), c.DisplayUnitType.CUSTOM_VALUE)
        self.assertEqual([e.NONE.value for e in (c.DisplayUnitType, c.TimeUnitType, c.TickMarkType,
                                                 c.TickLabelPositionType)], [0, 0, 2, 3])
        self.assertIs(a.ColorSpace(-1), a.ColorSpace.NOT_DEFINED)
        self.assertIs(c.MarkerStyleType(-1), c.MarkerStyleType.NOT_DEFINED)


class ChartPropertyTest(unittest.TestCase):
    """Every chart enumeration through a property that carries it: its
    members round-trip, anything else is refused with the enumeration's name,
    a member of another enumeration included."""

    @classmethod
    def setUpClass(cls):
        chart = p.Presentation().slides[0].shapes.add_chart(c.ChartType.LINE, 0, 0, 300, 200)
        series = chart.chart_data.series[0]
        axis = chart.axes.vertical_axis
        cls.carriers = [
            (axis, "aggregation_type", c.AxisAggregationType.BY_NUMBER_OF_BINS),
            (axis, "position", c.AxisPositionType.TOP),
            (axis, "category_axis_type", c.CategoryAxisType.DATE),
            (axis, "cross_type", c.CrossesType.CUSTOM),
            (axis, "display_unit", c.DisplayUnitType.CUSTOM_VALUE),
            (axis, "tick_label_position", c.TickLabelPositionType.NONE),
            (axis, "major_tick_mark", c.TickMarkType.NONE),
            (axis, "base_unit_scale", c.TimeUnitType.YEARS),
            (series.labels.default_data_label_format, "position", c.LegendDataLabelPosition.NOT_DEFINED),
            (chart.legend, "position", c.LegendPositionType.TOP_RIGHT),
            (series.marker, "symbol", c.MarkerStyleType.NOT_DEFINED),
            (chart.plot_area, "layout_target_type", c.LayoutTargetType.OUTER),
            (chart.back_wall, "picture_type", c.PictureType.NOT_DEFINED),
            (series.error_bars_y_format, "type", c.ErrorBarType.MINUS),
            (series.error_bars_y_format, "value_type", c.ErrorBarValueType.STANDARD_ERROR),
            (series.trend_lines.add(c.TrendlineType.LINEAR), "trendline_type", c.TrendlineType.POWER),
        ]
        cls.axis = axis

    def test_members_round_trip_and_everything_else_is_refused(self):
        self.assertEqual(len({type(member) for _, _, member in self.carriers}), len(CHART_ENUMERATIONS))
        for target, name, member in self.carriers:
            kind = type(member).__name__
            with self.subTest(f"{type(target).__name__}.{name}"):
                setattr(target, name, member)
                self.assertIs(getattr(target, name), member)
                other = c.CategoryAxisType.DATE if kind != "CategoryAxisType" else c.TickMarkType.INSIDE
                for wrong in (member.value, True, None, 1.0, other, target):
                    with self.assertRaises(TypeError) as caught:
                        setattr(target, name, wrong)
                    self.assertEqual(str(caught.exception), f"can't build {kind} value from '{type_name(wrong)}'")
                self.assertIs(getattr(target, name), member)

    def test_a_combination_crosses_as_its_value(self):
        self.axis.position = c.AxisPositionType.LEFT | c.AxisPositionType.RIGHT
        self.assertIs(self.axis.position, c.AxisPositionType.TOP)
        self.assertIs(type(self.axis.actual_major_unit_scale), c.TimeUnitType)


class MethodTest(unittest.TestCase):
    def test_the_methods_reach_the_managed_enumeration(self):
        self.assertEqual(str(c.TrendlineType._type_of()), "Ostrel.Pagora.Charts.TrendlineType")
        self.assertEqual(str(c.TickMarkType.NONE.get_type()), "Ostrel.Pagora.Charts.TickMarkType")
        self.assertEqual(str(a.EffectType._type_of()), "Ostrel.Pagora.Animation.EffectType")
        self.assertEqual(c.TickMarkType.NONE._cast_from(1).code, 0)
        self.assertFalse(c.TickMarkType._is_assignable(None))
        self.assertEqual(c.PictureType._cast_to(None).code, 0)
        with self.assertRaisesRegex(TypeError, r"_reinterpret_obj\(\) expects a \.Net Object argument, got a int object"):
            c.PictureType._reinterpret_obj(5)

    def test_command_effect_types_cross_as_one_signed_byte(self):
        journal = Journal()
        try:
            done = run_python(
                "import ostrel.pagora as p\nE = p.animation.CommandEffectType\n"
                "print(E.NOT_DEFINED.get_type(), E.VERB._as_uni_enum(), E(300).get_type())\n",
                OSTREL_TEST_JOURNAL=journal.path)
            self.assertEqual(done.returncode, 0, done.stderr.decode())
            calls = [line.split(" ", 1) for line in journal.lines() if "CommandE_6A176282" in line]
        finally:
            journal.close()
        self.assertEqual(done.stdout.decode().split(),
                         ["Ostrel.Pagora.Animation.CommandEffectType", "VERB", "Ostrel.Pagora.Animation.CommandEffectType"])
        # -1 and the low byte of 300 (44) reach the managed side; a value of no member arrives as its number
        self.assertEqual([(head.split(".")[-1], rest) for head, rest in calls],
                         [("btp_GetType", "value=NOT_DEFINED"), ("btp_AsUniEnum", "value=VERB"),
                          ("btp_GetType", "value=44")])


class AnimationModuleTest(unittest.TestCase):
    def test_the_module_and_its_attribute_order(self):
        self.assertEqual((a.__name__, a.__package__, a.__doc__), ("ostrel.pagora.animation", "ostrel.pagora", None))
        self.assertFalse(hasattr(a, "__path__"))
        names = [name for name in vars(a) if not name.startswith("__")]
        self.assertEqual(names[:25], sorted(ANIMATION_ENUMERATIONS))
        self.assertEqual(len(names), 25 + 49)
        self.assertEqual(names[25:], sorted(names[25:]))
        self.assertEqual(names[25], "AnimationTimeLine")
        self.assertFalse([name for name in names if callable(getattr(a, name)) and not isinstance(getattr(a, name), type)])
        for name in ("BehaviorAccumulateType", "EffectFillType"):
            self.assertEqual([n for n in vars(getattr(a, name)) if n in METHODS], METHODS)


class BindingTest(unittest.TestCase):
    def test_an_unbound_enumeration_still_converts_while_its_methods_refuse(self):
        trendline_type = "WrpNs_Ostrel.WrpNs_Pagora.WrpNs_Charts.WrpCs_Trendlin_448D9FCB"
        effect_type = "WrpNs_Ostrel.WrpNs_Pagora.WrpNs_Animation.WrpCs_EffectTy_9536921B"
        code = r"""
import json
import ostrel.pagora as p
c = p.charts
lines = p.Presentation().slides[0].shapes.add_chart(c.ChartType.LINE, 0, 0, 9, 9).chart_data.series[0].trend_lines

def outcome(call):
    try:
        return repr(call())
    except TypeError as error:
        return [str(error), error.__cause__]

print(json.dumps([outcome(f) for f in (
    lambda: lines.add(c.TrendlineType.POLYNOMIAL).trendline_type,
    lambda: c.TrendlineType.POWER._cast_from(1).code,
    lambda: c.TrendlineType._type_of(),
    lambda: c.TrendlineType.LINEAR.get_type(),
    lambda: p.animation.EffectType.FLOAT_UP.name,
    lambda: p.animation.EffectType._is_assignable(None),
)]))
"""
        done = run_python(code, OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=f"{trendline_type}:btp_GetType;{effect_type}:btp_TypeOf")
        self.assertEqual(done.returncode, 0, done.stderr.decode())

        def text(wrapper, entry):
            return [binding_text(wrapper, entry), None]

        self.assertEqual(json.loads(done.stdout.decode()), [
            "<TrendlineType.POLYNOMIAL: 4>", "0", text(trendline_type, "btp_GetType"),
            text(trendline_type, "btp_GetType"), "'ASCEND'", text(effect_type, "btp_TypeOf")])


if __name__ == "__main__":
    unittest.main()
