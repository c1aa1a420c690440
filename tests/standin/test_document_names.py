"""Property names a document brings that the library does not know (what a
later library, or anyone, may write): they stay with their document and come
back after a save, thousands in one object too, and the process keeps none of
them once the document is gone: it numbers no new name for them."""

import ctypes
import io
import json
import unittest

import ostrel.pagora as p
from ostrel_testing import fixture, saved_bytes

numbered_names = fixture("PropertyNamesFixture", "NumberedNames", ctypes.CFUNCTYPE(ctypes.c_int))


def saved(deck):
    return json.loads(saved_bytes(deck, p.export.SaveFormat.PPTX))


def document_properties(document):
    return document["presentation"]["properties"]["DocumentProperties"]["properties"]


def with_unknown_names(prefix, count):
    """A new deck's document with `count` properties of unknown names on its document properties, and one on the presentation."""
    with p.Presentation() as deck:
        document = saved(deck)
    document_properties(document).update((f"{prefix} {k}", k) for k in range(count))
    document["presentation"]["properties"][f"{prefix} odd"] = "odd text"
    return json.dumps(document).encode()


class UnknownNamesTest(unittest.TestCase):
    def test_unknown_names_come_back_after_a_save(self):
        with p.Presentation(io.BytesIO(with_unknown_names("later", 3_000))) as deck:
            deck.document_properties.title = "Draft"
            deck.document_properties.title = "Quarterly"
            self.assertEqual(deck.document_properties.title, "Quarterly")
            again = saved(deck)
        properties = document_properties(again)
        self.assertEqual([properties[f"later {k}"] for k in (0, 1_500, 2_999)], [0, 1_500, 2_999])
        self.assertEqual(sum(name.startswith("later ") for name in properties), 3_000)
        self.assertEqual((properties["Title"], again["presentation"]["properties"]["later odd"]), ("Quarterly", "odd text"))

    def test_the_process_numbers_no_name_a_document_brings(self):
        def open_change_and_save(data):
            with p.Presentation(io.BytesIO(data)) as deck:
                deck.document_properties.title = "Quarterly"
                saved(deck)

        open_change_and_save(with_unknown_names("first", 10))  # numbers the names of the library it uses
        before = numbered_names()
        open_change_and_save(with_unknown_names("second", 2_000))
        self.assertEqual(numbered_names(), before)


if __name__ == "__main__":
    unittest.main()
