"""State a hand-written part keeps beside its property store and item list
(a tag's or a control property's value, a custom property, protection, a
motion path command's points, a signature's validity) is put back by a
failed call as the store and items are: a call that writes it and then fails
(OSTREL_TEST_STANDIN_THROW_AFTER, read once per process, so the rows run in a
process of their own) leaves the deck saving what it saved and reading what
it read, its lists and their texts agreeing, and the same call made again
through another wrapper of the member is taken. A workbook a cell holds reads
its worksheets from the bytes it keeps, also once reopened."""

import io
import json
import os
import tempfile
import textwrap
import unittest
import uuid

import ostrel.pagora as p
from ostrel.solenx import PointF
from ostrel_testing import reopened, run_python

A = p.animation
PPTX = p.export.SaveFormat.PPTX


def built_deck():
    """A deck holding each kind of such state: two tags, two custom properties, write protection, a motion path
    command with points, a sensitivity label with a content mark, and a control with a property."""
    deck = p.Presentation()
    deck.custom_data.tags.add("kept", "1")
    deck.custom_data.tags.add("other", "2")
    deck.document_properties.set_custom_property_value("first", 1)
    deck.document_properties.set_custom_property_value("second", 2)
    deck.protection_manager.set_write_protection("secret")
    slide = deck.slides[0]
    effect = slide.timeline.main_sequence.add_effect(slide.shapes[0], A.EffectType.PATH_USER, A.EffectSubtype.NONE,
                                                     A.EffectTriggerType.ON_CLICK)
    effect.behaviors[0].path.add(A.MotionCommandPathType.LINE_TO, [PointF(1, 2)], A.MotionPathPointsType.AUTO, False)
    label = deck.sensitivity_labels.add("Confidential", uuid.UUID(int=1), True,
                                        p.SensitivityLabelAssignmentType.PRIVILEGED)
    label.content_mark_types.append(p.SensitivityLabelContentType.HEADER)
    slide.controls.add_control(p.ControlType.WINDOWS_MEDIA_PLAYER, 0, 0, 1, 1).properties.add("URL", "clip.mp4")
    return deck


def command(deck):
    return deck.slides[0].timeline.main_sequence[0].behaviors[0].path[0]


def reads(deck):
    """What the deck reads of each such state; "agree" lists where a list and its texts disagree."""
    tags, properties, protection = deck.custom_data.tags, deck.document_properties, deck.protection_manager
    names = list(tags.get_names_of_tags())
    custom = [properties.get_custom_property_name(k) for k in range(properties.count_of_custom_properties)]
    disagree = [f"tag {name!r} at {k}" for k, name in enumerate(names) if tags.index_of_name(name) != k]
    disagree += [f"tags count {len(tags)}"] if len(tags) != len(names) else []
    disagree += [f"custom property {name!r}" for name in custom if not properties.contains_custom_property(name)]
    return {
        "tags": [[tags.get_name_by_index(k), tags.get_value_by_index(k)] for k in range(len(tags))],
        "custom": [[name, int_property(properties, name)] for name in custom],
        "protection": [protection.is_encrypted, protection.is_write_protected, protection.encryption_password,
                       protection.encrypt_document_properties, protection.read_only_recommended,
                       protection.check_write_protection("secret"), protection.check_write_protection("other")],
        "points": [[point.x, point.y] for point in (command(deck).points or [])],
        "marks": [str(mark) for mark in deck.sensitivity_labels[0].content_mark_types],
        "control": list(control_properties(deck).names_of_properties),
        "agree": disagree,
    }


def control_properties(deck):
    return deck.slides[0].controls[0].properties


def int_property(properties, name):
    box = [0]
    properties.get_custom_property_value(name, box)
    return box[0]


def document(data):
    """The saved document, less what each save makes anew: the salted hashes of passwords, the signatures."""
    root = json.loads(data)
    root["protection"] = {key: value if not isinstance(value, dict) else "hashed"
                          for key, value in root["protection"].items()}
    root.pop("signatures", None)
    return root


def cast(kind):
    return lambda value: kind._cast_to(value).value


# Each state, the entry the switch names (by the type of the Python object the call goes through), the call through
# `way` (the object itself, which fails; or a view of another type, whose entry the switch does not name), and the
# view of another type.
ROWS = [
    ("a tag added", "TagCollection.call_000_Add",
     lambda deck, way: way(deck.custom_data.tags).add("added", "3"), cast(p.ITagCollection)),
    ("a tag's value replaced", "TagCollection.call_000_Add",
     lambda deck, way: way(deck.custom_data.tags).add("KEPT", "changed"), cast(p.ITagCollection)),
    ("a tag removed by name", "TagCollection.call_000_Remove",
     lambda deck, way: way(deck.custom_data.tags).remove("kept"), cast(p.ITagCollection)),
    ("a tag removed at its place", "TagCollection.call_000_RemoveAt",
     lambda deck, way: way(deck.custom_data.tags).remove_at(0), cast(p.ITagCollection)),
    ("the tags cleared", "TagCollection.call_000_Clear",
     lambda deck, way: way(deck.custom_data.tags).clear(), cast(p.ITagCollection)),
    ("a control's property added", "ControlPropertiesCollection.call_000_Add",
     lambda deck, way: way(control_properties(deck)).add("Volume", "5"), cast(p.IControlPropertiesCollection)),
    ("a control's property's value replaced", "ControlPropertiesCollection.call_000_Add",
     lambda deck, way: way(control_properties(deck)).add("URL", "other.mp4"), cast(p.IControlPropertiesCollection)),
    ("a custom property added", "DocumentProperties.call_001_SetCustomPropertyValue",
     lambda deck, way: way(deck.document_properties).set_custom_property_value("third", 3),
     cast(p.IDocumentProperties)),
    ("a custom property replaced", "DocumentProperties.call_001_SetCustomPropertyValue",
     lambda deck, way: way(deck.document_properties).set_custom_property_value("first", 10),
     cast(p.IDocumentProperties)),
    ("a custom property removed", "DocumentProperties.call_000_RemoveCustomProperty",
     lambda deck, way: way(deck.document_properties).remove_custom_property("first"), cast(p.IDocumentProperties)),
    ("the custom properties cleared", "DocumentProperties.call_000_ClearCustomProperties",
     lambda deck, way: way(deck.document_properties).clear_custom_properties(), cast(p.IDocumentProperties)),
    ("the deck encrypted", "ProtectionManager.call_000_Encrypt",
     lambda deck, way: way(deck.protection_manager).encrypt("key"), cast(p.IProtectionManager)),
    ("the write protection replaced", "ProtectionManager.call_000_SetWriteProtection",
     lambda deck, way: way(deck.protection_manager).set_write_protection("other"), cast(p.IProtectionManager)),
    ("the write protection removed", "ProtectionManager.call_000_RemoveWriteProtection",
     lambda deck, way: way(deck.protection_manager).remove_write_protection(), cast(p.IProtectionManager)),
    ("the document properties left unencrypted", "ProtectionManager.set_EncryptDocumentProperties",
     lambda deck, way: setattr(way(deck.protection_manager), "encrypt_document_properties", False),
     cast(p.IProtectionManager)),
    ("read-only recommended", "ProtectionManager.set_ReadOnlyRecommended",
     lambda deck, way: setattr(way(deck.protection_manager), "read_only_recommended", True), cast(p.IProtectionManager)),
    ("a motion path command's points", "MotionCmdPath.set_Points",
     lambda deck, way: setattr(way(command(deck)), "points", [PointF(5, 6), PointF(7, 8)]), cast(A.IMotionCmdPath)),
]


def run_rows(path):
    """In a process whose switch names every row's entry: for each row, the deck at `path` read, saved and read
    before the row's call, after it (which fails) and after the same call through the other view, each reopened too;
    and what a new signature reads before a save that fails, after it and after one that succeeds."""
    return {name: run_row(act, other, path) for name, _, act, other in ROWS} | {"signature": signature_through_saves()}


def run_row(act, other, path):
    deck = p.Presentation(path)
    saved = os.path.join(os.path.dirname(path), "saved.json")
    options = p.LoadOptions()
    options.password = "key"  # the one row that encrypts the deck encrypts it with

    def state():
        try:
            deck.save(saved, PPTX)  # the file's overload, which the switch does not name
            with open(saved, "rb") as file:
                data = file.read()
            return {"reads": reads(deck), "document": document(data), "reopened": reads(p.Presentation(saved, options))}
        except RuntimeError as error:  # a deck whose lists and texts disagree may refuse even a read
            return {"reads": str(error), "document": None, "reopened": None}
    before = state()
    try:
        act(deck, lambda value: value)
        failed = None
    except RuntimeError as error:
        failed = str(error)
    after = state()
    try:
        act(deck, other)
    except RuntimeError as error:
        return {"failed": failed, "before": before, "after": after, "later": {"reads": {"agree": [str(error)]}}}
    return {"failed": failed, "before": before, "after": after, "later": state()}


def signature_through_saves():
    deck = p.Presentation()
    signature = p.DigitalSignature(b"certificate")
    deck.digital_signatures.add(signature)
    valid = [signature.is_valid]
    try:
        deck.save(io.BytesIO(), PPTX)
    except RuntimeError as error:
        valid.append(str(error))
    valid.append(signature.is_valid)
    cast(p.IPresentation)(deck).save(io.BytesIO(), PPTX)
    return valid + [signature.is_valid]


class FailedCallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # One process, whose switch names each row's entry (and a save into a stream, which signs): each row's call
        # goes through the entry named, the later one through another type's entry, which the switch does not name.
        folder = tempfile.TemporaryDirectory()
        cls.addClassCleanup(folder.cleanup)
        path = os.path.join(folder.name, "deck.json")
        built_deck().save(path, PPTX)
        code = textwrap.dedent(f"""
            import json, sys
            sys.path.insert(0, {os.path.dirname(os.path.abspath(__file__))!r})
            import test_state_beside_the_store as suite
            print(json.dumps(suite.run_rows({path!r})))
            """)
        entries = ",".join(sorted({entry for _, entry, _, _ in ROWS} | {"Presentation.call_001_Save"}))
        child = run_python(code, OSTREL_TEST_STANDIN_THROW_AFTER=entries)
        if child.returncode != 0:
            raise AssertionError(child.stderr.decode(errors="replace"))
        cls.results = json.loads(child.stdout)

    def test_a_call_that_writes_state_beside_the_store_and_fails_leaves_the_deck_as_it_was(self):
        for name, _, _, _ in ROWS:
            with self.subTest(name):
                result = self.results[name]
                self.assertRegex(result["failed"] or "", r"failed as the test asked", "the call failed")
                before, after, later = result["before"], result["after"], result["later"]
                self.assertEqual(after["reads"], before["reads"], "it reads as before")
                self.assertEqual(after["document"], before["document"], "it saves what it saved")
                self.assertEqual(after["reopened"], before["reopened"], "reopened, it reads as before")
                self.assertEqual(later["reads"]["agree"], [], "its lists and texts agree after a later edit")
                self.assertNotEqual((later["reads"], later["document"]), (before["reads"], before["document"]),
                                    "the later edit is taken")
                self.assertEqual(later["reopened"], later["reads"], "and saved and reopened")

    def test_a_save_that_fails_leaves_a_new_signature_unsigned(self):
        before, failed, after, later = self.results["signature"]
        self.assertRegex(failed, r"failed as the test asked")
        self.assertEqual((before, after, later), (False, False, True), "signed by the save that succeeded only")


class WorkbookTest(unittest.TestCase):
    def test_a_workbook_a_cell_holds_reads_its_worksheets_live_and_reopened(self):
        deck = p.Presentation()
        chart = deck.slides[0].shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 0, 0, 100, 100)
        data = chart.chart_data.read_workbook_stream()
        cell = chart.chart_data.chart_data_workbook.get_cell(0, "C3")
        cell.value = p.excel.ExcelDataWorkbook(data)
        names = list(cell.value.get_worksheet_names())
        self.assertTrue(names)
        again = reopened(deck).slides[0].shapes[-1].chart_data.chart_data_workbook.get_cell(0, "C3")
        self.assertEqual(list(again.value.get_worksheet_names()), names)


if __name__ == "__main__":
    unittest.main()
