using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// The default indents of a paragraph by its bullet: each level of depth
    /// moves the text right by Shift points; a bulleted paragraph's text
    /// moves one more Shift and its first line hangs back by one, where the
    /// bullet stands (margin_left = Shift × (depth + 1), indent = −Shift); a
    /// paragraph without a bullet gets margin_left = Shift × depth and no
    /// indent. A bullet format of no paragraph format has nothing to shift.
    /// </summary>
    public partial class BulletFormat
    {
        private const float Shift = 18f;

        private void ApplyDefaultParagraphIndentsShifts_000()
        {
            if (Owner is not ParagraphFormat paragraph)
                return;
            int depth = paragraph.GetProperty<short?>("Depth") ?? 0;
            bool bulleted = GetProperty<BulletType?>("Type") is BulletType type && type != BulletType.NONE && type != BulletType.NOT_DEFINED;
            paragraph.SetProperty("MarginLeft", Shift * (depth + (bulleted ? 1 : 0)));
            paragraph.SetProperty("Indent", bulleted ? -Shift : 0f);
        }
    }
}
