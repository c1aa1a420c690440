"""Images and audio: a small PNG the demo writes itself, stored in the
presentation's images and shown in a picture frame, and a short WAV sound
embedded in an audio frame; both are read back from their collections after
the round trip."""

import io
import struct
import zlib

import ostrel.pagora as pagora


def small_png(width, height):
    """A grey PNG image, written by hand."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    rows = b"".join(b"\x00" + b"\x90" * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def short_wav():
    """A tenth of a second of silence, 8 kHz, 8 bits, mono."""
    samples = b"\x80" * 800
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, 8000, 8000, 1, 8)
    body = b"WAVE" + fmt + b"data" + struct.pack("<I", len(samples)) + samples
    return b"RIFF" + struct.pack("<I", len(body)) + body


def build(deck):
    picture = deck.images.add_image(pagora.Images.from_stream(io.BytesIO(small_png(24, 16))))
    shapes = deck.slides[0].shapes
    shapes.add_picture_frame(pagora.ShapeType.RECTANGLE, 20, 20, 240, 160, picture)
    shapes.add_audio_frame_embedded(300, 20, 48, 48, io.BytesIO(short_wav()))


def show(deck):
    for picture in deck.images:
        print(f"  picture                 {picture.content_type}, {picture.width} x {picture.height} pixels, "
              f"{len(picture.binary_data)} bytes")
    for sound in deck.audios:
        print(f"  audio                   {sound.content_type}, {len(sound.binary_data)} bytes")
