"""A disposal elsewhere and a deck's own (a benchmark, not a test): a deck
holds a chain of groups, each inside the one before, and the names of the
deepest 3,000 are read after another deck was disposed, and again after a
second disposal, for chains that double in depth. Every object asks whether
a disposed deck is over it, which it finds as its topmost owner, kept,
without a walk up the chain: the reads cost the same whatever the chain's
depth and however many decks were disposed before. A walk up each object's
chain after each disposal made them cost the depth each. Then the deck
itself is closed: each of those groups refuses (twice over), and the
portion formats of boxes in the deepest 300 still answer. A formula of as
many fractions as the chain has groups, each the numerator of the next,
lies in a box of the same deck; each fraction's numerator is read after the
close, and refuses (its text frame is the deck's content and goes with it).
Each object finds its top again after the close by a walk up its chain that
notes the top on every object it passes, so the objects of one chain walk it
once between them.
Run with: scripts/python bench/bench_disposal.py [first depth] [doublings]
"""

import sys

import ostrel.pagora as p
from bench_scale_deck import measured

READ = 3_000  # the deepest groups whose names are read


def chain(depth):
    """A deck and its groups, each inside the one before it, the outermost first."""
    deck = p.Presentation()
    groups, shapes = [], deck.slides[0].shapes
    for _ in range(depth):
        groups.append(shapes.add_group_shape())
        shapes = groups[-1].shapes
    return deck, groups


def dispose_another():
    with p.Presentation():
        pass


def refused(groups):
    """Each group's name read, refused."""
    for group in groups:
        try:
            group.name
        except RuntimeError:
            pass


def formats_in(groups):
    """The portion format of a new box in each group."""
    boxes = [group.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 1, 1) for group in groups]
    for box in boxes:
        box.text_frame.text = "kept"
    return [box.text_frame.paragraphs[0].portions[0].portion_format for box in boxes]


def fractions_in(deck, depth):
    """A formula in a new box of `deck`: a chain of `depth` fractions, each the numerator of the next; the fractions."""
    made, x = [], p.mathtext.MathematicalText("a")
    for _ in range(depth):
        x = p.mathtext.MathFraction(x, p.mathtext.MathematicalText("b"))
        made.append(x)
    formula = deck.slides[0].shapes.add_math_shape(0, 0, 100, 50).text_frame.paragraphs[0].portions[0].math_paragraph
    formula.add(p.mathtext.MathBlock(x))
    return made


def read_each(fractions):
    """Each fraction's numerator read (refused by builds that let a closed deck's text frames go with it)."""
    for fraction in fractions:
        try:
            fraction.numerator
        except RuntimeError:
            pass


def main():
    first = int(sys.argv[1]) if len(sys.argv) > 1 else 3_750
    doublings = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    print(f"{'depth':>8} {'build':>8} {'read':>8} {'after a disposal':>17} {'after another':>14} "
          f"{'its own: refused':>17} {'again':>8} {'settings':>9} {'fractions':>10}")
    for depth in (first << k for k in range(doublings + 1)):
        building, (deck, groups), _ = measured(lambda: chain(depth))
        deepest = groups[-READ:]

        def read():
            for group in deepest:
                group.name

        reading, _, _ = measured(read)
        dispose_another()
        first_disposal, _, _ = measured(read)
        dispose_another()
        second_disposal, _, _ = measured(read)
        formats = formats_in(deepest[-300:])
        fractions = fractions_in(deck, depth)
        deck.__exit__(None, None, None)
        closing, _, _ = measured(lambda: refused(deepest))
        again, _, _ = measured(lambda: refused(deepest))
        settings, _, _ = measured(lambda: [each.font_height for each in formats])
        formula, _, _ = measured(lambda: read_each(fractions))
        print(f"{depth:8,} {building:7.2f}s {reading:7.3f}s {first_disposal:16.3f}s {second_disposal:13.3f}s "
              f"{closing:16.3f}s {again:7.3f}s {settings:8.4f}s {formula:9.3f}s")


if __name__ == "__main__":
    main()
