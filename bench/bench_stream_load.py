"""Opening a document that holds one long text (a benchmark, not a test):
the same document opened from bytes, from a BytesIO and from a Python stream
that gives at most 64 KiB a read (bench_bridge.Chunks, a RawIOBase whose
readinto fills no more), each the best of a few rounds, with the room the
reader offered the stream per byte read. A reader that asks a stream only
for what it needs next offers about one byte a byte and keeps the stream's
figure near the ones from memory, however large the buffer it grew for the
long text; the size of the text is a parameter (the bridge benchmark opens
a 96 MiB one the same way).
Run with: scripts/python bench/bench_stream_load.py [megabytes] [rounds]
"""

import io
import sys
import time

import ostrel.pagora as p
from bench_bridge import STREAM_READ_SIZE, Chunks


def document(megabytes):
    """The saved bytes of a deck whose one shape holds a text of about `megabytes` MB."""
    deck = p.Presentation()
    shape = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 10, 100, 50)
    shape.text_frame.text = "long text " * (megabytes * 100_000)
    saved = io.BytesIO()
    deck.save(saved, p.export.SaveFormat.PPTX)
    return saved.getvalue()


def best(rounds, open_once):
    """The fewest seconds of `rounds` opens, and the last deck opened."""
    fastest, deck = float("inf"), None
    for _ in range(rounds):
        deck = None
        start = time.perf_counter()
        deck = open_once()
        fastest = min(fastest, time.perf_counter() - start)
    return fastest, deck


def main():
    megabytes = int(sys.argv[1]) if len(sys.argv) > 1 else 96
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    data = document(megabytes)
    text_length = len("long text ") * megabytes * 100_000
    streams = []

    def chunked():
        streams.append(Chunks(data))
        return p.Presentation(streams[-1])

    sources = {
        "bytes": lambda: p.PresentationFactory.instance.read_presentation(data),
        "BytesIO": lambda: p.Presentation(io.BytesIO(data)),
        f"stream, {STREAM_READ_SIZE // 1024} KiB a read": chunked,
    }
    print(f"one long text: a document of {len(data):,} bytes ({len(data) / 1e6:.0f} MB), best of {rounds}")
    for name, open_once in sources.items():
        seconds, deck = best(rounds, open_once)
        assert len(deck.slides[0].shapes[-1].text_frame.text) == text_length
        print(f"  {name:22} {seconds:8.2f} s")
    print(f"  the reader offered the stream {streams[-1].offered / len(data):.2f} bytes of room per byte read")


if __name__ == "__main__":
    main()
