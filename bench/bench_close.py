"""What a deck's close costs (a benchmark, not a test): decks of 100 and of
10,000 slides, 5 boxes a slide, each closed by `__exit__` while the user
holds a few of its objects (a slide, a box, the box's portion format and a
link to the deck's last slide), and each closed holding nothing of it; then a
deck of one slide closed while the user holds nothing of another deck, and
while they hold 20,000 of its objects. The close looks at what Python holds
of that deck, not at the deck nor at other decks, so it costs about as much
for either size, and for either hold. The time each deck took to be built is
printed beside it.
Run with: scripts/python bench/bench_close.py [slide counts...]
"""

import sys

import ostrel.pagora as p
from bench_scale_deck import measured

BOXES = 5


def deck_of(slides):
    """A deck of `slides` slides of BOXES boxes with a line of text each."""
    deck = p.Presentation()
    layout = deck.layout_slides[0]
    for number in range(slides):
        slide = deck.slides[0] if number == 0 else deck.slides.add_empty_slide(layout)
        shapes = slide.shapes
        for k in range(BOXES):
            shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 10 + 40 * k, 200, 30).text_frame.text = f"box {k}"
    return deck


def held_of(deck):
    """What a user keeps of a deck: a slide, a box, its portion format and a link to the last slide."""
    slide = deck.slides[0]
    box = next(shape for shape in slide.shapes if isinstance(shape, p.AutoShape) and shape.text_frame.text == "box 0")
    fmt = box.text_frame.paragraphs[0].portions[0].portion_format
    box.hyperlink_click = p.Hyperlink(deck.slides[len(deck.slides) - 1])
    return [slide, box, fmt, box.hyperlink_click]


def closing(deck):
    return measured(lambda: deck.__exit__(None, None, None))[0]


def main():
    sizes = [int(each) for each in sys.argv[1:]] or [100, 10_000]
    warm = deck_of(2)
    kept = held_of(warm)
    closing(warm)  # what the first close of the process makes once (compiled code)
    del kept, warm
    print(f"{'slides':>8} {'build':>8} {'close, holding 4':>17} {'close, holding none':>20}")
    for slides in sizes:
        building, deck, _ = measured(lambda: deck_of(slides))
        held = held_of(deck)
        with_held = closing(deck)
        assert held[2].font_height is not None and held[3].target_slide is not None  # the settings answer
        del held, deck
        bare = deck_of(slides)
        without = closing(bare)
        del bare
        print(f"{slides:8,} {building:7.2f}s {with_held * 1000:15.2f}ms {without * 1000:18.2f}ms")

    other = p.Presentation()
    block = p.mathtext.MathBlock()
    other.slides[0].shapes.add_math_shape(0, 0, 100, 50).text_frame.paragraphs[0].portions[0].math_paragraph.add(block)
    texts = []
    for held_of_other in (0, 20_000):
        while len(texts) < held_of_other:
            texts.append(p.mathtext.MathematicalText("x"))
            block.add(texts[-1])
        kept = list(texts)
        times = sorted(closing(p.Presentation()) for _ in range(21))
        print(f"a one-slide deck, holding {len(kept):,} objects of another: close {times[10] * 1000:.3f}ms (median of 21)")
        del kept


if __name__ == "__main__":
    main()
