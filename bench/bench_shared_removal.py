"""Removing a slide whose math block shares its elements with another
slide's (a benchmark, not a test): two slides whose math blocks hold the
same n elements, the first slide removed, then the second block's elements
let go one by one from its end, for counts that grow fourfold. Each element
passes on to the block that still holds it. Whether a list holds an object
is one lookup in the counts of its items the list keeps (ItemCounts), and a
removal walks up the chain of a list outside what leaves once, not once for
each object it takes, so both steps cost what they remove and what holds
it; asking each block by a walk of its items made both grow with the square
of the elements.
Each line gives the best of the rounds and the ratios to the build, measured
in one run (the managed heap collected before each step); the goal is a
removal within half the build at 64,000 elements.
Run with: scripts/python bench/bench_shared_removal.py [first count] [steps] [rounds]
"""

import gc
import sys
import time

import ostrel.pagora as p
from bench_scale_deck import live_managed_bytes

M = p.mathtext
GOAL = 0.5  # the removal's time at most this share of the build's, at 64,000 elements


def two_blocks(count):
    """A deck of two slides whose math blocks hold the same `count` elements, and the second block."""
    deck = p.Presentation()
    deck.slides.add_empty_slide(deck.layout_slides[0])
    elements = [M.MathematicalText("x") for _ in range(count)]
    blocks = []
    for slide in deck.slides:
        shape = slide.shapes.add_math_shape(0, 0, 100, 50)
        block = M.MathBlock()
        shape.text_frame.paragraphs[0].portions[0].math_paragraph.add(block)
        for element in elements:
            block.add(element)
        blocks.append(block)
    return deck, blocks[1]


def let_go(block):
    for index in range(block.count - 1, -1, -1):
        block.remove_at(index)


def timed(step, settle):
    """(seconds, result) of step(), both heaps collected first."""
    gc.collect()
    settle()
    start = time.perf_counter()
    result = step()
    return time.perf_counter() - start, result


def main():
    first = int(sys.argv[1]) if len(sys.argv) > 1 else 4_000
    steps = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    settle = live_managed_bytes()
    deck, second = two_blocks(first)  # the code's first run compiles it
    deck.slides.remove_at(0)
    let_go(second)
    print(f"{'elements':>9} {'build':>8} {'removal':>8} {'/build':>7} {'let go':>8} {'/build':>7}")
    for count in (first << 2 * k for k in range(steps + 1)):
        builds, removals, releases = [], [], []
        for _ in range(rounds):
            building, (deck, second) = timed(lambda: two_blocks(count), settle)
            removing, _ = timed(lambda: deck.slides.remove_at(0), settle)
            assert second.count == count and len(deck.slides) == 1
            letting_go, _ = timed(lambda: let_go(second), settle)
            assert second.count == 0
            builds.append(building)
            removals.append(removing)
            releases.append(letting_go)
            del deck, second
        building, removing, letting_go = min(builds), min(removals), min(releases)
        print(f"{count:9,} {building:7.3f}s {removing:7.3f}s {removing / building:7.2f} "
              f"{letting_go:7.3f}s {letting_go / building:7.2f}")
        if count == 64_000:
            ratio = removing / building
            print(f"  goal: the removal within {GOAL}x the build: {ratio:.2f}x, {'met' if ratio <= GOAL else 'NOT met'}")


if __name__ == "__main__":
    main()
