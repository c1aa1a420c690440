"""Small media files made in memory for the media and font tests: a PNG of a
given size and a TrueType-shaped font with a family name and embedding
permissions (just the tables the stand-in reads)."""

import struct
import zlib


def png(width, height):
    """A valid grey PNG image of width by height pixels."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    rows = b"".join(b"\x00" + b"\x80" * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def png_size(data):
    """The width and height a PNG header gives."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR"
    return struct.unpack(">II", data[16:24])


def font(family, permissions=0):
    """Font bytes with a 'name' table naming the family (as Windows UTF-16)
    and an 'OS/2' table whose fsType word holds the embedding permissions."""
    encoded = family.encode("utf-16-be")
    name = struct.pack(">HHH", 0, 1, 6 + 12) + struct.pack(">HHHHHH", 3, 1, 0x409, 1, len(encoded), 0) + encoded
    os2 = struct.pack(">HhHHH", 4, 500, 400, 5, permissions) + bytes(86)
    tables = [(b"OS/2", os2), (b"name", name)]
    offset = 12 + 16 * len(tables)
    directory, body = b"", b""
    for tag, data in tables:
        directory += tag + struct.pack(">III", 0, offset + len(body), len(data))
        body += data + bytes(-len(data) % 4)
    return struct.pack(">IHHHH", 0x00010000, len(tables), 32, 1, 0) + directory + body


WAV = b"RIFF\x24\x00\x00\x00WAVEfmt " + bytes(28)
MP4 = b"\x00\x00\x00\x18ftypmp42" + bytes(16)
SVG = '<svg xmlns="http://www.w3.org/2000/svg" width="4" height="3"/>'
