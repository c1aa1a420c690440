using System.IO;
using Ostrel.StandIn.Library;
using Ostrel.StandIn.Unregistered;

namespace Ostrel.Pagora
{
    /// <summary>
    /// Loading images: the file or stream is read during the call, and the
    /// image reports the size its bytes give (MediaData). Colour management
    /// and validation are the real library's; the stand-in only loads.
    /// </summary>
    public static partial class Images
    {
        private static IImage FromFile_000(string? filename) => IImageImpl.Of(MediaData.Read(filename));

        private static IImage FromFile_001(string? filename, bool useEmbeddedColorManagement) => FromFile_000(filename);

        private static IImage FromStream_000(Stream? stream) => IImageImpl.Of(MediaData.Read(stream));

        private static IImage FromStream_001(Stream? stream, bool useEmbeddedColorManagement) => FromStream_000(stream);

        private static IImage FromStream_002(Stream? stream, bool useEmbeddedColorManagement, bool validateImageData) =>
            FromStream_000(stream);
    }
}
