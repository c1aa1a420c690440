"""What four checks of the stand-in cost as what lies around them grows,
counted, not timed (the test switch OSTREL_TEST_STANDIN_VISITS counts what
each reads; Testing/VisitsFixture reports it). The loop check of an add to a
block that many delimiters hold walks down the new item as it walks up the
block, and answers from the short way down, whatever the holders; a read
asks whether the block that owns each of its many elements holds it from the
lists it noted for that element, in a step, not by a scan of the block; and
each call on an object of a closed deck, or on a setting cut loose from one,
finds the object's topmost owner again by a walk up its chain that notes the
answer on every object it passes, so that the objects of one chain walk it
once between them. A deck's close decides only what Python still holds of
it. So the first reads as much under 4,000 holders as under
250, the second as much an element for a block of 4,000 as for one of 250
(a scan of the block read 16 times as much, and so did the walk up alone),
and the third as much an object for a chain of 4,000 as for one of 250,
whether groups in groups or fractions in fractions (a walk that noted
nothing read 16 times as much), and the fourth as much for a deck of 4,000
slides as for one of 250, the user holding the same four objects of it (a
walk down the deck read 16 times as much), and as much for a deck of one slide
whether the user holds none or 20,000 objects of another deck (a look at every
object Python held read them all)."""

import json
import unittest

from ostrel_testing import run_python

# A child process with the switch on: for each case and size, what the check read while the case's step ran.
CHILD = """
import io, json
import ostrel.pagora as p
from ostrel_testing import fixture_report

M = p.mathtext


def formula(deck):
    return deck.slides[0].shapes.add_math_shape(0, 0, 100, 50).text_frame.paragraphs[0].portions[0].math_paragraph


def add_under_holders(count):
    # A block that `count` delimiters hold as their argument, each step an add of a new delimiter to it.
    deck = p.Presentation()
    block, outer = M.MathBlock(M.MathematicalText("b")), M.MathBlock()
    formula(deck).add(outer)
    for _ in range(count):
        outer.add(M.MathDelimiter(block))
    adds = [M.MathDelimiter(M.MathBlock(M.MathematicalText("y"))) for _ in range(10)]
    return lambda: [block.add(each) for each in adds]


def open_block(count):
    # A deck whose formula holds one block of `count` elements, saved; the step opens it.
    deck = p.Presentation()
    block = M.MathBlock()
    for k in range(count):
        block.add(M.MathematicalText(f"x{{k}}"))
    formula(deck).add(block)
    saved = io.BytesIO()
    deck.save(saved, p.export.SaveFormat.PPTX)
    return lambda: p.Presentation(io.BytesIO(saved.getvalue()))


def refused(reads):
    # Each read, refused.
    for read in reads:
        try:
            read()
        except RuntimeError:
            continue
        raise AssertionError("a read answered")


def chain_of_groups(count):
    # A chain of `count` groups, each inside the one before, in a deck that is then closed; the step reads each
    # group's name, which refuses.
    deck = p.Presentation()
    groups, shapes = [], deck.slides[0].shapes
    for _ in range(count):
        groups.append(shapes.add_group_shape())
        shapes = groups[-1].shapes
    deck.__exit__(None, None, None)
    p.Presentation().slides.remove_at(0)  # an object leaves its owner: each object finds its top again

    return lambda: refused([lambda group=group: group.name for group in reversed(groups)])


def chain_of_fractions(count):
    # A chain of `count` fractions, each the numerator of the next, in a deck's formula that is then closed; the step
    # reads each fraction's numerator, which refuses: the formula lies in its box's text frame, the deck's content.
    deck = p.Presentation()
    fractions, x = [], M.MathematicalText("a")
    for _ in range(count):
        x = M.MathFraction(x, M.MathematicalText("b"))
        fractions.append(x)
    formula(deck).add(M.MathBlock(x))
    deck.__exit__(None, None, None)
    p.Presentation().slides.remove_at(0)
    return lambda: refused([lambda fraction=fraction: fraction.numerator for fraction in fractions])


def close_deck(count):
    # A deck of `count` slides of a box each, of which the user holds a slide, a box, its portion format and a link to
    # the last slide; the step closes it.
    deck = p.Presentation()
    for _ in range(count - 1):
        deck.slides.add_empty_slide(deck.layout_slides[0])
    for slide in deck.slides:
        slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10).text_frame.text = "box"
    box = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10)
    box.text_frame.text = "held"
    box.hyperlink_click = p.Hyperlink(deck.slides[count - 1])
    held.extend([deck.slides[1], box, box.text_frame.paragraphs[0].portions[0].portion_format, box.hyperlink_click])
    return lambda: deck.__exit__(None, None, None)


def close_beside_held(count):
    # A one-slide deck the step closes, while the user holds `count` objects of another deck: the texts of a formula.
    other = p.Presentation()
    block = M.MathBlock()
    formula(other).add(block)
    for k in range(count):
        block.add(M.MathematicalText(f"x{{k}}"))
    held.extend(block)
    deck = p.Presentation()
    return lambda: deck.__exit__(None, None, None)


held = []
read = {{}}
for case, counter in {cases}:
    for count in {sizes}:
        step = globals()[case](count)
        before = fixture_report("VisitsFixture", "Report")[counter]
        step()
        read[f"{{case}} {{count}}"] = fixture_report("VisitsFixture", "Report")[counter] - before
print(json.dumps(read))
"""

FEW, MANY = 250, 4_000

# Each row: the case, what it counts, and what it reads in one unit of its step at a size (an add, whatever the
# holders; an element of the block opened; an object of the chain read; a close, whatever the deck's size).
CASES = [("add_under_holders", "loopCheck", lambda read, count: read),
         ("open_block", "ownerHolds", lambda read, count: read / count),
         ("chain_of_groups", "topWalk", lambda read, count: read / count),
         ("chain_of_fractions", "topWalk", lambda read, count: read / count),
         ("close_deck", "closeVisit", lambda read, count: read)]


class CheckCostsTest(unittest.TestCase):
    def test_what_each_check_reads_a_unit_does_not_grow_with_what_lies_around_it(self):
        run = run_python(CHILD.format(cases=[case[:2] for case in CASES], sizes=(FEW, MANY)), OSTREL_TEST_STANDIN_VISITS=1)
        self.assertEqual(run.returncode, 0, run.stderr.decode())
        read = json.loads(run.stdout)
        for case, _, per_unit in CASES:
            with self.subTest(case):
                few, many = (per_unit(read[f"{case} {count}"], count) for count in (FEW, MANY))
                self.assertGreater(few, 0)  # counted: the switch is on and the check runs
                self.assertLessEqual(many, 2 * few, read)

    def test_a_close_looks_at_as_much_whatever_the_user_holds_of_other_decks(self):
        run = run_python(CHILD.format(cases=[("close_beside_held", "closeVisit")], sizes=(0, 20_000)),
                         OSTREL_TEST_STANDIN_VISITS=1)
        self.assertEqual(run.returncode, 0, run.stderr.decode())
        read = json.loads(run.stdout)
        self.assertGreater(read["close_beside_held 0"], 0)  # counted: the deck's own collections are decided
        self.assertEqual(read["close_beside_held 20000"], read["close_beside_held 0"])

    def test_nothing_is_counted_with_the_switch_off(self):
        run = run_python(CHILD.format(cases=[case[:2] for case in CASES], sizes=(FEW,)))
        self.assertEqual(run.returncode, 0, run.stderr.decode())
        self.assertEqual(set(json.loads(run.stdout).values()), {0})


if __name__ == "__main__":
    unittest.main()
