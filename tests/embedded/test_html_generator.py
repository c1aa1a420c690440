"""The HTML generator, which only the managed export hands out: markup kept as
given, text and attribute values escaped, parts of character arrays, its
text read back as the object's text, refusals that leave it unchanged, and a
formatting controller writing a slide into it; and the frame of a tick
record, a blank image of a presentation's frame size."""

import unittest

from generic_support import ModuleTreeCase


class HtmlGeneratorTest(ModuleTreeCase):
    def test_markup_is_kept_and_text_escaped(self):
        cases = [
            (lambda g: g.add_html("<b>"), "<b>"),
            (lambda g: g.add_html(list("<i>")), "<i>"),
            (lambda g: g.add_html(list("abcdef"), 1, 3), "bcd"),
            (lambda g: g.add_text("a<b&c"), "a&lt;b&amp;c"),
            (lambda g: g.add_text(list("<>"), 1, 1), "&gt;"),
            (lambda g: g.add_attribute_value('say "hi"'), "say &quot;hi&quot;"),
            (lambda g: g.add_attribute_value(list("'")), "&#39;"),
        ]
        generator = self.new("Export.HtmlGenerator")
        self.assertEqual(type(generator).__name__, "HtmlGenerator")
        written = ""
        for k, (call, added) in enumerate(cases):
            with self.subTest(k):
                self.assertIsNone(call(generator))
                written += added
                self.assertEqual(str(generator), written)

    def test_refusals_leave_the_text_as_it_was(self):
        generator = self.new("Export.HtmlGenerator")
        generator.add_html("kept")
        for call in (lambda: generator.add_html(None), lambda: generator.add_text(list("ab"), 1, 2),
                     lambda: generator.add_attribute_value(list("ab"), -1, 1)):
            with self.assertRaises(RuntimeError):
                call()
        self.assertEqual(str(generator), "kept")

    def test_a_controller_writes_into_the_generator(self):
        generator = self.new("Export.HtmlGenerator")
        slide = self.new("Slide")
        controller = self.new("Export.ResponsiveHtmlController")
        controller.write_slide_start(generator, slide)
        controller.write_slide_end(generator, slide)
        self.assertEqual(str(generator), f'<div class="slide" id="slide-{slide.slide_id}">\n</div>\n')

    def test_a_tick_frame_is_a_blank_frame(self):
        frame = self.new("Export.FrameTickEventArgs").get_frame()
        self.assertEqual((frame.width, frame.height), (960, 540))


if __name__ == "__main__":
    unittest.main()
