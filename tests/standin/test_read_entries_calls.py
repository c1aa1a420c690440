"""A read of a list or collection is an entry call of its own.

An item read, len(), `in`, count, index and an iteration of a list or
collection each run as a call of their own, as a property's read does
(StandIn/README.md, Failed calls): what such a read is on is its own to
tell, and the call under way it was made from stays on what it is on. So
Python code that a call runs (here a chosen-slide save's slide numbers) may
read another deck's lists and then close the deck saved: the close waits for
the save, which writes its chosen slides whole. And a deck closed so refuses
each such read of its lists, held from before, at once, as it refuses every
new call; only the save under way goes on. A read is on nothing, wherever it
was made from: a read of a generic wrapper whose items are a Python
sequence's runs that sequence's code, and a read of the closed deck that code
makes is refused all the same.
"""

import ctypes
import io
import unittest

import ostrel.pagora as p
import apigen_testing  # noqa: F401 (first: it puts the generator on the path)
from apigen import generic_forms
from ostrel_testing import fixture
from slide_testing import deck_with_slides
from test_sequence_arguments import Numbers, outcome

A = p.animation
SaveFormat = p.export.SaveFormat
SPIN = (A.EffectType.SPIN, A.EffectSubtype.NONE, A.EffectTriggerType.ON_CLICK)
DISPOSED = "Proxy error(System.ObjectDisposedException): "


def deck_of_lists():
    """Three slides, the first with a rounded rectangle whose effect's set behaviour has a property."""
    deck = deck_with_slides(p, 3)
    slide = deck.slides[0]
    setter = A.BehaviorFactory().create_set_effect()
    setter.properties.add("style.visibility")
    box = slide.shapes.add_auto_shape(p.ShapeType.ROUND_CORNER_RECTANGLE, 10, 10, 50, 50)
    slide.timeline.main_sequence.add_effect(box, *SPIN).behaviors.add(setter)
    return deck


# The lists of a deck the rows read, each with what a read of it gives when its deck was closed: the slides (a
# counted collection: the collection adapter's length, membership and counting, the generic iteration, and its
# generated type's item read), a behaviour's properties (a generic list), a shape's adjustments (the plain iteration)
# and the main sequence (an indexed collection, whose item read is its generated indexer's alone).
LISTS = {
    "slides": "The slide collection's presentation has been closed.",
    "properties": "The behavior property collection's presentation has been closed.",
    "adjustments": "The adjust value collection's presentation has been closed.",
    "sequence": "The sequence's presentation has been closed.",
}


class Lists:
    """The lists of a deck, an item of each and an iteration of each begun, all taken before any call reads them."""

    def __init__(self, deck):
        slide = deck.slides[0]
        self.slides = deck.slides
        self.properties = slide.timeline.main_sequence[0].behaviors[0].properties
        self.adjustments = slide.shapes[0].adjustments
        self.sequence = slide.timeline.main_sequence
        self.items = {name: getattr(self, name)[0] for name in LISTS}
        self.begun = {name: iter(getattr(self, name)) for name in LISTS}


READS = {
    "item read": lambda lists, name: getattr(lists, name)[0],
    "slice": lambda lists, name: getattr(lists, name)[0:1],
    "len()": lambda lists, name: len(getattr(lists, name)),
    "in": lambda lists, name: lists.items[name] in getattr(lists, name),
    "count": lambda lists, name: getattr(lists, name).count(lists.items[name]),
    "index": lambda lists, name: getattr(lists, name).index(lists.items[name]),
    "iteration": lambda lists, name: list(getattr(lists, name)),
    "next()": lambda lists, name: next(lists.begun[name]),
}
# Each row: the list read and the read kind.
ROWS = [("properties", kind) for kind in READS] + [
    ("slides", "item read"), ("slides", "slice"), ("slides", "len()"), ("slides", "in"), ("slides", "count"),
    ("slides", "iteration"), ("slides", "next()"), ("adjustments", "item read"), ("adjustments", "iteration"),
    ("adjustments", "next()"), ("sequence", "item read")]


def saved_slides(stream):
    return len(p.Presentation(io.BytesIO(stream.getvalue())).slides)


class ReadsFromACallsCodeTest(unittest.TestCase):
    def close_after_reading_another_deck(self, reading):
        """What a close of a deck made from its chosen-slide save's numbers after `reading(other deck's Lists)`
        gives, what the save gives, and the slides it wrote."""
        other, deck = deck_of_lists(), deck_of_lists()
        lists, closed = Lists(other), []

        def inside():
            reading(lists)
            closed.append(outcome(lambda: deck.__exit__(None, None, None)))

        stream = io.BytesIO()
        saved = outcome(lambda: deck.save(stream, Numbers(inside), SaveFormat.PPTX))
        return closed + [saved, saved_slides(stream) if saved == "returned" else None]

    def reads_of_a_closed_deck(self, reading):
        """What `reading(the deck's Lists, taken before)` gives right after a close made from its chosen-slide
        save's numbers."""
        deck = deck_of_lists()
        lists, read_then = Lists(deck), []

        def inside():
            deck.__exit__(None, None, None)
            read_then.append(outcome(lambda: reading(lists)))

        deck.save(io.BytesIO(), Numbers(inside), SaveFormat.PPTX)
        return read_then[0]

    def test_a_close_after_a_read_of_another_decks_list_waits_for_the_save_which_writes_its_slides(self):
        for name, kind in ROWS:
            with self.subTest(list=name, read=kind):
                self.assertEqual(self.close_after_reading_another_deck(lambda lists: READS[kind](lists, name)),
                                 ["returned", "returned", 2])

    def test_a_deck_closed_from_the_saves_code_refuses_each_read_of_its_lists(self):
        for name, kind in ROWS:
            with self.subTest(list=name, read=kind):
                self.assertEqual(self.reads_of_a_closed_deck(lambda lists: READS[kind](lists, name)),
                                 f"{DISPOSED}{LISTS[name]}")


class Texts:
    """The texts "a", "b" and "c", as a sequence whose reading of an item runs `inside` first, once."""

    def __init__(self, inside):
        self.inside, self.seen = inside, []

    def __len__(self):
        self.run()
        return 3

    def __getitem__(self, k):
        self.run()
        return "abc"[k]

    def run(self):
        if self.inside is not None:
            inside, self.inside = self.inside, None
            self.seen.append(outcome(inside))


def python_backed(texts):
    """The generic wrapper of a list of texts over the stand-in's list whose items are those of `texts`."""
    new = fixture("PyBackedListFixture", "New", ctypes.PYFUNCTYPE(ctypes.py_object, ctypes.py_object))
    wrapper = getattr(p._wrpgen._generic, generic_forms.type_attribute("CBE911FC", "IList"))
    return wrapper._cast_to(new(texts)).value


# The reads of a generic wrapper over a Python sequence, each running the sequence's code, with what each answers.
PYTHON_BACKED_READS = {
    "item read": (lambda texts: texts[1], "b"),
    "len()": (len, 3),
    "in": (lambda texts: "b" in texts, True),
    "count": (lambda texts: texts.count("b"), 1),
    "index": (lambda texts: texts.index("b"), 1),
    "iteration": (list, ["a", "b", "c"]),
}


class ReadRunningPythonCodeTest(unittest.TestCase):
    def test_a_read_of_a_closed_deck_made_by_the_code_of_a_read_of_python_backed_items_is_refused(self):
        # The chosen-slide save's numbers close the deck (the close waits for the save), then read the generic
        # wrapper, whose sequence's code reads the closed deck's slides: that read is a new entry, refused, and the
        # generic read, on nothing of the deck, answers.
        for kind, (read, answer) in PYTHON_BACKED_READS.items():
            with self.subTest(kind):
                deck = deck_of_lists()
                lists, read_then = Lists(deck), []
                texts = Texts(lambda: READS["next()"](lists, "slides"))

                def inside():
                    deck.__exit__(None, None, None)
                    read_then.append(read(python_backed(texts)))

                stream = io.BytesIO()
                saved = outcome(lambda: deck.save(stream, Numbers(inside), SaveFormat.PPTX))
                self.assertEqual((texts.seen, read_then, saved, saved_slides(stream)),
                                 ([f"{DISPOSED}{LISTS['slides']}"], [answer], "returned", 2))


if __name__ == "__main__":
    unittest.main()
