using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>Makes free-standing formats, a new one at every call; its shared instance is kept (the static field's default).</summary>
    public partial class FormatFactory
    {
        private IPortionFormat CreatePortionFormat_000() => Make.New<PortionFormat>(null);

        private IParagraphFormat CreateParagraphFormat_000() => Make.New<ParagraphFormat>(null);

        private ITextFrameFormat CreateTextFrameFormat_000() => Make.New<TextFrameFormat>(null);
    }
}
