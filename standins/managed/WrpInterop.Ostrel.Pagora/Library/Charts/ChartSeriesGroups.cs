using System;
using System.Collections.Generic;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.StandIn.Unregistered.Charts;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Charts
{
    /// <summary>
    /// A series group holds the series of one series-group type (and axis)
    /// as its items, by reference: they stay the series collection's. Its
    /// settings are its store; a new group starts with the library's gap
    /// width, hole size, second pie size and bubble scale.
    /// </summary>
    public partial class ChartSeriesGroup
    {
        protected internal override void OnMade()
        {
            base.OnMade();
            SetProperty("GapWidth", (ushort)150);
            SetProperty("DoughnutHoleSize", (byte)50);
            SetProperty("SecondPieSize", (ushort)75);
            SetProperty("BubbleSizeScale", 100);
        }

        /// <summary>
        /// The group's series, in the read-only collection the group holds,
        /// kept in step with its items: a part of the document, which a value
        /// (a chart cell's) may name, and which a document keeps.
        /// </summary>
        private IChartSeriesReadonlyCollection Series_Get()
        {
            var shown = LibraryCalls.Child<IChartSeriesReadonlyCollectionImpl>(this, "Series");
            Show(shown);
            return shown;
        }

        /// <summary>Brings the read-only collection of the group's series, once read, in step with its items.</summary>
        internal void SeriesChanged()
        {
            if (PropertyStore.GetValueOrDefault("Series") is IChartSeriesReadonlyCollectionImpl shown)
                Show(shown);
        }

        private void Show(IChartSeriesReadonlyCollectionImpl shown)
        {
            if (shown.ItemList.SequenceEqual(ItemList, ReferenceEqualityComparer.Instance))
                return;
            shown.ItemList.Clear(); // the group's series, which the chart's series list admitted and owns: referred to, nothing new
            shown.ItemList.AddRange(ItemList);
        }

        internal CombinableSeriesTypesGroup GroupType => GetProperty<CombinableSeriesTypesGroup>("Type");

        internal bool OnSecondAxis => GetProperty<bool>("PlotOnSecondAxis");
    }

    /// <summary>The series groups of a chart's data, kept in step with its series.</summary>
    public partial class ChartData
    {
        /// <summary>
        /// Puts every series into the group of its type and axis, in the order
        /// of the series: a group keeps its settings while it has series, a
        /// new one is made for a new type, and a group left without series goes.
        /// </summary>
        internal void Regroup()
        {
            var groups = LibraryCalls.Child<IChartSeriesGroupCollectionImpl>(this, "SeriesGroups");
            List<ChartSeriesGroup> known = groups.Items.OfType<ChartSeriesGroup>().ToList();
            var kept = new List<ChartSeriesGroup>();
            foreach (ChartSeriesGroup group in known)
                group.ItemList.Clear(); // a group refers to the series the chart's series list admitted and owns: nothing new
            groups.Items.Clear();
            foreach (ChartSeries series in SeriesCollection.Series)
            {
                CombinableSeriesTypesGroup type = ChartTypeFamily.GroupOf(series.SeriesType);
                ChartSeriesGroup? group = kept.FirstOrDefault(g => g.GroupType == type && g.OnSecondAxis == series.OnSecondAxis);
                if (group == null)
                {
                    group = known.FirstOrDefault(g => g.GroupType == type && g.OnSecondAxis == series.OnSecondAxis)
                            ?? Make.New<ChartSeriesGroup>(null, ("Type", type), ("PlotOnSecondAxis", series.OnSecondAxis));
                    kept.Add(group);
                }
                group.ItemList.Add(series); // as above: one of the chart's own series
            }
            foreach (ChartSeriesGroup group in kept)
            {
                group.SeriesChanged();
                groups.Items.Add(group);
            }
        }

        /// <summary>The group that holds `series`, if any.</summary>
        internal ChartSeriesGroup? GroupOf(ChartSeries series) =>
            LibraryCalls.Kept<IChartSeriesGroupCollectionImpl>(this, "SeriesGroups")?.Items.OfType<ChartSeriesGroup>()
                .FirstOrDefault(group => group.ItemList.Contains(series));

        internal ChartSeriesCollection SeriesCollection => LibraryCalls.Child<ChartSeriesCollection>(this, "Series");
    }
}
