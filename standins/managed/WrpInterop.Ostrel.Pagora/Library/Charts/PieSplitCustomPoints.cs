using System;
using System.Linq;

namespace Ostrel.Pagora.Charts
{
    /// <summary>
    /// The points a pie-of-pie or bar-of-pie chart splits off by hand: items
    /// referring to data points, which stay their series'. `add` takes the
    /// index of a point of the group's first series; the list-like members
    /// take points.
    /// </summary>
    public partial class PieSplitCustomPointCollection
    {
        private void Add_000(int dataPointIndex)
        {
            ChartSeries series = (Owner as ChartSeriesGroup)?.ItemList.OfType<ChartSeries>().FirstOrDefault()
                                 ?? throw new InvalidOperationException("The custom split points belong to no series.");
            ChartDataPoint point = series.Points.Items.OfType<ChartDataPoint>().FirstOrDefault(p => p.PointIndex == dataPointIndex)
                                   ?? throw new ArgumentOutOfRangeException(nameof(dataPointIndex), dataPointIndex,
                                       "The series has no data point of that index.");
            Items.Add(point);
        }
    }
}
