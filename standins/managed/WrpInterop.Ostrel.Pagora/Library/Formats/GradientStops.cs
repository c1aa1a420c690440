using System;
using System.Drawing;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>The stops of a gradient, in its item list: each a position and a colour format set from the colour given.</summary>
    public partial class GradientStopCollection
    {
        private IGradientStop Add_000(float position, Color color) =>
            Painted(Make.Add<GradientStop>(this, ("Position", position)), format => format.SetColor(color));

        private IGradientStop Add_001(float position, PresetColor presetColor) =>
            Painted(Make.Add<GradientStop>(this, ("Position", position)), format => format.SetPreset(presetColor));

        private IGradientStop Add_002(float position, SchemeColor schemeColor) =>
            Painted(Make.Add<GradientStop>(this, ("Position", position)), format => format.SetScheme(schemeColor));

        private void Insert_000(int index, float position, Color color) =>
            Painted(Make.Insert<GradientStop>(this, index, ("Position", position)), format => format.SetColor(color));

        private void Insert_001(int index, float position, PresetColor presetColor) =>
            Painted(Make.Insert<GradientStop>(this, index, ("Position", position)), format => format.SetPreset(presetColor));

        private void Insert_002(int index, float position, SchemeColor schemeColor) =>
            Painted(Make.Insert<GradientStop>(this, index, ("Position", position)), format => format.SetScheme(schemeColor));

        private void RemoveAt_000(int index) => Items.RemoveAt(index);

        private void Clear_000() => Items.Clear();

        private static GradientStop Painted(GradientStop stop, Action<ColorFormat> paint)
        {
            paint(LibraryCalls.Child<ColorFormat>(stop, "Color"));
            return stop;
        }
    }
}
