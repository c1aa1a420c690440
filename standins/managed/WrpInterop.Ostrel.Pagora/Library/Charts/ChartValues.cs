using System;
using System.Globalization;
using System.Linq;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Charts
{
    /// <summary>
    /// A chart value holds a literal or refers to workbook cells; its
    /// data_source_type says which. Setting a cell, cells or a literal
    /// switches to that source; `data` reads and writes through the source:
    /// the cell's value, the cells' values joined, or the literal. The four
    /// classes share these members through their base.
    /// </summary>
    public partial class BaseChartValue
    {
        private object? Data_Get() => Source switch
        {
            DataSourceType.WORKSHEET => Cell?.Value ?? CellsText,
            DataSourceType.STRING_LITERALS => GetProperty<string>("AsLiteralString"),
            _ => GetProperty<double>("AsLiteralDouble"),
        };

        /// <summary>Writes into the cell the value refers to, else keeps the value as a literal of its kind.</summary>
        private void Data_Set(object? value)
        {
            if (Source == DataSourceType.WORKSHEET && Cell is ChartDataCell cell)
                cell.WithValue(value);
            else if (value is string text && this is not DoubleChartValue)
                AsLiteralString_Set(text);
            else
                AsLiteralDouble_Set(value is null ? 0.0 : Convert.ToDouble(value, CultureInfo.InvariantCulture));
        }

        internal void AsCell_Set(IChartDataCell? cell) => Refer("AsCell", cell);

        internal void AsCells_Set(IChartCellCollection? cells) => Refer("AsCells", cells);

        internal void AsLiteralDouble_Set(double value) => Keep(DataSourceType.DOUBLE_LITERALS, "AsLiteralDouble", value);

        internal void AsLiteralString_Set(string? value) => Keep(DataSourceType.STRING_LITERALS, "AsLiteralString", value);

        internal void SetFromOneCell_000(IChartDataCell? cell) =>
            AsCells_Set(ChartCellCollection.Of(this, new[] { cell as ChartDataCell ?? throw new ArgumentNullException(nameof(cell)) }));

        /// <summary>The value as a number: an empty value is 0, text must read as a number.</summary>
        private double ToDouble_000() => Data_Get() is { } value ? Convert.ToDouble(value, CultureInfo.InvariantCulture) : 0.0;

        private string ToString_000() => Convert.ToString(Data_Get(), CultureInfo.InvariantCulture) ?? "";

        private string GetCellsAddressInWorkbook_000() =>
            Cell?.WorkbookAddress ?? Cells?.GetCellsAddress_000() ?? "";

        private DataSourceType Source => GetProperty<DataSourceType>("DataSourceType");

        private ChartDataCell? Cell => GetProperty<ChartDataCell>("AsCell");

        private ChartCellCollection? Cells => GetProperty<ChartCellCollection>("AsCells");

        private string? CellsText => Cells is ChartCellCollection cells ? string.Join(" ", cells.Cells.Select(c => c.Text)) : null;

        /// <summary>Refers to a cell or cells, dropping the other reference.</summary>
        private void Refer(string property, object? cells)
        {
            ChartDataCell.OfDeck(cells, this, property == "AsCell" ? "cell" : "cells");
            PropertyStore.Remove(property == "AsCell" ? "AsCells" : "AsCell");
            SetProperty(property, cells);
            SetProperty("DataSourceType", DataSourceType.WORKSHEET);
        }

        private void Keep(DataSourceType source, string property, object? value)
        {
            SetProperty(property, value);
            SetProperty("DataSourceType", source);
        }

        /// <summary>A new value of type T, belonging to `owner`, holding a cell, a number or a text.</summary>
        internal static T Holding<T>(StandInObject owner, object? value) where T : BaseChartValue
        {
            T made = Make.New<T>(owner);
            switch (value)
            {
                case ChartDataCell cell:
                    made.AsCell_Set(cell);
                    break;
                case string text:
                    made.AsLiteralString_Set(text);
                    break;
                case null:
                    throw new ArgumentNullException(nameof(value), "A chart value takes a cell or a literal, not None.");
                default:
                    made.AsLiteralDouble_Set(Convert.ToDouble(value, CultureInfo.InvariantCulture));
                    break;
            }
            return made;
        }
    }
}
