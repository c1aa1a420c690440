"""What the one-call operations and the slide utilities do in the managed
stand-in: auto_by_extension between presentation formats only, Merger over
files into a file or a stream and its refusals that leave no output,
Compress removing what no slide uses, Collect walking every slide and group
each time, and SlideUtil finding shapes and text frames, replacing text and
aligning shapes."""

import io
import os
import unittest

import ostrel.pagora as p
from slide_testing import DeckFolder, slide_texts, titled_deck

lowcode = p.lowcode
util = p.util
SaveFormat = p.export.SaveFormat


class ConvertTest(unittest.TestCase):
    def test_auto_by_extension_converts_between_presentation_formats_only(self):
        folder = DeckFolder(self)
        source = folder.deck("in.pptx", ["One", "Two"])
        lowcode.Convert.auto_by_extension(source, folder / "out.odp")
        again = p.Presentation(folder / "out.odp")
        self.assertEqual((slide_texts(again), again.source_format), ([["One"], ["Two"]], p.SourceFormat.ODP))
        for out, text in [(folder / "out.pdf", "cannot export PDF"), (folder / "out.xyz", "names no format"),
                          (folder / "noextension", "names no format")]:
            with self.assertRaisesRegex(RuntimeError, text):
                lowcode.Convert.auto_by_extension(source, out)
            self.assertFalse(os.path.exists(out))
        with self.assertRaisesRegex(RuntimeError, "never fetches"):
            lowcode.Convert.auto_by_extension("https://example.invalid/a.pptx", folder / "x.pptx")
        with self.assertRaisesRegex(RuntimeError, "FileNotFoundException"):
            lowcode.Convert.auto_by_extension(folder / "missing.pptx", folder / "x.pptx")


class MergerTest(unittest.TestCase):
    def test_merging_files_into_a_file_or_a_stream(self):
        folder = DeckFolder(self)
        first, second = folder.deck("a.pptx", ["A1", "A2"]), folder.deck("b.pptx", ["B1"])
        lowcode.Merger.process([first, second], folder / "m.pptx")
        merged = p.Presentation(folder / "m.pptx")
        self.assertEqual(slide_texts(merged), [["A1"], ["A2"], ["B1"]])
        self.assertEqual(len(merged.masters), 1)
        self.assertEqual(len({slide.slide_id for slide in merged.slides}), 3)
        stream = io.BytesIO()
        lowcode.Merger.process((second, first, second), stream, p.export.PptxOptions())
        stream.seek(0)
        self.assertEqual(slide_texts(p.Presentation(stream)), [["B1"], ["A1"], ["A2"], ["B1"]])
        lowcode.Merger.process([first], folder / "one.ppt", p.export.PptOptions())
        self.assertIs(p.Presentation(folder / "one.ppt").source_format, p.SourceFormat.PPT)

    def test_refusals_leave_no_output(self):
        folder = DeckFolder(self)
        first = folder.deck("a.pptx", ["A1"])
        for inputs, out, options, text in [
            ([first], folder / "m.pdf", p.export.PdfOptions(), "cannot export PDF"),
            ([first], folder / "m.svg", p.export.SVGOptions(), "cannot export with SVGOptions"),
            ([], folder / "m.pptx", None, "no presentation to merge"),
            ([first, "https://example.invalid/b.pptx"], folder / "m.pptx", None, "never fetches"),
            ([first, folder / "missing.pptx"], folder / "m.pptx", None, "FileNotFoundException"),
            ([first, None], folder / "m.pptx", None, "ArgumentNullException"),
            (None, folder / "m.pptx", None, "ArgumentNullException"),
        ]:
            with self.subTest(text):
                with self.assertRaisesRegex(RuntimeError, text):
                    lowcode.Merger.process(inputs, out, options)
                self.assertFalse(os.path.exists(out))
        with self.assertRaisesRegex(RuntimeError, "ArgumentNullException"):
            lowcode.Merger.process([first], None)


class CompressCollectTest(unittest.TestCase):
    def test_compress_removes_what_no_slide_uses(self):
        deck = p.Presentation()
        masters = deck.masters
        masters.add_clone(masters[0])
        layouts_before = len(deck.layout_slides)
        lowcode.Compress.remove_unused_master_slides(deck)
        self.assertEqual(len(masters), 1)
        lowcode.Compress.remove_unused_layout_slides(deck)
        self.assertEqual([layout.name for layout in deck.layout_slides], [deck.slides[0].layout_slide.name])
        self.assertLess(len(deck.layout_slides), layouts_before)
        lowcode.Compress.compress_embedded_fonts(deck)
        for method in (lowcode.Compress.remove_unused_master_slides, lowcode.Compress.compress_embedded_fonts):
            with self.assertRaisesRegex(RuntimeError, "ArgumentNullException"):
                method(None)

    def test_collect_walks_every_slide_and_group_each_time(self):
        deck = titled_deck(["a", "b"])
        group = deck.slides[1].shapes.add_group_shape()
        inner = group.shapes.add_auto_shape(p.ShapeType.ELLIPSE, 0, 0, 5, 5)
        shapes = lowcode.Collect.shapes(deck)
        self.assertEqual(type(shapes).__name__, "_IterableWrapper_AD806D64")
        collected = list(shapes)
        self.assertEqual([type(shape) for shape in collected], [p.Shape] * 4)
        self.assertEqual(collected[3], inner)
        deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 1, 1)
        self.assertEqual(len(list(shapes)), 5)
        with self.assertRaisesRegex(RuntimeError, "ArgumentNullException"):
            lowcode.Collect.shapes(None)


class SlideUtilTest(unittest.TestCase):
    def test_finding_shapes_and_text_frames(self):
        deck = titled_deck(["alpha", "beta"])
        slide = deck.slides[1]
        found = util.SlideUtil.find_shape(deck, "box beta")
        self.assertIs(type(found), p.AutoShape)
        self.assertEqual(found.text_frame.text, "beta")
        self.assertEqual(util.SlideUtil.find_shape(slide, "box beta"), found)
        self.assertIsNone(util.SlideUtil.find_shape(deck.slides[0], "box beta"))
        frames = util.SlideUtil.get_all_text_frames(deck, False)
        self.assertEqual(type(frames).__name__, "_ArrayWrapper_835FDF64")
        self.assertEqual([frame.text for frame in frames], ["alpha", "beta"])
        self.assertEqual([f.text for f in util.SlideUtil.get_all_text_boxes(slide)], ["beta"])
        self.assertEqual(len(util.SlideUtil.get_text_boxes_contains_text(slide, "et", True)), 1)
        self.assertEqual(len(util.SlideUtil.get_text_boxes_contains_text(slide, "zz", False)), 0)
        self.assertEqual(len(util.SlideUtil.find_shapes_by_placeholder_type(slide, p.PlaceholderType.TITLE)), 0)
        bold = p.PortionFormat()
        bold.font_bold = p.NullableBool.TRUE
        util.SlideUtil.find_and_replace_text(deck, True, "a", "A", bold)
        util.SlideUtil.find_and_replace_text(deck, False, "bet", "BET", None)
        self.assertEqual([frame.text for frame in util.SlideUtil.get_all_text_frames(deck, True)], ["AlphA", "BETA"])
        portion = deck.slides[0].shapes[0].text_frame.paragraphs[0].portions[0]
        self.assertIs(portion.portion_format.font_bold, p.NullableBool.TRUE)
        with self.assertRaisesRegex(RuntimeError, "ArgumentException"):
            util.SlideUtil.find_and_replace_text(deck, False, "", "x", None)
        self.assertIs(util.SlideUtil.to_save_format(p.SourceFormat.ODP), SaveFormat.ODP)

    def test_alignment_moves_the_chosen_shapes(self):
        deck = p.Presentation()
        shapes = deck.slides[0].shapes
        shapes.clear()  # the title slide's placeholders
        boxes = [shapes.add_auto_shape(p.ShapeType.RECTANGLE, x, y, 20, 10) for x, y in ((10, 5), (50, 40), (200, 20))]
        util.SlideUtil.align_shapes(p.ShapesAlignmentType.ALIGN_LEFT, False, deck.slides[0], [1, 2])
        self.assertEqual([b.x for b in boxes], [10, 50, 50])
        util.SlideUtil.align_shapes(p.ShapesAlignmentType.ALIGN_TOP, False, deck.slides[0])
        self.assertEqual([b.y for b in boxes], [5, 5, 5])
        util.SlideUtil.align_shapes(p.ShapesAlignmentType.DISTRIBUTE_HORIZONTALLY, True, deck.slides[0])
        width = deck.slide_size.size.width
        self.assertEqual((boxes[0].x, boxes[-1].x + boxes[-1].width), (0, width))
        group = shapes.add_group_shape()
        with self.assertRaisesRegex(RuntimeError, "ArgumentOutOfRangeException"):
            util.SlideUtil.align_shapes(p.ShapesAlignmentType.ALIGN_RIGHT, False, group, [0])


if __name__ == "__main__":
    unittest.main()
