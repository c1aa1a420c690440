"""The chart data model's collections through the bridge: series, points,
categories, worksheets and series groups read as Python lists do, and loops
over reading the chart data and over building and dropping charts that must
not leak."""

import itertools
import unittest

import ostrel.pagora as p
from chart_testing import new_chart
from leak_check import LeakCheckMixin

c = p.charts
T = c.ChartType


class CollectionProtocolTest(unittest.TestCase):
    def test_the_collections_read_as_python_lists_do(self):
        _, chart = new_chart()
        data = chart.chart_data
        series = data.series
        series.add(T.LINE)
        collections = {"series": series, "points": series[0].data_points, "categories": data.categories,
                       "worksheets": data.chart_data_workbook.worksheets, "groups": data.series_groups}
        keys = [slice(a, b, s) for a, b, s in itertools.product((None, 0, 1, -1, -3, 7), (None, 2, -1, 9), (None, 1, 2, -1))]
        for name, collection in collections.items():
            items = list(collection)
            with self.subTest(name):
                self.assertEqual(len(collection), len(items))
                for index in range(-len(items), len(items)):
                    self.assertEqual(collection[index], items[index])
                for key in keys:
                    self.assertEqual(collection[key], items[key], key)
                self.assertEqual(collection + [1], items + [1])
                self.assertEqual(collection * 2, items * 2)
                self.assertEqual(collection.copy(), items)
                self.assertTrue(all(item in collection for item in items))
                self.assertEqual(collection.count(items[0]), 1)


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_reading_the_chart_data_does_not_leak(self):
        _, chart = new_chart()
        data = chart.chart_data

        def read():
            book = data.chart_data_workbook
            book.get_cell(0, "B2", 1.5)
            for series in data.series:
                [point.value.data for point in series.data_points]
                series.parent_series_group.gap_width
            data.series[0:2]
            data.read_workbook_stream().read()

        self.assertNoLeak(read, rounds=300, warmup=50)

    def test_building_and_dropping_charts_does_not_leak(self):
        deck = p.Presentation()
        shapes = deck.slides[0].shapes

        def build():
            chart = shapes.add_chart(T.PIE, 0, 0, 100, 100)
            chart.chart_data.series.add("x", T.PIE).data_points.add_data_point_for_pie_series(1.0)
            shapes.remove(chart)

        self.assertNoLeak(build, rounds=200, warmup=50, max_rss_kib=8192)


if __name__ == "__main__":
    unittest.main()
