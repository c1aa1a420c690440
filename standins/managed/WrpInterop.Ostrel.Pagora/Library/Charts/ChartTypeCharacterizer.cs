using Ostrel.StandIn.Library;

namespace Ostrel.Pagora.Charts
{
    /// <summary>The chart-type predicates, answered from the table of chart-type families.</summary>
    public static partial class ChartTypeCharacterizer
    {
        private static bool IsBar3DChart_000(ChartType chartType) => ChartTypeFamily.Of(chartType).IsBar3D;

        private static bool Is2DChart_000(ChartType chartType) => !ChartTypeFamily.Of(chartType).ThreeD;

        private static bool Is3DChart_000(ChartType chartType) => ChartTypeFamily.Of(chartType).ThreeD;

        private static bool IsChartTypeColumn_000(ChartType chartType) => Is(chartType, ChartFamily.Column);

        private static bool IsChartTypeLine_000(ChartType chartType) => Is(chartType, ChartFamily.Line);

        private static bool IsChartTypePie_000(ChartType chartType) => Is(chartType, ChartFamily.Pie);

        private static bool IsChartTypeBar_000(ChartType chartType) => Is(chartType, ChartFamily.Bar);

        private static bool IsChartTypeArea_000(ChartType chartType) => Is(chartType, ChartFamily.Area);

        private static bool IsChartTypeScatter_000(ChartType chartType) => Is(chartType, ChartFamily.Scatter);

        private static bool IsChartTypeStock_000(ChartType chartType) => Is(chartType, ChartFamily.Stock);

        private static bool IsChartTypeSurface_000(ChartType chartType) => Is(chartType, ChartFamily.Surface);

        private static bool IsChartTypeDoughnut_000(ChartType chartType) => Is(chartType, ChartFamily.Doughnut);

        private static bool IsChartTypeBubble_000(ChartType chartType) => Is(chartType, ChartFamily.Bubble);

        private static bool IsChartTypeRadar_000(ChartType chartType) => Is(chartType, ChartFamily.Radar);

        private static bool IsSeriesUsesXValueCoordinate_000(ChartType seriesType) => ChartTypeFamily.Of(seriesType).UsesXAndY;

        private static bool IsSeriesUsesYValueCoordinate_000(ChartType seriesType) => ChartTypeFamily.Of(seriesType).UsesXAndY;

        private static bool IsSeriesUsesValueCoordinate_000(ChartType seriesType)
        {
            ChartTypeFamily row = ChartTypeFamily.Of(seriesType);
            return !row.UsesXAndY && !row.UsesSize;
        }

        private static bool IsSeriesUsesBubbleSizeCoordinate_000(ChartType seriesType) => Is(seriesType, ChartFamily.Bubble);

        private static bool HasSeriesTrendLines_000(ChartType seriesType) => ChartTypeFamily.Of(seriesType).HasTrendLines;

        private static bool IsErrorBarsXAllowed_000(ChartType seriesType) => ChartTypeFamily.Of(seriesType).AllowsErrorBarsX;

        private static bool IsErrorBarsYAllowed_000(ChartType seriesType) => ChartTypeFamily.Of(seriesType).AllowsErrorBarsY;

        private static bool Is(ChartType type, ChartFamily family) => ChartTypeFamily.Of(type).Family == family;
    }
}
