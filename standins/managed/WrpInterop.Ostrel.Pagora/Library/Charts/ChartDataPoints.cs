using System;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Charts
{
    /// <summary>
    /// The data points of a series. Every builder appends a point whose
    /// values are chart values holding the cells or literals given: value
    /// for most kinds of series, x and y values for scatter series, and a
    /// bubble size too for bubble series, a size for treemap and sunburst
    /// series. A point's index is its place when it was added.
    /// </summary>
    public partial class ChartDataPointCollection
    {
        private IChartDataPoint AddDataPointForStockSeries_000(IChartDataCell? value) => Point(("Value", value));
        private IChartDataPoint AddDataPointForStockSeries_001(double value) => Point(("Value", value));
        private IChartDataPoint AddDataPointForLineSeries_000(IChartDataCell? value) => Point(("Value", value));
        private IChartDataPoint AddDataPointForLineSeries_001(double value) => Point(("Value", value));
        private IChartDataPoint AddDataPointForRadarSeries_000(IChartDataCell? value) => Point(("Value", value));
        private IChartDataPoint AddDataPointForRadarSeries_001(double value) => Point(("Value", value));
        private IChartDataPoint AddDataPointForBarSeries_000(IChartDataCell? value) => Point(("Value", value));
        private IChartDataPoint AddDataPointForBarSeries_001(double value) => Point(("Value", value));
        private IChartDataPoint AddDataPointForAreaSeries_000(IChartDataCell? value) => Point(("Value", value));
        private IChartDataPoint AddDataPointForAreaSeries_001(double value) => Point(("Value", value));
        private IChartDataPoint AddDataPointForPieSeries_000(IChartDataCell? value) => Point(("Value", value));
        private IChartDataPoint AddDataPointForPieSeries_001(double value) => Point(("Value", value));
        private IChartDataPoint AddDataPointForDoughnutSeries_000(IChartDataCell? value) => Point(("Value", value));
        private IChartDataPoint AddDataPointForDoughnutSeries_001(double value) => Point(("Value", value));
        private IChartDataPoint AddDataPointForSurfaceSeries_000(IChartDataCell? value) => Point(("Value", value));
        private IChartDataPoint AddDataPointForSurfaceSeries_001(double value) => Point(("Value", value));

        // The scatter and bubble overloads cover every kind of each value; one method of each arity takes them all.
        private IChartDataPoint AddDataPointForScatterSeries_000(IChartDataCell? xValue, IChartDataCell? yValue) => Scatter(xValue, yValue);
        private IChartDataPoint AddDataPointForScatterSeries_001(double xValue, IChartDataCell? yValue) => Scatter(xValue, yValue);
        private IChartDataPoint AddDataPointForScatterSeries_002(string? xValue, IChartDataCell? yValue) => Scatter(xValue, yValue);
        private IChartDataPoint AddDataPointForScatterSeries_003(IChartDataCell? xValue, double yValue) => Scatter(xValue, yValue);
        private IChartDataPoint AddDataPointForScatterSeries_004(double xValue, double yValue) => Scatter(xValue, yValue);
        private IChartDataPoint AddDataPointForScatterSeries_005(string? xValue, double yValue) => Scatter(xValue, yValue);

        private IChartDataPoint AddDataPointForBubbleSeries_000(IChartDataCell? x, IChartDataCell? y, IChartDataCell? size) => Bubble(x, y, size);
        private IChartDataPoint AddDataPointForBubbleSeries_001(double x, IChartDataCell? y, IChartDataCell? size) => Bubble(x, y, size);
        private IChartDataPoint AddDataPointForBubbleSeries_002(string? x, IChartDataCell? y, IChartDataCell? size) => Bubble(x, y, size);
        private IChartDataPoint AddDataPointForBubbleSeries_003(IChartDataCell? x, double y, IChartDataCell? size) => Bubble(x, y, size);
        private IChartDataPoint AddDataPointForBubbleSeries_004(double x, double y, IChartDataCell? size) => Bubble(x, y, size);
        private IChartDataPoint AddDataPointForBubbleSeries_005(string? x, double y, IChartDataCell? size) => Bubble(x, y, size);
        private IChartDataPoint AddDataPointForBubbleSeries_006(IChartDataCell? x, IChartDataCell? y, double size) => Bubble(x, y, size);
        private IChartDataPoint AddDataPointForBubbleSeries_007(double x, IChartDataCell? y, double size) => Bubble(x, y, size);
        private IChartDataPoint AddDataPointForBubbleSeries_008(string? x, IChartDataCell? y, double size) => Bubble(x, y, size);
        private IChartDataPoint AddDataPointForBubbleSeries_009(IChartDataCell? x, double y, double size) => Bubble(x, y, size);
        private IChartDataPoint AddDataPointForBubbleSeries_010(double x, double y, double size) => Bubble(x, y, size);
        private IChartDataPoint AddDataPointForBubbleSeries_011(string? x, double y, double size) => Bubble(x, y, size);

        private IChartDataPoint AddDataPointForSunburstSeries_000(IChartDataCell? sizeValue) => Point(("SizeValue", sizeValue));
        private IChartDataPoint AddDataPointForTreemapSeries_000(IChartDataCell? sizeValue) => Point(("SizeValue", sizeValue));
        private IChartDataPoint AddDataPointForBoxAndWhiskerSeries_000(IChartDataCell? value) => Point(("Value", value));
        private IChartDataPoint AddDataPointForWaterfallSeries_000(IChartDataCell? value) => Point(("Value", value));
        private IChartDataPoint AddDataPointForHistogramSeries_000(IChartDataCell? value) => Point(("Value", value));
        private IChartDataPoint AddDataPointForFunnelSeries_000(IChartDataCell? value) => Point(("Value", value));
        private IChartDataPoint AddDataPointForMapSeries_000(IChartDataCell? value) => Point(("Value", value));

        /// <summary>The point of index `index`, made (and appended) when the series has none.</summary>
        private IChartDataPoint GetOrCreateDataPointByIdx_000(uint index) =>
            Items.OfType<ChartDataPoint>().FirstOrDefault(point => point.PointIndex == index)
            ?? Make.Add<ChartDataPoint>(this, ("Index", index));

        private void Clear_000() => Items.Clear();

        private void Remove_000(IChartDataPoint? value) => Items.Remove<ChartDataPoint>(value, nameof(value));

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private IChartDataPoint Scatter(object? x, object? y) => Point(("XValue", x), ("YValue", y));

        private IChartDataPoint Bubble(object? x, object? y, object? size) => Point(("XValue", x), ("YValue", y), ("BubbleSize", size));

        /// <summary>
        /// A new point holding each value as a chart value: the x value as a
        /// string-or-double value, the others as double values. Every value is
        /// checked before the point joins the series.
        /// </summary>
        private ChartDataPoint Point(params (string Property, object? Value)[] values)
        {
            ChartDataPoint point = Make.New<ChartDataPoint>(this, ("Index", (uint)Items.Count));
            foreach ((string property, object? value) in values)
            {
                point.SetProperty(property, property == "XValue"
                    ? BaseChartValue.Holding<StringOrDoubleChartValue>(point, value)
                    : BaseChartValue.Holding<DoubleChartValue>(point, value));
            }
            return Items.Add(point);
        }
    }

    /// <summary>A data point: its index, its values (chart values) and its settings in its store.</summary>
    public partial class ChartDataPoint
    {
        /// <summary>Takes the point out of its series.</summary>
        private void Remove_000() => ItemCollection.RemoveOwn<ChartDataPointCollection>(this);

        internal uint PointIndex => GetProperty<uint>("Index");

        /// <summary>The properties that hold a point's values, each a chart value.</summary>
        private static readonly string[] s_values = { "Value", "XValue", "YValue", "BubbleSize", "SizeValue" };

        /// <summary>
        /// Gives `copy` a value for each value this point holds, referring to
        /// the same cell or holding the same literal; returns the copy.
        /// </summary>
        internal ChartDataPoint CopyValuesTo(ChartDataPoint copy)
        {
            foreach (string property in s_values)
            {
                if (GetProperty<BaseChartValue>(property) is not BaseChartValue value)
                    continue;
                object? source = value.GetProperty<ChartDataCell>("AsCell") ?? LibraryCalls.Get(value, "Data") ?? 0.0;
                copy.SetProperty(property, property == "XValue"
                    ? BaseChartValue.Holding<StringOrDoubleChartValue>(copy, source)
                    : BaseChartValue.Holding<DoubleChartValue>(copy, source));
            }
            return copy;
        }
    }
}
