"""The export module against the managed stand-in: its module tree and type
markers, the 24 export enumerations, the option classes as stores (with
their shared and inherited common settings and their differently typed
jpeg_quality), the constructors numbered the opposite way round, the static
fields of SVGOptions, the slide image format and HTML formatter factories,
the controllers, the frame and animation producers, the XAML options,
passwords kept out of the journal and of documents, failed bindings and
loops that must not leak."""

import enum
import io
import os
import sys
import tempfile
import unittest

import ostrel.pagora as p
import ostrel.solenx
from leak_check import LeakCheckMixin
from ostrel_testing import MAKE_REPORT, NOT_INITIALIZED, binding_text, entries, run_journaled

x = p.export


def scenario(code, **env):
    """Runs code in a child interpreter with the journal on; its printed lines and the generated wrappers' journal lines."""
    return run_journaled("import io\nimport ostrel.pagora as p\nx = p.export\n" + code, **env)


# (name, base, number of members, first member, last member), in the module's order.
ENUMERATIONS = [
    ("BlackWhiteConversionMode", "IntEnum", 8, ("DEFAULT", 0), ("THRESHOLD75", 7)),
    ("CommentsPositions", "IntFlag", 3, ("NONE", 0), ("RIGHT", 2)),
    ("CompressionLevel", "IntEnum", 10, ("NONE", 0), ("LEVEL9", 9)),
    ("Conformance", "IntFlag", 3, ("ECMA_376_2006", 0), ("ISO_29500_2008_STRICT", 2)),
    ("EmbedFontCharacters", "IntFlag", 2, ("ONLY_USED", 0), ("ALL", 1)),
    ("Flavor", "IntEnum", 24, ("GITHUB", 0), ("DEFAULT", 23)),
    ("HandleRepeatedSpaces", "IntEnum", 3, ("NONE", 0), ("MULTIPLE_SPACES_TO_NBSP", 2)),
    ("HandoutType", "IntEnum", 9, ("HANDOUTS1", 0), ("HANDOUTS_9_VERTICAL", 8)),
    ("ImagePixelFormat", "IntFlag", 5, ("FORMAT_1BPP_INDEXED", 1), ("FORMAT_32BPP_ARGB", 32)),
    ("LinkEmbedDecision", "IntFlag", 3, ("LINK", 0), ("IGNORE", 2)),
    ("MarkdownExportType", "IntEnum", 3, ("SEQUENTIAL", 0), ("VISUAL", 2)),
    ("NewLineType", "IntEnum", 3, ("WINDOWS", 0), ("MAC", 2)),
    ("NotesPositions", "IntFlag", 3, ("NONE", 0), ("BOTTOM_TRUNCATED", 2)),
    ("PdfAccessPermissions", "IntFlag", 9, ("NONE", 0), ("HIGH_QUALITY_PRINT", 2048)),
    ("PdfCompliance", "IntFlag", 11, ("PDF15", 0), ("PDF_A2U", 10)),
    ("PdfTextCompression", "IntFlag", 2, ("NONE", 0), ("FLATE", 1)),
    ("PicturesCompression", "IntFlag", 6, ("DPI330", 0), ("DOCUMENT_RESOLUTION", 5)),
    ("SaveFormat", "IntFlag", 21, ("PPT", 0), ("XML", 25)),
    ("SvgCoordinateUnit", "IntFlag", 9, ("INCH", 0), ("PERCENT", 8)),
    ("SvgEvent", "IntFlag", 19, ("ON_FOCUS_IN", 0), ("ON_REPEAT", 18)),
    ("SvgExternalFontsHandling", "IntFlag", 3, ("ADD_LINKS_TO_FONT_FILES", 0), ("VECTORIZE", 2)),
    ("TextInheritanceLimit", "IntFlag", 3, ("ALL", 0), ("PARAGRAPH_ONLY", 2)),
    ("TiffCompressionTypes", "IntFlag", 6, ("DEFAULT", 0), ("RLE", 5)),
    ("Zip64Mode", "IntFlag", 3, ("NEVER", 0), ("ALWAYS", 2)),
]


class ModuleTest(unittest.TestCase):
    def test_the_module_tree(self):
        self.assertIs(x.xaml, getattr(x, "xaml"))
        self.assertEqual((x.__path__, x.__package__, x.xaml.__package__), ([], "ostrel.pagora.export", "ostrel.pagora.export"))
        self.assertFalse(hasattr(x.xaml, "__path__"))
        self.assertNotIn("ostrel.pagora.export", sys.modules)
        self.assertNotIn("ostrel.pagora.export.xaml", sys.modules)
        self.assertIs(x.xaml.XamlOptions.__base__, x.SaveOptions)
        self.assertEqual(x.xaml.XamlOptions.__dict__["_additional_interfaces"], {x.ISaveOptions, x.xaml.IXamlOptions})

    def test_the_type_markers(self):
        types = [t for module in (x, x.xaml) for t in vars(module).values()
                 if isinstance(t, type) and not issubclass(t, enum.Enum)]
        self.assertEqual(len(types), 68)
        for t in types:
            with self.subTest(t.__name__):
                self.assertIsNone(t.__dict__["_ostrel_clr_host"])
                self.assertIsNone(t.__dict__["_ostrel_clr_castable_obj"])
        for name in ("EnumerableFrameArgs", "ISaveOptions"):
            self.assertNotIn("_additional_interfaces", vars(getattr(x, name)))
        self.assertNotIn("_implicit_interfaces", vars(x.xaml.IXamlOutputSaver))
        self.assertEqual(x.PresentationPlayer.__dict__["_implicit_interfaces"], {p._wrpgen._interop._IDisposableWrapper})


class EnumerationTest(unittest.TestCase):
    def test_the_24_enumerations(self):
        self.assertEqual([name for name, *_ in ENUMERATIONS],
                         sorted(n for n, v in vars(x).items() if isinstance(v, type) and issubclass(v, enum.Enum)))
        for name, base, count, first, last in ENUMERATIONS:
            with self.subTest(name):
                enumeration = getattr(x, name)
                self.assertTrue(issubclass(enumeration, getattr(enum, base)))
                members = [(m.name, m.value) for m in enumeration.__members__.values()]
                self.assertEqual((len(members), members[0], members[-1]), (count, first, last))
                self.assertEqual(members, sorted(members, key=lambda m: m[1]))
                self.assertIs(enumeration.__dict__["_ostrel_clr_castable_obj"], Ellipsis)

    def test_conversions_both_ways(self):
        options = x.PdfOptions()
        options.compliance = x.PdfCompliance.PDF_A1A | x.PdfCompliance.PDF_A1B
        self.assertIsInstance(options.compliance, x.PdfCompliance)
        self.assertIs(x.SaveFormat.PDF | x.SaveFormat.XPS, x.SaveFormat.PPTX)
        self.assertIsInstance(x.SaveFormat(8), x.SaveFormat)
        with self.assertRaises(ValueError):
            x.Flavor(24)
        markdown = x.MarkdownSaveOptions()
        for refused, text in [(1, "int"), (True, "bool"), (x.PdfCompliance.PDF15, "PdfCompliance")]:
            with self.subTest(refused), self.assertRaisesRegex(TypeError, f"can't build NewLineType value from '{text}'"):
                markdown.new_line_type = refused
        with self.assertRaisesRegex(TypeError, "can't build NewLineType value from 'int'"):
            markdown.new_line_type = x.NewLineType.UNIX | x.NewLineType.MAC
        markdown.flavor = x.Flavor.DEFAULT
        self.assertIs(markdown.flavor, x.Flavor.DEFAULT)

    def test_type_methods(self):
        self.assertEqual((x.SaveFormat.XML._cast_from(5).code, x.SaveFormat._cast_to(5).code), (0, 0))
        self.assertIs(x.SaveFormat._is_assignable(5), False)
        self.assertIsNotNone(x.SaveFormat.XML.get_type())


# (class, interface, property, value written) for every option class: the value reads back equal.
STORES = [
    (x.PdfOptions, x.IPdfOptions, "password", "p@ss"),
    (x.PdfOptions, x.IPdfOptions, "jpeg_quality", 255),
    (x.PdfOptions, x.IPdfOptions, "sufficient_resolution", 96.0),
    (x.PdfOptions, x.IPdfOptions, "additional_common_font_families", ["Arial", "Verdana"]),
    (x.PdfOptions, x.IPdfOptions, "image_transparent_color", ostrel.solenx.Color.from_argb(255, 1, 2, 3)),
    (x.XpsOptions, x.IXpsOptions, "draw_slides_frame", True),
    (x.TiffOptions, x.ITiffOptions, "dpi_x", 300),
    (x.TiffOptions, x.ITiffOptions, "image_size", ostrel.solenx.Size(640, 480)),
    (x.TiffOptions, x.ITiffOptions, "compression_type", x.TiffCompressionTypes.LZW),
    (x.GifOptions, x.IGifOptions, "default_delay", -1),
    (x.SVGOptions, x.ISVGOptions, "jpeg_quality", 1000),
    (x.SVGOptions, x.ISVGOptions, "external_fonts_handling", x.SvgExternalFontsHandling.VECTORIZE),
    (x.HtmlOptions, x.IHtmlOptions, "jpeg_quality", 0),
    (x.HtmlOptions, x.IHtmlOptions, "pictures_compression", x.PicturesCompression.DPI96),
    (x.Html5Options, x.IHtml5Options, "output_path", "out/"),
    (x.PptOptions, x.IPptOptions, "root_directory_clsid", __import__("uuid").UUID(int=7)),
    (x.PptxOptions, x.IPptxOptions, "zip_64_mode", x.Zip64Mode.ALWAYS),
    (x.SwfOptions, x.ISwfOptions, "logo_image_bytes", bytearray(b"logo")),
    (x.SwfOptions, x.ISwfOptions, "jpeg_quality", 2**31 - 1),
    (x.MarkdownSaveOptions, None, "slide_number_format", "#{0}"),
    (x.RenderingOptions, x.IRenderingOptions, "disable_font_ligatures", True),
    (x.TextToHtmlConversionOptions, x.ITextToHtmlConversionOptions, "encoding_name", "utf-8"),
    (x.NotesCommentsLayoutingOptions, None, "comments_area_width", -1),
    (x.HandoutLayoutingOptions, None, "handout", x.HandoutType.HANDOUTS_4_VERTICAL),
    (x.xaml.XamlOptions, x.xaml.IXamlOptions, "export_hidden_slides", True),
]


class OptionsTest(unittest.TestCase):
    def test_option_classes_are_stores(self):
        for cls, interface, name, value in STORES:
            with self.subTest(f"{cls.__name__}.{name}"):
                options = cls()
                setattr(options, name, value)
                read = getattr(options, name)
                self.assertEqual(list(read) if name == "additional_common_font_families" else read, value)
                if interface is not None:
                    self.assertEqual(getattr(interface._cast_to(options).value, name), getattr(options, name))

    def test_jpeg_quality_is_a_byte_on_pdf_and_html_options_only(self):
        for cls, accepted in [(x.PdfOptions, False), (x.HtmlOptions, False), (x.SVGOptions, True), (x.SwfOptions, True)]:
            with self.subTest(cls.__name__):
                options = cls()
                if accepted:
                    options.jpeg_quality = 256
                    self.assertEqual(options.jpeg_quality, 256)
                else:
                    with self.assertRaisesRegex(OverflowError, "value '256' is out of the UINT8 range"):
                        options.jpeg_quality = 256

    def test_the_common_settings(self):
        pdf = x.PdfOptions()
        self.assertIsInstance(pdf, x.SaveOptions)
        self.assertNotIsInstance(pdf, x.ISaveOptions)
        pdf.default_regular_font = "Arial"
        pdf.skip_java_script_links = True
        pdf.gradient_style = p.GradientStyle.POWER_POINT_UI
        view = x.IPdfOptions._cast_to(pdf).value
        self.assertEqual((view.default_regular_font, view.skip_java_script_links, view.gradient_style),
                         ("Arial", True, p.GradientStyle.POWER_POINT_UI))
        self.assertIsNone(pdf.warning_callback)
        with self.assertRaisesRegex(TypeError, "can't build IWarningCallback value from 'object'"):
            pdf.warning_callback = object()
        with self.assertRaisesRegex(TypeError, "can't build GradientStyle value from 'int'"):
            pdf.gradient_style = 1
        for options in (pdf, x.GifOptions(), x.RenderingOptions(), x.SVGOptions()):
            self.assertIs(type(options.as_i_save_options), type(options))
        self.assertFalse(hasattr(x.MarkdownSaveOptions(), "as_i_save_options"))
        self.assertIs(type(x.SaveOptionsFactory().create_pptx_options()), x.PptxOptions)
        self.assertIs(type(pdf.ink_options), x.InkOptions)
        with self.assertRaises(AttributeError):
            pdf.ink_options = None

    def test_layout_options_are_taken_through_their_interface(self):
        for cls in (x.PdfOptions, x.TiffOptions, x.HtmlOptions, x.Html5Options, x.SwfOptions, x.RenderingOptions):
            with self.subTest(cls.__name__):
                options = cls()
                options.slides_layout_options = x.HandoutLayoutingOptions()
                self.assertIs(type(options.slides_layout_options), x.HandoutLayoutingOptions)
                options.slides_layout_options = None
                self.assertIsNone(options.slides_layout_options)
                with self.assertRaisesRegex(TypeError, "can't build ISlidesLayoutOptions value from 'object'"):
                    options.slides_layout_options = object()

    def test_constructors_numbered_the_opposite_way_round(self):
        lines, calls = scenario(
            "x.HtmlOptions()\nx.HtmlOptions(None)\nx.HtmlOptions(link_embed_controller=None)\n"
            "x.SVGOptions()\nx.SVGOptions(None)\nx.SVGOptions(link_embed_controller=x.VideoPlayerHtmlController('a', 'b', 'c'))\n"
            "for cls in (x.HtmlOptions, x.SVGOptions):\n"
            "    try:\n        cls(1)\n    except TypeError as e:\n        print(e.args[0])\n"
            "for cls in (x.PdfOptions, x.InkOptions, x.IPdfOptions):\n"
            "    try:\n        cls(1) if cls is x.PdfOptions else cls()\n    except TypeError as e:\n        print(e)\n")
        self.assertEqual(lines, [
            "[\"can't build ILinkEmbedController value from 'int'\", 'function takes at most 0 arguments (1 given)']",
            "['function takes at most 0 arguments (1 given)', \"can't build ILinkEmbedController value from 'int'\"]",
            "function takes at most 0 arguments (1 given)", "type has no available constructor",
            "type has no available constructor"])
        self.assertEqual(entries(calls, "WrpCs_HtmlOpti_95017B0F"),
                         ["ctor_001_HtmlOptions", "ctor_000_HtmlOptions", "ctor_000_HtmlOptions"])
        self.assertEqual(entries(calls, "WrpCs_SVGOptio_02C2E064"),
                         ["ctor_000_SVGOptions", "ctor_001_SVGOptions", "ctor_001_SVGOptions"])

    def test_the_static_fields_of_svg_options(self):
        first, second = x.SVGOptions.default, x.SVGOptions.default
        self.assertIs(type(first), x.SVGOptions)
        self.assertIsNot(first, second)
        self.assertIs(type(x.SVGOptions().simple), x.SVGOptions)
        self.assertIs(type(x.SVGOptions.wysiwyg), x.SVGOptions)
        self.assertEqual(type(vars(x.SVGOptions)["default"]).__name__, "_FieldDescrType")
        with self.assertRaises((AttributeError, TypeError)):
            x.SVGOptions.default = None

    def test_slide_image_formats_and_html_formatters(self):
        for made in (x.SlideImageFormat.svg(None), x.SlideImageFormat.svg(x.SVGOptions()),
                     x.SlideImageFormat.bitmap(2, p.ImageFormat.PNG),
                     x.SlideImageFormat.bitmap(image_format=p.ImageFormat.PNG, scale=0.5)):
            self.assertIs(type(made), x.SlideImageFormat)
        with self.assertRaisesRegex(TypeError, "can't build ImageFormat value from 'int'"):
            x.SlideImageFormat.bitmap(2, 6)
        html = x.HtmlOptions()
        html.slide_image_format = x.SlideImageFormat.bitmap(1, p.ImageFormat.JPEG)
        self.assertIs(type(html.slide_image_format), x.SlideImageFormat)
        formatters = [x.HtmlFormatter.create_document_formatter("", True),
                      x.HtmlFormatter.create_slide_show_formatter(css=None, show_slide_title=False),
                      x.HtmlFormatter.create_custom_formatter(x.ResponsiveHtmlController()),
                      x.HtmlFormatter.create_custom_formatter(None)]
        for formatter in formatters:
            self.assertIs(type(formatter), x.HtmlFormatter)
            html.html_formatter = formatter
            self.assertIs(type(html.html_formatter), x.HtmlFormatter)

        class Imitation:
            def write_document_start(self, generator, presentation):
                pass

        with self.assertRaisesRegex(TypeError, "can't build IHtmlFormattingController value from 'Imitation'"):
            x.HtmlFormatter.create_custom_formatter(Imitation())
        with self.assertRaisesRegex(TypeError, "can't build bool from 'int'"):
            x.HtmlFormatter.create_document_formatter("", 1)
        with self.assertRaises(TypeError):
            class Derived(x.IHtmlFormattingController):
                pass

    def test_controllers(self):
        embed_all = [x.EmbedAllFontsHtmlController(), x.EmbedAllFontsHtmlController(["Arial"]),
                     x.EmbedAllFontsHtmlController(font_name_exclude_list=None), x.EmbedAllFontsHtmlController(("A", "B"))]
        nested = [x.ResponsiveHtmlController(embed_all[0]), x.EmbeddedWoffFontsHtmlController(controller=None),
                  x.EmbeddedEotFontsHtmlController(x.ResponsiveHtmlController())]
        for controller in nested:
            self.assertIs(type(controller.as_i_html_formatting_controller), type(controller))
            with self.assertRaisesRegex(RuntimeError, "The generator is missing"):
                controller.write_slide_start(None, None)
        with self.assertRaises(TypeError) as caught:
            x.EmbedAllFontsHtmlController(5)
        self.assertEqual(caught.exception.args[0][1], "can't build Array value from 'int'")
        player = x.VideoPlayerHtmlControllerFactory().create_video_player_html_controller("path", "file", "http://base/")
        self.assertIs(type(player), x.VideoPlayerHtmlController)
        self.assertIs(type(player.as_i_link_embed_controller), x.VideoPlayerHtmlController)
        self.assertIsNone(player.get_url(1, 2))
        self.assertIs(player.get_object_storing_location(1, b"", "n", "t", "ext"), x.LinkEmbedDecision.EMBED)
        svg = x.SVGOptions()
        svg.shape_formatting_controller = player
        self.assertIs(type(svg.shape_formatting_controller), x.VideoPlayerHtmlController)
        with self.assertRaisesRegex(TypeError, "can't build ISvgShapeFormattingController value from 'object'"):
            svg.shape_formatting_controller = object()
        text = x.TextToHtmlConversionOptions()
        text.link_embed_controller = player
        self.assertIs(type(text.link_embed_controller), x.VideoPlayerHtmlController)
        with self.assertRaises(TypeError):
            x.VideoPlayerHtmlControllerFactory(1)

    def test_passwords_stay_out_of_the_journal_and_of_documents(self):
        secret = "pdf-S3cret"
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "deck.json")
            lines, calls = scenario(
                f"o = x.PdfOptions()\no.password = {secret!r}\nprint(o.password == {secret!r})\n"
                f"d = p.Presentation()\nd.save({path!r}, x.SaveFormat.PPTX, o)\n"
                "try:\n    d.save(io.BytesIO(), x.SaveFormat.PDF, o)\nexcept RuntimeError as e:\n    print('refused')\n")
            with open(path, encoding="utf-8") as f:
                document = f.read()
        self.assertEqual(lines, ["True", "refused"])
        self.assertNotIn(secret, document)
        self.assertFalse([line for line in calls if secret in line])
        self.assertIn("WrpCs_PdfOptio_F2C1FBF5.set_Password self=<Ostrel.Pagora.Export.PdfOptions> value=***", calls)


class FramesTest(unittest.TestCase):
    def test_frames_one_per_slide_of_the_list_copied_during_the_call(self):
        deck = p.Presentation()
        slides = list(deck.slides) * 3
        with x.PresentationEnumerableFramesGenerator(deck, 30) as generator:
            frames = generator.enumerate_frames(slides)
            slides.clear()
            self.assertEqual(type(frames).__name__, "_IterableWrapper_F483AF7A")
            seen = []
            for frame in frames:
                self.assertIs(type(frame), x.EnumerableFrameArgs)
                self.assertEqual(frame.frames_generator, generator)
                seen.append((generator.frame_index, frame.get_frame().size))
            self.assertEqual(seen, [(k, ostrel.solenx.Size(960, 540)) for k in range(3)])
            self.assertEqual((generator.exported_slides, len(list(frames))), (3, 3))
        sized = x.PresentationEnumerableFramesGenerator(frame_size=ostrel.solenx.Size(8, 6), fps=1)
        frame = next(iter(sized.enumerate_frames(tuple(deck.slides))))
        image = frame.get_frame()
        stream = io.BytesIO()
        image.save(stream, p.ImageFormat.PNG)
        self.assertEqual(p.Images.from_stream(io.BytesIO(stream.getvalue())).size, ostrel.solenx.Size(8, 6))
        with self.assertRaises(TypeError) as caught:
            x.PresentationEnumerableFramesGenerator(deck)
        self.assertEqual(len(caught.exception.args[0]), 2)

    def test_the_animations_generator_and_player(self):
        deck = p.Presentation()
        generator = x.PresentationAnimationsGenerator(ostrel.solenx.Size(320, 240))
        self.assertEqual(generator.FRAME_SIZE, ostrel.solenx.Size(320, 240))
        self.assertEqual(type(vars(x.PresentationAnimationsGenerator)["FRAME_SIZE"]).__name__, "getset_descriptor")
        with self.assertRaises(AttributeError):
            generator.FRAME_SIZE = ostrel.solenx.Size(1, 1)
        player = x.PresentationPlayer(generator, 25)
        generator.run(list(deck.slides))
        self.assertEqual((generator.exported_slides, player.frame_index), (1, 0))
        self.assertEqual(x.PresentationAnimationsGenerator(deck).FRAME_SIZE, ostrel.solenx.Size(960, 540))
        with self.assertRaisesRegex(TypeError, "can't build PresentationAnimationsGenerator value from 'int'"):
            x.PresentationPlayer(1, 25)
        self.assertIsNone(generator.__exit__(None, None, None))
        with self.assertRaises(TypeError):
            generator.__exit__(exc=None)


class XamlTest(unittest.TestCase):
    def test_xaml_options(self):
        options = x.xaml.XamlOptions()
        options.default_regular_font = "Arial"
        options.output_saver = None
        self.assertIsNone(options.output_saver)
        with self.assertRaisesRegex(TypeError, "can't build IXamlOutputSaver value from 'Saver'"):
            class Saver:
                def save(self, path, data):
                    pass
            options.output_saver = Saver()
        self.assertIs(type(options.as_i_save_options), x.xaml.XamlOptions)


class BindingFailureTest(unittest.TestCase):
    CASES = [
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpNs_Export.WrpCs_SaveOpti_79788831:set_SkipJavaScriptLinks", "x.RenderingOptions()",
         NOT_INITIALIZED, "set_SkipJavaScriptLinks"),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpNs_Export.WrpCs_IPdfOpti_135EF27C:get_AsISaveOptions", "x.PdfOptions()",
         NOT_INITIALIZED, "get_AsISaveOptions"),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpNs_Export.WrpCs_SVGOptio_02C2E064:getsa_WYSIWYG", "x.SVGOptions.default",
         binding_text("WrpNs_Ostrel.WrpNs_Pagora.WrpNs_Export.WrpCs_SVGOptio_02C2E064", "getsa_WYSIWYG"),
         "None"),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpNs_Export.WrpCs_IHtmlFor_3F1079FB:call_000_WriteShapeEnd",
         "x.ResponsiveHtmlController()", NOT_INITIALIZED, "call_000_WriteShapeEnd"),
        ("Ostrel.WrpGen.Interop.SiApiDisposable:*", "x.PresentationAnimationsGenerator(ostrel.solenx.Size(1, 1))",
         NOT_INITIALIZED, "SiApiDisposable"),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpNs_Export.WrpNs_Xaml.WrpCs_IXamlOpt_77BA6506:get_AsISaveOptions", "x.xaml.XamlOptions()",
         NOT_INITIALIZED, "get_AsISaveOptions"),
    ]

    def test_each_chain_refuses_with_the_binding_text(self):
        code = "import ostrel.solenx\n" + MAKE_REPORT
        for refused, make, first, second in self.CASES:
            with self.subTest(refused):
                lines, _ = scenario(code.format(make=make), OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=refused)
                self.assertEqual(lines[0], first)
                self.assertIn(second, lines[1])


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_option_loops_do_not_leak(self):
        slides = list(p.Presentation().slides)

        def round_trip():
            pdf = x.PdfOptions()
            pdf.additional_common_font_families = ["A", "B"]
            list(pdf.additional_common_font_families)
            pdf.slides_layout_options = x.NotesCommentsLayoutingOptions()
            pdf.slides_layout_options, pdf.as_i_save_options, x.SVGOptions.default
            try:
                pdf.jpeg_quality = 256
            except OverflowError:
                pass
            with x.PresentationEnumerableFramesGenerator(ostrel.solenx.Size(2, 2), 1) as generator:
                for frame in generator.enumerate_frames(slides):
                    frame.get_frame().size

        self.assertNoLeak(round_trip, rounds=300, warmup=100)


if __name__ == "__main__":
    unittest.main()
