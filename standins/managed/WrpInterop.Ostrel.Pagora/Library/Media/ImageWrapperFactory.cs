using System.IO;
using Ostrel.StandIn.Library;
using Ostrel.StandIn.Unregistered;

namespace Ostrel.Pagora
{
    /// <summary>Makes image wrappers from an image, or from the bytes of a stream or a file read during the call.</summary>
    public partial class ImageWrapperFactory
    {
        private IImageWrapper CreateImageWrapper_000(IImage? image) => ImageWrapper.Over(IImageImpl.Of(ImageBytes.Of(image)));

        private IImageWrapper CreateImageWrapper_001(Stream? stream) => ImageWrapper.Over(IImageImpl.Of(MediaData.Read(stream)));

        private IImageWrapper CreateImageWrapper_002(string? fileName) => ImageWrapper.Over(IImageImpl.Of(MediaData.Read(fileName)));
    }
}
