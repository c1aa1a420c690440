using System;
using System.Collections.Generic;
using System.Globalization;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Charts
{
    /// <summary>A series' label collection leads back to its series.</summary>
    [BackReference("ParentSeries", typeof(IChartSeries))]
    public partial interface IDataLabelCollection
    {
    }

    /// <summary>
    /// The labels of a series: the API cannot add to them, so a new
    /// collection holds the label of every point the series has (the same
    /// objects as the points' `label`). Its default format says what every
    /// label shows where the label's own format does not say otherwise.
    /// </summary>
    public partial class DataLabelCollection
    {
        protected internal override void OnMade()
        {
            base.OnMade();
            if (Owner is ChartSeries series)
            {
                foreach (ChartDataPoint point in series.Points.Items.OfType<ChartDataPoint>())
                    Items.Add(LibraryCalls.Child<DataLabel>(point, "Label"));
            }
        }

        private void Hide_000()
        {
            DataLabelContent.Hide(DefaultFormat);
            foreach (DataLabel label in Labels)
                label.Hide_000();
        }

        private int IndexOf_000(IDataLabel? value) => Items.IndexOf(value);

        private bool IsVisible_Get() => Labels.Any(label => label.IsVisible_Get());

        private int CountOfVisibleDataLabels_Get() => Labels.Count(label => label.IsVisible_Get());

        internal DataLabelFormat DefaultFormat => LibraryCalls.Child<DataLabelFormat>(this, "DefaultDataLabelFormat");

        private IEnumerable<DataLabel> Labels => Items.OfType<DataLabel>();
    }

    /// <summary>
    /// The label of a data point. What it shows follows its own format, then
    /// its series' default format; its text is the overriding text when it
    /// has one, else the parts shown (series name, category name, value, the
    /// value from its cell) joined by the separator.
    /// </summary>
    public partial class DataLabel
    {
        /// <summary>A label made from Python belongs to the data point it is made for.</summary>
        private void Ctor_000(IChartDataPoint? parentImmediate)
        {
            Owner = parentImmediate as StandInObject ?? throw new ArgumentNullException(nameof(parentImmediate));
        }

        internal void Hide_000() => DataLabelContent.Hide(Format);

        internal bool IsVisible_Get() => DataLabelContent.Flags.Any(Setting<bool>);

        /// <summary>
        /// The overriding text when the label has one, else the part of every
        /// show flag that is on (DataLabelContent.Parts), in that order,
        /// joined by the separator.
        /// </summary>
        private string GetActualLabelText_000() =>
            OverridingText.Of(this) as string ??
            string.Join(Setting<string>("Separator") ?? ", ",
                        DataLabelContent.Parts.Where(part => Setting<bool>(part.Flag))
                                        .Select(part => part.Text(this)).OfType<string>());

        /// <summary>The name of the label's series, as its name cells give it.</summary>
        internal string? SeriesName => Series is ChartSeries series ? DataLabelContent.Text(LibraryCalls.Get(LibraryCalls.Get(series, "Name"), "Data")) : null;

        /// <summary>The name of the label's category.</summary>
        internal string? CategoryName => Category is object category ? DataLabelContent.Text(LibraryCalls.Get(category, "Value")) : null;

        /// <summary>The label's value, in its number format.</summary>
        internal string? ValueText => PointValue is object value ? DataLabelContent.Number(LibraryCalls.Get(value, "Data"), NumberFormat) : null;

        /// <summary>The share of the label's value in the values of its series, as a whole percentage ("25%").</summary>
        internal string? Percentage
        {
            get
            {
                if (Series is not ChartSeries series || DataLabelContent.Numeric(LibraryCalls.Get(PointValue, "Data")) is not double own)
                    return null;
                double total = series.Points.Items.OfType<ChartDataPoint>()
                                     .Select(point => DataLabelContent.Numeric(LibraryCalls.Get(ValueOf(point), "Data")) ?? 0)
                                     .Sum(Math.Abs);
                return total == 0 ? null : (Math.Abs(own) / total).ToString("0%", CultureInfo.InvariantCulture);
            }
        }

        /// <summary>The bubble size of the label's point.</summary>
        internal string? BubbleSize =>
            Point is ChartDataPoint point && LibraryCalls.Get(point, "BubbleSize") is object size
                ? DataLabelContent.Number(LibraryCalls.Get(size, "Data"), NumberFormat)
                : null;

        /// <summary>The value of the cell the label shows, when it shows one.</summary>
        internal string? CellText => GetProperty<ChartDataCell>("ValueFromCell") is ChartDataCell cell ? DataLabelContent.Text(cell.Value) : null;

        private DataLabelFormat Format => LibraryCalls.Child<DataLabelFormat>(this, "DataLabelFormat");

        /// <summary>The label's own number format, none while it follows the source's.</summary>
        private string? NumberFormat => Setting<bool>("IsNumberFormatLinkedToSource") ? null : Setting<string>("NumberFormat");

        /// <summary>A setting of the label's own format, else of its series' default format.</summary>
        private T? Setting<T>(string name)
        {
            if (Format.PropertyStore.TryGetValue(name, out object? own))
                return own is T value ? value : default;
            return SeriesLabels is DataLabelCollection labels ? labels.DefaultFormat.GetProperty<T>(name) : default;
        }

        private ChartDataPoint? Point => Owners.FirstOf(this, typeof(ChartDataPoint), includeStart: false) as ChartDataPoint;

        private ChartSeries? Series => Owners.FirstOf(this, typeof(ChartSeries), includeStart: false) as ChartSeries;

        private DataLabelCollection? SeriesLabels => Series is ChartSeries series ? LibraryCalls.Kept<DataLabelCollection>(series, "Labels") : null;

        private object? PointValue => Point is ChartDataPoint point ? ValueOf(point) : null;

        /// <summary>The value a point shows: its value, else its y value, else its size.</summary>
        private static object? ValueOf(ChartDataPoint point) =>
            new[] { "Value", "YValue", "SizeValue" }.Select(name => LibraryCalls.Get(point, name)).FirstOrDefault(value => value != null);

        private object? Category =>
            Point is ChartDataPoint point && Owners.FirstOf(point, typeof(ChartData), includeStart: false) is ChartData data
            && point.PointIndex < data.CategoryCollection.Items.Count
                ? data.CategoryCollection.Items[(int)point.PointIndex]
                : null;
    }
}

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora;
    using Ostrel.Pagora.Charts;

    /// <summary>The show flags of a label format and how the shown parts read as text.</summary>
    internal static class DataLabelContent
    {
        public static readonly string[] Flags =
        {
            "ShowLegendKey", "ShowValue", "ShowCategoryName", "ShowSeriesName", "ShowPercentage", "ShowBubbleSize",
            "ShowLabelValueFromCell",
        };

        /// <summary>The text each show flag adds to a label, in the order a label shows them; the legend key adds none.</summary>
        public static readonly (string Flag, Func<DataLabel, string?> Text)[] Parts =
        {
            ("ShowSeriesName", label => label.SeriesName),
            ("ShowCategoryName", label => label.CategoryName),
            ("ShowValue", label => label.ValueText),
            ("ShowPercentage", label => label.Percentage),
            ("ShowBubbleSize", label => label.BubbleSize),
            ("ShowLabelValueFromCell", label => label.CellText),
        };

        /// <summary>A value as a number, null when it is none.</summary>
        public static double? Numeric(object? value) => value switch
        {
            double number => number,
            float number => number,
            int number => number,
            decimal number => (double)number,
            _ => null,
        };

        public static void Hide(DataLabelFormat format)
        {
            foreach (string flag in Flags)
                format.SetProperty(flag, false);
        }

        public static string Text(object? value) => Convert.ToString(value, CultureInfo.InvariantCulture) ?? "";

        /// <summary>
        /// A value shown in a number format ("0.0", "0%"; the stand-in knows
        /// the formats .NET reads alike); any other format, or a value that
        /// is no number, shows as it is.
        /// </summary>
        public static string Number(object? value, string? format)
        {
            if (string.IsNullOrEmpty(format) || value is not double number)
                return Text(value);
            try
            {
                return number.ToString(format, CultureInfo.InvariantCulture);
            }
            catch (FormatException)
            {
                return Text(value);
            }
        }
    }
}
