using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Charts
{
    /// <summary>
    /// Where a placeable chart element stands: its requested position and size
    /// in its store, its right and bottom edges following from them.
    /// </summary>
    internal static class ElementLayout
    {
        public static float Right(StandInObject element) => element.GetProperty<float>("X") + element.GetProperty<float>("Width");

        public static float Bottom(StandInObject element) => element.GetProperty<float>("Y") + element.GetProperty<float>("Height");

        /// <summary>True while none of the position and size has been set.</summary>
        public static bool IsAutomatic(StandInObject element) =>
            !(element.PropertyStore.ContainsKey("X") || element.PropertyStore.ContainsKey("Y")
              || element.PropertyStore.ContainsKey("Width") || element.PropertyStore.ContainsKey("Height"));
    }

    public partial class ChartPlotArea
    {
        private float Right_Get() => ElementLayout.Right(this);
        private float Bottom_Get() => ElementLayout.Bottom(this);
        private bool IsLocationAutocalculated_Get() => ElementLayout.IsAutomatic(this);
    }

    public partial class ChartTitle
    {
        private float Right_Get() => ElementLayout.Right(this);
        private float Bottom_Get() => ElementLayout.Bottom(this);
    }

    public partial class Legend
    {
        private float Right_Get() => ElementLayout.Right(this);
        private float Bottom_Get() => ElementLayout.Bottom(this);
    }

    public partial class DataLabel
    {
        private float Right_Get() => ElementLayout.Right(this);
        private float Bottom_Get() => ElementLayout.Bottom(this);
    }
}
