using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora;
    using Ostrel.Pagora.Charts;

    /// <summary>
    /// Where a placeable chart element stands: its requested position and size
    /// in its store, its right and bottom edges following from them.
    ///
    /// Laying a chart out gives the plot area, and the title and legend while
    /// the chart shows them, their actual place in points from the chart's
    /// top left corner: the requested position and size as fractions of the
    /// chart's size, or, for an element none of them was requested for, its
    /// automatic place: the chart less a twentieth on every side, the title
    /// taking a tenth of the height at the top, the legend a tenth at the
    /// bottom, the plot area what lies between.
    /// </summary>
    internal static class ElementLayout
    {
        private const float Margin = 0.05f, Band = 0.1f;

        public static void LayOut(Chart chart)
        {
            bool title = LibraryCalls.Get(chart, "HasTitle") is true;
            bool legend = LibraryCalls.Get(chart, "HasLegend") is true;
            float top = Margin + (title ? Band : 0f), bottom = 1f - Margin - (legend ? Band : 0f);
            Place(chart, LibraryCalls.Child<ChartPlotArea>(chart, "PlotArea"), (Margin, top, 1f - 2 * Margin, bottom - top));
            if (title)
                Place(chart, LibraryCalls.Child<ChartTitle>(chart, "ChartTitle"), (Margin, Margin, 1f - 2 * Margin, Band));
            if (legend)
                Place(chart, LibraryCalls.Child<Legend>(chart, "Legend"), (Margin, 1f - Margin - Band, 1f - 2 * Margin, Band));
        }

        private static void Place(Chart chart, StandInObject element, (float X, float Y, float Width, float Height) automatic)
        {
            (float x, float y, float width, float height) = IsAutomatic(element)
                ? automatic
                : (element.GetProperty<float>("X"), element.GetProperty<float>("Y"), element.GetProperty<float>("Width"),
                   element.GetProperty<float>("Height"));
            float chartWidth = chart.GetProperty<float>("Width"), chartHeight = chart.GetProperty<float>("Height");
            element.SetProperty("ActualX", x * chartWidth);
            element.SetProperty("ActualY", y * chartHeight);
            element.SetProperty("ActualWidth", width * chartWidth);
            element.SetProperty("ActualHeight", height * chartHeight);
        }

        public static float Right(StandInObject element) => element.GetProperty<float>("X") + element.GetProperty<float>("Width");

        public static float Bottom(StandInObject element) => element.GetProperty<float>("Y") + element.GetProperty<float>("Height");

        /// <summary>True while none of the position and size has been set.</summary>
        public static bool IsAutomatic(StandInObject element) =>
            !(element.PropertyStore.ContainsKey("X") || element.PropertyStore.ContainsKey("Y")
              || element.PropertyStore.ContainsKey("Width") || element.PropertyStore.ContainsKey("Height"));
    }
}

namespace Ostrel.Pagora.Charts
{
    public partial class Chart
    {
        private void ValidateChartLayout_000() => ElementLayout.LayOut(this);
    }

    public partial class ChartPlotArea
    {
        private float Right_Get() => ElementLayout.Right(this);
        private float Bottom_Get() => ElementLayout.Bottom(this);
        private bool IsLocationAutocalculated_Get() => ElementLayout.IsAutomatic(this);
    }

    public partial class ChartTitle
    {
        private float Right_Get() => ElementLayout.Right(this);
        private float Bottom_Get() => ElementLayout.Bottom(this);
    }

    public partial class Legend
    {
        private float Right_Get() => ElementLayout.Right(this);
        private float Bottom_Get() => ElementLayout.Bottom(this);
    }

    public partial class DataLabel
    {
        private float Right_Get() => ElementLayout.Right(this);
        private float Bottom_Get() => ElementLayout.Bottom(this);
    }
}
