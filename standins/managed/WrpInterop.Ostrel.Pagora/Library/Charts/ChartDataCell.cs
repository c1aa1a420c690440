using System;
using System.Collections.Generic;
using System.Globalization;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Charts
{
    /// <summary>A cell leads back to the worksheet whose items hold it.</summary>
    [BackReference("ChartDataWorksheet", typeof(IChartDataWorksheet))]
    public partial interface IChartDataCell
    {
    }

    /// <summary>
    /// A worksheet cell: its row and column, given when the worksheet made
    /// it, and its value, formulas and formats in its store. Formulas are
    /// kept as text; the stand-in evaluates none.
    /// </summary>
    public partial class ChartDataCell
    {
        /// <summary>The stand-in evaluates no formulas: the value stays as it is.</summary>
        private void Calculate_000(bool updateValues)
        {
        }

        internal (int Row, int Column) Address => (GetProperty<int>("Row"), GetProperty<int>("Column"));

        internal ChartDataWorksheet? Sheet => Owner as ChartDataWorksheet;

        internal object? Value => LibraryCalls.Get(this, "Value");

        internal bool Hidden => GetProperty<bool>("IsHidden");

        /// <summary>What a workbook file holds for the cell: its formula after "=", else its value.</summary>
        internal object? FileValue => LibraryCalls.Get(this, "Formula") is string { Length: > 0 } formula
            ? (formula.StartsWith('=') ? formula : "=" + formula)
            : Value;

        /// <summary>The cell's address in its workbook: "Sheet1!$B$2".</summary>
        internal string WorkbookAddress => CellAddress.Range(Sheet?.SheetName ?? "", Address, Address);

        /// <summary>
        /// `cells` (a cell or a cell collection), which a part of a chart
        /// (`holder`: a value, a category, a cell collection) is to refer to;
        /// a cell of another presentation's chart is refused (SameDeck).
        /// </summary>
        internal static T? OfDeck<T>(T? cells, StandInObject holder, string parameter) where T : class
        {
            IEnumerable<ChartDataCell> each = cells switch
            {
                ChartDataCell one => new[] { one },
                ChartCellCollection many => many.Cells,
                _ => Enumerable.Empty<ChartDataCell>(),
            };
            foreach (ChartDataCell cell in each)
                SameDeck.Require(cell, holder, parameter);
            return cells;
        }

        /// <summary>Sets the value as the value setter does; gives the cell back.</summary>
        internal ChartDataCell WithValue(object? value)
        {
            SetProperty("Value", value);
            return this;
        }

        /// <summary>The value as text, as a workbook shows it (numbers in the invariant culture).</summary>
        internal string Text => Convert.ToString(Value, CultureInfo.InvariantCulture) ?? "";
    }

    /// <summary>
    /// Cells of a workbook, in order (a range row by row): the collection
    /// refers to the cells, which stay their worksheets'.
    /// </summary>
    public partial class ChartCellCollection
    {
        private void Add_000(IChartDataCell? cell) => Items.Add(cell); // the list's rule refuses None and another deck's cell

        /// <summary>A value goes into the cell below the last cell of the collection, which joins it.</summary>
        private void Add_001(object? value)
        {
            ChartDataCell last = Cells.LastOrDefault() ?? throw new InvalidOperationException(
                "An empty cell collection has no worksheet to add a value to: add a cell.");
            ChartDataWorksheet sheet = last.Sheet ?? throw new InvalidOperationException("The last cell has no worksheet.");
            Items.Add(sheet.Cell(last.Address.Row + 1, last.Address.Column).WithValue(value));
        }

        internal string GetCellsAddress_000()
        {
            ChartDataCell[] cells = Cells.ToArray();
            return cells.Length == 0 ? "" : CellAddress.Range(cells[0].Sheet?.SheetName ?? "", cells[0].Address, cells[^1].Address);
        }

        private string GetConcatenatedValuesFromCells_000() => string.Join(" ", Cells.Select(cell => cell.Text));

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        internal IEnumerable<ChartDataCell> Cells => Items.OfType<ChartDataCell>();

        /// <summary>A new collection of `cells`, belonging to `owner`.</summary>
        internal static ChartCellCollection Of(StandInObject owner, IEnumerable<ChartDataCell> cells)
        {
            ChartCellCollection collection = Make.New<ChartCellCollection>(owner);
            foreach (ChartDataCell cell in cells)
                collection.Items.Add(cell);
            return collection;
        }
    }
}
