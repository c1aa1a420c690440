"""A deck that holds slides cloned from any document this build opens saves and opens again with them, whether the
slides were cloned into a new deck or within their own.

The fixture of fixtures/cell_lists (written by fixtures/cell_lists.py) is a deck c2c8f66 wrote whose chart cells hold
lists: one a box removed from its slide, written inline under the cell, beside a list of a group's member and a number;
another two removed slides. A copy of its chart slide holds copies of those, which lie in the copy's lists of values
only: they get their own ids when the copy is taken in, as every copy does, apart from every id the deck holds, in its
lists of values too. Beside it are what 30f3f49 saved of it and what 30f3f49 read of it, of its save and of the chart
slide cloned.

The sweep takes every document of fixtures/ and of the earlier documents shared beside the repository
(../shared/earlier-documents), each with the outcome its folder's row of OUTCOMES gives: it opens, and given each
ordinary edit (every slide cloned into a new deck or within the deck, the boxes of each slide moved to the front one
after another, the last box of its first slide or its first slide removed) saves into a document that opens with what the deck read (the
steps of its boxes' fill colours and its VBA references too, which the documents holding one of them in two places
hold: test_owned_items_written_twice); or it is refused with the row's text."""

import io
import json
import pathlib
import posixpath
import sys
import unittest

import ostrel.pagora as p
from ostrel_testing import saved_bytes

FIXTURES = pathlib.Path(__file__).parent / "fixtures"
sys.path.insert(0, str(FIXTURES))
import cell_lists  # noqa: E402
import colour_steps_taken  # noqa: E402
from test_damaged_documents import read_back, without_lone_surrogates  # noqa: E402
import vba_references_taken  # noqa: E402

DOCUMENT = FIXTURES / "cell_lists" / "v4-by-c2c8f66-chart-cell-list-holding-a-removed-box.json"
EXPECTED = json.loads(DOCUMENT.with_suffix(".expected.json").read_text())
RESAVED = DOCUMENT.with_name(f"{DOCUMENT.stem}-resaved.json")
# The documents landed builds wrote, shared beside the repository where a checkout has them; fixtures/ holds a copy of
# each of them too, so that a checkout on its own sweeps them all.
EARLIER_DOCUMENTS = pathlib.Path(__file__).resolve().parents[3] / "shared" / "earlier-documents"
EVERY_DOCUMENT = sorted(d for d in FIXTURES.rglob("*.json") if not d.name.endswith(".expected.json"))
EVERY_DOCUMENT += sorted(EARLIER_DOCUMENTS.glob("*.json"))
CLONES = {"into a new deck": False, "within the deck": True}
# What each document of fixtures/ and of the earlier documents does here, by the folder that holds it ("." for
# fixtures/ itself): it opens, and saves after each ordinary edit (OPENS), or it is refused with the text given. Every
# one opens, those whose writers left what a read now mends among them: the documents this build refuses are made by
# the tests that refuse them (test_damaged_documents), not kept here.
OPENS = "opens, and saves after each ordinary edit"
OUTCOMES = {
    ".": OPENS,
    **({EARLIER_DOCUMENTS.name: OPENS} if EARLIER_DOCUMENTS.is_dir() else {}),
    "cell_lists": OPENS,
    "earlier_builds": OPENS,
    "resaved_by_2a4d79b": OPENS,
    "resaved_by_6f9a261": OPENS,
    "resaved_by_6f9a261/originals": OPENS,
    "resaved_by_8a1629f": OPENS,
    "resaved_by_bf2a792": OPENS,
    "settings_by_reference": OPENS,
    "written_by_6d16b58": OPENS,
    "written_by_85394e4": OPENS,
    "written_by_88bdfad": OPENS,
    "written_by_a63965c": OPENS,
    "written_by_afe4295": OPENS,
    "written_by_bf2a792": OPENS,
    "written_by_cbd987f": OPENS,
    "written_by_d1bbfee": OPENS,
    "written_by_f5b97fa": OPENS,
}


def saved(deck):
    return saved_bytes(deck, p.export.SaveFormat.PPTX)


def reopened(deck):
    return p.Presentation(io.BytesIO(saved(deck)))


def with_every_slide_cloned(deck, within):
    """`deck` with every slide of it cloned after them (`within`), or a new deck with them cloned into it."""
    target = deck if within else p.Presentation()
    for slide in list(deck.slides):
        target.slides.add_clone(slide)
    return target


def list_ids(deck):
    """The id of every slide and shape the chart cells' lists hold, by chart and cell, as the user reads them."""
    def ids(value):
        if isinstance(value, (list, tuple)):
            return [ids(v) for v in value]
        if isinstance(value, p.Slide):
            return value.slide_id
        if isinstance(value, p.Shape):
            return value.unique_id
        return None
    return [[ids(chart.chart_data.chart_data_workbook.get_cell(0, r, c).value) for r, c in cell_lists.CELLS]
            for chart in cell_lists.charts(deck)]


class ChartCellListsTest(unittest.TestCase):
    def test_the_document_and_30f3f49s_save_of_it_read_as_30f3f49_read_them(self):
        for document in (DOCUMENT, RESAVED):
            with self.subTest(document.name):
                deck = p.Presentation(str(document))
                self.assertEqual(cell_lists.read(deck), EXPECTED["opened"])
                self.assertEqual(cell_lists.read(reopened(deck)), EXPECTED["reopened"])

    def test_its_chart_slide_cloned_saves_and_reopens_as_30f3f49_read_the_clone(self):
        for clone, within in CLONES.items():
            with self.subTest(clone):
                deck = cell_lists.cloned(str(DOCUMENT), within)
                expected = EXPECTED[f"cloned {clone}"]["read"]
                self.assertEqual(cell_lists.read(deck), expected)
                again = reopened(deck)
                self.assertEqual((cell_lists.read(again), list_ids(again)), (expected, list_ids(deck)))
                self.assertEqual(cell_lists.read(reopened(again)), expected)

    def test_a_clone_gives_what_its_lists_hold_ids_of_their_own_in_the_order_made_not_read(self):
        # Two decks, each the document with its chart slide cloned twice within; the user reads the ids of the boxes
        # the clones' lists hold in one order in one deck and in the other order in the other: each reads the same
        # ids, none held twice.
        read = []
        for order in (slice(None), slice(None, None, -1)):
            deck = cell_lists.cloned(str(DOCUMENT), within=True)
            deck.slides.add_clone(deck.slides[1])
            for chart in cell_lists.charts(deck)[1:][order]:
                box, (member, _), _ = chart.chart_data.chart_data_workbook.get_cell(0, 1, 1).value
                box.unique_id, member.unique_id  # a first read, which would give an id a box lacked
            read.append(list_ids(deck))
        self.assertEqual(read[0], read[1])
        ids = [i for i in flat(read[0]) if i is not None]
        self.assertEqual(len(ids), len(set(ids)), ids)


def flat(value):
    """The items of a list of lists, however deep."""
    if isinstance(value, list):
        for each in value:
            yield from flat(each)
    else:
        yield value


def name_of(document):
    """The document's path under fixtures/, or earlier-documents/<its name> for one of the earlier documents."""
    if document.is_relative_to(FIXTURES):
        return document.relative_to(FIXTURES).as_posix()
    return f"{EARLIER_DOCUMENTS.name}/{document.name}"


def folder_of(document):
    return posixpath.dirname(name_of(document)) or "."


def opening(data):
    """OPENS when the document opens, else the text of its refusal."""
    try:
        p.Presentation(io.BytesIO(data))
    except RuntimeError as refusal:
        return str(refusal)
    return OPENS


def boxes_moved_to_the_front(deck):
    """`deck` with the shapes of each slide moved to the front one after another (`shapes.reorder(0, shape)`): in
    the reverse order."""
    for slide in deck.slides:
        for shape in list(slide.shapes):
            slide.shapes.reorder(0, shape)
    return deck


def last_box_removed(deck):
    """`deck` with the last shape of its first slide that holds one removed."""
    shapes = next((slide.shapes for slide in deck.slides if len(slide.shapes)), None)
    if shapes is not None:
        shapes.remove_at(len(shapes) - 1)
    return deck


def first_slide_removed(deck):
    """`deck` with its first slide removed, where it has one."""
    if len(deck.slides):
        deck.slides[0].remove()
    return deck


# The ordinary edits, each giving the deck edited.
EDITS = {
    **{f"every slide cloned {clone}": lambda deck, within=within: with_every_slide_cloned(deck, within)
       for clone, within in CLONES.items()},
    "the boxes of each slide moved to the front one after another": boxes_moved_to_the_front,
    "the last box of the first slide removed": last_box_removed,
    "the first slide removed": first_slide_removed,
}


def read(deck):
    """What a user reads of `deck` (read_back), with the steps of its boxes' fill colours and its VBA references."""
    project = deck.vba_project
    return [read_back(deck), colour_steps_taken.steps(deck),
            None if project is None else vba_references_taken.references(deck)]


class EveryDocumentEditedTest(unittest.TestCase):
    def test_the_table_gives_every_folder_of_fixtures_and_the_earlier_documents_its_outcome(self):
        self.assertEqual(sorted(OUTCOMES), sorted({folder_of(document) for document in EVERY_DOCUMENT}))

    def test_every_document_opens_or_is_refused_as_its_row_says(self):
        for document in EVERY_DOCUMENT:
            with self.subTest(name_of(document)):
                self.assertEqual(opening(without_lone_surrogates(document.read_bytes())), OUTCOMES[folder_of(document)])

    def test_every_document_that_opens_given_each_ordinary_edit_saves_and_reopens_with_what_the_deck_read(self):
        # A text holding a lone surrogate saves and reopens (test_document_format), but the module refuses its read,
        # which the walk makes: the portions holding one are left out.
        for document in EVERY_DOCUMENT:
            if OUTCOMES[folder_of(document)] != OPENS:
                continue
            data = without_lone_surrogates(document.read_bytes())
            for edit, change in EDITS.items():
                with self.subTest(name_of(document), edit=edit):
                    edited = change(p.Presentation(io.BytesIO(data)))
                    self.assertEqual(read(reopened(edited)), read(edited))


if __name__ == "__main__":
    unittest.main()
