using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Charts
{
    /// <summary>A new legend stands at the right of its chart, as the library's do.</summary>
    public partial class Legend
    {
        protected internal override void OnMade()
        {
            base.OnMade();
            SetProperty("Position", LegendPositionType.RIGHT);
        }
    }

    /// <summary>
    /// The entries of a legend: the API cannot add to them, so a new
    /// collection holds the legend entry of every series its chart has (the
    /// same objects as the series' `related_legend_entry`).
    /// </summary>
    public partial class LegendEntryCollection
    {
        protected internal override void OnMade()
        {
            base.OnMade();
            if (Owners.FirstOf(this, typeof(Chart), includeStart: false) is Chart chart
                && LibraryCalls.Kept<ChartData>(chart, "ChartData") is ChartData data)
            {
                foreach (ChartSeries series in data.SeriesCollection.Series.ToArray())
                    Items.Add(LibraryCalls.Child<LegendEntryProperties>(series, "RelatedLegendEntry"));
            }
        }
    }
}
