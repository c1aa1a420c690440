using System;
using Ostrel.Pagora;
using Ostrel.StandIn.Unregistered;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>The bytes behind the image objects the stand-in takes as arguments.</summary>
    internal static class ImageBytes
    {
        public static byte[] Of(IImage? image) => image switch
        {
            IImageImpl decoded => decoded.Data,
            null => throw new ArgumentNullException(nameof(image), "The image is missing."),
            _ => throw new ArgumentException($"The stand-in takes only images it made itself, not {Nouns.WithArticle(image.GetType())}.",
                                             nameof(image)),
        };

        public static byte[] Of(IPPImage? image) => image switch
        {
            PPImage stored => stored.Bytes,
            null => throw new ArgumentNullException(nameof(image), "The image is missing."),
            _ => throw new ArgumentException($"The stand-in takes only stored images it made itself, not {Nouns.WithArticle(image.GetType())}.",
                                             nameof(image)),
        };

        public static string? ContentTypeOf(IPPImage? image) => (image as PPImage)?.GetProperty<string>("ContentType");

        public static byte[] Of(ISvgImage? image) => image switch
        {
            SvgImage svg => svg.Bytes,
            null => throw new ArgumentNullException(nameof(image), "The SVG image is missing."),
            _ => throw new ArgumentException($"The stand-in takes only SVG images it made itself, not {Nouns.WithArticle(image.GetType())}.",
                                             nameof(image)),
        };
    }
}
