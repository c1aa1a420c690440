using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>An auto shape holds its text in its text frame, made when first asked for.</summary>
    public partial class AutoShape
    {
        /// <summary>The shape's text frame, made when it has none, holding `text` (one paragraph per line).</summary>
        private ITextFrame AddTextFrame_000(string? text)
        {
            TextFrame frame = LibraryCalls.Child<TextFrame>(this, "TextFrame");
            TextModel.SetFrameText(frame, text);
            return frame;
        }
    }
}
