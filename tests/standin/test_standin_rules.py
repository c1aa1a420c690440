"""The stand-in library's general rules, seen through the module: owners and
back-references, optional objects, the collection helpers (a reorder with a
bad item leaves the order unchanged), a new presentation's slide tree and its
ids across a save and load, a tri-state setting never set (NOT_DEFINED, as
in documents of earlier versions; resolved in effective data), Object-typed
lists and tuples, the callback fixtures, and the journal's masking of secrets
and escaping of any text."""

import math
import pathlib
import struct
import unittest
import uuid

import ostrel.pagora as p
import ostrel.solenx
from leak_check import LeakCheckMixin
from ostrel_testing import reopened, run_journaled, shapes_of

SaveFormat = p.export.SaveFormat
SlideLayoutType = p.SlideLayoutType
FIXTURES = pathlib.Path(__file__).parent / "fixtures"


def scenario(code, **env):
    """Runs code in a child interpreter with the journal on; its printed lines
    and the journal lines of the generated wrappers and the fixtures."""
    return run_journaled("import io\nimport ostrel.pagora as p\n" + code,
                         prefixes=("WrpCs_", "CallbackFixture."), **env)


def tree(deck):
    """The slide tree of a deck: every slide id, name and layout kind, in order."""
    return {
        "masters": [(m.slide_id, m.name, [(l.slide_id, l.name, l.layout_type) for l in m.layout_slides])
                    for m in deck.masters],
        "layouts": [l.slide_id for l in deck.layout_slides],
        "slides": [(s.slide_id, s.layout_slide.slide_id) for s in deck.slides],
    }


class NewPresentationTest(unittest.TestCase):
    def test_a_new_presentation_has_a_master_its_layouts_and_one_slide(self):
        deck = p.Presentation()
        master = deck.masters[0]
        layouts = list(master.layout_slides)
        self.assertEqual((len(deck.masters), len(deck.slides), master.name), (1, 1, "Office Theme"))
        self.assertEqual([(l.name, l.layout_type) for l in layouts],
                         [("Title Slide", SlideLayoutType.TITLE), ("Title and Content", SlideLayoutType.TEXT),
                          ("Section Header", SlideLayoutType.SECTION_HEADER), ("Title Only", SlideLayoutType.TITLE_ONLY),
                          ("Blank", SlideLayoutType.BLANK)])
        self.assertEqual(list(deck.layout_slides), layouts)
        self.assertEqual(deck.slides[0].layout_slide, layouts[0])
        self.assertEqual(master.layout_slides.get_by_type(SlideLayoutType.BLANK), layouts[4])
        self.assertIsNone(master.layout_slides.get_by_type(SlideLayoutType.CHART))
        self.assertEqual(len(p.Presentation(p.LoadOptions()).slides), 1)

    def test_ids_are_unique_and_stable_across_a_save_and_load(self):
        deck = p.Presentation()
        deck.slides.add_empty_slide(deck.masters[0].layout_slides[4])
        section = deck.sections.add_section("Intro", deck.slides[0])
        before = tree(deck)
        ids = [before["masters"][0][0]] + [l[0] for l in before["masters"][0][2]] + [s[0] for s in before["slides"]]
        self.assertEqual(len(set(ids)), len(ids))
        self.assertTrue(all(i >= 256 for i in ids))
        self.assertIsInstance(section.section_id, uuid.UUID)
        self.assertEqual(section.section_id, deck.sections[0].section_id)

        loaded = reopened(deck)
        self.assertEqual(tree(loaded), before)
        self.assertEqual(loaded.sections[0].section_id, section.section_id)
        self.assertEqual(loaded.sections[0].name, "Intro")
        # A slide added after the load gets an id none of the loaded ones has.
        added = loaded.slides.add_empty_slide(loaded.layout_slides[0])
        self.assertNotIn(added.slide_id, ids)
        self.assertEqual(tree(reopened(loaded)), tree(loaded))

    def test_the_loaded_tree_keeps_its_objects_and_owners(self):
        loaded = reopened(p.Presentation())
        master = loaded.masters[0]
        self.assertEqual(loaded.slides[0].layout_slide, master.layout_slides[0])
        self.assertEqual(loaded.layout_slides[4], master.layout_slides[4])
        self.assertEqual(master.layout_slides[2].master_slide, master)
        self.assertEqual(loaded.slides[0].presentation, loaded)

    def test_a_clone_gets_ids_of_its_own(self):
        deck = p.Presentation()
        source = deck.slides[0]
        clone = deck.slides.add_clone(source)
        self.assertNotEqual(clone, source)
        self.assertNotEqual(clone.slide_id, source.slide_id)
        self.assertEqual((clone.layout_slide, clone.presentation, deck.slides.index_of(clone)),
                         (source.layout_slide, deck, 1))


class OwnerTest(unittest.TestCase):
    def test_back_references_answer_the_owner(self):
        deck = p.Presentation()
        slide, master = deck.slides[0], deck.masters[0]
        layout = master.layout_slides[1]
        cases = [
            ("a slide's presentation", slide.presentation, deck),
            ("a slide is its own slide", slide.slide, slide),
            ("a layout's master", layout.master_slide, master),
            ("a layout's presentation", layout.presentation, deck),
            ("a master's presentation", master.presentation, deck),
            ("a presentation is its own", deck.presentation, deck),
            ("through the component view", slide.as_i_slide_component.slide, slide),
            ("a child made on first read", slide.background.slide, slide),
            ("and its presentation", slide.background.presentation, deck),
        ]
        for what, found, expected in cases:
            with self.subTest(what):
                self.assertEqual(found, expected)
        self.assertIs(type(slide.presentation), p.Presentation)

    def test_an_added_object_belongs_to_its_collection_until_removed(self):
        deck = p.Presentation()
        blank = deck.layout_slides.get_by_type(SlideLayoutType.BLANK)
        added = deck.slides.add_empty_slide(blank)
        inserted = deck.slides.insert_empty_slide(0, blank)
        self.assertEqual((added.presentation, added.layout_slide, inserted.presentation), (deck, blank, deck))
        self.assertEqual([deck.slides.index_of(s) for s in (inserted, added)], [0, 2])
        deck.slides.remove(added)
        deck.slides.remove_at(0)
        self.assertEqual((added.presentation, inserted.presentation), (None, None))
        self.assertEqual((deck.slides.index_of(added), len(deck.slides)), (-1, 1))
        # Removing what is not there is refused and changes nothing.
        with self.assertRaisesRegex(RuntimeError, r"ArgumentException\): The Slide is not an item of this collection"):
            deck.slides.remove(added)
        self.assertEqual(len(deck.slides), 1)

    def test_objects_on_their_own_have_no_owner(self):
        self.assertIsNone(p.Portion().presentation)
        self.assertIsNone(p.Portion().slide)


class OptionalObjectTest(unittest.TestCase):
    def test_optional_objects_read_none_others_are_made_once(self):
        slide = p.Presentation().slides[0]
        portion = p.Portion()
        self.assertIsNone(slide.notes_slide_manager.notes_slide)
        self.assertIsNone(portion.field)
        self.assertIsNotNone(portion.portion_format)
        portion.portion_format.font_height = 20.0
        self.assertEqual(portion.portion_format.font_height, 20.0)


class EffectiveDataTest(unittest.TestCase):
    def test_effective_data_is_a_snapshot_of_the_store(self):
        format_ = p.Portion().portion_format
        format_.font_height = 20.0
        effective = format_.get_effective()
        format_.font_height = 30.0
        self.assertEqual((type(effective).__name__, effective.font_height), ("IPortionFormatEffectiveData", 20.0))
        self.assertEqual(format_.get_effective().font_height, 30.0)

    def test_theme_effective_data_of_a_slide(self):
        theme = p.Presentation().slides[0].create_theme_effective()
        self.assertEqual(type(theme).__name__, "IThemeEffectiveData")


def boxed(deck):
    """The last shape of the first slide: a rectangle with words, added to a new deck."""
    return deck.slides[0].shapes[-1]


def portion_format(deck):
    return boxed(deck).text_frame.paragraphs[0].portions[0].portion_format


def paragraph_format(deck):
    return boxed(deck).text_frame.paragraphs[0].paragraph_format


# Tri-state settings (a NullableBool, or an enumeration whose unset state is its NOT_DEFINED member): (setting, the
# object that holds it in a deck, the property, a value to set). Member 0 (FALSE, LEFT, ...) is a set value like any.
NB = p.NullableBool
TRI_STATES = [
    ("a portion's font_bold", portion_format, "font_bold", NB.TRUE),
    ("a portion's font_italic", portion_format, "font_italic", NB.FALSE),
    ("a portion's kumimoji", portion_format, "kumimoji", NB.FALSE),
    ("a paragraph's right_to_left", paragraph_format, "right_to_left", NB.TRUE),
    ("a paragraph's alignment", paragraph_format, "alignment", p.TextAlignment.LEFT),
    ("a bullet's is_bullet_hard_color", lambda d: paragraph_format(d).bullet, "is_bullet_hard_color", NB.FALSE),
    ("a text frame's wrap_text", lambda d: boxed(d).text_frame.text_frame_format, "wrap_text", NB.FALSE),
    ("a text frame's anchoring_type", lambda d: boxed(d).text_frame.text_frame_format, "anchoring_type",
     p.TextAnchorType.BOTTOM),
    ("a fill's rotate_with_shape", lambda d: boxed(d).fill_format, "rotate_with_shape", NB.FALSE),
    ("a fill's fill_type", lambda d: boxed(d).fill_format, "fill_type", p.FillType.NO_FILL),
    ("a line's dash_style", lambda d: boxed(d).line_format, "dash_style", p.LineDashStyle.SOLID),
    ("a slide's background type", lambda d: d.slides[0].background, "type", p.BackgroundType.THEMED),
    ("the view's show_comments", lambda d: d.view_properties, "show_comments", NB.FALSE),
]


def not_defined(value):
    return type(value).NOT_DEFINED


class TriStateTest(unittest.TestCase):
    def test_a_setting_never_set_reads_not_defined_and_a_set_one_keeps_its_value(self):
        deck = p.Presentation()
        deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10).text_frame.text = "words"
        for when, held in [("new", deck), ("reopened", reopened(deck))]:
            for setting, holder, name, value in TRI_STATES:
                with self.subTest(setting, unset=when):
                    self.assertIs(getattr(holder(held), name), not_defined(value))
        for setting, holder, name, value in TRI_STATES:
            setattr(holder(deck), name, value)
        for when, held in [("set", deck), ("reopened", reopened(deck))]:
            for setting, holder, name, value in TRI_STATES:
                with self.subTest(setting, set=when):
                    self.assertIs(getattr(holder(held), name), value)

    def test_formats_of_their_own_and_older_documents_read_not_defined_too(self):
        first_version = p.Presentation(str(FIXTURES / "version1_deck.json"))
        portions = [portion for slide in first_version.slides for shape in shapes_of(slide.shapes)
                    if isinstance(shape, p.AutoShape) for paragraph in shape.text_frame.paragraphs
                    for portion in paragraph.portions]
        self.assertTrue(portions)
        for what, format_ in [("PortionFormat()", p.PortionFormat()), ("Portion()", p.Portion().portion_format),
                              ("first version", portions[0].portion_format)]:
            with self.subTest(what):
                self.assertEqual((format_.font_bold, format_.font_italic, format_.font_underline),
                                 (NB.NOT_DEFINED, NB.NOT_DEFINED, p.TextUnderlineType.NOT_DEFINED))
        self.assertIs(p.ParagraphFormat().alignment, p.TextAlignment.NOT_DEFINED)

    def test_effective_data_resolves_a_setting_never_set(self):
        portion, paragraph = p.Portion().portion_format, p.ParagraphFormat()
        self.assertEqual((portion.get_effective().font_bold, portion.get_effective().font_underline),
                         (False, p.TextUnderlineType.NONE))
        self.assertIs(paragraph.get_effective().alignment, p.TextAlignment.LEFT)
        portion.font_bold, paragraph.alignment = NB.TRUE, p.TextAlignment.CENTER
        self.assertIs(portion.get_effective().font_bold, True)
        self.assertIs(paragraph.get_effective().alignment, p.TextAlignment.CENTER)


class SafeContentTest(unittest.TestCase):
    def test_expressions_are_checked(self):
        deck = p.Presentation()
        deck.replace_regex("a+b", "c")
        with self.assertRaises(RuntimeError) as raised:
            deck.highlight_regex("(unclosed", ostrel.solenx.Color.from_argb(255, 1, 2, 3))
        self.assertIn("RegexParseException", str(raised.exception))


class ReorderTest(unittest.TestCase):
    def setUp(self):
        self.deck = p.Presentation()
        blank = self.deck.layout_slides[4]
        self.deck.slides.add_empty_slide(blank)
        self.deck.slides.add_empty_slide(blank)
        self.s0, self.s1, self.s2 = self.deck.slides

    def order(self):
        return [self.deck.slides.index_of(s) for s in (self.s0, self.s1, self.s2)]

    def test_reorder_moves_one_or_several_slides(self):
        self.deck.slides.reorder(0, self.s2)
        self.assertEqual(self.order(), [1, 2, 0])
        self.deck.slides.reorder(1, [self.s0, self.s1])
        self.assertEqual(self.order(), [1, 2, 0])
        self.deck.slides.reorder(0, (self.s1, self.s0))
        self.assertEqual(self.order(), [1, 0, 2])

    def test_a_bad_item_leaves_the_order_unchanged(self):
        stranger = p.Presentation().slides[0]
        cases = [
            ("an item of another type", [self.s1, "s0"], TypeError),
            ("a slide of another presentation", [self.s1, stranger], RuntimeError),
            ("a slide named twice", [self.s1, self.s1], RuntimeError),
            ("None", [self.s1, None], RuntimeError),
        ]
        for what, items, error in cases:
            with self.subTest(what):
                with self.assertRaises(error):
                    self.deck.slides.reorder(0, items)
                self.assertEqual(self.order(), [0, 1, 2])
        with self.assertRaises(RuntimeError) as raised:
            self.deck.slides.reorder(2, [self.s0, self.s1])
        self.assertIn("ArgumentOutOfRangeException", str(raised.exception))
        self.assertEqual(self.order(), [0, 1, 2])


class ObjectValueTest(unittest.TestCase):
    # Tab.compare_to takes an Object; the journal shows the value it got,
    # whatever the tab then makes of it.
    def test_lists_and_tuples_arrive_as_copies(self):
        _, calls = scenario(
            "tab = p.Tab(1.5, p.TabAlignment.LEFT)\n"
            "for value in ([1, 'a', (2.5, None, []), b'\\x01'], (), [[[]]]):\n"
            "    try:\n        tab.compare_to(value)\n    except RuntimeError:\n        pass\n")
        compared = [line.split(" obj=", 1)[1] for line in calls if ".call_000_CompareTo " in line]
        self.assertEqual(compared, ["[1, a, [2.5, <null>, []], 01]", "[]", "[[[]]]"])

    def test_a_list_that_contains_itself_is_refused(self):
        tab = p.Tab(1.5, p.TabAlignment.LEFT)
        loop = [1, (2,)]
        loop.append(loop)
        with self.assertRaises(RuntimeError) as raised:
            tab.compare_to(loop)
        self.assertEqual(str(raised.exception), "Proxy error(System.ArgumentException): "
                                                "A list or tuple that contains itself cannot be an Object value.")
        deep = []
        for _ in range(100):
            deep = [deep]
        with self.assertRaises(RuntimeError) as raised:
            tab.compare_to(deep)
        self.assertIn("nested more than 64 deep", str(raised.exception))


class FixtureTest(unittest.TestCase):
    def test_find_result_and_resolver_fixtures_journal_their_calls(self):
        lines, calls = scenario(
            "o = p.LoadOptions()\n"
            "finder = p.IFindResultCallback._cast_to(o.warning_callback).value\n"
            "resolver = p.importing.IExternalResourceResolver._cast_to(o.warning_callback).value\n"
            "print(type(finder).__name__, type(resolver).__name__)\n"
            "finder.found_result(None, 'source', 'found', 3)\n",
            OSTREL_TEST_STANDIN_CALLBACKS="1")
        self.assertEqual(lines, ["IFindResultCallback IExternalResourceResolver"])
        self.assertIn("CallbackFixture.FoundResult text_frame=<null> source_text=source found_text=found text_position=3",
                      calls)


class JournalTest(unittest.TestCase):
    def test_secrets_are_masked_and_any_text_is_written(self):
        _, calls = scenario(
            "o = p.LoadOptions()\n"
            "o.interruption_token = p.InterruptionTokenSource().token\n"
            "d = p.Presentation()\n"
            "d.document_properties.title = 'lone \\ud800 surrogate\\nand a line'\n"
            "d.protection_manager.encrypt('k3y')\n")
        self.assertIn("WrpCs_LoadOpti_CC6EE41B.set_InterruptionToken self=<Ostrel.Pagora.LoadOptions> value=***", calls)
        titles = [line for line in calls if ".set_Title " in line]
        self.assertEqual([line.split(" value=", 1)[1] for line in titles], ["lone \\uD800 surrogate\\nand a line"])
        self.assertFalse([line for line in calls if "k3y" in line])


class StoredValueTest(unittest.TestCase):
    # Objects keep equal values in one shared box: values equal as numbers
    # but not bit for bit stay apart, and changing one object's value leaves
    # the others' as they were.
    def test_each_object_reads_back_exactly_what_it_was_given(self):
        deck = p.Presentation()
        shapes = deck.slides[0].shapes
        values = (0.0, -0.0, math.nan, 1e-45, 0.0, -0.0, 3.5)  # floats, as a shape's x keeps them
        made = [shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10) for _ in values]
        for shape, x in zip(made, values):
            shape.x = x
            shape.shape_lock.size_locked = True
        bits = lambda x: struct.pack("<f", x)
        self.assertEqual([bits(s.x) for s in made], [bits(x) for x in values])
        made[0].x = 7.0
        made[0].shape_lock.size_locked = False
        self.assertEqual([bits(s.x) for s in made[1:]], [bits(x) for x in values[1:]])
        self.assertEqual([s.shape_lock.size_locked for s in made], [False] + [True] * (len(values) - 1))
        self.assertEqual((made[0].x, made[4].x, math.copysign(1, made[5].x)), (7.0, 0.0, -1.0))

    def test_values_of_the_same_bits_keep_their_own_types(self):
        # 0 as a float, a bool, an enumeration member and an int, set one
        # after the other and read back: each a box of its own type.
        deck = p.Presentation()
        shape = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 5, 5, 10, 10)
        settings = [
            (shape, "x", 0.0),
            (shape, "hidden", False),
            (shape.text_frame.text_frame_format, "anchoring_type", p.TextAnchorType.TOP),
            (deck, "first_slide_number", 0),
            (shape, "rotation", 0.0),
        ]
        for _ in range(2):  # the second round meets the boxes the first one kept
            for holder, name, value in settings:
                setattr(holder, name, value)
            for holder, name, value in settings:
                with self.subTest(name=name):
                    read = getattr(holder, name)
                    self.assertEqual((type(read), read), (type(value), value))


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_reading_back_references_and_reordering_do_not_leak(self):
        deck = p.Presentation()
        deck.slides.add_empty_slide(deck.layout_slides[4])

        def operation():
            slide = deck.slides[1]
            slide.presentation
            slide.layout_slide.master_slide
            deck.slides.reorder(0, [slide])
            deck.slides.reorder(1, [slide])

        self.assertNoLeak(operation, rounds=500, warmup=100)


if __name__ == "__main__":
    unittest.main()
