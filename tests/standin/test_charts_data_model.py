"""The stand-in's chart data model through the real module: a new chart and
its sample data, the workbook's cells, ranges and stream, series and their
groups by chart type, data points, categories, chart values, the chart-type
families and the document round trip."""

import io
import unittest

import ostrel.pagora as p
from chart_testing import new_chart
from ostrel_testing import reopened

c = p.charts
T = c.ChartType
G = c.CombinableSeriesTypesGroup

SAMPLE_VALUES = [[4.3, 2.5, 3.5, 4.5], [2.4, 4.4, 1.8, 2.8], [2.0, 2.0, 3.0, 5.0]]


def point_values(series):
    return [point.value.data for point in series.data_points]


class NewChartTest(unittest.TestCase):
    def test_a_new_chart_holds_the_sample_on_sheet1(self):
        _, chart = new_chart()
        data = chart.chart_data
        book = data.chart_data_workbook
        self.assertIs(type(chart), c.Chart)
        self.assertEqual([sheet.name for sheet in book.worksheets], ["Sheet1"])
        self.assertEqual([category.value for category in data.categories], [f"Category {k}" for k in range(1, 5)])
        self.assertEqual([series.name.data for series in data.series], ["Series 1", "Series 2", "Series 3"])
        self.assertEqual([point_values(series) for series in data.series], SAMPLE_VALUES)
        self.assertEqual([series.type for series in data.series], [T.CLUSTERED_COLUMN] * 3)
        self.assertEqual(data.get_range(), "Sheet1!$A$1:$D$5")
        self.assertEqual(data.series[1].name.get_cells_address_in_workbook(), "Sheet1!$C$1")
        value = data.series[2].data_points[3].value
        self.assertEqual((value.data_source_type, value.to_double()), (c.DataSourceType.WORKSHEET, 5.0))
        self.assertEqual([group.type for group in data.series_groups], [G.BAR_CHART_VERT_CLUSTERED])

    def test_every_part_leads_back_to_its_chart_slide_and_presentation(self):
        deck, chart = new_chart(T.PIE)
        data = chart.chart_data
        series = data.series[0]
        group = series.parent_series_group
        for part in (chart, series, group):
            with self.subTest(type(part).__name__):
                self.assertEqual(part.chart, chart)
                self.assertEqual(part.slide, deck.slides[0])
                self.assertEqual(part.presentation, deck)
        self.assertEqual(group.type, G.PIE_CHART)
        self.assertEqual(series.data_points[0].value.as_cell.chart_data_worksheet, data.chart_data_workbook.worksheets[0])

    def test_the_sample_fills_the_values_its_kind_of_series_uses(self):
        for chart_type, read in [(T.SCATTER_WITH_MARKERS, lambda point: point.y_value.data),
                                 (T.TREEMAP, lambda point: point.size_value.data),
                                 (T.LINE, lambda point: point.value.data)]:
            with self.subTest(chart_type.name):
                _, chart = new_chart(chart_type)
                self.assertEqual([read(point) for point in chart.chart_data.series[0].data_points], SAMPLE_VALUES[0])

    def test_setting_the_chart_type_sets_every_series_type(self):
        _, chart = new_chart()
        chart.type = T.LINE
        data = chart.chart_data
        self.assertEqual({series.type for series in data.series}, {T.LINE})
        self.assertEqual([group.type for group in data.series_groups], [G.LINE_CHART_LINE])


class WorkbookTest(unittest.TestCase):
    def setUp(self):
        self.deck, chart = new_chart()
        self.data = chart.chart_data
        self.book = self.data.chart_data_workbook

    def test_a_cell_is_one_object_for_its_sheet_and_address_and_takes_a_value(self):
        book = self.book
        ways = [lambda: book.get_cell("Sheet1", 6, 2), lambda: book.get_cell(0, 6, 2), lambda: book.get_cell(0, "C7"),
                lambda: book.get_cell(0, "$C$7")]
        first = ways[0]()
        for way in ways[1:]:
            self.assertEqual(way(), first)
        self.assertIsNone(first.value)
        self.assertEqual(book.get_cell(0, "C7", 12.5), first)
        self.assertEqual(first.value, 12.5)
        book.get_cell(0, 6, 2, "text")
        self.assertEqual((first.value, first.row, first.column, first.chart_data_worksheet.index), ("text", 6, 2, 0))

    def test_cell_indexes_names_and_ranges_are_checked(self):
        book = self.book
        refused = [lambda: book.get_cell(1, 0, 0), lambda: book.get_cell(-1, 0, 0), lambda: book.get_cell("Sheet2", 0, 0),
                   lambda: book.get_cell(0, -1, 0), lambda: book.get_cell(0, 0, 16384), lambda: book.get_cell(0, "7C"),
                   lambda: book.get_cell(0, "A0"), lambda: book.get_cell_collection("A1:XFD1048576", False),
                   lambda: book.get_cell_collection("Nowhere!A1", False), lambda: book.clear(3)]
        for k, call in enumerate(refused):
            with self.subTest(k):
                with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System\.Argument"):
                    call()

    def test_cell_collections_over_ranges(self):
        book = self.book
        book.get_cell(0, "C3").value  # a cell is made on its first request
        cells = book.get_cell_collection("=Sheet1!$B$2:$C$3", False)
        self.assertEqual([(cell.row, cell.column) for cell in cells], [(1, 1), (1, 2), (2, 1), (2, 2)])
        self.assertEqual(cells.count, 4)
        self.assertEqual(cells[3], book.get_cell(0, "C3"))
        self.assertEqual(cells.get_cells_address(), "Sheet1!$B$2:$C$3")
        self.assertEqual(cells.get_concatenated_values_from_cells(), "4.3 2.4 2.5 4.4")
        cells.add(7)  # a value goes into the cell below the last
        self.assertEqual((cells[4].row, cells[4].column, cells[4].value), (3, 2, 7))
        cells.remove_at(0)
        self.assertEqual(cells.count, 4)
        self.assertEqual(book.get_cell_collection("D5", False).get_cells_address(), "Sheet1!$D$5")

    def test_clearing_a_sheet_drops_its_cells(self):
        old = self.book.get_cell(0, "B2")
        self.book.clear(0)
        new = self.book.get_cell(0, "B2")
        self.assertNotEqual(new, old)
        self.assertIsNone(new.value)

    def test_the_workbook_stream_is_the_chart_workbook_that_the_reader_reads(self):
        data, book = self.data, self.book
        cases = [("E2", 7, 7.0), ("E3", -2.5, -2.5), ("E4", True, True), ("E5", 'Pear <&> "x"\n', 'Pear <&> "x"\n'),
                 ("E6", "\U0001F600 wide", "\U0001F600 wide"), ("F2", 2 ** 40, float(2 ** 40)), ("F3", "", ""),
                 ("F6", float("inf"), "Infinity")]
        for name, value, _ in cases:
            book.get_cell(0, name, value)
        book.get_cell(0, "F4", 1.0).formula = "SUM(B2:B5)"
        book.get_cell(0, "F5").formula = "=E2*2"
        read = p.excel.ExcelDataWorkbook(data.read_workbook_stream())
        self.assertEqual(list(read.get_worksheet_names()), ["Sheet1"])
        for name, _, expected in cases + [("F4", None, "=SUM(B2:B5)"), ("F5", None, "=E2*2"), ("G9", None, None)]:
            with self.subTest(name):
                self.assertEqual(read.get_cell(0, name).value, expected)
        for cell in book.get_cell_collection("Sheet1!A1:D5", False):  # the sample, cell by cell
            value = read.get_cell(0, cell.row, cell.column).value
            self.assertEqual((value, type(value)), (cell.value, type(cell.value)), (cell.row, cell.column))
        book.get_cell(0, "H1", "a\ud800")
        with self.assertRaisesRegex(RuntimeError, r"InvalidOperationException\): The workbook cannot be written: "
                                                  r"the cell Sheet1!H1 holds a lone surrogate"):
            data.read_workbook_stream()

    def test_the_workbook_stream_hands_back_the_bytes_written(self):
        data = self.data
        source = io.BytesIO(b"skipped|PK\x03\x04 workbook")
        source.seek(8)
        data.write_workbook_stream(source)
        self.assertEqual(source.tell(), len(source.getvalue()))  # read during the call
        source.close()
        first, second = data.read_workbook_stream(), data.read_workbook_stream()
        self.assertIsInstance(first, p._wrpgen._interop._StreamWrapper)
        self.assertEqual(first.read(), b"PK\x03\x04 workbook")
        self.assertEqual(second.read(), b"PK\x03\x04 workbook")

    def test_an_external_workbook_is_kept_as_a_path_and_never_opened(self):
        data = self.data
        with self.assertRaisesRegex(RuntimeError, "never opens linked files"):
            data.set_external_workbook("/etc/hostname", True)
        self.assertEqual(data.data_source_type, c.ChartDataSourceType.INTERNAL_WORKBOOK)
        data.set_external_workbook("/data/book.xlsx")
        self.assertEqual((data.external_workbook_path, data.data_source_type),
                         ("/data/book.xlsx", c.ChartDataSourceType.EXTERNAL_WORKBOOK))


class SeriesAndGroupsTest(unittest.TestCase):
    def setUp(self):
        _, chart = new_chart()
        self.data = chart.chart_data
        self.series = self.data.series

    def group_types(self):
        return [(group.type, len(group.series)) for group in self.data.series_groups]

    def test_series_are_added_named_and_grouped_by_type(self):
        book = self.data.chart_data_workbook
        line = self.series.add("Trend", T.LINE)
        named = self.series.add(book.get_cell(0, "E1", "From cell"), T.LINE)
        self.series.insert(0, T.AREA)
        self.assertEqual([s.name.data for s in self.series], [None, "Series 1", "Series 2", "Series 3", "Trend", "From cell"])
        self.assertEqual(named.name.get_cells_address_in_workbook(), "Sheet1!$E$1")
        self.assertEqual(self.group_types(), [(G.AREA_CHART_AREA, 1), (G.BAR_CHART_VERT_CLUSTERED, 3), (G.LINE_CHART_LINE, 2)])
        self.assertEqual(line.parent_series_group[1], named)
        self.assertEqual(self.series.index_of(line), 4)

    def test_regrouping_follows_type_axis_and_removal(self):
        group = self.series[0].parent_series_group
        group.gap_width = 80
        self.series[2].type = T.LINE
        self.assertEqual(self.group_types(), [(G.BAR_CHART_VERT_CLUSTERED, 2), (G.LINE_CHART_LINE, 1)])
        self.assertEqual(self.series[0].gap_width, 80)  # the group keeps its settings
        self.series[2].plot_on_second_axis = True
        self.series[1].type = T.LINE
        self.assertEqual(self.group_types(), [(G.BAR_CHART_VERT_CLUSTERED, 1), (G.LINE_CHART_LINE, 1),
                                              (G.LINE_CHART_LINE, 1)])
        self.series.remove(self.series[0])
        self.series.remove_at(0)
        self.assertEqual(self.group_types(), [(G.LINE_CHART_LINE, 1)])
        self.series.clear()
        self.assertEqual((len(self.series), len(self.data.series_groups)), (0, 0))

    def test_a_series_reports_its_groups_settings(self):
        series = self.series[0]
        group = series.parent_series_group
        self.assertEqual((series.gap_width, series.doughnut_hole_size, series.second_pie_size, series.bubble_size_scale),
                         (150, 50, 75, 100))
        group.overlap = -20
        group.first_slice_angle = 90
        group.is_color_varied = True
        self.assertEqual((series.overlap, series.first_slice_angle, series.is_color_varied), (-20, 90, True))
        self.assertEqual(series.pie_split_custom_points, group.pie_split_custom_points)

    def test_a_series_of_mixed_types_is_refused(self):
        for call in (lambda: self.series.add(T.SERIES_OF_MIXED_TYPES),
                     lambda: setattr(self.series[0], "type", T.SERIES_OF_MIXED_TYPES)):
            with self.assertRaisesRegex(RuntimeError, "a single chart type"):
                call()
        self.assertEqual(len(self.series), 3)

    def test_removing_by_a_bad_index_changes_nothing(self):
        for index in (3, -1):
            with self.assertRaisesRegex(RuntimeError, "ArgumentOutOfRangeException"):
                self.series.remove_at(index)
        self.assertEqual(len(self.series), 3)


class DataPointsAndValuesTest(unittest.TestCase):
    def setUp(self):
        _, chart = new_chart()
        data = chart.chart_data
        self.book = data.chart_data_workbook
        self.points = data.series.add("New", T.SCATTER_WITH_MARKERS).data_points

    def test_builders_append_points_holding_literals_or_cells(self):
        cell = self.book.get_cell(0, "F2", 8.0)
        first = self.points.add_data_point_for_scatter_series("label", cell)
        second = self.points.add_data_point_for_scatter_series(1.5, 2.5)
        bubble = self.points.add_data_point_for_bubble_series(cell, 2.0, 3.0)
        self.assertEqual([point.index for point in self.points], [0, 1, 2])
        self.assertEqual((first.x_value.data, first.x_value.data_source_type), ("label", c.DataSourceType.STRING_LITERALS))
        self.assertEqual((first.y_value.data, first.y_value.as_cell), (8.0, cell))
        self.assertEqual((second.x_value.to_double(), second.y_value.data_source_type),
                         (1.5, c.DataSourceType.DOUBLE_LITERALS))
        self.assertEqual((bubble.x_value.data, bubble.bubble_size.data), (8.0, 3.0))
        first.y_value.data = 9.5  # a value that refers to a cell writes the cell
        self.assertEqual(cell.value, 9.5)
        second.y_value.data = 4
        self.assertEqual((second.y_value.as_literal_double, second.y_value.data_source_type),
                         (4.0, c.DataSourceType.DOUBLE_LITERALS))

    def test_points_by_index_and_removal(self):
        made = self.points.get_or_create_data_point_by_idx(7)
        self.assertEqual(self.points.get_or_create_data_point_by_idx(7), made)
        self.assertEqual((len(self.points), made.index), (1, 7))
        self.points.add_data_point_for_line_series(3)
        made.remove()
        self.assertEqual([point.index for point in self.points], [1])
        self.points.remove(self.points[0])
        self.assertEqual(len(self.points), 0)

    def test_a_value_reads_through_its_source(self):
        value = self.points.add_data_point_for_line_series(2).value
        self.assertEqual(value.to_double(), 2.0)
        value.as_cell = self.book.get_cell(0, "G1", "12.25")
        self.assertEqual((value.data_source_type, value.data, value.to_double()), (c.DataSourceType.WORKSHEET, "12.25", 12.25))
        name = self.points.add_data_point_for_line_series(1).value  # a second point, for its cell-less value
        name.as_literal_double = 6
        self.assertEqual(name.data, 6.0)


class CategoriesTest(unittest.TestCase):
    def test_categories_hold_a_cell_or_a_literal(self):
        _, chart = new_chart()
        data = chart.chart_data
        categories = data.categories
        book = data.chart_data_workbook
        by_cell = categories.add(book.get_cell(0, "A6", "Q5"))
        literal = categories.add(2025)
        self.assertEqual((by_cell.use_cell, by_cell.value, literal.use_cell, literal.value), (True, "Q5", False, 2025))
        by_cell.value = "Q5*"
        self.assertEqual(book.get_cell(0, "A6").value, "Q5*")
        by_cell.as_literal = "free"
        self.assertEqual((by_cell.use_cell, by_cell.value, by_cell.as_cell), (False, "free", None))
        self.assertEqual(categories.index_of(literal), 5)
        literal.remove()
        categories.remove_at(0)
        self.assertEqual([category.value for category in categories], ["Category 2", "Category 3", "Category 4", "free"])

    def test_grouping_levels_are_the_cells_left_of_the_category(self):
        _, chart = new_chart()
        data = chart.chart_data
        category = data.categories.add(data.chart_data_workbook.get_cell(0, "C8", "Leaf"))
        levels = category.grouping_levels
        levels.set_grouping_item(1, "Outer")
        self.assertEqual([(cell.column, cell.value) for cell in levels], [(1, None), (0, "Outer")])
        self.assertEqual(data.categories.grouping_level_count, 2)
        levels.delete_grouping_item(1)
        self.assertEqual(list(levels), [])
        with self.assertRaisesRegex(RuntimeError, "ArgumentOutOfRangeException"):
            levels.set_grouping_item(2, "too far")


class CharacterizerTest(unittest.TestCase):
    def test_predicates_follow_the_chart_type_families(self):
        C = c.ChartTypeCharacterizer
        predicates = ["is_2d_chart", "is_3d_chart", "is_bar_3d_chart", "is_chart_type_column", "is_chart_type_bar",
                      "is_chart_type_pie", "is_chart_type_scatter", "is_series_uses_x_value_coordinate",
                      "is_series_uses_value_coordinate", "is_series_uses_bubble_size_coordinate", "has_series_trend_lines",
                      "is_error_bars_x_allowed", "is_error_bars_y_allowed"]
        table = {
            T.CLUSTERED_COLUMN: "1001000010101",
            T.CLUSTERED_CYLINDER: "0111000010000",
            T.STACKED_BAR: "1000100010110",
            T.PIE_3D: "0100010010000",
            T.SCATTER_WITH_SMOOTH_LINES: "1000001100111",
            T.BUBBLE: "1000000101111",
            T.TREEMAP: "1000000000000",
            T.SURFACE_3D: "0100000010000",
        }
        for chart_type, expected in table.items():
            with self.subTest(chart_type.name):
                got = "".join("1" if getattr(C, name)(chart_type) else "0" for name in predicates)
                self.assertEqual(got, expected)
        with self.assertRaisesRegex(RuntimeError, "names no chart type"):
            C.is_2d_chart(T.LINE | T.MAP)


class DocumentRoundTripTest(unittest.TestCase):
    def test_the_chart_data_comes_back_from_the_saved_document(self):
        deck, chart = new_chart()
        data = chart.chart_data
        book = data.chart_data_workbook
        series = data.series.add(book.get_cell(0, "E1", "Extra"), T.LINE)
        series.data_points.add_data_point_for_line_series(book.get_cell(0, "E2", 11.0))
        data.series[0].parent_series_group.gap_width = 40
        data.categories.add("Literal")
        data.write_workbook_stream(io.BytesIO(b"workbook bytes"))
        again = reopened(deck)
        chart = next(shape for shape in again.slides[0].shapes if isinstance(shape, c.Chart))
        data = chart.chart_data
        self.assertEqual([s.name.data for s in data.series], ["Series 1", "Series 2", "Series 3", "Extra"])
        self.assertEqual([point_values(s) for s in data.series], SAMPLE_VALUES + [[11.0]])
        self.assertEqual([category.value for category in data.categories][-2:], ["Category 4", "Literal"])
        self.assertEqual([(g.type, len(g.series), g.gap_width) for g in data.series_groups],
                         [(G.BAR_CHART_VERT_CLUSTERED, 3, 40), (G.LINE_CHART_LINE, 1, 150)])
        self.assertEqual(data.read_workbook_stream().read(), b"workbook bytes")
        cell = data.chart_data_workbook.get_cell(0, "E2")
        self.assertEqual(data.series[3].data_points[0].value.as_cell, cell)  # one cell object, still referred to
        self.assertEqual(data.series[3].chart, chart)


if __name__ == "__main__":
    unittest.main()
