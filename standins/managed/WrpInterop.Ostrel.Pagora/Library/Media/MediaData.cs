using System;
using System.Buffers.Binary;
using System.Drawing;
using System.IO;
using System.Linq;
using System.Text;
using Ostrel.WrpGen.Interop.StandIn;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// What the stand-in tells from the bytes of an image, a sound or a
    /// video without decoding them: the content type by the file signature,
    /// and an image's size from a PNG header (any other image has the fixed
    /// size). It reads streams and files when a call hands them over, and
    /// nothing else.
    /// </summary>
    internal static class MediaData
    {
        /// <summary>The size of an image whose bytes give none.</summary>
        public static readonly Size FixedSize = new(100, 100);

        public const string Unknown = "application/octet-stream";

        private static readonly byte[] s_png = { 0x89, (byte)'P', (byte)'N', (byte)'G', 0x0D, 0x0A, 0x1A, 0x0A };

        /// <summary>The bytes of a stream from its position on, read during the call.</summary>
        public static byte[] Read(Stream? stream) => DocumentFile.ReadAll(stream);

        /// <summary>The bytes of a file.</summary>
        public static byte[] Read(string? path) => DocumentFile.ReadAll(path);

        /// <summary>The content type of `data` by its signature; Unknown when none matches.</summary>
        public static string ContentType(byte[] data)
        {
            ReadOnlySpan<byte> head = data;
            if (head.StartsWith(s_png))
                return "image/png";
            if (head.StartsWith(new byte[] { 0xFF, 0xD8, 0xFF }))
                return "image/jpeg";
            if (head.StartsWith("GIF8"u8))
                return "image/gif";
            if (head.StartsWith("BM"u8))
                return "image/bmp";
            if (head.StartsWith("RIFF"u8) && head.Length >= 12 && head[8..12].SequenceEqual("WAVE"u8))
                return "audio/wav";
            if (head.StartsWith("ID3"u8) || (head.Length >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0))
                return "audio/mpeg";
            if (head.Length >= 8 && head[4..8].SequenceEqual("ftyp"u8))
                return "video/mp4";
            if (LooksLikeSvg(head))
                return "image/svg+xml";
            return Unknown;
        }

        /// <summary>
        /// The medium of `collection` (an image, an audio, a video of a
        /// presentation) that holds `data` as `contentType`, null when none
        /// does: how equal media are found again by their bytes, through the
        /// collection's index of their content (MediaIndex).
        /// </summary>
        public static T? Holding<T>(StandInObject collection, byte[] data, string contentType) where T : StandInObject =>
            MediaIndex.Find<T>(collection, data, contentType);

        /// <summary>The bytes a stored medium keeps (none when it keeps none).</summary>
        public static byte[] Bytes(StandInObject media) => media.GetProperty<byte[]>("BinaryData") ?? Array.Empty<byte>();

        /// <summary>The size a PNG header gives, or FixedSize.</summary>
        public static Size ImageSize(byte[] data)
        {
            ReadOnlySpan<byte> head = data;
            if (head.Length >= 24 && head.StartsWith(s_png) && head[12..16].SequenceEqual("IHDR"u8))
            {
                int width = BinaryPrimitives.ReadInt32BigEndian(head[16..20]);
                int height = BinaryPrimitives.ReadInt32BigEndian(head[20..24]);
                if (width > 0 && height > 0)
                    return new Size(width, height);
            }
            return FixedSize;
        }

        private static bool LooksLikeSvg(ReadOnlySpan<byte> head)
        {
            string start = Encoding.UTF8.GetString(head[..Math.Min(head.Length, 256)]).TrimStart('\uFEFF', ' ', '\t', '\r', '\n');
            return start.StartsWith("<svg", StringComparison.Ordinal) ||
                   (start.StartsWith("<?xml", StringComparison.Ordinal) && start.Contains("<svg", StringComparison.Ordinal));
        }
    }
}
