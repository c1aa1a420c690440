"""Everything in a deck belongs to it, against the managed stand-in: every
member that makes an object of a presentation refer to another (a clone or
a slide to its layout, a layout to its master, a hyperlink to its slide, a
chart value, category or series name to its cell) refuses an object of
another presentation with the one refusal text and changes nothing; a clone
from another deck goes on a layout of its new deck; removing an object that
is not in a collection raises."""

import unittest

import ostrel.pagora as p
from ostrel_testing import reopened

c = p.charts
T = c.ChartType


def refusal(what, parameter):
    return (f"Proxy error(System.ArgumentException): The {what} belongs to another presentation; "
            f"clone it into this one first. (Parameter '{parameter}')")


def chart_deck():
    deck = p.Presentation()
    chart = deck.slides[0].shapes.add_chart(T.CLUSTERED_COLUMN, 0, 0, 400, 300)
    return deck, chart.chart_data


def state(deck):
    """What a refused change could have touched: the slides and their layouts, the layouts of each master, links, charts."""
    def chart_state(slide):
        return [(len(shape.chart_data.series), len(shape.chart_data.categories),
                 [len(series.data_points) for series in shape.chart_data.series],
                 [series.name.data_source_type for series in shape.chart_data.series])
                for shape in slide.shapes if isinstance(shape, c.Chart)]
    return ([(slide.layout_slide.name, [shape.hyperlink_click for shape in slide.shapes], chart_state(slide))
             for slide in deck.slides],
            [[layout.name for layout in master.layout_slides] for master in deck.masters],
            [layout.master_slide.name for layout in deck.layout_slides])


class ForeignObjectsTest(unittest.TestCase):
    def test_objects_of_another_deck_are_refused_with_one_text(self):
        deck, data = chart_deck()
        other, other_data = chart_deck()
        slide, shape = deck.slides[0], deck.slides[0].shapes[0]
        layout, master = other.layout_slides[1], other.masters[0]
        cell = other_data.chart_data_workbook.get_cell(0, "F1", 5)
        series = data.series[0]
        shape.text_frame.text = "linked"
        portion_format = shape.text_frame.paragraphs[0].portions[0].portion_format
        cases = [
            ("add_empty_slide", lambda: deck.slides.add_empty_slide(layout), "layout", "layout"),
            ("add_clone on a layout", lambda: deck.slides.add_clone(slide, layout), "layout", "layout"),
            ("insert_clone on a layout", lambda: deck.slides.insert_clone(0, slide, layout), "layout", "layout"),
            ("add_clone on a master", lambda: deck.slides.add_clone(slide, master, True), "master", "master"),
            ("insert_clone on a master", lambda: deck.slides.insert_clone(1, slide, master, False), "master", "master"),
            ("add_clone into a section",
             lambda: deck.slides.add_clone(slide, other.sections.add_section("S", other.slides[0])), "section", "section"),
            ("slide.layout_slide", lambda: setattr(slide, "layout_slide", layout), "layout", "value"),
            ("layout.master_slide", lambda: setattr(deck.layout_slides[0], "master_slide", master), "master", "value"),
            ("hyperlink_click", lambda: setattr(shape, "hyperlink_click", p.Hyperlink(other.slides[0])), "slide", "value"),
            ("hyperlink_mouse_over", lambda: setattr(shape, "hyperlink_mouse_over", p.Hyperlink(other.slides[0])),
             "slide", "value"),
            ("a portion's hyperlink", lambda: setattr(portion_format, "hyperlink_click", p.Hyperlink(other.slides[0])),
             "slide", "value"),
            ("set_internal_hyperlink_click",
             lambda: shape.hyperlink_manager.set_internal_hyperlink_click(other.slides[0]), "slide", "targetSlide"),
            ("set_internal_hyperlink_mouse_over",
             lambda: shape.hyperlink_manager.set_internal_hyperlink_mouse_over(other.slides[0]), "slide", "targetSlide"),
            ("a series named by a cell", lambda: data.series.add(cell, T.CLUSTERED_COLUMN), "cell", "cellWithSeriesName"),
            ("a series name set from a cell", lambda: series.name.set_from_one_cell(cell), "cell", "cell"),
            ("a category of a cell", lambda: data.categories.add(cell), "cell", "chartDataCell"),
            ("a category's cell", lambda: setattr(data.categories[0], "as_cell", cell), "cell", "cell"),
            ("a data point of a cell", lambda: series.data_points.add_data_point_for_bar_series(cell), "cell", "cell"),
            ("a scatter point of cells",
             lambda: series.data_points.add_data_point_for_scatter_series(cell, 2.0), "cell", "cell"),
            ("a data point's value", lambda: setattr(series.data_points[0].value, "as_cell", cell), "cell", "cell"),
        ]
        before, other_before = state(deck), state(other)
        for what, call, kind, parameter in cases:
            with self.subTest(what):
                with self.assertRaises(RuntimeError) as raised:
                    call()
                self.assertEqual(str(raised.exception), refusal(kind, parameter))
                self.assertEqual(state(deck), before)
        self.assertEqual(state(other), other_before)

    def test_the_same_members_take_objects_of_their_own_deck(self):
        deck, data = chart_deck()
        slide, shape = deck.slides[0], deck.slides[0].shapes[0]
        blank = deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK)
        second = deck.slides.add_clone(slide, blank)
        slide.layout_slide = blank
        shape.hyperlink_click = p.Hyperlink(second)
        cell = data.chart_data_workbook.get_cell(0, "F1", "Named")
        data.series.add(cell, T.CLUSTERED_COLUMN)
        extra = deck.masters.add_clone(deck.masters[0])
        followed = deck.masters[0].layout_slides[-1]
        followed.master_slide = extra
        again = reopened(deck).slides[0]
        self.assertEqual(again.layout_slide.name, "Blank")
        self.assertEqual(again.shapes[0].hyperlink_click.target_slide.slide_id, second.slide_id)
        self.assertEqual(again.shapes[-1].chart_data.series[-1].name.data, "Named")
        self.assertEqual(followed.master_slide, extra)

    def test_a_clone_from_another_deck_goes_on_a_layout_of_its_new_deck(self):
        deck, other = p.Presentation(), p.Presentation()
        custom = other.masters[0].layout_slides.add(p.SlideLayoutType.CUSTOM, "Custom")
        other.slides.add_empty_slide(custom)
        own = set(map(id, deck.layout_slides))
        for what, clone in [
            ("add_clone", lambda source: deck.slides.add_clone(source)),
            ("insert_clone", lambda source: deck.slides.insert_clone(0, source)),
            ("add_clone with no section", lambda source: deck.slides.add_clone(source, None)),
        ]:
            for source in other.slides:
                with self.subTest(what, layout=source.layout_slide.name):
                    copy = clone(source)
                    self.assertEqual(copy.layout_slide.name, source.layout_slide.name)
                    self.assertIn(copy.layout_slide, list(deck.layout_slides))
                    self.assertNotIn(copy.layout_slide, list(other.layout_slides))
                    self.assertEqual(copy.layout_slide.presentation, deck)
        self.assertEqual([layout.name for layout in deck.layout_slides if id(layout) not in own].count("Custom"), 1)


class RemovingWhatIsNotThereTest(unittest.TestCase):
    def test_removing_an_object_that_is_not_in_the_collection_raises(self):
        deck, other = p.Presentation(), p.Presentation()
        shapes = deck.slides[0].shapes
        box = other.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 1, 1)
        gone = shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 1, 1)
        shapes.remove(gone)
        removed = deck.slides.add_empty_slide(deck.layout_slides[0])
        deck.slides.remove(removed)
        for what, call, text in [
            ("a slide of another deck", lambda: deck.slides.remove(other.slides[0]),
             "The Slide is not an item of this collection. (Parameter 'value')"),
            ("a slide removed already", lambda: deck.slides.remove(removed),
             "The Slide is not an item of this collection. (Parameter 'value')"),
            ("a shape of another slide", lambda: shapes.remove(box),
             "The Shape is not an item of this collection. (Parameter 'shape')"),
            ("a shape removed already", lambda: shapes.remove(gone),
             "The Shape is not an item of this collection. (Parameter 'shape')"),
        ]:
            with self.subTest(what):
                with self.assertRaises(RuntimeError) as raised:
                    call()
                self.assertEqual(str(raised.exception), "Proxy error(System.ArgumentException): " + text)
                self.assertEqual((len(deck.slides), len(shapes), len(other.slides), len(other.slides[0].shapes)),
                                 (1, 2, 1, 3))


if __name__ == "__main__":
    unittest.main()
