"""The chart elements' collections beside Python lists, and what the stand-in
gives a chart's elements: label and legend-entry collections seeded from the
series' points and the chart's series, trendlines added and removed, label
texts from what the label formats show, layout edges, the secondary axes,
and the elements' settings read back from a saved presentation; with a leak
loop over reads, writes and iteration."""

import unittest

import ostrel.pagora as p
from leak_check import LeakCheckMixin
from ostrel_testing import reopened

c = p.charts
T = c.TrendlineType


def new_chart(kind=c.ChartType.CLUSTERED_COLUMN):
    deck = p.Presentation()
    return deck, deck.slides[0].shapes.add_chart(kind, 10, 20, 300, 200)


class CollectionProtocolTest(unittest.TestCase):
    """The collections fill the item slot alone: iteration, membership and
    indexing from 0 behave as on a list; len(), slices, item assignment and
    indexes counted from the end do not exist."""

    def check_against(self, collection, model):
        self.assertEqual(collection.count, len(model))
        self.assertEqual(list(collection), model)
        self.assertEqual([collection[k] for k in range(collection.count)], model)
        self.assertEqual(list(collection), list(collection))  # each iteration starts afresh
        rest = iter(collection)
        next(rest)
        self.assertEqual(list(rest), model[1:])
        for item in model:
            self.assertIn(item, collection)
        with self.assertRaisesRegex(IndexError, "list index out of range"):
            collection[-1]  # a list would give its last item
        with self.assertRaisesRegex(IndexError, "list index out of range"):
            collection[len(model)]
        with self.assertRaises(TypeError):
            len(collection)
        with self.assertRaisesRegex(TypeError, "sequence index must be integer, not 'slice'"):
            collection[0:1]
        with self.assertRaises(TypeError):
            collection[0] = model[0]
        with self.assertRaises(TypeError):
            collection + collection

    def test_the_labels_of_a_series_are_its_points_labels(self):
        _, chart = new_chart()
        series = chart.chart_data.series[1]
        labels = series.labels
        self.check_against(labels, [point.label for point in series.data_points])
        self.assertNotIn(c.DataLabel(series.data_points[0]), labels)  # a label of its own, not the point's
        self.assertEqual([labels.index_of(label) for label in labels], [0, 1, 2, 3])
        self.assertIs(type(labels.as_i_enumerable), c.DataLabelCollection)  # the view is the collection itself
        self.assertEqual(list(labels.as_i_enumerable), list(labels))

    def test_the_legend_entries_are_the_series_entries(self):
        _, chart = new_chart()
        self.check_against(chart.legend.entries, [s.related_legend_entry for s in chart.chart_data.series])

    def test_trendlines_follow_adds_and_removes_as_a_list_does(self):
        _, chart = new_chart()
        lines = chart.chart_data.series[0].trend_lines
        self.assertEqual(list(lines), [])  # an empty collection ends at once
        model = [lines.add(kind) for kind in (T.LINEAR, T.POWER, T.MOVING_AVERAGE, T.POLYNOMIAL)]
        self.check_against(lines, model)
        for index in (1, 2):
            lines.remove(model.pop(index))
        lines.remove(None)  # nothing to remove: the collection stays as it was
        self.check_against(lines, model)
        self.assertEqual([line.trendline_type for line in lines], [T.LINEAR, T.MOVING_AVERAGE])
        other = chart.chart_data.series[1].trend_lines.add(T.LINEAR)
        lines.remove(other)  # a trendline of another series is not removed from there either
        self.assertEqual((lines.count, chart.chart_data.series[1].trend_lines.count), (2, 1))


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


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_reads_writes_and_iteration_do_not_leak(self):
        _, chart = new_chart()
        series = chart.chart_data.series[0]
        labels = series.labels
        lines = series.trend_lines
        axis = chart.axes.vertical_axis

        def round_trip():
            axis.max_value = 3
            axis.number_format = "0.0"
            axis.number_format, axis.major_tick_mark, axis.title, axis.text_format
            [label.get_actual_label_text() for label in labels]
            list(chart.legend.entries)
            lines.remove(lines.add(T.LINEAR))
            try:
                labels[-1]
            except IndexError:
                pass
            try:
                axis.label_offset = 65536
            except OverflowError:
                pass

        self.assertNoLeak(round_trip, rounds=300, warmup=30)


if __name__ == "__main__":
    unittest.main()
