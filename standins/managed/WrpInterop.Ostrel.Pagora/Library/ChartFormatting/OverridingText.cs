using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Charts
{
    /// <summary>
    /// A chart element shows its generated text until a text frame of its own
    /// overrides it; until then text_frame_for_overriding reads None.
    /// </summary>
    [OptionalObject("TextFrameForOverriding")]
    public partial interface IOverridableText
    {
    }
}

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora;
    using Ostrel.Pagora.Charts;

    /// <summary>
    /// The text frame that overrides an element's text: a new frame holding
    /// the text given (None: an empty frame), belonging to the element and
    /// replacing any frame it had.
    /// </summary>
    internal static class OverridingText
    {
        public static ITextFrame Add(StandInObject element, string? text)
        {
            TextFrame frame = Make.New<TextFrame>(element);
            TextModel.SetFrameText(frame, text ?? "");
            element.SetProperty("TextFrameForOverriding", frame);
            return frame;
        }

        /// <summary>The overriding text of an element, null when it has none.</summary>
        public static string? Of(StandInObject element) =>
            element.GetProperty<TextFrame>("TextFrameForOverriding") is TextFrame frame ? TextModel.FrameText(frame) : null;
    }
}

namespace Ostrel.Pagora.Charts
{
    public partial class ChartTitle
    {
        private ITextFrame AddTextFrameForOverriding_000(string? text) => OverridingText.Add(this, text);
    }

    public partial class DataLabel
    {
        private ITextFrame AddTextFrameForOverriding_000(string? text) => OverridingText.Add(this, text);
    }

    public partial class Trendline
    {
        private ITextFrame AddTextFrameForOverriding_000(string? text) => OverridingText.Add(this, text);
    }
}
