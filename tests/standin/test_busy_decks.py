"""A call that returned keeps what it wrote, whoever made it.

Python code that a call runs (a stream's write during a save, its readinto
during an open) may call back in, and another thread may run while a call waits
in such code. A deck that the call under way has written is busy until that
call ends, and a deck under a save is busy until the save ends: a write to it
from anywhere else is refused before it changes anything, and what an inner
call or another thread wrote to any other deck is its own, kept when the outer
call fails. A read of a busy deck answers as it would with no call under way,
and a save of it saves. The busy table makes one write of each kind inside a
failing save's stream, on the deck being saved and on another deck; the thread
rows write while a save waits in its stream on another thread. The read table
makes every read a walk of a rich deck reaches inside a save, from its stream
and from another thread; the save rows make two saves of one deck at once.
Every writer of a document (a save, the AI agent's template copy) is refused a
deck another call has written and waits on, from that call's Python code and
from another thread, with the advice that fits the writer.
"""

import ctypes
import enum
import functools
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
from ostrel_testing import CallingStream, child_env, fixture
from test_list_admission import api_types, holders, kinds_of, walk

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


def refused_for_a_save(test, outcome):
    """Asserts that `outcome` is the refusal of a write to a deck under a save."""
    test.assertTrue(outcome.startswith("refused: "), outcome)
    test.assertIn("is busy: a save of it is under way", outcome)


class NestedCallTest(unittest.TestCase):
    def test_each_write_inside_a_failing_save_is_refused_on_the_deck_saved_and_stays_on_another(self):
        for kind, (write, read) in WRITES.items():
            for where in ("the deck saved", "another deck"):
                with self.subTest(kind, deck=where):
                    deck, other = deck_of_each_kind(), deck_of_each_kind()
                    target = deck if where == "the deck saved" else other
                    before, bytes_before = read(target), saved(target)
                    outcome = []
                    with self.assertRaises(OSError):
                        stream = CallingStream(lambda: outcome.append(attempt(write, target)), failing=True)
                        deck.save(stream, SaveFormat.PPTX)
                    self.assertTrue(outcome, "the stream was written")
                    if target is deck:
                        refused_for_a_save(self, outcome[0])
                        expected = before
                        self.assertEqual(saved(target), bytes_before)
                    else:
                        self.assertEqual(outcome[0], "returned")
                        fresh = deck_of_each_kind()
                        write(fresh)
                        expected = read(fresh)
                    self.assertEqual(read(target), expected)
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
            deck.save(CallingStream(inside, failing=True), SaveFormat.PPTX)
        self.assertEqual(len(made), 3)
        self.assertEqual(box.line_format, made[0])
        self.assertEqual(box.three_d_format, made[1])
        self.assertEqual(box.unique_id, made[2])
        box.line_format.width = 7.5
        self.assertEqual(box.line_format.width, 7.5)
        self.assertEqual(reopened(deck).slides[2].shapes[0].line_format.width, 7.5)
        self.assertEqual(reopened(deck).slides[2].shapes[0].unique_id, made[2])

    def test_a_first_read_inside_a_save_answers_with_no_walk_before(self):
        # Nothing of the deck was read before the save: each read makes its child or list now, as upkeep of the read,
        # which the save under way refuses no more than any read. A getter that makes what it gives (a property
        # effect's points) and a method that makes a child on its first read (a text style's level).
        reads = {
            "a property effect's points": lambda deck, prop: prop.points.count,
            "a text style's level 4": lambda deck, prop: deck.default_text_style.get_level(4).depth,
        }
        for what, read in reads.items():
            with self.subTest(what):
                deck = p.Presentation()
                box = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 5, 5)
                effect = deck.slides[0].timeline.main_sequence.add_effect(box, a.EffectType.FADE, a.EffectSubtype.NONE,
                                                                          a.EffectTriggerType.ON_CLICK)
                prop = a.PropertyEffect()
                effect.behaviors.add(prop)
                answers = []
                deck.save(CallingStream(lambda: answers.append(attempt(lambda d: read(d, prop), deck)), failing=False),
                          SaveFormat.PPTX)
                self.assertEqual(answers, ["returned"])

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


class Waiting(io.RawIOBase):
    """A stream whose write tells `waiting`, then waits for `go` and ends as `ends` says: raises, or takes the bytes."""

    def __init__(self, waiting, go, fails):
        super().__init__()
        self.waiting, self.go, self.fails = waiting, go, fails
        self.taken = bytearray()

    def writable(self):
        return True

    def write(self, data):
        self.waiting.set()
        self.go.wait(30)
        if self.fails:
            raise OSError("the disk is full")
        self.taken += data
        return memoryview(data).nbytes


def while_saving_on_a_thread(deck, act, fails=True):
    """Runs `act()` while `deck` is saved on another thread whose stream waits; gives what `act` gave, the save's
    error (None when it saved) and the bytes it saved."""
    waiting, go = threading.Event(), threading.Event()
    stream, ended = Waiting(waiting, go, fails), []

    def save():
        try:
            deck.save(stream, SaveFormat.PPTX)
            ended.append(None)
        except Exception as error:
            ended.append(error)

    saver = threading.Thread(target=save)
    saver.start()
    try:
        if not waiting.wait(30):
            raise AssertionError("the save did not reach its stream")
        answer = act()
    finally:
        go.set()
        saver.join(30)
    return answer, ended[0], bytes(stream.taken)


# The writes of the thread rows: (write, read, what the read gives once the write returned).
THREAD_WRITES = {
    "title": (lambda d: setattr(d.document_properties, "title", "from the thread"),
              lambda d: d.document_properties.title, "from the thread"),
    "author": (lambda d: setattr(d.document_properties, "author", "thread"),
               lambda d: d.document_properties.author, "thread"),
    "box": (lambda d: setattr(d.slides[0].shapes[0], "name", "thread box"),
            lambda d: d.slides[0].shapes[0].name, "thread box"),
    "tag": (lambda d: d.custom_data.tags.add("thread", "t"), tag_texts, [("kept", "1"), ("thread", "t")]),
    "shape": (lambda d: d.slides[1].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 5, 5),
              lambda d: len(d.slides[1].shapes), 2),
    "properties cleared, then a subject": (
        lambda d: (d.document_properties.clear_built_in_properties(),
                   setattr(d.document_properties, "subject", "from the thread")),
        lambda d: (d.document_properties.title, d.document_properties.subject), (None, "from the thread")),
}


class ThreadTest(unittest.TestCase):
    def test_writes_from_another_thread_while_a_save_waits_and_fails_are_refused_on_its_deck_and_kept_on_another(self):
        for where in ("the deck saved", "another deck"):
            for name, (write, read, written) in THREAD_WRITES.items():
                with self.subTest(name, deck=where):
                    deck, other = deck_of_each_kind(), deck_of_each_kind()
                    target = deck if where == "the deck saved" else other
                    before, bytes_before = read(target), saved(target)
                    outcome, failed, _ = while_saving_on_a_thread(deck, lambda: attempt(write, target))
                    self.assertIsInstance(failed, OSError)
                    if target is deck:
                        refused_for_a_save(self, outcome)
                        self.assertEqual(read(target), before)
                        self.assertEqual(saved(target), bytes_before)
                    else:
                        self.assertEqual(outcome, "returned")
                        self.assertEqual(read(target), written)
                        self.assertEqual(read(reopened(target)), written)


def answer(read):
    """What a read gives, as the read rows compare it: a plain value as it is, a list by its first items and its
    length, an object of the API by its type, a time by its kind (a deck's times are its own), a refusal by its
    text."""
    try:
        value = read()
    except Exception as error:
        return f"raises {type(error).__name__}: {error}"
    return plain(value)


def plain(value):
    if value is None or isinstance(value, (bool, int, str, bytes)):
        return value
    if isinstance(value, float):
        return repr(value)
    if isinstance(value, enum.Enum):
        return str(value)
    if isinstance(value, (list, tuple)):
        return [plain(each) for each in value[:4]] + [len(value)]
    return type(value).__name__


@functools.cache
def zero_argument_reads(kind):
    """The reads of an object of the type `kind`: every property of its kinds, and every method that takes no
    argument and reads (get_..., to_...)."""
    found = {}
    for each in sorted(kinds_of(kind)):
        entry = api_types().get(each, ({}, None))[0]
        for prop in entry.get("properties", []):
            if "name" in prop:  # not a share of another kind's properties, which its own entry lists
                    found.setdefault(prop["name"], lambda value, name=prop["name"]: getattr(value, name))
        for method in entry.get("methods", []):
            if method.get("name", "").startswith(("get_", "to_")) and [] in method.get("overloads", []):
                found.setdefault(f"{method['name']}()", lambda value, name=method["name"]: getattr(value, name)())
    return found


def reads_of_a_rich_deck():
    """A rich deck (every kind of content, walked) and its reads: (kind, read's name, read) for the first object of
    each kind the walk reaches, each read as it comes, so that a property's first read makes its child then."""
    pool = holders()
    found = walk(pool)
    return pool["deck"], [(kind, name, functools.partial(read, objects[0]))
                          for kind, objects in sorted(found.items())
                          for name, read in zero_argument_reads(kind).items()]


def named_reads_deck():
    """A deck of two slides, a section from the second, and a chart whose first point's label was read."""
    deck = p.Presentation()
    deck.slides.add_empty_slide(deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK))
    deck.sections.add_section("part", deck.slides[1])
    chart = deck.slides[0].shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 0, 0, 400, 300)
    chart.chart_data.series[0].data_points[0].label  # read: made now, kept by the point
    return deck


def chart_of(deck):
    return next(shape for shape in deck.slides[0].shapes if isinstance(shape, p.charts.Chart))


def first_series(deck):
    return chart_of(deck).chart_data.series[0]


# The reads users found refused inside a save, by name: each answers as it does with no save under way.
NAMED_READS = {
    "a section's slides": lambda d: [slide.slide_number for slide in d.sections[0].get_slides_list_of_section()],
    "a link made for a slide": lambda d: p.Hyperlink(d.slides[1]).target_slide.slide_number,
    "a series' labels after a point's label was read": lambda d: (
        type(first_series(d).labels).__name__, first_series(d).labels.count,
        first_series(d).labels.default_data_label_format.show_value),
    "a legend's entries": lambda d: plain(chart_of(d).legend.entries),
}


def inside_a_save(deck, act):
    """Runs `act()` from the stream of a save of `deck` that then takes the bytes; gives what `act` gave and the
    bytes saved."""
    answers, taken = [], bytearray()

    class Taking(io.RawIOBase):
        def writable(self):
            return True

        def write(self, data):
            if not answers:
                answers.append(act())
            taken.extend(data)
            return memoryview(data).nbytes

    deck.save(Taking(), SaveFormat.PPTX)
    return answers[0], bytes(taken)


class ReadsInsideASaveTest(unittest.TestCase):
    def test_every_read_a_walk_reaches_answers_inside_a_save_as_it_does_alone(self):
        (alone, alone_reads), (twin, twin_reads) = reads_of_a_rich_deck(), reads_of_a_rich_deck()  # decks kept open
        expected = [answer(read) for _, _, read in alone_reads]
        # a read whose answer differs between two decks read alone (a time, a deck's own id) tells nothing here
        kept = [k for k, (_, _, read) in enumerate(twin_reads) if answer(read) == expected[k]]
        self.assertGreater(len(kept), 1500)
        self.assertGreater(len({alone_reads[k][0] for k in kept}), 150)
        for how in ("from the save's stream", "from another thread"):
            deck, reads = reads_of_a_rich_deck()
            self.assertEqual([name for _, name, _ in reads], [name for _, name, _ in alone_reads])
            act = lambda: [answer(read) for _, _, read in reads]  # each read as the deck read alone made it
            if how == "from the save's stream":
                answers, data = inside_a_save(deck, act)
            else:
                answers, failed, data = while_saving_on_a_thread(deck, act, fails=False)
                self.assertIsNone(failed)
            for k in kept:
                kind, name, _ = reads[k]
                with self.subTest(how, kind=kind, read=name):
                    self.assertEqual(answers[k], expected[k])
            self.assertEqual(len(reopened_from(data).slides), len(deck.slides))

    def test_the_reads_users_found_refused_answer_inside_a_save_as_they_do_alone(self):
        for name, read in NAMED_READS.items():
            expected = answer(lambda: read(named_reads_deck()))
            self.assertNotIn("raises", str(expected))
            for how in ("from the save's stream", "from another thread"):
                with self.subTest(name, how=how):
                    deck = named_reads_deck()
                    if how == "from the save's stream":
                        got, data = inside_a_save(deck, lambda: answer(lambda: read(deck)))
                    else:
                        got, failed, data = while_saving_on_a_thread(deck, lambda: answer(lambda: read(deck)), fails=False)
                        self.assertIsNone(failed)
                    self.assertEqual(got, expected)
                    self.assertEqual(answer(lambda: read(deck)), expected)
                    self.assertEqual(answer(lambda: read(reopened_from(data))), expected)


def reopened_from(data):
    return p.Presentation(io.BytesIO(data))


def signed_deck():
    """The deck of each kind, signed."""
    deck = deck_of_each_kind()
    deck.digital_signatures.add(p.DigitalSignature(b"certificate"))
    return deck


def content(deck):
    """What the save rows compare of a deck: its slides' shapes, tags, title and its signatures' validity."""
    return (slide_order(deck), tag_texts(deck), deck.document_properties.title,
            [signature.is_valid for signature in deck.digital_signatures])


class TwoSavesTest(unittest.TestCase):
    def test_two_saves_of_one_deck_at_once_both_save_it(self):
        for how in ("one from the other's stream", "on two threads"):
            for make in (deck_of_each_kind, signed_deck):
                with self.subTest(how, deck=make.__name__):
                    deck = make()
                    expected = content(deck)
                    if how == "one from the other's stream":
                        inner, outer = inside_a_save(deck, lambda: saved(deck))
                    else:
                        inner, failed, outer = while_saving_on_a_thread(deck, lambda: saved(deck), fails=False)
                        self.assertIsNone(failed)
                    signed = [True] * len(expected[3])  # each save signs what it saved
                    for data in (outer, inner):
                        self.assertEqual(content(reopened_from(data)), expected[:3] + (signed,))
                    self.assertEqual(content(deck), expected[:3] + (signed,))

    def test_a_save_that_returned_keeps_its_signing_however_the_other_save_ends(self):
        for how in ("the outer save fails", "the inner save fails", "a thread's save fails"):
            with self.subTest(how):
                deck = signed_deck()
                signature = deck.digital_signatures[0]
                self.assertFalse(signature.is_valid)
                if how == "the outer save fails":
                    with self.assertRaises(OSError):
                        deck.save(CallingStream(lambda: saved(deck), failing=True), SaveFormat.PPTX)
                elif how == "the inner save fails":
                    def failing_inner():
                        with self.assertRaises(OSError):
                            deck.save(CallingStream(lambda: None, failing=True), SaveFormat.PPTX)
                    inside_a_save(deck, failing_inner)
                else:
                    _, failed, _ = while_saving_on_a_thread(deck, lambda: saved(deck))
                    self.assertIsInstance(failed, OSError)
                self.assertTrue(signature.is_valid)
                self.assertTrue(reopened(deck).digital_signatures[0].is_valid)

    def test_a_signature_reads_unsigned_after_two_saves_that_both_failed(self):
        deck = signed_deck()

        def failing_inner():
            with self.assertRaises(OSError):
                deck.save(CallingStream(lambda: None, failing=True), SaveFormat.PPTX)

        with self.assertRaises(OSError):
            deck.save(CallingStream(failing_inner, failing=True), SaveFormat.PPTX)
        self.assertFalse(deck.digital_signatures[0].is_valid)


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


def busy_written(where, advice="save it"):
    """The refusal of a writer of the document of a deck that the fixture's call `write` has written and waits on,
    `where` it waits, with the advice that fits the writer (a save's by default)."""
    return ("Proxy error(System.InvalidOperationException): This Presentation is busy: `write` " + where + " has "
            f"written it and has not returned, and nothing else may write or save it until it has: {advice} once "
            "`write` has returned; reads of it go on meanwhile.")


HERE = "on this thread, whose Python code (a stream, a callback or a sequence's items) made this call,"
ELSEWHERE = "on another thread, which waits in Python code,"

# Every writer of a document, given a deck another call has written and waits on, and the advice its refusal gives.
DOCUMENT_WRITERS = {
    "a save": (lambda deck: deck.save(io.BytesIO(), SaveFormat.PPTX), "save it"),
    "the agent's template copy": (lambda deck: p.ai.PagoraAIAgent().generate_presentation(
        "x", p.ai.PresentationContentAmountType.BRIEF, deck), "give it to the agent as a template"),
}


def written_and_waiting(act, from_a_thread):
    """Runs `act(deck)` while the stand-in's fixture call `write` has written the deck and waits in Python code: from
    that code, or from this thread while the call waits on another. What `act` gave."""
    deck = fixture("BusyDecksFixture", "Deck", ctypes.PYFUNCTYPE(ctypes.py_object))()
    write = fixture("BusyDecksFixture", "Write", ctypes.PYFUNCTYPE(ctypes.c_int, ctypes.c_void_p))
    seen, waiting, go = [], threading.Event(), threading.Event()
    inside = ctypes.CFUNCTYPE(None)(
        (lambda: (waiting.set(), go.wait(30))) if from_a_thread else (lambda: seen.append(attempt(act, deck))))
    if not from_a_thread:
        write(ctypes.cast(inside, ctypes.c_void_p))
        return seen[0]
    writer = threading.Thread(target=lambda: write(ctypes.cast(inside, ctypes.c_void_p)))
    writer.start()
    try:
        if not waiting.wait(30):
            raise AssertionError("the call did not reach its Python code")
        return attempt(act, deck)
    finally:
        go.set()
        writer.join(30)


# Each row: the writer, where it runs, and its one outcome: refused with the advice that fits the writer.
DOCUMENT_WRITER_ROWS = [(writer, from_a_thread, "refused: " + busy_written(ELSEWHERE if from_a_thread else HERE, advice))
                        for writer, (_, advice) in DOCUMENT_WRITERS.items() for from_a_thread in (False, True)]


class DocumentWritersTest(unittest.TestCase):
    def test_every_writer_of_a_document_is_refused_a_deck_another_call_has_written_and_waits_on(self):
        for writer, from_a_thread, refused in DOCUMENT_WRITER_ROWS:
            with self.subTest(writer, from_a_thread=from_a_thread):
                self.assertEqual(written_and_waiting(DOCUMENT_WRITERS[writer][0], from_a_thread), refused)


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
