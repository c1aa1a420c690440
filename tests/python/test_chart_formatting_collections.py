"""The chart elements' collections beside Python lists: label and legend-entry
collections seeded from the series' points and the chart's series, and
trendlines added and removed; with a leak loop over reads, writes and
iteration."""

import unittest

import ostrel.pagora as p
from chart_testing import new_chart
from leak_check import LeakCheckMixin

c = p.charts
T = c.TrendlineType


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
        with self.assertRaisesRegex(RuntimeError, r"ArgumentNullException"):
            lines.remove(None)  # nothing to remove: refused, the collection stays as it was
        self.check_against(lines, model)
        self.assertEqual([line.trendline_type for line in lines], [T.LINEAR, T.MOVING_AVERAGE])
        other = chart.chart_data.series[1].trend_lines.add(T.LINEAR)
        with self.assertRaisesRegex(RuntimeError, r"The Trendline is not an item of this collection"):
            lines.remove(other)  # a trendline of another series: refused, and not removed from there either
        self.assertEqual((lines.count, chart.chart_data.series[1].trend_lines.count), (2, 1))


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
