"""A Python sequence handed as an argument is read as part of the call.

A chosen-slide save reads its slide numbers from a Python sequence before it
writes anything, and the sequence's __getitem__ is Python code that may call
in: a write it makes to another deck stays, and the save saves into the
stream it was handed; a write to the deck being saved is refused as any write
to a busy deck is, changing nothing, and the save saves still, whether the
sequence's code makes it or another thread does while that code waits (a
plain value's set, which is made outside the undo log). Reads answer.
"""

import io
import threading
import unittest

import ostrel.pagora as p
from ostrel_testing import saved_bytes

SaveFormat = p.export.SaveFormat
BUSY = "Proxy error(System.InvalidOperationException): This Presentation is busy: call "


def deck_of(slides, name):
    deck = p.Presentation()
    for _ in range(slides - 1):
        deck.slides.add_empty_slide(deck.layout_slides[0])
    for number, slide in enumerate(deck.slides, 1):
        slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10).name = f"{name} {number}"
    return deck


def last_box(slide):
    return slide.shapes[len(slide.shapes) - 1]


def box_name(slide):
    return last_box(slide).name


def outcome(call):
    try:
        result = call()
    except Exception as error:  # noqa: BLE001: the row compares what was raised
        return str(error)
    return result if isinstance(result, str) else "returned"


class Numbers:
    """The slide numbers 3 and 1, as a sequence whose reading of its second item runs `inside` first."""

    def __init__(self, inside):
        self.inside, self.seen = inside, []

    def __len__(self):
        return 2

    def __getitem__(self, k):
        if k > 1:
            raise IndexError(k)
        if k == 1:
            self.seen.append(outcome(self.inside))
        return (3, 1)[k]


def tag_names(deck):
    tags = deck.custom_data.tags
    return [tags.get_name_by_index(k) for k in range(len(tags))]


# Each row: what the sequence's __getitem__ does (given the deck saved and another), what that reads or ends with,
# and the tag names of the deck saved and of the other afterwards.
ROWS = [
    ("writes another deck", lambda saved, other: other.custom_data.tags.add("other", "1"),
     "returned", [], ["other"]),
    ("writes the deck saved", lambda saved, other: saved.custom_data.tags.add("saved", "1"),
     BUSY, [], []),
    ("reads the deck saved", lambda saved, other: box_name(saved.slides[2]),
     "saved 3", [], []),
    ("names a box of the deck saved", lambda saved, other: setattr(last_box(saved.slides[2]), "name", "inside"),
     BUSY, [], []),
]


class ChosenSlidesSequenceTest(unittest.TestCase):
    def test_what_the_slide_numbers_sequence_does_and_the_save_of_the_chosen_slides(self):
        for what, inside, seen, saved_tags, other_tags in ROWS:
            with self.subTest(what):
                saved, other = deck_of(3, "saved"), deck_of(1, "other")
                numbers = Numbers(lambda: inside(saved, other))
                stream = io.BytesIO()
                self.assertEqual(outcome(lambda: saved.save(stream, numbers, SaveFormat.PPTX)), "returned")
                self.assertEqual(len(numbers.seen), 1)
                self.assertTrue(numbers.seen[0].startswith(seen), numbers.seen[0])
                self.assertEqual((tag_names(saved), tag_names(other)), (saved_tags, other_tags))
                again = p.Presentation(io.BytesIO(stream.getvalue()))
                self.assertEqual([box_name(slide) for slide in again.slides], ["saved 1", "saved 3"])
                self.assertEqual(len(saved.slides), 3)

    def test_a_slide_another_deck_took_from_the_sequence_stays_there(self):
        saved, other = deck_of(3, "saved"), deck_of(1, "other")
        numbers = Numbers(lambda: other.slides.add_empty_slide(other.layout_slides[0]))
        saved.save(io.BytesIO(), numbers, SaveFormat.PPTX)
        self.assertEqual(len(other.slides), 2)
        self.assertEqual(len(p.Presentation(io.BytesIO(saved_bytes(other, SaveFormat.PPTX))).slides), 2)


class AnotherThreadTest(unittest.TestCase):
    def test_a_box_named_from_another_thread_while_the_sequence_waits_is_refused_on_the_deck_saved_alone(self):
        for where, seen, name in (("the deck saved", BUSY, "saved 1"), ("another deck", "returned", "thread")):
            with self.subTest(where):
                saved, other = deck_of(3, "saved"), deck_of(1, "other")
                box = last_box((saved if where == "the deck saved" else other).slides[0])
                waiting, go = threading.Event(), threading.Event()
                numbers = Numbers(lambda: (waiting.set(), go.wait(30)))
                ended = []
                saver = threading.Thread(target=lambda: ended.append(outcome(
                    lambda: saved.save(io.BytesIO(), numbers, SaveFormat.PPTX))))
                saver.start()
                try:
                    self.assertTrue(waiting.wait(30), "the sequence was not read")
                    answer = outcome(lambda: setattr(box, "name", "thread"))
                finally:
                    go.set()
                    saver.join(30)
                self.assertEqual(ended, ["returned"])
                self.assertTrue(answer.startswith(seen), answer)
                if seen == BUSY:
                    self.assertIn("on another thread", answer)
                self.assertEqual(box.name, name)


if __name__ == "__main__":
    unittest.main()
