using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Export
{
    /// <summary>An HTML formatter holds what its factory was given: the style sheet and title setting, or the formatting controller.</summary>
    public partial class HtmlFormatter
    {
        private static HtmlFormatter CreateDocumentFormatter_000(string? css, bool showSlideTitle) =>
            Make.New<HtmlFormatter>(null, ("Layout", "document"), ("Css", css), ("ShowSlideTitle", showSlideTitle));

        private static HtmlFormatter CreateSlideShowFormatter_000(string? css, bool showSlideTitle) =>
            Make.New<HtmlFormatter>(null, ("Layout", "slide show"), ("Css", css), ("ShowSlideTitle", showSlideTitle));

        private static HtmlFormatter CreateCustomFormatter_000(IHtmlFormattingController? formattingController) =>
            Make.New<HtmlFormatter>(null, ("Layout", "custom"), ("FormattingController", formattingController));
    }
}
