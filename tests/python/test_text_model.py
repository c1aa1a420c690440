"""The text model against the managed stand-in: paragraphs and portions with
their collections, constructors and factories, tabs, fields, fonts, text
styles, searching, highlighting and replacing, HTML in and out; the entry
points and decoded arguments in the journal, the overload orders that differ
between a class and its interface, the collection protocols against Python's
lists, failed bindings and loops that must not leak."""

import os
import unittest

import ostrel.solenx

os.environ["OSTREL_TEST_STANDIN_CALLBACKS"] = "1"  # before the runtime starts: load options carry the callback fixture

import ostrel.pagora as p  # noqa: E402
from leak_check import LeakCheckMixin  # noqa: E402
from ostrel_testing import RefusedCasesMixin, run_journaled  # noqa: E402

RED = ostrel.solenx.Color.from_argb(255, 255, 0, 0)


def new_text_frame(test):
    """A text frame of a new shape on the first slide of a new presentation (kept alive by the test)."""
    deck = p.Presentation()
    test.addCleanup(deck.__exit__, None, None, None)
    shape = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 10, 200, 50)
    return shape, shape.text_frame


def find_callback():
    """The stand-in's find-result fixture (a managed callback Python code cannot implement)."""
    return p.IFindResultCallback._cast_to(p.LoadOptions().warning_callback).value


def portion_texts(frame):
    return [[portion.text for portion in paragraph.portions] for paragraph in frame.paragraphs]


PRELUDE = ("import ostrel.pagora as p, ostrel.solenx\n"
           "def frame():\n"
           "    d = p.Presentation()\n"
           "    s = d.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 9, 9)\n"
           "    return d, s.text_frame\n")


def scenario(code, **env):
    """Runs code after PRELUDE in a child interpreter with the journal on: its printed
    lines and the journal lines of the generated wrappers and the callback fixture."""
    return run_journaled(PRELUDE + code, prefixes=("WrpCs_", "CallbackFixture."), **env)


class SearchTest(unittest.TestCase):
    def test_highlight_gives_each_match_a_highlighted_portion_and_reports_it(self):
        _, frame = new_text_frame(self)
        frame.text = "Hello World, hello\rnothing here"
        options = p.TextSearchOptions()
        options.case_sensitive = False
        frame.highlight_text("hello", RED, options, find_callback())
        self.assertEqual(portion_texts(frame), [["Hello", " World, ", "hello"], ["nothing here"]])
        colors = [portion.portion_format.highlight_color.color.argb for portion in frame.paragraphs[0].portions]
        self.assertEqual([c == RED.argb for c in colors], [True, False, True])
        self.assertEqual(frame.text, "Hello World, hello\rnothing here")

    def test_options_decide_case_and_whole_words(self):
        cases = [
            (dict(), "cat Cat concat", [["cat", " ", "Cat", " con", "cat"]]),
            (dict(case_sensitive=True), "cat Cat concat", [["cat", " Cat con", "cat"]]),
            (dict(whole_words_only=True), "cat Cat concat", [["cat", " ", "Cat", " concat"]]),
        ]
        for flags, text, expected in cases:
            with self.subTest(flags):
                _, frame = new_text_frame(self)
                frame.text = text
                options = p.TextHighlightingOptions()
                for name, value in flags.items():
                    setattr(options, name, value)
                frame.highlight_text("cat", RED, options)
                self.assertEqual(portion_texts(frame), expected)

    def test_replace_and_regular_expressions(self):
        _, frame = new_text_frame(self)
        frame.text = "2024-05-01 and 2025-06-02"
        frame.replace_regex(r"(\d{4})-(\d\d)-(\d\d)", "$3.$2.$1")
        self.assertEqual(frame.text, "01.05.2024 and 02.06.2025")
        frame.replace_text("and", "$1 or", None, None)
        self.assertEqual(frame.text, "01.05.2024 $1 or 02.06.2025")
        frame.highlight_regex(r"\d+\.\d+", RED)
        self.assertEqual(portion_texts(frame), [["01.05", ".2024 $1 or ", "02.06", ".2025"]])
        for bad in (lambda: frame.highlight_regex("(unclosed", RED), lambda: frame.replace_text("", "x", None, None)):
            with self.assertRaisesRegex(RuntimeError, r"^Proxy error\("):
                bad()
        self.assertEqual(frame.text, "01.05.2024 $1 or 02.06.2025")

    def test_a_python_object_is_no_callback(self):
        class Finder:
            def found_result(self, *args):
                pass

        _, frame = new_text_frame(self)
        with self.assertRaisesRegex(TypeError, r"can't build IFindResultCallback value from 'Finder'"):
            frame.replace_text("a", "b", None, Finder())
        with self.assertRaises(TypeError) as caught:
            frame.highlight_text("a", RED, None, Finder())
        self.assertEqual(caught.exception.args[0][-1], "can't build IFindResultCallback value from 'Finder'")

    def test_the_fixture_hears_every_match_with_the_frame_text_and_position(self):
        lines, calls = scenario(
            "import os\n"
            "d, f = frame()\n"
            "f.text = 'ab ab\\rab'\n"
            "cb = p.IFindResultCallback._cast_to(p.LoadOptions().warning_callback).value\n"
            "f.replace_text('ab', 'X', p.TextSearchOptions(), cb)\n"
            "print(repr(f.text))\n",
            OSTREL_TEST_STANDIN_CALLBACKS="1")
        self.assertEqual(lines, [repr("X X\rX")])
        found = [line.split(" ", 1)[1] for line in calls if line.startswith("CallbackFixture.FoundResult")]
        self.assertEqual([line.split(" source_text=")[1] for line in found],
                         [f"ab ab\\rab found_text=ab text_position={k}" for k in (0, 3, 6)])

    def test_highlight_regex_overloads_are_tried_in_opposite_orders(self):
        _, frame = new_text_frame(self)
        interface = p.ITextFrame._cast_to(frame).value
        self.assertIs(type(interface), p.ITextFrame)
        errors = {}
        for name, target in (("class", frame), ("interface", interface)):
            with self.assertRaises(TypeError) as caught:
                target.highlight_regex(5, RED)
            errors[name] = caught.exception.args[0]
        self.assertEqual(len(errors["class"]), 2)
        self.assertEqual(errors["class"], list(reversed(errors["interface"])))
        self.assertEqual(errors["interface"][0], "can't build String from 'int'")

    def test_each_entry_gets_its_decoded_arguments(self):
        _, calls = scenario(
            "d, f = frame()\n"
            "f.text = 'ab'\n"
            "red = ostrel.solenx.Color.from_argb(255, 255, 0, 0)\n"
            "f.highlight_regex('a', red)\n"
            "p.ITextFrame._cast_to(f).value.highlight_regex('b', red)\n"
            "f.highlight_regex('a', red, None)\n"
            "f.highlight_text('a', red, p.TextHighlightingOptions())\n")
        entries = [line.split(" self=")[0].split(".", 1)[1] for line in calls if ".call_" in line and "Highlight" in line]
        self.assertEqual(entries, ["call_001_HighlightRegex", "call_000_HighlightRegex", "call_000_HighlightRegex",
                                   "call_001_HighlightText"])
        self.assertTrue(any("WrpCs_ITextFra_835FDF64.call_000_HighlightRegex" in line and "regex=b" in line
                            for line in calls))


class ParagraphCollectionTest(unittest.TestCase):
    def test_collection_against_a_python_list(self):
        _, frame = new_text_frame(self)
        paragraphs = frame.paragraphs
        model = []

        def new(text):
            paragraph = p.Paragraph()
            paragraph.text = text
            return paragraph

        steps = [
            ("add", lambda: paragraphs.add(new("a")), lambda: model.append("a")),
            ("add", lambda: paragraphs.add(new("c")), lambda: model.append("c")),
            ("insert", lambda: paragraphs.insert(1, new("b")), lambda: model.insert(1, "b")),
            ("remove_at", lambda: paragraphs.remove_at(0), lambda: model.pop(0)),
            ("add copy", lambda: paragraphs.add(paragraphs[0]), lambda: model.append(model[0])),
        ]
        for name, action, mirror in steps:
            with self.subTest(name):
                self.assertIsNone(action())
                mirror()
                self.assertEqual([paragraph.text for paragraph in paragraphs], model)
                self.assertEqual(paragraphs.count, len(model))
        first = paragraphs[0]
        self.assertEqual((paragraphs.index_of(first), paragraphs.contains(first), first in paragraphs), (0, True, True))
        self.assertTrue(paragraphs.remove(first))
        self.assertFalse(paragraphs.remove(first))
        self.assertEqual((paragraphs.index_of(first), paragraphs.contains(first)), (-1, False))
        paragraphs.clear()
        self.assertEqual(paragraphs.count, 0)

    def test_indexer_protocol(self):
        _, frame = new_text_frame(self)
        frame.text = "a\rb\rc"
        paragraphs = frame.paragraphs
        self.assertIs(type(paragraphs[2]), p.Paragraph)
        for key, error in ((3, IndexError), (-1, IndexError), (2 ** 40, OverflowError), (slice(0, 1), TypeError),
                           ("0", TypeError)):
            with self.subTest(key=key), self.assertRaises(error):
                paragraphs[key]
        with self.assertRaisesRegex(IndexError, "list index out of range"):
            paragraphs[-1]
        with self.assertRaisesRegex(OverflowError, r"the index \(1099511627776\) is out of the INT32 range"):
            paragraphs[2 ** 40]
        with self.assertRaises(TypeError):
            len(paragraphs)
        with self.assertRaises(TypeError):
            paragraphs[0] = p.Paragraph()
        self.assertTrue(paragraphs)  # no length: an indexer collection is true even when empty
        self.assertIs(type(p.Paragraph().portions), p.PortionCollection)
        self.assertEqual([paragraph.text for paragraph in paragraphs], ["a", "b", "c"])
        interface = p.IParagraphCollection._cast_to(paragraphs).value
        for missing in ("index_of", "contains", "copy_to", "is_read_only"):
            self.assertFalse(hasattr(interface, missing), missing)
        self.assertEqual(interface.count, 3)

    def test_add_and_insert_try_a_paragraph_first_then_a_collection(self):
        _, frame = new_text_frame(self)
        frame.text = "a"
        _, other = new_text_frame(self)
        other.text = "x\ry"
        self.assertEqual(frame.paragraphs.add(other.paragraphs), 1)
        frame.paragraphs.insert(0, other.paragraphs)
        self.assertEqual(frame.text, "x\ry\ra\rx\ry")
        self.assertEqual(other.text, "x\ry")
        with self.assertRaises(TypeError) as caught:
            frame.paragraphs.add("text")
        self.assertEqual(caught.exception.args[0], ["can't build IParagraph value from 'str'",
                                                    "can't build IParagraphCollection value from 'str'"])
        with self.assertRaises(TypeError) as caught:
            frame.paragraphs.insert(2 ** 31, p.Paragraph())
        self.assertEqual(caught.exception.args[0], ["value '2147483648' is out of the INT32 range"] * 2)

    def test_copy_to_fills_a_python_list_that_is_long_enough(self):
        _, frame = new_text_frame(self)
        frame.text = "a\rb"
        target = [None, None, None]
        frame.paragraphs.copy_to(target, 1)
        self.assertIsNone(target[0])
        self.assertEqual([paragraph.text for paragraph in target[1:]], ["a", "b"])
        for too_short, index in (([None], 0), ([None, None, None], 2), ([None] * 3, -1)):
            with self.subTest(length=len(too_short), index=index), self.assertRaises(RuntimeError):
                frame.paragraphs.copy_to(too_short, index)
        with self.assertRaisesRegex(TypeError, r"can't build Array value from 'int'"):
            frame.paragraphs.copy_to(5, 0)

    def test_html_in_and_out(self):
        _, frame = new_text_frame(self)
        frame.paragraphs.add_from_html("<p>Fish &amp; <b>chips</b></p><p>a &lt; b</p><img src='http://x/y.png'>")
        frame.paragraphs.add_from_html("<div>one<br/>two</div>", None, None)
        self.assertEqual(frame.text, "Fish & chips\ra < b\rone\rtwo")
        self.assertEqual(frame.paragraphs.export_to_html(0, 2, None), "<p>Fish &amp; chips</p><p>a &lt; b</p>")
        self.assertEqual(frame.paragraphs.export_to_html(3, 1, None), "<p>two</p>")
        with self.assertRaises(RuntimeError):
            frame.paragraphs.export_to_html(3, 2, None)
        with self.assertRaises(TypeError):
            frame.paragraphs.add_from_html(text="x", uri=None)


class PortionCollectionTest(unittest.TestCase):
    def test_item_assignment_without_deletion_or_slices(self):
        paragraph = p.Paragraph()
        portions = paragraph.portions
        for text in "abc":
            portions.add(p.Portion(text))
        portions[1] = p.Portion("B")
        self.assertEqual(paragraph.text, "aBc")
        with self.assertRaisesRegex(ValueError, "elements removing not supported"):
            del portions[0]
        with self.assertRaisesRegex(ValueError, "elements removing not supported"):
            del portions[2 ** 31]
        with self.assertRaisesRegex(OverflowError, r"the index \(2147483648\) is out of the INT32 range"):
            portions[2 ** 31] = p.Portion("x")
        with self.assertRaisesRegex(TypeError, r"can't build IPortion value from 'int'"):
            portions[0] = 5
        with self.assertRaisesRegex(IndexError, "list index out of range"):
            portions[3] = p.Portion("x")
        with self.assertRaises(TypeError):
            portions[0:1] = [p.Portion("x")]
        interface = p.IPortionCollection._cast_to(portions).value
        with self.assertRaises(TypeError):
            interface[0] = p.Portion("x")
        self.assertFalse(hasattr(interface, "copy_to"))
        self.assertEqual(paragraph.text, "aBc")

    def test_methods_against_a_python_list(self):
        paragraph = p.Paragraph()
        portions = paragraph.portions
        x, y, z = p.Portion("x"), p.Portion("y"), p.Portion("z")
        portions.add(x)
        portions.insert(0, y)
        portions.insert(2, z)
        self.assertEqual(paragraph.text, "yxz")
        self.assertEqual([portions.index_of(item) for item in (x, y, z)], [1, 0, 2])
        self.assertTrue(portions.remove(x) and not portions.remove(x))
        portions.remove_at(0)
        self.assertEqual([portion.text for portion in portions], ["z"])
        self.assertFalse(portions.is_read_only)
        target = [None]
        portions.copy_to(target, 0)
        self.assertEqual(target[0].text, "z")
        with self.assertRaises(RuntimeError):
            portions.insert(5, p.Portion("late"))


class ConstructorTest(unittest.TestCase):
    def test_paragraph_and_portion_constructors_and_factories(self):
        source = p.Paragraph()
        source.text = "copied"
        source.portions[0].portion_format.font_bold = p.NullableBool.TRUE
        copy = p.Paragraph(para=source)
        self.assertEqual((copy.text, copy.portions[0].portion_format.font_bold), ("copied", p.NullableBool.TRUE))
        copy.text = "changed"
        self.assertEqual(source.text, "copied")
        self.assertEqual(p.Portion().text, None)
        self.assertEqual(p.Portion("t").text, "t")
        self.assertEqual(p.Portion(str="k").text, "k")
        self.assertEqual(p.Portion(p.Portion("c")).text, "c")
        self.assertIsNone(p.Portion(None).text)
        with self.assertRaisesRegex(RuntimeError, r"Proxy error\(System.ArgumentNullException\)"):
            p.Portion(portion=None)
        with self.assertRaises(TypeError) as caught:
            p.Portion(3)
        self.assertEqual(caught.exception.args[0][1:], ["can't build String from 'int'", "can't build Portion value from 'int'"])
        with self.assertRaises(TypeError) as caught:
            p.Paragraph(3)
        self.assertEqual(caught.exception.args[0][1], "can't build Paragraph value from 'int'")

        paragraphs, portions = p.ParagraphFactory(), p.PortionFactory()
        self.assertIs(type(paragraphs.create_paragraph()), p.Paragraph)
        self.assertEqual(paragraphs.create_paragraph(source).text, "copied")
        self.assertEqual([portions.create_portion().text, portions.create_portion("s").text,
                          portions.create_portion(portion=p.Portion("q")).text], [None, "s", "q"])
        self.assertIsNone(portions.create_portion(None).text)
        with self.assertRaises(RuntimeError):
            portions.create_portion(portion=None)
        with self.assertRaises(TypeError):
            p.ParagraphFactory(1)
        self.assertFalse(hasattr(p.PortionFactory, "instance"))
        for interface in (p.IParagraph, p.IPortion, p.ITextFrame, p.TextFrame, p.ParagraphCollection, p.IPortionFactory):
            with self.subTest(interface.__name__), self.assertRaisesRegex(TypeError, "type has no available constructor"):
                interface()

    def test_constructors_reach_their_entries(self):
        _, calls = scenario(
            "p.Portion(None)\n"
            "try:\n    p.Portion(portion=None)\nexcept RuntimeError:\n    pass\n"
            "p.Portion(str='x')\n"
            "p.Paragraph(p.Paragraph())\n")
        entries = [line.split(" ")[0].split(".", 1)[1] for line in calls if ".ctor_" in line]
        self.assertEqual(entries, ["ctor_001_Portion", "ctor_002_Portion", "ctor_001_Portion", "ctor_000_Paragraph",
                                   "ctor_001_Paragraph"])
        self.assertIn("str=<null>", next(line for line in calls if "ctor_001_Portion" in line))


class TabTest(unittest.TestCase):
    def test_tabs_stay_sorted_by_position(self):
        tabs = p.ParagraphFormat().tabs
        self.assertIs(type(tabs), p.TabCollection)
        right = tabs.add(5.0, p.TabAlignment.RIGHT)
        tabs.add(position=1.0, align=p.TabAlignment.LEFT)
        self.assertEqual(tabs.add(p.Tab(3.0, p.TabAlignment.CENTER)), 1)
        self.assertEqual([tab.position for tab in tabs], [1.0, 3.0, 5.0])
        self.assertIs(right.alignment, p.TabAlignment.RIGHT)
        tabs[0].position = 9.0
        self.assertEqual([tab.position for tab in tabs], [3.0, 5.0, 9.0])
        self.assertEqual((len(tabs), tabs.length, tabs[-1].position), (3, 3, 9.0))
        self.assertEqual([tab.position for tab in tabs[::-1]], [9.0, 5.0, 3.0])
        self.assertEqual([tab.position for tab in tabs.copy()], [3.0, 5.0, 9.0])
        self.assertEqual(len(tabs + [1]), 4)
        self.assertEqual(len(tabs * 2), 6)
        first = tabs[0]
        self.assertTrue(first in tabs and tabs.contains(first) and tabs.count(first) == 1)
        with self.assertRaises(TypeError):
            tabs[0] = first
        with self.assertRaises(TypeError) as caught:
            tabs.add(2.0)
        self.assertEqual(len(caught.exception.args[0]), 2)
        tabs.remove_at(0)
        self.assertEqual(len(tabs), 2)
        tabs.clear()
        self.assertEqual(len(tabs), 0)

    def test_tab_compares_by_position(self):
        early, late = p.Tab(1.0, p.TabAlignment.LEFT), p.TabFactory().create_tab(position=2.5, align=p.TabAlignment.CENTER)
        self.assertEqual((early.compare_to(late), late.compare_to(early), early.compare_to(None)), (-1, 1, 1))
        self.assertEqual(late.alignment, p.TabAlignment.CENTER)
        with self.assertRaises(RuntimeError):
            early.compare_to("x")
        with self.assertRaises(TypeError):
            early < late


class FieldTest(unittest.TestCase):
    def test_fields_from_a_field_type_or_its_internal_string(self):
        portion = p.Portion("1")
        self.assertIsNone(portion.field)
        portion.add_field(p.FieldType.slide_number)
        self.assertIs(type(portion.field), p.Field)
        self.assertEqual(portion.field.type, p.FieldType.slide_number)
        portion.add_field("datetime3")
        self.assertEqual(portion.field.type.internal_string, "datetime3")
        portion.field.type = p.FieldType.footer
        self.assertEqual(portion.field.type, p.FieldType("ftr"))
        with self.assertRaises(TypeError) as caught:
            portion.add_field(3)
        self.assertEqual(caught.exception.args[0], ["can't build IFieldType value from 'int'", "can't build String from 'int'"])
        with self.assertRaisesRegex(TypeError, r"can't build IFieldType value from 'str'"):
            portion.field.type = "x"
        portion.remove_field()
        self.assertIsNone(portion.field)

    def test_field_types_are_equal_by_internal_string(self):
        names = ["slide_number", "footer", "header", "date_time"] + [f"date_time{k}" for k in range(1, 14)]
        kinds = [getattr(p.FieldType, name) for name in names]
        self.assertEqual(len({kind.internal_string for kind in kinds}), 17)
        self.assertIsNot(p.FieldType.slide_number, p.FieldType.slide_number)
        self.assertEqual(p.FieldType.slide_number, p.FieldType("slidenum"))
        self.assertEqual(p.FieldType("x").footer, p.FieldType.footer)
        self.assertNotEqual(p.FieldType("x"), p.FieldType("y"))
        self.assertIsNone(p.FieldType(None).internal_string)
        with self.assertRaisesRegex(TypeError, r"can't build String from 'int'"):
            p.FieldType(5)


class FontTest(unittest.TestCase):
    def test_font_references(self):
        arial = p.FontData("Arial")
        self.assertEqual((arial.font_name, arial.get_font_name(None)), ("Arial", "Arial"))
        self.assertEqual(arial, p.FontDataFactory().create_font_data("Arial"))
        self.assertIs(type(p.FontDataFactory().create_font_data("X")), p.FontData)
        self.assertNotEqual(arial, p.FontData("Calibri"))
        self.assertIsNone(p.FontData(None).font_name)
        with self.assertRaises(TypeError):
            p.FontData()
        with self.assertRaisesRegex(TypeError, r"can't build IThemeEffectiveData value from 'int'"):
            arial.get_font_name(5)
        portion_format = p.PortionFormat()
        portion_format.latin_font = arial
        self.assertEqual(portion_format.latin_font.font_name, "Arial")
        portion_format.latin_font = None
        self.assertIsNone(portion_format.latin_font)
        with self.assertRaisesRegex(TypeError, r"can't build IFontData value from 'str'"):
            portion_format.latin_font = "Arial"


class TextStyleTest(unittest.TestCase):
    def test_levels_and_the_effective_style(self):
        style = p.TextFrameFormat().text_style
        self.assertIs(type(style), p.TextStyle)
        self.assertIs(type(style.get_level(0)), p.ParagraphFormat)
        self.assertIs(type(style.default_paragraph_format), p.ParagraphFormat)
        with self.assertRaisesRegex(OverflowError, r"value '2147483648' is out of the INT32 range"):
            style.get_level(2 ** 31)
        with self.assertRaisesRegex(TypeError, r"integer argument expected, got 'bool'"):
            style.get_level(True)
        effective = style.get_effective()
        self.assertIs(type(effective), p.ITextStyleEffectiveData)
        self.assertFalse(hasattr(effective, "get_effective"))
        with self.assertRaises(TypeError):
            style[0]


class ValidityTest(RefusedCasesMixin, unittest.TestCase):
    CASES = [
        # the text frame needs ITextFrame and ISlideComponent
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_ITextFra_835FDF64:get_AsISlideComponent", "frame()", "dependency"),
        # the collections need their element's generic iterable
        ("Ostrel.WrpGen.Generic.SiApiEnumerable_CA80CAA3:GetEnumerator", "p.Paragraph().portions", "dependency"),
        # the portion format needs the base portion format
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_BasePort_2DC1E9C9:set_SpellCheck", "p.PortionFormat()", "dependency"),
        # a field needs IField
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_IField_092B20C1:set_Type", "((q := p.Portion()), q.add_field('x'), q.field)",
         "dependency"),
    ]

    def prelude(self, make):
        return PRELUDE

    def test_each_validity_chain_refuses_with_the_cause_chained(self):
        self.check_refused_cases()


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_text_loops_do_not_leak(self):
        _, frame = new_text_frame(self)
        callback = find_callback()

        def round_trip():
            frame.text = "alpha beta\rgamma"
            frame.highlight_text("beta", RED, None, callback)
            frame.replace_text("gamma", "delta", None, callback)
            [portion.text for paragraph in frame.paragraphs for portion in paragraph.portions]
            frame.paragraphs[0].portions[0].portion_format.get_effective().font_bold

        self.assertNoLeak(round_trip, rounds=300, warmup=50)


if __name__ == "__main__":
    unittest.main()
