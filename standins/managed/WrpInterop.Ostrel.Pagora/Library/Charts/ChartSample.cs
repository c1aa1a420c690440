using Ostrel.Pagora.Charts;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library.Charts
{
    /// <summary>
    /// What a new chart's data holds, as the library's new charts do: on
    /// "Sheet1", the categories in A2:A5, the series names in B1:D1 and their
    /// values below them; three series of the chart's type, each with one
    /// point per category whose value refers to its cell.
    /// </summary>
    internal static class ChartSample
    {
        public static readonly string[] Categories = { "Category 1", "Category 2", "Category 3", "Category 4" };

        public static readonly string[] Series = { "Series 1", "Series 2", "Series 3" };

        /// <summary>The values by series, then by category.</summary>
        public static readonly double[][] Values =
        {
            new[] { 4.3, 2.5, 3.5, 4.5 },
            new[] { 2.4, 4.4, 1.8, 2.8 },
            new[] { 2.0, 2.0, 3.0, 5.0 },
        };

        /// <summary>The sample of a chart of `type`; a chart of mixed types starts with clustered columns.</summary>
        public static void Fill(ChartData data, ChartType type)
        {
            if (ChartTypeFamily.Of(type).Group == null)
                type = ChartType.CLUSTERED_COLUMN;
            ChartDataWorksheet sheet = data.Workbook.Sheet(0);
            ChartCategoryCollection categories = data.CategoryCollection;
            for (int k = 0; k < Categories.Length; k++)
                Make.Add<ChartCategory>(categories, ("AsCell", sheet.Cell(k + 1, 0).WithValue(Categories[k])));
            ChartSeriesCollection collection = data.SeriesCollection;
            string valueProperty = ChartTypeFamily.Of(type) switch
            {
                { UsesXAndY: true } => "YValue",
                { UsesSize: true } => "SizeValue",
                _ => "Value",
            };
            for (int s = 0; s < Series.Length; s++)
            {
                ChartSeries series = Make.Add<ChartSeries>(collection, ("Type", type)).Named(sheet.Cell(0, s + 1).WithValue(Series[s]));
                ChartDataPointCollection points = series.Points;
                for (int k = 0; k < Categories.Length; k++)
                {
                    ChartDataPoint point = Make.Add<ChartDataPoint>(points, ("Index", (uint)k));
                    point.SetProperty(valueProperty,
                        BaseChartValue.Holding<DoubleChartValue>(point, sheet.Cell(k + 1, s + 1).WithValue(Values[s][k])));
                }
            }
            data.Regroup();
        }
    }
}
