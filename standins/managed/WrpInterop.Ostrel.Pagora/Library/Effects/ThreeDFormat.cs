using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>The effective view of a 3-D format: a snapshot, its bevels, camera and light rig as effective views, its colours as colours.</summary>
    public partial class ThreeDFormat
    {
        private IThreeDFormatEffectiveData GetEffective_000() => (IThreeDFormatEffectiveData)EffectiveViews.Of(this);
    }
}
