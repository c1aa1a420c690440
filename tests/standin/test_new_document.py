"""A new document as a user expects it: masters, layouts and slides carry
their placeholders as shapes, each placeholder follows its base (a slide's on
its layout, a layout's on its master), new shapes are named after their kind,
and a slide is made only on a layout of its own presentation. Everything
reads back after a save and reopen."""

import io
import unittest

import ostrel.pagora as p
from media_samples import png
from ostrel_testing import reached, reopened, run_journaled

PT = p.PlaceholderType
SlideLayoutType = p.SlideLayoutType


def placeholders(slide):
    """The name and placeholder type of each shape of a slide."""
    return [(shape.name, shape.placeholder.type if shape.placeholder else None) for shape in slide.shapes]


def frame(shape):
    return (shape.x, shape.y, shape.width, shape.height)


class PlaceholderLayoutTest(unittest.TestCase):
    LAYOUTS = {
        "Title Slide": [("Title 1", PT.CENTERED_TITLE), ("Subtitle 2", PT.SUBTITLE)],
        "Title and Content": [("Title 1", PT.TITLE), ("Content Placeholder 2", PT.OBJECT)],
        "Section Header": [("Title 1", PT.TITLE), ("Text Placeholder 2", PT.BODY)],
        "Title Only": [("Title 1", PT.TITLE)],
        "Blank": [],
    }
    MASTER = [("Title Placeholder 1", PT.TITLE), ("Text Placeholder 2", PT.BODY), ("Date Placeholder 3", PT.DATE_AND_TIME),
              ("Footer Placeholder 4", PT.FOOTER), ("Slide Number Placeholder 5", PT.SLIDE_NUMBER)]

    def check_deck(self, deck):
        self.assertEqual(placeholders(deck.masters[0]), self.MASTER)
        for layout in deck.masters[0].layout_slides:
            with self.subTest(layout.name):
                self.assertEqual(placeholders(layout), self.LAYOUTS[layout.name])
        # The first slide of a new deck is on the Title Slide layout.
        self.assertEqual(placeholders(deck.slides[0]), self.LAYOUTS["Title Slide"])

    def test_masters_layouts_and_the_first_slide_carry_placeholders(self):
        deck = p.Presentation()
        self.check_deck(deck)
        self.check_deck(reopened(deck))
        self.assertTrue(all(type(shape) is p.AutoShape for shape in deck.slides[0].shapes))

    def test_a_new_slide_takes_its_layouts_placeholders(self):
        deck = p.Presentation()
        for layout in deck.layout_slides:
            with self.subTest(layout.name):
                slide = deck.slides.add_empty_slide(layout)
                self.assertEqual(placeholders(slide), self.LAYOUTS[layout.name])
                for own, model in zip(slide.shapes, layout.shapes):
                    self.assertEqual(frame(own), frame(model))
                    self.assertEqual(own.get_base_placeholder(), model)
                    self.assertIsNot(own.placeholder, model.placeholder)
                    self.assertEqual(own.placeholder.index, model.placeholder.index)

    def test_placeholders_follow_their_base_through_layout_and_master(self):
        deck = p.Presentation()
        master = deck.masters[0].shapes
        title, subtitle = deck.slides[0].shapes
        layout_title, layout_subtitle = deck.slides[0].layout_slide.shapes
        cases = [
            ("a slide's title: the layout's", title, layout_title),
            ("a slide's subtitle: the layout's", subtitle, layout_subtitle),
            ("a centred title: the master's title", layout_title, master[0]),
            ("a subtitle: the master's body", layout_subtitle, master[1]),
            ("the master's: none", master[0], None),
        ]
        for what, shape, expected in cases:
            with self.subTest(what):
                self.assertEqual(shape.get_base_placeholder(), expected)
        loaded = reopened(deck)
        self.assertEqual(loaded.slides[0].shapes[1].get_base_placeholder(), loaded.slides[0].layout_slide.shapes[1])

    def test_a_layout_added_later_carries_the_placeholders_of_its_kind(self):
        deck = p.Presentation()
        cases = [
            (SlideLayoutType.TITLE_ONLY, [PT.TITLE]),
            (SlideLayoutType.TWO_OBJECTS, [PT.TITLE, PT.OBJECT]),
            (SlideLayoutType.BLANK, []),
        ]
        for kind, types in cases:
            with self.subTest(kind):
                layout = deck.masters[0].layout_slides.add(kind, "mine")
                self.assertEqual([shape.placeholder.type for shape in layout.shapes], types)


class ShapeNameTest(unittest.TestCase):
    def test_new_shapes_are_named_after_their_kind(self):
        deck = p.Presentation()
        shapes = deck.slides.add_empty_slide(deck.layout_slides.get_by_type(SlideLayoutType.BLANK)).shapes
        image = deck.images.add_image(io.BytesIO(png(2, 2)))
        cases = [
            (lambda: shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10), "Rectangle 1"),
            (lambda: shapes.add_auto_shape(p.ShapeType.ROUND_CORNER_RECTANGLE, 0, 0, 10, 10), "Round Corner Rectangle 2"),
            (lambda: shapes.add_connector(p.ShapeType.BENT_CONNECTOR3, 0, 0, 10, 10), "Bent Connector 3"),
            (lambda: shapes.add_picture_frame(p.ShapeType.RECTANGLE, 0, 0, 10, 10, image), "Picture 4"),
            (lambda: shapes.add_table(0, 0, [10.0], [10.0]), "Table 5"),
            (lambda: shapes.add_group_shape(), "Group 6"),
            (lambda: shapes.add_chart(p.charts.ChartType.PIE, 0, 0, 10, 10), "Chart 7"),
            (lambda: shapes.insert_auto_shape(0, p.ShapeType.ELLIPSE, 0, 0, 10, 10), "Ellipse 8"),
        ]
        for make, name in cases:
            with self.subTest(name):
                self.assertEqual(make().name, name)
        # A name set by the user counts too; the next number goes above it.
        shapes[0].name = "Mine 41"
        self.assertEqual(shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 1, 1).name, "Rectangle 42")
        loaded = reopened(deck)
        self.assertEqual([s.name for s in loaded.slides[1].shapes], [s.name for s in shapes])

    def test_the_numbers_go_on_from_the_placeholders(self):
        slide = p.Presentation().slides[0]
        self.assertEqual(slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 1, 1).name, "Rectangle 3")


class ForeignLayoutTest(unittest.TestCase):
    def test_a_layout_of_another_presentation_is_refused(self):
        deck, other = p.Presentation(), p.Presentation()
        cases = [
            ("add", lambda: deck.slides.add_empty_slide(other.layout_slides[0])),
            ("insert", lambda: deck.slides.insert_empty_slide(0, other.layout_slides[0])),
        ]
        for what, call in cases:
            with self.subTest(what):
                with self.assertRaisesRegex(RuntimeError, "ArgumentException.*another presentation"):
                    call()
                self.assertEqual((len(deck.slides), len(other.slides)), (1, 1))
        removed = deck.masters[0].layout_slides.add(SlideLayoutType.BLANK, "gone")
        removed.remove()
        with self.assertRaisesRegex(RuntimeError, "ArgumentException"):
            deck.slides.add_empty_slide(removed)

    def test_the_journal_shows_the_refused_call(self):
        code = ("import ostrel.pagora as p\n"
                "deck, other = p.Presentation(), p.Presentation()\n"
                "try:\n    deck.slides.add_empty_slide(other.layout_slides[0])\n"
                "except RuntimeError:\n    print('refused')\n")
        printed, calls = run_journaled(code)
        self.assertEqual(printed, ["refused"])
        self.assertTrue(reached(calls, "call_000_AddEmptySlide", "Ostrel.Pagora.SlideCollection"), calls)


if __name__ == "__main__":
    unittest.main()
