"""The stand-in's document format: the lean second version (compact JSON,
text as JSON strings, floats as numbers, the library's own type names short,
owners only where a reader could not tell them, signatures over the bytes of
the content) and the first version, which still opens with everything it holds
(fixtures/version1_deck.json, saved by the first version: groups over a
rectangle "core" with a hyperlink to its own slide, a table, a diagram, a
portion holding a lone surrogate, a custom property and a signature)."""

import datetime
import io
import json
import math
import pathlib
import tempfile
import unittest

import ostrel.pagora as p
from ostrel_testing import Trickle, document_nodes, saved_bytes

SaveFormat = p.export.SaveFormat
FIRST_VERSION = (pathlib.Path(__file__).parent / "fixtures" / "version1_deck.json").read_bytes()


def custom_value(properties, name):
    box = [datetime.datetime(2000, 1, 1)]  # the overload for dates
    properties.get_custom_property_value(name, box)
    return str(box[0])


def summary(deck):
    """What the first-version document holds, as read through the API."""
    first, second = deck.slides
    outer = first.shapes[2]
    core = outer.shapes[0].shapes[0]
    portions = list(core.text_frame.paragraphs[0].portions)
    table = first.shapes[3]
    diagram = second.shapes[3]
    return {
        "author": deck.document_properties.author,
        "custom": custom_value(deck.document_properties, "when"),
        "core": (core.alternative_text, core.x, core.y, core.width, core.height, core.slide == first,
                 core.parent_group == outer.shapes[0], core.hyperlink_click.target_slide == first),
        "portions": (len(portions), portions[0].text),
        "table": (table.rows[1][1].text_frame.text, [c.width for c in table.columns], [r.height for r in table.rows]),
        "diagram": (len(diagram.all_nodes), diagram.nodes[0].child_nodes[0].text_frame.text),
        "second": [s.name for s in second.shapes],
        "signatures": [(s.is_valid, s.comments, bytes(s.certificate)) for s in deck.digital_signatures],
    }


def renumber_references(value, number):
    """Gives every {"ref": id} in `value` the id number(id)."""
    if isinstance(value, dict):
        if list(value) == ["ref"]:
            value["ref"] = number(value["ref"])
        for each in value.values():
            renumber_references(each, number)
    elif isinstance(value, list):
        for each in value:
            renumber_references(each, number)


EXPECTED = {
    "author": "Ada",
    "custom": "2024-05-01 10:00:00",
    "core": ("core", 1.5, 2.0, 3.0, 4.0, True, True, True),
    "portions": (2, "héllo \U0001F600"),
    "table": ("cell B2", [50.0, 60.0], [20.0, 30.0]),
    "diagram": (6, "leaf"),
    "second": ["Title 1", "Subtitle 2", "second", "Smart Art 3"],
    "signatures": [(True, "approved", b"CERT")],
}


class FirstVersionTest(unittest.TestCase):
    def test_a_first_version_document_opens_and_saves_in_the_lean_version(self):
        deck = p.Presentation(io.BytesIO(FIRST_VERSION))
        self.assertEqual(summary(deck), EXPECTED)
        lean = saved_bytes(deck, SaveFormat.PPTX)
        self.assertEqual(json.loads(lean)["version"], 6)
        # The same content in fewer bytes, though the first version's file here is compact JSON too (the ids
        # the lean version holds besides, which the first left to be given on reading, not counted).
        self.assertLess(len(without_ids(lean)), len(FIRST_VERSION) * 3 // 4)
        self.assertLess(len(lean), len(FIRST_VERSION) * 4 // 5)
        again = p.Presentation(io.BytesIO(lean))
        self.assertEqual(summary(again), EXPECTED)
        # The lone surrogate survives both versions: saved again, the portion is the same units.
        portion = next(n for n in document_nodes(json.loads(lean)) if n["type"] == "Portion" and
                       isinstance(n["properties"]["Text"], dict))
        self.assertEqual(portion["properties"]["Text"], {"utf16": [ord(c) for c in "lone "] + [0xD800] +
                                                                  [ord(c) for c in " half"]})

    def test_a_changed_first_version_document_loses_its_signature(self):
        document = json.loads(FIRST_VERSION)
        document["presentation"]["properties"]["FirstSlideNumber"] = {"int": 5}
        deck = p.Presentation(io.BytesIO(json.dumps(document, indent=1).encode()))
        self.assertEqual((deck.first_slide_number, deck.digital_signatures[0].is_valid), (5, False))
        # Spacing is no change to the first version's content.
        respaced = p.Presentation(io.BytesIO(json.dumps(json.loads(FIRST_VERSION), indent=3).encode()))
        self.assertTrue(respaced.digital_signatures[0].is_valid)

    def test_damage_that_only_the_signature_reads_is_refused(self):
        # The reader skips a member it has no use for; the first version's digest walks every member.
        skipped = lambda member: FIRST_VERSION.replace(b'"properties"', member + b',"properties"', 1)
        for name, spoilt, message in (("a member twice", skipped(b'"extra":1,"extra":2'), r"an object has a member twice"),
                                      ("bad text", skipped(b'"extra":"\xff"'), r"a text is no valid UTF-8 or UTF-16")):
            with self.subTest(name):
                with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.IO.InvalidDataException\): The presentation "
                                                          rf"is corrupt at 'presentation': {message}\.$"):
                    p.Presentation(io.BytesIO(spoilt))

    def test_objects_keep_their_references_whatever_their_ids(self):
        # Ids a writer numbers densely from 0, and ids no writer gives: negative, huge, far apart, mixed.
        numberings = {
            "negative": lambda id: -1 - id,
            "huge": lambda id: 2_000_000_000 - id,
            "far apart": lambda id: id * 4099,
            "mixed": lambda id: id if id % 2 else -2 - id * 100_003,
        }
        for name, number in numberings.items():
            with self.subTest(name):
                document = json.loads(FIRST_VERSION)
                for node in document_nodes(document):
                    for member in ("id", "owner"):
                        if isinstance(node.get(member), int):
                            node[member] = number(node[member])
                renumber_references(document, number)
                deck = p.Presentation(io.BytesIO(json.dumps(document).encode()))
                self.assertEqual({**summary(deck), "signatures": None}, {**EXPECTED, "signatures": None})


class SharedObjectsTest(unittest.TestCase):
    """An object met more than once is written once and referred to after: the writer keeps the ids of such objects only."""

    @staticmethod
    def chart_cell(deck):
        return deck.slides[0].shapes[-1].chart_data.chart_data_workbook.get_cell(0, "B2")

    def test_an_object_its_owner_holds_twice_is_written_once(self):
        deck = p.Presentation()
        deck.slides[0].shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 1, 2, 300, 200)
        font = p.FontData("Arial")
        self.chart_cell(deck).value = [font, font]  # a reader makes the cell the font's owner
        for _ in range(3):
            data = saved_bytes(deck, SaveFormat.PPTX)
            self.assertEqual(data.count(b'"type":"FontData"'), 1)
            deck = p.Presentation(io.BytesIO(data))
        self.assertEqual([f.font_name for f in self.chart_cell(deck).value], ["Arial", "Arial"])

    def test_what_an_object_owned_outside_the_document_holds_keeps_its_references(self):
        deck = p.Presentation()
        deck.slides[0].shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 1, 2, 300, 200)
        on_its_own = p.PortionFormat()  # owns the link, and lies in no document
        on_its_own.hyperlink_click = p.Hyperlink(deck.slides[0])  # met after the slide is written
        self.chart_cell(deck).value = [on_its_own.hyperlink_click]
        again = p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX)))
        self.assertEqual(self.chart_cell(again).value[0].target_slide, again.slides[0])
        self.assertEqual((len(again.slides), len(again.slides[0].shapes)), (len(deck.slides), len(deck.slides[0].shapes)))

    def test_what_a_list_of_values_brings_in_from_outside_the_deck_is_taken_in(self):
        # The cell lists the second format, which then lies in the deck; the link its store holds as its own was the
        # first format's, which lies in none: the deck takes it in with the format, as it does an object a store takes,
        # and the save, which refuses an object the document holds whose owner lies outside it, opens and reads it.
        deck = p.Presentation()
        deck.slides[0].shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 1, 2, 300, 200)
        first, second = p.PortionFormat(), p.PortionFormat()
        first.hyperlink_click = p.Hyperlink(deck.slides[0])
        second.hyperlink_click = first.hyperlink_click
        self.chart_cell(deck).value = [second]
        again = p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX)))
        self.assertEqual(self.chart_cell(again).value[0].hyperlink_click.target_slide, again.slides[0])


class LeanFormatTest(unittest.TestCase):
    def test_the_document_is_compact_and_leaves_out_what_a_reader_can_tell(self):
        deck = p.Presentation(io.BytesIO(FIRST_VERSION))
        data = saved_bytes(deck, SaveFormat.PPTX)
        self.assertNotIn(b"\n", data)
        document = json.loads(data)
        texts = [n["properties"]["Text"] for n in document_nodes(document) if n["type"] == "Portion"]
        self.assertIn("héllo \U0001F600", texts)  # text as a JSON string, not as code units
        core = next(n for n in document_nodes(document) if n.get("properties", {}).get("AlternativeText") == "core")
        self.assertEqual((core["type"], core["properties"]["X"], core["properties"]["Width"]), ("AutoShape", 1.5, 3))
        self.assertNotIn("owner", core)  # its owner is the collection it is written in
        cells = [n for n in document_nodes(document) if n["type"] == "Cell"]
        # A cell is written in its column and belongs to its row: its owner is named.
        self.assertTrue(cells and all("owner" in c for c in cells))
        self.assertTrue(all(not n["type"].startswith("Ostrel.Pagora.") for n in document_nodes(document)))
        enums = [v for n in document_nodes(document) for v in n.get("properties", {}).values() if isinstance(v, dict) and "enum" in v]
        self.assertIn({"enum": "ShapeType", "value": 5}, enums)

    def test_floats_json_has_no_number_for_and_every_kind_of_value_survive(self):
        deck = p.Presentation()
        shape = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 1, 2, 3, 4)
        cases = [("x", float("inf")), ("y", float("-inf")), ("width", 0.1), ("height", 1e-30)]
        for name, value in cases:
            setattr(shape, name, value)
        again = p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX))).slides[0].shapes[-1]
        for name, value in cases:
            with self.subTest(name):
                self.assertEqual(getattr(again, name), getattr(shape, name))
        shape.rotation = float("nan")
        again = p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX))).slides[0].shapes[-1]
        self.assertTrue(math.isnan(again.rotation))

    def test_a_signature_covers_the_bytes_of_the_content(self):
        deck = p.Presentation()
        deck.digital_signatures.add(p.DigitalSignature(b"CERT"))
        data = saved_bytes(deck, SaveFormat.PPTX)
        self.assertTrue(p.Presentation(io.BytesIO(data)).digital_signatures[0].is_valid)
        document = json.loads(data)
        self.assertEqual(list(document)[-2:], ["presentation", "signatures"])
        respaced = json.dumps(document, ensure_ascii=False, indent=1).encode()
        self.assertFalse(p.Presentation(io.BytesIO(respaced)).digital_signatures[0].is_valid)

    def test_a_misplaced_header_member_is_refused(self):
        text = saved_bytes(p.Presentation(), SaveFormat.PPTX).decode()
        for name, spoilt, message in (
                ("protection after the content", text[:-1] + ',"protection":{}}', "misplaced"),
                ("the content twice", text[:-1] + ',"presentation":{}}', "misplaced"),
                ("the version twice", text.replace('"version":6', '"version":6,"version":3', 1),
                 r"at 'version': its 'version' member is given twice\.$"),
                ("the signatures twice", text[:-1] + ',"signatures":[],"signatures":[]}',
                 r"at 'signatures': its 'signatures' member is given twice\.$")):
            with self.subTest(name):
                with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.IO.InvalidDataException\).*" + message):
                    p.Presentation(io.BytesIO(spoilt.encode()))


class StreamedReadTest(unittest.TestCase):
    """A document is read through a buffer of its own, not whole: what crosses the buffer's refills reads as it does at once."""

    @staticmethod
    def large_deck():
        # Larger than the reader's buffer and than a chunk of its tables, with one text, one kept state (the tags) and the
        # content a signature covers each larger than that buffer too.
        deck = p.Presentation()
        layout = deck.layout_slides.get_by_type(p.SlideLayoutType.TITLE_ONLY)
        for number in range(250):
            slide = deck.slides.add_empty_slide(layout)
            for k in range(2):
                shape = slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 10 + number, 100, 50 + k)
                shape.text_frame.text = f"slide {number} \u00e9\U0001F600"
        deck.slides[1].shapes[0].text_frame.text = "long text \u00e9 " * 20_000
        deck.custom_data.tags.add("big", "tag \U0001F600 " * 20_000)
        deck.digital_signatures.add(p.DigitalSignature(b"CERT"))
        return deck

    def test_a_document_read_in_pieces_opens_as_it_does_whole(self):
        data = saved_bytes(self.large_deck(), SaveFormat.PPTX)
        self.assertGreater(len(data), 4 * 64 * 1024)
        content = lambda deck: json.loads(saved_bytes(deck, SaveFormat.PPTX))["presentation"]
        expected = content(p.Presentation(io.BytesIO(data)))
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / "deck.pptx"
            path.write_bytes(data)
            middle = io.BytesIO(b"x" * 1000 + data)
            middle.seek(1000)
            sources = {
                "bytes": lambda: p.PresentationFactory.instance.read_presentation(data),
                "a file": lambda: p.Presentation(str(path)),
                "a stream from its middle": lambda: p.Presentation(middle),
                **{f"{most} bytes a read": lambda most=most: p.Presentation(Trickle(data, most))
                   for most in (3, 4096, 65_537, len(data))},
            }
            for name, opened in sources.items():
                with self.subTest(name):
                    deck = opened()
                    self.assertTrue(deck.digital_signatures[0].is_valid)
                    self.assertEqual(deck.custom_data.tags.get_value_by_index(0), "tag \U0001F600 " * 20_000)
                    self.assertEqual(content(deck), expected)
        self.assertEqual(middle.tell(), 1000 + len(data))

    def test_a_first_version_document_read_in_pieces_keeps_its_signature(self):
        self.assertEqual(summary(p.Presentation(Trickle(FIRST_VERSION, 3))), EXPECTED)

    def test_a_changed_cut_or_broken_document_read_in_pieces_is_refused_as_whole(self):
        data = saved_bytes(self.large_deck(), SaveFormat.PPTX)
        changed = data.replace(b"long text", b"long test", 1)
        self.assertFalse(p.Presentation(Trickle(changed, 7)).digital_signatures[0].is_valid)
        corrupt = r"^Proxy error\(System.IO.InvalidDataException\): The presentation is corrupt: the document "
        # Once the header has named the format, JSON that breaks is damage, where it breaks.
        middle = data.index(b'"Slides"')
        # A cut inside a token (a header member's name, a property's name, a number, a literal, a text) ends early too.
        inside = [data.index(token) + len(token) - 1 for token in (b'"savedAs"', b'"Slides"', b'"Y":10', b'true', b'"slide 1 ')]
        for name, spoilt, message in [
                *((f"cut at {cut}", data[:cut], "ends early") for cut in (60, middle, len(data) // 2, len(data) - 1, *inside)),
                ("a stray byte", data[:middle] + b"@" + data[middle:], rf"is malformed at line 1, byte {middle + 1}\.$")]:
            for source, opened in (("whole", lambda: p.Presentation(io.BytesIO(spoilt))),
                                   ("in pieces", lambda: p.Presentation(Trickle(spoilt, 7)))):
                with self.subTest(name, source=source):
                    with self.assertRaisesRegex(RuntimeError, corrupt + message):
                        opened()
        # What never named the format is no presentation.
        for spoilt in (data[:20], b"\x89PNG\r\n\x1a\n" + data[8:], b"[" + data):
            with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.IO.InvalidDataException\): The data is not"):
                p.Presentation(io.BytesIO(spoilt))



def without_ids(document):
    """A saved document's compact JSON without the slide and shape ids of its objects."""
    content = json.loads(document)
    for node in document_nodes(content):
        for name in ("SlideId", "UniqueId", "OfficeInteropShapeId"):
            node.get("properties", {}).pop(name, None)
    return json.dumps(content, separators=(",", ":"), ensure_ascii=False).encode()


if __name__ == "__main__":
    unittest.main()
