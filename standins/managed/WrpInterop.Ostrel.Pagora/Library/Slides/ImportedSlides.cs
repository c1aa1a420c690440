using System;
using System.IO;
using System.Linq;
using System.Text;
using Ostrel.Pagora;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// Slides made from PDF and HTML documents: empty slides on the Blank
    /// layout (else the first), one per page of a PDF document and one per
    /// HTML document. A PDF path is read from the local file system only and
    /// an HTML document's links and resources are never fetched (the
    /// resolver and base URI are not used).
    /// </summary>
    internal static class ImportedSlides
    {
        public static byte[] Read(string? path) => DocumentFile.ReadAll(SafeContent.LocalPath(path));

        public static byte[] Read(Stream? stream) => DocumentFile.ReadAll(stream);

        public static string Text(Stream? stream) => Encoding.UTF8.GetString(Read(stream));

        /// <summary>One new slide per page of the PDF document, appended.</summary>
        public static ISlide[] FromPdf(SlideCollection slides, byte[] pdf)
        {
            if (pdf.Length < 5 || Encoding.ASCII.GetString(pdf, 0, 5) != "%PDF-")
                throw new InvalidDataException("The data is no PDF document.");
            string text = Encoding.Latin1.GetString(pdf);
            int pages = SafeContent.Regex(@"/Type\s*/Page(?![A-Za-z])").Matches(text).Count;
            return Enumerable.Range(0, Math.Max(pages, 1)).Select(_ => NewSlide(slides, slides.Items.Count)).ToArray();
        }

        /// <summary>One new slide for the HTML document, at `index`.</summary>
        public static ISlide[] FromHtml(SlideCollection slides, int index, string? html)
        {
            ArgumentNullException.ThrowIfNull(html);
            return new ISlide[] { NewSlide(slides, slides.Items.InsertionIndex(index)) };
        }

        private static ISlide NewSlide(SlideCollection slides, int index)
        {
            LayoutSlide layout = SlideTree.LayoutForNewSlides(SlideTree.RequirePresentation(slides));
            return Make.Insert<Slide>(slides, index, ("LayoutSlide", layout));
        }
    }
}
