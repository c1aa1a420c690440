using Ostrel.StandIn.Library;

namespace Ostrel.Pagora.Effects
{
    // The effective view of an operation or a shape effect is a snapshot of
    // its values with its colours resolved to Color values and its fill to
    // the fill's effective data (EffectiveData); later changes do not reach
    // a view taken before.

    public partial class ImageTransformOperation
    {
        private IEffectEffectiveData GetEffective_000() => (IEffectEffectiveData)EffectiveData.Of(this);
    }

    public partial class Glow
    {
        private IGlowEffectiveData GetEffective_000() => (IGlowEffectiveData)EffectiveData.Of(this);
    }

    public partial class SoftEdge
    {
        private ISoftEdgeEffectiveData GetEffective_000() => (ISoftEdgeEffectiveData)EffectiveData.Of(this);
    }

    public partial class InnerShadow
    {
        private IInnerShadowEffectiveData GetEffective_000() => (IInnerShadowEffectiveData)EffectiveData.Of(this);
    }

    public partial class OuterShadow
    {
        private IOuterShadowEffectiveData GetEffective_000() => (IOuterShadowEffectiveData)EffectiveData.Of(this);
    }

    public partial class PresetShadow
    {
        private IPresetShadowEffectiveData GetEffective_000() => (IPresetShadowEffectiveData)EffectiveData.Of(this);
    }

    public partial class Reflection
    {
        private IReflectionEffectiveData GetEffective_000() => (IReflectionEffectiveData)EffectiveData.Of(this);
    }
}
