using System.Drawing;
using System.IO;
using Ostrel.Pagora;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// An IImage the stand-in makes (Images.from_file, a stored image's
    /// image, a rendered frame): the image's bytes, kept as they came, and
    /// the size MediaData reads from them. No class of the API is registered
    /// for it, so Python sees an IImage. Saving writes the bytes as they are,
    /// whatever format is asked for: the stand-in converts no images.
    /// </summary>
    internal sealed class DecodedImage : StandInObject, IImage
    {
        private byte[] _data = System.Array.Empty<byte>();

        public static DecodedImage Of(byte[] data)
        {
            var image = new DecodedImage { _data = (byte[])data.Clone() };
            Size size = MediaData.ImageSize(data);
            image.SetProperty("Size", size);
            image.SetProperty("Width", size.Width);
            image.SetProperty("Height", size.Height);
            return image;
        }

        /// <summary>A copy of the image's bytes.</summary>
        public byte[] Data => (byte[])_data.Clone();

        private void Save_000(string? filename) => DocumentFile.Write(_data, filename);

        private void Save_001(string? filename, ImageFormat format) => DocumentFile.Write(_data, filename);

        private void Save_002(Stream? stream, ImageFormat format) => DocumentFile.Write(_data, stream);

        private void Save_003(string? filename, ImageFormat format, int quality) => DocumentFile.Write(_data, filename);

        private void Save_004(Stream? stream, ImageFormat format, int quality) => DocumentFile.Write(_data, stream);
    }
}
