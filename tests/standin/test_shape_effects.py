"""Animation effects belong to the shapes of their slide: removing a shape
(or a group holding it) takes the effects on it and the interactive sequences
it triggers along, in the document too; a target or trigger shape of another
slide or presentation is refused before anything changes."""

import unittest

import ostrel.pagora as p
from ostrel_testing import reopened, run_journaled

a = p.animation
FADE = (a.EffectType.FADE, a.EffectSubtype.NONE, a.EffectTriggerType.ON_CLICK)
NOT_ON_SLIDE = r"^Proxy error\(System\.ArgumentException\).*The shape is no shape of this slide"


def animated_slide():
    """A deck whose first slide has a shape, a group holding another shape, a
    third shape, effects on all three in the main sequence and an interactive
    sequence triggered by the first."""
    deck = p.Presentation()
    slide = deck.slides[0]
    shapes = slide.shapes
    shapes.clear()  # the title slide's placeholders
    first = shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10)
    group = shapes.add_group_shape()
    inner = group.shapes.add_auto_shape(p.ShapeType.ELLIPSE, 0, 0, 10, 10)
    last = shapes.add_auto_shape(p.ShapeType.LINE, 0, 0, 10, 10)
    main = slide.timeline.main_sequence
    for shape in (first, inner, last):
        main.add_effect(shape, *FADE)
    slide.timeline.interactive_sequences.add(first).add_effect(last, *FADE)
    return deck, slide, first, group, inner, last


def targets(slide):
    """The names of the target shapes of the main sequence, and of the interactive sequences' triggers."""
    return ([e.target_shape.name for e in slide.timeline.main_sequence],
            [s.trigger_shape.name for s in slide.timeline.interactive_sequences])


class RemovedShapeTest(unittest.TestCase):
    def test_effects_go_with_their_shape(self):
        removals = [
            ("remove", lambda s, shapes: shapes.remove(s["first"]), [["inner", "last"], []]),
            ("remove_at", lambda s, shapes: shapes.remove_at(2), [["first", "inner"], ["first"]]),
            ("a group takes its shapes' effects", lambda s, shapes: shapes.remove(s["group"]),
             [["first", "last"], ["first"]]),
            ("inside the group", lambda s, shapes: s["group"].shapes.remove_at(0), [["first", "last"], ["first"]]),
            ("clear", lambda s, shapes: shapes.clear(), [[], []]),
        ]
        for what, remove, expected in removals:
            with self.subTest(what):
                deck, slide, first, group, inner, last = animated_slide()
                for shape, name in ((first, "first"), (inner, "inner"), (last, "last"), (group, "group")):
                    shape.name = name
                remove({"first": first, "group": group}, slide.shapes)
                self.assertEqual(list(targets(slide)), expected)
                self.assertEqual(list(targets(reopened(deck).slides[0])), expected)
                # The interactive sequence that stays keeps its effect only if its target stayed.
                for sequence in slide.timeline.interactive_sequences:
                    self.assertEqual([e.target_shape.name for e in sequence], ["last"] if "last" in expected[0] else [])

    def test_the_journal_shows_the_removal_and_the_saved_document_no_longer_holds_the_shape(self):
        printed, calls = run_journaled(
            "import io\nimport ostrel.pagora as p\na = p.animation\n"
            "deck = p.Presentation()\nslide = deck.slides[0]\n"
            "shape = slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10)\nshape.name = 'gone'\n"
            "slide.timeline.main_sequence.add_effect(shape, a.EffectType.FADE, a.EffectSubtype.NONE,"
            " a.EffectTriggerType.ON_CLICK)\n"
            "slide.shapes.remove(shape)\n"
            "stream = io.BytesIO()\ndeck.save(stream, p.export.SaveFormat.PPTX)\n"
            "print(b'gone' in stream.getvalue(), slide.timeline.main_sequence.count)\n")
        self.assertEqual(printed, ["False 0"])
        self.assertTrue(any(".call_000_Remove " in line and "shape=" in line for line in calls))


class ForeignShapeTest(unittest.TestCase):
    def test_a_shape_of_another_slide_or_presentation_is_refused(self):
        deck = p.Presentation()
        slide = deck.slides[0]
        other_slide = deck.slides.add_empty_slide(deck.layout_slides[0])
        other_deck = p.Presentation()
        for title_slide in (slide, other_deck.slides[0]):
            title_slide.shapes.clear()  # its placeholders
        chart = slide.shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 0, 0, 100, 100)
        foreign = {
            "another slide": other_slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10),
            "another presentation": other_deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10),
            "a removed shape": slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10),
        }
        slide.shapes.remove(foreign["a removed shape"])
        foreign_chart = other_slide.shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 0, 0, 100, 100)
        for shape in foreign.values():
            shape.text_frame.text = "para"
        main = slide.timeline.main_sequence
        interactive = slide.timeline.interactive_sequences
        own = interactive.add(chart)
        for what, shape in foreign.items():
            calls = [
                ("add_effect on a shape", lambda: main.add_effect(shape, *FADE)),
                ("add_effect on a paragraph", lambda: main.add_effect(shape.text_frame.paragraphs[0], *FADE)),
                ("an interactive sequence's trigger", lambda: interactive.add(shape)),
                ("trigger_shape", lambda: setattr(own, "trigger_shape", shape)),
            ]
            for call, refused in calls:
                with self.subTest(what=what, call=call):
                    with self.assertRaisesRegex(RuntimeError, NOT_ON_SLIDE):
                        refused()
        with self.assertRaisesRegex(RuntimeError, NOT_ON_SLIDE):
            main.add_effect(foreign_chart, a.EffectChartMajorGroupingType.BY_SERIES, 0, *FADE)
        self.assertEqual((main.count, interactive.count, own.trigger_shape), (0, 1, chart))
        # Shapes of the slide, inside groups too, are taken.
        inner = slide.shapes.add_group_shape().shapes.add_auto_shape(p.ShapeType.ELLIPSE, 0, 0, 5, 5)
        main.add_effect(inner, *FADE)
        main.add_effect(chart, a.EffectChartMajorGroupingType.BY_SERIES, 0, *FADE)
        own.trigger_shape = inner
        loaded = reopened(deck)
        self.assertEqual(len(loaded.slides[0].shapes), 2)
        self.assertEqual(len(other_deck.slides[0].shapes), 1)
        self.assertEqual(loaded.slides[0].timeline.main_sequence.count, 2)


if __name__ == "__main__":
    unittest.main()
