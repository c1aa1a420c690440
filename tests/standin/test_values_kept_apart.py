"""Documents afe4295, cbd987f and d1bbfee wrote in which a member that takes any value held a deck's signature, or a
reference of a VBA project the deck then let go of, open with each member holding a copy of its own.

Those builds kept the value itself, and wrote its node under the first member that held it, naming as its owner an
object the document does not hold: the deck's signature list, which the document keeps apart from its object graph, or
the reference list of the project the deck let go of (fixtures/values_kept_apart.py: the signature in each member, the
reference in every member with its project set to None, replaced, or rebuilt from its own references). Each build
refused its own save. Each document opens and reads what its writer read before its save; no member's value is `==`
another member's, the deck's signature or a reference of the deck's project; an edit of one leaves every other as it
was, live and reopened; and after each ordinary edit of test_cloned_slides_save the deck saves into what reopens with
what each member holds. That each saves the same bytes at every resave is the sweep of test_earlier_builds. A part
such a member refers to (a shape), written under it naming no owner, is no member's own: it stays refused.
"""

import io
import itertools
import json
import pathlib
import sys
import unittest

import ostrel.pagora as p
from ostrel_testing import document_nodes, reopened

FIXTURES = pathlib.Path(__file__).parent / "fixtures"
sys.path.insert(0, str(FIXTURES))
from test_cloned_slides_save import EDITS  # noqa: E402
from test_damaged_documents import read_back  # noqa: E402
import values_kept_apart  # noqa: E402

WRITERS = ("afe4295", "cbd987f", "d1bbfee")


def path(writer, name):
    return FIXTURES / f"written_by_{writer}" / f"{name}.json"


def opened(writer, name):
    return p.Presentation(io.BytesIO(path(writer, name).read_bytes()))


def rows():
    """Each document as a subTest label, with its writer, name and the members given a value in it."""
    for writer in WRITERS:
        for name, (_, members) in values_kept_apart.DOCUMENTS.items():
            yield f"{writer}: {name}", writer, name, members


def signed_by_the_save(walk):
    """A walk its writer read before the save, as the saved document reads: the save signed each signature, which
    verifies once opened (a signature added since the last save was no valid one yet)."""
    return {**walk, "signatures": [[certificate, comments, True] for certificate, comments, _ in walk["signatures"]]}


def the_object(value):
    """The library object a member holds: the value itself, or the one a list of values holds."""
    if isinstance(value, (list, tuple)):
        return next(o for o in map(the_object, value) if o is not None)
    return None if value is None or isinstance(value, (int, float, str)) else value


def objects(deck, members):
    """The object each of `members` holds, then the deck's signatures and its project's references."""
    project = deck.vba_project
    held = [the_object(values_kept_apart.MEMBERS[member][1](deck)) for member in members]
    return held + list(deck.digital_signatures) + ([] if project is None else list(project.references))


def edit(value):
    """Changes what a user reads of a signature (its comments) or a VBA reference (its name)."""
    if isinstance(value, p.DigitalSignature):
        value.comments = "edited"
    else:
        value.name = "renamed"


def as_json(read):
    return json.loads(json.dumps(read))


def held_if_there(deck, members):
    """What each of `members` holds (values_kept_apart.read), where the deck's first slide still holds the chart; else
    None."""
    if not len(deck.slides) or not any(isinstance(s, p.charts.Chart) for s in deck.slides[0].shapes):
        return None
    return as_json(values_kept_apart.read(deck, members)["held"])


def read_after_edits(deck, members):
    """What a user reads of the deck (read_back), what each of `members` holds where it is there, and the references of
    the deck's project."""
    return [read_back(deck), held_if_there(deck, members), values_kept_apart.references(deck)]


class ValuesKeptApartTest(unittest.TestCase):
    def test_every_document_is_there(self):
        for writer in WRITERS:
            with self.subTest(writer):
                folder = path(writer, "x").parent
                written = {d.stem for d in folder.glob("*.json") if not d.name.endswith(".expected.json")}
                self.assertLessEqual(set(values_kept_apart.DOCUMENTS), written)

    def test_each_reads_what_its_writer_read(self):
        for label, writer, name, members in rows():
            with self.subTest(label):
                expected = json.loads(path(writer, name).with_suffix(".expected.json").read_text())
                read = as_json(values_kept_apart.read(opened(writer, name), members))
                expected = {key: expected[key] for key in read} | {"walk": signed_by_the_save(expected["walk"])}
                self.assertEqual(read, expected)

    def test_no_member_holds_what_another_member_or_the_deck_holds(self):
        for label, writer, name, members in rows():
            with self.subTest(label):
                held = objects(opened(writer, name), members)
                same = [(j, k) for (j, a), (k, b) in itertools.combinations(enumerate(held), 2) if a == b]
                self.assertEqual(same, [])

    def test_an_edit_of_one_members_value_leaves_every_other_as_it_was_live_and_reopened(self):
        for label, writer, name, members in rows():
            for member in members:
                with self.subTest(label, member=member):
                    deck = opened(writer, name)
                    before = values_kept_apart.read(deck, members)
                    edit(the_object(values_kept_apart.MEMBERS[member][1](deck)))
                    expected = {**before, "held": {m: v for m, v in before["held"].items() if m != member}}
                    for each in (deck, reopened(deck)):
                        read = values_kept_apart.read(each, members)
                        del read["held"][member]
                        self.assertEqual(as_json(read), as_json(expected))

    def test_after_each_ordinary_edit_it_saves_into_what_reopens_with_what_each_member_holds(self):
        for label, writer, name, members in rows():
            for change_name, change in EDITS.items():
                with self.subTest(label, edit=change_name):
                    edited = change(opened(writer, name))
                    again = reopened(edited)
                    self.assertEqual(read_after_edits(again, members), read_after_edits(edited, members))


if __name__ == "__main__":
    unittest.main()


def shape_in_a_cell_naming_no_owner():
    """A deck whose chart cell holds a box, written with the box's node under the cell in place of its place among the
    slide's shapes, naming as its owner an id no node has."""
    deck = p.Presentation()
    shapes = deck.slides[0].shapes
    box = shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10)
    box.name = "held by a cell"
    chart = shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 0, 0, 300, 200)
    chart.chart_data.chart_data_workbook.get_cell(0, "F1").value = box
    saved = io.BytesIO()
    deck.save(saved, p.export.SaveFormat.PPTX)
    document = json.loads(saved.getvalue())
    nodes = list(document_nodes(document))
    box_node = next(n for n in nodes if n.get("properties", {}).get("Name") == "held by a cell")
    listing = next(n for n in nodes if box_node in n.get("items", []))
    cell = next(n for n in nodes if n.get("properties", {}).get("Value") == {"ref": box_node["id"]})
    listing["items"].remove(box_node)
    cell["properties"]["Value"] = {**box_node, "owner": max(n.get("id", 0) for n in nodes) + 1000}
    return json.dumps(document).encode()


class PartsInValuesTest(unittest.TestCase):
    def test_a_shape_a_cell_holds_naming_no_owner_is_refused_since_a_value_refers_to_a_part_and_owns_none(self):
        with self.assertRaisesRegex(RuntimeError, r"the AutoShape's owner \d+ names no object"):
            p.Presentation(io.BytesIO(shape_in_a_cell_naming_no_owner()))
