"""Saving one slide of a deck (a benchmark, not a test): decks of three
shapes, each of three slide counts, saved whole and then their middle slide
alone, into memory:
- boxes: 10 shapes a slide, nothing shared;
- neighbours: 10 shapes and a formula a slide, each formula holding a block
  that the next slide's formula owns;
- one block: a formula a slide, every formula holding one block that the
  first slide's owns.
A document of chosen slides costs what those slides and what they use
(their layout, master, media) hold: of the slides it leaves out, only what
lies under an object a list it keeps holds is walked (what may pass on to
that list), and the list that takes an object many slides hold is found
among its holders.
Each line gives the best of the rounds (thirty times as many for the one
slide, which takes little time) and the ratios measured in one run, after
saves of each kind have compiled the code: the one slide against the whole
deck, and against one slide of the shape's first deck. The goals: one slide
within 3x one slide of the first deck at the largest deck of each shape, and
for the boxes within 0.07 of the whole deck's save as well.
Run with: scripts/python bench/bench_subset_save.py [rounds] [shape ...]
"""

import gc
import io
import sys
import time

import ostrel.pagora as p
from bench_scale_deck import live_managed_bytes

M = p.mathtext
PPTX = p.export.SaveFormat.PPTX
WHOLE_GOAL = 0.07  # one slide's save of the largest boxes deck at most this share of the whole deck's
FIRST_GOAL = 3  # and of each shape's largest deck at most this many times one slide of its first deck


def math_paragraph(slide):
    return slide.shapes.add_math_shape(0, 0, 100, 50).text_frame.paragraphs[0].portions[0].math_paragraph


def slides_of(slides, boxes):
    """A deck of `slides` slides on the blank layout, each holding `boxes` rectangles."""
    deck = p.Presentation()
    layout = deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK)
    for number in range(slides):
        slide = deck.slides[0] if number == 0 else deck.slides.add_empty_slide(layout)
        for k in range(boxes):
            shape = slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10 + 30 * k, 400, 25, 25)
            shape.name = f"Box {k}"
    return deck


def boxes(slides):
    return slides_of(slides, 10)


def neighbours(slides):
    deck = slides_of(slides, 10)
    formulas = [math_paragraph(slide) for slide in deck.slides]
    blocks = [M.MathBlock(M.MathematicalText(f"x{k}")) for k in range(slides)]
    for formula, block in zip(formulas, blocks):
        formula.add(block)
    for formula, following in zip(formulas, blocks[1:]):
        formula.add(following)
    return deck


def one_block(slides):
    deck = slides_of(slides, 0)
    shared = M.MathBlock(M.MathematicalText("x"))
    for slide in deck.slides:
        math_paragraph(slide).add(shared)
    return deck


SHAPES = {"boxes": (boxes, (400, 1_600, 6_400)),
          "neighbours": (neighbours, (400, 1_600, 6_400)),
          "one block": (one_block, (500, 2_000, 4_000))}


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


def measure(name, build, counts, rounds, settle):
    print(f"{name}:")
    print(f"{'slides':>7} {'whole':>8} {'one slide':>10} {'/whole':>7} {'/first':>7}")
    one_of_first = None
    for count in counts:
        deck = build(count)
        middle = [count // 2 + 1]
        whole = best(rounds, lambda: deck.save(io.BytesIO(), PPTX), settle)
        one = best(30 * rounds, lambda: deck.save(io.BytesIO(), middle, PPTX), settle)
        one_of_first = one_of_first or one
        print(f"{count:7,} {whole:7.3f}s {one * 1000:8.2f}ms {one / whole:7.4f} {one / one_of_first:7.2f}")
        del deck
    if name == "boxes":
        print(f"  goal: one slide within {WHOLE_GOAL} of the whole deck: {one / whole:.4f}, "
              f"{'met' if one / whole <= WHOLE_GOAL else 'NOT met'}")
    print(f"  goal: within {FIRST_GOAL}x one slide of the first deck: {one / one_of_first:.2f}x, "
          f"{'met' if one / one_of_first <= FIRST_GOAL else 'NOT met'}")


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    names = sys.argv[2:] or list(SHAPES)
    settle = live_managed_bytes()
    for build, counts in SHAPES.values():  # the code's first runs compile it, and the runtime's compiles it again optimised
        warm = build(counts[0])
        for _ in range(5):
            warm.save(io.BytesIO(), PPTX)
        for _ in range(300):
            warm.save(io.BytesIO(), [2], PPTX)
    time.sleep(0.5)
    for name in names:
        build, counts = SHAPES[name]
        measure(name, build, counts, rounds, settle)


if __name__ == "__main__":
    main()
