using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora.Export
{
    /// <summary>A slide image format holds what its factory was given: the SVG options, or the scale and bitmap format.</summary>
    public partial class SlideImageFormat
    {
        private static SlideImageFormat Svg_000(SVGOptions? options) => Make.New<SlideImageFormat>(null, ("SvgOptions", options));

        private static SlideImageFormat Bitmap_000(float scale, ImageFormat imageFormat) =>
            Make.New<SlideImageFormat>(null, ("Scale", scale), ("ImageFormat", imageFormat));
    }
}
