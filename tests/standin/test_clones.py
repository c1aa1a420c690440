"""Copies of objects that keep state of their own, against the managed
stand-in: a cloned slide's ActiveX control keeps its named property values
(and the deck still saves), and a cloned shape keeps the adjustment values
it had, no more, through clones and the stand-in's document round trip. A
copy taken into another deck names the counterparts there of what it brought
along (a slide its layout and master, a layout its master, and their shapes
and what lies under them), live, reopened and in a save of the copy alone."""

import io
import json
import unittest

import ostrel.pagora as p
from ostrel_testing import reopened, saved_bytes

a = p.animation

CONTROL_PROPERTIES = "ControlPropertiesCollection"
FADE = (a.EffectType.FADE, a.EffectSubtype.NONE, a.EffectTriggerType.ON_CLICK)


def saved(deck):
    return saved_bytes(deck, p.export.SaveFormat.PPTX)


def opened(data):
    return p.Presentation(io.BytesIO(data))


def kept_states(data, type_name):
    """The "state" of every object of `type_name` in a saved document, in document order."""
    states = []

    def walk(node):
        if isinstance(node, dict):
            if node.get("type") == type_name:
                states.append(node.get("state"))
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)

    walk(json.loads(data))
    return states


def adjustments(shape):
    return [(value.name, value.type, value.raw_value) for value in shape.adjustments]


class ClonedControlPropertiesTest(unittest.TestCase):
    def test_a_cloned_slide_keeps_its_control_values_and_the_deck_saves(self):
        deck = p.Presentation()
        slide = deck.slides[0]
        control = slide.controls.add_control(p.ControlType.WINDOWS_MEDIA_PLAYER, 0, 0, 1, 1)
        control.properties.add("URL", "clip.mp4")
        control.properties.add("autoStart", None)
        clone = deck.slides.add_clone(slide)
        copied = clone.controls[0].properties
        self.assertEqual(list(copied), ["URL", "autoStart"])
        copied.add("URL", "other.mp4")  # the copy's values are its own

        data = saved(deck)
        self.assertEqual(kept_states(data, CONTROL_PROPERTIES),
                         [[["URL", "clip.mp4"], ["autoStart", ""]], [["URL", "other.mp4"], ["autoStart", ""]]])
        again = opened(data)
        self.assertEqual([list(s.controls[0].properties) for s in again.slides], [["URL", "autoStart"]] * 2)
        inserted = again.slides.insert_clone(0, again.slides[1])
        self.assertEqual(list(inserted.controls[0].properties), ["URL", "autoStart"])
        self.assertEqual(kept_states(saved(again), CONTROL_PROPERTIES),
                         [[["URL", "other.mp4"], ["autoStart", ""]], [["URL", "clip.mp4"], ["autoStart", ""]],
                          [["URL", "other.mp4"], ["autoStart", ""]]])


class ClonedAdjustmentsTest(unittest.TestCase):
    def test_clones_keep_the_adjustments_read_and_set_and_no_more(self):
        deck = p.Presentation()
        slide = deck.slides[0]
        slide.shapes.clear()  # the title slide's placeholders
        shape = slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10)
        untouched = slide.shapes.add_auto_shape(p.ShapeType.ELLIPSE, 0, 0, 10, 10)
        shape.adjustments[1].raw_value = 7
        expected = [("adj1", p.ShapeAdjustmentType.CORNER_SIZE, 16667), ("adj2", p.ShapeAdjustmentType.ANGLE, 7)]
        preset = [("adj1", p.ShapeAdjustmentType.CORNER_SIZE, 16667), ("adj2", p.ShapeAdjustmentType.ANGLE, 5400000)]
        shape_clone = slide.shapes.add_clone(shape)
        slide_clone = deck.slides.add_clone(slide)
        self.assertEqual(adjustments(shape_clone), expected)
        self.assertEqual(adjustments(slide_clone.shapes[0]), expected)
        self.assertEqual(adjustments(slide_clone.shapes[1]), preset)  # made on its first read, in the copy
        shape_clone.adjustments[0].raw_value = 1  # the copy's values are its own
        self.assertEqual(adjustments(shape), expected)

        again = opened(saved(deck))
        first, second = again.slides
        self.assertEqual([adjustments(s) for s in first.shapes],
                         [expected, preset, [("adj1", p.ShapeAdjustmentType.CORNER_SIZE, 1), expected[1]]])
        self.assertEqual(adjustments(second.shapes[0]), expected)
        self.assertEqual(adjustments(again.slides.add_clone(second).shapes[0]), expected)
        self.assertEqual(len(untouched.adjustments), 2)


def shape_named(slide, name):
    """The shape of a layout or master named `name`; None when it has none."""
    return next((shape for shape in slide.shapes if shape.name == name), None)


def first_paragraph(slide, name):
    """The first paragraph of the shape of a layout or master named `name`; None when it has no such shape."""
    shape = shape_named(slide, name)
    return shape.text_frame.paragraphs[0] if shape is not None else None


# What a copy names of what it brought along, found from a layout and its master: in the source deck, what its values
# name; in the destination, their counterparts. Each with whether it has one when the layout is copied along and when
# the copy lands on a layout the destination had. "Badge" and "Seal" are shapes only the source deck's layout and
# master hold.
NAMED = [
    ("the layout", lambda layout, master: layout, True, True),
    ("the master", lambda layout, master: master, True, True),
    ("a layout placeholder", lambda layout, master: shape_named(layout, "Title 1"), True, True),
    ("a master placeholder", lambda layout, master: shape_named(master, "Title Placeholder 1"), True, True),
    ("a paragraph of a layout placeholder", lambda layout, master: first_paragraph(layout, "Title 1"), True, True),
    ("a paragraph of a master placeholder", lambda layout, master: first_paragraph(master, "Title Placeholder 1"),
     True, True),
    ("a shape of the source layout alone", lambda layout, master: shape_named(layout, "Badge"), True, False),
    ("a shape of the source master alone", lambda layout, master: shape_named(master, "Seal"), False, False),
]

HOLDER = "naming chart"


def cell(holder_slide, k):
    """The cell of the naming chart on `holder_slide` that names the `k`th of NAMED."""
    chart = shape_named(holder_slide, HOLDER)
    return chart.chart_data.chart_data_workbook.get_cell(0, f"C{k + 2}")


def name_all(holder_slide, layout, master):
    """Makes `holder_slide` name each of NAMED of `layout` and `master`: as the value of a chart cell, the last in a
    list of values, and in the `to` of a set effect."""
    chart = holder_slide.shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 0, 0, 40, 30)
    chart.name = HOLDER
    named = [find(layout, master) for _, find, _, _ in NAMED]
    effect = holder_slide.timeline.main_sequence.add_effect(chart, *FADE)
    for k, target in enumerate(named):
        cell(holder_slide, k).value = [1.5, [target]]
        behavior = a.BehaviorFactory().create_set_effect()
        effect.behaviors.add(behavior)
        behavior.to = target


def names(holder_slide):
    """What `holder_slide` names of each of NAMED, by its cells and by its set effects (None: what it let go)."""
    effect = holder_slide.timeline.main_sequence[0]
    listed = [cell(holder_slide, k).value[1] for k in range(len(NAMED))]  # a list keeps no object it let go
    return ([inner[0] if inner else None for inner in listed],
            [a.SetEffect._cast_to(behavior).value.to for behavior in effect.behaviors])


def decks(on_custom):
    """A source deck and a destination: on the source, a slide on a custom layout of its own ("Brought", which the
    destination lacks) or on its title slide layout (which the destination has), and on the source's layout and master
    the shapes only they hold; the title placeholder of each title slide layout, master and the slide's layout with
    a paragraph of text."""
    source, destination = p.Presentation(), p.Presentation()
    master = source.masters[0]
    if on_custom:
        layout = master.layout_slides.add(p.SlideLayoutType.CUSTOM, "Brought")
        slide = source.slides.add_empty_slide(layout)
    else:
        slide = source.slides[0]
        layout = slide.layout_slide
    layout.shapes.add_auto_shape(p.ShapeType.ELLIPSE, 0, 0, 5, 5).name = "Badge"
    master.shapes.add_auto_shape(p.ShapeType.ELLIPSE, 0, 0, 5, 5).name = "Seal"
    for deck in (source, destination):
        for each in [deck.layout_slides.get_by_type(p.SlideLayoutType.TITLE), deck.masters[0]]:
            each.shapes[0].text_frame.text = "a title"
    layout.shapes[0].text_frame.text = "a title"
    return source, destination, slide, layout


def slide_move(clone, on_custom):
    """A move of a slide into another deck by `clone` (destination deck, slide); the slide on a layout of its own
    when `on_custom`: what it names, then the copy, the copy in the reopened deck and in a save of it alone."""
    def move():
        source, destination, slide, layout = decks(on_custom)
        name_all(slide, layout, layout.master_slide)
        copy = clone(destination, slide)
        index = list(destination.slides).index(copy)
        alone = p.Presentation(io.BytesIO(saved_bytes(destination, [copy.slide_number], p.export.SaveFormat.PPTX)))
        return [("live", copy), ("reopened", reopened(destination).slides[index]), ("saved alone", alone.slides[0])]
    return move


def layout_move():
    """The source's custom layout cloned under the destination's master (named from a chart and effects on the layout);
    a slide on the copy shows it in the reopened deck and in a save of that slide alone."""
    source, destination, _, layout = decks(True)
    name_all(layout, layout, layout.master_slide)
    copy = destination.masters[0].layout_slides.add_clone(layout)
    on_it = destination.slides.add_empty_slide(copy)
    index = list(destination.slides).index(on_it)
    alone = p.Presentation(io.BytesIO(saved_bytes(destination, [on_it.slide_number], p.export.SaveFormat.PPTX)))
    return [("live", copy), ("reopened", reopened(destination).slides[index].layout_slide),
            ("saved alone", alone.slides[0].layout_slide)]


# How a copy comes into another deck: the move, which gives the copy live, reopened and saved alone; whether the
# layout is copied along (else the copy lands on the layout the deck had); and whether the copy is a slide (else a
# layout).
MOVES = [
    ("slide cloned, its layout brought along", slide_move(lambda deck, slide: deck.slides.add_clone(slide), True), True,
     True),
    ("slide inserted onto a master, its layout brought along",
     slide_move(lambda deck, slide: deck.slides.insert_clone(0, slide, deck.masters[0], True), True), True, True),
    ("slide cloned onto the layout the deck has", slide_move(lambda deck, slide: deck.slides.add_clone(slide), False),
     False, True),
    ("slide cloned onto a layout given",
     slide_move(lambda deck, slide: deck.slides.add_clone(
         slide, deck.layout_slides.get_by_type(p.SlideLayoutType.TITLE)), False), False, True),
    ("layout cloned under the deck's master", layout_move, True, False),
]


class BroughtAlongTest(unittest.TestCase):
    def test_a_copy_names_the_counterparts_of_what_it_brought_along(self):
        for move, views, copied, is_slide in MOVES:
            for view, copy in views():
                layout = copy.layout_slide if is_slide else copy
                master = layout.master_slide
                by_cell, by_effects = names(copy)
                for k, (what, find, with_copy, with_match) in enumerate(NAMED):
                    with self.subTest(move, view=view, named=what):
                        has_one = with_copy if copied else with_match
                        expected = find(layout, master) if has_one else None
                        self.assertEqual(expected is not None, has_one)
                        self.assertEqual((by_cell[k], by_effects[k]), (expected, expected))


if __name__ == "__main__":
    unittest.main()
