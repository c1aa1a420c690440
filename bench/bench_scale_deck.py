"""The scale deck (a benchmark, not a test): 500 slides, each a title, a 5x5
table, a chart and 10 shapes. It measures building the deck, saving it to a
file and opening that file again, the document's bytes and the peak resident
memory of the save and of the reopen above the process's resident memory
before each, and prints them beside the goals:

  document   at least 5x smaller than the first document format made it (66.6 MB)
  peak       a save's or a reopen's peak under 3x the document's bytes above
             the resident memory before it

The peak is the kernel's high-water mark (VmHWM), reset before each step.
Beside the reopen's peak it prints the bytes the reopened deck's managed
objects hold (the live managed heap after a full collection, less what it
held before the reopen): what no reader can go below.
Run with: scripts/python bench/bench_scale_deck.py [slides]
"""

import ctypes
import gc
import os
import sys
import tempfile
import time

import ostrel.pagora as p
from bench_bridge import EntryPoints

FIXTURE_CLASS = b"Ostrel.StandIn.Testing.BenchFixture"

FIRST_FORMAT_BYTES = 66_634_652  # the 500-slide deck saved in the first document format
SIZE_GOAL = 5  # times smaller than FIRST_FORMAT_BYTES
PEAK_GOAL = 3  # times the document's bytes


def status(field):
    """A field of /proc/self/status, in bytes."""
    with open("/proc/self/status") as lines:
        for line in lines:
            if line.startswith(field + ":"):
                return int(line.split()[1]) * 1024
    raise KeyError(field)


def reset_peak():
    """Makes the high-water mark of resident memory start again from now."""
    with open("/proc/self/clear_refs", "w") as control:
        control.write("5")


def measured(step):
    """(seconds, result, peak bytes above the resident memory before) of step()."""
    gc.collect()
    before = status("VmRSS")
    reset_peak()
    start = time.perf_counter()
    result = step()
    seconds = time.perf_counter() - start
    return seconds, result, status("VmHWM") - before


def live_managed_bytes():
    """A function giving the bytes the managed heap's live objects hold, after a full collection."""
    address = EntryPoints().address(FIXTURE_CLASS, b"LiveManagedBytes")
    return ctypes.CFUNCTYPE(ctypes.c_int64)(address)


def allocated_managed_bytes():
    """A function giving the bytes the managed heap has allocated since the process began."""
    address = EntryPoints().address(FIXTURE_CLASS, b"AllocatedManagedBytes")
    return ctypes.CFUNCTYPE(ctypes.c_int64)(address)


def build(slides):
    deck = p.Presentation()
    layout = deck.layout_slides.get_by_type(p.SlideLayoutType.TITLE_ONLY)
    for number in range(slides):
        slide = deck.slides[0] if number == 0 else deck.slides.add_empty_slide(layout)
        title = slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 40, 20, 640, 60)
        title.text_frame.text = f"Slide {number + 1}: quarterly figures"
        table = slide.shapes.add_table(40, 100, [100] * 5, [24] * 5)
        for row in range(5):
            for column in range(5):
                table.rows[row][column].text_frame.text = f"r{row}c{column}"
        slide.shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 360, 240, 320, 240)
        for k in range(10):
            shape = slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10 + 30 * k, 400, 25, 25)
            shape.name = f"Box {k}"
    return deck


def main():
    slides = int(sys.argv[1]) if len(sys.argv) > 1 else 500
    build_seconds, deck, build_peak = measured(lambda: build(slides))
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "scale.pptx")
        save_seconds, _, save_peak = measured(lambda: deck.save(path, p.export.SaveFormat.PPTX))
        size = os.path.getsize(path)
        del deck
        live = live_managed_bytes()
        live_before = live()
        reopen_seconds, reopened, reopen_peak = measured(lambda: p.Presentation(path))
        assert len(reopened.slides) == slides
        deck_objects = live() - live_before
    mib = 1024 * 1024
    print(f"scale deck: {slides} slides, each a title, a 5x5 table, a chart and 10 shapes")
    print(f"  build    {build_seconds:8.1f} s   peak +{build_peak / mib:8.1f} MiB")
    print(f"  save     {save_seconds:8.1f} s   peak +{save_peak / mib:8.1f} MiB")
    print(f"  reopen   {reopen_seconds:8.1f} s   peak +{reopen_peak / mib:8.1f} MiB"
          f"   (the deck's managed objects: {deck_objects / mib:.1f} MiB, {deck_objects / size:.2f}x the document)")
    print(f"  document {size:,} bytes ({size / mib:.1f} MiB)")
    if slides == 500:
        smaller = FIRST_FORMAT_BYTES / size
        print(f"  goal: document at least {SIZE_GOAL}x smaller than {FIRST_FORMAT_BYTES:,} bytes: "
              f"{smaller:.1f}x smaller, {'met' if smaller >= SIZE_GOAL else 'NOT met'}")
    for name, peak in (("save", save_peak), ("reopen", reopen_peak)):
        ratio = peak / size
        print(f"  goal: {name} peak under {PEAK_GOAL}x the document's bytes: "
              f"{ratio:.2f}x, {'met' if ratio < PEAK_GOAL else 'NOT met'}")


if __name__ == "__main__":
    main()
