using System;
using System.Globalization;
using System.Linq;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora;
    using Ostrel.Pagora.Export;

    /// <summary>
    /// What the formatting controllers write into the generator they are
    /// given: a placeholder page, the same for every controller. The document
    /// opens and closes the page, a slide is a div of class "slide" named
    /// after its slide id, a shape a div of class "shape" named after its
    /// unique id. A controller made around another controller lets that one
    /// write. Every argument is needed: a missing generator, document, slide
    /// or shape is refused.
    /// </summary>
    internal static class HtmlMarkup
    {
        public const string PageStart = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n</head>\n<body>\n";

        public static void DocumentStart(StandInObject controller, IHtmlGenerator? generator, IPresentation? presentation) =>
            Run(controller, "WriteDocumentStart", generator, presentation, nameof(presentation), _ => PageStart);

        public static void DocumentEnd(StandInObject controller, IHtmlGenerator? generator, IPresentation? presentation) =>
            Run(controller, "WriteDocumentEnd", generator, presentation, nameof(presentation), _ => "</body>\n</html>\n");

        public static void SlideStart(StandInObject controller, IHtmlGenerator? generator, ISlide? slide) =>
            Run(controller, "WriteSlideStart", generator, slide, nameof(slide),
                s => $"<div class=\"slide\" id=\"{Id("slide-", LibraryCalls.Get(s, "SlideId"))}\">\n");

        public static void SlideEnd(StandInObject controller, IHtmlGenerator? generator, ISlide? slide) =>
            Run(controller, "WriteSlideEnd", generator, slide, nameof(slide), _ => "</div>\n");

        public static void ShapeStart(StandInObject controller, IHtmlGenerator? generator, IShape? shape) =>
            Run(controller, "WriteShapeStart", generator, shape, nameof(shape),
                s => $"<div class=\"shape\" id=\"{Id("shape-", LibraryCalls.Get(s, "UniqueId"))}\">\n");

        public static void ShapeEnd(StandInObject controller, IHtmlGenerator? generator, IShape? shape) =>
            Run(controller, "WriteShapeEnd", generator, shape, nameof(shape), _ => "</div>\n");

        /// <summary>The generator to write into: one of the stand-in's own.</summary>
        public static HtmlGenerator Target(IHtmlGenerator? generator) =>
            generator as HtmlGenerator ?? throw new ArgumentNullException(nameof(generator),
                generator == null ? "The generator is missing." : "The stand-in writes only into its own generators.");

        /// <summary>An element id: `prefix` and the part's id, as an attribute value.</summary>
        private static string Id(string prefix, object? id) =>
            OutputEscaping.MarkupAttribute(prefix + Convert.ToString(id, CultureInfo.InvariantCulture));

        public static StandInObject Needed(object? part, string parameter) =>
            part as StandInObject ?? throw new ArgumentNullException(parameter, $"The {parameter} is missing.");

        private static void Run(StandInObject controller, string method, IHtmlGenerator? generator, object? part, string parameter,
                                Func<StandInObject, string> markup)
        {
            if (controller.GetProperty<IHtmlFormattingController>("Controller") is StandInObject inner)
            {
                LibraryCalls.Call(inner, method, 0, generator, part);
                return;
            }
            HtmlGenerator target = Target(generator);
            target.Append(markup(Needed(part, parameter)));
        }
    }
}

namespace Ostrel.Pagora.Export
{
    // The page every controller writes, where its class writes no part of its own.
    public partial interface IHtmlFormattingController
    {
        private void WriteDocumentStart_000(IHtmlGenerator? generator, IPresentation? presentation) => HtmlMarkup.DocumentStart(Self, generator, presentation);
        private void WriteDocumentEnd_000(IHtmlGenerator? generator, IPresentation? presentation) => HtmlMarkup.DocumentEnd(Self, generator, presentation);
        private void WriteSlideStart_000(IHtmlGenerator? generator, ISlide? slide) => HtmlMarkup.SlideStart(Self, generator, slide);
        private void WriteSlideEnd_000(IHtmlGenerator? generator, ISlide? slide) => HtmlMarkup.SlideEnd(Self, generator, slide);
        private void WriteShapeStart_000(IHtmlGenerator? generator, IShape? shape) => HtmlMarkup.ShapeStart(Self, generator, shape);
        private void WriteShapeEnd_000(IHtmlGenerator? generator, IShape? shape) => HtmlMarkup.ShapeEnd(Self, generator, shape);
        private StandInObject Self => (StandInObject)this;
    }

    public partial class ResponsiveHtmlController
    {
        private void Ctor_001(IHtmlFormattingController? controller) => SetProperty("Controller", controller);
    }

    public partial class EmbeddedEotFontsHtmlController
    {
        private void Ctor_001(IHtmlFormattingController? controller) => SetProperty("Controller", controller);
    }

    public partial class EmbeddedWoffFontsHtmlController
    {
        private void Ctor_001(IHtmlFormattingController? controller) => SetProperty("Controller", controller);
    }

    /// <summary>
    /// Writes the page as every controller does, with the presentation's
    /// embedded fonts in a style element after the page's start: one
    /// @font-face rule per font, its bytes in a data address, leaving out
    /// the fonts named in the exclude list it was made with.
    /// </summary>
    public partial class EmbedAllFontsHtmlController
    {
        private void Ctor_001(string?[]? fontNameExcludeList) => SetProperty("FontNameExcludeList", fontNameExcludeList?.ToArray());

        private void WriteDocumentStart_000(IHtmlGenerator? generator, IPresentation? presentation)
        {
            HtmlMarkup.DocumentStart(this, generator, presentation);
            WriteAllFonts_000(generator, presentation);
        }

        private void WriteAllFonts_000(IHtmlGenerator? generator, IPresentation? presentation)
        {
            HtmlGenerator target = HtmlMarkup.Target(generator);
            StandInObject fonts = LibraryCalls.Child<FontsManager>(HtmlMarkup.Needed(presentation, nameof(presentation)), "FontsManager");
            string?[] excluded = GetProperty<string?[]>("FontNameExcludeList") ?? Array.Empty<string?>();
            target.Append("<style>\n");
            foreach (IFontData font in (IFontData[])LibraryCalls.Call(fonts, "GetEmbeddedFonts", 0)!)
            {
                if (excluded.Contains(LibraryCalls.Get(font, "FontName") as string))
                    continue;
                var data = (byte[])LibraryCalls.Call(fonts, "GetFontBytes", 0, font, FontStyleType.REGULAR)!;
                WriteFont_000(target, font, font, "normal", "normal", data);
            }
            target.Append("</style>\n");
        }

        private void WriteFont_000(IHtmlGenerator? generator, IFontData? originalFont, IFontData? substitutedFont, string? fontStyle,
                                   string? fontWeight, byte[]? fontData)
        {
            HtmlGenerator target = HtmlMarkup.Target(generator);
            string family = LibraryCalls.Get(HtmlMarkup.Needed(originalFont, nameof(originalFont)), "FontName") as string ?? "";
            ArgumentNullException.ThrowIfNull(fontData);
            target.Append($"@font-face {{ font-family: \"{OutputEscaping.CssText(family)}\"; " +
                          $"src: url(\"data:font/ttf;base64,{Convert.ToBase64String(fontData)}\"); " +
                          $"font-style: {OutputEscaping.CssText(fontStyle ?? "normal")}; " +
                          $"font-weight: {OutputEscaping.CssText(fontWeight ?? "normal")}; }}\n");
        }
    }
}
