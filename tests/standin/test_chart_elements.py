"""What the stand-in gives a chart's elements: label texts from what the label
formats show, layout edges and the plot area's automatic location, the
secondary axes while a series is on the second axis, and the elements'
settings read back from a saved presentation."""

import unittest

import ostrel.pagora as p
from chart_testing import new_chart
from ostrel_testing import reopened

c = p.charts
T = c.TrendlineType


class StandInBehaviourTest(unittest.TestCase):
    def test_label_texts_follow_the_formats_and_overriding_text(self):
        _, chart = new_chart()
        series = chart.chart_data.series[2]
        labels = series.labels
        self.assertEqual([label.get_actual_label_text() for label in labels], ["", "", "", ""])
        defaults = labels.default_data_label_format
        defaults.show_value = True
        defaults.show_series_name = True
        defaults.separator = " / "
        self.assertEqual([label.get_actual_label_text() for label in labels],
                         ["Series 3 / 2", "Series 3 / 2", "Series 3 / 3", "Series 3 / 5"])
        defaults.number_format = "0.00"
        self.assertEqual(labels[2].get_actual_label_text(), "Series 3 / 3.00")
        defaults.is_number_format_linked_to_source = True
        self.assertEqual(labels[2].get_actual_label_text(), "Series 3 / 3")
        own = labels[1].data_label_format
        own.show_series_name = False
        own.show_category_name = True
        self.assertEqual(labels[1].get_actual_label_text(), "Category 2 / 2")
        labels[3].add_text_frame_for_overriding("top")
        self.assertEqual(labels[3].get_actual_label_text(), "top")
        labels[0].hide()
        self.assertEqual((labels[0].get_actual_label_text(), labels.count_of_visible_data_labels), ("", 3))
        labels.hide()
        self.assertEqual((labels.is_visible, labels.count_of_visible_data_labels), (False, 0))

    def test_layout_edges_and_the_plot_areas_automatic_location(self):
        _, chart = new_chart()
        for element in (chart.plot_area, chart.legend, chart.chart_title, chart.chart_data.series[0].labels[0]):
            with self.subTest(type(element).__name__):
                element.x, element.y, element.width, element.height = 10, 20, 0.5, 40.25
                self.assertEqual((element.right, element.bottom), (10.5, 60.25))
        self.assertFalse(chart.plot_area.is_location_autocalculated)
        self.assertTrue(new_chart()[1].plot_area.is_location_autocalculated)

    def test_secondary_axes_exist_while_a_series_is_on_the_second_axis(self):
        _, chart = new_chart()
        axes = chart.axes
        self.assertIsNone(axes.secondary_vertical_axis)
        chart.chart_data.series[2].plot_on_second_axis = True
        secondary = axes.secondary_vertical_axis
        self.assertIs(type(secondary), c.Axis)
        self.assertEqual(secondary, axes.secondary_vertical_axis)
        self.assertNotEqual(secondary, axes.vertical_axis)
        self.assertIsNone(axes.series_axis)
        self.assertEqual((axes.vertical_axis.is_visible, axes.vertical_axis.log_base), (True, 10.0))

    def test_the_elements_settings_come_back_from_the_saved_document(self):
        deck, chart = new_chart()
        series = chart.chart_data.series[0]
        chart.chart_title.add_text_frame_for_overriding("Sales")
        chart.legend.position = c.LegendPositionType.TOP
        chart.axes.vertical_axis.title.add_text_frame_for_overriding("Units")
        chart.axes.vertical_axis.cross_at = 0.1
        chart.axes.vertical_axis.major_tick_mark = c.TickMarkType.INSIDE
        series.labels.default_data_label_format.show_value = True
        series.labels.default_data_label_format.position = c.LegendDataLabelPosition.BEST_FIT | c.LegendDataLabelPosition.TOP
        series.marker.symbol = c.MarkerStyleType.NOT_DEFINED
        series.trend_lines.add(T.POWER).order = 255
        chart.rotation_3d.rotation_x = -128
        chart.text_format.portion_format.font_bold = p.NullableBool.TRUE
        chart = next(shape for shape in reopened(deck).slides[0].shapes if isinstance(shape, c.Chart))
        series = chart.chart_data.series[0]
        self.assertEqual(chart.chart_title.text_frame_for_overriding.text, "Sales")
        self.assertIs(chart.legend.position, c.LegendPositionType.TOP)
        self.assertEqual(chart.legend.entries[0], series.related_legend_entry)
        axis = chart.axes.vertical_axis
        self.assertEqual((axis.title.text_frame_for_overriding.text, axis.cross_at, axis.major_tick_mark),
                         ("Units", 0.10000000149011612, c.TickMarkType.INSIDE))
        self.assertEqual([label.get_actual_label_text() for label in series.labels], ["4.3", "2.5", "3.5", "4.5"])
        self.assertEqual(series.labels.default_data_label_format.position.value, 9)
        self.assertIs(series.marker.symbol, c.MarkerStyleType.NOT_DEFINED)
        self.assertEqual([(t.trendline_type, t.order) for t in series.trend_lines], [(T.POWER, 255)])
        self.assertEqual(chart.rotation_3d.rotation_x, -128)
        self.assertIs(chart.text_format.portion_format.font_bold, p.NullableBool.TRUE)


if __name__ == "__main__":
    unittest.main()
