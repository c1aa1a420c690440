"""Ids that last, against the managed stand-in: slide ids (from 256 for
slides and notes, from 2^31 for masters and layouts), shape ids and section
ids are given as their objects are made (or, in a document of an older
version that kept only the ids read before its save, in document order as it
is read), so one file gives the same ids in every session whatever order they
are read in, get_slide_by_id finds with an id of an earlier session the same
slide, and a saved document holds few ids: only those that do not follow from
the item before them (fixtures/version1_deck.json and version2_deck.json,
saved by older versions, still open)."""

import io
import json
import pathlib
import unittest
from concurrent.futures import ThreadPoolExecutor

import ostrel.pagora as p
from ostrel_testing import Folder, Trickle, document_nodes, reopened, run_python, saved_bytes, shapes_of

SaveFormat = p.export.SaveFormat
FIXTURES = pathlib.Path(__file__).parent / "fixtures"


def id_deck():
    """Four slides holding shapes made in turn, a group with shapes in it, a diagram, notes, two sections."""
    deck = p.Presentation()
    blank = deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK)
    for _ in range(3):
        deck.slides.add_empty_slide(blank)
    for k, slide in enumerate(deck.slides):
        for n in range(3):
            slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, n, k, 9, 9)
    group = deck.slides[1].shapes.add_group_shape()
    for n in range(2):
        group.shapes.add_auto_shape(p.ShapeType.ELLIPSE, n, 0, 5, 5)
    deck.slides[2].shapes.add_smart_art(0, 0, 99, 99, p.smartart.SmartArtLayoutType.BASIC_BLOCK_LIST)
    deck.slides[2].notes_slide_manager.add_notes_slide()
    deck.sections.add_section("Opening", deck.slides[0])
    deck.sections.add_section("Rest", deck.slides[2])
    return deck


def slides_of(deck):
    """Every slide of the deck by kind and place: masters, layouts, slides and their notes."""
    found = [(("master", k), m) for k, m in enumerate(deck.masters)]
    found += [(("layout", k), s) for k, s in enumerate(deck.layout_slides)]
    for k, slide in enumerate(deck.slides):
        found.append((("slide", k), slide))
        notes = slide.notes_slide_manager.notes_slide
        if notes is not None:
            found.append((("notes", k), notes))
    return found


def nodes_of(deck):
    """The diagram nodes of the deck's slides by place."""
    return [(("node", k, n), node) for k, slide in enumerate(deck.slides) for shape in slide.shapes
            if isinstance(shape, p.smartart.SmartArt) for n, node in enumerate(shape.all_nodes)]


def read_in_order(deck):
    """Every id by its object's place, read masters first, then layouts, slides, shapes, diagram nodes' shapes and
    sections."""
    ids = {place: slide.slide_id for place, slide in slides_of(deck)}
    for place, slide in slides_of(deck):
        for n, shape in enumerate(shapes_of(slide.shapes)):
            ids[place + (n,)] = (shape.unique_id, shape.office_interop_shape_id)
    ids.update({place: [s.unique_id for s in node.shapes] for place, node in nodes_of(deck)})
    ids.update({("section", k): section.section_id for k, section in enumerate(deck.sections)})
    return ids


def read_backwards(deck):
    """The same, read in the opposite order: sections, then the shapes of the last slide first, then the slides."""
    ids = {("section", k): section.section_id for k, section in reversed(list(enumerate(deck.sections)))}
    ids.update({place: [s.unique_id for s in node.shapes] for place, node in reversed(nodes_of(deck))})
    places = slides_of(deck)
    for place, slide in reversed(places):
        for n, shape in reversed(list(enumerate(shapes_of(slide.shapes)))):
            ids[place + (n,)] = (shape.unique_id, shape.office_interop_shape_id)
    for place, slide in reversed(places):
        ids[place] = slide.slide_id
    return ids


def read_sparsely(deck):
    """The ids of the last slide and its shapes alone, then everything else in order."""
    last = deck.slides[len(deck.slides) - 1]
    first = {"last": (last.slide_id, [s.unique_id for s in last.shapes])}
    return {**first, **read_in_order(deck)}


# What a session reads first, before the ids are compared in full.
READERS = [("in order", read_in_order), ("backwards", read_backwards), ("the last slide first", read_sparsely)]

# A child interpreter that opens a file and prints its ids read backwards, as JSON text keyed by place.
CHILD = """
import io, json, sys
sys.path.insert(0, {tests!r})
import ostrel.pagora as p
from test_lasting_ids import read_backwards
deck = p.Presentation({path!r})
print(json.dumps({{repr(k): str(v) for k, v in read_backwards(deck).items()}}))
"""


class LastingIdsTest(unittest.TestCase):
    def test_one_file_gives_the_same_ids_whatever_order_they_are_read_in(self):
        deck = id_deck()
        made = read_in_order(deck)
        data = saved_bytes(deck, SaveFormat.PPTX)
        for name, read in READERS:
            with self.subTest(name):
                ids = read(p.Presentation(io.BytesIO(data)))
                ids.pop("last", None)
                self.assertEqual(ids, made)

    def test_another_process_reads_the_same_ids(self):
        deck = id_deck()
        made = {repr(k): str(v) for k, v in read_in_order(deck).items()}
        path = str(Folder(self) / "deck.pptx")
        deck.save(path, SaveFormat.PPTX)
        done = run_python(CHILD.format(tests=str(pathlib.Path(__file__).parent), path=path))
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(json.loads(done.stdout), made)

    def test_an_id_of_an_earlier_session_finds_the_same_slide(self):
        deck = id_deck()
        earlier = {place: slide.slide_id for place, slide in slides_of(deck)}
        for name, read in READERS:
            with self.subTest(name):
                later = p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX)))
                read(later)
                places = dict(slides_of(later))
                for place, slide_id in earlier.items():
                    self.assertEqual(later.get_slide_by_id(slide_id), places[place], place)

    def test_ids_follow_the_order_objects_are_made_in(self):
        deck = id_deck()
        slide = deck.slides[3]
        shapes = list(slide.shapes)
        backwards = [shape.unique_id for shape in reversed(shapes)]
        self.assertEqual(backwards[::-1], sorted(backwards))
        added = deck.slides.add_empty_slide(deck.layout_slides[0])
        box = added.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 1, 1)
        clone = deck.slides.add_clone(slide)
        earlier = [s.slide_id for s in deck.slides][:-2] + [deck.slides[2].notes_slide_manager.notes_slide.slide_id]
        self.assertTrue(clone.slide_id > added.slide_id > max(earlier))
        self.assertGreater(box.unique_id, max(s.unique_id for s in shapes))
        self.assertTrue(set(s.unique_id for s in clone.shapes).isdisjoint(s.unique_id for s in shapes))
        self.assertEqual(read_in_order(reopened(deck)), read_in_order(deck))

    def test_ids_are_in_their_ranges_and_unique(self):
        for name, deck in [("made", id_deck()), ("reopened", reopened(id_deck())),
                           ("first version", p.Presentation(str(FIXTURES / "version1_deck.json"))),
                           ("second version", p.Presentation(str(FIXTURES / "version2_deck.json")))]:
            with self.subTest(name):
                self.assert_in_ranges_and_unique(deck)

    def assert_in_ranges_and_unique(self, deck):
        """Every id of the deck lies in its kind's range, no two alike, and each slide is found by its id."""
        ids = read_in_order(deck)
        slide_ids = [v for k, v in ids.items() if len(k) == 2 and k[0] != "section"]
        shape_ids = [v for k, v in ids.items() if len(k) == 3 and k[0] != "node"]
        for kind, lowest, above in [("master", 2 ** 31, 2 ** 32), ("layout", 2 ** 31, 2 ** 32),
                                    ("slide", 256, 2 ** 31), ("notes", 256, 2 ** 31)]:
            kept = [v for k, v in ids.items() if k[0] == kind and len(k) == 2]
            self.assertTrue(all(lowest <= i < above for i in kept), (kind, kept))
        self.assertTrue(all(1 <= i < 2 ** 32 and 1 <= j < 2 ** 32 for i, j in shape_ids), shape_ids)
        self.assertEqual(len(set(slide_ids)), len(slide_ids))
        self.assertEqual(len({i for i, _ in shape_ids}), len(shape_ids))
        self.assertEqual(len({j for _, j in shape_ids}), len(shape_ids))
        for place, slide in slides_of(deck):
            self.assertEqual(deck.get_slide_by_id(slide.slide_id), slide, place)

    def test_new_ids_after_the_greatest_of_a_range_are_free_ones_of_that_range(self):
        # Each row: what holds the greatest id of its range (the last item of its list, which no id follows), and
        # what is made then.
        add_slide = lambda deck: deck.slides.add_empty_slide(deck.layout_slides[1])
        add_shapes = lambda deck: [deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 9, 9) for _ in range(2)]
        rows = [("a slide", lambda d: last_item(d, "Slides"), {"SlideId": 2 ** 31 - 1}, lambda deck: [add_slide(deck), add_slide(deck)]),
                ("a shape", lambda d: last_item(d, "Slides", "Shapes"), {"UniqueId": 2 ** 32 - 1, "OfficeInteropShapeId": 2 ** 32 - 1},
                 lambda deck: [add_shapes(deck), add_slide(deck)])]
        for name, item, ids, make in rows:
            with self.subTest(name):
                document = json.loads(saved_bytes(id_deck(), SaveFormat.PPTX))
                item(document)["properties"].update({key: {"uint": value} for key, value in ids.items()})
                deck = p.Presentation(io.BytesIO(json.dumps(document).encode()))
                make(deck)
                self.assert_in_ranges_and_unique(deck)

    def test_a_saved_document_writes_only_the_ids_that_do_not_follow(self):
        deck = p.Presentation()
        blank = deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK)
        for _ in range(9):
            slide = deck.slides.add_empty_slide(blank)
            for n in range(20):
                slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, n, 0, 9, 9)
        text = saved_bytes(deck, SaveFormat.PPTX).decode()
        lists = sum(len(s.shapes) > 0 for s in list(deck.slides) + list(deck.layout_slides) + list(deck.masters))
        self.assertEqual(text.count('"UniqueId"'), lists)
        self.assertEqual(text.count('"OfficeInteropShapeId"'), lists)
        self.assertLess(text.count('"SlideId"'), 10)


class OlderDocumentsTest(unittest.TestCase):
    def test_older_documents_open_with_the_same_ids_in_every_session(self):
        for fixture in ["version1_deck.json", "version2_deck.json"]:
            data = (FIXTURES / fixture).read_bytes()
            for name, read in READERS:
                with self.subTest(fixture, reader=name):
                    # (The shapes of diagram nodes, which these versions left to be made on their first read, are
                    # given theirs then.)
                    ids = without_nodes(read(p.Presentation(io.BytesIO(data))))
                    first = without_nodes(read_in_order(p.Presentation(io.BytesIO(data))))
                    self.assertEqual(ids, first)
                    self.assertEqual(without_nodes(read_in_order(reopened(p.Presentation(io.BytesIO(data))))), first)

    def test_an_older_document_that_kept_some_ids_gives_the_others_new_ones(self):
        # A document of the third version kept the ids read before its save: here one slide's alone, the
        # number the master takes when numbers are given from the first one up.
        deck = id_deck()
        document = json.loads(saved_bytes(deck, SaveFormat.PPTX))
        document["version"] = 3
        strip_ids(document, keep=read_in_order(deck)[("master", 0)])
        self.assertEqual(ids_left(document), 1)
        data = json.dumps(document).encode()
        ids = read_in_order(p.Presentation(io.BytesIO(data)))
        self.assertEqual(ids, read_backwards(p.Presentation(io.BytesIO(data))))
        slide_ids = [v for k, v in ids.items() if len(k) == 2 and k[0] != "section"]
        self.assertEqual(len(set(slide_ids)), len(slide_ids))
        self.assertIn(read_in_order(deck)[("master", 0)], slide_ids)


class LeftOutItemsTest(unittest.TestCase):
    def test_the_items_after_one_a_later_library_wrote_keep_their_ids(self):
        deck = p.Presentation()
        blank = deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK)
        for _ in range(4):
            deck.slides.add_empty_slide(blank)
        for n in range(5):
            deck.slides[1].shapes.add_auto_shape(p.ShapeType.RECTANGLE, n, 0, 9, 9)
        shape_ids = [s.unique_id for s in deck.slides[1].shapes]
        slide_ids = [s.slide_id for s in deck.slides]
        data = saved_bytes(deck, SaveFormat.PPTX)
        shapes = lambda d: items_of(d, "Slides")[1]["properties"]["Shapes"]["items"]
        # Each row: the items, the place of the one of a later kind, its own id written (None: implied), and the
        # ids read back.
        rows = [("a shape whose id follows", shapes, 1, None, "UniqueId", shape_ids[:1] + shape_ids[2:]),
                ("a shape with its own id", shapes, 2, 40, "UniqueId", shape_ids[:2] + [41, 42]),
                ("a slide", lambda d: items_of(d, "Slides"), 2, None, "SlideId", slide_ids[:2] + slide_ids[3:])]
        for name, items, place, own, key, expected in rows:
            with self.subTest(name):
                document = json.loads(data)
                left_out = items(document)[place]
                left_out["type"] = "LaterKind"
                if own is not None:
                    left_out["properties"][key] = {"uint": own}
                read = p.Presentation(io.BytesIO(json.dumps(document).encode()))
                if key == "SlideId":
                    self.assertEqual([s.slide_id for s in read.slides], expected)
                    self.assertEqual(read.get_slide_by_id(slide_ids[3]), read.slides[2])
                else:
                    self.assertEqual([s.unique_id for s in read.slides[1].shapes], expected)


class IdsWhereverTheyAreMadeTest(unittest.TestCase):
    def test_an_object_is_numbered_in_the_deck_it_lies_in_whichever_thread_made_its_owner(self):
        deck = p.Presentation()
        kept = deck.slides[0]
        removed = deck.slides.add_empty_slide(deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK))
        with ThreadPoolExecutor(max_workers=1) as worker:
            group = worker.submit(removed.shapes.add_group_shape).result()
            deck.slides.remove(removed)
            worker.submit(group.shapes.add_auto_shape, p.ShapeType.RECTANGLE, 0, 0, 9, 9).result()
        box = kept.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 9, 9)
        self.assertEqual(box.unique_id, group.unique_id + 1)

    def test_a_deck_made_while_another_is_read_numbers_its_slides_as_they_are_made(self):
        read = id_deck()
        read.slides[0].shapes[0].text_frame.text = "long text " * 50_000  # read in many chunks
        other = p.Presentation()
        made = []
        stream = Making(saved_bytes(read, SaveFormat.PPTX), lambda: made.append(other.slides.add_empty_slide(other.layout_slides[0])))
        p.Presentation(stream)
        self.assertEqual(len(made), 1)
        later = other.slides.add_empty_slide(other.layout_slides[0]).slide_id
        self.assertLess(made[0].slide_id, later)


class Making(Trickle):
    """A stream of `data` in small reads, which calls `make` once, halfway through."""

    def __init__(self, data, make):
        super().__init__(data, most=512)
        self._half, self._make = len(data) // 2, make

    def readinto(self, buffer):
        if self._make and self._at >= self._half:
            make, self._make = self._make, None
            make()
        return super().readinto(buffer)


def items_of(document, name):
    """The items of a list the presentation holds, each as its node (a reference followed to the node it names)."""
    nodes = {node["id"]: node for node in document_nodes(document) if "id" in node}
    return [nodes[item["ref"]] if "ref" in item else item for item in document["presentation"]["properties"][name]["items"]]


def last_item(document, name, inner=None):
    """The node of the last item of a list the presentation holds, or of the list `inner` its last item holds."""
    last = items_of(document, name)[-1]
    return last if inner is None else last["properties"][inner]["items"][-1]


def without_nodes(ids):
    """The ids read but those of diagram nodes' shapes and the first look at the last slide."""
    return {place: value for place, value in ids.items() if place != "last" and place[0] != "node"}


ID_NAMES = ("SlideId", "UniqueId", "OfficeInteropShapeId", "SectionId")


def strip_ids(document, keep):
    """Takes every slide, shape and section id out of a document's JSON, then gives one slide the slide id `keep`."""
    pending = [document]
    nodes = []
    while pending:
        value = pending.pop()
        if isinstance(value, dict):
            properties = value.get("properties")
            if isinstance(properties, dict):
                for name in ID_NAMES:
                    properties.pop(name, None)
                if value.get("type") == "Slide":
                    nodes.append(properties)
            pending.extend(value.values())
        elif isinstance(value, list):
            pending.extend(value)
    nodes[0]["SlideId"] = {"uint": keep}


def ids_left(value):
    """How many slide, shape and section ids a document's JSON holds, wherever they stand."""
    if isinstance(value, dict):
        return sum(name in ID_NAMES for name in value) + sum(ids_left(item) for item in value.values())
    if isinstance(value, list):
        return sum(ids_left(item) for item in value)
    return 0


if __name__ == "__main__":
    unittest.main()
