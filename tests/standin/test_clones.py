"""Copies of objects that keep state of their own, against the managed
stand-in: a cloned slide's ActiveX control keeps its named property values
(and the deck still saves), and a cloned shape keeps the adjustment values
it had, no more, through clones and the stand-in's document round trip."""

import io
import json
import unittest

import ostrel.pagora as p
from ostrel_testing import saved_bytes

CONTROL_PROPERTIES = "ControlPropertiesCollection"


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


if __name__ == "__main__":
    unittest.main()
