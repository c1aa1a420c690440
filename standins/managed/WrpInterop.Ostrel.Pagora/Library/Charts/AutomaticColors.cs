using System.Drawing;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora;
    using Ostrel.Pagora.Charts;

    /// <summary>
    /// The colours the library gives series and points that have none of
    /// their own: the accents of the theme the chart shows, in order and
    /// then again, one per series by its place in the series collection;
    /// a point takes its series' colour, or, in a series whose colours vary
    /// by point, the accent of its own index.
    /// </summary>
    internal static class AutomaticColors
    {
        public const int Accents = 6;

        public static Color Accent(StandInObject part, int index) =>
            ThemeResolution.AccentOf(Owners.FirstOf(part, typeof(Chart), includeStart: false) as StandInObject ?? part,
                                     (index % Accents + Accents) % Accents);
    }
}

namespace Ostrel.Pagora.Charts
{
    public partial class ChartSeries
    {
        private Color GetAutomaticSeriesColor_000() => AutomaticColor;

        internal Color AutomaticColor =>
            AutomaticColors.Accent(this, Owner is ChartSeriesCollection series ? series.Items.IndexOf(this) : 0);
    }

    public partial class ChartDataPoint
    {
        private Color GetAutomaticDataPointColor_000()
        {
            ChartSeries? series = Owners.FirstOf(this, typeof(ChartSeries), includeStart: false) as ChartSeries;
            if (series != null && LibraryCalls.Get(series, "IsColorVaried") is true)
                return AutomaticColors.Accent(this, (int)(PointIndex % AutomaticColors.Accents));
            return series?.AutomaticColor ?? AutomaticColors.Accent(this, 0);
        }
    }
}
