using System;
using System.Drawing;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>
    /// An editable colour, one small model: the colour itself is kept under
    /// "Color", with how it was given under "ColorType" and, for a preset,
    /// system or scheme colour, the member under its property. Every setter
    /// updates all three, so each form reads what the last one set: red,
    /// green and blue as bytes, as fractions of 1 (float_r ...), and hue (in
    /// degrees), saturation and luminance (fractions of 1); a component that
    /// is not a number (NaN) is refused, the colour left as it was. A scheme
    /// colour reads the colour of its slot in the colour scheme its owner
    /// shows (ThemeResolution), so it follows a change of the deck's theme.
    /// A colour nothing has set is black of type NOT_DEFINED.
    /// </summary>
    public partial class ColorFormat
    {
        /// <summary>The colour as it is now: for a scheme colour, the theme's colour of its slot where there is one.</summary>
        internal Color CurrentColor =>
            Member(ColorType.NOT_DEFINED) == ColorType.SCHEME && ThemeResolution.SchemeColorAt(this, Member(SchemeColor.NOT_DEFINED)) is Color themed
                ? themed
                : PropertyStore.TryGetValue("Color", out object? value) && value is Color color ? color : Color.Black;

        /// <summary>Sets the colour from a drawing value, as `color` does.</summary>
        internal void SetColor(Color color) => Assign(ColorType.RGB, color, null);

        private Color Color_Get() => CurrentColor;

        private void Color_Set(Color value) => SetColor(value);

        private void PresetColor_Set(PresetColor value) => SetPreset(value);

        internal void SetPreset(PresetColor value) => Assign(ColorType.PRESET, ColorNames.Preset(value), value);

        private void SystemColor_Set(SystemColor value) => Assign(ColorType.SYSTEM, ColorNames.System(value), value);

        private void SchemeColor_Set(SchemeColor value) => SetScheme(value);

        internal void SetScheme(SchemeColor value) => Assign(ColorType.SCHEME, ColorNames.Scheme(value), value);

        private byte R_Get() => CurrentColor.R;

        private void R_Set(byte value) => SetColor(WithChannel(0, value));

        private byte G_Get() => CurrentColor.G;

        private void G_Set(byte value) => SetColor(WithChannel(1, value));

        private byte B_Get() => CurrentColor.B;

        private void B_Set(byte value) => SetColor(WithChannel(2, value));

        private float FloatR_Get() => CurrentColor.R / 255f;

        private void FloatR_Set(float value) => Assign(ColorType.RGB_PERCENTAGE, WithChannel(0, Byte(Component(value))), null);

        private float FloatG_Get() => CurrentColor.G / 255f;

        private void FloatG_Set(float value) => Assign(ColorType.RGB_PERCENTAGE, WithChannel(1, Byte(Component(value))), null);

        private float FloatB_Get() => CurrentColor.B / 255f;

        private void FloatB_Set(float value) => Assign(ColorType.RGB_PERCENTAGE, WithChannel(2, Byte(Component(value))), null);

        private float Hue_Get() => CurrentColor.GetHue();

        private void Hue_Set(float value) => SetHsl(0, Component(value));

        private float Saturation_Get() => CurrentColor.GetSaturation();

        private void Saturation_Set(float value) => SetHsl(1, Component(value));

        private float Luminance_Get() => CurrentColor.GetBrightness();

        private void Luminance_Set(float value) => SetHsl(2, Component(value));

        /// <summary>Takes the colour and its kind from `color`.</summary>
        private void CopyFrom_000(IColorFormat? color)
        {
            ArgumentNullException.ThrowIfNull(color);
            if (color is not ColorFormat source)
                throw new ArgumentException($"The stand-in copies colours only from its own colour formats, not from {color.GetType().Name}.", nameof(color));
            foreach (string name in new[] { "Color", "ColorType", "PresetColor", "SystemColor", "SchemeColor" })
            {
                if (source.PropertyStore.TryGetValue(name, out object? value))
                    SetProperty(name, value);
                else
                    PropertyStore.Remove(name);
            }
        }

        /// <summary>The colour in the VML notation: "#rrggbb".</summary>
        private string ToString_000(ColorStringFormat format)
        {
            Color now = CurrentColor;
            return $"#{now.R:x2}{now.G:x2}{now.B:x2}";
        }

        private void Assign(ColorType type, Color color, Enum? member)
        {
            SetProperty("Color", color);
            SetProperty("ColorType", type);
            SetProperty("PresetColor", member as PresetColor? ?? PresetColor.NOT_DEFINED);
            SetProperty("SystemColor", member as SystemColor? ?? SystemColor.NOT_DEFINED);
            SetProperty("SchemeColor", member as SchemeColor? ?? SchemeColor.NOT_DEFINED);
        }

        /// <summary>The stored member of T (kept under its type's name), `none` while unset.</summary>
        private T Member<T>(T none) where T : struct, Enum => PropertyStore.TryGetValue(typeof(T).Name, out object? value) && value is T member ? member : none;

        /// <summary>The colour now with one channel (0 red, 1 green, 2 blue) replaced.</summary>
        private Color WithChannel(int channel, byte value)
        {
            Color now = CurrentColor;
            return Color.FromArgb(now.A, channel == 0 ? value : now.R, channel == 1 ? value : now.G, channel == 2 ? value : now.B);
        }

        /// <summary>Sets the colour now with one of hue, saturation and luminance (0, 1, 2) replaced.</summary>
        private void SetHsl(int component, float value)
        {
            Color now = CurrentColor;
            Assign(ColorType.HSL, ColorNames.FromHsl(now.A, component == 0 ? value : now.GetHue(),
                                                     component == 1 ? value : now.GetSaturation(),
                                                     component == 2 ? value : now.GetBrightness()), null);
        }

        /// <summary>`value` as a colour component: any number, NaN refused.</summary>
        private static float Component(float value) =>
            float.IsNaN(value) ? throw new ArgumentException("A colour component must be a number, not NaN.", nameof(value)) : value;

        private static byte Byte(float fraction) => (byte)Math.Round(Math.Clamp(fraction, 0f, 1f) * 255f);
    }
}
