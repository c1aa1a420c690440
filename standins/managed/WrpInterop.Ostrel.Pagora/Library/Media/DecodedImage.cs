using System.Drawing;
using System.IO;
using Ostrel.Pagora;
using Ostrel.StandIn.Library;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Unregistered
{
    /// <summary>
    /// An IImage the stand-in makes (Images.from_file, a stored image's
    /// image, a rendered frame): the image's bytes, kept as they came in its
    /// store, and the size MediaData reads from them, so that a document
    /// that holds it (a chart cell's value) keeps the image. No class of the
    /// API is registered for it, so Python sees an IImage. Saving writes the
    /// bytes as they are, whatever format is asked for: the stand-in converts
    /// no images.
    /// </summary>
    internal sealed partial class IImageImpl
    {
        public static IImageImpl Of(byte[] data)
        {
            var image = new IImageImpl();
            image.SetProperty("Data", (byte[])data.Clone());
            Size size = MediaData.ImageSize(data);
            image.SetProperty("Size", size);
            image.SetProperty("Width", size.Width);
            image.SetProperty("Height", size.Height);
            return image;
        }

        /// <summary>A copy of the image's bytes.</summary>
        public byte[] Data => (byte[])(GetProperty<byte[]>("Data") ?? System.Array.Empty<byte>()).Clone();

        private void Save_000(string? filename) => DocumentFile.Write(Data, filename);

        private void Save_001(string? filename, ImageFormat format) => DocumentFile.Write(Data, filename);

        private void Save_002(Stream? stream, ImageFormat format) => DocumentFile.Write(Data, stream);

        private void Save_003(string? filename, ImageFormat format, int quality) => DocumentFile.Write(Data, filename);

        private void Save_004(Stream? stream, ImageFormat format, int quality) => DocumentFile.Write(Data, stream);
    }
}
