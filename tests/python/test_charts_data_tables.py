"""The chart data model's wrappers against the managed stand-in, subject by
subject: which entry point each call reaches with which decoded
arguments (the call journal), the overload cascades and their TypeError
lists, the argument widths and the enumerations, the collection slots and
the module's registrations. Every scenario runs in a child interpreter with
the journal on and starts from a chart added to the first slide of a new
presentation."""

import fnmatch
import unittest

from ostrel_testing import Journal, run_python

PRELUDE = """
import datetime, io, os
import ostrel.pagora as p
c = p.charts
T = c.ChartType
deck = p.Presentation()
chart = deck.slides[0].shapes.add_chart(T.CLUSTERED_COLUMN, 10, 20, 300, 200)
data = chart.chart_data
book = data.chart_data_workbook
series = data.series
points = series[0].data_points
group = series[0].parent_series_group
with open(os.environ["OSTREL_TEST_JOURNAL"], encoding="utf-8") as journal:
    SET_UP = len(journal.read().splitlines())  # journal lines of the set-up, left out of the scenario's
print(SET_UP)

def attempt(call):
    try:
        return repr(call())
    except Exception as error:
        return f"{type(error).__name__}: {error}"
"""


def scenario(code):
    """Runs the prelude and `code` in a child interpreter; the lines `code`
    printed and the journal lines of the wrappers that `code` called."""
    journal = Journal()
    try:
        process = run_python(PRELUDE + code, OSTREL_TEST_JOURNAL=journal.path)
        assert process.returncode == 0, process.stderr.decode()
        set_up, *printed = process.stdout.decode().splitlines()
        calls = [line for line in journal.lines()[int(set_up):] if line.startswith(("WrpCs_", "SiApi"))]
        return printed, calls
    finally:
        journal.close()


def entries(calls, *names):
    """The journal lines of the named entry points (shell-style patterns such
    as "call_*Add"), as "<wrapper class>.<entry> <arguments>" without the
    receiver (self= or handle=)."""
    picked = []
    for line in calls:
        head, _, rest = line.partition(" ")
        entry = head.split(".", 1)[1]
        if any(fnmatch.fnmatchcase(entry, name) for name in names):
            arguments = [w for w in rest.split(" ") if w and not w.startswith(("self=", "handle="))]
            picked.append(" ".join([head.removeprefix("WrpCs_")] + arguments))
    return picked


class ModuleTest(unittest.TestCase):
    def test_registrations_markers_and_enumeration_kinds(self):
        lines, _ = scenario("""
import enum
names = sorted(n for n in vars(c) if not n.startswith('__'))
enums = [n for n in names if isinstance(getattr(c, n), enum.EnumMeta)]
print(len(names), len(enums), c.__doc__, c.__package__, hasattr(c, '__path__'))
print([n for n in enums if not issubclass(getattr(c, n), enum.IntFlag)])
d = vars(c.Chart)
print(d['_additional_interfaces'] == d['_implicit_interfaces'], len(d['_implicit_interfaces']),
      {p.theme.IThemeable, p.IShape, c.IChart} <= d['_implicit_interfaces'])
print(sorted(t.__name__ for t in vars(c.ChartCategoryCollection)['_implicit_interfaces']))
print([n for n in ('IChartData', 'ChartTypeCharacterizer') if '_additional_interfaces' in vars(getattr(c, n))])
types = [getattr(c, n) for n in names if n not in enums]
print(all(vars(t)['_ostrel_clr_host'] is None and vars(t)['_ostrel_clr_castable_obj'] is None for t in types))
""")
        self.assertEqual(lines, [
            "136 28 None ostrel.pagora False",
            "['WorkbookType']",
            "True 10 True",
            "['IChartCategoryCollection', '_IColWrapper', '_IterableWrapper']",
            "[]",
            "True",
        ])


class EnumerationTest(unittest.TestCase):
    def test_values_refusals_results_and_type_members(self):
        lines, calls = scenario("""
members = list(c.CombinableSeriesTypesGroup.__members__)
print(T.CLUSTERED_COLUMN.value, T.MAP.value, c.ChartShapeType.NOT_DEFINED.value, c.WorkbookType.NOT_DEFINED.value,
      c.CombinableSeriesTypesGroup.BAR_OF_PIE_CHART.value, members.index('BAR_OF_PIE_CHART'), members[0],
      c.CombinableSeriesTypesGroup.AREA_CHART_AREA.value)
for value in (0, c.StyleType.STYLE1, True):
    print(attempt(lambda: setattr(chart, 'type', value)))
chart.type = T.STACKED_COLUMN | T.PERCENTS_STACKED_COLUMN
print(repr(chart.type), repr(data.embedded_workbook_type), repr(data.data_source_type), repr(chart.style))
print(T._is_assignable(3), T._is_assignable(None), T._cast_as(None), T.PIE._cast_from(chart))
""")
        self.assertEqual(lines, [
            "0 81 -1 -1 0 46 AREA_CHART_AREA 4",
            "TypeError: can't build ChartType value from 'int'",
            "TypeError: can't build ChartType value from 'StyleType'",
            "TypeError: can't build ChartType value from 'bool'",
            "<ChartType.CLUSTERED_COLUMN_3D: 3> <WorkbookType.NOT_DEFINED: -1> <ChartDataSourceType.INTERNAL_WORKBOOK: 0> "
            "<StyleType.STYLE1: 0>",
            "False False CastResult(code=0, value=None) CastResult(code=0, value=None)",
        ])
        self.assertEqual(entries(calls, "set_Type"), ["Chart_BF031123.set_Type value=CLUSTERED_COLUMN_3D"])


class ChartShapeTest(unittest.TestCase):
    def test_chart_objects_views_and_the_hosts_of_shared_rows(self):
        lines, calls = scenario("""
view = c.IChart._cast_to(chart).value
print(type(chart).__name__, type(deck.slides[0].shapes[-1]).__name__, isinstance(chart, c.IChart),
      c.IChart._is_assignable(chart), type(view).__name__)
print(attempt(lambda: view.as_i_slide_component), type(chart.as_i_slide_component).__name__)
chart.as_i_graphical_object; chart.chart; series[0].chart; view.text_format; chart.text_format
print(chart.chart is chart, chart.chart == chart, series[0].chart == chart, type(series[0].chart).__name__)
for name in ('type', 'style', 'display_blanks_as'):
    print(attempt(lambda: setattr(chart, name, 1)))
chart.display_blanks_as = c.DisplayBlanksAsType.SPAN
print(repr(chart.display_blanks_as), attempt(lambda: c.Chart()), attempt(lambda: c.IChartComponent()))
""")
        self.assertEqual(lines, [
            "Chart Chart False True IChart",
            "AttributeError: 'ostrel.pagora.charts.IChart' object has no attribute 'as_i_slide_component' Chart",
            "False True True Chart",
            "TypeError: can't build ChartType value from 'int'",
            "TypeError: can't build StyleType value from 'int'",
            "TypeError: can't build DisplayBlanksAsType value from 'int'",
            "<DisplayBlanksAsType.SPAN: 1> TypeError: type has no available constructor "
            "TypeError: type has no available constructor",
        ])
        self.assertEqual(entries(calls, "get_AsIGraphicalObject", "get_Chart", "get_TextFormat")[:5], [
            "IChart_BEFD2E74.get_AsIGraphicalObject",  # a row Chart's table shares from IChart
            "IChartCo_91652B47.get_Chart",  # the chart's own chart, through IChartComponent's host
            "ChartSer_AC3DCB14.get_Chart",  # the series class has an entry of its own
            "IFormatt_76A0AA4A.get_TextFormat",  # IChart serves it through IFormattedTextContainer
            "Chart_BF031123.get_TextFormat",
        ])


class CharacterizerAndExceptionsTest(unittest.TestCase):
    def test_predicates_keywords_and_the_exception_constructors(self):
        lines, calls = scenario("""
C = c.ChartTypeCharacterizer
print(C.is_chart_type_pie(T.PIE_3D), C.is_3d_chart(chart_type=T.PIE_3D), C.is_bar_3d_chart(T.CLUSTERED_CYLINDER),
      C.is_series_uses_bubble_size_coordinate(series_type=T.BUBBLE), C.has_series_trend_lines(T.PIE))
print(attempt(lambda: C.is_2d_chart(series_type=T.PIE)))
print(attempt(lambda: C.is_2d_chart(0)), attempt(lambda: C.is_2d_chart(c.StyleType.STYLE1)))
print(attempt(lambda: C()), C._is_assignable(chart), C._cast_to(None), C._cast_as(chart))
print(attempt(lambda: C._reinterpret_obj(chart)))
for E in (c.AxesCompositionNotCombinableException, c.CannotCombine2DAnd3DChartsException):
    E(); E(None); E(message="text")
    print(type(E()).__name__, attempt(lambda: E("a", "b")), attempt(lambda: E(message=5)))
""")
        self.assertEqual(lines, [
            "True True True True False",
            "TypeError: function missing required argument 'chart_type' (pos 1)",
            "TypeError: can't build ChartType value from 'int' TypeError: can't build ChartType value from 'StyleType'",
            "TypeError: type has no available constructor False CastResult(code=0, value=None) "
            "CastResult(code=0, value=None)",
            "TypeError: cannot convert from  'ostrel.pagora.charts.Chart' to "
            "'ostrel.pagora.charts.ChartTypeCharacterizer'",
        ] + [f"{name} TypeError: ['function takes at most 0 arguments (2 given)', 'function takes at most 1 argument "
             f"(2 given)'] TypeError: ['function takes at most 0 keyword arguments (1 given)', \"can't build String from "
             f"'int'\"]" for name in ("AxesCompositionNotCombinableException", "CannotCombine2DAnd3DChartsException")])
        self.assertEqual(entries(calls, "call_*")[:2], ["ChartTyp_0AC75B78.call_000_IsChartTypePie chart_type=PIE_3D",
                                                        "ChartTyp_0AC75B78.call_000_Is3DChart chart_type=PIE_3D"])
        self.assertEqual(entries(calls, "ctor_*")[:3], [
            "AxesComp_00B75CB5.ctor_000_AxesCompositionNotCombinableException",
            "AxesComp_00B75CB5.ctor_001_AxesCompositionNotCombinableException message=<null>",
            "AxesComp_00B75CB5.ctor_001_AxesCompositionNotCombinableException message=text",
        ])


class ChartDataAndWorkbookTest(unittest.TestCase):
    def test_overload_cascades_streams_and_table_orders(self):
        lines, calls = scenario("""
for call in ["book.get_cell('Sheet1', 1, 2)", "book.get_cell(0, 1, 2)", "book.get_cell(0, 'C2')",
             "book.get_cell(0, 'C2', 2.5)", "book.get_cell(0, 1, 2, 'text')", "book.get_cell(0, 'C2', None)",
             "book.get_cell(worksheet_index=0, cell_name='B3')", "book.get_cell(True, 1, 2)",
             "book.get_cell(0, 2147483648, 1)", "book.get_cell(0, 'C2', {})",
             "data.set_external_workbook('book.xlsx', False)",
             "data.set_external_workbook(workbook_path='b.xlsx', update_chart_data=1)",
             "data.write_workbook_stream(io.BytesIO(b'PK'))", "data.write_workbook_stream(b'PK')",
             "data.write_workbook_stream(open(os.devnull))", "data.write_workbook_stream(None)"]:
    print(attempt(lambda: eval(call)))
print(attempt(lambda: setattr(data, 'use_secondary_categories', 1)))
print([n for n in vars(c.IChartData) if not n.startswith('_')][3:5], [n for n in vars(c.ChartData) if not n.startswith('_')][3:5])
print([n for n in vars(c.IChartDataWorkbook) if not n.startswith('_')][:4])
""")
        cell = "Ostrel.Pagora.Charts.ChartDataCell"
        self.assertEqual(lines, [cell] * 7 + [
            "TypeError: [\"can't build String from 'bool'\", \"integer argument expected, got 'bool'\", "
            "'function takes at most 2 arguments (3 given)', \"integer argument expected, got 'bool'\", "
            "\"integer argument expected, got 'bool'\"]",
            "TypeError: [\"can't build String from 'int'\", \"value '2147483648' is out of the INT32 range\", "
            "'function takes at most 2 arguments (3 given)', \"can't build String from 'int'\", "
            "\"value '2147483648' is out of the INT32 range\"]",
            "TypeError: [\"can't build String from 'int'\", \"integer argument expected, got 'str'\", "
            "'function takes at most 2 arguments (3 given)', 'unknown variant type', "
            "\"integer argument expected, got 'str'\"]",
            "None",
            "TypeError: ['function takes at most 1 keyword argument (2 given)', \"can't build bool from 'int'\"]",
            "None",
            "TypeError: can't build Stream from 'bytes'",
            "TypeError: can't build Stream from '_io.TextIOWrapper'",
            "RuntimeError: Proxy error(System.ArgumentNullException): Value cannot be null. (Parameter 'ms')",
            "TypeError: can't build bool from 'int'",
            "['set_range', 'get_range'] ['get_range', 'set_range']",
            "['get_cell', 'calculate_formulas', 'get_cell_collection', 'clear']",
        ])
        self.assertEqual(entries(calls, "call_*"), [
            "ChartDat_D7CE0664.call_000_GetCell worksheet_name=Sheet1 row=1 column=2",
            "ChartDat_D7CE0664.call_001_GetCell worksheet_index=0 row=1 column=2",
            "ChartDat_D7CE0664.call_002_GetCell worksheet_index=0 cell_name=C2",
            "ChartDat_D7CE0664.call_003_GetCell worksheet_index=0 cell_name=C2 value=2.5",
            "ChartDat_D7CE0664.call_004_GetCell worksheet_index=0 row=1 column=2 value=text",
            "ChartDat_D7CE0664.call_003_GetCell worksheet_index=0 cell_name=C2 value=<null>",
            "ChartDat_D7CE0664.call_002_GetCell worksheet_index=0 cell_name=B3",
            "ChartDat_BF5B0184.call_001_SetExternalWorkbook workbook_path=book.xlsx update_chart_data=False",
            "ChartDat_BF5B0184.call_000_WriteWorkbookStream ms=py",
            "ChartDat_BF5B0184.call_000_WriteWorkbookStream ms=<null>",
        ])


class WorksheetsAndCellsTest(unittest.TestCase):
    def test_cell_setters_cell_collections_and_the_worksheet_sequence(self):
        lines, calls = scenario("""
cell = book.get_cell(0, 'B2')
for call in ["cell.value = {}", "cell.value = None", "cell.preset_number_format = 255", "cell.preset_number_format = 256",
             "cell.preset_number_format = True", "cell.calculate(1)", "cell.formula = 5"]:
    print(attempt(lambda: exec(call)))
cells = book.get_cell_collection('Sheet1!$B$1:$D$1', False)
print(type(cells).__name__, cells.count, attempt(lambda: len(cells)), attempt(lambda: cells[-1]),
      attempt(lambda: cells[0:1]), [x.value for x in cells], type(iter(cells)).__name__)
for call in ["cells.add(cell)", "cells.add(None)", "cells.add(3.5)", "cells.add(value=cell)", "cells.add({})"]:
    print(attempt(lambda: eval(call)))
view = c.IChartCellCollection._cast_to(cells).value
print(attempt(lambda: view.add(cell=cell)), attempt(lambda: view.add(chart_data_cell=cell)))
sheets = book.worksheets
print(len(sheets), sheets[-1].name, attempt(lambda: sheets[-2]), attempt(lambda: sheets[2**31]),
      attempt(lambda: sheets['a']), sheets[3:1], [s.name for s in sheets[::-1]], sheets.length)
keep = sheets
sheets += [1]
print(type(sheets).__name__, type(keep + [1]).__name__, len(keep * 2), len(keep))
""")
        self.assertEqual(lines, [
            "TypeError: unknown variant type", "None", "None", "OverflowError: value '256' is out of the UINT8 range",
            "TypeError: integer argument expected, got 'bool'", "TypeError: can't build bool from 'int'",
            "TypeError: can't build String from 'int'",
            "ChartCellCollection 3 TypeError: object of type 'ostrel.pagora.charts.ChartCellCollection' has no len() "
            "IndexError: list index out of range TypeError: sequence index must be integer, not 'slice' "
            "['Series 1', 'Series 2', 'Series 3'] _IterWrapper_C090B159",
            "None",
            "RuntimeError: Proxy error(System.ArgumentNullException): A cell collection takes cells, not None. "
            "(Parameter 'cell')",
            "None", "None",
            "TypeError: [\"can't build IChartDataCell value from 'dict'\", 'unknown variant type']",
            "TypeError: [\"function missing required argument 'chart_data_cell' (pos 1)\", "
            "\"function missing required argument 'value' (pos 1)\"] None",
            "1 Sheet1 IndexError: list index out of range OverflowError: the index (2147483648) is out of the INT32 "
            "range TypeError: list indices must be integers or slices, not str [] ['Sheet1'] 1",
            "list list 2 1",
        ])
        self.assertEqual(entries(calls, "set_*", "call_*Add", "btp_SqGetItem*")[:10], [
            "ChartDat_616340F5.set_Value value=<null>",
            "ChartDat_616340F5.set_PresetNumberFormat value=255",
            "ChartCel_CF41B571.btp_SqGetItem index=-1",  # no length: the index arrives as it is
            "ChartCel_CF41B571.call_000_Add cell=<Ostrel.Pagora.Charts.ChartDataCell>",
            "ChartCel_CF41B571.call_000_Add cell=<null>",
            "ChartCel_CF41B571.call_001_Add value=3.5",
            "ChartCel_CF41B571.call_001_Add value=<Ostrel.Pagora.Charts.ChartDataCell>",
            "IChartCe_4EB0BE82.call_000_Add chart_data_cell=<Ostrel.Pagora.Charts.ChartDataCell>",
            "ChartDat_BFA2B959.btp_SqGetItem index=0",
            "ChartDat_BFA2B959.btp_SqGetItem index=-1",  # -2 on one sheet: the length added once
        ])


class SeriesTest(unittest.TestCase):
    def test_add_cascade_sequence_slots_and_widths(self):
        lines, calls = scenario("""
cell = book.get_cell(0, 'E1', 'Named')
cells = book.get_cell_collection('E1:F1', False)
for call in ["series.add(T.LINE)", "series.add(cell, T.LINE)", "series.add(cells, T.LINE)", "series.add('North', T.LINE)",
             "series.add(None, T.AREA)", "series.add(name='South', type=T.AREA)",
             "series.add(cells_with_series_name=cells, type=T.PIE)", "series.add('x', 1)", "series.add(1, T.LINE)",
             "series.insert(0, T.BAR_OF_PIE)", "series.remove_at(2147483648)", "series.index_of(3)", "series.index_of(None)"]:
    print(attempt(lambda: eval(call)))
n = len(series)
print(n, series[-1] == series[n - 1], attempt(lambda: series[-n - 1]), attempt(lambda: series[2**31]),
      attempt(lambda: series[2**70]), attempt(lambda: series['a']), len(series[::-1]), series[n + 2:n + 6])
s = series[1]
print(s.first_slice_angle, s.second_pie_size, s.doughnut_hole_size, s.overlap, s.gap_width, s.bubble_size_scale,
      attempt(lambda: setattr(s, 'gap_width', 3)), type(s.name).__name__, attempt(lambda: c.IChartSeries()))
""")
        series = "Ostrel.Pagora.Charts.ChartSeries"
        self.assertEqual(lines, [series] * 7 + [
            "TypeError: ['function takes at most 1 argument (2 given)', \"can't build IChartDataCell value from 'str'\", "
            "\"can't build IChartCellCollection value from 'str'\", \"can't build ChartType value from 'int'\"]",
            "TypeError: ['function takes at most 1 argument (2 given)', \"can't build IChartDataCell value from 'int'\", "
            "\"can't build IChartCellCollection value from 'int'\", \"can't build String from 'int'\"]",
            series, "OverflowError: value '2147483648' is out of the INT32 range",
            "TypeError: can't build IChartSeries value from 'int'", "-1",
            "11 True IndexError: list index out of range OverflowError: the index (2147483648) is out of the INT32 "
            "range IndexError: cannot fit 'int' into an index-sized integer TypeError: list indices must be integers "
            "or slices, not str 11 []",
            "0 75 50 0 150 100 AttributeError: attribute 'gap_width' of 'ostrel.pagora.charts.ChartSeries' objects is "
            "not writable StringChartValue TypeError: type has no available constructor",
        ])
        self.assertEqual(entries(calls, "call_*Add", "call_000_Insert", "call_000_RemoveAt"), [
            "ChartSer_12E744C8.call_000_Add type=LINE",
            "ChartSer_12E744C8.call_001_Add cell_with_series_name=<Ostrel.Pagora.Charts.ChartDataCell> type=LINE",
            "ChartSer_12E744C8.call_002_Add cells_with_series_name=<Ostrel.Pagora.Charts.ChartCellCollection> type=LINE",
            "ChartSer_12E744C8.call_003_Add name=North type=LINE",
            "ChartSer_12E744C8.call_001_Add cell_with_series_name=<null> type=AREA",
            "ChartSer_12E744C8.call_003_Add name=South type=AREA",
            "ChartSer_12E744C8.call_002_Add cells_with_series_name=<Ostrel.Pagora.Charts.ChartCellCollection> type=PIE",
            "ChartSer_12E744C8.call_000_Insert index=0 type=BAR_OF_PIE",
        ])
        reads = entries(calls, "btp_SqGetItem")
        self.assertEqual(reads[:3], ["ChartSer_12E744C8.btp_SqGetItem index=10"] * 2 +
                         ["ChartSer_12E744C8.btp_SqGetItem index=-1"])


class SeriesGroupsTest(unittest.TestCase):
    def test_setting_widths_and_the_index_only_sequence(self):
        lines, calls = scenario("""
for call in ["group.gap_width = 65535", "group.gap_width = 65536", "group.gap_width = -1", "group.gap_width = True",
             "group.doughnut_hole_size = 256", "group.overlap = -128", "group.overlap = 128", "group.pie_split_position = 2",
             "group.pie_split_by = 1", "group.pie_split_by = c.PieSplitType.CUSTOM", "group.type = group.type"]:
    print(attempt(lambda: exec(call)))
print(group.gap_width, group.overlap, group.pie_split_position, series[0].gap_width, repr(series[0].pie_split_by))
print(group[0] == series[0], attempt(lambda: group[-1]), attempt(lambda: len(group)), attempt(lambda: group[0:1]),
      len(list(group)))
series.add(T.LINE)
groups = data.series_groups
print(len(groups), repr(groups[-1].type), [g.type.name for g in groups[::-1]], attempt(lambda: groups[2]),
      attempt(lambda: groups['a']), type(group.series).__name__, len(group.series))
""")
        self.assertEqual(lines, [
            "None", "OverflowError: value '65536' is out of the UINT16 range",
            "OverflowError: can't convert negative value to unsigned int", "TypeError: integer argument expected, got 'bool'",
            "OverflowError: value '256' is out of the UINT8 range", "None", "OverflowError: value '128' is out of the INT8 range",
            "None", "TypeError: can't build PieSplitType value from 'int'", "None",
            "AttributeError: attribute 'type' of 'ostrel.pagora.charts.ChartSeriesGroup' objects is not writable",
            "65535 -128 2.0 65535 <PieSplitType.CUSTOM: 1>",
            "True IndexError: list index out of range TypeError: object of type 'ostrel.pagora.charts.ChartSeriesGroup' "
            "has no len() TypeError: sequence index must be integer, not 'slice' 3",
            "2 <CombinableSeriesTypesGroup.LINE_CHART_LINE: 13> ['LINE_CHART_LINE', 'BAR_CHART_VERT_CLUSTERED'] "
            "IndexError: list index out of range TypeError: list indices must be integers or slices, not str "
            "IChartSeriesReadonlyCollection 3",
        ])
        self.assertEqual(entries(calls, "set_*"), [
            "ChartSer_D3FC832C.set_GapWidth value=65535", "ChartSer_D3FC832C.set_Overlap value=-128",
            "ChartSer_D3FC832C.set_PieSplitPosition value=2", "ChartSer_D3FC832C.set_PieSplitBy value=CUSTOM"])
        reads = entries(calls, "btp_SqGetItem")
        self.assertIn("ChartSer_D3FC832C.btp_SqGetItem index=-1", reads)  # no length: -1 arrives as it is
        self.assertIn("IChartSe_B485246C.btp_SqGetItem index=2", reads)


class DataPointsTest(unittest.TestCase):
    def test_builder_cascades_widths_and_levels(self):
        lines, calls = scenario("""
cell = book.get_cell(0, 'F2', 6.5)
P = points
for call in ["P.add_data_point_for_bar_series(None)", "P.add_data_point_for_bar_series(5)",
             "P.add_data_point_for_bar_series(cell)", "P.add_data_point_for_bar_series(True)",
             "P.add_data_point_for_scatter_series('a', 2.5)", "P.add_data_point_for_scatter_series(None, None)",
             "P.add_data_point_for_scatter_series(1, 'x')",
             "P.add_data_point_for_bubble_series(x_value=1.0, y_value=2.0, bubble_size=3.0)",
             "P.add_data_point_for_bubble_series('x', cell, cell)", "P.add_data_point_for_bar_series()",
             "P.add_data_point_for_sunburst_series(2.5)", "P.get_or_create_data_point_by_idx(4294967296)",
             "P.get_or_create_data_point_by_idx(4294967295)", "P.remove(3)"]:
    print(attempt(lambda: eval(call)))
print(attempt(lambda: setattr(P, 'data_source_type_for_values', 1)))
n = len(P)
print(n, P[-1].index, attempt(lambda: P[n]), attempt(lambda: P[2**31]), attempt(lambda: P['a']), P[3:1], len(P + []),
      P * 0, [x.index for x in P[::-1]] == [x.index for x in P][::-1])
pt = P[0]
for call in ["pt.explosion = 2147483648", "pt.explosion = True", "pt.is_bubble_3d = 1", "pt.format = None", "pt.format = 3"]:
    print(attempt(lambda: exec(call)))
levels = pt.data_point_levels
print(type(pt.value).__name__, levels.count, attempt(lambda: levels[2**31]), attempt(lambda: len(levels)), list(levels))
for t in (c.ChartDataPointCollection, c.IChartDataPointCollection):
    names = [n[len('add_data_point_for_'):-len('_series')] for n in vars(t) if n.startswith('add_data_point_for_')]
    print(names[10:])
""")
        point = "Ostrel.Pagora.Charts.ChartDataPoint"
        null_cell = ("RuntimeError: Proxy error(System.ArgumentNullException): A chart value takes a cell or a literal, "
                     "not None. (Parameter 'value')")
        self.assertEqual(lines, [
            null_cell, point, point,
            "TypeError: [\"can't build IChartDataCell value from 'bool'\", \"numeric argument expected, got 'bool'\"]",
            point, null_cell,
            "TypeError: [\"can't build IChartDataCell value from 'int'\", \"can't build IChartDataCell value from 'str'\", "
            "\"can't build String from 'int'\", \"can't build IChartDataCell value from 'int'\", "
            "\"numeric argument expected, got 'str'\", \"can't build String from 'int'\"]",
            point, point,
            "TypeError: [\"function missing required argument 'value' (pos 1)\", "
            "\"function missing required argument 'value' (pos 1)\"]",
            "TypeError: can't build IChartDataCell value from 'float'",
            "OverflowError: value '4294967296' is out of the UINT32 range", point,
            "TypeError: can't build IChartDataPoint value from 'int'",
            "TypeError: can't build DataSourceType value from 'int'",
            "10 4294967295 IndexError: list index out of range OverflowError: the index (2147483648) is out of the INT32 "
            "range TypeError: list indices must be integers or slices, not str [] 10 [] True",
            "OverflowError: value '2147483648' is out of the INT32 range", "TypeError: integer argument expected, got 'bool'",
            "TypeError: can't build bool from 'int'", "None", "TypeError: can't build IFormat value from 'int'",
            "DoubleChartValue 0 OverflowError: the index (2147483648) is out of the INT32 range TypeError: object of type "
            "'ostrel.pagora.charts.ChartDataPointLevelsManager' has no len() []",
            # the single builders follow get_or_create_data_point_by_idx, in each table's order
            "['sunburst', 'treemap', 'box_and_whisker', 'waterfall', 'histogram', 'funnel', 'map']",
            "['sunburst', 'waterfall', 'box_and_whisker', 'treemap', 'histogram', 'funnel', 'map']",
        ])
        self.assertEqual(entries(calls, "call_*", "set_Format"), [
            "ChartDat_D7CE0664.call_003_GetCell worksheet_index=0 cell_name=F2 value=6.5",
            "ChartDat_0D89ED31.call_000_AddDataPointForBarSeries value=<null>",
            "ChartDat_0D89ED31.call_001_AddDataPointForBarSeries value=5",
            "ChartDat_0D89ED31.call_000_AddDataPointForBarSeries value=<Ostrel.Pagora.Charts.ChartDataCell>",
            "ChartDat_0D89ED31.call_005_AddDataPointForScatterSeries x_value=a y_value=2.5",
            "ChartDat_0D89ED31.call_000_AddDataPointForScatterSeries x_value=<null> y_value=<null>",
            "ChartDat_0D89ED31.call_010_AddDataPointForBubbleSeries x_value=1 y_value=2 bubble_size=3",
            "ChartDat_0D89ED31.call_002_AddDataPointForBubbleSeries x_value=x y_value=<Ostrel.Pagora.Charts.ChartDataCell> "
            "bubble_size=<Ostrel.Pagora.Charts.ChartDataCell>",
            "ChartDat_0D89ED31.call_000_GetOrCreateDataPointByIdx index=4294967295",
            "ChartDat_E39234FE.set_Format value=<null>",
        ])


class CategoriesTest(unittest.TestCase):
    def test_add_cascade_refusals_sequence_and_levels(self):
        lines, calls = scenario("""
cats = data.categories
cell = book.get_cell(0, 'A6', 'Extra')
for call in ["cats.add(cell)", "cats.add(None)", "cats.add(7)", "cats.add([1, 2])", "cats.add(value=cell)",
             "cats.add({})", "cats.add()", "cats.index_of(None)", "cats.index_of(1)", "cats.remove_at(True)",
             "cats.remove_at(2147483648)", "{} in cats", "cats.contains(3)"]:
    print(attempt(lambda: eval(call)))
print(attempt(lambda: setattr(cats, 'use_cells', 1)))
n = len(cats)
print(n, attempt(lambda: cats[-n - 1]), attempt(lambda: cats[2**31]), attempt(lambda: cats['a']), cats[3:1],
      [x.value for x in cats[::-1]][-1])
keep = cats
cats += [1]
print(type(cats).__name__, len(keep) == n)
levels = keep.add(book.get_cell(0, 'C9', 'Deep')).grouping_levels
levels.set_grouping_item(0, 'Group A')
print(attempt(lambda: levels[-1]), attempt(lambda: len(levels)), levels[0].value, keep.grouping_level_count)
""")
        category = "Ostrel.Pagora.Charts.ChartCategory"
        self.assertEqual(lines, [
            category, "RuntimeError: Proxy error(System.ArgumentNullException): Value cannot be null. "
                      "(Parameter 'chartDataCell')",
            category, category, category,
            "TypeError: [\"can't build IChartDataCell value from 'dict'\", 'unknown variant type']",
            "TypeError: [\"function missing required argument 'chart_data_cell' (pos 1)\", "
            "\"function missing required argument 'value' (pos 1)\"]",
            "-1", "TypeError: can't build IChartCategory value from 'int'", "TypeError: integer argument expected, got 'bool'",
            "OverflowError: value '2147483648' is out of the INT32 range", "TypeError: unknown variant type", "False",
            "TypeError: can't build bool from 'int'",
            "8 IndexError: list index out of range OverflowError: the index (2147483648) is out of the INT32 range "
            "TypeError: list indices must be integers or slices, not str [] Category 1",
            "list True",
            "IndexError: list index out of range TypeError: object of type "
            "'ostrel.pagora.charts.ChartCategoryLevelsManager' has no len() Group A 1",
        ])
        self.assertEqual(entries(calls, "call_00*Add", "call_000_SetGroupingItem")[:6], [
            "ChartCat_01E9831A.call_000_Add chart_data_cell=<Ostrel.Pagora.Charts.ChartDataCell>",
            "ChartCat_01E9831A.call_000_Add chart_data_cell=<null>",
            "ChartCat_01E9831A.call_001_Add value=7",
            "ChartCat_01E9831A.call_001_Add value=[1, 2]",
            "ChartCat_01E9831A.call_001_Add value=<Ostrel.Pagora.Charts.ChartDataCell>",
            "ChartCat_01E9831A.call_000_Add chart_data_cell=<Ostrel.Pagora.Charts.ChartDataCell>",
        ])
        reads = entries(calls, "btp_SqGetItem")
        self.assertIn("ChartCat_01E9831A.btp_SqGetItem index=-1", reads)  # -n-1: the length added once
        self.assertIn("ChartCat_81EDA29C.btp_SqGetItem index=-1", reads)  # no length: -1 arrives as it is


class PieSplitCustomPointsTest(unittest.TestCase):
    def test_index_add_generic_list_members_and_in_place_operators(self):
        lines, calls = scenario("""
split = group.pie_split_custom_points
pts = series[0].data_points
for call in ["split.add(2)", "split.add(True)", "split.add(pts[0])", "split.add(2147483648)", "split.append(3)",
             "split.append(pts[1])", "3 in split", "split.remove(pts[3])", "split.count(pts[1])"]:
    print(attempt(lambda: eval(call)))
keep = split
split += [pts[0], pts[3]]
print(split is keep, [p.index for p in split], type(split + [pts[0]]).__name__, len(split))
print(attempt(lambda: exec("split *= 2147483648", {"split": split})), split[-1].index, attempt(lambda: split[-5]),
      attempt(lambda: split[1.5]), [p.index for p in split[::2]])
view = c.IPieSplitCustomPointCollection._cast_to(split).value
print(series[0].pie_split_custom_points == split, attempt(lambda: view.is_synchronized), split.is_synchronized)
""")
        self.assertEqual(lines, [
            "None", "TypeError: integer argument expected, got 'bool'",
            "TypeError: integer argument expected, got 'ostrel.pagora.charts.ChartDataPoint'",
            "OverflowError: value '2147483648' is out of the INT32 range",
            "TypeError: can't build IChartDataPoint value from 'int'", "None",
            "TypeError: can't build IChartDataPoint value from 'int'", "ValueError: list.remove(x): x not in list", "1",
            "True [2, 1, 0, 3] list 4",
            "OverflowError: the value of 'count' (2147483648) is out of the INT32 range 3 IndexError: list index out of "
            "range TypeError: list indices must be integers or slices, not float [2, 0]",
            "True AttributeError: 'ostrel.pagora.charts.IPieSplitCustomPointCollection' object has no attribute "
            "'is_synchronized' False",
        ])
        self.assertEqual(entries(calls, "call_000_Add", "Add", "Remove"), [
            "PieSplit_5CC74DCC.call_000_Add data_point_index=2",
            "SiApiCntCollection_8A02FF04.Add item=<Ostrel.Pagora.Charts.ChartDataPoint>",
            "SiApiCntCollection_8A02FF04.Remove item=<Ostrel.Pagora.Charts.ChartDataPoint>",
            "SiApiCntCollection_8A02FF04.Add item=<Ostrel.Pagora.Charts.ChartDataPoint>",  # += adds in list order
            "SiApiCntCollection_8A02FF04.Add item=<Ostrel.Pagora.Charts.ChartDataPoint>",
        ])
        self.assertIn("PieSplit_5CC74DCC.btp_SqGetItem index=-1", entries(calls, "btp_SqGetItem"))


class ChartValuesTest(unittest.TestCase):
    def test_variant_data_literals_cells_and_views(self):
        lines, calls = scenario("""
import decimal, uuid
value = points[0].value
print(type(points[0].x_value).__name__, type(value).__name__, isinstance(value, c.BaseChartValue),
      isinstance(value, c.IDoubleChartValue))
for x in [None, True, 3, 2.5, "x", b"ab", [1, 2], (1, 2), decimal.Decimal("1.5"), datetime.datetime(2024, 1, 2, 3, 4, 5),
          datetime.date(2024, 1, 2), uuid.UUID(int=5), book.get_cell(0, 'H1'), object()]:
    print(attempt(lambda: setattr(value, 'data', x)), end=" ")
print()
name = series[0].name
for call in ["value.as_literal_double = 3", "value.as_literal_double = True", "name.as_literal_string = None",
             "name.as_literal_string = 5", "name.set_from_one_cell(None)", "name.set_from_one_cell(cell=book.get_cell(0, 'B1'))",
             "value.as_cell = None", "value.data_source_type = 1", "name.as_cells = 3"]:
    print(attempt(lambda: exec(call)))
print(repr(value.data_source_type), name.data, name.get_cells_address_in_workbook(),
      value.as_i_single_cell_chart_value is not value.as_i_single_cell_chart_value, type(value.as_i_base_chart_value).__name__,
      hasattr(c.StringChartValue, 'to_string'), hasattr(c.IStringChartValue, 'to_string'))
""")
        self.assertEqual(lines, [
            "StringOrDoubleChartValue DoubleChartValue True False",
            "None " * 13 + "TypeError: unknown variant type ",
            "None", "TypeError: numeric argument expected, got 'bool'", "None", "TypeError: can't build String from 'int'",
            "RuntimeError: Proxy error(System.ArgumentNullException): Value cannot be null. (Parameter 'cell')", "None",
            "None", "TypeError: can't build DataSourceType value from 'int'",
            "TypeError: can't build IChartCellCollection value from 'int'",
            "<DataSourceType.WORKSHEET: 0> Series 1 Sheet1!$B$1 True DoubleChartValue False True",
        ])
        self.assertEqual([line.split(" value=", 1)[1] for line in entries(calls, "set_Data")], [
            "<null>", "True", "3", "2.5", "x", "6162", "[1, 2]", "[1, 2]", "1.5",
            "2024-01-02T03:04:05.0000000",  # a datetime is not taken for a date
            "2024-01-02T00:00:00.0000000", "00000000-0000-0000-0000-000000000005",
            "<Ostrel.Pagora.Charts.ChartDataCell>",
        ])
        self.assertEqual(entries(calls, "set_AsLiteral*", "call_000_SetFromOneCell", "set_AsCell", "get_DataSourceType"), [
            "DoubleCh_0105C84A.set_AsLiteralDouble value=3",
            "StringCh_D169F510.set_AsLiteralString value=<null>",
            "StringCh_D169F510.call_000_SetFromOneCell cell=<null>",
            "StringCh_D169F510.call_000_SetFromOneCell cell=<Ostrel.Pagora.Charts.ChartDataCell>",
            "DoubleCh_0105C84A.set_AsCell value=<null>",
            "BaseChar_D1DAD2B4.get_DataSourceType",  # the subclasses answer it through their base's host
        ])


if __name__ == "__main__":
    unittest.main()
