"""Failed bindings along the validity chains of the chart data model: each
case refuses one managed entry point (the runtime wrapper's delegate switch)
in a child interpreter and shows which objects can no longer be made and
which still can."""

import unittest

from ostrel_testing import BindingCheckMixin

CHARTS = "WrpNs_Ostrel.WrpNs_Pagora.WrpNs_Charts."
GENERIC = "Ostrel.WrpGen.Generic."
INTEROP = "Ostrel.WrpGen.Interop."

# The names the expressions use.
SETUP = r"""
import io
import ostrel.pagora as p
c = p.charts
T = c.ChartType
shapes = p.Presentation().slides[0].shapes
"""

CHART = "shapes.add_chart(T.PIE, 0, 0, 9, 9)"
POINTS = "shapes.add_chart(T.PIE_OF_PIE, 0, 0, 9, 9).chart_data.series[0]"


class BindingFailureTest(BindingCheckMixin, unittest.TestCase):
    SETUP = SETUP

    def test_the_chart_component_interface_takes_every_chart_part_with_it(self):
        self.check(f"{CHARTS}WrpCs_IChartCo_91652B47:get_AsISlideComponent", {
            CHART: "dependency",
            "c.IChartComponent._type_of()": "own",
            "c.ChartTypeCharacterizer.is_2d_chart(T.PIE)": "ok",
        })

    def test_a_failed_value_base_refuses_every_value_class(self):
        self.check(f"{CHARTS}WrpCs_BaseChar_D1DAD2B4:set_Data", {
            f"{CHART}.chart_data.series[0].data_points[0].value": "dependency",
            f"{CHART}.chart_data.series[0].name": "dependency",
            f"{CHART}.chart_data.series[0].data_points[0]": "ok",
        })

    def test_a_failed_value_interface_spares_the_value_classes(self):
        value = f"{CHART}.chart_data.series[0].data_points[0].value"
        self.check(f"{CHARTS}WrpCs_IBaseCha_581F8AC3:btp_TypeOf", {
            f"{value}.data": "ok",
            f"{value}.as_i_base_chart_value": "ok",  # the view arrives as the registered class
            f"c.IBaseChartValue._cast_to({value})": "own",
            f"c.IDoubleChartValue._cast_to({value})": "dependency",
        })

    def test_the_actual_layout_interface_spares_the_data_point_class(self):
        point = f"{CHART}.chart_data.series[0].data_points[0]"
        self.check(f"{CHARTS}WrpCs_IActualL_06994419:get_ActualX", {
            f"{point}.actual_x": "ok",
            f"c.IChartDataPoint._cast_to({point})": "dependency",
        })

    def test_the_generic_data_point_iterable_takes_the_point_collections(self):
        self.check(f"{GENERIC}SiApiEnumerable_8A02FF04:GetEnumerator", {
            f"{POINTS}.data_points": "dependency",
            f"{POINTS}.pie_split_custom_points": "dependency",
            f"{POINTS}.name": "ok",
        })

    def test_the_generic_data_point_collection_takes_only_the_split_points(self):
        self.check(f"{GENERIC}SiApiCntCollection_8A02FF04:SqContains", {
            f"{POINTS}.pie_split_custom_points": "dependency",
            f"{POINTS}.data_points[0]": "ok",
        })

    def test_a_failed_stream_adapter_refuses_the_workbook_stream_it_would_wrap(self):
        data = f"{CHART}.chart_data"
        self.check(f"{INTEROP}SiApiStream:btp_TypeOf", {
            f"{data}.read_workbook_stream()": "own",
            f"{data}.write_workbook_stream(io.BytesIO(b'PK'))": "ok",
        })

    def test_a_failed_enumeration_still_converts_its_members(self):
        self.check(f"{CHARTS}WrpCs_ChartTyp_27509741:btp_GetType", {
            f"{CHART}.type": "ok",
            "c.ChartTypeCharacterizer.is_chart_type_pie(T.PIE)": "ok",
            "T._type_of()": "own",
            "T.PIE.get_type()": "own",
        })


if __name__ == "__main__":
    unittest.main()
