"""Text behaviour of the stand-in beyond one text frame: replacing and
highlighting across a deck (notes slides only when the options ask),
joining neighbouring portions of one format on a deck, a slide, a layout or
a shape collection, the one layout rule behind the rectangles and
coordinates of paragraphs and portions, and the default indents a bullet
gives its paragraph. Each change reads back, survives a save, and reaches
its entry in the journal."""

import unittest

import ostrel.pagora as p
import ostrel.solenx
from leak_check import LeakCheckMixin
from ostrel_testing import reopened, run_journaled

RED = ostrel.solenx.Color.from_argb(255, 255, 0, 0)


def text_shape(shapes, text, x=0, y=0, width=100, height=50):
    shape = shapes.add_auto_shape(p.ShapeType.RECTANGLE, x, y, width, height)
    shape.text_frame.text = text
    return shape


def texts(deck):
    """The text of every auto shape of every slide, then of every notes slide."""
    slides = [[shape.text_frame.text for shape in slide.shapes] for slide in deck.slides]
    notes = [[slide.notes_slide_manager.notes_slide.notes_text_frame.text]
             for slide in deck.slides if slide.notes_slide_manager.notes_slide is not None]
    return slides, notes


def portions(frame):
    return [[portion.text for portion in paragraph.portions] for paragraph in frame.paragraphs]


def highlighted(frame):
    """The portions whose highlight colour was set, by text."""
    return [portion.text for paragraph in frame.paragraphs for portion in paragraph.portions
            if portion.portion_format.highlight_color.color_type == p.ColorType.RGB]


def two_slide_deck():
    """A deck of two slides with text, the second with notes."""
    deck = p.Presentation()
    deck.slides[0].shapes.clear()  # the title slide's placeholders
    second = deck.slides.add_empty_slide(deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK))
    text_shape(deck.slides[0].shapes, "cat and Cat\rcatalog")
    text_shape(second.shapes, "a cat")
    second.notes_slide_manager.add_notes_slide().notes_text_frame.text = "notes cat"
    return deck


def search(case_sensitive=False, whole_words_only=False, include_notes=False):
    options = p.TextSearchOptions()
    options.case_sensitive, options.whole_words_only, options.include_notes = \
        case_sensitive, whole_words_only, include_notes
    return options


class DeckSearchTest(unittest.TestCase):
    def test_replace_text_reaches_every_slide_and_the_notes_when_asked(self):
        for options, slides, notes in [
            (search(), [["dog and dog\rdogalog"], ["a dog"]], [["notes cat"]]),
            (search(case_sensitive=True), [["dog and Cat\rdogalog"], ["a dog"]], [["notes cat"]]),
            (search(whole_words_only=True), [["dog and dog\rcatalog"], ["a dog"]], [["notes cat"]]),
            (search(include_notes=True), [["dog and dog\rdogalog"], ["a dog"]], [["notes dog"]]),
            (None, [["dog and dog\rdogalog"], ["a dog"]], [["notes cat"]]),
        ]:
            with self.subTest(options=options and (options.case_sensitive, options.whole_words_only,
                                                   options.include_notes)):
                deck = two_slide_deck()
                deck.replace_text("cat", "dog", options, None)
                self.assertEqual(texts(deck), (slides, notes))
                self.assertEqual(texts(reopened(deck)), (slides, notes))

    def test_highlight_text_splits_the_matches_into_highlighted_portions(self):
        deck = two_slide_deck()
        deck.highlight_text("cat", RED)
        frame = deck.slides[0].shapes[0].text_frame
        self.assertEqual(portions(frame), [["cat", " and ", "Cat"], ["cat", "alog"]])
        self.assertEqual(highlighted(frame), ["cat", "Cat", "cat"])
        self.assertEqual(highlighted(deck.slides[1].notes_slide_manager.notes_slide.notes_text_frame), [])
        deck.highlight_text("notes", RED, search(include_notes=True), None)
        self.assertEqual(highlighted(deck.slides[1].notes_slide_manager.notes_slide.notes_text_frame), ["notes"])
        loaded = reopened(deck).slides[0].shapes[0].text_frame
        self.assertEqual(highlighted(loaded), ["cat", "Cat", "cat"])
        color = loaded.paragraphs[0].portions[0].portion_format.highlight_color.color
        self.assertEqual((color.r, color.g, color.b), (255, 0, 0))

    def test_regular_expressions_reach_every_slide(self):
        deck = two_slide_deck()
        deck.replace_regex(r"c(a)t", "b$1t")
        self.assertEqual(texts(deck)[0], [["bat and Cat\rbatalog"], ["a bat"]])
        deck.highlight_regex("bat", RED)
        self.assertEqual(highlighted(deck.slides[1].shapes[0].text_frame), ["bat"])

    def test_the_find_callback_hears_every_match_of_the_deck(self):
        lines, calls = run_journaled(
            "import ostrel.pagora as p\n"
            "d = p.Presentation()\n"
            "d.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 9, 9).text_frame.text = 'ab ab'\n"
            "cb = p.IFindResultCallback._cast_to(p.LoadOptions().warning_callback).value\n"
            "d.replace_text('ab', 'X', p.TextSearchOptions(), cb)\n"
            "print(d.slides[0].shapes[-1].text_frame.text)\n",
            prefixes=("WrpCs_", "CallbackFixture."), OSTREL_TEST_STANDIN_CALLBACKS="1")
        self.assertEqual(lines, ["X X"])
        self.assertTrue(any(".call_000_ReplaceText self=<Ostrel.Pagora.Presentation> old_text=ab new_text=X" in c
                            for c in calls), calls)
        self.assertEqual(len([c for c in calls if c.startswith("CallbackFixture.FoundResult")]), 2)

    def test_an_empty_text_is_refused(self):
        deck = two_slide_deck()
        with self.assertRaisesRegex(RuntimeError, "ArgumentException"):
            deck.replace_text("", "x", None, None)
        self.assertEqual(texts(deck)[0], [["cat and Cat\rcatalog"], ["a cat"]])


def split_frame(shapes):
    """A frame whose paragraph holds the portions a, b, c (c bold) and d: a and b join, c stays, d stays."""
    frame = text_shape(shapes, "a").text_frame
    paragraph = frame.paragraphs[0]
    for text in ("b", "c", "d"):
        paragraph.portions.add(p.Portion(text))
    paragraph.portions[2].portion_format.font_bold = p.NullableBool.TRUE
    return frame


# Each: how the join is called on a deck whose first slide and first layout hold a split frame.
JOINS = [
    ("presentation", lambda deck: deck.join_portions_with_same_formatting(), ["slide"]),
    ("slide", lambda deck: deck.slides[0].join_portions_with_same_formatting(), ["slide"]),
    ("slide with its shapes", lambda deck: deck.slides[0].join_portions_with_same_formatting(deck.slides[0].shapes),
     ["slide"]),
    ("layout", lambda deck: deck.layout_slides[0].join_portions_with_same_formatting(), ["layout"]),
    ("base slide view", lambda deck: p.IBaseSlide._cast_to(deck.slides[0]).value.join_portions_with_same_formatting(),
     ["slide"]),
]


class JoinPortionsTest(unittest.TestCase):
    def test_neighbouring_portions_of_one_format_become_one(self):
        joined, apart = [["ab", "c", "d"]], [["a", "b", "c", "d"]]
        for name, join, changed in JOINS:
            with self.subTest(join=name):
                deck = p.Presentation()
                frames = {"slide": split_frame(deck.slides[0].shapes), "layout": split_frame(deck.layout_slides[0].shapes)}
                join(deck)
                for where, frame in frames.items():
                    self.assertEqual(portions(frame), joined if where in changed else apart, where)
                self.assertEqual(portions(reopened(deck).slides[0].shapes[-1].text_frame),
                                 joined if "slide" in changed else apart)

    def test_a_group_shape_collection_joins_only_its_own_frames(self):
        deck = p.Presentation()
        outside = split_frame(deck.slides[0].shapes)
        group = deck.slides[0].shapes.add_group_shape()
        inside = split_frame(group.shapes)
        deck.slides[0].join_portions_with_same_formatting(group.shapes)
        self.assertEqual((portions(outside), portions(inside)), ([["a", "b", "c", "d"]], [["ab", "c", "d"]]))

    def test_the_calls_reach_their_entries(self):
        _, calls = run_journaled(
            "import ostrel.pagora as p\n"
            "d = p.Presentation()\n"
            "d.join_portions_with_same_formatting()\n"
            "d.slides[0].join_portions_with_same_formatting(d.slides[0].shapes)\n")
        self.assertTrue(any(".call_000_JoinPortionsWithSameFormatting self=<Ostrel.Pagora.Presentation>" in c
                            for c in calls), calls)
        self.assertTrue(any(".call_001_JoinPortionsWithSameFormatting self=<Ostrel.Pagora.Slide> collection=" in c
                            for c in calls), calls)


def box(rect):
    return (rect.x, rect.y, rect.width, rect.height)


class TextLayoutTest(LeakCheckMixin, unittest.TestCase):
    def setUp(self):
        # A shape at (10, 20), 200 wide, with margins of 5 left and right and 4 on top.
        self.deck = p.Presentation()
        shape = self.deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 20, 200, 100)
        frame = shape.text_frame
        frame.text = "ab\rx\vyz"
        fmt = frame.text_frame_format
        fmt.margin_left, fmt.margin_right, fmt.margin_top = 5, 5, 4
        first, second = frame.paragraphs
        first.portions.add(p.Portion("cd"))
        first.portions[1].portion_format.font_height = 20      # line height 20: the largest font
        second.paragraph_format.margin_left = 6
        second.paragraph_format.space_within = 150             # lines of 1.5 times 18
        second.portions.add(p.Portion("w"))
        self.frame = frame

    def test_rectangles_follow_the_layout_rule(self):
        first, second = self.frame.paragraphs
        for name, thing, expected in [
            ("first paragraph", first, (15, 24, 190, 20)),
            ("its first portion", first.portions[0], (15, 24, 18, 20)),
            ("its second portion", first.portions[1], (33, 24, 20, 20)),
            ("second paragraph, two lines", second, (21, 44, 184, 54)),
            ("a portion over a line break", second.portions[0], (21, 44, 18, 54)),
            ("a portion after it", second.portions[1], (39, 71, 9, 27)),
        ]:
            with self.subTest(name):
                self.assertEqual(box(thing.get_rect()), expected)
        for portion in (first.portions[1], second.portions[1]):
            point = portion.get_coordinates()
            self.assertEqual((point.x, point.y), box(portion.get_rect())[:2])

    def test_the_layout_is_the_same_after_a_save(self):
        before = [box(paragraph.get_rect()) for paragraph in self.frame.paragraphs]
        loaded = reopened(self.deck).slides[0].shapes[-1].text_frame
        self.assertEqual([box(paragraph.get_rect()) for paragraph in loaded.paragraphs], before)

    def test_rectangles_do_not_leak(self):
        paragraph = self.frame.paragraphs[1]

        def round_trip():
            paragraph.get_rect()
            paragraph.portions[1].get_rect()
            paragraph.portions[1].get_coordinates()

        self.assertNoLeak(round_trip, rounds=300, warmup=50)

    def test_text_in_no_frame_starts_at_the_origin(self):
        paragraph = p.Paragraph()
        paragraph.text = "abc"
        self.assertEqual(box(paragraph.get_rect()), (0, 0, 27, 18))
        self.assertEqual(box(paragraph.portions[0].get_rect()), (0, 0, 27, 18))
        self.assertEqual(box(p.Portion("ab").get_rect()), (0, 0, 18, 18))

    def test_the_calls_reach_their_entries(self):
        lines, calls = run_journaled(
            "import ostrel.pagora as p\n"
            "para = p.Paragraph()\n"
            "para.text = 'a'\n"
            "r = para.get_rect(); q = para.portions[0].get_rect(); c = para.portions[0].get_coordinates()\n"
            "print(r.width, q.height, c.x)\n")
        self.assertEqual(lines, ["9.0 18.0 0.0"])
        for entry in ("call_000_GetRect self=<Ostrel.Pagora.Paragraph>", "call_000_GetRect self=<Ostrel.Pagora.Portion>",
                      "call_000_GetCoordinates self=<Ostrel.Pagora.Portion>"):
            self.assertTrue(any(entry in c for c in calls), entry)


class BulletIndentsTest(unittest.TestCase):
    def test_default_indents_by_bullet_and_depth(self):
        for bullet, depth, expected in [
            (p.BulletType.SYMBOL, 0, (18, -18)),
            (p.BulletType.NUMBERED, 2, (54, -18)),
            (p.BulletType.NONE, 2, (36, 0)),
            (p.BulletType.NOT_DEFINED, 0, (0, 0)),
        ]:
            with self.subTest(bullet=bullet, depth=depth):
                deck = p.Presentation()
                paragraph = text_shape(deck.slides[0].shapes, "x").text_frame.paragraphs[0]
                fmt = paragraph.paragraph_format
                fmt.depth = depth
                fmt.indent = 99
                fmt.bullet.type = bullet
                fmt.bullet.apply_default_paragraph_indents_shifts()
                self.assertEqual((fmt.margin_left, fmt.indent), expected)
                again = reopened(deck).slides[0].shapes[-1].text_frame.paragraphs[0].paragraph_format
                self.assertEqual((again.margin_left, again.indent), expected)

    def test_a_free_standing_paragraph_format_takes_them_too(self):
        lines, calls = run_journaled(
            "import ostrel.pagora as p\n"
            "f = p.ParagraphFormat()\n"
            "f.bullet.type = p.BulletType.SYMBOL\n"
            "f.bullet.apply_default_paragraph_indents_shifts()\n"
            "print(f.margin_left, f.indent)\n")
        self.assertEqual(lines, ["18.0 -18.0"])
        self.assertTrue(any(".call_000_ApplyDefaultParagraphIndentsShifts self=<Ostrel.Pagora.BulletFormat>" in c
                            for c in calls), calls)


if __name__ == "__main__":
    unittest.main()
