using Ostrel.Pagora.Effects;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The effects of a format: each one an object of the effects module kept
    /// in the property of its name, or absent (null). Enabling an absent
    /// effect stores a new one (an effect already there is kept with its
    /// settings), disabling clears it; the blur has no enabling method:
    /// set_blur_effect makes it or updates the one there. The effective view
    /// is its values resolved (EffectiveData), an absent effect read as None.
    /// </summary>
    public partial class EffectFormat : IEffectiveSource
    {
        private static readonly string[] EffectProperties =
        {
            "BlurEffect", "FillOverlayEffect", "GlowEffect", "InnerShadowEffect", "OuterShadowEffect",
            "PresetShadowEffect", "ReflectionEffect", "SoftEdgeEffect",
        };

        private void SetBlurEffect_000(double radius, bool grow)
        {
            StandInObject blur = Enable<Blur>("BlurEffect");
            blur.SetProperty("Radius", radius);
            blur.SetProperty("Grow", grow);
        }

        private void EnableFillOverlayEffect_000() => Enable<FillOverlay>("FillOverlayEffect");

        private void EnableGlowEffect_000() => Enable<Glow>("GlowEffect");

        private void EnableInnerShadowEffect_000() => Enable<InnerShadow>("InnerShadowEffect");

        private void EnableOuterShadowEffect_000() => Enable<OuterShadow>("OuterShadowEffect");

        private void EnablePresetShadowEffect_000() => Enable<PresetShadow>("PresetShadowEffect");

        private void EnableReflectionEffect_000() => Enable<Reflection>("ReflectionEffect");

        private void EnableSoftEdgeEffect_000() => Enable<SoftEdge>("SoftEdgeEffect");

        private void DisableBlurEffect_000() => SetProperty("BlurEffect", null);

        private void DisableFillOverlayEffect_000() => SetProperty("FillOverlayEffect", null);

        private void DisableGlowEffect_000() => SetProperty("GlowEffect", null);

        private void DisableInnerShadowEffect_000() => SetProperty("InnerShadowEffect", null);

        private void DisableOuterShadowEffect_000() => SetProperty("OuterShadowEffect", null);

        private void DisablePresetShadowEffect_000() => SetProperty("PresetShadowEffect", null);

        private void DisableReflectionEffect_000() => SetProperty("ReflectionEffect", null);

        private void DisableSoftEdgeEffect_000() => SetProperty("SoftEdgeEffect", null);

        private bool IsNoEffects_Get() => System.Array.TrueForAll(EffectProperties, name => GetProperty<object>(name) == null);

        /// <summary>An effect not enabled reads None in the view, rather than a new default effect.</summary>
        void IEffectiveSource.CompleteEffective(StandInObject effective)
        {
            foreach (string property in EffectProperties)
                effective.PropertyStore.TryAdd(property, null);
        }

        /// <summary>The effect kept under `property`, a new T stored there when there is none.</summary>
        private StandInObject Enable<T>(string property) where T : StandInObject
        {
            if (GetProperty<StandInObject>(property) is StandInObject kept && kept is T)
                return kept;
            T made = Make.New<T>(this);
            SetProperty(property, made);
            return made;
        }
    }
}
