using System.Drawing;
using System.IO;
using Ostrel.StandIn.Library;
using Ostrel.StandIn.Unregistered;

namespace Ostrel.Pagora
{
    /// <summary>
    /// An image taken by an image wrapper factory: its source image, kept in
    /// its store so that a document that holds the wrapper keeps the image,
    /// its size, and saving that writes its bytes as they are.
    /// </summary>
    public partial class ImageWrapper
    {
        internal static ImageWrapper Over(IImageImpl image)
        {
            var wrapper = new ImageWrapper();
            wrapper.SetProperty("ImageSource", image);
            return wrapper;
        }

        private IImageImpl Image => GetProperty<IImageImpl>("ImageSource") ?? IImageImpl.Of(System.Array.Empty<byte>());

        private IImage ImageSource_Get() => Image;

        private Size Size_Get() => Image.GetProperty<Size>("Size");

        private void Save_000(string? fileName) => DocumentFile.Write(Image.Data, fileName);

        private void Save_001(Stream? stream, PPImageFormat imageFormat) => DocumentFile.Write(Image.Data, stream);

        private void Save_002(string? fileName, PPImageFormat imageFormat) => DocumentFile.Write(Image.Data, fileName);
    }
}
