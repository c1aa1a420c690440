using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>A portion: its text in its store; a field is kept under "Field" (none until one is added); its place by the stand-in's text layout.</summary>
    public partial class Portion
    {
        private void Ctor_001(string? str) => SetProperty("Text", str);

        /// <summary>A copy of `portion`, its format and field copied, belonging to no paragraph.</summary>
        private void Ctor_002(Portion? portion) => Make.CopyInto(this, portion, nameof(portion));

        private void AddField_000(IFieldType? fieldType) => SetProperty("Field", Make.New<Field>(null, ("Type", fieldType)));

        private void AddField_001(string? internalString) =>
            SetProperty("Field", Make.New<Field>(null, ("Type", Make.New<FieldType>(null, ("InternalString", internalString)))));

        private void RemoveField_000() => SetProperty("Field", null);

        /// <summary>The box of the portion's characters (TextLayout).</summary>
        private System.Drawing.RectangleF GetRect_000() => TextLayout.PortionRect(this);

        /// <summary>The top left corner of the portion's box.</summary>
        private System.Drawing.PointF GetCoordinates_000() => TextLayout.PortionRect(this).Location;
    }

    /// <summary>Makes free-standing portions.</summary>
    public partial class PortionFactory
    {
        private IPortion CreatePortion_000() => Make.New<Portion>(null);

        private IPortion CreatePortion_001(string? str) => Make.New<Portion>(null, ("Text", str));

        private IPortion CreatePortion_002(IPortion? portion) => TextModel.Copy(portion, nameof(portion));
    }
}
