using System;
using System.IO;
using System.Linq;
using Ostrel.StandIn.Documents;
using Ostrel.StandIn.Library.Charts;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Charts
{
    /// <summary>
    /// The data behind a chart. A new one holds the sample a new chart of its
    /// chart's type starts with (ChartSample). The workbook's bytes are kept
    /// as they were written; a linked external workbook is kept as a path
    /// and never opened.
    /// </summary>
    public partial class ChartData
    {
        protected internal override void OnMade()
        {
            base.OnMade();
            ChartSample.Fill(this, Owner is Chart chart ? chart.ChartType : ChartType.CLUSTERED_COLUMN);
        }

        private void SetExternalWorkbook_000(string? workbookPath) => Link(workbookPath);

        /// <summary>Links the workbook; updating the data from it would open the linked file, which the stand-in refuses.</summary>
        private void SetExternalWorkbook_001(string? workbookPath, bool updateChartData)
        {
            if (updateChartData)
                throw SafeContent.RefuseLinkedFile(workbookPath);
            Link(workbookPath);
        }

        /// <summary>A new read-only stream over the workbook's bytes as they were last written (none at first).</summary>
        private Stream ReadWorkbookStream_000() => new MemoryStream(GetProperty<byte[]>("WorkbookBytes") ?? Array.Empty<byte>(), writable: false);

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

        /// <summary>Keeps the range (checked as one); the series keep their cells.</summary>
        private void SetRange_000(string? formula)
        {
            CellAddress.ParseRange(formula);
            SetProperty("Range", formula);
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
