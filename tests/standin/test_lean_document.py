"""The third version of the stand-in's document leaves out the children a
reader makes again by itself: a child still exactly what a first read of its
property makes (a chart's sample data, a theme's schemes, a format nobody
changed), to which nothing else refers. Every value the API stored, default
or not, still comes back, and so do identities, references and owners; the
older versions still open (fixtures/version2_deck.json, saved by the second
version: a sample chart, a pie chart with a changed cell and no legend, a
rectangle whose fill was only read and whose line width was set to 0, notes,
and a first slide number of 0)."""

import io
import json
import pathlib
import unittest

import ostrel.pagora as p
import ostrel.solenx
from ostrel_testing import document_nodes, reopened, saved_bytes

C = p.charts
T = C.ChartType
SaveFormat = p.export.SaveFormat
RED = ostrel.solenx.Color.from_argb(255, 255, 0, 0)
FIXTURES = pathlib.Path(__file__).parent / "fixtures"
SECOND_VERSION = (FIXTURES / "version2_deck.json").read_bytes()
FIRST_VERSION = (FIXTURES / "version1_deck.json").read_bytes()


def chart_summary(chart):
    data = chart.chart_data
    return (chart.type, [s.type for s in data.series], [s.name.data for s in data.series],
            [[point.value.data for point in s.data_points] for s in data.series],
            [c.value for c in data.categories], data.get_range(), chart.legend.entries.count)


def new_deck():
    deck = p.Presentation()
    slide = deck.slides[0]
    shapes = slide.shapes
    return deck, slide, shapes


class RoundTripTest(unittest.TestCase):
    # (what, make(deck, slide, shapes) -> read(deck) giving what must come back)
    CASES = [
        ("first slide number 0 (none stored reads 1)", lambda d, s, sh: setattr(d, "first_slide_number", 0)),
        ("first slide number 5", lambda d, s, sh: setattr(d, "first_slide_number", 5)),
        ("line width set to 0", lambda d, s, sh: setattr(sh.add_auto_shape(p.ShapeType.RECTANGLE, 1, 2, 3, 4).line_format,
                                                         "width", 0.0)),
        ("line width set to 2.5", lambda d, s, sh: setattr(sh.add_auto_shape(p.ShapeType.RECTANGLE, 1, 2, 3, 4).line_format,
                                                           "width", 2.5)),
        ("fill only read", lambda d, s, sh: sh.add_auto_shape(p.ShapeType.RECTANGLE, 1, 2, 3, 4).fill_format.fill_type),
        ("fill set solid", lambda d, s, sh: setattr(sh.add_auto_shape(p.ShapeType.RECTANGLE, 1, 2, 3, 4).fill_format,
                                                    "fill_type", p.FillType.SOLID)),
        ("sample chart", lambda d, s, sh: sh.add_chart(T.CLUSTERED_COLUMN, 1, 2, 300, 200)),
        ("pie chart", lambda d, s, sh: sh.add_chart(T.PIE, 1, 2, 300, 200)),
        ("cell set to its sample value", lambda d, s, sh: sh.add_chart(T.LINE, 1, 2, 300, 200)
            .chart_data.chart_data_workbook.get_cell(0, "B2", 4.3)),
        ("cell set to 0 (an Object value)", lambda d, s, sh: sh.add_chart(T.LINE, 1, 2, 300, 200)
            .chart_data.chart_data_workbook.get_cell(0, "B2", 0)),
        ("chart without its sample", lambda d, s, sh: sh.add_chart(T.PERCENTS_STACKED_BAR, 1, 2, 300, 200, False)),
        ("legend at its own position", lambda d, s, sh: setattr(sh.add_chart(T.PIE, 1, 2, 300, 200).legend, "position",
                                                                C.LegendPositionType.RIGHT)),
        ("legend at the top", lambda d, s, sh: setattr(sh.add_chart(T.PIE, 1, 2, 300, 200).legend, "position",
                                                       C.LegendPositionType.TOP)),
        ("a theme colour changed", lambda d, s, sh: setattr(d.master_theme.color_scheme.accent1, "color", RED)),
        ("notes", lambda d, s, sh: setattr(s.notes_slide_manager.add_notes_slide().notes_text_frame, "text", "said")),
    ]

    @staticmethod
    def read(deck):
        """What a user reads back: every shape's kind, frame and formats, every chart, the theme and the notes."""
        slide = deck.slides[0]
        shapes = []
        for shape in slide.shapes:
            entry = [type(shape).__name__, shape.name, shape.x, shape.y, shape.width, shape.height]
            if isinstance(shape, p.AutoShape):
                entry += [shape.fill_format.fill_type, shape.line_format.width, shape.text_frame.text]
            if isinstance(shape, C.Chart):
                entry.append(chart_summary(shape))
                entry.append(shape.legend.position)
            shapes.append(entry)
        notes = slide.notes_slide_manager.notes_slide
        theme = deck.master_theme
        return {
            "first": deck.first_slide_number,
            "shapes": shapes,
            "notes": notes and notes.notes_text_frame.text,
            "accent1": theme.color_scheme.accent1.color,
            "fonts": (theme.font_scheme.name, theme.font_scheme.major.latin_font.font_name),
            "effective fonts": theme.get_effective().font_scheme.minor.latin_font.font_name,
        }

    def test_every_value_comes_back_as_it_was(self):
        for what, make in self.CASES:
            with self.subTest(what):
                deck, slide, shapes = new_deck()
                make(deck, slide, shapes)
                before = self.read(deck)
                again = reopened(deck)
                self.assertEqual(self.read(again), before)
                self.assertEqual(self.read(reopened(again)), before)

    def test_a_chart_rebuilt_from_its_type_follows_a_type_set_later_as_the_kept_one_does(self):
        for first, later in ((T.PIE, T.CLUSTERED_COLUMN), (T.CLUSTERED_COLUMN, T.LINE), (T.PIE, T.BUBBLE)):
            with self.subTest(first=first, later=later):
                deck, _, shapes = new_deck()
                shapes.add_chart(first, 1, 2, 300, 200)
                again = reopened(deck)
                for chart in (deck.slides[0].shapes[-1], again.slides[0].shapes[-1]):
                    chart.type = later
                self.assertEqual(chart_summary(again.slides[0].shapes[-1]), chart_summary(deck.slides[0].shapes[-1]))

    def test_an_unchanged_chart_referred_to_from_elsewhere_keeps_its_identity(self):
        deck, _, shapes = new_deck()
        source = shapes.add_chart(T.CLUSTERED_COLUMN, 1, 2, 300, 200)
        other = shapes.add_chart(T.LINE, 1, 2, 300, 200)
        other.chart_data.series.add(source.chart_data.chart_data_workbook.get_cell(0, "B1"), T.LINE)
        again = reopened(deck)
        source, other = again.slides[0].shapes[-2], again.slides[0].shapes[-1]
        source.chart_data.chart_data_workbook.get_cell(0, "B1", "Renamed")
        self.assertEqual(other.chart_data.series[3].name.data, "Renamed")
        self.assertEqual(source.chart_data.series[0].name.data, "Renamed")

    def test_an_unchanged_chart_whose_workbook_made_cells_another_chart_names_keeps_them(self):
        # The cell collection belongs to the workbook that made it, and is written where the other chart's series name
        # holds it, naming the workbook: so the workbook is written too, though its chart is as new.
        deck, _, shapes = new_deck()
        source = shapes.add_chart(T.CLUSTERED_COLUMN, 1, 2, 300, 200)
        other = shapes.add_chart(T.LINE, 1, 2, 300, 200)
        other.chart_data.series[0].name.as_cells = source.chart_data.chart_data_workbook.get_cell_collection("Sheet1!$B$1:$C$1", False)
        again = reopened(deck)
        source, other = again.slides[0].shapes[-2], again.slides[0].shapes[-1]
        source.chart_data.chart_data_workbook.get_cell(0, "B1", "Renamed")
        self.assertEqual([c.value for c in other.chart_data.series[0].name.as_cells], ["Renamed", "Series 2"])

    def test_identifiers_owners_and_references_come_back(self):
        deck, slide, shapes = new_deck()
        box = shapes.add_auto_shape(p.ShapeType.RECTANGLE, 1, 2, 3, 4)
        chart = shapes.add_chart(T.PIE, 1, 2, 300, 200)
        ids = (box.unique_id, chart.unique_id, slide.slide_id)
        entry = chart.legend.entries[0]
        again = reopened(deck)
        box2, chart2 = again.slides[0].shapes[-2], again.slides[0].shapes[-1]
        self.assertEqual((box2.unique_id, chart2.unique_id, again.slides[0].slide_id), ids)
        self.assertEqual((chart2.slide, box2.slide), (again.slides[0],) * 2)
        self.assertEqual(chart2.legend.entries[0], chart2.chart_data.series[0].related_legend_entry)
        self.assertIsNotNone(entry)


class LeftOutTest(unittest.TestCase):
    def test_what_a_first_read_makes_adds_no_bytes(self):
        deck, slide, shapes = new_deck()
        box = shapes.add_auto_shape(p.ShapeType.RECTANGLE, 1, 2, 3, 4)
        chart = shapes.add_chart(T.CLUSTERED_COLUMN, 1, 2, 300, 200)
        before = saved_bytes(deck, SaveFormat.PPTX)
        reads = [lambda: box.fill_format.fill_type, lambda: box.line_format.width, lambda: box.effect_format,
                 lambda: box.three_d_format.camera, lambda: chart.legend.position, lambda: chart.axes.vertical_axis,
                 lambda: chart.chart_data.chart_data_workbook.get_cell(0, "B2").value,
                 lambda: slide.slide_show_transition.type,
                 lambda: deck.slide_size.size, lambda: chart.plot_area.x]
        for read in reads:
            read()
        self.assertEqual(saved_bytes(deck, SaveFormat.PPTX), before)
        # A value set (even the one read) is written.
        box.line_format.width = box.line_format.width
        self.assertGreater(len(saved_bytes(deck, SaveFormat.PPTX)), len(before))

    def test_an_unchanged_sample_chart_is_written_without_its_data(self):
        deck, _, shapes = new_deck()
        shapes.add_chart(T.CLUSTERED_COLUMN, 1, 2, 300, 200)
        changed = shapes.add_chart(T.CLUSTERED_COLUMN, 1, 2, 300, 200)
        changed.chart_data.chart_data_workbook.get_cell(0, "B2", 5.5)
        document = json.loads(saved_bytes(deck, SaveFormat.PPTX))
        self.assertEqual(document["version"], 6)
        charts = [n for n in document_nodes(document) if n["type"] == "Charts.Chart"]
        self.assertEqual(["ChartData" in n["properties"] for n in charts], [False, True])

    def test_each_chart_data_is_compared_with_the_sample_of_its_own_chart_type(self):
        deck, _, shapes = new_deck()
        shapes.add_chart(T.CLUSTERED_COLUMN, 1, 2, 300, 200)
        shapes.add_chart(T.PIE, 1, 2, 300, 200)
        column_sample_on_a_pie = shapes.add_chart(T.PIE, 1, 2, 300, 200)
        for series in column_sample_on_a_pie.chart_data.series:
            series.type = T.CLUSTERED_COLUMN
        labels_read = shapes.add_chart(T.CLUSTERED_COLUMN, 1, 2, 300, 200)
        self.assertEqual(labels_read.chart_data.series[0].labels.count, 4)
        shapes.add_chart(T.CLUSTERED_COLUMN, 1, 2, 300, 200)
        shapes.add_chart(T.CLUSTERED_COLUMN, 1, 2, 300, 200).chart_data.chart_data_workbook.get_cell(0, "B2", 5.5)
        shapes.add_chart(T.PIE, 1, 2, 300, 200)
        shapes.add_chart(T.CLUSTERED_COLUMN, 1, 2, 300, 200)
        document = json.loads(saved_bytes(deck, SaveFormat.PPTX))
        charts = [n for n in document_nodes(document) if n["type"] == "Charts.Chart"]
        self.assertEqual(["ChartData" in n["properties"] for n in charts], [False, False, True, True, False, True, False, False])
        again = reopened(deck)
        self.assertEqual([chart_summary(chart) for chart in again.slides[0].shapes if isinstance(chart, C.Chart)],
                         [chart_summary(chart) for chart in deck.slides[0].shapes if isinstance(chart, C.Chart)])


class OlderVersionsTest(unittest.TestCase):
    def test_a_second_version_document_opens_as_it_was_saved(self):
        deck = p.Presentation(io.BytesIO(SECOND_VERSION))
        lean = saved_bytes(deck, SaveFormat.PPTX)
        self.assertLess(len(lean), len(SECOND_VERSION) * 3 // 4)
        expected = RoundTripTest.read(deck)
        self.assertEqual((expected["first"], expected["notes"]), (0, "v2 notes"))
        box = expected["shapes"][-1]
        self.assertEqual(box[6:], [p.FillType.NOT_DEFINED, 0.0, "box"])
        sample, pie = expected["shapes"][-3][6], expected["shapes"][-2][6]
        self.assertEqual((sample[0], sample[3][0], pie[0], pie[3][0]), (T.CLUSTERED_COLUMN, [4.3, 2.5, 3.5, 4.5],
                                                                        T.PIE, [9.5, 2.5, 3.5, 4.5]))
        self.assertEqual(RoundTripTest.read(p.Presentation(io.BytesIO(lean))), expected)

    def test_notes_of_a_first_version_document_get_the_notes_body(self):
        document = json.loads(FIRST_VERSION)
        slides = document["presentation"]["properties"]["Slides"]["items"]
        slides[0]["properties"]["NotesSlideManager"] = {
            "id": 900001, "type": "Ostrel.Pagora.NotesSlideManager", "properties": {"NotesSlide": {
                "id": 900002, "type": "Ostrel.Pagora.NotesSlide", "properties": {"NotesTextFrame": {
                    "id": 900003, "type": "Ostrel.Pagora.TextFrame", "properties": {"Paragraphs": {
                        "id": 900004, "type": "Ostrel.Pagora.ParagraphCollection", "items": [{
                            "id": 900005, "type": "Ostrel.Pagora.Paragraph", "properties": {"Portions": {
                                "id": 900006, "type": "Ostrel.Pagora.PortionCollection", "items": [{
                                    "id": 900007, "type": "Ostrel.Pagora.Portion",
                                    "properties": {"Text": "earlier notes"}}]}}}]}}}}}}}
        deck = p.Presentation(io.BytesIO(json.dumps(document).encode()))
        notes = deck.slides[0].notes_slide_manager.notes_slide
        self.assertEqual(notes.notes_text_frame.text, "earlier notes")
        self.assertEqual([(s.name, s.placeholder.type) for s in notes.shapes],
                         [("Notes Placeholder 2", p.PlaceholderType.BODY)])
        text = p.PresentationFactory.instance.get_presentation_text(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX)),
                                                                    p.TextExtractionArrangingMode.UNARRANGED)
        self.assertEqual(text.slides_text[0].notes_text, "earlier notes")
        # A notes slide of this version keeps what it has: removing its body stays removed.
        new = p.Presentation()
        body = new.slides[0].notes_slide_manager.add_notes_slide().shapes[1]
        new.slides[0].notes_slide_manager.notes_slide.shapes.remove(body)
        self.assertIsNone(reopened(new).slides[0].notes_slide_manager.notes_slide.notes_text_frame)


if __name__ == "__main__":
    unittest.main()
