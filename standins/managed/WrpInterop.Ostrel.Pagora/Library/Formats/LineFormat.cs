using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>
    /// A line format. Its custom dash pattern is a float[] in the store, read
    /// from the array or Python sequence given during the call and, like
    /// every float array the store keeps, taken and handed out as a copy;
    /// setting one makes the dash style CUSTOM. The document keeps it with
    /// the format's other values.
    /// </summary>
    public partial class LineFormat
    {
        private void CustomDashPattern_Set(float[]? value)
        {
            SetProperty("CustomDashPattern", value);
            if (value != null)
                SetProperty("DashStyle", LineDashStyle.CUSTOM);
        }

        /// <summary>Equal when both hold the same values.</summary>
        private bool Equals_000(ILineFormat? lineFormat) => lineFormat is LineFormat other && FormatValues.Same(this, other);
    }
}

namespace Ostrel.StandIn.Unregistered
{
    /// <summary>Two effective line formats are equal when they hold the same values.</summary>
    internal sealed partial class ILineFormatEffectiveDataImpl
    {
        private bool Equals_000(Ostrel.Pagora.ILineFormatEffectiveData? lf) => lf is ILineFormatEffectiveDataImpl other && FormatValues.Same(this, other);
    }
}
