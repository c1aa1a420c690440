using System;
using System.Drawing;
using Ostrel.StandIn.Library;
using Ostrel.StandIn.Unregistered;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.Pagora
{
    /// <summary>
    /// An image stored in a presentation: its bytes, its content type and
    /// the size MediaData reads from them, kept in its store (and so in the
    /// documents the stand-in saves); `image` is a new IImage of the bytes on
    /// every read. Replacing the content keeps the stored SVG source.
    /// </summary>
    public partial class PPImage
    {
        /// <summary>A new stored image of `data`, owned by `owner`.</summary>
        internal static PPImage Of(StandInObject owner, byte[] data, string? contentType = null)
        {
            var image = Make.New<PPImage>(owner);
            image.Store(data, contentType);
            return image;
        }

        internal byte[] Bytes => MediaData.Bytes(this);

        private IImage Image_Get() => IImageImpl.Of(Bytes);

        private void ReplaceImage_000(byte[]? newImageData) =>
            Replace(newImageData ?? throw new ArgumentNullException(nameof(newImageData)), null);

        private void ReplaceImage_001(IImage? newImage) => Replace(ImageBytes.Of(newImage), null);

        private void ReplaceImage_002(IPPImage? newImage) => Replace(ImageBytes.Of(newImage), ImageBytes.ContentTypeOf(newImage));

        /// <summary>Stores new content, which its collection's index of content then learns (MediaIndex).</summary>
        private void Replace(byte[] data, string? contentType)
        {
            Store(data, contentType);
            MediaIndex.ContentChanged(this);
        }

        private void Store(byte[] data, string? contentType)
        {
            Size size = MediaData.ImageSize(data);
            SetProperty("BinaryData", data);
            SetProperty("ContentType", contentType ?? MediaData.ContentType(data));
            SetProperty("Width", size.Width);
            SetProperty("Height", size.Height);
        }
    }
}
