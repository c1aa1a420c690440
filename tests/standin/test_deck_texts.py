"""The one walk over a deck's text frames, against the managed stand-in:
deck-wide replacing and highlighting, text extraction and the slide
utilities reach the frames of auto shapes, of shapes in groups at any depth
and of table cells, and the notes when asked; a notes slide's notes text
frame is its body placeholder's, so the notes are among its shapes' texts.
Every change reads back and survives a save."""

import io
import json
import unittest

import ostrel.pagora as p
import ostrel.solenx
from ostrel_testing import reopened, run_journaled, saved_bytes

util = p.util
RED = ostrel.solenx.Color.from_argb(255, 255, 0, 0)


def text_shape(shapes, text, alternative_text=""):
    shape = shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 100, 50)
    shape.text_frame.text = text
    shape.alternative_text = alternative_text
    return shape


def rich_deck():
    """One slide holding "cat" in a placeholder, a box, a group, a group in
    that group, two table cells and the notes (written through
    notes_text_frame only)."""
    deck = p.Presentation()
    slide = deck.slides[0]
    slide.shapes[0].text_frame.text = "cat title"
    text_shape(slide.shapes, "cat box")
    group = slide.shapes.add_group_shape()
    text_shape(group.shapes, "cat in group")
    text_shape(group.shapes.add_group_shape().shapes, "cat deep", alternative_text="deep one")
    table = slide.shapes.add_table(0, 0, [50, 50], [20, 20])
    table.rows[0][0].text_frame.text = "cat cell"
    table.rows[1][1].text_frame.text = "corner cat"
    slide.notes_slide_manager.add_notes_slide().notes_text_frame.text = "cat notes"
    return deck


def frames(holder):
    """The frames of the auto shapes and table cells of a shape collection, through groups (walked in Python)."""
    found = []
    for shape in holder:
        if isinstance(shape, p.GroupShape):
            found += frames(shape.shapes)
        elif isinstance(shape, p.Table):
            found += [cell.text_frame for row in shape.rows for cell in row]
        elif isinstance(shape, p.AutoShape):
            found.append(shape.text_frame)
    return found


def notes_frame(deck):
    return deck.slides[0].notes_slide_manager.notes_slide.notes_text_frame


def texts(deck):
    """The texts of the slide's frames (empty ones left out), and the notes."""
    return [f.text for f in frames(deck.slides[0].shapes) if f.text], notes_frame(deck).text


def highlighted(deck):
    """The highlighted portions of the slide's frames, and of the notes."""
    def of(frame):
        return [portion.text for paragraph in frame.paragraphs for portion in paragraph.portions
                if portion.portion_format.highlight_color.color_type == p.ColorType.RGB]
    return [text for f in frames(deck.slides[0].shapes) for text in of(f)], of(notes_frame(deck))


def search(include_notes):
    options = p.TextSearchOptions()
    options.include_notes = include_notes
    return options


SLIDE = ["cat title", "cat box", "cat in group", "cat deep", "cat cell", "corner cat"]
DOGS = [text.replace("cat", "dog") for text in SLIDE]


class DeckWideTextTest(unittest.TestCase):
    def test_replacing_reaches_groups_tables_and_the_notes_when_asked(self):
        for what, change, expected in [
            ("replace_text", lambda d: d.replace_text("cat", "dog", None, None), (DOGS, "cat notes")),
            ("replace_text, notes left out", lambda d: d.replace_text("cat", "dog", search(False), None),
             (DOGS, "cat notes")),
            ("replace_text with the notes", lambda d: d.replace_text("cat", "dog", search(True), None),
             (DOGS, "dog notes")),
            ("replace_regex", lambda d: d.replace_regex("c(a)t", "d$1g"),
             ([text.replace("cat", "dag") for text in SLIDE], "cat notes")),
            ("SlideUtil.find_and_replace_text", lambda d: util.SlideUtil.find_and_replace_text(d, False, "cat", "dog", None),
             (DOGS, "cat notes")),
        ]:
            with self.subTest(what):
                deck = rich_deck()
                change(deck)
                self.assertEqual(texts(deck), expected)
                self.assertEqual(texts(reopened(deck)), expected)

    def test_highlighting_reaches_groups_tables_and_the_notes_when_asked(self):
        every = ["cat"] * len(SLIDE)
        for what, change, expected in [
            ("highlight_text", lambda d: d.highlight_text("cat", RED), (every, [])),
            ("highlight_text with the notes", lambda d: d.highlight_text("cat", RED, search(True), None),
             (every, ["cat"])),
            ("highlight_text, notes left out", lambda d: d.highlight_text("cat", RED, search(False), None),
             (every, [])),
            ("highlight_regex", lambda d: d.highlight_regex("c.t", RED), (every, [])),
        ]:
            with self.subTest(what):
                deck = rich_deck()
                change(deck)
                self.assertEqual(highlighted(deck), expected)
                self.assertEqual(highlighted(reopened(deck)), expected)

    def test_the_find_callback_hears_the_matches_in_groups_cells_and_notes(self):
        lines, calls = run_journaled(
            "import ostrel.pagora as p\n"
            "d = p.Presentation()\n"
            "shapes = d.slides[0].shapes\n"
            "shapes.add_group_shape().shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 9, 9).text_frame.text = 'ab'\n"
            "shapes.add_table(0, 0, [9], [9]).rows[0][0].text_frame.text = 'ab ab'\n"
            "d.slides[0].notes_slide_manager.add_notes_slide().notes_text_frame.text = 'ab'\n"
            "options = p.TextSearchOptions()\n"
            "options.include_notes = True\n"
            "cb = p.IFindResultCallback._cast_to(p.LoadOptions().warning_callback).value\n"
            "d.replace_text('ab', 'X', options, cb)\n"
            "print(d.slides[0].notes_slide_manager.notes_slide.notes_text_frame.text)\n",
            prefixes=("CallbackFixture.FoundResult",), OSTREL_TEST_STANDIN_CALLBACKS="1")
        self.assertEqual(lines, ["X"])
        self.assertEqual(len(calls), 4, calls)

    def test_text_extraction_takes_groups_tables_and_the_notes(self):
        deck = rich_deck()
        slide_text = p.PresentationFactory.instance.get_presentation_text(
            io_of(deck), p.TextExtractionArrangingMode.UNARRANGED).slides_text[0]
        self.assertEqual((slide_text.text.split("\n"), slide_text.notes_text), (SLIDE, "cat notes"))

    def test_the_slide_utilities_reach_groups_and_tables(self):
        deck = rich_deck()
        slide = deck.slides[0]
        cases = [
            ("get_all_text_boxes", [f.text for f in util.SlideUtil.get_all_text_boxes(slide) if f.text], SLIDE),
            ("get_all_text_frames", [f.text for f in util.SlideUtil.get_all_text_frames(deck, False) if f.text], SLIDE),
            ("get_text_boxes_contains_text without placeholders",
             [f.text for f in util.SlideUtil.get_text_boxes_contains_text(slide, "cat", False)], SLIDE[1:]),
            ("find_shape in a group in a group", util.SlideUtil.find_shape(deck, "deep one").text_frame.text, "cat deep"),
            ("find_shape on a slide", util.SlideUtil.find_shape(slide, "deep one").text_frame.text, "cat deep"),
            ("the notes body by placeholder type",
             [s.text_frame.text for s in util.SlideUtil.find_shapes_by_placeholder_type(
                 slide.notes_slide_manager.notes_slide, p.PlaceholderType.BODY)], ["cat notes"]),
        ]
        for what, found, expected in cases:
            with self.subTest(what):
                self.assertEqual(found, expected)

    def test_joining_portions_reaches_table_cells(self):
        deck = rich_deck()
        frame = deck.slides[0].shapes[-1].rows[0][0].text_frame
        frame.paragraphs[0].portions.add(p.Portion(" more"))
        deck.join_portions_with_same_formatting()
        self.assertEqual([portion.text for portion in frame.paragraphs[0].portions], ["cat cell more"])


class NotesTextFrameTest(unittest.TestCase):
    def test_the_notes_text_frame_is_the_body_placeholders(self):
        deck = rich_deck()
        notes = deck.slides[0].notes_slide_manager.notes_slide
        self.assertEqual([(shape.name, shape.placeholder.type) for shape in notes.shapes],
                         [("Slide Image Placeholder 1", p.PlaceholderType.SLIDE_IMAGE),
                          ("Notes Placeholder 2", p.PlaceholderType.BODY)])
        self.assertEqual(notes.notes_text_frame, notes.shapes[1].text_frame)
        again = reopened(deck).slides[0].notes_slide_manager.notes_slide
        self.assertEqual((again.notes_text_frame.text, again.shapes[1].text_frame.text), ("cat notes", "cat notes"))
        notes.shapes.remove(notes.shapes[1])
        self.assertIsNone(notes.notes_text_frame)
        self.assertEqual(texts_of_notes(deck), "")


def texts_of_notes(deck):
    return p.PresentationFactory.instance.get_presentation_text(
        io_of(deck), p.TextExtractionArrangingMode.UNARRANGED).slides_text[0].notes_text


def io_of(deck):
    return io.BytesIO(saved_bytes(deck, p.export.SaveFormat.PPTX))


class DeepAndLoopingGroupsTest(unittest.TestCase):
    DEPTH = 120_000  # a walk that recursed, or walked each level again, would not end in time

    def test_every_text_walker_reaches_the_bottom_of_deep_groups(self):
        deck = p.Presentation()
        shapes = deck.slides[0].shapes
        for _ in range(self.DEPTH):
            shapes = shapes.add_group_shape().shapes
        text_shape(shapes, "cat at the bottom", alternative_text="bottom")
        slide = deck.slides[0]
        self.assertEqual(util.SlideUtil.find_shape(deck, "bottom").text_frame.text, "cat at the bottom")
        self.assertEqual([f.text for f in util.SlideUtil.get_all_text_boxes(slide) if f.text], ["cat at the bottom"])
        deck.replace_text("cat", "dog", None, None)
        deck.highlight_text("dog", RED)
        deck.join_portions_with_same_formatting()
        self.assertEqual([f.text for f in util.SlideUtil.get_text_boxes_contains_text(slide, "dog", False)],
                         ["dog at the bottom"])

    def test_a_group_that_holds_itself_is_refused_or_walked_once(self):
        deck = p.Presentation()
        group = deck.slides[0].shapes.add_group_shape()
        text_shape(group.shapes, "cat", alternative_text="inside")
        document = json.loads(saved_bytes(deck, p.export.SaveFormat.PPTX))
        node = first_node(document, "GroupShape")
        node["properties"]["Shapes"]["items"].append({"ref": node["id"]})  # the group is one of its own shapes
        try:
            looping = p.Presentation(io.BytesIO(json.dumps(document).encode()))
        except RuntimeError:
            return  # a reader may refuse the document outright
        slide = looping.slides[0]
        self.assertEqual(util.SlideUtil.find_shape(looping, "inside").text_frame.text, "cat")
        self.assertIsNone(util.SlideUtil.find_shape(slide, "nowhere"))
        looping.replace_text("cat", "dog", None, None)
        looping.highlight_regex("dog", RED)
        self.assertEqual([f.text for f in util.SlideUtil.get_all_text_boxes(slide) if f.text], ["dog"])
        self.assertEqual(p.PresentationFactory.instance.get_presentation_text(
            io_of(looping), p.TextExtractionArrangingMode.UNARRANGED).slides_text[0].text, "dog")


def first_node(node, type_name):
    """The first object node of the type in a saved document, depth first."""
    pending = [node]
    while pending:
        node = pending.pop()
        if isinstance(node, dict):
            if node.get("type") == type_name:
                return node
            pending.extend(reversed(list(node.values())))
        elif isinstance(node, list):
            pending.extend(reversed(node))
    raise AssertionError(f"no {type_name} in the document")


if __name__ == "__main__":
    unittest.main()
