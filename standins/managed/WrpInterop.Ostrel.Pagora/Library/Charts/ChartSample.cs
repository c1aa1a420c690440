using Ostrel.Pagora.Charts;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// What a new chart's data holds, as the library's new charts do: on
    /// "Sheet1", the categories in A2:A5, the series names in B1:D1 and their
    /// values below them, read as the table A1:D5 (ChartData.ReadTable):
    /// three series of the chart's type, each with one point per category
    /// whose value refers to its cell. A chart made without the sample holds
    /// no series, categories or cells.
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

        /// <summary>The sample of a chart of `type`.</summary>
        public static void Fill(ChartData data, ChartType type)
        {
            ChartDataWorksheet sheet = data.Workbook.Sheet(0);
            for (int k = 0; k < Categories.Length; k++)
                sheet.Cell(k + 1, 0).WithValue(Categories[k]);
            for (int s = 0; s < Series.Length; s++)
            {
                sheet.Cell(0, s + 1).WithValue(Series[s]);
                for (int k = 0; k < Categories.Length; k++)
                    sheet.Cell(k + 1, s + 1).WithValue(Values[s][k]);
            }
            ChartType seriesType = TypeOfSeries(type);
            data.ReadTable(sheet, (0, 0), (Categories.Length, Series.Length), _ => seriesType);
        }

        /// <summary>Takes the sample out again: no series, categories or cells.</summary>
        public static void Remove(ChartData data)
        {
            data.SeriesCollection.Items.Clear();
            data.CategoryCollection.Items.Clear();
            data.Workbook.Sheet(0).Items.Clear();
            data.Regroup();
        }

        /// <summary>The type of the series of a chart of `type`: a chart of mixed types starts with clustered columns.</summary>
        public static ChartType TypeOfSeries(ChartType type) =>
            ChartTypeFamily.Of(type).Group == null ? ChartType.CLUSTERED_COLUMN : type;

        /// <summary>The value a point of a series of `type` holds: y values for scatter and bubble series, sizes for hierarchies.</summary>
        public static string ValuePropertyOf(ChartType type) => ChartTypeFamily.Of(type) switch
        {
            { UsesXAndY: true } => "YValue",
            { UsesSize: true } => "SizeValue",
            _ => "Value",
        };
    }
}
