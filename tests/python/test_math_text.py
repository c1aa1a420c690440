"""Math text through the real module and the managed stand-in: blocks,
paragraphs and the arguments of delimiters against Python lists, through
their classes and their interfaces; mathematical text and its character
before text overloads; the math shape with its math portion; MathML
written into streams; a failed
binding per validity chain of the math types; loops that must not leak."""

import io
import re
import unittest

import ostrel.pagora as p
from leak_check import LeakCheckMixin
from ostrel_testing import RefusedCasesMixin, run_journaled

mt = p.mathtext
SaveFormat = p.export.SaveFormat
MATH = "WrpNs_Ostrel.WrpNs_Pagora.WrpNs_MathText."


PRELUDE = "import io\nimport ostrel.pagora as p\nmt = p.mathtext\n"


def scenario(code, **env):
    """Runs code after PRELUDE in a child interpreter with the journal on; its
    printed lines and the journal lines of the generated wrappers."""
    return run_journaled(PRELUDE + code, **env)


def texts(count):
    return [mt.MathematicalText(chr(ord("a") + k)) for k in range(count)]


class CollectionTest(unittest.TestCase):
    """Element and block collections behave as Python lists, with their own size (count), no len() and no slices."""

    def exercise(self, collection, items, writable):
        a, b, c = items
        model = list(collection)

        def same():
            self.assertEqual(list(collection), model)
            self.assertEqual(collection.count, len(model))
            self.assertEqual([collection[k] for k in range(len(model))], model)

        collection.add(a)
        model.append(a)
        collection.insert(0, b)
        model.insert(0, b)
        collection.insert(len(model), c)
        model.append(c)
        same()
        self.assertEqual((collection.index_of(c), collection.contains(a), a in collection, collection.index_of(items[0]) >= 0),
                         (model.index(c), True, True, True))
        self.assertTrue(collection.remove(b))
        model.remove(b)
        self.assertFalse(collection.remove(b))
        self.assertEqual(collection.index_of(b), -1)
        collection.remove_at(0)
        del model[0]
        same()
        if writable:
            collection[0] = b
            model[0] = b
            same()
            with self.assertRaises(ValueError) as caught:
                del collection[2**40]  # refused before the index is looked at
            self.assertEqual(str(caught.exception), "elements removing not supported")
        else:
            with self.assertRaisesRegex(TypeError, "does not support item assignment"):
                collection[0] = b
        failures = [(lambda: collection[len(model)], IndexError, "list index out of range"),
                    (lambda: collection[-1], IndexError, "list index out of range"),  # reaches the managed side as -1
                    (lambda: collection[2**31], OverflowError, re.escape(f"the index ({2**31}) is out of the INT32 range")),
                    (lambda: collection[0:1], TypeError, "sequence index must be integer, not 'slice'"),
                    (lambda: len(collection), TypeError, "has no len()"),
                    (lambda: collection.insert(len(model) + 1, a), RuntimeError, r"Proxy error\(System\.ArgumentOutOfRangeException\)"),
                    (lambda: collection.add(None), RuntimeError, r"Proxy error\(System\.ArgumentNullException\)")]
        for action, error, text in failures:
            with self.assertRaisesRegex(error, text):
                action()
        same()
        collection.clear()
        model.clear()
        same()
        self.assertTrue(collection)

    def test_element_collections_against_python_lists(self):
        block = mt.MathBlock()
        cases = [(mt.MathBlock(), True), (mt.IMathBlock._cast_to(block).value, False),
                 (mt.MathDelimiter(mt.MathematicalText("x")).arguments, False)]
        for collection, writable in cases:
            with self.subTest(type(collection).__name__):
                self.exercise(collection, texts(3), writable)
        self.assertIs(type(cases[2][0]), mt.IMathElementCollection)

    def test_block_collections_against_python_lists(self):
        paragraph = mt.MathParagraph()
        cases = [mt.MathParagraph(), mt.IMathParagraph._cast_to(paragraph).value,
                 mt.IMathBlockCollection._cast_to(mt.MathParagraph()).value]
        for collection in cases:
            with self.subTest(type(collection).__name__):
                self.exercise(collection, [mt.MathBlock(t) for t in texts(3)], writable=True)
        refusals = [(lambda: cases[1].__setitem__(0, "x"), "can't build IMathBlock value from 'str'"),
                    (lambda: cases[0].add(mt.MathematicalText("x")), "can't build IMathBlock value from 'ostrel.pagora.mathtext")]
        for action, text in refusals:
            with self.assertRaisesRegex(TypeError, text):
                action()

    def test_blocks_copy_their_elements_into_a_list_and_list_their_children(self):
        elements = texts(3)
        block = mt.MathBlock(elements)
        target = [None] * 4
        block.copy_to(target, 1)
        self.assertEqual(target, [None, *elements])
        with self.assertRaisesRegex(RuntimeError, r"Proxy error\(System\.ArgumentException\)"):
            block.copy_to([None] * 2, 0)
        children = block.get_children()
        self.assertEqual((type(children).__name__, list(children)), ("_ArrayWrapper_2652F50E", elements))
        self.assertEqual((block.is_read_only, type(block.as_i_math_element_collection), type(block.as_i_enumerable)),
                         (False, mt.MathBlock, mt.MathBlock))

    def test_constructors_take_one_element_an_iterable_or_nothing(self):
        x, y = texts(2)
        inner = mt.MathBlock([x, y])
        cases = [(mt.MathBlock(), []), (mt.MathBlock(x), [x]), (mt.MathBlock(inner), [inner]),
                 (mt.MathBlock(math_elements=(e for e in (x, y))), [x, y]), (mt.MathBlock((x, y)), [x, y]),
                 (mt.MathBlockFactory().create_math_block(inner.as_i_math_element_collection), [inner]),
                 (mt.MathBlockFactory().create_math_block(inner.delimit(",").arguments), [x, y])]
        for block, elements in cases:
            self.assertEqual(list(block), elements)
        failures = [
            (lambda: mt.MathBlock(x, y), (["function takes at most 0 arguments (2 given)", "function takes at most 1 argument (2 given)",
                                           "function takes at most 1 argument (2 given)"],)),
            (lambda: mt.MathBlock("ab"), ("can't build IMathElement value from 'str'",)),  # an iterable of str items
            (lambda: mt.MathParagraph([inner]), (["function takes at most 0 arguments (1 given)",
                                                  "can't build IMathBlock value from 'list'"],)),
            (lambda: mt.MathBlockFactory().create_math_block([x]),
             (["function takes at most 0 arguments (1 given)", "can't build IMathElement value from 'list'",
               "can't build IMathElementCollection value from 'list'"],)),
        ]
        for action, args in failures:
            with self.subTest(args):
                with self.assertRaises(TypeError) as caught:
                    action()
                self.assertEqual(caught.exception.args, args)


class MathTextTest(unittest.TestCase):
    def test_a_one_unit_str_is_a_character_and_keywords_choose_the_overload(self):
        rows = [("mt.MathematicalText('x')", "ctor_001_MathematicalText math_symbol=x"),
                ("mt.MathematicalText('xy')", "ctor_002_MathematicalText math_text=xy"),
                ("mt.MathematicalText('')", "ctor_002_MathematicalText math_text="),
                ("mt.MathematicalText(None)", "ctor_002_MathematicalText math_text=<null>"),
                ("mt.MathematicalText('\\U0001d465')", "ctor_002_MathematicalText math_text=\U0001d465"),
                ("mt.MathematicalText(math_text='x')", "ctor_002_MathematicalText math_text=x"),
                ("mt.MathematicalText('x', None)", "ctor_003_MathematicalText math_text=x portion_format=<null>"),
                ("factory.create_mathematical_text('x')", "call_001_CreateMathematicalText math_symbol=x"),
                ("factory.create_mathematical_text(None)", "call_002_CreateMathematicalText math_text=<null>")]
        code = "factory = mt.MathematicalTextFactory()\n" + "".join(f"print({call}.value)\n" for call, _ in rows)
        lines, journal = scenario(code)
        self.assertEqual(lines, ["x", "xy", "", "None", "\U0001d465", "x", "x", "x", "None"])
        entries = [line.split(".", 1)[1].replace(" self=<Ostrel.Pagora.MathText.MathematicalTextFactory>", "")
                   for line in journal if re.search(r"\.(ctor_00\d_MathematicalText|call_00\d_CreateMathematicalText) ", line)]
        self.assertEqual(entries, [entry for _, entry in rows])

    def test_value_and_format(self):
        text = mt.MathematicalText("x", p.PortionFormat())
        self.assertIs(type(text.format), p.PortionFormat)
        text.value = "y2"
        self.assertEqual(text.value, "y2")
        text.value = None
        self.assertIsNone(text.value)
        with self.assertRaisesRegex(TypeError, "can't build String from 'int'"):
            text.value = 1
        self.assertIs(type(mt.MathematicalText().format), p.PortionFormat)


class MathShapeTest(unittest.TestCase):
    def test_a_math_shape_holds_a_math_portion(self):
        deck = p.Presentation()
        shape = deck.slides[0].shapes.add_math_shape(10, 20, 300, 60)
        self.assertEqual((type(shape), shape.shape_type, shape.x, shape.width), (p.AutoShape, p.ShapeType.RECTANGLE, 10.0, 300.0))
        portion = shape.text_frame.paragraphs[0].portions[0]
        self.assertIs(type(portion), mt.MathPortion)
        self.assertIsInstance(portion, p.Portion)
        self.assertEqual((portion.slide, portion.presentation, portion.as_i_slide_component), (deck.slides[0], deck, portion))
        paragraph = portion.math_paragraph
        self.assertEqual((type(paragraph), paragraph, paragraph.count), (mt.MathParagraph, portion.math_paragraph, 0))

    def test_a_math_portion_made_alone_belongs_to_no_slide(self):
        portion = mt.MathPortion()
        self.assertEqual((portion.slide, portion.presentation, type(portion.math_paragraph)), (None, None, mt.MathParagraph))
        with self.assertRaisesRegex(TypeError, r"takes at most 0 arguments \(1 given\)"):
            mt.MathPortion("x")
        _, journal = scenario("portion = mt.MathPortion()\nportion.math_paragraph\nportion.slide\nportion.as_i_slide_component\n"
                              "portion.text\n")
        self.assertEqual([line.split(" self=")[0] for line in journal if ".get_" in line],
                         ["WrpCs_MathPort_A8EEB671.get_MathParagraph", "WrpCs_ISlideCo_432D516C.get_Slide",
                          "WrpCs_IPortion_CA80CAA3.get_AsISlideComponent", "WrpCs_Portion_D3AD78E7.get_Text"])

    def test_math_ml_goes_into_binary_streams_only(self):
        paragraph = mt.MathParagraph(mt.MathBlock(mt.MathematicalText("a").divide("b")))
        for write in (paragraph.write_as_math_ml, paragraph[0].write_as_math_ml):
            stream = io.BytesIO()
            write(stream)
            self.assertEqual(stream.getvalue(),
                             b'<math xmlns="http://www.w3.org/1998/Math/MathML"><mfrac><mi>a</mi><mi>b</mi></mfrac></math>')
        with open(__file__, "r") as text_file:
            with self.assertRaisesRegex(TypeError, "can't build Stream from '_io.TextIOWrapper'"):
                paragraph.write_as_math_ml(text_file)
        with self.assertRaisesRegex(RuntimeError, r"Proxy error\(System\.ArgumentNullException\)"):
            paragraph.write_as_math_ml(None)
        with self.assertRaisesRegex(TypeError, "can't build MathJustification value from 'int'"):
            paragraph.justification = 1


class ValidityTest(RefusedCasesMixin, unittest.TestCase):
    CASES = [  # refused wrapper and entry, what makes an object of the checking type
        (MATH + "WrpCs_IMathEle_2652F50E:btp_IsAssignable", "mt.MathematicalText('x')", "dependency"),
        (MATH + "WrpCs_MathElem_22BE9F3F:btp_IsAssignable", "mt.MathSubscriptElement(None, None)", "dependency"),
        (MATH + "WrpCs_IMathEle_280A24BB:btp_IsAssignable", "mt.MathBlock()", "dependency"),
        ("Ostrel.WrpGen.Generic.SiApiEnumerable_2652F50E:GetEnumerator", "mt.MathBlock()", "dependency"),
        ("Ostrel.WrpGen.Generic.SiApiEnumerable_6910A274:GetEnumerator", "mt.MathParagraph()", "dependency"),
        (MATH + "WrpCs_IMathNar_9546E181:btp_IsAssignable",
         "mt.IMathNaryOperator._cast_to(mt.MathNaryOperator('s', None))", "dependency"),
        (MATH + "WrpCs_IMathBox_750C63B6:get_AsIMathElement", "mt.MathBox(None)", "dependency"),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_IPortion_CA80CAA3:btp_IsAssignable", "mt.MathPortion()", "dependency"),
    ]

    def prelude(self, make):
        return PRELUDE

    def test_each_validity_chain_refuses_with_the_cause_chained(self):
        self.check_refused_cases()

    def test_a_class_folds_in_only_the_hosts_its_own_members_use(self):
        code = ("print(type(mt.MathNaryOperator('s', None)).__name__, type(mt.MathPhantom(None)).__name__)\n"
                "print(type(mt.MathematicalText('x').nary(mt.MathNaryOperatorTypes.SUMMATION, None, None)).__name__)\n")
        for refused in ("WrpCs_IMathNar_9546E181:btp_IsAssignable", "WrpCs_IMathBox_750C63B6:get_AsIMathElement"):
            with self.subTest(refused):
                lines, _ = scenario(code, OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=MATH + refused)
                self.assertEqual(lines, ["MathNaryOperator MathPhantom", "MathNaryOperator"])


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_building_and_writing_formulas_do_not_leak(self):
        x, y = texts(2)

        def round_trip():
            formula = x.divide("2").join("+").join(y.set_superscript("2"))
            paragraph = mt.MathParagraph(formula)
            paragraph.to_latex()
            paragraph.write_as_math_ml(io.BytesIO())
            [element for element in formula]
            formula[0] = y
            try:
                x.enclose("(")
            except TypeError:
                pass
            operator = mt.MathNaryOperator("\u2211", x)  # characters, taken and refused
            operator.operator = "\u220f"
            try:
                operator.operator = "ab"
            except TypeError:
                pass
            try:
                formula[5]
            except IndexError:
                pass

        self.assertNoLeak(round_trip, rounds=300, warmup=50)


if __name__ == "__main__":
    unittest.main()
