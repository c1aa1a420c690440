"""Small media files made in memory for the media and font tests: a PNG of a
given size and a TrueType-shaped font with a family name and embedding
permissions (just the tables the stand-in reads); and a presentation's
images and embedded fonts made of them."""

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
    encoded = family.encode("utf-16-be", "surrogatepass")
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


def five_images(deck):
    """Adds one image in each form but the SVG one, each of other bytes (the
    last one a copy of another presentation's image); the images, in order."""
    import io

    import ostrel.pagora as p
    images = deck.images
    return [images.add_image(png(1, 1)),
            images.add_image(p.Images.from_stream(io.BytesIO(png(2, 2)))),
            images.add_image(io.BytesIO(png(3, 3))),
            images.add_image(io.BytesIO(png(4, 4)), p.LoadingStreamBehavior.KEEP_LOCKED),
            images.add_image(p.Presentation().images.add_image(png(5, 5)))]


def named_font(manager, family):
    """Embeds a font of that family; the font object the manager lists for it."""
    import ostrel.pagora as p
    manager.add_embedded_font(font(family), p.export.EmbedFontCharacters.ALL)
    return next(f for f in manager.get_embedded_fonts() if f.font_name == family)
