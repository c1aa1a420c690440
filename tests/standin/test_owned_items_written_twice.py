"""Documents d1bbfee and cbd987f wrote holding one item of a list that owns its items in two places open with each place
holding its own.

Those builds took the item itself where such a list was handed an item another list held, or that it held already: a
colour's steps set from another colour's steps (fixtures/colour_steps_taken.py: by an item set or a slice set, the two
boxes on one slide or on two, saved with the giver's holder first and again with the taker's first), and a reference of
a rebuilt VBA project added to it again (fixtures/vba_references_taken.py; cbd987f alone, as d1bbfee refused the add).
Each document opens and reads what its writer read before its save; no item of one place is `==` an item of another,
and an edit of one item leaves every other as it was. That each saves the same bytes at every resave is the sweep of
test_earlier_builds; that each saves into what reopens alike after each ordinary edit is the sweep of
test_cloned_slides_save.
"""

import collections
import io
import itertools
import json
import pathlib
import sys
import unittest

import ostrel.pagora as p
from ostrel_testing import reopened

FIXTURES = pathlib.Path(__file__).parent / "fixtures"
sys.path.insert(0, str(FIXTURES))
import colour_steps_taken  # noqa: E402
import earlier_decks  # noqa: E402
import vba_references_taken  # noqa: E402


# What a kind of document holds twice: what its writer read of it beside the walk (saved under its name in the
# .expected.json), the items of its places in document order, its places, what a user reads of one, and an edit of one.
Kind = collections.namedtuple("Kind", "read items places place edit")


def colours(deck):
    """The steps of each box's fill colour."""
    return [box.fill_format.solid_fill_color.color_transform for slide in deck.slides for box in slide.shapes]


COLOUR_STEPS = Kind(colour_steps_taken.steps, lambda deck: [step for steps in colours(deck) for step in steps], colours,
                    lambda steps: [(step.operation_type, step.parameter) for step in steps], lambda steps: steps.clear())
REFERENCES = Kind(vba_references_taken.references, lambda deck: list(deck.vba_project.references),
                  lambda deck: list(deck.vba_project.references), lambda reference: (reference.name, reference.libid),
                  lambda reference: setattr(reference, "name", "renamed"))
# Each document, by its writer and name, with its kind.
DOCUMENTS = {(writer, name): COLOUR_STEPS for writer in ("d1bbfee", "cbd987f") for name in colour_steps_taken.NAMES}
DOCUMENTS[("cbd987f", vba_references_taken.ADDED_AGAIN)] = REFERENCES


def path(writer, name):
    return FIXTURES / f"written_by_{writer}" / f"{name}.json"


def opened(writer, name):
    return p.Presentation(io.BytesIO(path(writer, name).read_bytes()))


def rows():
    """Each document as a subTest label, with its writer, name and kind."""
    for (writer, name), kind in DOCUMENTS.items():
        yield f"{writer}: {name}", writer, name, kind


class WrittenTwiceTest(unittest.TestCase):
    def test_each_reads_what_its_writer_read(self):
        for label, writer, name, kind in rows():
            with self.subTest(label):
                expected = json.loads(path(writer, name).with_suffix(".expected.json").read_text())
                deck = opened(writer, name)
                read = kind.read.__name__
                self.assertEqual(json.loads(json.dumps({"walk": earlier_decks.walk(deck), read: kind.read(deck)})),
                                 {"walk": expected["walk"], read: expected[read]})

    def test_no_item_of_one_place_is_an_item_of_another(self):
        for label, writer, name, kind in rows():
            with self.subTest(label):
                held = kind.items(opened(writer, name))
                self.assertEqual([(j, k) for (j, a), (k, b) in itertools.combinations(enumerate(held), 2) if a == b], [])

    def test_an_edit_of_one_place_leaves_every_other_as_it_was_live_and_reopened(self):
        # A colour's steps are cleared, a reference renamed.
        for label, writer, name, kind in rows():
            with self.subTest(label):
                for k in range(len(kind.places(opened(writer, name)))):
                    with self.subTest(label, place=k):
                        deck = opened(writer, name)
                        before = [kind.place(each) for each in kind.places(deck)]
                        kind.edit(kind.places(deck)[k])
                        others = [[kind.place(each) for j, each in enumerate(kind.places(d)) if j != k]
                                  for d in (deck, reopened(deck))]
                        self.assertEqual(others, [before[:k] + before[k + 1:]] * 2)


if __name__ == "__main__":
    unittest.main()
