"""Text frames in the stand-in: a frame's text joins its paragraphs and setting
it rebuilds one portion per paragraph with the first portion's formatting,
a paragraph's text joins its portions, portions of the same formatting are
joined, and splitting by columns shares the paragraphs out."""

import unittest

import ostrel.pagora as p


def new_text_frame(test):
    """A text frame of a new shape on the first slide of a new presentation (kept alive by the test)."""
    deck = p.Presentation()
    test.addCleanup(deck.__exit__, None, None, None)
    shape = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 10, 200, 50)
    return shape, shape.text_frame


def portion_texts(frame):
    return [[portion.text for portion in paragraph.portions] for paragraph in frame.paragraphs]


class TextFrameTest(unittest.TestCase):
    def test_text_joins_paragraphs_and_setting_it_rebuilds_one_portion_per_paragraph(self):
        shape, frame = new_text_frame(self)
        self.assertIs(type(frame), p.TextFrame)
        self.assertNotIsInstance(frame, p.ITextFrame)
        self.assertEqual(frame.text, "")
        frame.text = "one\rtwo\nthree\r\nfour"
        self.assertEqual(frame.text, "one\rtwo\rthree\rfour")
        self.assertEqual(portion_texts(frame), [["one"], ["two"], ["three"], ["four"]])
        self.assertEqual(frame.paragraphs.count, 4)
        self.assertEqual(frame.parent_shape, shape)
        self.assertIsNone(frame.parent_cell)
        frame.text = None
        self.assertEqual(portion_texts(frame), [[""]])
        with self.assertRaisesRegex(TypeError, r"can't build String from 'int'"):
            frame.text = 5

    def test_new_text_keeps_the_formatting_of_the_first_portion(self):
        _, frame = new_text_frame(self)
        frame.text = "bold"
        first = frame.paragraphs[0].portions[0].portion_format
        first.font_bold = p.NullableBool.TRUE
        first.font_height = 24
        frame.text = "a\rb"
        formats = [paragraph.portions[0].portion_format for paragraph in frame.paragraphs]
        self.assertEqual([(f.font_bold, f.font_height) for f in formats], [(p.NullableBool.TRUE, 24.0)] * 2)
        formats[0].font_bold = p.NullableBool.FALSE  # each paragraph got a copy of its own
        self.assertEqual(formats[1].font_bold, p.NullableBool.TRUE)

    def test_paragraph_text_joins_portions_and_setting_it_leaves_one(self):
        paragraph = p.Paragraph()
        for text in ("Hello, ", "wide ", "world"):
            paragraph.portions.add(p.Portion(text))
        self.assertEqual(paragraph.text, "Hello, wide world")
        paragraph.text = "Bye"
        self.assertEqual([portion.text for portion in paragraph.portions], ["Bye"])
        self.assertEqual(paragraph.get_lines_count(), 1)
        paragraph.text = "a\vb"
        self.assertEqual(paragraph.get_lines_count(), 2)
        with self.assertRaisesRegex(TypeError, "takes no arguments"):
            paragraph.get_lines_count(1)

    def test_join_portions_with_same_formatting(self):
        _, frame = new_text_frame(self)
        frame.text = "x"
        paragraph = frame.paragraphs[0]
        for text in ("a", "b", "c"):
            paragraph.portions.add(p.Portion(text))
        paragraph.portions[2].portion_format.font_italic = p.NullableBool.TRUE
        frame.join_portions_with_same_formatting()
        self.assertEqual(portion_texts(frame), [["xa", "b", "c"]])

    def test_split_text_by_columns_shares_the_paragraphs_out(self):
        _, frame = new_text_frame(self)
        frame.text = "1\r2\r3"
        self.assertEqual(list(frame.split_text_by_columns()), ["1\r2\r3"])
        frame.text_frame_format.column_count = 2
        self.assertEqual(list(frame.split_text_by_columns()), ["1\r2", "3"])


if __name__ == "__main__":
    unittest.main()
