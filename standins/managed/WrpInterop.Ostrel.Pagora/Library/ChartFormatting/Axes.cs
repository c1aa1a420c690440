using System;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Charts
{
    /// <summary>A chart has a series axis only where the library makes one (3-D charts); the stand-in makes none.</summary>
    [OptionalObject("SeriesAxis")]
    public partial interface IAxesManager
    {
    }

    /// <summary>
    /// The axes of a chart: the primary axes always, the secondary axes while
    /// some series of the chart is plotted on the second axis.
    /// </summary>
    public partial class AxesManager
    {
        private IAxis? SecondaryHorizontalAxis_Get() => HasSecondAxis ? LibraryCalls.Child<Axis>(this, "SecondaryHorizontalAxis") : null;

        private IAxis? SecondaryVerticalAxis_Get() => HasSecondAxis ? LibraryCalls.Child<Axis>(this, "SecondaryVerticalAxis") : null;

        private bool HasSecondAxis =>
            Owners.FirstOf(this, typeof(Chart), includeStart: false) is Chart chart
            && LibraryCalls.Kept<ChartData>(chart, "ChartData") is ChartData data
            && data.SeriesCollection.Series.Any(series => series.OnSecondAxis);
    }

    /// <summary>
    /// A new axis is visible and scales itself, with a logarithmic base of 10
    /// ready. Left to decide its category axis type, an axis is a date axis
    /// when its chart has categories and every one of them is a date, else a
    /// text axis.
    /// </summary>
    public partial class Axis
    {
        private void SetCategoryAxisTypeAutomatically_000() =>
            SetProperty("CategoryAxisType", CategoriesAreDates ? CategoryAxisType.DATE : CategoryAxisType.TEXT);

        private bool CategoriesAreDates =>
            Owners.FirstOf(this, typeof(Chart), includeStart: false) is Chart chart
            && LibraryCalls.Kept<ChartData>(chart, "ChartData") is ChartData data
            && data.CategoryCollection.Items.OfType<ChartCategory>().Select(category => LibraryCalls.Get(category, "Value")).ToArray()
                is { Length: > 0 } values
            && values.All(value => value is DateTime or DateTimeOffset or DateOnly);

        protected internal override void OnMade()
        {
            base.OnMade();
            SetProperty("IsVisible", true);
            foreach (string automatic in new[] { "IsAutomaticMaxValue", "IsAutomaticMinValue", "IsAutomaticMajorUnit", "IsAutomaticMinorUnit" })
                SetProperty(automatic, true);
            SetProperty("LogBase", 10.0);
        }
    }
}
