"""Charts: a clustered column chart on the first slide whose workbook holds a
small table of quarterly figures, one series per region and one category per
quarter, each point referring to its cell; its data is read back after the
round trip."""

import ostrel.pagora as pagora

charts = pagora.charts  # a sub-module is an attribute of the package, not importable by name

QUARTERS = ["Q1", "Q2", "Q3", "Q4"]
FIGURES = {"North": [12.5, 14.0, 15.5, 17.0], "South": [9.0, 11.5, 10.0, 13.5]}


def build(deck):
    chart = deck.slides[0].shapes.add_chart(charts.ChartType.CLUSTERED_COLUMN, 40, 300, 480, 200)
    data = chart.chart_data
    book = data.chart_data_workbook
    data.series.clear()  # a new chart starts with sample data: replace it by the table
    data.categories.clear()
    book.clear(0)
    for row, quarter in enumerate(QUARTERS, start=1):
        data.categories.add(book.get_cell(0, row, 0, quarter))
    for column, (region, figures) in enumerate(FIGURES.items(), start=1):
        series = data.series.add(book.get_cell(0, 0, column, region), chart.type)
        for row, figure in enumerate(figures, start=1):
            series.data_points.add_data_point_for_bar_series(book.get_cell(0, row, column, figure))
    data.series.add("Target", charts.ChartType.LINE).data_points.add_data_point_for_line_series(15.0)


def show(deck):
    for chart in (shape for shape in deck.slides[0].shapes if isinstance(shape, charts.Chart)):
        data = chart.chart_data
        print(f"  chart                   {chart.type.name}, data {data.get_range()}, "
              f"groups {[group.type.name for group in data.series_groups]}")
        print(f"  categories              {[category.value for category in data.categories]}")
        for series in data.series:
            print(f"  series {series.name.data!r:<16} {series.type.name}: {[point.value.data for point in series.data_points]}")
