using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora;
    using Ostrel.Pagora.Charts;

    /// <summary>
    /// A data point, a trendline and error bars hold their format as every
    /// other chart element does: a format of their own, made on the first
    /// read and kept; a format set in its place is the one read back.
    /// </summary>
    internal static class ElementFormats
    {
        public static IFormat Of(StandInObject element) =>
            element.GetProperty<IFormat>("Format") ?? LibraryCalls.Child<Format>(element, "Format");
    }
}

namespace Ostrel.Pagora.Charts
{
    public partial class ChartDataPoint
    {
        private IFormat Format_Get() => ElementFormats.Of(this);
    }

    public partial class Trendline
    {
        private IFormat Format_Get() => ElementFormats.Of(this);
    }

    public partial class ErrorBarsFormat
    {
        private IFormat Format_Get() => ElementFormats.Of(this);
    }
}
