using System.Drawing;
using Ostrel.Pagora.Export;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora.LowCode
{
    /// <summary>
    /// One-call conversion. The stand-in has no renderer: every PDF, SVG,
    /// JPEG, PNG and TIFF conversion is refused, after its arguments are
    /// checked; `auto_by_extension` converts between presentation formats
    /// (a stand-in document read and written again) and refuses the export
    /// extensions the same way.
    /// </summary>
    public static partial class Convert
    {
        private static void ToPdf_000(string? presPath, string? outPath) => Refuse(LowCodeDocuments.Open(presPath), "PDF");

        private static void ToPdf_001(string? presPath, string? outPath, IPdfOptions? options) =>
            Refuse(LowCodeDocuments.Open(presPath), "PDF");

        private static void ToPdf_002(Presentation? pres, string? outPath) => Refuse(pres, "PDF");

        private static void ToPdf_003(Presentation? pres, string? outPath, IPdfOptions? options) => Refuse(pres, "PDF");

        private static void ToSvg_000(string? presPath) => Refuse(LowCodeDocuments.Open(presPath), "SVG");

        private static void ToSvg_001(Presentation? pres, ISVGOptions? options) => Refuse(pres, "SVG");

        private static void ToJpeg_000(Presentation? pres, string? outputFileName) => Refuse(pres, "JPEG images");

        private static void ToJpeg_001(Presentation? pres, string? outputFileName, Size imageSize) => Refuse(pres, "JPEG images");

        private static void ToJpeg_002(Presentation? pres, string? outputFileName, float scale, IRenderingOptions? options) =>
            Refuse(pres, "JPEG images");

        private static void ToPng_000(Presentation? pres, string? outputFileName) => Refuse(pres, "PNG images");

        private static void ToPng_001(Presentation? pres, string? outputFileName, Size imageSize) => Refuse(pres, "PNG images");

        private static void ToPng_002(Presentation? pres, string? outputFileName, float scale, IRenderingOptions? options) =>
            Refuse(pres, "PNG images");

        private static void ToTiff_000(Presentation? pres, string? outputFileName) => Refuse(pres, "TIFF images");

        private static void ToTiff_001(Presentation? pres, string? outputFileName, ITiffOptions? options, bool multipage) =>
            Refuse(pres, "TIFF images");

        private static void AutoByExtension_000(string? presPath, string? outPath)
        {
            SaveFormat format = LowCodeDocuments.FormatOfExtension(outPath);
            Presentation presentation = LowCodeDocuments.Open(presPath);
            LowCodeDocuments.Save(presentation, outPath, format, null);
        }

        private static void Refuse(Presentation? pres, string what)
        {
            LowCodeDocuments.Required(pres);
            throw LowCodeDocuments.RefuseExport(what);
        }
    }
}
