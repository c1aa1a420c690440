using System;
using System.Collections.Generic;
using System.Linq;
using Ostrel.Pagora;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// The grid of a table. The table keeps its rows and its columns (children
    /// "Rows" and "Columns"); each row lists its cells from left to right and
    /// each column the same cell objects from top to bottom, so a cell is
    /// reached the same through either. A cell belongs to its row (its owner),
    /// through which `table`, `slide` and `presentation` answer.
    ///
    /// Merged cells: the top-left cell of a merged block (its head) keeps the
    /// block's RowSpan and ColSpan; the other cells of the block keep spans of
    /// 1 and count as merged. Merging sets the spans, splitting undoes them,
    /// and cloning, inserting and removing rows or columns keep every block
    /// inside the grid. Every operation checks its arguments before it
    /// changes anything.
    /// </summary>
    internal sealed class TableGrid
    {
        private const string RowSpan = "RowSpan";
        private const string ColSpan = "ColSpan";

        private readonly Table _table;

        public TableGrid(Table table)
        {
            _table = table;
        }

        /// <summary>The grid of the table the cell belongs to.</summary>
        public static TableGrid Of(Cell cell) =>
            Owners.FirstOf(cell, typeof(Table), includeStart: false) is Table table
                ? new TableGrid(table)
                : throw new InvalidOperationException("The cell belongs to no table.");

        /// <summary>A new table of the given column widths and row heights, at (x, y), not yet in a shape collection.</summary>
        public static Table New(float x, float y, double[]? columnWidths, double[]? rowHeights)
        {
            CheckSizes(columnWidths, nameof(columnWidths));
            CheckSizes(rowHeights, nameof(rowHeights));
            Table table = Make.New<Table>(null, ("X", x), ("Y", y), ("Width", (float)columnWidths.Sum()),
                                          ("Height", (float)rowHeights.Sum()));
            var grid = new TableGrid(table);
            foreach (double width in columnWidths)
                Make.Add<Column>(grid.Columns, ("Width", width));
            foreach (double height in rowHeights)
            {
                Row row = Make.Add<Row>(grid.Rows, ("Height", height));
                foreach (Column column in grid.Columns.Items.OfType<Column>())
                    column.Items.Add(Make.Add<Cell>(row));
            }
            return table;
        }

        public RowCollection Rows => LibraryCalls.Child<RowCollection>(_table, "Rows");

        public ColumnCollection Columns => LibraryCalls.Child<ColumnCollection>(_table, "Columns");

        /// <summary>Every cell, row by row.</summary>
        public IEnumerable<Cell> Cells => Rows.Items.OfType<Row>().SelectMany(row => row.Items.OfType<Cell>());

        /// <summary>The row and column index of a cell of this table.</summary>
        public (int Row, int Column) Find(Cell cell)
        {
            int row = cell.Owner is Row owner ? Rows.Items.IndexOf(owner) : -1;
            if (row < 0)
                throw new ArgumentException("The cell is no cell of this table.", nameof(cell));
            return (row, ((Row)cell.Owner!).Items.IndexOf(cell));
        }

        public Row RowAt(int index) => (Row)Rows.Items[index]!;

        public Column ColumnAt(int index) => (Column)Columns.Items[index]!;

        public Cell At(int row, int column) => (Cell)RowAt(row).Items[column]!;

        // ----- Spans and merged blocks ------------------------------------------------

        public static int Span(Cell cell, bool rows) =>
            cell.PropertyStore.TryGetValue(rows ? RowSpan : ColSpan, out object? value) && value is int span ? span : 1;

        private static void SetSpans(Cell cell, int rowSpan, int colSpan)
        {
            cell.SetProperty(RowSpan, rowSpan);
            cell.SetProperty(ColSpan, colSpan);
        }

        /// <summary>A merged block: its head's place and spans.</summary>
        private readonly record struct Block(Cell Head, int Row, int Column, int Rows, int Columns)
        {
            public int Bottom => Row + Rows - 1;

            public int Right => Column + Columns - 1;

            public bool Covers(int row, int column) => row >= Row && row <= Bottom && column >= Column && column <= Right;

            public bool Meets(int top, int left, int bottom, int right) =>
                Row <= bottom && Bottom >= top && Column <= right && Right >= left;

            public bool Within(int top, int left, int bottom, int right) =>
                Row >= top && Bottom <= bottom && Column >= left && Right <= right;

            /// <summary>The block seen along rows (rows: true) or columns: its first line, last line, first and last cross line.</summary>
            public (int First, int Last, int CrossFirst, int CrossLast) Along(bool rows) =>
                rows ? (Row, Bottom, Column, Right) : (Column, Right, Row, Bottom);
        }

        /// <summary>The merged blocks (spans above 1), from the top left.</summary>
        private List<Block> Blocks()
        {
            var blocks = new List<Block>();
            int rowCount = Rows.Items.Count;
            for (int r = 0; r < rowCount; r++)
            {
                Row row = RowAt(r);
                for (int c = 0; c < row.Items.Count; c++)
                {
                    var cell = (Cell)row.Items[c]!;
                    int rows = Span(cell, rows: true), columns = Span(cell, rows: false);
                    if (rows > 1 || columns > 1)
                        blocks.Add(new Block(cell, r, c, rows, columns));
                }
            }
            return blocks;
        }

        /// <summary>Whether the cell is a head of a merged block or lies in one.</summary>
        public bool IsMerged(Cell cell)
        {
            (int row, int column) = Find(cell);
            return Blocks().Any(block => block.Covers(row, column));
        }

        /// <summary>
        /// Merges the cells of the rectangle the two cells (with their own
        /// blocks) span into one block headed by its top-left cell, which it
        /// returns. A merged block that reaches out of the rectangle is split
        /// when splitting is allowed, and refused otherwise.
        /// </summary>
        public Cell Merge(Cell first, Cell second, bool allowSplitting)
        {
            (int r1, int c1) = Find(first);
            (int r2, int c2) = Find(second);
            int top = Math.Min(r1, r2), left = Math.Min(c1, c2);
            int bottom = Math.Max(r1 + Span(first, true), r2 + Span(second, true)) - 1;
            int right = Math.Max(c1 + Span(first, false), c2 + Span(second, false)) - 1;
            List<Block> meeting = Blocks().Where(block => block.Meets(top, left, bottom, right)).ToList();
            if (!allowSplitting && meeting.Any(block => !block.Within(top, left, bottom, right)))
                throw new InvalidOperationException(
                    "The cells to merge cross a merged cell that reaches beyond them; allow splitting to merge them.");
            foreach (Block block in meeting)
                SetSpans(block.Head, 1, 1);
            Cell head = At(top, left);
            SetSpans(head, bottom - top + 1, right - left + 1);
            return head;
        }

        /// <summary>Splits the cell's block after its first `keep` rows (rows: true) or columns.</summary>
        public void Split(Cell cell, int keep, bool rows)
        {
            int span = Span(cell, rows);
            if (keep < 1 || keep >= span)
                throw new ArgumentOutOfRangeException(nameof(keep), keep,
                    span > 1 ? $"The cell spans {span} {(rows ? "rows" : "columns")}: split it after 1 to {span - 1} of them."
                             : $"The cell spans one {(rows ? "row" : "column")} and cannot be split by {(rows ? "rows" : "columns")}.");
            (int row, int column) = Find(cell);
            Cell rest = rows ? At(row + keep, column) : At(row, column + keep);
            int rowSpan = Span(cell, true), colSpan = Span(cell, false);
            if (rows)
            {
                SetSpans(cell, keep, colSpan);
                SetSpans(rest, rowSpan - keep, colSpan);
            }
            else
            {
                SetSpans(cell, rowSpan, keep);
                SetSpans(rest, rowSpan, colSpan - keep);
            }
        }

        /// <summary>Splits the cell's block at the row (rows: true) or column boundary that lies `size` points from its edge.</summary>
        public void SplitAt(Cell cell, double size, bool rows)
        {
            (int row, int column) = Find(cell);
            int first = rows ? row : column;
            int keep = 0;
            double reached = 0;
            for (int k = 0; k < Span(cell, rows) - 1; k++)
            {
                reached += Size(first + k, rows);
                if (reached > size + 1e-9)
                    break;
                keep = k + 1;
            }
            if (keep == 0)
                throw new ArgumentOutOfRangeException(rows ? "height" : "width", size,
                    $"No {(rows ? "row" : "column")} boundary of the cell lies within {size} points of its edge.");
            Split(cell, keep, rows);
        }

        // ----- Sizes --------------------------------------------------------------------

        /// <summary>The height of row `index` (rows: true) or the width of column `index`.</summary>
        public double Size(int index, bool rows) =>
            rows ? LibraryCalls.Get(RowAt(index), "Height") as double? ?? 0
                 : LibraryCalls.Get(ColumnAt(index), "Width") as double? ?? 0;

        /// <summary>The sum of the sizes of `count` rows (rows: true) or columns from `first` on.</summary>
        public double Extent(int first, int count, bool rows)
        {
            double sum = 0;
            for (int k = first; k < first + count; k++)
                sum += Size(k, rows);
            return sum;
        }

        /// <summary>The sum of the heights of all rows (rows: true) or of the widths of all columns.</summary>
        public double Extent(bool rows) => Extent(0, Lines(rows).Items.Count, rows);

        /// <summary>Scales every row (rows: true) or column so that their sizes add up to `total`; the table keeps `total` too.</summary>
        public void ScaleTo(float total, bool rows)
        {
            double extent = Extent(rows);
            string size = rows ? "Height" : "Width";
            if (extent > 0)
            {
                foreach (StandInObject line in Lines(rows).Items.OfType<StandInObject>())
                    line.SetProperty(size, line.GetProperty<double>(size) * total / extent);
            }
            _table.SetProperty(size, total);
        }

        // ----- Rows and columns ---------------------------------------------------------

        private StandInObject Lines(bool rows) => rows ? Rows : Columns;

        private StandInObject Line(int index, bool rows) => rows ? RowAt(index) : ColumnAt(index);

        /// <summary>
        /// The first and last line of the smallest run of rows (rows: true) or
        /// columns from `first` to `last` that no merged block crosses.
        /// </summary>
        private (int First, int Last) Attached(int first, int last, bool rows)
        {
            List<Block> blocks = Blocks();
            bool grown = true;
            while (grown)
            {
                grown = false;
                foreach (Block block in blocks)
                {
                    (int from, int to, _, _) = block.Along(rows);
                    if (from <= last && to >= first && (from < first || to > last))
                    {
                        first = Math.Min(first, from);
                        last = Math.Max(last, to);
                        grown = true;
                    }
                }
            }
            return (first, last);
        }

        /// <summary>
        /// Inserts at `index` a copy of the template row (rows: true) or column,
        /// with the rows or columns merged with it when `withAttached`; gives the
        /// new ones back. A block the new lines fall into grows over them.
        /// </summary>
        public StandInObject[] InsertClones(int index, object? template, bool withAttached, bool rows)
        {
            string kind = rows ? "row" : "column";
            StandInObject lines = Lines(rows);
            int at = template is StandInObject line ? lines.Items.IndexOf(line) : -1;
            if (template == null)
                throw new ArgumentNullException("templ", $"The template {kind} is missing.");
            if (at < 0)
                throw new ArgumentException($"The template is no {kind} of this table.", "templ");
            lines.Items.InsertionIndex(index);
            (int first, int last) = withAttached ? Attached(at, at, rows) : (at, at);
            List<Block> growing = Blocks().Where(block => block.Along(rows).First < index && block.Along(rows).Last >= index).ToList();
            var clones = new StandInObject[last - first + 1];
            for (int k = 0; k < clones.Length; k++)
                clones[k] = CloneLine(Line(first + k, rows), keepSpans: withAttached, rows);
            for (int k = 0; k < clones.Length; k++)
                AddLine(index + k, clones[k], rows);
            foreach (Block block in growing)
            {
                SetSpans(block.Head, block.Rows + (rows ? clones.Length : 0), block.Columns + (rows ? 0 : clones.Length));
                (_, _, int crossFirst, int crossLast) = block.Along(rows);
                foreach (StandInObject clone in clones)
                {
                    // The new cells under the block become plain cells of it, with any block of theirs reaching into it.
                    for (int k = 0; k < clone.ItemList.Count; k++)
                    {
                        var cell = (Cell)clone.ItemList[k]!;
                        if (k <= crossLast && k + Span(cell, !rows) - 1 >= crossFirst)
                            SetSpans(cell, 1, 1);
                    }
                }
            }
            return clones;
        }

        /// <summary>Removes row (rows: true) or column `first`, with the ones merged with it when `withAttached`.</summary>
        public void Remove(int first, bool withAttached, bool rows)
        {
            string kind = rows ? "row" : "column";
            StandInObject lines = Lines(rows);
            if (first < 0 || first >= lines.Items.Count)
                throw new ArgumentOutOfRangeException(rows ? "firstRowIndex" : "firstColumnIndex", first,
                    lines.Items.Count == 0 ? $"The table has no {kind}." : $"The index must lie between 0 and {lines.Items.Count - 1}.");
            (int from, int to) = withAttached ? Attached(first, first, rows) : (first, first);
            foreach (Block block in Blocks())
            {
                (int start, int end, _, _) = block.Along(rows);
                if (start >= from && end <= to)
                    continue;
                if (start >= from && start <= to)
                {
                    // The block loses its head: the first cell after the removed lines heads the rest.
                    Cell next = rows ? At(to + 1, block.Column) : At(block.Row, to + 1);
                    SetSpans(next, rows ? end - to : block.Rows, rows ? block.Columns : end - to);
                }
                else if (start < from && end >= from)
                {
                    int lost = Math.Min(end, to) - from + 1;
                    SetSpans(block.Head, block.Rows - (rows ? lost : 0), block.Columns - (rows ? 0 : lost));
                }
            }
            for (int k = from; k <= to; k++)
                RemoveLine(from, rows);
        }

        /// <summary>A copy of a row or column, with copies of its cells and their content.</summary>
        private StandInObject CloneLine(StandInObject line, bool keepSpans, bool rows)
        {
            StandInObject clone = Make.Clone(line);
            for (int k = 0; k < clone.ItemList.Count; k++)
            {
                var cell = (Cell)line.ItemList[k]!;
                var copy = ReferenceEquals(clone.ItemList[k], cell) ? Make.Clone(cell) : (Cell)clone.ItemList[k]!;
                if (!keepSpans)
                    SetSpans(copy, rows ? 1 : Span(cell, true), rows ? Span(cell, false) : 1);
                clone.ItemList[k] = copy; // the copy's own cell in the new line, which the table's lists admit when the line goes in
            }
            return clone;
        }

        private void AddLine(int index, StandInObject line, bool rows)
        {
            Lines(rows).Items.Insert(index, line);
            StandInObject crossing = Lines(!rows);
            for (int k = 0; k < line.ItemList.Count; k++)
            {
                var cell = (Cell)line.ItemList[k]!;
                ((StandInObject)crossing.Items[k]!).Items.Insert(index, cell);
                cell.Owner = rows ? line : (Row)crossing.Items[k]!;
            }
        }

        /// <summary>Takes a row or column out of the table; a row keeps its cells as its own, out of the table.</summary>
        private void RemoveLine(int index, bool rows)
        {
            foreach (StandInObject cross in Lines(!rows).Items.OfType<StandInObject>())
                cross.Items.RemoveAt(index);
            Lines(rows).Items.RemoveAt(index);
        }

        private static void CheckSizes([System.Diagnostics.CodeAnalysis.NotNull] double[]? sizes, string parameter)
        {
            if (sizes == null)
                throw new ArgumentNullException(parameter);
            if (sizes.Length == 0)
                throw new ArgumentException("A table needs at least one row and one column.", parameter);
            foreach (double size in sizes)
            {
                if (!(size > 0) || double.IsInfinity(size))
                    throw new ArgumentOutOfRangeException(parameter, size, "Every width and height must be a positive number.");
            }
        }
    }
}
