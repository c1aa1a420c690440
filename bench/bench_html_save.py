"""Benchmark of saving as HTML (not a test): a deck of 2,000 slides, each
with ten rectangles besides its placeholders, saved as an HTML page into
memory. Prints the page's size, the save's time (best of the rounds) and
the resident memory the save adds at its peak over what the process held
before it (the kernel's high-water mark, reset before each save).
Run with: scripts/python bench/bench_html_save.py [slides] [rounds]
"""

import io
import sys
import time

import ostrel.pagora as p

SLIDES = int(sys.argv[1]) if len(sys.argv) > 1 else 2000
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 3
SHAPES = 10


def resident_kib(field):
    with open("/proc/self/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise RuntimeError(f"/proc/self/status has no {field}")


def reset_peak():
    """Sets the high-water mark of resident memory to what is resident now."""
    with open("/proc/self/clear_refs", "w") as clear:
        clear.write("5")


def build():
    deck = p.Presentation()
    layout = deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK)
    for k in range(SLIDES - 1):
        deck.slides.add_empty_slide(layout)
    for slide in deck.slides:
        shapes = slide.shapes
        for k in range(SHAPES):
            shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10 * k, 10, 5, 5)
    return deck


def main():
    started = time.perf_counter()
    deck = build()
    print(f"built {SLIDES} slides in {time.perf_counter() - started:.1f} s")
    times, peaks, size = [], [], 0
    for _ in range(ROUNDS):
        stream = io.BytesIO()
        reset_peak()
        before = resident_kib("VmRSS")
        started = time.perf_counter()
        deck.save(stream, p.export.SaveFormat.HTML)
        times.append(time.perf_counter() - started)
        peaks.append(resident_kib("VmHWM") - before)
        size = len(stream.getvalue())
        del stream
    print(f"page {size / 1e6:.2f} MB; save {min(times):.2f} s at best (rounds: "
          f"{', '.join(f'{t:.2f}' for t in times)}); peak above the resident size before it: "
          f"{min(peaks) / 1024:.0f} MiB at least (rounds: {', '.join(f'{k / 1024:.0f}' for k in peaks)})")


if __name__ == "__main__":
    main()
