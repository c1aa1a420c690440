using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora;
    using Ostrel.Pagora.MathText;

    /// <summary>
    /// The element lists of blocks and of the arguments of delimiters and
    /// arrays: the item helpers. None is refused as an element, as every list
    /// refuses it (ItemCollection.Admitted): a list holds elements; a missing
    /// part belongs to the elements that have parts.
    /// </summary>
    internal static class MathElementItems
    {
        public static void Add(StandInObject list, IMathElement? item) => list.Items.Add(item);

        public static void Insert(StandInObject list, int index, IMathElement? item) => list.Items.Insert(index, item);

        public static void CopyTo(StandInObject list, IMathElement?[]? array, int arrayIndex) => ItemArrays.CopyTo(list.ItemList, array, arrayIndex);

        /// <summary>The elements of a collection handed over (its items, in order).</summary>
        public static IMathElement?[] Of(IMathElementCollection? collection, string parameter)
        {
            ArgumentNullException.ThrowIfNull(collection, parameter);
            return collection is StandInObject list ? list.ItemList.Cast<IMathElement?>().ToArray()
                                                    : collection.Cast<IMathElement?>().ToArray();
        }
    }
}

namespace Ostrel.StandIn.Unregistered.MathText
{
    using Ostrel.Pagora.MathText;

    /// <summary>The arguments of a delimiter or an array: a list of elements.</summary>
    internal sealed partial class IMathElementCollectionImpl
    {
        private void Add_000(IMathElement? item) => MathElementItems.Add(this, item);

        private int IndexOf_000(IMathElement? item) => Items.IndexOf(item);

        private void Insert_000(int index, IMathElement? item) => MathElementItems.Insert(this, index, item);

        private void Clear_000() => Items.Clear();

        private bool Contains_000(IMathElement? item) => Items.Contains(item);

        private bool Remove_000(IMathElement? item) => Items.TryRemove(item);

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private void CopyTo_000(IMathElement?[]? array, int arrayIndex) => MathElementItems.CopyTo(this, array, arrayIndex);
    }
}

namespace Ostrel.Pagora.MathText
{
    /// <summary>
    /// A line of math elements. Its builders make new elements and leave the
    /// block as it is: join gives a new block of its elements followed by
    /// the argument, enclose and delimit a delimiter around it or around its
    /// elements, to_math_array an array of its elements, one per row.
    /// </summary>
    public partial class MathBlock
    {
        /// <summary>A new block of these elements (a block among them is one element, not its elements).</summary>
        internal static MathBlock Of(params IMathElement?[] elements)
        {
            var block = MathParts.New<MathBlock>();
            foreach (IMathElement? element in elements)
                MathElementItems.Add(block, element);
            return block;
        }

        private IMathElement?[] Elements => ItemList.Cast<IMathElement?>().ToArray();

        private void Ctor_001(IMathElement? mathElement) => MathElementItems.Add(this, mathElement);

        private void Ctor_002(IEnumerable<IMathElement?>? mathElements)
        {
            IMathElement?[] items = (mathElements ?? throw new ArgumentNullException(nameof(mathElements))).ToArray();
            if (items.Any(item => item == null))
                throw new ArgumentNullException(nameof(mathElements), "A math element list holds elements, not None.");
            foreach (IMathElement? item in items)
                MathElementItems.Add(this, item);
        }

        private IMathBlock Join_000(IMathElement? mathElement) => Of(Elements.Append(mathElement).ToArray());

        private IMathBlock Join_001(string? mathText) => Join_000(MathParts.Text(mathText));

        private IMathBlock JoinBlock_000(IMathBlock? other)
        {
            ArgumentNullException.ThrowIfNull(other);
            return Of(Elements.Concat(((StandInObject)other).ItemList.Cast<IMathElement?>()).ToArray());
        }

        private IMathDelimiter Enclose_000(char beginningCharacter, char endingCharacter) =>
            MathDelimiter.Around(new IMathElement?[] { this }, beginningCharacter, endingCharacter, '|');

        private IMathDelimiter Enclose_001(char beginningCharacter, char endingCharacter, char separatorCharacter) =>
            MathDelimiter.Around(Elements, beginningCharacter, endingCharacter, separatorCharacter);

        private IMathDelimiter IMathBlock_Enclose_000(char beginningCharacter, char endingCharacter, char separatorCharacter) =>
            Enclose_001(beginningCharacter, endingCharacter, separatorCharacter);

        private IMathDelimiter Delimit_000(char separatorCharacter) => MathDelimiter.Around(Elements, '(', ')', separatorCharacter);

        private IMathArray ToMathArray_000() => MathArray.Of(Elements);

        private IMathElement[] GetChildren_000() => MathParts.Children(this);

        private void Add_000(IMathElement? item) => MathElementItems.Add(this, item);

        private void Clear_000() => Items.Clear();

        private bool Contains_000(IMathElement? item) => Items.Contains(item);

        private void CopyTo_000(IMathElement?[]? array, int arrayIndex) => MathElementItems.CopyTo(this, array, arrayIndex);

        private bool Remove_000(IMathElement? item) => Items.TryRemove(item);

        private int IndexOf_000(IMathElement? item) => Items.IndexOf(item);

        private void Insert_000(int index, IMathElement? item) => MathElementItems.Insert(this, index, item);

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private void WriteAsMathMl_000(Stream? stream) => MathRendering.WriteMathMl(stream, MathRendering.MathMl(this));
    }

    public partial class MathBlockFactory
    {
        private IMathBlock CreateMathBlock_000() => MathParts.New<MathBlock>();

        private IMathBlock CreateMathBlock_001(IMathElement? mathElement) => MathBlock.Of(mathElement);

        private IMathBlock CreateMathBlock_002(IMathElementCollection? mathElements) =>
            MathBlock.Of(MathElementItems.Of(mathElements, nameof(mathElements)));
    }

    /// <summary>
    /// Blocks, one per line, centred as a group unless told otherwise; None
    /// is refused as a block. to_latex and write_as_math_ml give the whole
    /// paragraph (MathRendering).
    /// </summary>
    public partial class MathParagraph
    {
        internal static MathParagraph Of(IMathBlock? mathBlock)
        {
            var paragraph = MathParts.New<MathParagraph>();
            paragraph.Add_000(mathBlock);
            return paragraph;
        }

        private MathJustification Justification_Get() => MathParts.Stored(this, "Justification", MathJustification.CENTERED_AS_GROUP);

        private void Ctor_001(IMathBlock? mathBlock) => Add_000(mathBlock);

        private void Clear_000() => Items.Clear();

        private void Add_000(IMathBlock? mathBlock) => Items.Add(mathBlock);

        private bool Remove_000(IMathBlock? mathBlock) => Items.TryRemove(mathBlock);

        private bool Contains_000(IMathBlock? mathBlock) => Items.Contains(mathBlock);

        private int IndexOf_000(IMathBlock? mathBlock) => Items.IndexOf(mathBlock);

        private void Insert_000(int index, IMathBlock? mathBlock) => Items.Insert(index, mathBlock);

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private void WriteAsMathMl_000(Stream? stream) => MathRendering.WriteMathMl(stream, MathRendering.MathMl(this));

        private string ToLatex_000() => MathRendering.Latex(this);
    }

    public partial class MathParagraphFactory
    {
        private IMathParagraph CreateMathParagraph_000() => MathParts.New<MathParagraph>();

        private IMathParagraph CreateMathParagraph_001(IMathBlock? mathBlock) => MathParagraph.Of(mathBlock);
    }

    /// <summary>A matrix: its cells row by row in its items, each an empty block until filled; at least one row and one column.</summary>
    public partial class MathMatrix
    {
        internal static MathMatrix Of(int rowCount, int columnCount)
        {
            var matrix = MathParts.New<MathMatrix>();
            matrix.Shape(rowCount, columnCount);
            return matrix;
        }

        internal int Rows => MathParts.Stored(this, "RowCount", 0);

        internal int Columns => MathParts.Stored(this, "ColumnCount", 0);

        /// <summary>The cells, row by row.</summary>
        internal IEnumerable<object?[]> CellRows => ItemList.Chunk(Math.Max(1, Columns));

        private void Ctor_000(int rowCount, int columnCount) => Shape(rowCount, columnCount);

        private void Shape(int rowCount, int columnCount)
        {
            if (rowCount < 1 || columnCount < 1)
                throw new ArgumentOutOfRangeException(nameof(rowCount), $"A matrix of {rowCount} by {columnCount} cells has no cell.");
            if ((long)rowCount * columnCount > 10_000)
                throw new ArgumentOutOfRangeException(nameof(rowCount), $"A matrix of {rowCount} by {columnCount} cells is too large.");
            SetProperty("RowCount", rowCount);
            SetProperty("ColumnCount", columnCount);
            SetProperty("ColumnAlignments", Enumerable.Repeat((object?)MathHorizontalAlignment.CENTER, columnCount).ToArray());
            for (int k = 0; k < rowCount * columnCount; k++)
                Items.Add(MathParts.New<MathBlock>());
        }

        private object?[] Alignments => MathParts.Stored(this, "ColumnAlignments", Array.Empty<object?>());

        private MathHorizontalAlignment GetColumnAlignment_000(int columnIndex) =>
            (MathHorizontalAlignment)Alignments[CheckedColumn(columnIndex)]!;

        private void SetColumnAlignment_000(int columnIndex, MathHorizontalAlignment val) => SetColumnsAlignment_000(columnIndex, 1, val);

        private void SetColumnsAlignment_000(int columnIndex, uint columnsCount, MathHorizontalAlignment val)
        {
            CheckedColumn(columnIndex);
            if (columnsCount > Columns - columnIndex)
                throw new ArgumentOutOfRangeException(nameof(columnsCount), columnsCount,
                    $"{columnsCount} columns from column {columnIndex} are not in a matrix of {Columns} columns.");
            object?[] alignments = (object?[])Alignments.Clone();
            for (int k = 0; k < columnsCount; k++)
                alignments[columnIndex + k] = val;
            SetProperty("ColumnAlignments", alignments);
        }

        private void InsertRowBefore_000(int rowIndex) => InsertRow(CheckedRow(rowIndex));

        private void InsertRowAfter_000(int rowIndex) => InsertRow(CheckedRow(rowIndex) + 1);

        private void DeleteRow_000(int rowIndex)
        {
            CheckedRow(rowIndex);
            if (Rows == 1)
                throw new InvalidOperationException("A matrix keeps at least one row.");
            for (int c = 0; c < Columns; c++)
                Items.RemoveAt(rowIndex * Columns);
            SetProperty("RowCount", Rows - 1);
        }

        private void InsertColumnBefore_000(int columnIndex) => InsertColumn(CheckedColumn(columnIndex));

        private void InsertColumnAfter_000(int columnIndex) => InsertColumn(CheckedColumn(columnIndex) + 1);

        private void DeleteColumn_000(int columnIndex)
        {
            CheckedColumn(columnIndex);
            if (Columns == 1)
                throw new InvalidOperationException("A matrix keeps at least one column.");
            for (int r = Rows - 1; r >= 0; r--)
                Items.RemoveAt(r * Columns + columnIndex);
            SetProperty("ColumnAlignments", Alignments.Where((_, k) => k != columnIndex).ToArray());
            SetProperty("ColumnCount", Columns - 1);
        }

        private IMathElement[] GetChildren_000() => MathParts.Children(this);

        private void InsertRow(int rowIndex)
        {
            for (int c = 0; c < Columns; c++)
                Items.Insert(rowIndex * Columns, MathParts.New<MathBlock>());
            SetProperty("RowCount", Rows + 1);
        }

        private void InsertColumn(int columnIndex)
        {
            int columns = Columns + 1;
            for (int r = 0; r < Rows; r++)
                Items.Insert(r * columns + columnIndex, MathParts.New<MathBlock>());
            List<object?> alignments = Alignments.ToList();
            alignments.Insert(columnIndex, MathHorizontalAlignment.CENTER);
            SetProperty("ColumnAlignments", alignments.ToArray());
            SetProperty("ColumnCount", columns);
        }

        private int CheckedRow(int rowIndex) => rowIndex >= 0 && rowIndex < Rows ? rowIndex
            : throw new ArgumentOutOfRangeException(nameof(rowIndex), rowIndex, $"The matrix has {Rows} rows.");

        private int CheckedColumn(int columnIndex) => columnIndex >= 0 && columnIndex < Columns ? columnIndex
            : throw new ArgumentOutOfRangeException(nameof(columnIndex), columnIndex, $"The matrix has {Columns} columns.");
    }
}
