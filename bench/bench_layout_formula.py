"""Adding to a formula that many slides see (a benchmark, not a test): a
deck of n empty slides on the blank layout, and a formula on that layout
that takes a thousand blocks one by one; beside it, a formula on a slide
that links on every other slide target. Every add asks whether the block
holds the formula it goes into (Containment), walking up from the formula
through its owners and the lists that hold it; the layout's referrers are
every slide that uses it, the slide's every link to it, and no list that
holds what it is handed may hold a layout or a slide, so neither is read.
Each line gives the best of the rounds, in microseconds an add, and the
ratio to the first deck, measured in one run (both heaps collected before
each round). The goal: an add on the layout under 8,000 slides within 1.5x
one under 250.
Run with: scripts/python bench/bench_layout_formula.py [rounds] [adds] [slides ...]
"""

import gc
import sys
import time

import ostrel.pagora as p
from bench_scale_deck import live_managed_bytes

M = p.mathtext
GOAL = 1.5  # an add under 8,000 slides at most this many times one under 250


def math_paragraph(holder):
    return holder.shapes.add_math_shape(0, 0, 100, 50).text_frame.paragraphs[0].portions[0].math_paragraph


def on_the_layout(slides):
    """A deck of `slides` empty slides on the blank layout, and a formula on that layout."""
    deck = p.Presentation()
    blank = deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK)
    for _ in range(slides):
        deck.slides.add_empty_slide(blank)
    return deck, math_paragraph(blank)


def on_a_linked_slide(slides):
    """A deck of `slides` slides, each but the first linking to the first, and a formula on the first."""
    deck = p.Presentation()
    blank = deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK)
    target = deck.slides[0]
    for _ in range(slides - 1):
        box = deck.slides.add_empty_slide(blank).shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10)
        box.hyperlink_click = p.Hyperlink(target)
    return deck, math_paragraph(target)


def per_add(build, slides, adds, rounds, settle):
    """The best time of an add over `rounds` rounds of `adds` adds, each round on a new deck."""
    times = []
    for _ in range(rounds):
        deck, paragraph = build(slides)
        blocks = [M.MathBlock(M.MathematicalText("x")) for _ in range(adds)]
        gc.collect()
        settle()
        start = time.perf_counter()
        for block in blocks:
            paragraph.add(block)
        times.append((time.perf_counter() - start) / adds)
        del deck, paragraph
    return min(times)


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    adds = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000
    counts = [int(arg) for arg in sys.argv[3:]] or [250, 2_000, 8_000]
    settle = live_managed_bytes()
    for build in (on_the_layout, on_a_linked_slide):  # the code's first runs compile it, and the runtime's
        per_add(build, counts[0], adds, 10, settle)     # compiles it again optimised
    time.sleep(1)
    print(f"{'slides':>7} {'on the layout':>14} {'/first':>7} {'on a linked slide':>18} {'/first':>7}")
    first = None
    for count in counts:
        layout = per_add(on_the_layout, count, adds, rounds, settle)
        linked = per_add(on_a_linked_slide, count, adds, rounds, settle)
        first = first or (layout, linked)
        print(f"{count:7,} {layout * 1e6:11.2f} us {layout / first[0]:7.2f} {linked * 1e6:15.2f} us {linked / first[1]:7.2f}")
        if count == 8_000 and counts[0] == 250:
            ratio = layout / first[0]
            print(f"  goal: an add on the layout within {GOAL}x one under 250 slides: {ratio:.2f}x, "
                  f"{'met' if ratio <= GOAL else 'NOT met'}")


if __name__ == "__main__":
    main()
