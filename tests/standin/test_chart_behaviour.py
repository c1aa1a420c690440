"""What the stand-in's charts do beyond keeping values: a chart made with or
without its sample, a data range read as a table, rows and columns switched,
the automatic colours of series and points from the theme, the chart's
layout, an axis choosing its category type, and the formats of points,
trendlines and error bars; each seen in the journal, read back and kept
across a save and reopen."""

import datetime
import re
import unittest

import ostrel.pagora as p
import ostrel.solenx as sx
from leak_check import LeakCheckMixin
from ostrel_testing import reopened, run_journaled

c = p.charts
T = c.ChartType

SAMPLE_VALUES = [[4.3, 2.5, 3.5, 4.5], [2.4, 4.4, 1.8, 2.8], [2.0, 2.0, 3.0, 5.0]]
# The accents of a new document's theme, in order.
ACCENTS = [0x4472C4, 0xED7D31, 0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47]


def new_chart(*more):
    deck = p.Presentation()
    return deck, deck.slides[0].shapes.add_chart(T.CLUSTERED_COLUMN, 10, 20, 400, 300, *more)


def table(data):
    """The series and categories of chart data: (categories, [(series name, values)])."""
    return ([category.value for category in data.categories],
            [(series.name.data, [point.value.data for point in series.data_points]) for series in data.series])


def rgb(color):
    return color.argb & 0xFFFFFF


def only_chart(deck):
    (chart,) = [shape for shape in deck.slides[0].shapes if type(shape) is c.Chart]
    return chart


class JournalTest(unittest.TestCase):
    def test_each_behaviour_is_one_call_of_its_entry(self):
        lines, calls = run_journaled(
            "import ostrel.pagora as p\nc = p.charts\n"
            "chart = p.Presentation().slides[0].shapes.add_chart(c.ChartType.LINE, 0, 0, 400, 300, False)\n"
            "data = chart.chart_data\n"
            "print(len(data.series), len(data.categories))\n"
            "data.set_range('Sheet1!$A$1:$A$1')\n"
            "data.switch_row_column()\n"
            "chart.validate_chart_layout()\n"
            "chart.axes.horizontal_axis.set_category_axis_type_automatically()\n"
            "series = data.series.add(c.ChartType.LINE)\n"
            "print(series.get_automatic_series_color().argb & 0xFFFFFF)\n"
            "point = series.data_points.add_data_point_for_line_series(1.5)\n"
            "print(point.get_automatic_data_point_color().argb & 0xFFFFFF)\n")
        self.assertEqual(lines, ["0 0", str(ACCENTS[0]), str(ACCENTS[0])])
        for entry, receiver in [("call_001_AddChart", "ShapeCollection"), ("call_000_SetRange", "Charts.ChartData"),
                                ("call_000_SwitchRowColumn", "Charts.ChartData"),
                                ("call_000_ValidateChartLayout", "Charts.Chart"),
                                ("call_000_SetCategoryAxisTypeAutomatically", "Charts.Axis"),
                                ("call_000_GetAutomaticSeriesColor", "Charts.ChartSeries"),
                                ("call_000_GetAutomaticDataPointColor", "Charts.ChartDataPoint")]:
            with self.subTest(entry):
                pattern = re.compile(rf"^WrpCs_\w+\.{entry} self=<Ostrel\.Pagora\.{re.escape(receiver)}>")
                self.assertEqual(len([line for line in calls if pattern.match(line)]), 1, calls)


class SampleTest(unittest.TestCase):
    def test_a_chart_made_without_its_sample_holds_no_data(self):
        empty = ([], [])
        cases = [
            (lambda shapes: shapes.add_chart(T.PIE, 0, 0, 400, 300), 4, 3),
            (lambda shapes: shapes.add_chart(T.PIE, 0, 0, 400, 300, True), 4, 3),
            (lambda shapes: shapes.add_chart(T.PIE, 0, 0, 400, 300, False), 0, 0),
            (lambda shapes: shapes.insert_chart(T.PIE, 0, 0, 400, 300, 0, False), 0, 0),
            (lambda shapes: shapes.insert_chart(T.PIE, 0, 0, 400, 300, 0, True), 4, 3),
        ]
        for k, (make, categories, series) in enumerate(cases):
            with self.subTest(k):
                deck = p.Presentation()
                data = make(deck.slides[0].shapes).chart_data
                self.assertEqual((len(data.categories), len(data.series)), (categories, series))
                if series == 0:
                    self.assertEqual((table(data), data.get_range(), len(data.series_groups)), (empty, "", 0))
                self.assertEqual(table(only_chart(reopened(deck)).chart_data), table(data))


class RangeTest(unittest.TestCase):
    CASES = [
        ("Sheet1!$A$1:$C$3", (["Category 1", "Category 2"],
                              [("Series 1", SAMPLE_VALUES[0][:2]), ("Series 2", SAMPLE_VALUES[1][:2])])),
        ("=Sheet1!$A$1:$D$5", (["Category 1", "Category 2", "Category 3", "Category 4"],
                               [("Series 1", SAMPLE_VALUES[0]), ("Series 2", SAMPLE_VALUES[1]),
                                ("Series 3", SAMPLE_VALUES[2])])),
        ("F1:G3", (["East", "West"], [("Sales", [7.0, 9.0])])),
        ("A1:A5", (["Category 1", "Category 2", "Category 3", "Category 4"], [])),
    ]

    def test_a_range_is_read_as_a_table_of_the_workbook(self):
        for formula, expected in self.CASES:
            with self.subTest(formula):
                deck, chart = new_chart()
                data = chart.chart_data
                book = data.chart_data_workbook
                for name, value in [("F2", "East"), ("F3", "West"), ("G1", "Sales"), ("G2", 7.0), ("G3", 9.0)]:
                    book.get_cell(0, name, value)
                data.set_range(formula)
                self.assertEqual(table(data), expected)
                self.assertEqual(data.get_range(), formula)
                loaded = only_chart(reopened(deck)).chart_data
                self.assertEqual((table(loaded), loaded.get_range()), (expected, formula))

    def test_the_series_refer_to_the_cells_and_keep_their_types(self):
        _, chart = new_chart()
        data = chart.chart_data
        data.series[0].type = T.LINE
        data.set_range("Sheet1!$A$1:$C$5")
        self.assertEqual([s.type for s in data.series], [T.LINE, T.CLUSTERED_COLUMN])
        data.chart_data_workbook.get_cell(0, "C2", 8.5)
        self.assertEqual(data.series[1].data_points[0].value.data, 8.5)

    def test_a_bad_range_changes_nothing(self):
        _, chart = new_chart()
        data = chart.chart_data
        before = table(data)
        for formula in ["Sheet9!A1:B2", "A1:B2:C3", "nothing", None]:
            with self.subTest(formula):
                with self.assertRaises(RuntimeError):
                    data.set_range(formula)
                self.assertEqual((table(data), data.get_range()), (before, "Sheet1!$A$1:$D$5"))


class SwitchTest(unittest.TestCase):
    def test_series_become_categories_and_back(self):
        deck, chart = new_chart()
        data = chart.chart_data
        original = table(data)
        data.switch_row_column()
        switched = (["Series 1", "Series 2", "Series 3"],
                    [(f"Category {k + 1}", [values[k] for values in SAMPLE_VALUES]) for k in range(4)])
        self.assertEqual(table(data), switched)
        self.assertEqual(len(data.series_groups[0].series), 4)
        # The points still refer to the workbook's cells.
        data.chart_data_workbook.get_cell(0, "C4", 6.5)
        self.assertEqual(data.series[2].data_points[1].value.data, 6.5)
        loaded = only_chart(reopened(deck)).chart_data
        self.assertEqual(table(loaded), table(data))
        loaded.switch_row_column()
        original[1][1][1][2] = 6.5
        self.assertEqual(table(loaded), original)

    def test_literal_names_and_values_switch_too(self):
        _, chart = new_chart(False)
        data = chart.chart_data
        data.categories.add("Q1")
        data.categories.add("Q2")
        series = data.series.add("North", T.CLUSTERED_COLUMN)
        series.data_points.add_data_point_for_bar_series(1.0)
        series.data_points.add_data_point_for_bar_series(2.0)
        data.switch_row_column()
        self.assertEqual(table(data), (["North"], [("Q1", [1.0]), ("Q2", [2.0])]))


class AutomaticColorTest(unittest.TestCase):
    def test_series_take_the_theme_accents_in_order(self):
        deck, chart = new_chart()
        data = chart.chart_data
        for _ in range(5):
            data.series.add(T.CLUSTERED_COLUMN)
        colors = [rgb(series.get_automatic_series_color()) for series in data.series]
        self.assertEqual(colors, ACCENTS + ACCENTS[:2])
        self.assertTrue(all(series.get_automatic_series_color().a == 255 for series in data.series))
        # The theme decides: a changed accent is the new colour, also after a reopen.
        scheme = deck.master_theme.color_scheme
        scheme.accent2.color = sx.Color.from_argb(255, 1, 2, 3)
        self.assertEqual(rgb(data.series[1].get_automatic_series_color()), 0x010203)
        loaded = only_chart(reopened(deck)).chart_data
        self.assertEqual(rgb(loaded.series[1].get_automatic_series_color()), 0x010203)

    def test_points_take_their_series_colour_or_vary_by_index(self):
        _, chart = new_chart()
        data = chart.chart_data
        second = data.series[1]
        self.assertEqual([rgb(point.get_automatic_data_point_color()) for point in second.data_points], [ACCENTS[1]] * 4)
        data.series_groups[0].is_color_varied = True
        self.assertEqual([rgb(point.get_automatic_data_point_color()) for point in second.data_points], ACCENTS[:4])


class LayoutTest(unittest.TestCase):
    # (title, legend, requested plot area (x, y, width, height) or None, actual plot area in points)
    CASES = [
        (False, False, None, (20.0, 15.0, 360.0, 270.0)),
        (True, False, None, (20.0, 45.0, 360.0, 240.0)),
        (True, True, None, (20.0, 45.0, 360.0, 210.0)),
        (False, True, (0.25, 0.5, 0.5, 0.25), (100.0, 150.0, 200.0, 75.0)),
    ]

    def test_the_plot_area_holds_its_actual_place_after_a_layout(self):
        for title, legend, requested, actual in self.CASES:
            with self.subTest(title=title, legend=legend, requested=requested):
                deck, chart = new_chart()
                chart.has_title = title
                chart.has_legend = legend
                plot = chart.plot_area
                if requested:
                    plot.x, plot.y, plot.width, plot.height = requested
                self.assertEqual((plot.actual_x, plot.actual_width), (0.0, 0.0))
                chart.validate_chart_layout()
                place = (plot.actual_x, plot.actual_y, plot.actual_width, plot.actual_height)
                for got, want in zip(place, actual):
                    self.assertAlmostEqual(got, want, places=3)
                loaded = only_chart(reopened(deck)).plot_area
                self.assertEqual((loaded.actual_x, loaded.actual_y, loaded.actual_width, loaded.actual_height), place)

    def test_title_and_legend_take_their_bands(self):
        _, chart = new_chart()
        chart.has_title = True
        chart.has_legend = True
        chart.validate_chart_layout()
        for element, y in [(chart.chart_title, 15.0), (chart.legend, 255.0)]:
            for got, want in zip((element.actual_x, element.actual_y, element.actual_width, element.actual_height),
                                 (20.0, y, 360.0, 30.0)):
                self.assertAlmostEqual(got, want, places=3)


class CategoryAxisTypeTest(unittest.TestCase):
    def test_dates_make_a_date_axis_and_anything_else_a_text_axis(self):
        day = datetime.datetime(2024, 5, 1)
        cases = [
            ("sample texts", None, c.CategoryAxisType.TEXT),
            ("all dates", [day, day + datetime.timedelta(days=1)], c.CategoryAxisType.DATE),
            ("a date and a text", [day, "later"], c.CategoryAxisType.TEXT),
            ("no categories", [], c.CategoryAxisType.TEXT),
        ]
        for name, values, expected in cases:
            with self.subTest(name):
                deck, chart = new_chart()
                data = chart.chart_data
                if values is not None:
                    data.categories.clear()
                    for value in values:
                        data.categories.add(value)
                axis = chart.axes.horizontal_axis
                axis.category_axis_type = c.CategoryAxisType.DATE if expected is c.CategoryAxisType.TEXT \
                    else c.CategoryAxisType.TEXT
                axis.set_category_axis_type_automatically()
                self.assertIs(axis.category_axis_type, expected)
                self.assertIs(only_chart(reopened(deck)).axes.horizontal_axis.category_axis_type, expected)


class ElementFormatTest(unittest.TestCase):
    def test_points_trendlines_and_error_bars_have_a_format_of_their_own(self):
        deck, chart = new_chart()
        series = chart.chart_data.series[0]
        parts = {
            "point": lambda s: s.data_points[0],
            "trendline": lambda s: s.trend_lines[0],
            "error bars": lambda s: s.error_bars_y_format,
        }
        series.trend_lines.add(c.TrendlineType.LINEAR)
        for name, part in parts.items():
            with self.subTest(name):
                element = part(series)
                fmt = element.format
                self.assertIs(type(fmt), c.Format)
                self.assertEqual(element.format, fmt)
                fmt.fill.fill_type = p.FillType.SOLID
                loaded = part(only_chart(reopened(deck)).chart_data.series[0])
                self.assertIs(loaded.format.fill.fill_type, p.FillType.SOLID)
                # A format set in its place that another element holds is read back as a copy of its own.
                other = chart.plot_area.format
                other.fill.fill_type = p.FillType.PATTERN
                element.format = other
                self.assertNotEqual(element.format, other)
                self.assertIs(element.format.fill.fill_type, p.FillType.PATTERN)


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_colours_layouts_and_formats_do_not_leak(self):
        _, chart = new_chart()
        series = chart.chart_data.series[0]
        point = series.data_points[0]

        def operation():
            series.get_automatic_series_color()
            point.get_automatic_data_point_color()
            chart.validate_chart_layout()
            point.format.fill

        self.assertNoLeak(operation)


if __name__ == "__main__":
    unittest.main()
