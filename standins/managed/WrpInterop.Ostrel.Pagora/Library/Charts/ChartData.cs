using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Charts
{
    /// <summary>
    /// The data behind a chart. A new one holds the sample a new chart of its
    /// chart's type starts with (ChartSample). Workbook bytes written to it
    /// are kept as they were written; a linked external workbook is kept as a path
    /// and never opened.
    ///
    /// A range of the workbook is read as a table: its first row names the
    /// series, its first column names the categories, and the cells between
    /// them are the series' values, one series per column. Switching rows
    /// and columns turns the series into categories and the categories into
    /// series, each new point referring to what the old point at the same
    /// series and category referred to.
    /// </summary>
    public partial class ChartData
    {
        protected internal override void OnMade()
        {
            base.OnMade();
            ChartSample.Fill(this, SampleType);
        }

        /// <summary>A new chart data takes only its chart's type from its owner: the type of the sample it holds.</summary>
        protected internal override object? MadeFromOwner => SampleType;

        private ChartType SampleType => Owner is Chart chart ? chart.ChartType : ChartType.CLUSTERED_COLUMN;

        private void SetExternalWorkbook_000(string? workbookPath) => Link(workbookPath);

        /// <summary>Links the workbook; updating the data from it would open the linked file, which the stand-in refuses.</summary>
        private void SetExternalWorkbook_001(string? workbookPath, bool updateChartData)
        {
            if (updateChartData)
                throw SafeContent.RefuseLinkedFile(workbookPath);
            Link(workbookPath);
        }

        /// <summary>
        /// A new read-only stream over the chart's workbook: the bytes last
        /// written to it (or embedded by an import) as they were given, else
        /// its worksheets and cells as a stand-in workbook file, which
        /// ExcelDataWorkbook reads.
        /// </summary>
        private Stream ReadWorkbookStream_000() =>
            new MemoryStream(GetProperty<byte[]>("WorkbookBytes") ?? WorkbookFile.Write(Workbook.FileSheets), writable: false);

        /// <summary>Keeps the bytes of `ms` from its position to its end, read during the call.</summary>
        private void WriteWorkbookStream_000(Stream? ms)
        {
            ArgumentNullException.ThrowIfNull(ms);
            using var copy = new MemoryStream();
            ms.CopyTo(copy);
            SetProperty("WorkbookBytes", copy.ToArray());
        }

        /// <summary>The range set last, else the range of the first worksheet's cells.</summary>
        private string GetRange_000()
        {
            if (GetProperty<string>("Range") is string range)
                return range;
            ChartDataWorksheet sheet = Workbook.Sheet(0);
            (int Row, int Column)[] cells = sheet.Items.OfType<ChartDataCell>().Select(cell => cell.Address).ToArray();
            return cells.Length == 0
                ? ""
                : CellAddress.Range(sheet.SheetName ?? "", (cells.Min(c => c.Row), cells.Min(c => c.Column)),
                                    (cells.Max(c => c.Row), cells.Max(c => c.Column)));
        }

        /// <summary>Keeps the range and reads the series and categories from its cells.</summary>
        private void SetRange_000(string? formula)
        {
            (string? sheetName, List<(int Row, int Column)> cells) = CellAddress.ParseRange(formula);
            ChartDataWorksheet sheet = sheetName == null ? Workbook.Sheet(0) : Workbook.Sheet(sheetName);
            ChartType[] types = SeriesCollection.Series.Select(series => series.SeriesType).ToArray();
            ChartType fallback = types.Length > 0
                ? types[^1]
                : ChartSample.TypeOfSeries(SampleType);
            ReadTable(sheet, cells[0], cells[^1], k => k < types.Length ? types[k] : fallback);
            SetProperty("Range", formula);
        }

        private void SwitchRowColumn_000()
        {
            ChartSeries[] series = SeriesCollection.Series.ToArray();
            ChartCategory[] categories = CategoryCollection.Items.OfType<ChartCategory>().ToArray();
            ChartType type = series.Length > 0 ? series[0].SeriesType : ChartSample.TypeOfSeries(ChartType.CLUSTERED_COLUMN);
            CategoryCollection.Items.Clear();
            SeriesCollection.Items.Clear();
            foreach (ChartSeries old in series)
                Make.Add<ChartCategory>(CategoryCollection,
                                        old.NameCell is ChartDataCell cell ? ("AsCell", (object?)cell) : ("AsLiteral", old.NameText));
            for (int k = 0; k < categories.Length; k++)
            {
                object? name = categories[k].Cell
                               ?? (object?)Convert.ToString(LibraryCalls.Get(categories[k], "Value"), CultureInfo.InvariantCulture);
                ChartSeries made = Make.Add<ChartSeries>(SeriesCollection, ("Type", type)).Named(name);
                for (int s = 0; s < series.Length; s++)
                {
                    if (series[s].PointAt((uint)k) is ChartDataPoint old)
                        made.Points.Items.Add(old.CopyValuesTo(Make.New<ChartDataPoint>(made.Points, ("Index", (uint)s))));
                }
            }
            Regroup();
        }

        /// <summary>
        /// Replaces the series and categories by those of the table from
        /// `first` to `last` on `sheet`: categories down its first column,
        /// series across its first row, each series' values below its name,
        /// series k of the type `typeOf(k)`.
        /// </summary>
        internal void ReadTable(ChartDataWorksheet sheet, (int Row, int Column) first, (int Row, int Column) last,
                                Func<int, ChartType> typeOf)
        {
            int top = Math.Min(first.Row, last.Row), bottom = Math.Max(first.Row, last.Row);
            int left = Math.Min(first.Column, last.Column), right = Math.Max(first.Column, last.Column);
            CategoryCollection.Items.Clear();
            SeriesCollection.Items.Clear();
            for (int row = top + 1; row <= bottom; row++)
                Make.Add<ChartCategory>(CategoryCollection, ("AsCell", sheet.Cell(row, left)));
            for (int column = left + 1; column <= right; column++)
            {
                ChartType type = typeOf(column - left - 1);
                string valueProperty = ChartSample.ValuePropertyOf(type);
                ChartSeries series = Make.Add<ChartSeries>(SeriesCollection, ("Type", type)).Named(sheet.Cell(top, column));
                for (int row = top + 1; row <= bottom; row++)
                {
                    ChartDataPoint point = Make.Add<ChartDataPoint>(series.Points, ("Index", (uint)(row - top - 1)));
                    point.SetProperty(valueProperty, BaseChartValue.Holding<DoubleChartValue>(point, sheet.Cell(row, column)));
                }
            }
            Regroup();
        }

        internal ChartDataWorkbook Workbook => LibraryCalls.Child<ChartDataWorkbook>(this, "ChartDataWorkbook");

        internal ChartCategoryCollection CategoryCollection => LibraryCalls.Child<ChartCategoryCollection>(this, "Categories");

        private void Link(string? workbookPath)
        {
            ArgumentNullException.ThrowIfNull(workbookPath);
            SetProperty("ExternalWorkbookPath", workbookPath);
            SetProperty("DataSourceType", ChartDataSourceType.EXTERNAL_WORKBOOK);
        }
    }
}
