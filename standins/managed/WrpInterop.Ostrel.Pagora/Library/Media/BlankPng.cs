using System;
using System.Buffers.Binary;
using System.IO;
using System.IO.Compression;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// A white PNG image of a given size: what the stand-in renders for a
    /// frame, since it draws nothing. Its header gives the size back
    /// (MediaData.ImageSize).
    /// </summary>
    internal static class BlankPng
    {
        private static readonly uint[] s_crcTable = CrcTable();

        public static byte[] Of(int width, int height)
        {
            if (width <= 0 || height <= 0)
                throw new ArgumentOutOfRangeException(nameof(width), $"An image of {width} by {height} pixels has no pixels.");
            using var file = new MemoryStream();
            file.Write(new byte[] { 0x89, (byte)'P', (byte)'N', (byte)'G', 0x0D, 0x0A, 0x1A, 0x0A });
            var header = new byte[13];
            BinaryPrimitives.WriteInt32BigEndian(header.AsSpan(0), width);
            BinaryPrimitives.WriteInt32BigEndian(header.AsSpan(4), height);
            header[8] = 8; // bit depth; colour type 0 (grey), default compression, filter and interlace
            Chunk(file, "IHDR", header);
            Chunk(file, "IDAT", WhiteRows(width, height));
            Chunk(file, "IEND", Array.Empty<byte>());
            return file.ToArray();
        }

        private static byte[] WhiteRows(int width, int height)
        {
            var row = new byte[width + 1]; // filter byte 0, then the pixels
            row.AsSpan(1).Fill(0xFF);
            using var packed = new MemoryStream();
            using (var zlib = new ZLibStream(packed, CompressionLevel.Optimal, leaveOpen: true))
            {
                for (int y = 0; y < height; y++)
                    zlib.Write(row);
            }
            return packed.ToArray();
        }

        private static void Chunk(Stream file, string type, byte[] data)
        {
            Span<byte> word = stackalloc byte[4];
            BinaryPrimitives.WriteInt32BigEndian(word, data.Length);
            file.Write(word);
            byte[] tagged = new byte[4 + data.Length];
            for (int k = 0; k < 4; k++)
                tagged[k] = (byte)type[k];
            data.CopyTo(tagged, 4);
            file.Write(tagged);
            BinaryPrimitives.WriteUInt32BigEndian(word, Crc(tagged));
            file.Write(word);
        }

        private static uint Crc(byte[] data)
        {
            uint crc = 0xFFFFFFFF;
            foreach (byte b in data)
                crc = s_crcTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
            return crc ^ 0xFFFFFFFF;
        }

        private static uint[] CrcTable()
        {
            var table = new uint[256];
            for (uint n = 0; n < 256; n++)
            {
                uint c = n;
                for (int k = 0; k < 8; k++)
                    c = (c & 1) != 0 ? 0xEDB88320 ^ (c >> 1) : c >> 1;
                table[n] = c;
            }
            return table;
        }
    }
}
