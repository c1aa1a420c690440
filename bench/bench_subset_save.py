"""Saving one slide of a deck (a benchmark, not a test): decks of 10 shapes
a slide, of a slide count that grows fourfold, each saved whole and then
its middle slide alone, into memory. A document of chosen slides costs what
those slides and what they use (their layout, master, media) hold: the
slides it leaves out are walked only when a list it keeps holds something
one of them owns. Each line gives the best of the rounds (thirty times as many
for the one slide, which takes little time) and the ratios measured in one
run, after saves of each kind have compiled the code: the one slide
against the whole deck, and against one slide of the first deck. The goals
at 6,400 slides: one slide within 0.07 of the whole deck's save, and within
3x one slide of the 400-slide deck.
Run with: scripts/python bench/bench_subset_save.py [first slides] [steps] [rounds]
"""

import gc
import io
import sys
import time

import ostrel.pagora as p
from bench_scale_deck import live_managed_bytes

PPTX = p.export.SaveFormat.PPTX
WHOLE_GOAL = 0.07  # one slide's save at most this share of the whole deck's, at 6,400 slides
FIRST_GOAL = 3  # and at most this many times one slide of the first deck


def deck_of(slides):
    deck = p.Presentation()
    layout = deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK)
    for number in range(slides):
        slide = deck.slides[0] if number == 0 else deck.slides.add_empty_slide(layout)
        for k in range(10):
            shape = slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10 + 30 * k, 400, 25, 25)
            shape.name = f"Box {k}"
    return deck


def best(rounds, step, settle):
    """The best time of `rounds` runs of step(), both heaps collected first."""
    gc.collect()
    settle()
    times = []
    for _ in range(rounds):
        start = time.perf_counter()
        step()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    first = int(sys.argv[1]) if len(sys.argv) > 1 else 400
    steps = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    settle = live_managed_bytes()
    warm = deck_of(first)  # the code's first runs compile it, and the runtime's compiles it again optimised
    for _ in range(5):
        warm.save(io.BytesIO(), PPTX)
    for _ in range(300):
        warm.save(io.BytesIO(), [2], PPTX)
    time.sleep(0.5)
    print(f"{'slides':>7} {'whole':>8} {'one slide':>10} {'/whole':>7} {'/first':>7}")
    one_of_first = None
    for count in (first << 2 * k for k in range(steps + 1)):
        deck = deck_of(count)
        middle = [count // 2 + 1]
        whole = best(rounds, lambda: deck.save(io.BytesIO(), PPTX), settle)
        one = best(30 * rounds, lambda: deck.save(io.BytesIO(), middle, PPTX), settle)
        one_of_first = one_of_first or one
        print(f"{count:7,} {whole:7.3f}s {one * 1000:8.2f}ms {one / whole:7.4f} {one / one_of_first:7.2f}")
        if count == 6_400:
            print(f"  goal: one slide within {WHOLE_GOAL} of the whole deck: {one / whole:.4f}, "
                  f"{'met' if one / whole <= WHOLE_GOAL else 'NOT met'}")
            print(f"  goal: within {FIRST_GOAL}x one slide of the first deck: {one / one_of_first:.2f}x, "
                  f"{'met' if one / one_of_first <= FIRST_GOAL else 'NOT met'}")
        del deck


if __name__ == "__main__":
    main()
