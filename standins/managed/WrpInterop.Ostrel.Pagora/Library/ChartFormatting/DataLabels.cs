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

        private string GetActualLabelText_000()
        {
            if (OverridingText.Of(this) is string text)
                return text;
            var parts = new List<string>();
            if (Setting<bool>("ShowSeriesName"))
                parts.Add(DataLabelContent.Text(LibraryCalls.Get(LibraryCalls.Get(Series, "Name"), "Data")));
            if (Setting<bool>("ShowCategoryName"))
                parts.Add(DataLabelContent.Text(LibraryCalls.Get(Category, "Value")));
            if (Setting<bool>("ShowValue"))
                parts.Add(DataLabelContent.Number(LibraryCalls.Get(PointValue, "Data"), NumberFormat));
            if (Setting<bool>("ShowLabelValueFromCell") && GetProperty<ChartDataCell>("ValueFromCell") is ChartDataCell cell)
                parts.Add(DataLabelContent.Text(cell.Value));
            return string.Join(Setting<string>("Separator") ?? ", ", parts);
        }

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

        private object? PointValue =>
            Point is ChartDataPoint point
                ? new[] { "Value", "YValue", "SizeValue" }.Select(name => LibraryCalls.Get(point, name)).FirstOrDefault(value => value != null)
                : null;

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
