"""What a user expects of new documents and options: new load options hold
their blob management and spreadsheet options; a document's properties give
the time it was created, its number of slides and the application that made
it, and keep them across a save; identical image bytes are stored once."""

import datetime
import io
import unittest

import ostrel.pagora as p
from ostrel_testing import reopened, run_journaled, saved_bytes

SaveFormat = p.export.SaveFormat
PNG = b"\x89PNG\r\n\x1a\n" + bytes(16)
APPLICATION = "Ostrel.Pagora (stand-in library)"


class LoadOptionsTest(unittest.TestCase):
    def test_new_options_hold_their_option_objects(self):
        for what, options in (("plain", p.LoadOptions()), ("with a format", p.LoadOptions(p.LoadFormat.PPTX))):
            with self.subTest(what):
                blobs, sheets = options.blob_management_options, options.spreadsheet_options
                self.assertIs(type(blobs), p.BlobManagementOptions)
                self.assertIs(type(sheets), p.SpreadsheetOptions)
                blobs.is_temporary_files_allowed = True
                sheets.recover_workbook_from_chart_cache = True
                self.assertTrue(options.blob_management_options.is_temporary_files_allowed)
                self.assertTrue(options.spreadsheet_options.recover_workbook_from_chart_cache)
                self.assertEqual(options.blob_management_options, blobs)
                options.blob_management_options = None
                self.assertIsNone(options.blob_management_options)
                replacement = p.BlobManagementOptions()
                options.blob_management_options = replacement
                self.assertEqual(options.blob_management_options, replacement)
        # The options open a document as before.
        self.assertEqual(len(p.Presentation(io.BytesIO(saved_bytes(p.Presentation(), SaveFormat.PPTX)),
                                            p.LoadOptions()).slides), 1)


class DocumentPropertiesTest(unittest.TestCase):
    def test_a_new_document_tells_when_it_was_made_by_what_and_its_slides(self):
        before = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0)
        deck = p.Presentation()
        after = datetime.datetime.now(datetime.timezone.utc)
        properties = deck.document_properties
        self.assertTrue(before <= properties.created_time <= after, properties.created_time)
        self.assertEqual((properties.name_of_application, properties.slides), (APPLICATION, 1))
        deck.slides.add_empty_slide(deck.layout_slides[4])
        self.assertEqual(properties.slides, 2)

    def test_the_properties_survive_a_save(self):
        deck = p.Presentation()
        deck.slides.add_empty_slide(deck.layout_slides[4])
        created = deck.document_properties.created_time
        cases = [
            ("a new document", deck, (created, 2, APPLICATION)),
        ]
        changed = p.Presentation()
        changed.document_properties.created_time = datetime.datetime(2020, 1, 2, 3, 4, 5)
        changed.document_properties.name_of_application = "Writer"
        changed.slides.remove_at(0)
        cases.append(("set by the user", changed, (datetime.datetime(2020, 1, 2, 3, 4, 5), 0, "Writer")))
        for what, source, expected in cases:
            with self.subTest(what):
                loaded = reopened(source).document_properties
                self.assertEqual((loaded.created_time, loaded.slides, loaded.name_of_application), expected)
                info = p.PresentationFactory.instance.get_presentation_info(io.BytesIO(saved_bytes(source, SaveFormat.PPTX)))
                read = info.read_document_properties()
                self.assertEqual((read.created_time, read.slides, read.name_of_application), expected)


class ImageStoreTest(unittest.TestCase):
    def test_identical_image_bytes_are_stored_once(self):
        deck = p.Presentation()
        images = deck.images
        first = images.add_image(PNG)
        ways = [
            ("bytes", lambda: images.add_image(PNG)),
            ("a stream", lambda: images.add_image(io.BytesIO(PNG))),
            ("another image", lambda: images.add_image(first)),
            ("through the interface", lambda: p.IImageCollection._cast_to(images).value.add_image(PNG)),
        ]
        for what, add in ways:
            with self.subTest(what):
                self.assertEqual(add(), first)
                self.assertEqual(len(images), 1)
        other = images.add_image(PNG + b"\x00")
        self.assertNotEqual(other, first)
        self.assertEqual(len(images), 2)
        frame = deck.slides[0].shapes.add_picture_frame(p.ShapeType.RECTANGLE, 0, 0, 10, 10, images.add_image(PNG))
        loaded = reopened(deck)
        self.assertEqual(len(loaded.images), 2)
        self.assertEqual(loaded.slides[0].shapes[-1].picture_format.picture.image, loaded.images[0])
        self.assertEqual(frame.picture_format.picture.image, first)

    def test_the_journal_shows_both_calls_and_the_document_holds_the_bytes_once(self):
        printed, calls = run_journaled(
            "import io, base64\nimport ostrel.pagora as p\n"
            f"png = {PNG!r}\n"
            "deck = p.Presentation()\nfor _ in range(3):\n    deck.images.add_image(png)\n"
            "stream = io.BytesIO()\ndeck.save(stream, p.export.SaveFormat.PPTX)\n"
            "print(len(deck.images), stream.getvalue().count(base64.b64encode(png)))\n")
        self.assertEqual(printed, ["1 1"])
        self.assertEqual(sum(".call_004_AddImage " in line for line in calls), 3)


if __name__ == "__main__":
    unittest.main()
