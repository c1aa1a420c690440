"""Opening a deck whose one formula block holds many elements (a benchmark,
not a test): a block of n mathematical texts in the formula of the first
slide, saved into memory and opened again, for each count. The reader asks,
for every element, whether the block that owns it holds it, as a list that
holds what it is handed (OwnerKinds.MayOwn): from the lists it noted for
each item as it walked the objects, in a step, not by a scan of the block's
elements, which made the open grow with the square of the elements. Each
line gives the best open of the rounds (both heaps collected before each),
its time per element and the ratio of that to the first count's, measured
in one run after thirty opens of a block of 4,000 have compiled the code
(fewer left the first count's opens slower than later ones of the same
document, which is the runtime's). The goal: opening 64,000 elements costs
per element within 1.6x what 8,000 cost.
Run with: scripts/python bench/bench_open_formula.py [rounds] [elements ...]
"""

import gc
import io
import sys
import time

import ostrel.pagora as p
from bench_scale_deck import live_managed_bytes

M = p.mathtext
GOAL = 1.6  # an element of 64,000 opened at most this many times the time of one of 8,000


def document(elements):
    """The saved bytes of a deck whose first slide's formula holds one block of `elements` mathematical texts."""
    deck = p.Presentation()
    block = M.MathBlock()
    for k in range(elements):
        block.add(M.MathematicalText(f"x{k}"))
    paragraph = deck.slides[0].shapes.add_math_shape(0, 0, 50, 50).text_frame.paragraphs[0].portions[0].math_paragraph
    paragraph.add(block)
    saved = io.BytesIO()
    deck.save(saved, p.export.SaveFormat.PPTX)
    return saved.getvalue()


def best_open(data, rounds, settle):
    """The fewest seconds of `rounds` opens of `data`."""
    fastest = float("inf")
    for _ in range(rounds):
        gc.collect()
        settle()
        start = time.perf_counter()
        deck = p.Presentation(io.BytesIO(data))
        fastest = min(fastest, time.perf_counter() - start)
        del deck
    return fastest


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    counts = [int(arg) for arg in sys.argv[2:]] or [8_000, 64_000, 100_000]
    settle = live_managed_bytes()
    best_open(document(4_000), 30, settle)  # the code's first runs compile it, and the runtime compiles it again optimised
    time.sleep(1)                             # on a thread of its own
    print(f"{'elements':>9} {'open':>9} {'us/element':>11} {'/first':>7}")
    first = None
    for count in counts:
        seconds = best_open(document(count), rounds, settle)
        per_element = seconds / count
        first = first or per_element
        print(f"{count:9,} {seconds:7.3f} s {per_element * 1e6:11.2f} {per_element / first:7.2f}")
        if count == 64_000 and counts[0] == 8_000:
            ratio = per_element / first
            print(f"  goal: an element of 64,000 within {GOAL}x one of 8,000: {ratio:.2f}x, "
                  f"{'met' if ratio <= GOAL else 'NOT met'}")


if __name__ == "__main__":
    main()
