"""Failed bindings along the validity chains of the chart elements: each case
refuses one managed entry point (the runtime wrapper's delegate switch) in
a child interpreter and shows which objects can no longer be made, with
their own binding text or the dependency error chained onto it, and which
still can (a class that binds the members itself does not depend on the
interface that declares them)."""

import unittest

from ostrel_testing import BindingCheckMixin

CHARTS = "WrpNs_Ostrel.WrpNs_Pagora.WrpNs_Charts."
ROOT = "WrpNs_Ostrel.WrpNs_Pagora."
GENERIC = "Ostrel.WrpGen.Generic."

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

    def test_the_chart_component_interface_takes_the_axes_and_error_bars_with_it(self):
        self.check(f"{CHARTS}WrpCs_IChartCo_91652B47:get_Chart", {
            "c.Axis._type_of()": "dependency",
            "c.IAxis._type_of()": "dependency",
            "c.ErrorBarsFormat._type_of()": "dependency",
            "c.ErrorBarsCustomValues._type_of()": "ok",
            "c.DataSourceTypeForErrorBarsCustomValues().data_source_type_for_x_plus_values": "ok",
            "c.AxesManager._type_of()": "ok",
        })

    def test_a_failed_axis_interface_stops_the_axis_class_that_depends_on_it(self):
        self.check(f"{CHARTS}WrpCs_IAxis_C9405FB6:get_AsIFormattedTextContainer", {
            "chart().axes": "ok",
            "chart().axes.vertical_axis": "dependency",
            "c.IAxis._type_of()": "own",
            "chart().axes.vertical_axis.format": "dependency",
        })

    def test_a_failed_axes_manager_interface_spares_the_class(self):
        self.check(f"{CHARTS}WrpCs_IAxesMan_FE1D3C39:get_SeriesAxis", {
            "chart().axes.vertical_axis.max_value": "ok",
            "c.IAxesManager._cast_to(chart().axes)": "own",
        })

    def test_a_failed_lines_format_interface_spares_the_grid_lines(self):
        self.check(f"{CHARTS}WrpCs_IChartLi_58221636:btp_IsAssignable", {
            "chart().axes.vertical_axis.major_grid_lines_format.line": "ok",
            "c.IChartLinesFormat._type_of()": "own",
        })

    def test_the_format_base_takes_every_format_class_with_it(self):
        self.check(f"{ROOT}WrpCs_PVIObjec_40CEE1FE:get_AsIPresentationComponent", {
            "chart().plot_area.format": "dependency",
            "chart().text_format.portion_format": "dependency",
            "series().labels.default_data_label_format": "dependency",
            "chart().plot_area.x": "ok",
            "c.IFormat._type_of()": "ok",
        })

    def test_the_text_container_interface_takes_the_data_table_with_it(self):
        self.check(f"{CHARTS}WrpCs_IFormatt_76A0AA4A:get_TextFormat", {
            "c.DataTable._type_of()": "dependency",
            "c.IDataTable._type_of()": "dependency",
            "c.IFormattedTextContainer._type_of()": "own",
            "c.UpDownBarsManager._type_of()": "ok",
            "c.IUpDownBarsManager._type_of()": "ok",
        })

    def test_a_failed_layout_interface_spares_the_classes_that_bind_their_own_layout(self):
        self.check(f"{CHARTS}WrpCs_ILayouta_0A172C8B:get_Right", {
            "chart().legend.x": "ok",
            "c.ILegend._cast_to(chart().legend)": "dependency",
            "chart().chart_title.right": "ok",
            "c.IChartTitle._cast_to(chart().chart_title)": "dependency",
            "series().labels[0].width": "ok",
            "c.IDataLabel._type_of()": "dependency",
        })

    def test_a_failed_actual_layout_interface_spares_the_plot_area_class(self):
        self.check(f"{CHARTS}WrpCs_IActualL_06994419:get_ActualHeight", {
            "chart().plot_area.actual_height": "ok",
            "chart().legend.actual_height": "ok",
            "c.IChartPlotArea._cast_to(chart().plot_area)": "dependency",
            "c.IActualLayout._type_of()": "own",
        })

    def test_a_failed_plot_area_class_fails_the_chart_property(self):
        self.check(f"{CHARTS}WrpCs_ChartPlo_775FA717:get_IsLocationAutocalculated", {
            "chart().plot_area": "own",
            "chart().legend": "ok",
        })

    def test_a_failed_character_format_interface_spares_the_chart_portion_format(self):
        self.check(f"{ROOT}WrpCs_IBasePor_C455B6D0:get_SpellCheck", {
            "chart().text_format.portion_format.font_bold": "ok",
            "c.IChartPortionFormat._cast_to(chart().text_format.portion_format)": "dependency",
        })

    def test_a_failed_marker_interface_spares_the_marker_class(self):
        self.check(f"{CHARTS}WrpCs_IMarker_30B0DD10:set_Size", {
            "series().marker.size": "ok",
            "c.IMarker._cast_to(series().marker)": "own",
        })

    def test_the_overridable_text_interface_takes_titles_labels_and_trendlines_with_it(self):
        self.check(f"{CHARTS}WrpCs_IOverrid_844B16CA:get_TextFrameForOverriding", {
            "series().trend_lines.count": "ok",
            "series().trend_lines.add(c.TrendlineType.LINEAR)": "dependency",
            "c.ITrendline._type_of()": "dependency",
            "chart().chart_title": "dependency",
            "series().labels.count": "ok",
            "series().labels[0]": "dependency",
            "chart().legend.position": "ok",
        })

    def test_the_generic_trendline_enumerable_takes_both_trendline_collections_with_it(self):
        self.check(f"{GENERIC}SiApiEnumerable_4D237AEE:GetEnumerator", {
            "series().trend_lines": "dependency",
            "c.ITrendlineCollection._type_of()": "dependency",
            "c.Trendline._type_of()": "ok",
        })

    def test_the_generic_label_enumerable_takes_the_label_collections_with_it(self):
        self.check(f"{GENERIC}SiApiEnumerable_E4FD3744:GetEnumerator", {
            "series().labels": "dependency",
            "series().data_points[0].label.is_visible": "ok",
        })

    def test_a_failed_label_interface_stops_the_labels_but_not_their_collection(self):
        self.check(f"{CHARTS}WrpCs_IDataLab_E4FD3744:get_AsIActualLayout", {
            "series().labels.count": "ok",
            "series().labels.index_of(None)": "ok",
            "series().labels[0]": "dependency",
            "series().data_points[0].label": "dependency",
            "c.DataLabel(series().data_points[0])": "dependency",
        })


if __name__ == "__main__":
    unittest.main()
