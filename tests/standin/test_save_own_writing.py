"""What a save writes of its deck as it writes it is its own, and no save refuses it: an identifier an object lacks
is given as the writer meets it. No member leaves an object of a deck without its identifiers; the stand-in's fixture
builds such a deck (its first slide's title without them)."""

import ctypes
import io
import os
import tempfile
import unittest

import ostrel.pagora as p
from ostrel_testing import fixture, saved_bytes

SaveFormat = p.export.SaveFormat


def lacking_deck():
    return fixture("UnbuiltDecksFixture", "LackingIdentifiers", ctypes.PYFUNCTYPE(ctypes.py_object))()


def shape_ids(deck):
    return [[s.unique_id, s.office_interop_shape_id] for slide in deck.slides for s in slide.shapes]


class SaveOwnWritingTest(unittest.TestCase):
    def test_a_save_gives_the_identifiers_an_object_lacks_and_keeps_them(self):
        # To a stream and to a path alike; the deck then reads what the document holds, and saves it again as it was.
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "deck.json")
            for target in ("a stream", "a path"):
                with self.subTest(target):
                    deck = lacking_deck()
                    if target == "a stream":
                        data = saved_bytes(deck, SaveFormat.PPTX)
                    else:
                        deck.save(path, SaveFormat.PPTX)
                        with open(path, "rb") as f:
                            data = f.read()
                    again = p.Presentation(io.BytesIO(data))
                    ids = shape_ids(again)
                    self.assertEqual((shape_ids(deck), len({i for i, _ in ids})), (ids, len(ids)))
                    self.assertEqual(shape_ids(p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX)))), ids)


if __name__ == "__main__":
    unittest.main()
