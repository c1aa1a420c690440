"""Failed bindings along the validity chains of the chart data model: each
case refuses one managed entry point (the runtime wrapper's delegate switch)
in a child interpreter and shows which objects can no longer be made and
which still can."""

import unittest

from ostrel_testing import CHARTS, GENERIC, INTEROP, BindingCheckMixin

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
DATA = f"{CHART}.chart_data"
POINT = f"{DATA}.series[0].data_points[0]"
VALUE = f"{POINT}.value"


class BindingFailureTest(BindingCheckMixin, unittest.TestCase):
    SETUP = SETUP
    CASES = [  # (what the case shows, the refused "<managed class>:<entry>", each expression's outcome)
        ("the chart component interface takes every chart part with it",
         f"{CHARTS}WrpCs_IChartCo_91652B47:get_AsISlideComponent", {
             CHART: "dependency",
             "c.IChartComponent._type_of()": "own",
             "c.ChartTypeCharacterizer.is_2d_chart(T.PIE)": "ok",
         }),
        ("a failed value base refuses every value class",
         f"{CHARTS}WrpCs_BaseChar_D1DAD2B4:set_Data", {
             VALUE: "dependency",
             f"{DATA}.series[0].name": "dependency",
             POINT: "ok",
         }),
        ("a failed value interface spares the value classes",
         f"{CHARTS}WrpCs_IBaseCha_581F8AC3:btp_TypeOf", {
             f"{VALUE}.data": "ok",
             f"{VALUE}.as_i_base_chart_value": "ok",  # the view arrives as the registered class
             f"c.IBaseChartValue._cast_to({VALUE})": "own",
             f"c.IDoubleChartValue._cast_to({VALUE})": "dependency",
         }),
        ("the actual layout interface spares the data point class",
         f"{CHARTS}WrpCs_IActualL_06994419:get_ActualX", {
             f"{POINT}.actual_x": "ok",
             f"c.IChartDataPoint._cast_to({POINT})": "dependency",
         }),
        ("the generic data point iterable takes the point collections",
         f"{GENERIC}SiApiEnumerable_8A02FF04:GetEnumerator", {
             f"{POINTS}.data_points": "dependency",
             f"{POINTS}.pie_split_custom_points": "dependency",
             f"{POINTS}.name": "ok",
         }),
        ("the generic data point collection takes only the split points",
         f"{GENERIC}SiApiCntCollection_8A02FF04:SqContains", {
             f"{POINTS}.pie_split_custom_points": "dependency",
             f"{POINTS}.data_points[0]": "ok",
         }),
        ("a failed stream adapter refuses the workbook stream it would wrap",
         f"{INTEROP}SiApiStream:btp_TypeOf", {
             f"{DATA}.read_workbook_stream()": "own",
             f"{DATA}.write_workbook_stream(io.BytesIO(b'PK'))": "ok",
         }),
        ("a failed enumeration still converts its members",
         f"{CHARTS}WrpCs_ChartTyp_27509741:btp_GetType", {
             f"{CHART}.type": "ok",
             "c.ChartTypeCharacterizer.is_chart_type_pie(T.PIE)": "ok",
             "T._type_of()": "own",
             "T.PIE.get_type()": "own",
         }),
    ]

    def test_each_refused_entry_point_stops_what_depends_on_it(self):
        self.check_cases()


if __name__ == "__main__":
    unittest.main()
