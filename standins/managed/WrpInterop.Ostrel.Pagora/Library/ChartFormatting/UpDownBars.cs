using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Charts
{
    /// <summary>
    /// The up-down bars of a series group. Whether the group has them is
    /// also the group's setting, which its series read.
    /// </summary>
    public partial class UpDownBarsManager
    {
        private void HasUpDownBars_Set(bool value)
        {
            SetProperty("HasUpDownBars", value);
            (Owner as ChartSeriesGroup)?.SetProperty("HasUpDownBars", value);
        }
    }
}
