"""A call that returned keeps what it wrote, whoever made it.

Python code that a call runs (a stream's write during a save, its readinto
during an open) may call back in, and another thread may run while a call waits
in such code. A deck that the call under way has written is busy until that
call ends: a write to it from anywhere else is refused before it changes
anything, and what an inner call or another thread wrote to any other deck is
its own, kept when the outer call fails. The table makes one write of each kind
inside a failing save's stream, on the deck being saved and on another deck;
the thread row writes while a save waits in its stream on another thread.
"""

import io
import json
import os
import subprocess
import sys
import threading
import unittest
import uuid

import ostrel.pagora as p
from ostrel.solenx import Color, PointF
from ostrel_testing import child_env

SaveFormat = p.export.SaveFormat
a = p.animation


def saved(deck):
    stream = io.BytesIO()
    deck.save(stream, SaveFormat.PPTX)
    return stream.getvalue()


def reopened(deck):
    return p.Presentation(io.BytesIO(saved(deck)))


def deck_of_each_kind():
    """A deck with what each write of the table changes: two slides, shapes on the first (one linked to the second
    slide), a colour, a motion path, a tag, a sensitivity label, a chart's cell."""
    deck = p.Presentation()
    blank = deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK)
    deck.slides.add_empty_slide(blank)
    deck.slides.add_empty_slide(blank)
    shapes = deck.slides[0].shapes
    for name in ("first", "second", "third"):
        shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10).name = name
    shapes[0].fill_format.fill_type = p.FillType.SOLID
    shapes[0].fill_format.solid_fill_color.color = Color.from_argb(255, 10, 20, 30)
    deck.slides[1].shapes.add_auto_shape(p.ShapeType.ELLIPSE, 0, 0, 10, 10).name = "on the second"
    effect = deck.slides[0].timeline.main_sequence.add_effect(
        shapes[0], a.EffectType.FADE, a.EffectSubtype.NONE, a.EffectTriggerType.ON_CLICK)
    motion = a.BehaviorFactory().create_motion_effect()
    motion.path = a.MotionPath()
    effect.behaviors.add(motion)
    deck.custom_data.tags.add("kept", "1")
    deck.document_properties.set_custom_property_value("count", 1)
    deck.sensitivity_labels.add("label", uuid.UUID(int=1), True, p.SensitivityLabelAssignmentType.STANDARD)
    deck.document_properties.title = "title"
    return deck


def path_of(deck):
    return deck.slides[0].timeline.main_sequence[0].behaviors[0].path


def shape_names(deck, slide=0):
    return [shape.name for shape in deck.slides[slide].shapes]


def slide_order(deck):
    return [[shape.name for shape in slide.shapes] for slide in deck.slides]


def tag_texts(deck):
    tags = deck.custom_data.tags
    return [(tags.get_name_by_index(k), tags.get_value_by_index(k)) for k in range(len(tags))]


# Each write of one kind: (what it does to the deck, what it reads back). A write is made once in a deck.
WRITES = {
    "a store put": (lambda d: setattr(d.document_properties, "subject", "inside"),
                    lambda d: d.document_properties.subject),
    "a store replace": (lambda d: setattr(d.slides[0].shapes[0], "name", "renamed inside"),
                        lambda d: shape_names(d)),
    "a store remove": (lambda d: d.slides[0].shapes[0].fill_format.solid_fill_color.copy_from(
                           d.slides[0].shapes[2].fill_format.solid_fill_color),
                       lambda d: str(d.slides[0].shapes[0].fill_format.solid_fill_color.color)),
    "a store clear": (lambda d: d.document_properties.clear_built_in_properties(),
                      lambda d: d.document_properties.title),
    "an item add": (lambda d: d.slides[1].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 1, 1, 5, 5),
                    lambda d: len(d.slides[1].shapes)),
    "an item remove": (lambda d: d.slides[0].shapes.remove_at(2),
                       lambda d: shape_names(d)),
    "an item reorder": (lambda d: d.slides.reorder(0, d.slides[2]),
                        lambda d: slide_order(d)),
    "an item clear": (lambda d: d.slides[1].shapes.clear(),
                      lambda d: shape_names(d, 1)),
    "an owner and its looseness": (lambda d: d.slides.remove_at(1),
                                   lambda d: slide_order(d)),
    "the referrers": (lambda d: setattr(d.slides[0].shapes[1], "hyperlink_click", p.Hyperlink(d.slides[1])),
                      lambda d: d.slides[0].shapes[1].hyperlink_click is not None),
    "an identifier counter": (lambda d: d.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 2, 2, 5, 5),
                              lambda d: sorted(shape.unique_id for shape in d.slides[0].shapes)),
    "a tag added": (lambda d: d.custom_data.tags.add("added inside", "2"),
                    tag_texts),
    "a tag removed": (lambda d: d.custom_data.tags.remove("kept"),
                      tag_texts),
    "a custom property": (lambda d: d.document_properties.set_custom_property_value("added", 2),
                          lambda d: [d.document_properties.get_custom_property_name(k)
                                     for k in range(d.document_properties.count_of_custom_properties)]),
    "a sensitivity label": (lambda d: d.sensitivity_labels.add("inside", uuid.UUID(int=2), True,
                                                               p.SensitivityLabelAssignmentType.STANDARD),
                            lambda d: d.sensitivity_labels.count),
    "a motion path's point": (lambda d: path_of(d).add(a.MotionCommandPathType.LINE_TO, [PointF(1, 1)],
                                                       a.MotionPathPointsType.AUTO, False),
                              lambda d: path_of(d).count),
}


def attempt(write, deck):
    """Makes the write: 'returned', or the text it was refused with."""
    try:
        write(deck)
    except Exception as refused:  # a write refused because the deck is busy
        return f"refused: {refused}"
    return "returned"


class FailingStream(io.RawIOBase):
    """A stream whose first write runs `inside`, then raises."""

    def __init__(self, inside):
        super().__init__()
        self.inside = inside
        self.ran = False

    def writable(self):
        return True

    def write(self, data):
        if not self.ran:
            self.ran = True
            self.inside()
        raise OSError("the disk is full")


class NestedCallTest(unittest.TestCase):
    def test_each_write_inside_a_failing_save_stays_or_is_refused_changing_nothing(self):
        for kind, (write, read) in WRITES.items():
            for where in ("the deck saved", "another deck"):
                with self.subTest(kind, deck=where):
                    deck, other = deck_of_each_kind(), deck_of_each_kind()
                    target = deck if where == "the deck saved" else other
                    before = read(target)
                    outcome = []
                    with self.assertRaises(OSError):
                        deck.save(FailingStream(lambda: outcome.append(attempt(write, target))), SaveFormat.PPTX)
                    self.assertTrue(outcome, "the stream was written")
                    if target is other:
                        self.assertEqual(outcome[0], "returned")
                    fresh = deck_of_each_kind()
                    if outcome[0] == "returned":
                        write(fresh)
                        expected = read(fresh)
                    else:
                        self.assertIn("is busy", outcome[0])
                        expected = before
                    self.assertEqual(read(target), expected, outcome[0])
                    self.assertEqual(read(reopened(target)), expected)
                    self.assertEqual(tag_texts(target), tag_texts(reopened(target)))
                    # the deck takes a later edit, and saves and reopens as it reads
                    target.custom_data.tags.add("later", "3")
                    target.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 3, 3, 5, 5).name = "later"
                    again = reopened(target)
                    self.assertEqual(tag_texts(again), tag_texts(target))
                    self.assertEqual(slide_order(again), slide_order(target))
                    self.assertEqual(saved(again), saved(target))

    def test_a_first_read_of_the_busy_deck_inside_a_failing_save_makes_a_child_that_stays(self):
        deck = deck_of_each_kind()
        box = deck.slides[2].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 5, 5)
        made = []

        def inside():
            made.append(box.line_format)  # not read before: made now and kept by the box
            made.append(deck.slides[2].shapes[0].three_d_format)
            made.append(box.unique_id)

        with self.assertRaises(OSError):
            deck.save(FailingStream(inside), SaveFormat.PPTX)
        self.assertEqual(len(made), 3)
        self.assertEqual(box.line_format, made[0])
        self.assertEqual(box.three_d_format, made[1])
        self.assertEqual(box.unique_id, made[2])
        box.line_format.width = 7.5
        self.assertEqual(box.line_format.width, 7.5)
        self.assertEqual(reopened(deck).slides[2].shapes[0].line_format.width, 7.5)
        self.assertEqual(reopened(deck).slides[2].shapes[0].unique_id, made[2])

    def test_an_edit_of_another_deck_inside_a_failing_open_stays(self):
        other = deck_of_each_kind()

        class Broken(io.RawIOBase):
            def readable(self):
                return True

            def readinto(self, buffer):
                if other.slides[0].shapes[0].name != "renamed inside":
                    other.slides[0].shapes[0].name = "renamed inside"
                    other.custom_data.tags.add("added inside", "2")
                    buffer[:5] = b"{nope"
                    return 5
                return 0

        with self.assertRaises(Exception):
            p.Presentation(Broken())
        self.assertEqual(other.slides[0].shapes[0].name, "renamed inside")
        self.assertEqual(tag_texts(other), [("kept", "1"), ("added inside", "2")])
        self.assertEqual(tag_texts(reopened(other)), tag_texts(other))
        self.assertEqual(shape_names(reopened(other)), shape_names(other))


class ThreadTest(unittest.TestCase):
    def test_writes_from_another_thread_while_a_save_waits_and_fails_read_back(self):
        deck, other = deck_of_each_kind(), deck_of_each_kind()
        waiting, go = threading.Event(), threading.Event()

        class Waiting(io.RawIOBase):
            def writable(self):
                return True

            def write(self, data):
                waiting.set()
                go.wait(30)
                raise OSError("the disk is full")

        failures = []

        def save():
            try:
                deck.save(Waiting(), SaveFormat.PPTX)
            except OSError as error:
                failures.append(error)

        saver = threading.Thread(target=save)
        saver.start()
        self.assertTrue(waiting.wait(30))
        results = {}
        for where, target in (("deck", deck), ("other", other)):
            for name, write in (("title", lambda d: setattr(d.document_properties, "title", "from the thread")),
                                ("author", lambda d: setattr(d.document_properties, "author", "thread")),
                                ("box", lambda d: setattr(d.slides[0].shapes[0], "name", "thread box")),
                                ("tag", lambda d: d.custom_data.tags.add("thread", "t")),
                                ("shape", lambda d: d.slides[1].shapes.add_auto_shape(
                                    p.ShapeType.RECTANGLE, 0, 0, 5, 5))):
                results[where, name] = attempt(write, target)
        go.set()
        saver.join(30)
        self.assertEqual(len(failures), 1)
        reads = {"title": lambda d: d.document_properties.title, "author": lambda d: d.document_properties.author,
                 "box": lambda d: d.slides[0].shapes[0].name, "tag": tag_texts,
                 "shape": lambda d: len(d.slides[1].shapes)}
        expected = {"title": "from the thread", "author": "thread", "box": "thread box",
                    "tag": [("kept", "1"), ("thread", "t")], "shape": 2}
        for (where, name), outcome in results.items():
            target = deck if where == "deck" else other
            with self.subTest(where, write=name, outcome=outcome):
                if where == "other":
                    self.assertEqual(outcome, "returned")
                if outcome == "returned":
                    self.assertEqual(reads[name](target), expected[name])
                    self.assertEqual(reads[name](reopened(target)), expected[name])
                else:
                    self.assertIn("is busy", outcome)
                    self.assertEqual(reads[name](target), reads[name](deck_of_each_kind()))


def first_colour(deck):
    return deck.slides[0].shapes[0].fill_format.solid_fill_color


def deck_with_free_places():
    """The deck of each kind whose first shape's colour let go of its values: its store has free places."""
    deck = deck_of_each_kind()
    WRITES["a store remove"][0](deck)
    return deck


def deck_with_two_portions():
    """The deck of each kind whose third shape has a paragraph of two portions."""
    deck = deck_of_each_kind()
    deck.slides[0].shapes[2].text_frame.text = "one"
    portions(deck).add(p.Portion("two"))
    return deck


def portions(deck):
    return deck.slides[0].shapes[2].text_frame.paragraphs[0].portions


def deck_linking_to_the_second_slide():
    """The deck of each kind whose second shape links to the second slide."""
    deck = deck_of_each_kind()
    deck.slides[0].shapes[1].hyperlink_click = p.Hyperlink(deck.slides[1])
    return deck


def link_once_its_slide_goes(deck):
    """Removes the second slide (by another entry than the failing call's): a link to it goes with it."""
    deck.slides.remove(deck.slides[1])
    return len(deck.slides), deck.slides[0].shapes[1].hyperlink_click is None


# What a deck of deck_with_a_removed_paragraph keeps in Python, by the deck's id: the paragraph, and a chart's cell.
REMOVED_PARAGRAPH = {}


def deck_with_a_removed_paragraph():
    """The deck of each kind with a paragraph Python holds after its removal, and a chart on the second slide."""
    deck = deck_of_each_kind()
    frame = deck.slides[0].shapes[2].text_frame
    frame.text = "kept"
    frame.paragraphs.insert(1, p.Paragraph())
    removed = frame.paragraphs[1]
    removed.text = "removed"
    frame.paragraphs.remove(removed)
    chart = deck.slides[1].shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 0, 0, 400, 300)
    REMOVED_PARAGRAPH[id(deck)] = (removed, chart.chart_data.chart_data_workbook.get_cell(0, "F1", 5))
    return deck


def removed_paragraph_in_a_cell(deck):
    """A chart cell's value given the removed paragraph: refused as removed while the paragraph is on its own."""
    removed, cell = REMOVED_PARAGRAPH[id(deck)]
    try:
        cell.value = [removed]
    except RuntimeError as error:
        return str(error)
    return "taken"


def deck_with_a_handed_list():
    """The deck of each kind whose first effect's behaviours are handed to an effect on the second shape and one on
    the third: the list has two referrers."""
    deck = deck_of_each_kind()
    shapes, sequence = deck.slides[0].shapes, deck.slides[0].timeline.main_sequence
    for shape in (shapes[1], shapes[2]):
        sequence.add_effect(shape, a.EffectType.SPIN, a.EffectSubtype.NONE, a.EffectTriggerType.ON_CLICK)
    sequence[1].behaviors = sequence[0].behaviors
    sequence[2].behaviors = sequence[0].behaviors
    return deck


def effects_once_the_list_owner_goes(deck):
    """Removes the third effect, then the first, which owns the list: the list passes to the second effect, which
    holds it, and the deck saves. What the reopened deck's effects hold, or why the deck does not save."""
    sequence = deck.slides[0].timeline.main_sequence
    sequence.remove(sequence[2])
    sequence.remove(sequence[0])
    try:
        again = reopened(deck)
    except RuntimeError as error:
        return str(error)
    return [(effect.target_shape.name, effect.behaviors.count) for effect in again.slides[0].timeline.main_sequence]


# Each kind of write a call's undo puts back: the entries that write it and then fail (OSTREL_TEST_STANDIN_THROW_AFTER,
# named by the interface and the class), the deck it is made on, the call, and what is read back.
UNDONE = {
    "a store put": ("DocumentProperties.set_Subject", deck_of_each_kind,
                    lambda d: setattr(d.document_properties, "subject", "new"), lambda d: d.document_properties.subject),
    "a store replace": ("AutoShape.set_X,Shape.set_X", deck_of_each_kind,
                        lambda d: setattr(d.slides[0].shapes[0], "x", 5), lambda d: d.slides[0].shapes[0].x),
    "a store put at a free place": ("ColorFormat.set_PresetColor", deck_with_free_places,
                                    lambda d: setattr(first_colour(d), "preset_color", p.PresetColor.AQUA),
                                    lambda d: (str(first_colour(d).preset_color), str(first_colour(d).color))),
    "a store remove": ("ColorFormat.call_000_CopyFrom", deck_of_each_kind, WRITES["a store remove"][0],
                       WRITES["a store remove"][1]),
    "a store clear": ("DocumentProperties.call_000_ClearBuiltInProperties", deck_of_each_kind,
                      WRITES["a store clear"][0], WRITES["a store clear"][1]),
    "an item add": ("SlideCollection.call_000_AddClone", deck_of_each_kind,
                    lambda d: d.slides.add_clone(d.slides[0]), slide_order),
    "an item remove, its owner and looseness": (
        "ShapeCollection.call_000_RemoveAt", deck_of_each_kind, lambda d: d.slides[0].shapes.remove_at(1),
        lambda d: [(shape.name, shape.slide is not None) for shape in d.slides[0].shapes]),
    "an item set at an index": ("PortionCollection.btp_SqSetItem", deck_with_two_portions,
                                lambda d: portions(d).__setitem__(0, p.Portion("new")),
                                lambda d: [portion.text for portion in portions(d)]),
    "an item reorder": ("SlideCollection.call_000_Reorder", deck_of_each_kind, WRITES["an item reorder"][0],
                        slide_order),
    "an item clear": ("ShapeCollection.call_000_Clear", deck_of_each_kind, lambda d: d.slides[0].shapes.clear(),
                      shape_names),
    "the referrers": ("AutoShape.set_HyperlinkClick,Shape.set_HyperlinkClick", deck_of_each_kind, WRITES["the referrers"][0],
                      lambda d: d.slides[0].shapes[1].hyperlink_click),
    "the referrers a removal takes": ("SlideCollection.call_000_RemoveAt", deck_linking_to_the_second_slide,
                                      lambda d: d.slides.remove_at(1), link_once_its_slide_goes),
    "the referrers a removal drops from a list": (
        "Sequence.call_000_RemoveAt", deck_with_a_handed_list, lambda d: d.slides[0].timeline.main_sequence.remove_at(1),
        effects_once_the_list_owner_goes),
    "the looseness of a removed item taken back": (
        "ParagraphCollection.call_000_Add", deck_with_a_removed_paragraph,
        lambda d: d.slides[0].shapes[2].text_frame.paragraphs.add(REMOVED_PARAGRAPH[id(d)][0]),
        removed_paragraph_in_a_cell),
    "an identifier counter": (
        "ShapeCollection.call_000_AddConnector", deck_of_each_kind,
        lambda d: d.slides[0].shapes.add_connector(p.ShapeType.BENT_CONNECTOR3, 0, 0, 10, 10),
        lambda d: d.slides[1].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 5, 5).unique_id),
}

CHILD = """
import io, json, sys
sys.path[:0] = {paths!r}
import test_busy_decks as t
make, act, read = t.UNDONE[sys.argv[1]][1:]
deck, twin = make(), make()
before = t.saved(deck)
try:
    act(deck)
    failed = None
except Exception as error:
    failed = str(error)
print(json.dumps({{"failed": failed, "bytes kept": t.saved(deck) == before, "read": repr(read(deck)),
                  "read before": repr(read(twin))}}))
"""


class UndoOfEachKindTest(unittest.TestCase):
    def test_a_call_that_writes_each_kind_and_then_fails_leaves_the_deck_as_it_was(self):
        child = CHILD.format(paths=[os.path.dirname(os.path.abspath(__file__))] + sys.path)
        for kind, (entry, *_) in UNDONE.items():
            with self.subTest(kind):
                entries = ",".join(f"{each},I{each}" for each in entry.split(","))
                env = child_env(OSTREL_TEST_STANDIN_THROW_AFTER=entries)
                done = subprocess.run([sys.executable, "-c", child, kind], env=env, capture_output=True, text=True,
                                      timeout=300)
                self.assertEqual(done.returncode, 0, done.stderr)
                answer = json.loads(done.stdout.splitlines()[-1])
                self.assertIn("failed as the test asked", answer["failed"] or "")
                self.assertTrue(answer["bytes kept"], answer)
                self.assertEqual(answer["read"], answer["read before"])


ROOM_CHILD = """
import json, sys
sys.path[:0] = {paths!r}
import ostrel.pagora as p
from ostrel_testing import fixture_report
deck = p.Presentation()
frame = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10).text_frame
for k in range(20000):
    frame.paragraphs.add(p.Paragraph())
before = frame.paragraphs.count
try:
    frame.text = "one"
except Exception as error:
    failed = str(error)
print(json.dumps({{"failed": failed, "paragraphs kept": frame.paragraphs.count == before, "log": fixture_report("UndoLogFixture", "Report")}}))
"""


class LogRoomTest(unittest.TestCase):
    def test_a_failed_call_that_put_back_many_writes_leaves_the_log_small(self):
        child = ROOM_CHILD.format(paths=sys.path)
        env = child_env(OSTREL_TEST_STANDIN_THROW_AFTER="TextFrame.set_Text,ITextFrame.set_Text")
        done = subprocess.run([sys.executable, "-c", child], env=env, capture_output=True, text=True, timeout=300)
        self.assertEqual(done.returncode, 0, done.stderr)
        answer = json.loads(done.stdout.splitlines()[-1])
        self.assertIn("failed as the test asked", answer["failed"])
        self.assertTrue(answer["paragraphs kept"])
        self.assertEqual(answer["log"]["steps"], 0)
        self.assertEqual(answer["log"]["held"], 0)
        self.assertLessEqual(answer["log"]["room"], 1024)


if __name__ == "__main__":
    unittest.main()
