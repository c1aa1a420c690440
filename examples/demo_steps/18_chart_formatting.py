"""Chart formatting: the chart of the charts step (or a small one of its own
when there is none) gets a title, a legend at the bottom, titles on both
axes and value labels on every series; the titles, the legend and the label
texts are read back after the round trip."""

import ostrel.pagora as pagora

charts = pagora.charts  # a sub-module is an attribute of the package, not importable by name


def first_chart(slide):
    return next((shape for shape in slide.shapes if isinstance(shape, charts.Chart)), None)


def build(deck):
    slide = deck.slides[0]
    chart = first_chart(slide) or slide.shapes.add_chart(charts.ChartType.CLUSTERED_COLUMN, 40, 300, 480, 200)
    chart.has_title = True
    chart.chart_title.add_text_frame_for_overriding("Quarterly figures")
    chart.chart_title.overlay = False
    chart.has_legend = True
    chart.legend.position = charts.LegendPositionType.BOTTOM
    chart.legend.overlay = False
    for axis, title in ((chart.axes.horizontal_axis, "Quarter"), (chart.axes.vertical_axis, "Sales")):
        axis.has_title = True
        axis.title.add_text_frame_for_overriding(title)
    chart.axes.vertical_axis.number_format = "#,##0"
    for series in chart.chart_data.series:
        labels = series.labels.default_data_label_format
        labels.show_value = True
        labels.number_format = "0.0"
        labels.position = charts.LegendDataLabelPosition.OUTSIDE_END


def show(deck):
    chart = first_chart(deck.slides[0])
    axes = chart.axes
    print(f"  chart title             {chart.chart_title.text_frame_for_overriding.text!r}")
    print(f"  legend                  {chart.legend.position.name}, "
          f"{chart.legend.entries.count} entries, overlay {chart.legend.overlay}")
    for name, axis in (("horizontal axis", axes.horizontal_axis), ("vertical axis", axes.vertical_axis)):
        print(f"  {name:<23} {axis.title.text_frame_for_overriding.text!r}, number format {axis.number_format!r}")
    for series in chart.chart_data.series:
        labels = series.labels
        texts = [labels[k].get_actual_label_text() for k in range(labels.count)]
        print(f"  labels of {series.name.data!r:<13} {texts} "
              f"({labels.default_data_label_format.position.name})")
