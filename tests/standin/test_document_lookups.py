"""What the stand-in answers for the document-wide look-ups and the small
collections around slides: slides by id, slide pictures, the text of a saved
document slide by slide, comments by index, caption tracks, the master notes
and handout slides, and a shape's text frame added with its text. Each group:
the journal shows the call, the result is the object named, and the effect
reads back after a save and reopen."""

import datetime
import io
import unittest

import ostrel.pagora as p
import ostrel.solenx as sx
from ostrel_testing import Folder, reached, reopened, run_journaled, saved_bytes

SlideLayoutType = p.SlideLayoutType
PNG = b"\x89PNG\r\n\x1a\n"


def deck_with_slides(count):
    deck = p.Presentation()
    blank = deck.layout_slides.get_by_type(SlideLayoutType.BLANK)
    for _ in range(count - 1):
        deck.slides.add_empty_slide(blank)
    return deck


def text_box(slide, text, x, y):
    shape = slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, x, y, 100, 40)
    shape.add_text_frame(text)
    return shape


class JournalTest(unittest.TestCase):
    def test_the_calls_reach_their_entry_points(self):
        code = (
            "import io\nimport ostrel.pagora as p\n"
            "deck = p.Presentation()\n"
            "shape = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 1, 2, 3, 4)\n"
            "shape.add_text_frame('Hi')\n"
            "deck.get_slide_by_id(deck.slides[0].slide_id)\n"
            "deck.get_images(p.export.RenderingOptions())\n"
            "deck.master_notes_slide_manager.remove_master_notes_slide()\n"
            "deck.master_notes_slide_manager.set_default_master_notes_slide()\n"
            "stream = io.BytesIO()\n"
            "deck.save(stream, p.export.SaveFormat.PPTX)\n"
            "stream.seek(0)\n"
            "p.PresentationFactory.instance.get_presentation_text(stream, p.TextExtractionArrangingMode.ARRANGED)\n"
        )
        _, calls = run_journaled(code)
        expected = [
            ("call_000_AddTextFrame", "Ostrel.Pagora.AutoShape"),
            ("call_000_GetSlideById", "Ostrel.Pagora.Presentation"),
            ("call_000_GetImages", "Ostrel.Pagora.Presentation"),
            ("call_000_RemoveMasterNotesSlide", "Ostrel.StandIn.Unregistered.IMasterNotesSlideManagerImpl"),
            ("call_000_SetDefaultMasterNotesSlide", "Ostrel.StandIn.Unregistered.IMasterNotesSlideManagerImpl"),
            ("call_001_GetPresentationText", "Ostrel.Pagora.PresentationFactory"),
        ]
        for entry, receiver in expected:
            with self.subTest(entry):
                self.assertTrue(reached(calls, entry, receiver), calls)


class SlideByIdTest(unittest.TestCase):
    def test_every_kind_of_slide_is_found_by_its_id(self):
        deck = deck_with_slides(2)
        notes = deck.slides[1].notes_slide_manager.add_notes_slide()
        master_notes = deck.master_notes_slide_manager.master_notes_slide
        cases = [
            ("a slide", deck.slides[1], p.Slide),
            ("a master", deck.masters[0], p.MasterSlide),
            ("a layout", deck.layout_slides[2], p.LayoutSlide),
            ("a notes slide", notes, p.NotesSlide),
            ("the master notes slide", master_notes, p.MasterNotesSlide),
        ]
        for what, slide, kind in cases:
            with self.subTest(what):
                found = deck.get_slide_by_id(slide.slide_id)
                self.assertEqual((found, type(found)), (slide, kind))
        self.assertIsNone(deck.get_slide_by_id(1))

    def test_ids_still_find_their_slides_after_a_reopen(self):
        deck = deck_with_slides(3)
        ids = [slide.slide_id for slide in deck.slides]
        loaded = reopened(deck)
        self.assertEqual([loaded.get_slide_by_id(i) for i in ids], list(loaded.slides))


class ImagesTest(unittest.TestCase):
    def setUp(self):
        self.deck = deck_with_slides(3)
        self.options = p.export.RenderingOptions()

    def test_one_picture_per_chosen_slide_of_the_asked_size(self):
        cases = [
            ("every slide", (), [(720, 540)] * 3),
            ("chosen slides", ([3, 1],), [(720, 540)] * 2),
            ("scaled", (0.5, 0.25), [(360, 135)] * 3),
            ("chosen and scaled", ([2], 2.0, 2.0), [(1440, 1080)]),
            ("of a size", (sx.Size(64, 48),), [(64, 48)] * 3),
            ("chosen, of a size", ([1, 2], sx.Size(10, 20)), [(10, 20)] * 2),
        ]
        for what, args, sizes in cases:
            with self.subTest(what):
                images = self.deck.get_images(self.options, *args)
                self.assertEqual([(image.width, image.height) for image in images], sizes)
                self.assertTrue(all(isinstance(image, p.IImage) for image in images))

    def test_a_slide_number_out_of_range_is_refused(self):
        for numbers in ([0], [4], [1, 5]):
            with self.subTest(numbers=numbers):
                with self.assertRaisesRegex(RuntimeError, "ArgumentOutOfRangeException"):
                    self.deck.get_images(self.options, numbers)


class PresentationTextTest(unittest.TestCase):
    def make(self):
        deck = deck_with_slides(2)
        first, second = deck.slides
        text_box(first, "lower", 10, 300)
        text_box(first, "upper right", 400, 20)
        text_box(first, "upper left", 10, 20)
        notes = second.notes_slide_manager.add_notes_slide()
        text_box(notes, "speaker notes", 0, 0)
        text_box(deck.layout_slides.get_by_type(SlideLayoutType.BLANK), "layout words", 0, 0)
        text_box(deck.masters[0], "master words", 0, 0)
        author = deck.comment_authors.add_author("Ann", "A")
        author.comments.add_comment("first remark", second, sx.PointF(1, 1), datetime.datetime(2024, 1, 1))
        author.comments.add_comment("second remark", second, sx.PointF(1, 1), datetime.datetime(2024, 1, 2))
        return deck

    def test_the_text_of_a_saved_document_slide_by_slide(self):
        data = saved_bytes(self.make(), p.export.SaveFormat.PPTX)
        factory = p.PresentationFactory.instance
        arranged = factory.get_presentation_text(io.BytesIO(data), p.TextExtractionArrangingMode.ARRANGED)
        unarranged = factory.get_presentation_text(io.BytesIO(data), p.TextExtractionArrangingMode.UNARRANGED,
                                                   p.LoadOptions())
        self.assertIs(type(arranged), p.PresentationText)
        slides = list(arranged.slides_text)
        self.assertEqual(len(slides), 2)
        self.assertIs(type(slides[0]), p.ISlideText)
        cases = [
            ("arranged: top to bottom, then left to right", slides[0].text, "upper left\nupper right\nlower"),
            ("unarranged: in the order of the shapes", unarranged.slides_text[0].text, "lower\nupper right\nupper left"),
            ("the layout's text", slides[1].layout_text, "layout words"),
            ("the master's text", slides[1].master_text, "master words"),
            ("the notes", slides[1].notes_text, "speaker notes"),
            ("the comments", slides[1].comments_text, "first remark\nsecond remark"),
            ("no notes", slides[0].notes_text, ""),
            ("no comments", slides[0].comments_text, ""),
        ]
        for what, found, expected in cases:
            with self.subTest(what):
                self.assertEqual(found, expected)

    def test_a_file_is_read_too(self):
        folder = Folder(self)
        path = folder.write("deck.pptx", saved_bytes(self.make(), p.export.SaveFormat.PPTX))
        text = p.PresentationFactory.instance.get_presentation_text(path, p.TextExtractionArrangingMode.UNARRANGED)
        self.assertEqual(text.slides_text[1].notes_text, "speaker notes")


class TextFrameTest(unittest.TestCase):
    def test_add_text_frame_gives_the_frame_holding_the_text(self):
        deck = p.Presentation()
        shape = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10)
        frame = shape.add_text_frame("Hi\nthere")
        self.assertIs(type(frame), p.TextFrame)
        self.assertEqual((frame, frame.text, frame.paragraphs.count), (shape.text_frame, "Hi\rthere", 2))
        # Called again, it sets the text of the frame the shape has.
        self.assertEqual(shape.add_text_frame("again"), frame)
        self.assertEqual(shape.text_frame.text, "again")
        loaded = reopened(deck)
        self.assertEqual(loaded.slides[0].shapes[-1].text_frame.text, "again")


class CommentIndexTest(unittest.TestCase):
    def test_comments_are_found_by_their_index_before_and_after_a_reopen(self):
        deck = p.Presentation()
        slide = deck.slides[0]
        comments = deck.comment_authors.add_author("Ann", "A").comments
        when = datetime.datetime(2024, 5, 1)
        first = comments.add_comment("one", slide, sx.PointF(0, 0), when)
        second = comments.add_comment("two", slide, sx.PointF(0, 0), when)
        comments.remove(second)
        third = comments.insert_comment(0, "three", slide, sx.PointF(0, 0), when)
        self.assertEqual([comments.find_comment_by_idx(i) for i in (1, 2, 3, 4)], [first, None, third, None])
        loaded = reopened(deck).comment_authors[0].comments
        self.assertEqual([loaded.find_comment_by_idx(i).text for i in (1, 3)], ["one", "three"])
        self.assertIsNone(loaded.find_comment_by_idx(2))


class CaptionsTest(unittest.TestCase):
    def test_tracks_are_added_removed_and_kept(self):
        folder = Folder(self)
        deck = p.Presentation()
        frame = deck.slides[0].shapes.add_audio_frame_embedded(0, 0, 10, 10, io.BytesIO(b"RIFF audio"))
        tracks = frame.caption_tracks
        path = folder.write("en.vtt", "WEBVTT\n\nhello".encode())
        english = tracks.add("English", path)
        german = tracks.add("Deutsch", io.BytesIO("WEBVTT\n\nGrüß".encode()))
        french = tracks.add("Français", io.BytesIO(b"WEBVTT"))
        self.assertIs(type(english), p.Captions)
        self.assertEqual((tracks.count, list(tracks)), (3, [english, german, french]))
        self.assertEqual((german.label, german.data_as_string, bytes(german.binary_data)),
                         ("Deutsch", "WEBVTT\n\nGrüß", "WEBVTT\n\nGrüß".encode()))
        self.assertNotEqual(english.caption_id, german.caption_id)
        tracks.remove(french)
        self.assertEqual([t.label for t in tracks], ["English", "Deutsch"])
        loaded = reopened(deck).slides[0].shapes[-1].caption_tracks
        self.assertEqual([(t.label, t.data_as_string, t.caption_id) for t in loaded],
                         [("English", "WEBVTT\n\nhello", english.caption_id), ("Deutsch", "WEBVTT\n\nGrüß", german.caption_id)])
        tracks.remove_at(0)
        self.assertEqual([t.label for t in tracks], ["Deutsch"])
        tracks.clear()
        self.assertEqual(tracks.count, 0)

    def test_a_uri_or_a_missing_file_is_refused(self):
        tracks = p.Presentation().slides[0].shapes.add_audio_frame_cd(0, 0, 10, 10).caption_tracks
        for path in ("https://example.invalid/en.vtt", "/nonexistent/en.vtt"):
            with self.subTest(path):
                with self.assertRaises(RuntimeError):
                    tracks.add("x", path)
        self.assertEqual(tracks.count, 0)


class NotesMastersTest(unittest.TestCase):
    def test_set_default_and_remove(self):
        deck = p.Presentation()
        cases = [
            (deck.master_notes_slide_manager, "master_notes_slide", "set_default_master_notes_slide",
             "remove_master_notes_slide", p.MasterNotesSlide),
            (deck.master_handout_slide_manager, "master_handout_slide", "set_default_master_handout_slide",
             "remove_master_handout_slide", p.MasterHandoutSlide),
        ]
        for manager, slide, set_default, remove, kind in cases:
            with self.subTest(slide):
                there = getattr(manager, slide)
                self.assertEqual(getattr(manager, set_default)(), there)
                getattr(manager, remove)()
                self.assertIsNone(getattr(manager, slide))
                self.assertIsNone(getattr(getattr(reopened(deck), manager_name(slide)), slide))
                made = getattr(manager, set_default)()
                self.assertIs(type(made), kind)
                self.assertNotEqual(made, there)
                self.assertEqual((getattr(manager, slide), made.presentation), (made, deck))
                self.assertEqual(getattr(getattr(reopened(deck), manager_name(slide)), slide).slide_id, made.slide_id)


def manager_name(slide):
    return slide + "_manager"


if __name__ == "__main__":
    unittest.main()
