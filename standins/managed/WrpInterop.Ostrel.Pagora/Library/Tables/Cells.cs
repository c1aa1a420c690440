using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>A cell's table is the table whose row holds it.</summary>
    [BackReference("Table", typeof(ITable))]
    public partial interface ICell
    {
    }

    /// <summary>
    /// A cell of a table grid (TableGrid): its place, size and spans come
    /// from the grid; a cell taken out of its table with its row or column
    /// answers them no more.
    /// </summary>
    public partial class Cell
    {
        private int FirstRowIndex_Get() => TableGrid.Of(this).Find(this).Row;

        private int FirstColumnIndex_Get() => TableGrid.Of(this).Find(this).Column;

        private IRow FirstRow_Get() => TableGrid.Of(this).RowAt(FirstRowIndex_Get());

        private IColumn FirstColumn_Get() => TableGrid.Of(this).ColumnAt(FirstColumnIndex_Get());

        private int RowSpan_Get() => TableGrid.Span(this, rows: true);

        private int ColSpan_Get() => TableGrid.Span(this, rows: false);

        private bool IsMergedCell_Get() => TableGrid.Of(this).IsMerged(this);

        private double OffsetX_Get() => TableGrid.Of(this).Extent(0, FirstColumnIndex_Get(), rows: false);

        private double OffsetY_Get() => TableGrid.Of(this).Extent(0, FirstRowIndex_Get(), rows: true);

        private double Width_Get() => TableGrid.Of(this).Extent(FirstColumnIndex_Get(), ColSpan_Get(), rows: false);

        private double Height_Get() => TableGrid.Of(this).Extent(FirstRowIndex_Get(), RowSpan_Get(), rows: true);

        private void SplitByColSpan_000(int index) => TableGrid.Of(this).Split(this, index, rows: false);

        private void SplitByRowSpan_000(int index) => TableGrid.Of(this).Split(this, index, rows: true);

        private void SplitByHeight_000(double height) => TableGrid.Of(this).SplitAt(this, height, rows: true);

        private void SplitByWidth_000(double width) => TableGrid.Of(this).SplitAt(this, width, rows: false);
    }

    /// <summary>set_text_format of rows and columns, on their common base: it reaches every cell of the row or column.</summary>
    public partial class CellCollection
    {
        private void SetTextFormat_000(IPortionFormat? source) => BulkText.Portions(Items.OfType<Cell>(), source);

        private void SetTextFormat_001(IParagraphFormat? source) => BulkText.Paragraphs(Items.OfType<Cell>(), source);

        private void SetTextFormat_002(ITextFrameFormat? source) => BulkText.TextFrames(Items.OfType<Cell>(), source);
    }
}
