"""Slide-show transitions through the real module and the managed stand-in:
the slideshow module's contents and markers, the transition enumerations'
edge cases, a slide's transition with its property round trips, refusals and
decoded setter arguments, the value class each transition type carries and
the value classes' properties, a failed binding per validity chain and loops
that must not leak."""

import enum
import unittest

import ostrel.pagora as p
from leak_check import LeakCheckMixin
from ostrel_testing import RefusedCasesMixin, binding_text, raised, run_journaled

s = p.slideshow
T = s.TransitionType
NO_CONSTRUCTOR = "^type has no available constructor$"
PRELUDE = "import ostrel.pagora as p\ns = p.slideshow\ntransition = p.Presentation().slides[0].slide_show_transition\n"
VALUES = {  # value class: its own properties, in table order
    "CornerDirectionTransition": ["direction"], "EightDirectionTransition": ["direction"], "EmptyTransition": [],
    "FlyThroughTransition": ["direction", "has_bounce"], "GlitterTransition": ["direction", "pattern"],
    "InOutTransition": ["direction"], "LeftRightDirectionTransition": ["direction"], "MorphTransition": ["morph_type"],
    "OptionalBlackTransition": ["from_black"], "OrientationTransition": ["direction"],
    "RevealTransition": ["direction", "through_black"], "RippleTransition": ["direction"],
    "ShredTransition": ["direction", "pattern"], "SideDirectionTransition": ["direction"],
    "SplitTransition": ["direction", "orientation"], "WheelTransition": ["spokes"],
}
ENUMERATIONS = ["TransitionCornerAndCenterDirectionType", "TransitionCornerDirectionType",
                "TransitionEightDirectionType", "TransitionInOutDirectionType", "TransitionLeftRightDirectionType",
                "TransitionMorphType", "TransitionPattern", "TransitionShredPattern", "TransitionSideDirectionType",
                "TransitionSoundMode", "TransitionSpeed", "TransitionType"]


def scenario(code, prelude=PRELUDE, **env):
    """Runs code after the prelude in a child interpreter with the journal on;
    its printed lines and the journal lines of the generated wrappers."""
    return run_journaled(prelude + code, **env)


def new_transition():
    deck = p.Presentation()
    return deck, deck.slides[0].slide_show_transition


def table(kind):
    """The property names of a type's own table, in order."""
    return [name for name, row in vars(kind).items() if type(row).__name__ == "getset_descriptor"]


class ModuleTest(unittest.TestCase):
    def test_the_module_holds_its_enumerations_and_types_with_their_markers(self):
        self.assertEqual((s.__name__, s.__package__, hasattr(s, "__path__")), ("ostrel.pagora.slideshow", "ostrel.pagora",
                                                                               False))
        classes = set(VALUES) | {"TransitionValueBase", "SlideShowTransition"}
        expected = set(ENUMERATIONS) | classes | {"I" + name for name in classes - {"SlideShowTransition"}}
        self.assertEqual({name for name in vars(s) if not name.startswith("__")}, expected)
        base = vars(s.ITransitionValueBase)
        self.assertEqual((base["_ostrel_clr_host"], base["_ostrel_clr_castable_obj"]), (None, None))
        self.assertFalse("_additional_interfaces" in base or "_implicit_interfaces" in base)
        self.assertEqual(vars(s.SlideShowTransition)["_additional_interfaces"], {p.ISlideShowTransition})
        for name in ("_additional_interfaces", "_implicit_interfaces"):
            self.assertEqual(vars(s.WheelTransition)[name], {s.ITransitionValueBase, s.IWheelTransition})

    def test_enumeration_edge_cases(self):
        self.assertTrue(issubclass(T, enum.IntFlag))
        self.assertEqual((T.MORPH, T.FADE, s.TransitionSoundMode.NOT_DEFINED, len(T.__members__)), (56, 9, -1, 57))
        self.assertIn("STOP_PREVOIUS_SOUND", s.TransitionSoundMode.__members__)
        own = vars(T)
        self.assertIs(own["_ostrel_clr_castable_obj"], Ellipsis)
        self.assertNotIn("_ostrel_clr_host", own)
        for method in ("_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_as_uni_enum", "_cast_as",
                       "_is_assignable", "get_type"):
            self.assertIn(method, own)
        self.assertEqual((T.FADE._cast_from(1).code, T._cast_to(9).code, T._cast_as(None).code), (0, 0, 0))
        self.assertFalse(T._is_assignable(None))
        for action in (lambda: T._type_of(1), lambda: T.FADE.get_type(1)):
            with self.assertRaisesRegex(TypeError, "takes no arguments"):
                action()


class TransitionTest(unittest.TestCase):
    def test_properties_round_trip(self):
        _, transition = new_transition()
        self.assertIs(type(transition), s.SlideShowTransition)
        self.assertEqual((transition.type, transition.value, transition.sound), (T.NONE, None, None))
        values = [("sound_mode", s.TransitionSoundMode.STOP_PREVOIUS_SOUND), ("sound_loop", True),
                  ("advance_on_click", True), ("advance_after", True), ("advance_after_time", 4294967295),
                  ("speed", s.TransitionSpeed.SLOW), ("type", T.MORPH), ("sound_is_built_in", True),
                  ("sound_name", "chime"), ("sound_name", None), ("duration", -2147483648), ("sound", None)]
        for name, value in values:
            setattr(transition, name, value)
            self.assertEqual(getattr(transition, name), value)
        with self.assertRaisesRegex(TypeError, NO_CONSTRUCTOR):
            s.SlideShowTransition()

    def test_setters_refuse_values_before_any_managed_call(self):
        code = ("import enum\ncases = [('advance_after_time', 4294967296), ('advance_after_time', -1), ('duration', 2**31),\n"
                "         ('duration', True), ('sound_loop', 1), ('sound_name', 5), ('sound', 5), ('type', 9),\n"
                "         ('type', True), ('type', s.TransitionSpeed.FAST), ('speed', None), ('value', None)]\n"
                "for name, value in cases:\n"
                "    try:\n        setattr(transition, name, value)\n"
                "    except (TypeError, OverflowError, AttributeError) as e:\n"
                "        print(type(e).__name__, e if name != 'advance_after_time' or value > 0 else '-')\n"
                "transition.type = s.TransitionType(2**32 + 9)\nprint(transition.type.name)\n")
        lines, calls = scenario(code)
        self.assertEqual(lines, [
            "OverflowError value '4294967296' is out of the UINT32 range", "OverflowError -",
            "OverflowError value '2147483648' is out of the INT32 range",
            "TypeError integer argument expected, got 'bool'", "TypeError can't build bool from 'int'",
            "TypeError can't build String from 'int'", "TypeError can't build IAudio value from 'int'",
            "TypeError can't build TransitionType value from 'int'", "TypeError can't build TransitionType value from 'bool'",
            "TypeError can't build TransitionType value from 'TransitionSpeed'",
            "TypeError can't build TransitionSpeed value from 'NoneType'", lines[11], "FADE"])
        self.assertTrue(lines[11].startswith("AttributeError"), lines[11])
        # only the last assignment reached the managed side, with the low 32 bits of the value
        self.assertEqual([c for c in calls if ".set_" in c],
                         ["WrpCs_SlideSho_5B5D0732.set_Type self=<Ostrel.Pagora.SlideShow.SlideShowTransition> value=FADE"])

    def test_setters_pass_their_decoded_values(self):
        _, calls = scenario("transition.advance_after_time = 4294967295\ntransition.sound_name = None\n"
                            "transition.sound = None\ntransition.speed = s.TransitionSpeed.MEDIUM\n"
                            "transition.type = s.TransitionType.WHEEL\ntransition.value.spokes = 3000000000\n"
                            "p.Presentation().slides[0].slide_show_transition.duration = -1\n")
        self.assertEqual([c.split(".", 1)[1] for c in calls if ".set_" in c], [
            "set_AdvanceAfterTime self=<Ostrel.Pagora.SlideShow.SlideShowTransition> value=4294967295",
            "set_SoundName self=<Ostrel.Pagora.SlideShow.SlideShowTransition> value=<null>",
            "set_Sound self=<Ostrel.Pagora.SlideShow.SlideShowTransition> value=<null>",
            "set_Speed self=<Ostrel.Pagora.SlideShow.SlideShowTransition> value=MEDIUM",
            "set_Type self=<Ostrel.Pagora.SlideShow.SlideShowTransition> value=WHEEL",
            "set_Spokes self=<Ostrel.Pagora.SlideShow.WheelTransition> value=3000000000",
            "set_Duration self=<Ostrel.Pagora.SlideShow.SlideShowTransition> value=-1",
        ])

    def test_the_type_decides_the_value_class(self):
        _, transition = new_transition()
        seen = set()
        for member in T.__members__.values():
            transition.type = member
            value = transition.value
            if member is T.NONE:
                self.assertIsNone(value)
                continue
            with self.subTest(member.name):
                self.assertIn(type(value).__name__, VALUES)
                self.assertIsInstance(value, s.TransitionValueBase)
                seen.add(type(value).__name__)
        self.assertEqual(seen, set(VALUES))
        transition.type = T.WHEEL
        wheel = transition.value
        wheel.spokes = 8
        transition.type = T.WHEEL_REVERSE  # the same value class keeps its value
        self.assertEqual((transition.value, transition.value.spokes), (wheel, 8))
        transition.type = T.FADE
        self.assertIs(type(transition.value), s.OptionalBlackTransition)
        self.assertNotEqual(transition.value, wheel)


class ValueTest(unittest.TestCase):
    def test_value_classes_and_interfaces_have_the_same_tables(self):
        self.assertEqual((table(s.TransitionValueBase), table(s.ITransitionValueBase)), ([], []))
        for name, own in VALUES.items():
            with self.subTest(name):
                cls, interface = getattr(s, name), getattr(s, "I" + name)
                self.assertEqual(table(cls), own + ["as_i_transition_value_base"])
                self.assertEqual(table(interface), table(cls))
                self.assertTrue(issubclass(cls, s.TransitionValueBase))
                self.assertFalse(issubclass(cls, (interface, s.ITransitionValueBase)))
                for kind in (cls, interface):
                    with self.assertRaisesRegex(TypeError, NO_CONSTRUCTOR):
                        kind()

    def test_values_round_trip_and_refuse_other_values(self):
        _, transition = new_transition()
        transition.type = T.SPLIT
        split = transition.value
        split.direction, split.orientation = s.TransitionInOutDirectionType.OUT, p.Orientation.VERTICAL
        self.assertEqual((split.direction, split.orientation), (s.TransitionInOutDirectionType.OUT, p.Orientation.VERTICAL))
        view = split.as_i_transition_value_base
        self.assertIs(type(view), s.SplitTransition)
        self.assertIsNot(view, split)
        self.assertEqual(view, split)
        transition.type = T.WHEEL
        wheel = transition.value
        wheel.spokes = 3000000000
        self.assertEqual(wheel.spokes, 3000000000)
        transition.type = T.STRIPS
        corner = transition.value
        corner.direction = s.TransitionCornerDirectionType.RIGHT_UP
        self.assertEqual(corner.direction, s.TransitionCornerDirectionType.RIGHT_UP)
        transition.type = T.FLYTHROUGH
        fly = transition.value
        fly.has_bounce = True
        self.assertTrue(fly.has_bounce)
        cases = [
            (lambda: setattr(corner, "direction", 1), TypeError, "can't build TransitionCornerDirectionType value from 'int'"),
            (lambda: setattr(corner, "direction", s.TransitionEightDirectionType.UP), TypeError,
             "can't build TransitionCornerDirectionType value from 'TransitionEightDirectionType'"),
            (lambda: setattr(split, "orientation", s.TransitionInOutDirectionType.IN), TypeError,
             "can't build Orientation value from 'TransitionInOutDirectionType'"),
            (lambda: setattr(fly, "has_bounce", 1), TypeError, "can't build bool from 'int'"),
            (lambda: setattr(wheel, "spokes", 4294967296), OverflowError, "value '4294967296' is out of the UINT32 range"),
            (lambda: setattr(wheel, "spokes", True), TypeError, "integer argument expected, got 'bool'"),
            (lambda: setattr(wheel, "spokes", -1), OverflowError, None),
            (lambda: setattr(split, "as_i_transition_value_base", None), AttributeError, None),
            (lambda: s.ICornerDirectionTransition._reinterpret_obj(5), TypeError,
             "cannot convert from  'int' to 'ostrel.pagora.slideshow.ICornerDirectionTransition'"),
            (lambda: s.CornerDirectionTransition._reinterpret_obj(object()), TypeError,
             "_reinterpret_obj() expects a .Net Object argument, got a object object"),
        ]
        raised(self, cases)
        self.assertEqual(wheel.spokes, 3000000000)


class ValidityTest(RefusedCasesMixin, unittest.TestCase):
    SLIDESHOW = "WrpNs_Ostrel.WrpNs_Pagora.WrpNs_SlideShow."
    CASES = [  # refused wrapper and entry, the read of a wheel transition's value
        (SLIDESHOW + "WrpCs_Transiti_B137B8AB:btp_IsAssignable", "transition.value", "dependency"),
        (SLIDESHOW + "WrpCs_IWheelTr_75974C4D:get_AsITransitionValueBase", "transition.value", "dependency"),
    ]

    def prelude(self, make):
        return PRELUDE + "transition.type = s.TransitionType.WHEEL\n"

    def test_each_validity_chain_refuses_with_the_cause_chained(self):
        self.check_refused_cases()

    def test_own_binding_failures_are_refused_unchained(self):
        transition = "WrpNs_Ostrel.WrpNs_Pagora.WrpNs_SlideShow.WrpCs_SlideSho_5B5D0732"
        code = ("deck = p.Presentation()\ntry:\n    deck.slides[0].slide_show_transition\n"
                "except TypeError as e:\n    print(e)\n    print(e.__cause__)\n")
        lines, _ = scenario(code, "import ostrel.pagora as p\n",
                            OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=f"{transition}:get_Duration")
        self.assertEqual(lines, [binding_text(transition, "get_Duration"), "None"])

    def test_an_enumeration_without_its_type_operations_still_converts(self):
        wrapper = "WrpNs_Ostrel.WrpNs_Pagora.WrpNs_SlideShow.WrpCs_Transiti_073C2665"
        code = ("for call in (lambda: s.TransitionType._type_of(), lambda: s.TransitionType.FADE.get_type()):\n"
                "    try:\n        call()\n    except TypeError as e:\n        print(\"btp_GetType\" in str(e), e.__cause__)\n"
                "print(s.TransitionType.FADE._cast_from(1).code)\n"
                "transition.type = s.TransitionType.CUT\nprint(transition.type.name)\n")
        lines, _ = scenario(code, OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=f"{wrapper}:btp_GetType")
        self.assertEqual(lines, ["True None", "True None", "0", "CUT"])


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_transition_loops_do_not_leak(self):
        _, transition = new_transition()
        kinds = [T.WHEEL, T.SPLIT, T.NONE, T.PUSH]

        def cycle():
            for kind in kinds:
                transition.type = kind
                value = transition.value
                if value is not None:
                    value.as_i_transition_value_base
            try:
                transition.advance_after_time = -1
            except OverflowError:
                pass
            transition.sound_name = "chime"
            transition.sound_name

        self.assertNoLeak(cycle, rounds=300, warmup=50)


if __name__ == "__main__":
    unittest.main()
