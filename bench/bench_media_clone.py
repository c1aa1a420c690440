"""Media found again across decks (a benchmark, not a test): a deck holds
many near-identical audios of 1 MiB (they differ in their last bytes only),
and a slide of another deck whose audio frames all show the last of them is
cloned into it, for more audios and more frames. The clone finds each
frame's audio in the deck by an index of the audios' content (a hash,
verified byte for byte on a hit): a clone costs its frames and the bytes it
looks for, whatever the number of audios of the same length, where a
comparison with every one of them cost each frame the bytes of all.
Run with: scripts/python bench/bench_media_clone.py [audios ...]
"""

import sys

import ostrel.pagora as p
from bench_scale_deck import measured

MEBIBYTE = 1 << 20
FRAMES = (20, 40)


def audio(number):
    """A WAV file of 1 MiB that differs from the others only in its last bytes."""
    body = bytearray(MEBIBYTE)
    body[-4:] = number.to_bytes(4, "little")
    return b"RIFF\x24\x00\x00\x00WAVEfmt " + bytes(body)


def main():
    counts = [int(arg) for arg in sys.argv[1:]] or [100, 400]
    print(f"{'audios':>7} {'frames':>7} {'clone':>8} {'ms/frame':>9}")
    for count in counts:
        deck = p.Presentation()
        for number in range(count):
            deck.audios.add_audio(audio(number))
        for frames in FRAMES:
            source = p.Presentation()
            shown = source.audios.add_audio(audio(count - 1))
            for _ in range(frames):
                source.slides[0].shapes.add_audio_frame_embedded(0, 0, 10, 10, shown)
            cloning, _, _ = measured(lambda: deck.slides.add_clone(source.slides[0]))
            assert len(deck.audios) == count
            print(f"{count:7,} {frames:7,} {cloning:7.2f}s {cloning / frames * 1e3:9.1f}")


if __name__ == "__main__":
    main()
