using System;
using System.Collections.Generic;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Charts
{
    /// <summary>
    /// The data workbook of a chart: its worksheets, each holding its cells
    /// as items. A cell is made on its first request and is the same object
    /// for every later request of its sheet and address; a request with a
    /// value sets it. Worksheet indexes, names, rows and columns are checked.
    /// </summary>
    public partial class ChartDataWorkbook
    {
        private IChartDataCell GetCell_000(string? worksheetName, int row, int column) =>
            Sheet(worksheetName).Cell(row, column);

        private IChartDataCell GetCell_001(int worksheetIndex, int row, int column) => Sheet(worksheetIndex).Cell(row, column);

        private IChartDataCell GetCell_002(int worksheetIndex, string? cellName) =>
            Sheet(worksheetIndex).Cell(CellAddress.Parse(cellName));

        private IChartDataCell GetCell_003(int worksheetIndex, string? cellName, object? value) =>
            Sheet(worksheetIndex).Cell(CellAddress.Parse(cellName)).WithValue(value);

        private IChartDataCell GetCell_004(int worksheetIndex, int row, int column, object? value) =>
            Sheet(worksheetIndex).Cell(row, column).WithValue(value);

        /// <summary>The cells of a range formula ("Sheet1!$B$2:$B$5"; the first worksheet when it names none).</summary>
        private IChartCellCollection GetCellCollection_000(string? formula, bool skipHiddenCells)
        {
            (string? sheetName, List<(int Row, int Column)> addresses) = CellAddress.ParseRange(formula);
            ChartDataWorksheet sheet = sheetName == null ? Sheet(0) : Sheet(sheetName);
            IEnumerable<ChartDataCell> cells = addresses.Select(sheet.Cell);
            return ChartCellCollection.Of(this, skipHiddenCells ? cells.Where(cell => !cell.Hidden) : cells);
        }

        private void Clear_000(int sheetIndex) => Sheet(sheetIndex).Items.Clear();

        /// <summary>The stand-in keeps formulas as text and evaluates none.</summary>
        private void CalculateFormulas_000()
        {
        }

        internal ChartDataWorksheetCollection Worksheets => LibraryCalls.Child<ChartDataWorksheetCollection>(this, "Worksheets");

        /// <summary>The worksheets as a workbook file holds them: each cell its value, or its formula after "=".</summary>
        internal IEnumerable<Worksheet> FileSheets =>
            Worksheets.Items.OfType<ChartDataWorksheet>().Select(sheet => new Worksheet(
                sheet.SheetName ?? "",
                sheet.Items.OfType<ChartDataCell>().ToDictionary(cell => cell.Address, cell => cell.FileValue),
                new HashSet<int>(), new HashSet<int>(), Array.Empty<WorkbookChart>()));

        internal ChartDataWorksheet Sheet(int index) => (ChartDataWorksheet)Worksheets.Items[index]!;

        internal ChartDataWorksheet Sheet(string? name)
        {
            ArgumentNullException.ThrowIfNull(name);
            return Worksheets.Items.OfType<ChartDataWorksheet>().FirstOrDefault(sheet => sheet.SheetName == name)
                   ?? throw new ArgumentException($"The workbook has no worksheet named '{name}'.", nameof(name));
        }
    }

    /// <summary>The worksheets of a workbook: a new workbook has "Sheet1".</summary>
    public partial class ChartDataWorksheetCollection
    {
        protected internal override void OnMade()
        {
            base.OnMade();
            Make.Seed<ChartDataWorksheet>(this, 1, static (sheet, k) => sheet.SetProperty("Name", $"Sheet{k + 1}"));
        }
    }

    /// <summary>A worksheet: its name, its place among the worksheets, and its cells as items.</summary>
    public partial class ChartDataWorksheet
    {
        private int Index_Get() => Owner is ChartDataWorksheetCollection sheets ? sheets.Items.IndexOf(this) : -1;

        internal string? SheetName => GetProperty<string>("Name");

        /// <summary>The cell at `row` and `column`, made on its first request.</summary>
        internal ChartDataCell Cell(int row, int column) => Cell(CellAddress.Checked(row, column));

        internal ChartDataCell Cell((int Row, int Column) address) =>
            Items.OfType<ChartDataCell>().FirstOrDefault(cell => cell.Address == address)
            ?? Make.Add<ChartDataCell>(this, ("Row", address.Row), ("Column", address.Column));
    }
}
