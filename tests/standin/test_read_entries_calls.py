"""A read of a list or collection is an entry call of its own.

An item read, len(), `in`, count, index and an iteration of a list or
collection each run as a call of their own, as a property's read does
(StandIn/README.md, Failed calls): what such a read is on is its own to
tell, and the call under way it was made from stays on what it is on. So
Python code that a call runs (here a chosen-slide save's slide numbers) may
read another deck's lists and then close the deck saved: the close waits for
the save, which writes its chosen slides whole. And a deck closed so refuses
each such read of its lists, held from before, at once, as it refuses every
new call; only the save under way goes on.
"""

import io
import unittest

import ostrel.pagora as p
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


if __name__ == "__main__":
    unittest.main()
