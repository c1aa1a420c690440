"""A call nested in another undoes only its own writes, and keeps them once it returned.

Python code that a call runs (a save's stream write) may call in. A nested
call that fails undoes what it wrote and nothing of the call it runs in: a
signed deck whose save's stream makes a call that fails is still signed once
the save returns. A nested call that returned keeps what it wrote when the
call it ran in fails later: another deck's category set from a failing save's
stream stays, also under two failing calls, one nested in the other.
"""

import io
import unittest

import ostrel.pagora as p
from ostrel_testing import CallingStream, saved_bytes

SaveFormat = p.export.SaveFormat


def refused(call):
    try:
        call()
    except RuntimeError:
        return True
    return False


def signed_deck():
    deck = p.Presentation()
    deck.digital_signatures.add(p.DigitalSignature(b"certificate"))
    return deck


class NestedUndoTest(unittest.TestCase):
    def test_a_nested_call_that_fails_leaves_what_the_save_it_runs_in_wrote(self):
        # The save signs the deck before it writes to the stream; the stream's call fails and undoes itself alone.
        for what, failing_call in (
                ("on another deck", lambda deck, other: other.slides.remove_at(99)),
                ("on the deck saved", lambda deck, other: deck.slides.remove_at(99)),
        ):
            with self.subTest(what):
                deck, other = signed_deck(), p.Presentation()
                calls = []
                stream = CallingStream(lambda: calls.append(refused(lambda: failing_call(deck, other))), failing=False)
                deck.save(stream, SaveFormat.PPTX)
                self.assertEqual(calls, [True])
                self.assertTrue(deck.digital_signatures[0].is_valid)
                self.assertTrue(p.Presentation(io.BytesIO(bytes(stream.written))).digital_signatures[0].is_valid)

    def test_what_a_nested_call_wrote_stays_when_the_save_it_ran_in_fails(self):
        deck, other = p.Presentation(), p.Presentation()

        def inside():
            other.document_properties.category = "kept"
            other.slides.add_empty_slide(other.layout_slides[0])

        with self.assertRaises(OSError):
            deck.save(CallingStream(inside, failing=True), SaveFormat.PPTX)
        self.assertEqual(other.document_properties.category, "kept")
        self.assertEqual(len(other.slides), 2)
        again = p.Presentation(io.BytesIO(saved_bytes(other, SaveFormat.PPTX)))
        self.assertEqual((again.document_properties.category, len(again.slides)), ("kept", 2))

    def test_a_call_nested_two_deep_keeps_its_writes_through_both_failures_above_it(self):
        # The save of A writes to a stream that saves B, whose stream sets C's category and returns; B's save fails,
        # then A's: C keeps its category.
        a, b, c = p.Presentation(), p.Presentation(), p.Presentation()

        def save_b():
            with self.assertRaises(OSError):
                deep = CallingStream(lambda: setattr(c.document_properties, "category", "deep"), failing=True)
                b.save(deep, SaveFormat.PPTX)

        with self.assertRaises(OSError):
            a.save(CallingStream(save_b, failing=True), SaveFormat.PPTX)
        self.assertEqual(c.document_properties.category, "deep")


if __name__ == "__main__":
    unittest.main()
