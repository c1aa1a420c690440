"""Math elements through the real module and the managed stand-in: the
builders every element offers (IMathElement's shared members on the
interfaces, MathElementBase's own on the classes, the few a class replaces)
with the entries the journal shows and the classes they return; the
overload failure lists, whose orders differ between the enclose groups; and
the element kinds' constructors, factories, properties and views."""

import unittest

import ostrel.pagora as p
from ostrel_testing import Journal, run_journaled, run_python

mt = p.mathtext
BASE = "WrpCs_MathElem_22BE9F3F"  # MathElementBase
IFACE = "WrpCs_IMathEle_2652F50E"  # IMathElement
TEXT = "<Ostrel.Pagora.MathText.MathematicalText>"
PRELUDE = ("import ostrel.pagora as p\nmt = p.mathtext\n"
           "x, y = mt.MathematicalText('x'), mt.MathematicalText('y')\n"
           "f = x.divide(y)\n"
           "ix = mt.IMathFraction._cast_to(f).value\n"
           "b = mt.MathBlock([x, y])\n"
           "ib = mt.IMathBlock._cast_to(b).value\n"
           "d = mt.MathDelimiter(x)\n"
           "mt.MathematicalText('--mark--')\n")


def calls(rows):
    """Runs each row's call after the prelude in a child interpreter with the
    journal on; the class of each result and the journal's entry lines (calls,
    constructors, getters and setters) after the prelude."""
    code = PRELUDE + "".join(f"print(type({call}).__name__)\n" for call, *_ in rows)
    printed, lines = run_journaled(code, prefixes=None)
    start = next(k for k, line in enumerate(lines) if "math_text=--mark--" in line)
    return printed, [line for line in lines[start + 1:] if line.startswith("WrpCs_") and ".btp_" not in line]


class BuilderTest(unittest.TestCase):
    """Part of the element contract: every builder, on a class and through an interface."""

    def test_builders_reach_the_host_of_the_table_they_are_found_in(self):
        rows = [  # call, class of the result, the one entry it reaches
            ("x.join(y)", "MathBlock", f"{BASE}.call_000_Join self={TEXT} math_element={TEXT}"),
            ("x.join(math_text='y')", "MathBlock", f"{BASE}.call_001_Join self={TEXT} math_text=y"),
            ("x.divide('2')", "MathFraction", f"{BASE}.call_001_Divide self={TEXT} denominator=2"),
            ("x.divide(y, mt.MathFractionTypes.SKEWED)", "MathFraction",
             f"{BASE}.call_002_Divide self={TEXT} denominator={TEXT} fraction_type=SKEWED"),
            ("x.enclose()", "MathDelimiter", f"{BASE}.call_000_Enclose self={TEXT}"),
            ("x.enclose('[', ']')", "MathDelimiter",
             f"{BASE}.call_001_Enclose self={TEXT} beginning_character=[ ending_character=]"),
            ("x.as_argument_of_function(mt.MathFunctionsOfOneArgument.SIN)", "MathFunction",
             f"{BASE}.call_002_AsArgumentOfFunction self={TEXT} function_type=SIN"),
            ("x.as_argument_of_function(mt.MathFunctionsOfTwoArguments.LOG, '2')", "MathFunction",
             f"{BASE}.call_004_AsArgumentOfFunction self={TEXT} function_type=LOG additional_argument=2"),
            ("x.set_sub_superscript_on_the_right(None, '2')", "MathRightSubSuperscriptElement",
             f"{BASE}.call_001_SetSubSuperscriptOnTheRight self={TEXT} subscript=<null> superscript=2"),
            ("x.set_sub_superscript_on_the_left(y, None)", "MathLeftSubSuperscriptElement",
             f"{BASE}.call_000_SetSubSuperscriptOnTheLeft self={TEXT} subscript={TEXT} superscript=<null>"),
            ("x.radical(None)", "MathRadical", f"{BASE}.call_000_Radical self={TEXT} degree=<null>"),
            ("x.nary(mt.MathNaryOperatorTypes.PRODUCT, y, None)", "MathNaryOperator",
             f"{BASE}.call_000_Nary self={TEXT} type=PRODUCT lower_limit={TEXT} upper_limit=<null>"),
            ("x.nary(mt.MathNaryOperatorTypes.PRODUCT, None, 'n')", "MathNaryOperator",
             f"{BASE}.call_001_Nary self={TEXT} type=PRODUCT lower_limit=<null> upper_limit=n"),
            ("x.integral(mt.MathIntegralTypes.DOUBLE)", "MathNaryOperator",
             f"{BASE}.call_002_Integral self={TEXT} integral_type=DOUBLE"),
            ("x.integral(mt.MathIntegralTypes.SIMPLE, y, y, mt.MathLimitLocations.UNDER_OVER)", "MathNaryOperator",
             f"{BASE}.call_000_Integral self={TEXT} integral_type=SIMPLE lower_limit={TEXT} upper_limit={TEXT} "
             "limit_locations=UNDER_OVER"),
            ("x.group()", "MathGroupingCharacter", f"{BASE}.call_000_Group self={TEXT}"),
            ("x.to_border_box(True, False, False, False, False, False, False, True)", "MathBorderBox",
             f"{BASE}.call_001_ToBorderBox self={TEXT} hide_top=True hide_bottom=False hide_left=False hide_right=False "
             "strikethrough_horizontal=False strikethrough_vertical=False strikethrough_bottom_left_to_top_right=False "
             "strikethrough_top_left_to_bottom_right=True"),
            ("x.accent('~')", "MathAccent", f"{BASE}.call_000_Accent self={TEXT} accent_character=~"),
            ("x.underbar()", "MathBar", f"{BASE}.call_000_Underbar self={TEXT}"),
            ("x.to_math_array()", "MathArray", f"{BASE}.call_000_ToMathArray self={TEXT}"),
            # MathematicalText lists IMathElement's get_children, the element classes their own
            ("x.get_children()", "_ArrayWrapper_2652F50E", f"{IFACE}.call_000_GetChildren self={TEXT}"),
            ("f.get_children()", "_ArrayWrapper_2652F50E",
             "WrpCs_MathFrac_53EDC740.call_000_GetChildren self=<Ostrel.Pagora.MathText.MathFraction>"),
            # an interface's builders are IMathElement's, with the element's own handle
            ("ix.join(math_text='z')", "MathBlock",
             f"{IFACE}.call_001_Join self=<Ostrel.Pagora.MathText.MathFraction> math_text=z"),
            ("ix.enclose()", "MathDelimiter", f"{IFACE}.call_000_Enclose self=<Ostrel.Pagora.MathText.MathFraction>"),
            # a block replaces join, enclose, get_children and to_math_array; divide stays the base's
            ("b.join(x)", "MathBlock", f"WrpCs_MathBloc_28D70D14.call_000_Join self=<Ostrel.Pagora.MathText.MathBlock> "
                                       f"math_element={TEXT}"),
            ("b.divide('2')", "MathFraction", f"{BASE}.call_001_Divide self=<Ostrel.Pagora.MathText.MathBlock> denominator=2"),
            ("b.enclose('(', ')', ',')", "MathDelimiter",
             "WrpCs_MathBloc_28D70D14.call_001_Enclose self=<Ostrel.Pagora.MathText.MathBlock> beginning_character=( "
             "ending_character=) separator_character=,"),
            ("b.enclose()", "MathDelimiter", f"{BASE}.call_000_Enclose self=<Ostrel.Pagora.MathText.MathBlock>"),
            ("ib.enclose('(', ')', ',')", "MathDelimiter",
             "WrpCs_IMathBlo_6910A274.call_000_Enclose self=<Ostrel.Pagora.MathText.MathBlock> beginning_character=( "
             "ending_character=) separator_character=,"),
            ("ib.enclose('(', ')')", "MathDelimiter",
             f"{IFACE}.call_001_Enclose self=<Ostrel.Pagora.MathText.MathBlock> beginning_character=( ending_character=)"),
            ("d.enclose('<', '>')", "MathDelimiter",
             "WrpCs_MathDeli_7A811DBF.call_000_Enclose self=<Ostrel.Pagora.MathText.MathDelimiter> "
             "beginning_character=< ending_character=>"),
            ("d.enclose()", "MathDelimiter", f"{BASE}.call_000_Enclose self=<Ostrel.Pagora.MathText.MathDelimiter>"),
        ]
        classes, entries = calls(rows)
        self.assertEqual(classes, [row[1] for row in rows])
        self.assertEqual(entries, [row[2] for row in rows])

    def test_no_fitting_overload_lists_every_failure_in_the_tables_order(self):
        x, y = mt.MathematicalText("x"), mt.MathematicalText("y")
        block = mt.MathBlock([x, y])
        view = mt.IMathBlock._cast_to(block).value
        none, one, two = ("function takes at most 0 arguments (1 given)", "string must contain one UTF-16 code unit",
                          "function missing required argument 'ending_character' (pos 2)")
        cases = [
            # enclose: no arguments first on IMathElement and MathElementBase ...
            (lambda: x.enclose("("), [none, two]),
            (lambda: mt.IMathFraction._cast_to(x.divide(y)).value.enclose("("), [none, two]),
            # ... two and three characters, then the base's alternative, on MathBlock ...
            (lambda: block.enclose("(("), [one, one, none]),
            # ... its own three characters, then IMathElement's two alternatives, on IMathBlock ...
            (lambda: view.enclose("(("), [one, none, one]),
            # ... two characters, then the base's alternative, on MathDelimiter
            (lambda: mt.MathDelimiter(x).enclose("("), [two, none]),
            (lambda: x.divide(y, 2), ["function takes at most 1 argument (2 given)", "function takes at most 1 argument (2 given)",
                                      "can't build MathFractionTypes value from 'int'",
                                      "can't build String from 'ostrel.pagora.mathtext.MathematicalText'"]),
            (lambda: x.join(math_element="y"),
             ["can't build IMathElement value from 'str'", "function missing required argument 'math_text' (pos 1)"]),
            (lambda: x.to_border_box(1, False, False, False, False, False, False, False),
             ["function takes at most 0 arguments (8 given)", "can't build bool from 'int'"]),
            (lambda: x.nary(mt.MathNaryOperatorTypes.SUMMATION, y, "n"),
             ["can't build IMathElement value from 'str'", "can't build String from 'ostrel.pagora.mathtext.MathematicalText'"]),
        ]
        for action, texts in cases:
            with self.subTest(texts):
                with self.assertRaises(TypeError) as caught:
                    action()
                self.assertEqual(caught.exception.args, (texts,))

    def test_builders_keep_their_receiver_and_hold_their_parts(self):
        x, y = mt.MathematicalText("x"), mt.MathematicalText("y")
        fraction = x.divide(y)
        self.assertEqual((fraction.numerator, fraction.denominator, fraction.fraction_type),
                         (x, y, mt.MathFractionTypes.BAR))
        self.assertEqual(list(fraction.get_children()), [x, y])
        block = x.join("+")
        longer = block.join(y)
        self.assertEqual([e.value for e in block], ["x", "+"])  # join made a new block
        self.assertEqual([type(e).__name__ for e in longer], ["MathematicalText"] * 3)
        self.assertEqual(list(longer)[0], x)
        script = x.set_subscript("i")
        self.assertEqual((script.base, script.subscript.value), (x, "i"))
        self.assertIsInstance(script, mt.BaseScript)
        self.assertNotIsInstance(x.radical(y), mt.BaseScript)
        self.assertIsNone(x.radical(None).degree)
        log = x.as_argument_of_function(mt.MathFunctionsOfTwoArguments.LOG, "2")
        self.assertEqual((type(log.name).__name__, log.name.base.value, log.base), ("MathSubscriptElement", "log", x))
        self.assertEqual(x.as_argument_of_function(mt.MathFunctionsOfOneArgument.HYPERBOLIC_ARC_COS).name.value, "arcosh")


class ElementKindTest(unittest.TestCase):
    """The element classes and their factories: constructors, creating methods, properties and views."""

    def test_constructors_and_creating_methods_reach_their_entries(self):
        rows = [
            ("mt.MathBox(x)", "MathBox", f"WrpCs_MathBox_944635DD.ctor_000_MathBox element={TEXT}"),
            ("mt.MathBoxFactory().create_math_box(None)", "MathBox",
             "WrpCs_MathBoxF_A88AF43F.ctor_000_MathBoxFactory"),
            ("mt.MathFraction(x, y)", "MathFraction",
             f"WrpCs_MathFrac_53EDC740.ctor_001_MathFraction numerator={TEXT} denominator={TEXT}"),
            ("mt.MathFunction('sin', x)", "MathFunction",
             f"WrpCs_MathFunc_C3C2A227.ctor_001_MathFunction func_name=sin base_argument={TEXT}"),
            ("mt.MathLimit(x, y, False)", "MathLimit",
             f"WrpCs_MathLimi_EC42F58C.ctor_000_MathLimit base_arg={TEXT} limit={TEXT} upper_limit=False"),
            ("mt.MathNaryOperator('\u220f', x, y)", "MathNaryOperator",
             f"WrpCs_MathNary_ADDF23CD.ctor_001_MathNaryOperator operator_symbol=\u220f base_argument={TEXT} "
             f"lower_limit={TEXT}"),
            ("mt.MathRadical(base_argument=x, degree_argument=None)", "MathRadical",
             f"WrpCs_MathRadi_B904130C.ctor_000_MathRadical base_argument={TEXT} degree_argument=<null>"),
            ("mt.MathSubscriptElementFactory().create_math_subscript_element(x, y)", "MathSubscriptElement",
             "WrpCs_MathSubs_08D8BAE8.ctor_000_MathSubscriptElementFactory"),
            ("mt.MathGroupingCharacter(x)", "MathGroupingCharacter",
             f"WrpCs_MathGrou_4FF62E0E.ctor_000_MathGroupingCharacter element={TEXT}"),
            ("mt.MathGroupingCharacterFactory().create_math_grouping_character(x)", "MathGroupingCharacter",
             "WrpCs_MathGrou_3B5BCB26.ctor_000_MathGroupingCharacterFactory"),
            ("mt.MathArray((x, y))", "MathArray", "WrpCs_MathArra_B8A0BB08.ctor_001_MathArray elements="
             "<System.Collections.Generic.List`1[[Ostrel.Pagora.MathText.IMathElement, WrpInterop.Ostrel.Pagora, "
             "Version=1.0.0.0, Culture=neutral, PublicKeyToken=null]]>"),
            ("mt.MathMatrix(2, 3)", "MathMatrix", "WrpCs_MathMatr_DA9D9E8D.ctor_000_MathMatrix row_count=2 column_count=3"),
        ]
        classes, entries = calls(rows)
        self.assertEqual(classes, [row[1] for row in rows])
        self.assertEqual([e for e in entries if ".ctor_" in e], [row[2] for row in rows])
        self.assertEqual([e.split(" self=")[0] for e in entries if ".call_" in e], [
            "WrpCs_MathBoxF_A88AF43F.call_000_CreateMathBox", "WrpCs_MathSubs_08D8BAE8.call_000_CreateMathSubscriptElement",
            "WrpCs_MathGrou_3B5BCB26.call_001_CreateMathGroupingCharacter"])

    def test_constructors_list_their_overloads_failures(self):
        x = mt.MathematicalText("x")
        cases = [
            (lambda: mt.MathAccent(x, character="^"),
             ["function takes at most 1 argument (2 given)", "function missing required argument 'accent_character' (pos 2)"]),
            (lambda: mt.MathGroupingCharacter(x, "_", 1, 2),
             ["function takes at most 1 argument (4 given)", "can't build MathTopBotPositions value from 'int'"]),
            (lambda: mt.MathFraction(x, x, 1), ["can't build MathFractionTypes value from 'int'",
                                                "function takes at most 2 arguments (3 given)"]),
            (lambda: mt.MathNaryOperator("", x), ["string must contain one UTF-16 code unit"] * 3),
            (lambda: mt.MathFunction(5, x), ["can't build IMathElement value from 'int'", "can't build String from 'int'"]),
            (lambda: mt.MathArray(5), ["can't build IMathElement value from 'int'", "can't build IEnumerable value from 'int'"]),
            (lambda: mt.MathArrayFactory().create_math_array([x]),
             ["can't build IMathElement value from 'list'", "can't build IMathElementCollection value from 'list'"]),
        ]
        for action, texts in cases:
            with self.subTest(texts):
                with self.assertRaises(TypeError) as caught:
                    action()
                self.assertEqual(caught.exception.args, (texts,))
        singles = [(lambda: mt.MathDelimiter([x]), TypeError, "can't build IMathElement value from 'list'"),
                   (lambda: mt.MathBoxFactory(x), TypeError, r"takes at most 0 arguments \(1 given\)"),
                   (lambda: mt.MathRadical(base_arg=x, degree=x), TypeError, "missing required argument 'base_argument'"),
                   (lambda: mt.MathMatrix(2**31, 1), OverflowError, "value '2147483648' is out of the INT32 range"),
                   (lambda: mt.MathMatrix(True, 1), TypeError, "integer argument expected, got 'bool'"),
                   (lambda: mt.IMathFraction(), TypeError, "type has no available constructor"),
                   (lambda: mt.MathElementBase(), TypeError, "type has no available constructor")]
        for action, error, text in singles:
            with self.subTest(text):
                with self.assertRaisesRegex(error, text):
                    action()

    def test_settings_start_as_the_library_starts_them_and_round_trip(self):
        x = mt.MathematicalText("x")
        nary = mt.MathNaryOperator("\u2211", x)
        group = mt.MathGroupingCharacter(x)
        starts = [(mt.MathAccent(x).character, "\u0302"), (mt.MathBar(x).position, mt.MathTopBotPositions.TOP),
                  (group.character, "\u23df"), (group.position, mt.MathTopBotPositions.BOTTOM),
                  (group.vertical_justification, mt.MathTopBotPositions.TOP), (mt.MathPhantom(x).show, True),
                  (mt.MathDelimiter(x).beginning_character, "("), (mt.MathFraction(x, x).fraction_type, mt.MathFractionTypes.BAR),
                  (nary.operator, "\u2211"), (nary.limit_location, mt.MathLimitLocations.UNDER_OVER),
                  (mt.MathParagraph().justification, mt.MathJustification.CENTERED_AS_GROUP), (mt.MathBox(x).explicit_break, 0)]
        for value, expected in starts:
            with self.subTest(expected=expected):
                self.assertEqual(value, expected)
                self.assertIs(type(value), type(expected))
        settings = [(nary, "operator", "\u220f"), (nary, "hide_subscript", True), (mt.MathBox(x), "explicit_break", 255),
                    (mt.MathBorderBox(x), "strikethrough_vertical", True), (group, "position", mt.MathTopBotPositions(3)),
                    (mt.MathDelimiter(x), "delimiter_shape", mt.MathDelimiterShape.MATCH),
                    (mt.MathArray(x), "row_spacing", 2**32 - 1), (mt.MathMatrix(1, 1), "column_gap_rule", mt.MathSpacingRules.EXACTLY)]
        for holder, name, value in settings:
            with self.subTest(name):
                setattr(holder, name, value)
                self.assertEqual(getattr(holder, name), value)

    def test_setters_refuse_values_of_another_kind_before_any_call(self):
        x = mt.MathematicalText("x")
        cases = [(mt.MathBox(x), "explicit_break", 256, OverflowError, "value '256' is out of the UINT8 range"),
                 (mt.MathBox(x), "explicit_break", True, TypeError, "integer argument expected, got 'bool'"),
                 (mt.MathPhantom(x), "transp", 0, TypeError, "can't build bool from 'int'"),
                 (mt.MathNaryOperator("\u2211", x), "operator", "ab", TypeError, "string must contain one UTF-16 code unit"),
                 (mt.MathNaryOperator("\u2211", x), "operator", None, TypeError, "can't build Char from 'NoneType'"),
                 (mt.MathNaryOperator("\u2211", x), "limit_location", 1, TypeError,
                  "can't build MathLimitLocations value from 'int'"),
                 (mt.MathFraction(x, x), "fraction_type", 3, TypeError, "can't build MathFractionTypes value from 'int'"),
                 (mt.MathArray(x), "row_spacing", 2**32, OverflowError, "value '4294967296' is out of the UINT32 range"),
                 (mt.MathDelimiter(x), "beginning_character", "\U0001d400", TypeError, "string must contain one UTF-16 code unit"),
                 (mt.MathFraction(x, x), "numerator", x, AttributeError, "")]
        for holder, name, value, error, text in cases:
            with self.subTest(name=name, value=value):
                before = getattr(holder, name)
                with self.assertRaisesRegex(error, text):
                    setattr(holder, name, value)
                self.assertEqual(getattr(holder, name), before)

    def test_views_and_the_operator_settings_of_the_interface_bind_through_the_interfaces(self):
        code = ("n = x.nary(mt.MathNaryOperatorTypes.SUMMATION, 'i', 'n')\n"
                "i = mt.IMathNaryOperator._cast_to(n).value\n"
                "print(type(i).__name__, type(n.as_i_math_nary_operator_properties).__name__, i.operator, n.operator)\n"
                "print(type(mt.MathBox(x).as_i_math_element).__name__, hasattr(mt.MathPhantom(x), 'as_i_math_element'))\n")
        journal = Journal()
        try:
            process = run_python(PRELUDE + code, OSTREL_TEST_JOURNAL=journal.path)
            self.assertEqual(process.returncode, 0, process.stderr.decode())
            self.assertEqual(process.stdout.decode().splitlines(), ["IMathNaryOperator MathNaryOperator \u2211 \u2211",
                                                                    "MathBox False"])
            entries = [line.split(" self=")[0] for line in journal.lines() if ".get_" in line]
            self.assertEqual(entries, ["WrpCs_IMathNar_24146726.get_AsIMathNaryOperatorProperties",
                                       "WrpCs_IMathNar_9546E181.get_Operator", "WrpCs_MathNary_ADDF23CD.get_Operator",
                                       "WrpCs_IMathBox_750C63B6.get_AsIMathElement"])
        finally:
            journal.close()


if __name__ == "__main__":
    unittest.main()
