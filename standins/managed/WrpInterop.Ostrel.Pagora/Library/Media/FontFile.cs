using System;
using System.Buffers.Binary;
using System.Text;

namespace Ostrel.StandIn.Library
{
    /// <summary>
    /// What the stand-in reads from the bytes of a TrueType or OpenType font:
    /// the family name of its 'name' table and the embedding permissions of
    /// its 'OS/2' table. Bytes that are no such font give no name and no
    /// restrictions.
    /// </summary>
    internal static class FontFile
    {
        private const ushort FamilyNameId = 1;

        /// <summary>The font's family name, or null.</summary>
        public static string? FamilyName(byte[] font)
        {
            ReadOnlySpan<byte> name = Table(font, "name");
            if (name.Length < 6)
                return null;
            int count = BinaryPrimitives.ReadUInt16BigEndian(name[2..]);
            int strings = BinaryPrimitives.ReadUInt16BigEndian(name[4..]);
            for (int k = 0; k < count; k++)
            {
                int record = 6 + 12 * k;
                if (record + 12 > name.Length)
                    return null;
                ushort platform = BinaryPrimitives.ReadUInt16BigEndian(name[record..]);
                ushort id = BinaryPrimitives.ReadUInt16BigEndian(name[(record + 6)..]);
                int length = BinaryPrimitives.ReadUInt16BigEndian(name[(record + 8)..]);
                int offset = strings + BinaryPrimitives.ReadUInt16BigEndian(name[(record + 10)..]);
                if (id != FamilyNameId || offset + length > name.Length)
                    continue;
                ReadOnlySpan<byte> text = name.Slice(offset, length);
                return platform is 0 or 3 ? Encoding.BigEndianUnicode.GetString(text) : Encoding.Latin1.GetString(text);
            }
            return null;
        }

        /// <summary>The fsType word of the 'OS/2' table (the embedding permissions), 0 when there is none.</summary>
        public static ushort EmbeddingPermissions(byte[] font)
        {
            ReadOnlySpan<byte> os2 = Table(font, "OS/2");
            return os2.Length >= 10 ? BinaryPrimitives.ReadUInt16BigEndian(os2[8..]) : (ushort)0;
        }

        /// <summary>The table tagged `tag` of the font's table directory, or an empty span.</summary>
        private static ReadOnlySpan<byte> Table(byte[] font, string tag)
        {
            ReadOnlySpan<byte> file = font;
            if (file.Length < 12)
                return default;
            int tables = BinaryPrimitives.ReadUInt16BigEndian(file[4..]);
            for (int k = 0; k < tables; k++)
            {
                int entry = 12 + 16 * k;
                if (entry + 16 > file.Length)
                    return default;
                if (Encoding.ASCII.GetString(file.Slice(entry, 4)) != tag)
                    continue;
                long offset = BinaryPrimitives.ReadUInt32BigEndian(file[(entry + 8)..]);
                long length = BinaryPrimitives.ReadUInt32BigEndian(file[(entry + 12)..]);
                return offset + length <= file.Length ? file.Slice((int)offset, (int)length) : default;
            }
            return default;
        }
    }
}
