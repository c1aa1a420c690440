using System;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Charts
{
    /// <summary>
    /// The categories of a chart's data: each added from a cell or from a
    /// value (a literal), appended and returned.
    /// </summary>
    public partial class ChartCategoryCollection
    {
        private IChartCategory Add_000(IChartDataCell? chartDataCell) =>
            Make.Add<ChartCategory>(this, ("AsCell", ChartDataCell.OfDeck(chartDataCell, this, nameof(chartDataCell))
                                                     ?? throw new ArgumentNullException(nameof(chartDataCell))));

        private IChartCategory Add_001(object? value) => Make.Add<ChartCategory>(this, ("AsLiteral", value));

        private int IndexOf_000(IChartCategory? value) => Items.IndexOf(value);

        private void Remove_000(IChartCategory? value) => Items.Remove<ChartCategory>(value, nameof(value));

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private void Clear_000() => Items.Clear();

        /// <summary>The most grouping levels any category has.</summary>
        private int GroupingLevelCount_Get() =>
            Items.OfType<ChartCategory>().Select(category => category.Levels?.Items.Count ?? 0).DefaultIfEmpty(0).Max();
    }

    /// <summary>
    /// A category holds a cell or a literal: setting one drops the other;
    /// its value reads and writes the cell's value, or the literal.
    /// </summary>
    public partial class ChartCategory
    {
        private void Remove_000() => ItemCollection.RemoveOwn<ChartCategoryCollection>(this);

        private bool UseCell_Get() => Cell != null;

        private void AsCell_Set(IChartDataCell? cell)
        {
            ChartDataCell.OfDeck(cell, this, nameof(cell));
            PropertyStore.Remove("AsLiteral");
            SetProperty("AsCell", cell);
        }

        private void AsLiteral_Set(object? value)
        {
            PropertyStore.Remove("AsCell");
            SetProperty("AsLiteral", value);
        }

        private object? Value_Get() => Cell is ChartDataCell cell ? cell.Value : GetProperty<object>("AsLiteral");

        private void Value_Set(object? value)
        {
            if (Cell is ChartDataCell cell)
                cell.WithValue(value);
            else
                AsLiteral_Set(value);
        }

        internal ChartDataCell? Cell => GetProperty<ChartDataCell>("AsCell");

        internal ChartCategoryLevelsManager? Levels => LibraryCalls.Kept<ChartCategoryLevelsManager>(this, "GroupingLevels");
    }

    /// <summary>
    /// The grouping cells of a category, by level: level k is the cell k + 1
    /// columns left of the category's cell. A category of literals has none.
    /// </summary>
    public partial class ChartCategoryLevelsManager
    {
        private void SetGroupingItem_000(int level, object? value)
        {
            ChartDataCell cell = Category.Cell ?? throw new InvalidOperationException(
                "A category holding a literal has no grouping cells: give it a cell first.");
            ChartDataWorksheet sheet = cell.Sheet ?? throw new InvalidOperationException("The category's cell has no worksheet.");
            if (level < 0 || level >= cell.Address.Column)
                throw new ArgumentOutOfRangeException(nameof(level), level,
                    $"The category's cell has {cell.Address.Column} columns on its left for grouping levels.");
            for (int k = Items.Count; k <= level; k++)
                Items.Add(sheet.Cell(cell.Address.Row, cell.Address.Column - k - 1));
            ((ChartDataCell)Items[level]!).WithValue(value);
        }

        /// <summary>Empties the level's cell; the last level goes altogether.</summary>
        private void DeleteGroupingItem_000(int level)
        {
            ((ChartDataCell)Items[level]!).WithValue(null);
            while (Items.Count > 0 && ((ChartDataCell)Items[Items.Count - 1]!).Value == null)
                Items.RemoveAt(Items.Count - 1);
        }

        private ChartCategory Category => Owner as ChartCategory ?? throw new InvalidOperationException(
            "The grouping levels belong to no category.");
    }
}
