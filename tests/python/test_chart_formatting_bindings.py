"""Failed bindings along the validity chains of the chart elements: each case
refuses one managed entry point (the runtime wrapper's delegate switch) in
a child interpreter and shows which objects can no longer be made, with
their own binding text or the dependency error chained onto it, and which
still can (a class that binds the members itself does not depend on the
interface that declares them)."""

import unittest

from ostrel_testing import CHARTS, GENERIC, PAGORA, BindingCheckMixin

# The names the expressions use. Nothing is made before the expressions run,
# so a refused type stops only the expressions that need it.
SETUP = r"""
import ostrel.pagora as p
c = p.charts
T = c.ChartType

def chart():
    return p.Presentation().slides[0].shapes.add_chart(T.CLUSTERED_COLUMN, 0, 0, 300, 200)

def series():
    return chart().chart_data.series[0]
"""


class BindingFailureTest(BindingCheckMixin, unittest.TestCase):
    SETUP = SETUP
    CASES = [  # (what the case shows, the refused "<managed class>:<entry>", each expression's outcome)
        ("the chart component interface takes the axes and error bars with it",
         f"{CHARTS}WrpCs_IChartCo_91652B47:get_Chart", {
             "c.Axis._type_of()": "dependency",
             "c.IAxis._type_of()": "dependency",
             "c.ErrorBarsFormat._type_of()": "dependency",
             "c.ErrorBarsCustomValues._type_of()": "ok",
             "c.DataSourceTypeForErrorBarsCustomValues().data_source_type_for_x_plus_values": "ok",
             "c.AxesManager._type_of()": "ok",
         }),
        ("a failed axis interface stops the axis class that depends on it",
         f"{CHARTS}WrpCs_IAxis_C9405FB6:get_AsIFormattedTextContainer", {
             "chart().axes": "ok",
             "chart().axes.vertical_axis": "dependency",
             "c.IAxis._type_of()": "own",
             "chart().axes.vertical_axis.format": "dependency",
         }),
        ("a failed axes manager interface spares the class",
         f"{CHARTS}WrpCs_IAxesMan_FE1D3C39:get_SeriesAxis", {
             "chart().axes.vertical_axis.max_value": "ok",
             "c.IAxesManager._cast_to(chart().axes)": "own",
         }),
        ("a failed lines format interface spares the grid lines",
         f"{CHARTS}WrpCs_IChartLi_58221636:btp_IsAssignable", {
             "chart().axes.vertical_axis.major_grid_lines_format.line": "ok",
             "c.IChartLinesFormat._type_of()": "own",
         }),
        ("the format base takes every format class with it",
         f"{PAGORA}WrpCs_PVIObjec_40CEE1FE:get_AsIPresentationComponent", {
             "chart().plot_area.format": "dependency",
             "chart().text_format.portion_format": "dependency",
             "series().labels.default_data_label_format": "dependency",
             "chart().plot_area.x": "ok",
             "c.IFormat._type_of()": "ok",
         }),
        ("the text container interface takes the data table with it",
         f"{CHARTS}WrpCs_IFormatt_76A0AA4A:get_TextFormat", {
             "c.DataTable._type_of()": "dependency",
             "c.IDataTable._type_of()": "dependency",
             "c.IFormattedTextContainer._type_of()": "own",
             "c.UpDownBarsManager._type_of()": "ok",
             "c.IUpDownBarsManager._type_of()": "ok",
         }),
        ("a failed layout interface spares the classes that bind their own layout",
         f"{CHARTS}WrpCs_ILayouta_0A172C8B:get_Right", {
             "chart().legend.x": "ok",
             "c.ILegend._cast_to(chart().legend)": "dependency",
             "chart().chart_title.right": "ok",
             "c.IChartTitle._cast_to(chart().chart_title)": "dependency",
             "series().labels[0].width": "ok",
             "c.IDataLabel._type_of()": "dependency",
         }),
        ("a failed actual layout interface spares the plot area class",
         f"{CHARTS}WrpCs_IActualL_06994419:get_ActualHeight", {
             "chart().plot_area.actual_height": "ok",
             "chart().legend.actual_height": "ok",
             "c.IChartPlotArea._cast_to(chart().plot_area)": "dependency",
             "c.IActualLayout._type_of()": "own",
         }),
        ("a failed plot area class fails the chart property",
         f"{CHARTS}WrpCs_ChartPlo_775FA717:get_IsLocationAutocalculated", {
             "chart().plot_area": "own",
             "chart().legend": "ok",
         }),
        ("a failed character format interface spares the chart portion format",
         f"{PAGORA}WrpCs_IBasePor_C455B6D0:get_SpellCheck", {
             "chart().text_format.portion_format.font_bold": "ok",
             "c.IChartPortionFormat._cast_to(chart().text_format.portion_format)": "dependency",
         }),
        ("a failed marker interface spares the marker class",
         f"{CHARTS}WrpCs_IMarker_30B0DD10:set_Size", {
             "series().marker.size": "ok",
             "c.IMarker._cast_to(series().marker)": "own",
         }),
        ("the overridable text interface takes titles labels and trendlines with it",
         f"{CHARTS}WrpCs_IOverrid_844B16CA:get_TextFrameForOverriding", {
             "series().trend_lines.count": "ok",
             "series().trend_lines.add(c.TrendlineType.LINEAR)": "dependency",
             "c.ITrendline._type_of()": "dependency",
             "chart().chart_title": "dependency",
             "series().labels.count": "ok",
             "series().labels[0]": "dependency",
             "chart().legend.position": "ok",
         }),
        ("the generic trendline enumerable takes both trendline collections with it",
         f"{GENERIC}SiApiEnumerable_4D237AEE:GetEnumerator", {
             "series().trend_lines": "dependency",
             "c.ITrendlineCollection._type_of()": "dependency",
             "c.Trendline._type_of()": "ok",
         }),
        ("the generic label enumerable takes the label collections with it",
         f"{GENERIC}SiApiEnumerable_E4FD3744:GetEnumerator", {
             "series().labels": "dependency",
             "series().data_points[0].label.is_visible": "ok",
         }),
        ("a failed label interface stops the labels but not their collection",
         f"{CHARTS}WrpCs_IDataLab_E4FD3744:get_AsIActualLayout", {
             "series().labels.count": "ok",
             "series().labels.index_of(None)": "ok",
             "series().labels[0]": "dependency",
             "series().data_points[0].label": "dependency",
             "c.DataLabel(series().data_points[0])": "dependency",
         }),
    ]

    def test_each_refused_entry_point_stops_what_depends_on_it(self):
        self.check_cases()


if __name__ == "__main__":
    unittest.main()
