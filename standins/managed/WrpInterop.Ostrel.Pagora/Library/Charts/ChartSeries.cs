using System;
using System.Collections.Generic;
using System.Globalization;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Charts
{
    /// <summary>
    /// The series of a chart's data. A series is added or inserted by chart
    /// type, named by a cell, by cells, by a text or not at all; every change
    /// regroups the series of the chart by type (ChartData.Regroup).
    /// </summary>
    public partial class ChartSeriesCollection
    {
        private IChartSeries Add_000(ChartType type) => Regrouped(Make.Add<ChartSeries>(this, Typed(type)));

        private IChartSeries Add_001(IChartDataCell? cellWithSeriesName, ChartType type) =>
            AddNamed(ChartDataCell.OfDeck(cellWithSeriesName, this, nameof(cellWithSeriesName)), type);

        private IChartSeries Add_002(IChartCellCollection? cellsWithSeriesName, ChartType type) =>
            AddNamed(ChartDataCell.OfDeck(cellsWithSeriesName, this, nameof(cellsWithSeriesName)), type);

        private IChartSeries Add_003(string? name, ChartType type) => AddNamed(name, type);

        /// <summary>A new series of `type` named by `name` (checked before it is added), appended.</summary>
        private ChartSeries AddNamed(object? name, ChartType type) => Regrouped(Make.Add<ChartSeries>(this, Typed(type)).Named(name));

        private IChartSeries Insert_000(int index, ChartType type) => Regrouped(Make.Insert<ChartSeries>(this, index, Typed(type)));

        private int IndexOf_000(IChartSeries? value) => Items.IndexOf(value);

        private void Remove_000(IChartSeries? value)
        {
            Items.Remove<ChartSeries>(value, nameof(value));
            Regroup();
        }

        private void RemoveAt_000(int index)
        {
            Items.RemoveAt(index);
            Regroup();
        }

        private void Clear_000()
        {
            Items.Clear();
            Regroup();
        }

        internal IEnumerable<ChartSeries> Series => Items.OfType<ChartSeries>();

        /// <summary>The type of a new series, checked first: a series has one type of a series group.</summary>
        private static (string, object?) Typed(ChartType type)
        {
            ChartTypeFamily.GroupOf(type);
            return ("Type", type);
        }

        private T Regrouped<T>(T result)
        {
            Regroup();
            return result;
        }

        private void Regroup() => (Owner as ChartData)?.Regroup();
    }

    /// <summary>
    /// A series: its type, name and points in its store; the settings of its
    /// group (gap, overlap, slices, bubbles, pie split) read from the series
    /// group that holds it.
    /// </summary>
    public partial class ChartSeries
    {
        private void Type_Set(ChartType value)
        {
            ChartTypeFamily.GroupOf(value);
            SetProperty("Type", value);
            Data?.Regroup();
        }

        private void PlotOnSecondAxis_Set(bool value)
        {
            SetProperty("PlotOnSecondAxis", value);
            Data?.Regroup();
        }

        private IChartSeriesGroup? ParentSeriesGroup_Get() => Group;

        private bool HasUpDownBars_Get() => GroupValue<bool>("HasUpDownBars");
        private int GapWidth_Get() => GroupValue<ushort>("GapWidth");
        private int GapDepth_Get() => GroupValue<ushort>("GapDepth");
        private ushort FirstSliceAngle_Get() => GroupValue<ushort>("FirstSliceAngle");
        private byte DoughnutHoleSize_Get() => GroupValue<byte>("DoughnutHoleSize");
        private sbyte Overlap_Get() => GroupValue<sbyte>("Overlap");
        private ushort SecondPieSize_Get() => GroupValue<ushort>("SecondPieSize");
        private bool HasSeriesLines_Get() => GroupValue<bool>("HasSeriesLines");
        private BubbleSizeRepresentationType BubbleSizeRepresentation_Get() => GroupValue<BubbleSizeRepresentationType>("BubbleSizeRepresentation");
        private double PieSplitPosition_Get() => GroupValue<double>("PieSplitPosition");
        private PieSplitType PieSplitBy_Get() => GroupValue<PieSplitType>("PieSplitBy");
        private bool IsColorVaried_Get() => GroupValue<bool>("IsColorVaried");
        private int BubbleSizeScale_Get() => GroupValue<int>("BubbleSizeScale");

        private IPieSplitCustomPointCollection? PieSplitCustomPoints_Get() =>
            Group == null ? null : LibraryCalls.Child<PieSplitCustomPointCollection>(Group, "PieSplitCustomPoints");

        internal ChartType SeriesType => GetProperty<ChartType>("Type");

        internal bool OnSecondAxis => GetProperty<bool>("PlotOnSecondAxis");

        internal ChartDataPointCollection Points => LibraryCalls.Child<ChartDataPointCollection>(this, "DataPoints");

        /// <summary>Names the series by a text, a cell or cells; None leaves it unnamed.</summary>
        internal ChartSeries Named(object? name)
        {
            StringChartValue value = LibraryCalls.Child<StringChartValue>(this, "Name");
            switch (name)
            {
                case string text:
                    value.AsLiteralString_Set(text);
                    break;
                case ChartDataCell cell:
                    value.SetFromOneCell_000(cell);
                    break;
                case ChartCellCollection cells:
                    value.AsCells_Set(cells);
                    break;
            }
            return this;
        }

        /// <summary>The one cell that names the series, if a cell names it.</summary>
        internal ChartDataCell? NameCell =>
            LibraryCalls.Kept<StringChartValue>(this, "Name") is StringChartValue name
                ? name.GetProperty<ChartDataCell>("AsCell")
                  ?? (name.GetProperty<ChartCellCollection>("AsCells")?.Cells.ToArray() is [ChartDataCell only] ? only : null)
                : null;

        /// <summary>The series' name as text ("" when it has none).</summary>
        internal string NameText =>
            Convert.ToString(LibraryCalls.Kept<StringChartValue>(this, "Name") is StringChartValue name ? LibraryCalls.Get(name, "Data") : null,
                             CultureInfo.InvariantCulture) ?? "";

        /// <summary>The series' point of index `index`, if it has one.</summary>
        internal ChartDataPoint? PointAt(uint index) =>
            Points.Items.OfType<ChartDataPoint>().FirstOrDefault(point => point.PointIndex == index);

        private ChartData? Data => Owners.FirstOf(this, typeof(ChartData), includeStart: false) as ChartData;

        private ChartSeriesGroup? Group => Data?.GroupOf(this);

        private T? GroupValue<T>(string property) => Group is { } group && LibraryCalls.Get(group, property) is T value ? value : default;
    }
}
