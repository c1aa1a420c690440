using System.Linq;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>
    /// A table: a grid of rows and columns sharing their cells (TableGrid).
    /// Its width is the sum of its columns' widths and its height the sum of
    /// its rows' heights, whatever was added, cloned, resized or removed;
    /// setting either scales the columns or rows to it.
    /// </summary>
    public partial class Table
    {
        private float Width_Get() => (float)new TableGrid(this).Extent(rows: false);

        private float Height_Get() => (float)new TableGrid(this).Extent(rows: true);

        private void Width_Set(float value) => new TableGrid(this).ScaleTo(value, rows: false);

        private void Height_Set(float value) => new TableGrid(this).ScaleTo(value, rows: true);

        private ICell MergeCells_000(ICell? cell1, ICell? cell2, bool allowSplitting) =>
            new TableGrid(this).Merge(OwnCell(cell1, nameof(cell1)), OwnCell(cell2, nameof(cell2)), allowSplitting);

        private void SetTextFormat_000(IPortionFormat? source) => BulkText.Portions(new TableGrid(this).Cells, source);

        private void SetTextFormat_001(IParagraphFormat? source) => BulkText.Paragraphs(new TableGrid(this).Cells, source);

        private void SetTextFormat_002(ITextFrameFormat? source) => BulkText.TextFrames(new TableGrid(this).Cells, source);

        private Cell OwnCell(ICell? cell, string parameter) =>
            cell is Cell own && new TableGrid(this).Cells.Contains(own)
                ? own
                : throw new System.ArgumentException(cell == null ? "The cell is missing." : "The cell is no cell of this table.", parameter);
    }

    /// <summary>The table builders of a shape collection: a new table of the given column widths and row heights.</summary>
    public partial class ShapeCollection
    {
        private ITable AddTable_000(float x, float y, double[]? columnWidths, double[]? rowHeights) =>
            Items.Add(ShapeNames.Give(TableGrid.New(x, y, columnWidths, rowHeights), this));

        private ITable InsertTable_000(int index, float x, float y, double[]? columnWidths, double[]? rowHeights)
        {
            Items.InsertionIndex(index);
            return Items.Insert(index, ShapeNames.Give(TableGrid.New(x, y, columnWidths, rowHeights), this));
        }
    }
}
