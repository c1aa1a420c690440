using System.Drawing;
using System.IO;
using Ostrel.StandIn.Library;

namespace Ostrel.Pagora
{
    /// <summary>An image taken by an image wrapper factory: its source image, its size, and saving that writes its bytes as they are.</summary>
    public partial class ImageWrapper
    {
        private DecodedImage? _image;

        internal static ImageWrapper Over(DecodedImage image) => new() { _image = image };

        private DecodedImage Image => _image ?? DecodedImage.Of(System.Array.Empty<byte>());

        private IImage ImageSource_Get() => Image;

        private Size Size_Get() => Image.GetProperty<Size>("Size");

        private void Save_000(string? fileName) => DocumentFile.Write(Image.Data, fileName);

        private void Save_001(Stream? stream, PPImageFormat imageFormat) => DocumentFile.Write(Image.Data, stream);

        private void Save_002(string? fileName, PPImageFormat imageFormat) => DocumentFile.Write(Image.Data, fileName);
    }
}
