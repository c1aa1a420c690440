"""Removed is removed: an object taken out of a deck is no longer referred to
by anything the deck keeps, however the reference was made, and neither a
save nor a reopen brings it back. One table over every kind of reference
between document objects: each row builds a deck holding the reference,
removes the target, and reads what the holder answers now and after a save
and reopen."""

import datetime
import unittest

import ostrel.pagora as p
from ostrel.solenx import PointF
from leak_check import LeakCheckMixin
from ostrel_testing import reopened, saved_bytes
from slide_testing import deck_with_slides

a = p.animation
ST = p.ShapeType
FADE = (a.EffectType.FADE, a.EffectSubtype.NONE, a.EffectTriggerType.ON_CLICK)
WHEN = datetime.datetime(2024, 5, 6)


def _deck():
    """Three slides, each with a rectangle named "shape-one", "shape-two", "shape-three"."""
    deck = deck_with_slides(p, 3)
    for slide, name in zip(deck.slides, ("one", "two", "three")):
        slide.shapes.add_auto_shape(ST.RECTANGLE, 10, 10, 50, 50).name = "shape-" + name
    return deck


def _shape(deck, slide, name):
    return next(s for s in deck.slides[slide].shapes if s.name in (name, "shape-" + name))


def _comments(deck):
    return [c for author in deck.comment_authors for c in author.comments]


# Each row: (kind, build, remove, read). build(deck) makes the reference and
# returns nothing; remove(deck) takes the target out; read(deck) answers what
# the holder refers to now, by a value that names no removed object.

def _reply(deck):
    author = deck.comment_authors.add_author("Ada", "A")
    question = author.comments.add_comment("question-text", deck.slides[0], PointF(0, 0), WHEN)
    reply = author.comments.add_comment("reply", deck.slides[0], PointF(0, 0), WHEN)
    reply.parent_comment = question


def _reply_parent(deck):
    reply = next(c for c in _comments(deck) if c.text == "reply")
    return None if reply.parent_comment is None else reply.parent_comment.text


def _slide_link(deck):
    _shape(deck, 0, "one").hyperlink_click = p.Hyperlink(deck.slides[1])


def _link_of(hyperlink):
    return None if hyperlink is None else (hyperlink.action_type, hyperlink.target_slide is None)


def _managed_link(deck):
    _shape(deck, 0, "one").hyperlink_manager.set_internal_hyperlink_mouse_over(deck.slides[1])


def _portion_link(deck):
    _shape(deck, 0, "one").text_frame.text = "go"
    portion = _shape(deck, 0, "one").text_frame.paragraphs[0].portions[0]
    portion.portion_format.hyperlink_click = p.Hyperlink(deck.slides[1])


def _portion_link_of(deck):
    return _link_of(_shape(deck, 0, "one").text_frame.paragraphs[0].portions[0].portion_format.hyperlink_click)


def _effect(deck):
    deck.slides[0].timeline.main_sequence.add_effect(_shape(deck, 0, "one"), *FADE)


def _trigger(deck):
    deck.slides[0].timeline.interactive_sequences.add(_shape(deck, 0, "one"))


def _zoom(deck):
    deck.slides[0].shapes.add_zoom_frame(1, 2, 3, 4, deck.slides[1]).name = "zoom"


def _zoom_target(deck):
    target = _shape(deck, 0, "zoom").target_slide
    return None if target is None else target.slide_number


def _section(deck):
    deck.sections.add_section("middle-section", deck.slides[1])


def _section_zoom(deck):
    _section(deck)
    deck.slides[0].shapes.add_section_zoom_frame(1, 2, 3, 4, deck.sections[0]).name = "section zoom"


def _summary_zoom(deck):
    _section(deck)
    summary = deck.slides[0].shapes.add_summary_zoom_frame(1, 2, 3, 4)
    summary.name = "summary"
    summary.summary_zoom_collection.add_summary_zoom_section(deck.sections[0])


def _comment_on_slide(deck):
    deck.comment_authors.add_author("Ada", "A").comments.add_comment("comment-on-two", deck.slides[1], PointF(0, 0), WHEN)


def _connector(deck):
    shapes = deck.slides[0].shapes
    connector = shapes.add_connector(ST.BENT_CONNECTOR3, 0, 0, 1, 1)
    connector.name = "connector"
    connector.start_shape_connected_to = _shape(deck, 0, "one")
    connector.end_shape_connected_to = _shape(deck, 0, "one")


def _connected(deck):
    connector = _shape(deck, 0, "connector")
    return (connector.start_shape_connected_to, connector.end_shape_connected_to)


def _grouped_effect(deck):
    shapes = deck.slides[0].shapes
    group = shapes.add_group_shape()
    group.name = "shape-group"
    inner = group.shapes.add_auto_shape(ST.ELLIPSE, 1, 1, 5, 5)
    deck.slides[0].timeline.main_sequence.add_effect(inner, *FADE)
    deck.slides[0].timeline.interactive_sequences.add(inner)


def _layout_on_clone(deck):
    clone = deck.masters.add_clone(deck.masters[0])
    clone.name = "master-clone"
    _section_header(deck).master_slide = clone


def _section_header(deck):
    return deck.masters[0].layout_slides.get_by_type(p.SlideLayoutType.SECTION_HEADER)


def _label_from_cell(deck):
    chart = deck.slides[0].shapes.add_chart(p.charts.ChartType.PIE, 1, 2, 300, 200)
    chart.name = "chart"
    cell = chart.chart_data.chart_data_workbook.get_cell(0, "H1", "label-cell-text")
    chart.chart_data.series[0].labels[0].value_from_cell = cell


def _label_cell(deck):
    cell = _shape(deck, 0, "chart").chart_data.series[0].labels[0].value_from_cell
    return None if cell is None else cell.value


def _listed(deck):
    """A chart whose cells hold the second slide, in a list of values and as a value, and the first shape deep in that list."""
    chart = deck.slides[0].shapes.add_chart(p.charts.ChartType.PIE, 1, 2, 300, 200)
    chart.name = "listing chart"
    book = chart.chart_data.chart_data_workbook
    book.get_cell(0, "H1").value = [deck.slides[1], [1.5, _shape(deck, 0, "one")]]
    book.get_cell(0, "H2").value = deck.slides[1]


def _listed_values(deck):
    """What the listing chart's cells hold, the slides by number and the shapes by name."""
    def described(value):
        if isinstance(value, list):
            return [described(each) for each in value]
        return value.slide_number if isinstance(value, p.Slide) else value.name if isinstance(value, p.Shape) else value
    book = _shape(deck, 0, "listing chart").chart_data.chart_data_workbook
    return [described(book.get_cell(0, cell).value) for cell in ("H1", "H2")]


# The blocks in no deck that the rows hold a deck's blocks in, kept alive for as long as the tests run.
_HELD_OUTSIDE = []


def _block_held_outside(deck):
    """A formula on the second slide whose block a block in no deck holds too, and a chart on the first slide whose
    cells name that block, as a value and in a list of values."""
    block = p.mathtext.MathBlock(p.mathtext.MathematicalText("held-outside"))
    deck.slides[1].shapes.add_math_shape(0, 0, 50, 50).text_frame.paragraphs[0].portions[0].math_paragraph.add(block)
    outside = p.mathtext.MathBlock()
    outside.add(block)
    _HELD_OUTSIDE.append(outside)
    chart = deck.slides[0].shapes.add_chart(p.charts.ChartType.PIE, 1, 2, 300, 200)
    chart.name = "block chart"
    book = chart.chart_data.chart_data_workbook
    book.get_cell(0, "H1").value = block
    book.get_cell(0, "H2").value = [1.5, block]


def _block_values(deck):
    """What the block chart's cells hold, a block by its text."""
    def described(value):
        if isinstance(value, list):
            return [described(each) for each in value]
        return value[0].value if isinstance(value, p.mathtext.MathBlock) else value
    book = _shape(deck, 0, "block chart").chart_data.chart_data_workbook
    return [described(book.get_cell(0, cell).value) for cell in ("H1", "H2")]


def _remove_slide(deck):
    deck.slides.remove(deck.slides[1])


def _remove_shape(deck):
    shapes = deck.slides[0].shapes
    shapes.remove(_shape(deck, 0, "one"))


def _remove_group(deck):
    deck.slides[0].shapes.remove(_shape(deck, 0, "group"))


def _timeline(deck):
    timeline = deck.slides[0].timeline
    return (timeline.main_sequence.count, timeline.interactive_sequences.count)


# Each row: kind, build, remove, read, what read answers after the removal,
# and a text that only the removed object holds (so no saved image may hold it).
CASES = [
    ("a reply's parent comment", _reply,
     lambda deck: deck.comment_authors[0].comments[0].remove(), _reply_parent, None, "question-text"),
    ("the parent removed by index", _reply,
     lambda deck: deck.comment_authors[0].comments.remove_at(0), _reply_parent, None, "question-text"),
    ("a shape's link to a slide", _slide_link, _remove_slide,
     lambda deck: _link_of(_shape(deck, 0, "one").hyperlink_click), None, "shape-two"),
    ("a link made by the hyperlink manager", _managed_link, _remove_slide,
     lambda deck: _link_of(_shape(deck, 0, "one").hyperlink_mouse_over), None, "shape-two"),
    ("a text link to a slide", _portion_link, _remove_slide, _portion_link_of, None, "shape-two"),
    ("an effect's target shape", _effect, _remove_shape, _timeline, (0, 0), "shape-one"),
    ("an interactive sequence's trigger shape", _trigger, _remove_shape, _timeline, (0, 0), "shape-one"),
    ("effect and trigger on a shape inside a removed group", _grouped_effect, _remove_group, _timeline, (0, 0),
     "shape-group"),
    ("a zoom frame's target slide", _zoom, _remove_slide, _zoom_target, None, "shape-two"),
    ("a section's first slide", _section, _remove_slide,
     lambda deck: (len(deck.sections), deck.sections[0].started_from_slide), (1, None), "shape-two"),
    ("a section zoom's target section", _section_zoom,
     lambda deck: deck.sections.remove_section(deck.sections[0]),
     lambda deck: _shape(deck, 0, "section zoom").target_section, None, "middle-section"),
    ("a summary zoom's section entry", _summary_zoom,
     lambda deck: deck.sections.remove_section(deck.sections[0]),
     lambda deck: len(_shape(deck, 0, "summary").summary_zoom_collection), 0, "middle-section"),
    ("the slide a comment is on", _comment_on_slide, _remove_slide,
     lambda deck: [c.text for c in _comments(deck)], [], "comment-on-two"),
    ("a connector's connected shapes", _connector, _remove_shape, _connected, (None, None), "shape-one"),
    ("a removed layout in the presentation-wide layouts",
     lambda deck: None,
     lambda deck: deck.masters[0].layout_slides.get_by_type(p.SlideLayoutType.SECTION_HEADER).remove(),
     lambda deck: [layout.name for layout in deck.layout_slides if layout.name == "Section Header"], [],
     "Section Header"),
    ("a data label's value from a cell", _label_from_cell,
     lambda deck: _shape(deck, 0, "chart").chart_data.chart_data_workbook.clear(0), _label_cell, None, "label-cell-text"),
    ("a layout set on another master", _layout_on_clone, lambda deck: deck.masters.remove(deck.masters[1]),
     lambda deck: _section_header(deck).master_slide == deck.masters[0], True, "master-clone"),
    ("a slide in a cell's list of values and as a cell's value", _listed, _remove_slide, _listed_values,
     [[[1.5, "shape-one"]], None], "shape-two"),
    ("a shape deep in a cell's list of values", _listed, _remove_shape, _listed_values, [[2, [1.5]], 2], "shape-one"),
    # The block passes to the block in no deck, which holds it still: it has left the deck all the same.
    ("a block in cells' values, its slide removed, that a block in no deck holds too", _block_held_outside,
     _remove_slide, _block_values, [None, [1.5]], "held-outside"),
]


class RemovedTargetsTest(LeakCheckMixin, unittest.TestCase):
    def test_removing_the_target_clears_every_kind_of_reference(self):
        for kind, build, remove, read, expected, _ in CASES:
            with self.subTest(kind):
                deck = _deck()
                build(deck)
                self.assertNotEqual(read(deck), expected, "the reference is there before the removal")
                remove(deck)
                self.assertEqual(read(deck), expected)
                again = reopened(deck)
                self.assertEqual(read(again), expected)
                self.assertEqual(read(reopened(again)), expected)

    def test_a_reference_read_back_goes_with_its_target_too(self):
        for kind, build, remove, read, expected, _ in CASES:
            with self.subTest(kind):
                deck = _deck()
                build(deck)
                again = reopened(deck)
                remove(again)
                self.assertEqual(read(again), expected)

    def test_a_save_writes_no_removed_object(self):
        for kind, build, remove, _, _, gone in CASES:
            with self.subTest(kind):
                deck = _deck()
                build(deck)
                self.assertIn(gone.encode(), saved_bytes(deck, p.export.SaveFormat.PPTX))
                remove(deck)
                self.assertNotIn(gone.encode(), saved_bytes(deck, p.export.SaveFormat.PPTX))

    def test_the_reference_outlives_no_target_and_a_kept_target_keeps_it(self):
        deck = _deck()
        _reply(deck)
        _slide_link(deck)
        _effect(deck)
        deck.slides.remove(deck.slides[2])
        deck.slides[0].shapes.remove(deck.slides[0].shapes[0])
        again = reopened(deck)
        self.assertEqual(_reply_parent(again), "question-text")
        link = _shape(again, 0, "one").hyperlink_click
        self.assertEqual((link.action_type, link.target_slide.slide_number), (p.HyperlinkActionType.JUMP_SPECIFIC_SLIDE, 2))
        self.assertEqual(_timeline(again), (1, 0))
        self.assertEqual(again.slides[0].timeline.main_sequence[0].target_shape.name, "shape-one")

    def test_an_item_set_again_at_its_own_place_stays_with_what_refers_into_it(self):
        # Set where it stands, an item never leaves: a link its portion owns and another shape shares stays shared.
        def linked_slides(deck):
            return [None if link is None else link.target_slide.slide_number
                    for link in (_shape(deck, 0, "one").text_frame.paragraphs[0].portions[0].portion_format.hyperlink_click,
                                 _shape(deck, 2, "three").hyperlink_click)]
        deck = _deck()
        _portion_link(deck)
        portions = _shape(deck, 0, "one").text_frame.paragraphs[0].portions
        _shape(deck, 2, "three").hyperlink_click = portions[0].portion_format.hyperlink_click
        portions[0] = portions[0]
        self.assertEqual(linked_slides(deck), [2, 2])
        self.assertEqual(linked_slides(reopened(deck)), [2, 2])

    def test_a_used_layout_or_master_is_never_removed(self):
        deck = _deck()
        layout = deck.slides[0].layout_slide
        for remove in (layout.remove, lambda: deck.masters.remove(deck.masters[0])):
            with self.assertRaisesRegex(RuntimeError, "InvalidOperationException"):
                remove()
        again = reopened(deck)
        self.assertEqual(again.slides[0].layout_slide.name, layout.name)

    def test_references_made_and_removed_again_and_again_leak_nothing(self):
        deck = _deck()
        author = deck.comment_authors.add_author("Ada", "A")
        slide, target = deck.slides[0], deck.slides[1]
        shape = _shape(deck, 0, "one")

        def refer_and_remove():
            question = author.comments.add_comment("q", slide, PointF(0, 0), WHEN)
            reply = author.comments.add_comment("r", slide, PointF(0, 0), WHEN)
            reply.parent_comment = question
            question.remove()
            reply.remove()
            shape.hyperlink_click = p.Hyperlink(target)
            shape.hyperlink_click.equals(p.Hyperlink(target))
            zoom = slide.shapes.add_zoom_frame(1, 2, 3, 4, target)
            slide.shapes.remove(zoom)

        self.assertNoLeak(refer_and_remove, rounds=1000, warmup=100)
        self.assertEqual((len(author.comments), shape.hyperlink_click.target_slide.slide_number), (0, 2))


if __name__ == "__main__":
    unittest.main()
