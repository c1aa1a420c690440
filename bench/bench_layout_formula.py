"""Adding to a formula that many slides see, and to a block that many
formulas hold (a benchmark, not a test): a deck of n empty slides on the
blank layout, and a formula on that layout that takes a thousand blocks one
by one; beside it, a formula on a slide that links on every other slide
target. Every add asks whether the block holds the formula it goes into
(Containment): a walk up from the formula through its owners and the lists
that hold it, and a walk down from the block through what it holds, a step
of each in turn, the first to finish answering; the formula's owners answer
alone where nothing on the way up branches, as here: the layout's referrers
are every slide that uses it, the slide's every link to it, and no list
that holds what it is handed may hold a layout or a slide, so neither is
read. Then the holders' shape: a block that n delimiters of one formula
hold as their argument (1,000 to 16,000), and one that the formulas of n
slides hold (250 to 4,000), each taking a hundred delimiters of a block of
a text one by one; the way up from such a block reads every holder, the way
down from the delimiter four objects. Each line gives the best of the
rounds, in microseconds an add, and the ratio to the first deck, measured
in one run (both heaps collected before each round). The goals: an add on
the layout under 8,000 slides within 1.5x one under 250; an add to a block
16,000 delimiters hold within 2.5x one to a block 1,000 hold, and to a
block 4,000 slides' formulas hold within 2.5x one to a block 250 hold.
Run with: scripts/python bench/bench_layout_formula.py [rounds] [adds] [slides ...]
"""

import gc
import sys
import time

import ostrel.pagora as p
from bench_scale_deck import live_managed_bytes

M = p.mathtext
GOAL = 1.5  # an add under 8,000 slides at most this many times one under 250
HOLDERS_GOAL = 2.5  # an add to a block the most hold at most this many times one to a block the fewest hold
HOLDER_ADDS = 100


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


def held_by_delimiters(delimiters):
    """A deck whose formula holds a block of `delimiters` delimiters, each holding one block as its argument; that block."""
    deck = p.Presentation()
    block, outer = M.MathBlock(M.MathematicalText("b")), M.MathBlock()
    math_paragraph(deck.slides[0]).add(outer)
    for _ in range(delimiters):
        outer.add(M.MathDelimiter(block))
    return deck, block


def held_by_slides(slides):
    """A deck of `slides` slides whose formulas all hold one block; that block."""
    deck = p.Presentation()
    blank = deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK)
    block = M.MathBlock(M.MathematicalText("b"))
    math_paragraph(deck.slides[0]).add(block)
    for _ in range(slides - 1):
        math_paragraph(deck.slides.add_empty_slide(blank)).add(block)
    return deck, block


def new_block():
    return M.MathBlock(M.MathematicalText("x"))


def new_delimiter():
    return M.MathDelimiter(M.MathBlock(M.MathematicalText("y")))


def per_add(build, count, adds, rounds, settle, element=new_block):
    """The best time of an add of a new `element()` over `rounds` rounds of `adds` adds, each round on a new deck."""
    times = []
    for _ in range(rounds):
        deck, held = build(count)
        elements = [element() for _ in range(adds)]
        gc.collect()
        settle()
        start = time.perf_counter()
        for each in elements:
            held.add(each)
        times.append((time.perf_counter() - start) / adds)
        del deck, held
    return min(times)


def holders(rounds, settle):
    """Prints the adds of a delimiter to a block that many delimiters hold, and to one that many slides' formulas hold."""
    for build, name, counts in ((held_by_delimiters, "delimiters", [1_000, 4_000, 16_000]),
                                (held_by_slides, "slides' formulas", [250, 1_000, 4_000])):
        print(f"{name + ' holding the block':>34} {'an add':>11} {'/first':>7}")
        first = None
        for count in counts:
            each = per_add(build, count, HOLDER_ADDS, rounds, settle, new_delimiter)
            first = first or each
            print(f"{count:34,} {each * 1e6:8.2f} us {each / first:7.2f}")
        ratio = each / first
        print(f"  goal: an add to a block {counts[-1]:,} {name} hold within {HOLDERS_GOAL}x one to a block "
              f"{counts[0]:,} hold: {ratio:.2f}x, {'met' if ratio <= HOLDERS_GOAL else 'NOT met'}")


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    adds = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000
    counts = [int(arg) for arg in sys.argv[3:]] or [250, 2_000, 8_000]
    settle = live_managed_bytes()
    for build in (on_the_layout, on_a_linked_slide):  # the code's first runs compile it, and the runtime's
        per_add(build, counts[0], adds, 10, settle)     # compiles it again optimised
    for build in (held_by_delimiters, held_by_slides):
        per_add(build, 100, HOLDER_ADDS, 10, settle, new_delimiter)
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
    holders(rounds, settle)


if __name__ == "__main__":
    main()
