using System.Drawing;
using System.Linq;
using System.Text;
using Ostrel.StandIn.Unregistered.Export;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    using Ostrel.Pagora;
    using Ostrel.Pagora.Export;

    /// <summary>
    /// Saving as HTML writes a placeholder page through a generator: the
    /// formatting controller of the options' custom formatter, or the
    /// library's own, writes the document's start, each slide (the slides
    /// chosen, else all) with its shapes, and the document's end; the
    /// generator tells the controller the slide's index, its neighbours'
    /// and the slide image size in points. Nothing is rendered.
    /// </summary>
    internal static class HtmlExport
    {
        public static byte[] Page(Presentation presentation, object? options, StandInObject[]? chosen)
        {
            object controller = LibraryCalls.Get(LibraryCalls.Get(options, "HtmlFormatter"), "FormattingController")
                                ?? Make.New<IHtmlFormattingControllerImpl>(null);
            StandInObject[] slides = chosen ?? LibraryCalls.Child<SlideCollection>(presentation, "Slides").Items.OfType<StandInObject>().ToArray();
            HtmlGenerator generator = Make.New<HtmlGenerator>(null, ("SlideImageSizeUnit", SvgCoordinateUnit.POINT),
                                                              ("SlideImageSizeUnitCode", "pt"));
            LibraryCalls.Call(controller, "WriteDocumentStart", 0, generator, presentation);
            for (int k = 0; k < slides.Length; k++)
            {
                generator.SetProperty("SlideIndex", k);
                generator.SetProperty("PreviousSlideIndex", k - 1);
                generator.SetProperty("NextSlideIndex", k + 1 < slides.Length ? k + 1 : -1);
                generator.SetProperty("SlideImageSize", SlideSizes.Of(slides[k]));
                LibraryCalls.Call(controller, "WriteSlideStart", 0, generator, slides[k]);
                if (LibraryCalls.Get(slides[k], "Shapes") is StandInObject shapes)
                {
                    foreach (StandInObject shape in shapes.Items.OfType<StandInObject>())
                    {
                        LibraryCalls.Call(controller, "WriteShapeStart", 0, generator, shape);
                        LibraryCalls.Call(controller, "WriteShapeEnd", 0, generator, shape);
                    }
                }
                LibraryCalls.Call(controller, "WriteSlideEnd", 0, generator, slides[k]);
            }
            LibraryCalls.Call(controller, "WriteDocumentEnd", 0, generator, presentation);
            return Encoding.UTF8.GetBytes(generator.Html);
        }
    }
}
