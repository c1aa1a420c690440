using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Effects
{
    /// <summary>
    /// The image transform operations of a picture: each add method makes the
    /// operation holding the values it was given (read back through the
    /// operation's effective view where the operation itself does not show
    /// them), appends it and returns it; the list members are the generic
    /// collection's, over the same items.
    /// </summary>
    [EffectiveData(typeof(IImageTransformOCollectionEffectiveData))]
    public partial class ImageTransformOperationCollection
    {
        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private IAlphaBiLevel AddAlphaBiLevelEffect_000(float threshold) => Make.Add<AlphaBiLevel>(this, ("Threshold", threshold));

        private IAlphaCeiling AddAlphaCeilingEffect_000() => Make.Add<AlphaCeiling>(this);

        private IAlphaFloor AddAlphaFloorEffect_000() => Make.Add<AlphaFloor>(this);

        private IAlphaInverse AddAlphaInverseEffect_000() => Make.Add<AlphaInverse>(this);

        private IAlphaModulate AddAlphaModulateEffect_000() => Make.Add<AlphaModulate>(this);

        private IAlphaModulateFixed AddAlphaModulateFixedEffect_000(float amount) => Make.Add<AlphaModulateFixed>(this, ("Amount", amount));

        private IAlphaReplace AddAlphaReplaceEffect_000(float alpha) => Make.Add<AlphaReplace>(this, ("Alpha", alpha));

        private IBiLevel AddBiLevelEffect_000(float threshold) => Make.Add<BiLevel>(this, ("Threshold", threshold));

        private IBlur AddBlurEffect_000(double radius, bool grow) => Make.Add<Blur>(this, ("Radius", radius), ("Grow", grow));

        private IColorChange AddColorChangeEffect_000() => Make.Add<ColorChange>(this);

        private IColorReplace AddColorReplaceEffect_000() => Make.Add<ColorReplace>(this);

        private IDuotone AddDuotoneEffect_000() => Make.Add<Duotone>(this);

        private IFillOverlay AddFillOverlayEffect_000() => Make.Add<FillOverlay>(this);

        private IGrayScale AddGrayScaleEffect_000() => Make.Add<GrayScale>(this);

        private IHSL AddHSLEffect_000(float hue, float saturation, float luminance) =>
            Make.Add<HSL>(this, ("Hue", hue), ("Saturation", saturation), ("Luminance", luminance));

        private ILuminance AddLuminanceEffect_000(float brightness, float contrast) =>
            Make.Add<Luminance>(this, ("Brightness", brightness), ("Contrast", contrast));

        private ITint AddTintEffect_000(float hue, float amount) => Make.Add<Tint>(this, ("Hue", hue), ("Amount", amount));

        private IBrightnessContrast AddBrightnessContrastEffect_000(float brightness, float contrast) =>
            Make.Add<BrightnessContrast>(this, ("Brightness", brightness), ("Contrast", contrast));
    }

    /// <summary>
    /// Makes stand-alone operations, each holding the values it was given, as
    /// the collection's add methods do.
    /// </summary>
    public partial class ImageTransformOperationFactory
    {
        private IAlphaBiLevel CreateAlphaBiLevel_000(float threshold) => Make.New<AlphaBiLevel>(null, ("Threshold", threshold));

        private IAlphaCeiling CreateAlphCeiling_000() => Make.New<AlphaCeiling>(null);

        private IAlphaFloor CreateAlphaFloor_000() => Make.New<AlphaFloor>(null);

        private IAlphaInverse CreateAlphaInverse_000() => Make.New<AlphaInverse>(null);

        private IAlphaModulate CreateAlphaModulate_000() => Make.New<AlphaModulate>(null);

        private IAlphaModulateFixed CreateAlphaModulateFixed_000(float amount) => Make.New<AlphaModulateFixed>(null, ("Amount", amount));

        private IAlphaReplace CreateAlphaReplace_000(float alpha) => Make.New<AlphaReplace>(null, ("Alpha", alpha));

        private IBiLevel CreateBiLevel_000(float threshold) => Make.New<BiLevel>(null, ("Threshold", threshold));

        private IBlur CreateBlur_000(double radius, bool grow) => Make.New<Blur>(null, ("Radius", radius), ("Grow", grow));

        private IColorChange CreateColorChange_000() => Make.New<ColorChange>(null);

        private IColorReplace CreateColorReplace_000() => Make.New<ColorReplace>(null);

        private IDuotone CreateDuotone_000() => Make.New<Duotone>(null);

        private IFillOverlay CreateFillOverlay_000() => Make.New<FillOverlay>(null);

        private IGrayScale CreateGrayScale_000() => Make.New<GrayScale>(null);

        private IHSL CreateHSL_000(float hue, float saturation, float luminance) =>
            Make.New<HSL>(null, ("Hue", hue), ("Saturation", saturation), ("Luminance", luminance));

        private ILuminance CreateLuminance_000(float brightness, float contrast) =>
            Make.New<Luminance>(null, ("Brightness", brightness), ("Contrast", contrast));

        private ITint CreateTint_000(float hue, float amount) => Make.New<Tint>(null, ("Hue", hue), ("Amount", amount));
    }

    /// <summary>Makes stand-alone shape effects with the values of a new effect.</summary>
    public partial class EffectFactory
    {
        private IGlow CreateGlow_000() => Make.New<Glow>(null);

        private IInnerShadow CreateInnerShadow_000() => Make.New<InnerShadow>(null);

        private IOuterShadow CreateOuterShadow_000() => Make.New<OuterShadow>(null);

        private IPresetShadow CreatePresetShadow_000() => Make.New<PresetShadow>(null);

        private IReflection CreateReflection_000() => Make.New<Reflection>(null);

        private ISoftEdge CreateSoftEdge_000() => Make.New<SoftEdge>(null);
    }
}
