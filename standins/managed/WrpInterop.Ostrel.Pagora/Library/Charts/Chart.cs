using Ostrel.StandIn.Library;

namespace Ostrel.Pagora.Charts
{
    /// <summary>
    /// A chart: a new one holds its chart data, with the sample of its type,
    /// from the start. Setting its type sets the type of every series.
    /// </summary>
    public partial class Chart
    {
        protected internal override void OnMade()
        {
            base.OnMade();
            LibraryCalls.Child<ChartData>(this, "ChartData");
        }

        private void Type_Set(ChartType value)
        {
            ChartTypeFamily.Of(value);
            var data = LibraryCalls.Child<ChartData>(this, "ChartData"); // made with the type it has yet, if a document left it out
            SetProperty("Type", value);
            if (ChartTypeFamily.Of(value).Group != null)
            {
                foreach (ChartSeries series in data.SeriesCollection.Series)
                    series.SetProperty("Type", value);
                data.Regroup();
            }
        }

        internal ChartType ChartType => GetProperty<ChartType>("Type");

        /// <summary>The chart itself, its sample taken out unless `withSample`.</summary>
        internal Chart Sampled(bool withSample)
        {
            if (!withSample)
                ChartSample.Remove(LibraryCalls.Child<ChartData>(this, "ChartData"));
            return this;
        }
    }
}
