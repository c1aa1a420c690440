using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Charts
{
    /// <summary>The trendlines of a series: added by type, removed by object.</summary>
    public partial class TrendlineCollection
    {
        private ITrendline Add_000(TrendlineType trendlineType) => Make.Add<Trendline>(this, ("TrendlineType", trendlineType));

        /// <summary>Removes the trendline; one that is not in the collection (None included) leaves it as it is.</summary>
        private void Remove_000(ITrendline? value) => Items.Remove<Trendline>(value, nameof(value));
    }
}
