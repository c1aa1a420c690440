"""What the stand-in's export helpers do: the HTML page written through the
formatter's controller, the link-embed decisions, addresses and saved files
of a video player controller, the SVG elements a shape formatting controller
names and gives event handlers, the controllers' refusal of a missing
generator, every text in the output escaped for where it stands, and the
XAML options' output saver writing the file it is handed."""

import html.parser
import io
import os
import re
import unittest
import xml.etree.ElementTree as ElementTree

import ostrel.pagora as p
from leak_check import LeakCheckMixin
from media_samples import font
from ostrel_testing import Folder, run_journaled

x = p.export
Decision = x.LinkEmbedDecision


def html_page(deck, options=None):
    stream = io.BytesIO()
    if options is None:
        deck.save(stream, x.SaveFormat.HTML)
    else:
        deck.save(stream, x.SaveFormat.HTML, options)
    return stream.getvalue().decode("utf-8")


def with_formatter(formatter):
    options = x.HtmlOptions()
    options.html_formatter = formatter
    return options


class HtmlPageTest(unittest.TestCase):
    def setUp(self):
        self.deck = p.Presentation()
        self.deck.slides.add_empty_slide(self.deck.layout_slides[4])
        self.shape = self.deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 1, 2, 3, 4)
        self.deck.fonts_manager.add_embedded_font(font("Page Sans"), x.EmbedFontCharacters.ALL)

    def expected_body(self):
        slides = []
        for slide in self.deck.slides:
            shapes = "".join(f'<div class="shape" id="shape-{s.unique_id}">\n</div>\n' for s in slide.shapes)
            slides.append(f'<div class="slide" id="slide-{slide.slide_id}">\n{shapes}</div>\n')
        return "".join(slides) + "</body>\n</html>\n"

    def test_every_formatter_writes_the_placeholder_page(self):
        cases = [
            ("no options", None, False),
            ("document formatter", with_formatter(x.HtmlFormatter.create_document_formatter("", True)), False),
            ("custom, no controller", with_formatter(x.HtmlFormatter.create_custom_formatter(None)), False),
            ("responsive", with_formatter(x.HtmlFormatter.create_custom_formatter(x.ResponsiveHtmlController())), False),
            ("all fonts", with_formatter(x.HtmlFormatter.create_custom_formatter(x.EmbedAllFontsHtmlController())), True),
            ("all fonts but one", with_formatter(x.HtmlFormatter.create_custom_formatter(
                x.EmbedAllFontsHtmlController(["Page Sans"]))), "none"),
            ("woff around all fonts", with_formatter(x.HtmlFormatter.create_custom_formatter(
                x.EmbeddedWoffFontsHtmlController(x.EmbedAllFontsHtmlController()))), True),
        ]
        for name, options, fonts in cases:
            with self.subTest(name):
                page = html_page(self.deck, options)
                self.assertTrue(page.startswith("<!DOCTYPE html>\n<html>\n<head>\n"), page)
                self.assertTrue(page.endswith(self.expected_body()), page)
                fonts_part = page[page.index("<body>\n") + 7:page.index('<div class="slide"')]
                self.assertEqual(fonts_part.startswith("<style>\n") and fonts_part.endswith("</style>\n"), bool(fonts))
                face = re.findall(r'@font-face \{ font-family: "([^"]*)"; src: url\("data:font/ttf;base64,', page)
                self.assertEqual(face, ["Page Sans"] if fonts is True else [])

    def test_the_chosen_slides_alone_are_written(self):
        stream = io.BytesIO()
        self.deck.save(stream, [2], x.SaveFormat.HTML)
        page = stream.getvalue().decode()
        self.assertEqual(re.findall(r'class="slide" id="slide-(\d+)"', page), [str(self.deck.slides[1].slide_id)])

    def test_a_controller_refuses_a_missing_generator(self):
        lines, calls = run_journaled(
            "import ostrel.pagora as p\nx = p.export\nslide = p.Presentation().slides[0]\n"
            "for controller in (x.ResponsiveHtmlController(), x.EmbedAllFontsHtmlController(),\n"
            "                   x.VideoPlayerHtmlController('', 'v', '')):\n"
            "    try:\n        controller.write_slide_start(None, slide)\n"
            "    except RuntimeError as e:\n        print('The generator is missing.' in str(e))\n")
        self.assertEqual(lines, ["True"] * 3)
        self.assertEqual(len([c for c in calls if ".call_000_WriteSlideStart self=" in c]), 3, calls)


HOSTILE = 'x</style><script>alert("1")</script>\\\'" ; } <!-- & \n\t\x01\ud800 \U0001F600'
# What markup and style sheets can hold of it: controls XML refuses and lone surrogates become U+FFFD.
KEPT = HOSTILE.replace("\x01", "\ufffd").replace("\ud800", "\ufffd")


class PageParts(html.parser.HTMLParser):
    """The elements of a page in order, the text of each style element and the other text."""

    def __init__(self, page):
        super().__init__(convert_charrefs=True)
        self.tags, self.styles, self.texts, self._in_style = [], [], [], False
        self.feed(page)
        self.close()

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        self._in_style = tag == "style"

    def handle_endtag(self, tag):
        self._in_style = False

    def handle_data(self, data):
        (self.styles if self._in_style else self.texts).append(data)


def css_unescaped(text):
    return re.sub(r"\\([0-9A-Fa-f]{1,6}) ?", lambda m: chr(int(m.group(1), 16)), text)


class EscapingTest(unittest.TestCase):
    def test_every_text_stays_text_where_it_is_written(self):
        deck = p.Presentation()
        deck.fonts_manager.add_embedded_font(font(HOSTILE), x.EmbedFontCharacters.ALL)
        page = html_page(deck, with_formatter(x.HtmlFormatter.create_custom_formatter(x.EmbedAllFontsHtmlController())))
        parts = PageParts(page)
        self.assertEqual(parts.tags[:5], ["html", "head", "meta", "body", "style"])
        self.assertNotIn("script", parts.tags)
        self.assertEqual(len(parts.styles), 1, parts.styles)
        family = re.fullmatch(r'\n@font-face \{ font-family: "([^"]*)"; src: url\("data:font/ttf;base64,[A-Za-z0-9+/=]*"\); '
                              r'font-style: normal; font-weight: normal; \}\n', parts.styles[0])
        self.assertIsNotNone(family, parts.styles[0])
        self.assertEqual(css_unescaped(family.group(1)), KEPT)

        frame = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 1, 2, 3, 4).text_frame
        frame.text = "a"
        frame.paragraphs[0].portions[0].text = HOSTILE.replace("\n", " ")
        fragment = frame.paragraphs.export_to_html(0, 1, None)
        paragraph = PageParts(fragment)
        self.assertEqual((paragraph.tags, paragraph.texts), (["p"], [KEPT.replace("\n", " ")]))

        math = p.mathtext
        stream = io.BytesIO()
        math.MathParagraph(math.MathBlock(math.MathematicalText(HOSTILE))).write_as_math_ml(stream)
        element = ElementTree.fromstring(stream.getvalue())  # well-formed XML, whatever the text
        self.assertEqual("".join(element.itertext()), "".join(KEPT.split()))  # math text leaves out white space
        self.assertFalse([e for e in element.iter() if "script" in e.tag])


class LinkEmbedTest(unittest.TestCase):
    def test_media_are_linked_into_the_folder_and_the_rest_embedded(self):
        folder = Folder(self)
        player = x.VideoPlayerHtmlController(folder.path, "clip", "http://base/")
        cases = [
            (1, "video/mp4", "mp4", Decision.LINK, "http://base/clip1.mp4", "clip1.mp4"),
            (2, "audio/mpeg", ".mp3", Decision.LINK, "http://base/clip2.mp3", "clip2.mp3"),
            (3, "image/png", "png", Decision.EMBED, None, None),
            (4, "video/mp4", "/../../outside", Decision.LINK, "http://base/outside", "outside"),
            (5, None, "bin", Decision.EMBED, None, None),
        ]
        for number, content_type, extension, decision, url, name in cases:
            with self.subTest(number):
                data = f"object {number}".encode()
                self.assertIs(player.get_object_storing_location(number, data, "media", content_type, extension), decision)
                self.assertEqual(player.get_url(number, 0), url)
                if name is None:
                    with self.assertRaisesRegex(RuntimeError, "was not decided to be linked"):
                        player.save_external(number, data)
                else:
                    player.save_external(number, data)
                    with open(folder / name, "rb") as f:
                        self.assertEqual(f.read(), data)
        self.assertEqual(sorted(os.listdir(folder.path)), ["clip1.mp4", "clip2.mp3", "outside"])
        self.assertIsNone(player.get_url(9, 0))

    def test_without_a_folder_everything_is_embedded(self):
        for player in (x.VideoPlayerHtmlController(None, "clip", "http://base/"),
                       x.VideoPlayerHtmlControllerFactory().create_video_player_html_controller("", "c", "b")):
            self.assertIs(player.get_object_storing_location(1, b"", "n", "video/mp4", "mp4"), Decision.EMBED)
            self.assertIsNone(player.get_url(1, 0))

    def test_the_journal_shows_each_call(self):
        _, calls = run_journaled(
            "import ostrel.pagora as p\nc = p.export.VideoPlayerHtmlController(None, 'f', 'u')\n"
            "c.get_object_storing_location(7, b'ab', 'n', 'video/mp4', 'mp4')\nc.get_url(7, 1)\n")
        self.assertTrue(any(".call_000_GetObjectStoringLocation self=<Ostrel.Pagora.Export.VideoPlayerHtmlController> "
                            "id=7" in c for c in calls), calls)
        self.assertTrue(any(".call_000_GetUrl self=<Ostrel.Pagora.Export.VideoPlayerHtmlController> id=7 referrer=1" in c
                            for c in calls), calls)


class SvgFormattingTest(unittest.TestCase):
    def test_the_controller_names_each_shape_and_a_video_plays_on_a_click(self):
        deck = p.Presentation()
        slide = deck.slides[0]
        shapes = slide.shapes
        box = shapes.add_auto_shape(p.ShapeType.RECTANGLE, 1, 2, 3, 4)
        video = shapes.add_video_frame(5, 6, 7, 8, "movie.mp4")
        options = x.SVGOptions()
        plain = io.BytesIO()
        slide.write_as_svg(plain, options)
        self.assertTrue(plain.getvalue().endswith(b"/>\n"))
        options.shape_formatting_controller = x.VideoPlayerHtmlController("", "v", "")
        stream = io.BytesIO()
        slide.write_as_svg(stream, options)
        svg = stream.getvalue().decode()
        elements = re.findall(r"<g[^>]*>", svg)
        self.assertEqual(elements[-2:], [
            f'<g id="shape-{box.unique_id}">',
            f'<g id="shape-{video.unique_id}" onclick="document.getElementById(&#39;shape-{video.unique_id}&#39;).play()">'])
        self.assertEqual(len(elements), len(shapes))


class XamlSaverTest(unittest.TestCase):
    def test_the_output_saver_writes_the_file_it_is_handed(self):
        folder = Folder(self)
        path = folder / "slide1.xaml"
        lines, calls = run_journaled(
            "import ostrel.pagora as p\n"
            "saver = p.export.xaml.XamlOptions().output_saver\nprint(type(saver).__name__)\n"
            f"saver.save({path!r}, b'<Canvas/>')\n"
            "try:\n    saver.save(None, b'')\nexcept RuntimeError as e:\n    print('refused')\n")
        self.assertEqual(lines, ["IXamlOutputSaver", "refused"])
        with open(path, "rb") as f:
            self.assertEqual(f.read(), b"<Canvas/>")
        self.assertEqual(len([c for c in calls if ".call_000_Save self=" in c]), 2, calls)


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_pages_decisions_and_svg_do_not_leak(self):
        deck = p.Presentation()
        deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 1, 2, 3, 4)
        options = with_formatter(x.HtmlFormatter.create_custom_formatter(x.ResponsiveHtmlController()))
        player = x.VideoPlayerHtmlController("", "clip", "http://base/")
        svg = x.SVGOptions()
        svg.shape_formatting_controller = player

        def operation():
            html_page(deck, options)
            player.get_object_storing_location(1, b"data", "n", "video/mp4", "mp4")
            player.get_url(1, 0)
            deck.slides[0].write_as_svg(io.BytesIO(), svg)

        self.assertNoLeak(operation, rounds=500, warmup=100)


if __name__ == "__main__":
    unittest.main()
