"""Documents that earlier builds of the library wrote open, save and open again
with what the user read of them there (fixtures/earlier_builds, written by
fixtures/earlier_decks.py: version 3 by the build of commit 9dd7582, version 4
by that of c2c8f66, each a signed deck with masters, layouts, sections, notes
and the slide ids read before the save; version 4 by the last builds of that
version, 8efe3a1, whose signature covers the version too, the "last"
documents: that deck, and the second version's deck it opened and saved;
version 5 by the build of 2a4d79b, its deck and c2c8f66's odd-ids document
it opened and saved, and by the last build of that version, 8a1629f, its deck
and the second version's deck it opened and saved; and a deck c2c8f66 wrote
after a run of edits, whose box's click link names as its owner a
paragraph's end format on the slide the link targets, off the slide list,
with the document 2a4d79b saved of it, each with what 2a4d79b read of it:
the "linked" ones).
Those builds kept ids this reader holds out of range or twice (a master
numbered among the slides, a slide 5, a layout 3000000000, a slide's id held
by another; the "odd-ids" documents): each gets a new id on opening, and a
saved deck opens again with the same ids. 9dd7582 and c2c8f66 saved a deck
opened with its document properties only as a document without slides or
masters (the "properties-only" documents): it opens with its properties, no
slide can be added to it until it holds a master, and it saves into a
document that opens.
Every document the fixtures keep, each written by an earlier build (or one
of an earlier version damaged as a row of test_damaged_documents damages
it), saves the same bytes at its first save as at every later one, each
save opened again before the next, the time of a signature aside: what a
read mends is whole once read."""

import io
import json
import pathlib
import re
import sys
import unittest

import ostrel.pagora as p
from ostrel_testing import saved_bytes

FIXTURES = pathlib.Path(__file__).parent / "fixtures"
sys.path.insert(0, str(FIXTURES))
import earlier_decks  # noqa: E402

DOCUMENTS = sorted(d for d in (FIXTURES / "earlier_builds").glob("*.json") if not d.name.endswith(".expected.json"))
# The documents saved without a signature: those of the properties alone, and an unsigned deck opened and saved again.
UNSIGNED = {"version3-properties-only.json", "version4-properties-only.json", "version4-last-from-version2.json",
            "version5-last-from-version2.json", "version4-linked-slide-outside.json",
            "version5-from-version4-linked-slide-outside.json"}
# Every document under the fixtures, whichever build wrote it.
EVERY_FIXTURE = sorted(d for d in FIXTURES.rglob("*.json") if not d.name.endswith(".expected.json"))
SLIDE_IDS = range(256, 2 ** 31)
MASTER_IDS = range(2 ** 31, 2 ** 32)


def walk(deck):
    """What the user reads of the deck, as JSON gives it back."""
    return json.loads(json.dumps(earlier_decks.walk(deck)))


def ids(deck):
    """Every slide id by the kind of slide, and every shape's unique id, in document order."""
    slides = list(deck.slides)
    notes = [s.notes_slide_manager.notes_slide for s in slides]
    kinds = {"slides": slides, "notes": [n for n in notes if n is not None], "masters": list(deck.masters),
             "layouts": list(deck.layout_slides)}
    shapes = []
    pending = [shape for kind in kinds.values() for s in kind for shape in s.shapes]
    while pending:
        shape = pending.pop(0)
        shapes.append(shape.unique_id)
        if isinstance(shape, p.GroupShape):
            pending[:0] = list(shape.shapes)
    return {**{kind: [s.slide_id for s in held] for kind, held in kinds.items()}, "shapes": shapes}


def saved(deck):
    return saved_bytes(deck, p.export.SaveFormat.PPTX)


def signed_at_no_time(data):
    """Saved bytes with the time of each signature left out: a save signs anew."""
    return re.sub(rb'"signTime":"[^"]*"', b'"signTime":""', data)


class EarlierBuildsTest(unittest.TestCase):
    def test_the_fixtures_are_there(self):
        self.assertEqual([d.name for d in DOCUMENTS],
                         ["version3-deck.json", "version3-odd-ids.json", "version3-properties-only.json",
                          "version4-deck.json", "version4-last-deck.json", "version4-last-from-version2.json",
                          "version4-linked-slide-outside.json", "version4-odd-ids.json", "version4-properties-only.json",
                          "version5-deck.json", "version5-from-version4-linked-slide-outside.json",
                          "version5-from-version4-odd-ids.json", "version5-last-deck.json",
                          "version5-last-from-version2.json"])

    def test_each_opens_saves_and_opens_again_with_its_content(self):
        for document in DOCUMENTS:
            with self.subTest(document.name):
                expected = json.loads(document.with_suffix(".expected.json").read_text())
                data = document.read_bytes()
                deck = p.Presentation(io.BytesIO(data))
                # Untouched, it reads as the build that wrote it read it: a signature verifies.
                self.assertEqual(walk(deck), expected["walk"])
                self.assertEqual(expected["walk"]["signatures"], [] if document.name in UNSIGNED else [["CERT", "approved", True]])
                opened = ids(deck)
                slide_ids = opened["slides"] + opened["notes"]
                master_ids = opened["masters"] + opened["layouts"]
                self.assertTrue(all(i in SLIDE_IDS for i in slide_ids), slide_ids)
                self.assertTrue(all(i in MASTER_IDS for i in master_ids), master_ids)
                for kind in (slide_ids + master_ids, opened["shapes"]):
                    self.assertEqual(len(set(kind)), len(kind), kind)
                for slide in list(deck.slides) + list(deck.masters) + list(deck.layout_slides):
                    self.assertEqual(deck.get_slide_by_id(slide.slide_id), slide)
                again = p.Presentation(io.BytesIO(saved(deck)))
                self.assertEqual((walk(again), ids(again)), (walk(deck), opened))
                self.assertEqual([s.slide_id for s in p.Presentation(io.BytesIO(saved(again))).slides], opened["slides"])

    def test_every_fixture_saves_the_same_bytes_at_its_first_resave_as_at_every_later_one(self):
        for document in EVERY_FIXTURE:
            with self.subTest(str(document.relative_to(FIXTURES))):
                data = document.read_bytes()
                saves = []
                for _ in range(3):
                    data = saved(p.Presentation(io.BytesIO(data)))
                    saves.append(signed_at_no_time(data))
                self.assertEqual(saves[1:], saves[:1] * 2)

    def test_a_document_of_its_properties_alone_opens_with_them_and_takes_a_slide_once_it_holds_a_master(self):
        for version in (3, 4):
            with self.subTest(version=version):
                deck = p.Presentation(str(FIXTURES / "earlier_builds" / f"version{version}-properties-only.json"))
                self.assertEqual((deck.document_properties.title, len(deck.slides), len(deck.masters)),
                                 ("an earlier build's deck", 0, 0))
                other = p.Presentation()
                with self.assertRaisesRegex(RuntimeError, r"InvalidOperationException\): The presentation has no master "
                                                          r"slide for the slide's layout 'Title Slide' \(TITLE\): add a "
                                                          r"master to it first\.$"):
                    deck.slides.add_clone(other.slides[0])
                with self.assertRaisesRegex(RuntimeError, r"The presentation has no layout for new slides\.$"):
                    deck.slides.add_from_html("<p>new</p>")
                deck.masters.add_clone(other.masters[0])
                deck.slides.add_clone(other.slides[0])
                again = p.Presentation(io.BytesIO(saved(deck)))
                self.assertEqual((again.document_properties.title, len(again.slides), again.slides[0].layout_slide.name),
                                 ("an earlier build's deck", 1, "Title Slide"))

    def test_the_ids_an_earlier_build_kept_out_of_range_or_twice_are_given_anew(self):
        for version in (3, 4):
            with self.subTest(version=version):
                text = (FIXTURES / "earlier_builds" / f"version{version}-odd-ids.json").read_text()
                for odd in (5, 300, 3000000000):  # a slide, a master, a layout, as the document holds them
                    self.assertEqual(text.count(f'"SlideId":{{"uint":{odd}}}'), 1)
                self.assertEqual(text.count('"SlideId":{"uint":256}'), 2)  # the first slide's id held by the fourth too
                opened = ids(p.Presentation(io.BytesIO(text.encode())))
                # The first and third slides keep theirs; the second (5) and the fourth (256 again) are given new ones, as
                # the masters are (numbered among the slides); the layout's 3000000000 lies in its range and stays.
                self.assertEqual([opened["slides"][0], opened["slides"][2]], [256, 272])
                self.assertFalse({5, 256} & {opened["slides"][1], opened["slides"][3]})
                self.assertFalse({257, 300} & set(opened["masters"]))
                self.assertIn(3000000000, opened["layouts"])


if __name__ == "__main__":
    unittest.main()
