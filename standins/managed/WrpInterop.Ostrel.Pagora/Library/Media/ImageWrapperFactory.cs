using System.IO;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>Makes image wrappers from an image, or from the bytes of a stream or a file read during the call.</summary>
    public partial class ImageWrapperFactory
    {
        private IImageWrapper CreateImageWrapper_000(IImage? image) => ImageWrapper.Over(DecodedImage.Of(ImageBytes.Of(image)));

        private IImageWrapper CreateImageWrapper_001(Stream? stream) => ImageWrapper.Over(DecodedImage.Of(MediaData.Read(stream)));

        private IImageWrapper CreateImageWrapper_002(string? fileName) => ImageWrapper.Over(DecodedImage.Of(MediaData.Read(fileName)));
    }
}
