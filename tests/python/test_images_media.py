"""Images, media and fonts through the module: the image loaders' and the
collections' overloads and argument checks (the image collection's two
overload orders), images as context managers, stored images by their
members, SVG images, the image and stream wrappers (with the checked,
writable read), the fonts loader and manager's overloads, substitution and
fall-back rules by their refusals, the image-format enumerations, failed
bindings of each validity chain, and loops that must not leak (what the
stand-in stores and gives back is in tests/standin/test_media_store.py)."""

import io
import unittest

import ostrel.dravik
import ostrel.pagora as p
import ostrel.solenx
from leak_check import LeakCheckMixin
from media_samples import MP4, SVG, WAV, five_images, font, named_font, png, png_size
from ostrel_testing import MAKE_REPORT, NOT_INITIALIZED, Folder, binding_text, entries, run_journaled

EmbedFontCharacters = p.export.EmbedFontCharacters
PNG_3X2 = png(3, 2)


def scenario(code, **env):
    """Runs code in a child interpreter with the journal on; its printed lines and the generated wrappers' journal lines."""
    return run_journaled("import io\nimport ostrel.pagora as p\nfrom media_samples import *\n" + code, **env)


def failure_texts(error):
    """The list of an overload group's parse failures (the TypeError's single argument)."""
    (texts,) = error.args
    return texts


class ImagesTest(unittest.TestCase):
    def test_save_arguments_are_checked(self):
        folder = Folder(self)
        image = p.Images.from_stream(io.BytesIO(PNG_3X2))
        with self.assertRaises(TypeError) as caught:
            image.save(folder / "d.png", 6)
        self.assertEqual(len(failure_texts(caught.exception)), 5)
        self.assertIn("can't build ImageFormat value from 'int'", failure_texts(caught.exception)[1])
        with self.assertRaises(TypeError):
            image.save(folder / "e.png", p.PPImageFormat.PNG)

    def test_overload_dispatch_of_the_static_loaders(self):
        lines, calls = scenario(
            "import tempfile, os\n"
            "path = os.path.join(tempfile.mkdtemp(), 'i.png')\nopen(path, 'wb').write(png(1, 1))\n"
            "p.Images.from_file(path)\np.Images.from_file(filename=path, use_embedded_color_management=True)\n"
            "p.Images.from_stream(io.BytesIO(png(1, 1)), True, False)\n"
            "for call in (lambda: p.Images.from_file(), lambda: p.Images.from_stream(io.BytesIO(b''), validate_image_data=True)):\n"
            "    try:\n        call()\n    except TypeError as e:\n        print(len(e.args[0]))\n")
        self.assertEqual(lines, ["2", "3"])
        self.assertEqual(entries(calls, "WrpCs_Images_E60B74BA"), ["call_000_FromFile", "call_001_FromFile", "call_002_FromStream"])

    def test_images_is_a_static_class_with_reduced_casts(self):
        with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
            p.Images()
        self.assertIs(p.Images._is_assignable(p.Presentation()), False)
        self.assertEqual([(r.code, r.value) for r in (p.Images._cast_to(5), p.Images._cast_as(p.Presentation()))],
                         [(0, None), (0, None)])
        with self.assertRaises(TypeError) as caught:
            p.Images._reinterpret_obj(1)
        self.assertEqual(str(caught.exception), "cannot convert from  'int' to 'ostrel.pagora.Images'")

    def test_an_image_is_a_context_manager(self):
        image = p.Images.from_stream(io.BytesIO(PNG_3X2))
        with self.assertRaises(ZeroDivisionError):
            with image as entered:
                self.assertIs(entered, image)
                1 / 0
        self.assertEqual(image.width, 3)


class ImageCollectionTest(unittest.TestCase):
    def test_class_and_interface_number_the_add_forms_differently(self):
        lines, calls = scenario(
            "images = p.Presentation().images\nview = p.IImageCollection._cast_to(images).value\n"
            "print(type(images).__name__, type(view).__name__)\n"
            "for target in (images, view):\n"
            "    target.add_image(png(1, 1))\n    target.add_image(target[0])\n"
            "    target.add_image(p.Images.from_stream(io.BytesIO(png(1, 1))))\n"
            "    target.add_image(io.BytesIO(png(1, 1)))\n"
            "    target.add_image(io.BytesIO(png(1, 1)), p.LoadingStreamBehavior.READ_STREAM_AND_RELEASE)\n"
            "    target.add_image(p.SvgImage(SVG))\n"
            "    try:\n        target.add_image()\n    except TypeError as e:\n        print(e.args[0][0])\n"
            "print(len(images))\n")
        self.assertEqual(lines, ["ImageCollection IImageCollection",
                                 "function missing required argument 'image_source' (pos 1)",
                                 "function missing required argument 'image' (pos 1)", "2"])
        order = ["buffer", "image_source", "image", "stream", "stream, behaviour", "svg"]
        self.assertEqual([e for e in entries(calls, "WrpCs_ImageCol_6B99ED88") if e.startswith("call_")],
                         [f"call_{n:03d}_AddImage" for n in (4, 0, 1, 2, 3, 5)], order)
        self.assertEqual([e for e in entries(calls, "WrpCs_IImageCo_A23C2B83") if e.startswith("call_")],
                         [f"call_{n:03d}_AddImage" for n in (3, 4, 0, 1, 2, 5)], order)

    def test_the_collection_reads_like_a_list(self):
        deck = p.Presentation()
        images = deck.images
        five_images(deck)
        widths = [1, 2, 3, 4, 5]
        width = lambda items: [image.width for image in items]
        self.assertEqual(width(images), widths)
        self.assertEqual((len(images), images.length), (5, 5))
        for key in (0, 3, -1, -5, slice(1, None), slice(None, None, -1), slice(5, 9), slice(-2, None), True):
            with self.subTest(key=key):
                got = images[key]
                self.assertEqual(width(got) if isinstance(key, slice) else got.width, widths[key])
        self.assertEqual(width(images.copy()), widths)
        self.assertEqual(width(images + [])[:5], widths)
        self.assertEqual(len(images * 2), 10)
        first = images[0]
        self.assertTrue(first in images and images.contains(first))
        self.assertEqual(images.count(first), 1)
        for key, error, text in [(5, IndexError, "list index out of range"), (-6, IndexError, "list index out of range"),
                                 (2**31, OverflowError, "the index (2147483648) is out of the INT32 range"),
                                 ("0", TypeError, "list indices must be integers or slices, not str")]:
            with self.subTest(key=key), self.assertRaises(error) as caught:
                images[key]
            self.assertEqual(str(caught.exception), text)
        with self.assertRaises(TypeError):
            images[0] = first
        with self.assertRaises(TypeError):
            del images[0]
        self.assertIs(type(images.as_i_collection), p.ImageCollection)

    def test_a_stored_image_through_the_module(self):
        deck = p.Presentation()
        image = deck.images.add_image(png(2, 2))
        with image as entered:
            self.assertIs(entered, image)
        self.assertIsNot(image.binary_data, image.binary_data)
        with self.assertRaises(AttributeError):
            image.width = 3
        view = p.IPPImage._cast_to(image).value
        self.assertIs(type(view), p.IPPImage)
        with self.assertRaises(TypeError):
            with view:
                pass


class AudioAndVideoTest(unittest.TestCase):
    def test_audio_through_the_module(self):
        audios = p.Presentation().audios
        self.assertIsInstance(audios.add_audio(WAV).get_stream(), p._wrpgen._interop._StreamWrapper)
        with self.assertRaises(TypeError) as caught:
            audios.add_audio(io.BytesIO(WAV), 1)
        texts = failure_texts(caught.exception)
        self.assertEqual(len(texts), 4)
        self.assertEqual(texts[2], "can't build LoadingStreamBehavior value from 'int'")

    def test_video_through_the_module(self):
        videos = p.Presentation().videos
        first = videos.add_video(MP4)
        with self.assertRaises(TypeError) as caught:
            videos.add_video(io.BytesIO(MP4))
        self.assertEqual(len(failure_texts(caught.exception)), 3)
        with self.assertRaises(AttributeError):
            first.content_type = "video/webm"


class SvgImageTest(unittest.TestCase):
    def test_the_constructor_cascade(self):
        lines, calls = scenario(
            "s = p.SvgImage(SVG.encode())\nprint(s.svg_content == SVG, type(s.svg_data).__name__)\n"
            "p.SvgImage(SVG)\np.SvgImage(io.BytesIO(SVG.encode()))\np.SvgImage(bytearray(SVG.encode()))\n"
            "p.SvgImage(SVG.encode(), None, 'http://example.invalid/')\n"
            "t = p.SvgImage(svg_content=SVG, external_res_resolver=None, base_uri='base')\n"
            "print(t.base_uri, t.external_resource_resolver)\n"
            "p.SvgImage(io.BytesIO(SVG.encode()), None, None)\n"
            "for call in (lambda: p.SvgImage(), lambda: p.SvgImage(svg_content=SVG, external_resource_resolver=None)):\n"
            "    try:\n        call()\n    except TypeError as e:\n        print(len(e.args[0]))\n")
        self.assertEqual(lines, ["True bytearray", "base None", "6", "6"])
        self.assertEqual(entries(calls, "WrpCs_SvgImage_57B19D0E")[:7],
                         ["ctor_000_SvgImage", "get_SvgContent", "get_SvgData", "ctor_001_SvgImage", "ctor_002_SvgImage",
                          "ctor_000_SvgImage", "ctor_003_SvgImage"])
        self.assertIn("ctor_004_SvgImage", entries(calls, "WrpCs_SvgImage_57B19D0E"))
        self.assertIn("ctor_005_SvgImage", entries(calls, "WrpCs_SvgImage_57B19D0E"))

    def test_writing_and_reading(self):
        svg = p.SvgImage(SVG)
        stream = io.BytesIO()
        svg.write_as_emf(stream)
        self.assertEqual(stream.getvalue(), SVG.encode())
        with self.assertRaisesRegex(TypeError, "can't build Stream from 'str'"):
            svg.write_as_emf("out.emf")
        for name in ("svg_content", "svg_data", "base_uri", "external_resource_resolver"):
            with self.subTest(name), self.assertRaises(AttributeError):
                setattr(svg, name, None)
        with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
            p.ISvgImage()


class StreamWrapperTest(unittest.TestCase):
    def memory(self, data=b"abcdef"):
        return p.StreamWrapperFactory().create_memory_stream_wrapper(data)

    def test_a_memory_stream_wrapper(self):
        empty = p.StreamWrapperFactory().create_memory_stream_wrapper()
        self.assertIs(type(empty), p.StreamWrapper)
        self.assertEqual((empty.length, empty.can_read, empty.can_write, empty.can_seek), (0, True, True, True))
        stream = self.memory()
        self.assertEqual((stream.length, stream.position, stream.read_byte()), (6, 0, ord("a")))
        buffer = bytearray(4)
        self.assertEqual(stream.read(buffer, 1, 3), 3)
        self.assertEqual(buffer, bytearray(b"\0bcd"))
        self.assertEqual(stream.seek(-1, ostrel.dravik.SeekOrigin.END), 5)
        stream.write(b"XYZ", 1, 2)
        stream.write_byte(255)
        self.assertEqual((stream.length, stream.position), (8, 8))
        stream.seek(0, ostrel.dravik.SeekOrigin.BEGIN)
        whole = memoryview(bytearray(8))
        self.assertEqual(stream.read(whole, 0, 8), 8)
        self.assertEqual(bytes(whole), b"abcdeYZ\xff")
        self.assertEqual(stream.read(bytearray(2), 0, 2), 0)
        managed = stream.stream
        self.assertIsInstance(managed, p._wrpgen._interop._StreamWrapper)
        self.assertIsNot(managed, stream.stream)
        with self.assertRaises(OverflowError):
            stream.write_byte(256)

    def test_read_takes_a_writable_buffer_and_checks_its_window(self):
        lines, calls = scenario(
            "s = p.StreamWrapperFactory().create_memory_stream_wrapper(b'abcdef')\n"
            "cases = [(b'xxxx', 0, 2), (memoryview(b'xxxx'), 0, 2), (bytearray(4), 2, 3), (bytearray(4), -1, 1),\n"
            "         (bytearray(4), 0, -1), (bytearray(4), 2**31 - 1, 2), (None, 0, 1), ('text', 0, 1)]\n"
            "for buffer, offset, count in cases:\n"
            "    try:\n        s.read(buffer, offset, count)\n"
            "    except (TypeError, ValueError) as e:\n        print(type(e).__name__, e)\n"
            "try:\n    s.write(b'ab', 1, 2)\nexcept ValueError as e:\n    print(type(e).__name__, e)\n"
            "print(s.read(bytearray(4), 0, 4), s.position)\n")
        self.assertEqual(lines, [
            "TypeError can't build writable byte[] from 'bytes'",
            "TypeError can't build writable byte[] from 'memoryview'",
            "ValueError offset 2 and count 3 do not fit in a buffer of 4 bytes",
            "ValueError offset -1 and count 1 do not fit in a buffer of 4 bytes",
            "ValueError offset 0 and count -1 do not fit in a buffer of 4 bytes",
            "ValueError offset 2147483647 and count 2 do not fit in a buffer of 4 bytes",
            "ValueError offset 0 and count 1 do not fit in a buffer of 0 bytes",
            "TypeError can't build byte[] from 'str'",
            "ValueError offset 1 and count 2 do not fit in a buffer of 2 bytes",
            "4 4"])
        self.assertEqual([e for e in entries(calls, "WrpCs_StreamWr_75A773BB") if e in ("call_000_Read", "call_000_Write")],
                         ["call_000_Read"])

    def test_a_file_stream_wrapper_and_the_context_manager(self):
        folder = Folder(self)
        factory = p.StreamWrapperFactory()
        with factory.create_file_stream_wrapper(folder / "f.bin", ostrel.dravik.FileMode.CREATE) as written:
            written.write(b"hello", 0, 5)
            written.flush()
        with self.assertRaises(RuntimeError):
            written.write_byte(1)
        with open(folder / "f.bin", "rb") as f:
            self.assertEqual(f.read(), b"hello")
        read = factory.create_file_stream_wrapper(folder / "f.bin", ostrel.dravik.FileMode.OPEN, ostrel.dravik.FileAccess.READ)
        self.assertEqual((read.length, read.can_write), (5, False))
        read.close()
        with self.assertRaises(TypeError) as caught:
            factory.create_memory_stream_wrapper(b"a", b"b")
        self.assertEqual(len(failure_texts(caught.exception)), 2)
        with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
            p.StreamWrapper()

    def test_an_image_wrapper(self):
        folder = Folder(self)
        factory = p.ImageWrapperFactory()
        path = folder.write("i.png", png(4, 3))
        wrappers = [factory.create_image_wrapper(p.Images.from_file(path)),
                    factory.create_image_wrapper(io.BytesIO(png(4, 3))), factory.create_image_wrapper(path)]
        for wrapper in wrappers:
            self.assertIs(type(wrapper), p.ImageWrapper)
            self.assertEqual((wrapper.size, wrapper.image_source.width), (ostrel.solenx.Size(4, 3), 4))
            self.assertIs(type(wrapper.as_i_disposable), p.ImageWrapper)
        wrapper = wrappers[0]
        wrapper.save(folder / "a.png")
        wrapper.save(folder / "b.png", p.PPImageFormat.PNG)
        stream = io.BytesIO()
        wrapper.save(stream, p.PPImageFormat.BMP)
        self.assertEqual(stream.getvalue(), png(4, 3))
        for name in ("a.png", "b.png"):
            with open(folder / name, "rb") as f:
                self.assertEqual(png_size(f.read()), (4, 3))
        with self.assertRaises(TypeError) as caught:
            wrapper.save(folder / "c.png", p.ImageFormat.PNG)
        self.assertEqual(len(failure_texts(caught.exception)), 3)


class FontsTest(unittest.TestCase):
    def test_the_loader_keeps_the_folders_and_fonts_it_was_given(self):
        lines, calls = scenario(
            "p.FontsLoader.load_external_fonts(['/fonts/a', '/fonts/b'])\n"
            "p.FontsLoader.load_external_fonts(('/fonts/b', '/fonts/c'))\n"
            "print(list(p.FontsLoader.get_font_folders()))\n"
            "p.FontsLoader.load_external_font(font('Loaded Sans'))\n"
            "p.FontsLoader.clear_cache()\n"
            "other = p.Presentation().fonts_manager\nother.add_embedded_font(font('Loaded Sans'), p.export.EmbedFontCharacters.ALL)\n"
            "m = p.Presentation().fonts_manager\nprint(type(m).__name__)\n"
            "m.add_embedded_font(other.get_embedded_fonts()[0], p.export.EmbedFontCharacters.ONLY_USED)\n"
            "print(m.get_font_bytes(m.get_embedded_fonts()[0], p.FontStyleType.REGULAR) == font('Loaded Sans'))\n"
            "for call in (lambda: p.FontsLoader.clear_cache(1), lambda: p.FontsLoader(), lambda: p.FontsLoader.load_external_fonts(5)):\n"
            "    try:\n        call()\n    except TypeError as e:\n        print(e)\n")
        self.assertEqual(lines, ["['/fonts/a', '/fonts/b', '/fonts/c']", "FontsManager", "True",
                                 "FontsLoader.clear_cache() takes no arguments (1 given)",
                                 "type has no available constructor", "can't build Array value from 'int'"])
        self.assertEqual(entries(calls, "WrpCs_FontsLoa_1B7793EE"),
                         ["call_000_LoadExternalFonts", "call_000_LoadExternalFonts", "call_000_GetFontFolders",
                          "call_000_LoadExternalFont", "call_000_ClearCache"])

    def test_manager_arguments_are_checked(self):
        manager = p.Presentation().fonts_manager
        alpha = named_font(manager, "Alpha")
        with self.assertRaises(TypeError) as caught:
            manager.add_embedded_font(font("Eta"), 1)
        self.assertEqual(len(failure_texts(caught.exception)), 2)
        with self.assertRaisesRegex(TypeError, "can't build FontStyleType value from 'int'"):
            manager.get_font_bytes(alpha, 1)

    def test_the_manager_substitutes_fonts(self):
        lines, calls = scenario(
            "m = p.Presentation().fonts_manager\n"
            "fonts = {}\n"
            "for name in ('Alpha', 'Beta', 'Gamma'):\n"
            "    m.add_embedded_font(font(name), p.export.EmbedFontCharacters.ALL)\n"
            "    fonts[name] = [f for f in m.get_embedded_fonts() if f.font_name == name][0]\n"
            "m.replace_font(fonts['Alpha'], fonts['Beta'])\n"
            "m.replace_font(p.FontSubstRule(fonts['Beta'], fonts['Gamma'], p.FontSubstCondition.ALWAYS))\n"
            "rules = p.FontSubstRuleCollection()\nrules.add(p.FontSubstRule(fonts['Gamma'], fonts['Alpha']))\n"
            "m.replace_font(rules)\n"
            "print([(s.original_font_name, s.substituted_font_name) for s in m.get_substitutions()])\n"
            "print(len(list(m.get_substitutions([1, 2]))), type(m.get_substitutions(None)).__name__)\n"
            "try:\n    m.replace_font(fonts['Alpha'])\nexcept TypeError as e:\n    print(len(e.args[0]))\n"
            "m.font_subst_rule_list = rules\nprint(type(m.font_subst_rule_list).__name__, len(m.font_subst_rule_list))\n"
            "m.font_subst_rule_list = None\nprint(m.font_subst_rule_list)\n")
        self.assertEqual(lines, ["[('Alpha', 'Beta'), ('Beta', 'Gamma'), ('Gamma', 'Alpha')]", "3 _IterableWrapper_58A30D0C",
                                 "3", "FontSubstRuleCollection 1", "None"])
        self.assertEqual([e for e in entries(calls, "WrpCs_FontsMan_713225E5") if "Replace" in e or "Subst" in e],
                         ["call_000_ReplaceFont", "call_001_ReplaceFont", "call_002_ReplaceFont", "call_000_GetSubstitutions",
                          "call_001_GetSubstitutions", "call_001_GetSubstitutions", "set_FontSubstRuleList",
                          "get_FontSubstRuleList", "get_FontSubstRuleList", "set_FontSubstRuleList",
                          "get_FontSubstRuleList"])

    def test_substitution_rule_arguments_are_checked(self):
        manager = p.Presentation().fonts_manager
        alpha, beta = named_font(manager, "Alpha"), named_font(manager, "Beta")
        with self.assertRaises(TypeError) as caught:
            p.FontSubstRule(alpha, beta, 1)
        self.assertEqual(failure_texts(caught.exception)[1], "can't build FontSubstCondition value from 'int'")
        with self.assertRaisesRegex(TypeError, "can't build IFontSubstRule value from 'int'"):
            p.FontSubstRuleCollection().add(5)

    def test_fall_back_rule_refusals(self):
        rule = p.FontFallBackRule(0x400, 0x4FF, "Alpha, Beta")
        with self.assertRaises(TypeError):
            len(rule)
        with self.assertRaises(OverflowError):
            rule[2**31]
        with self.assertRaises(TypeError) as caught:
            p.FontFallBackRule(0, 10)
        self.assertEqual(len(failure_texts(caught.exception)), 2)
        with self.assertRaises(OverflowError):
            rule.range_start_index = -1
        view = p.IFontFallBackRule._cast_to(rule).value
        with self.assertRaises(AttributeError):
            view.range_start_index = 1


class ImageFormatEnumerationsTest(unittest.TestCase):
    def test_members_and_bases(self):
        self.assertEqual((p.ImageFormat.PNG, p.PPImageFormat.PNG, p.ImageFormat.MEMORY_BMP, p.PPImageFormat.MEMORY_BMP),
                         (6, 7, 0, 6))
        self.assertEqual(list(p.PPImageFormat.__members__)[:3], ["BMP", "EMF", "EXIF"])
        self.assertIsInstance(p.ImageFormat.PNG | p.ImageFormat.BMP, int)
        self.assertNotIsInstance(p.ImageFormat.PNG | p.ImageFormat.BMP, p.ImageFormat)
        self.assertIs(p.LoadingStreamBehavior.READ_STREAM_AND_RELEASE | p.LoadingStreamBehavior.KEEP_LOCKED,
                      p.LoadingStreamBehavior.KEEP_LOCKED)
        for enum in (p.ImageFormat, p.PPImageFormat, p.LoadingStreamBehavior):
            self.assertIs(enum.__dict__["_ostrel_clr_castable_obj"], Ellipsis)


class BindingFailureTest(unittest.TestCase):
    """One type of each validity chain of these subsystems, its binding or a binding it depends on refused."""

    CASES = [
        # (refused type:entry, code that needs the type, first line, text in the second line)
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_Images_E60B74BA:call_002_FromStream", "p.Images.from_file('x')",
         ("own", "WrpNs_Ostrel.WrpNs_Pagora.WrpCs_Images_E60B74BA", "call_002_FromStream"), "None"),
        ("Ostrel.WrpGen.Generic.SiApiEnumerable_4CF9EFCC:*", "p.Presentation().images",
         NOT_INITIALIZED, "GetEnumerator"),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_IImageCo_A23C2B83:get_AsIEnumerable", "p.Presentation().images",
         NOT_INITIALIZED, "get_AsIEnumerable"),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_IImageWr_AFD9C7C0:get_AsIDisposable",
         "p.ImageWrapperFactory().create_image_wrapper(io.BytesIO(png(1, 1)))",
         NOT_INITIALIZED, "get_AsIDisposable"),
        ("Ostrel.WrpGen.Interop.SiApiDisposable:*", "p.StreamWrapperFactory().create_memory_stream_wrapper()",
         NOT_INITIALIZED, "SiApiDisposable"),
        ("Ostrel.WrpGen.Generic.SiApiEnumerable_95D6E395:*", "p.FontSubstRuleCollection()",
         NOT_INITIALIZED, "GetEnumerator"),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_IFontFal_EF4234D1:get_AsICollection", "p.FontFallBackRulesCollection()",
         NOT_INITIALIZED, "get_AsICollection"),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_IAudioCo_AB76C44E:btp_IsAssignable", "p.Presentation().audios",
         NOT_INITIALIZED, "btp_IsAssignable"),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_FontsLoa_1B7793EE:call_000_ClearCache", "p.FontsLoader.get_font_folders()",
         ("own", "WrpNs_Ostrel.WrpNs_Pagora.WrpCs_FontsLoa_1B7793EE", "call_000_ClearCache"), "None"),
    ]

    def test_each_chain_refuses_with_the_binding_text(self):
        for refused, make, first, second in self.CASES:
            with self.subTest(refused):
                lines, _ = scenario(MAKE_REPORT.format(make=make), OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=refused)
                expected = binding_text(*first[1:]) if isinstance(first, tuple) else first
                self.assertEqual(lines[0], expected)
                self.assertIn(second, lines[1])


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_media_loops_do_not_leak(self):
        data = png(2, 2)
        factory = p.StreamWrapperFactory()
        buffer = bytearray(4)

        def round_trip():
            deck = p.Presentation()
            images, audios = deck.images, deck.audios
            image = images.add_image(data)
            image.binary_data, image.image.size, images[-1], images[-2:]
            p.Images.from_stream(io.BytesIO(data)).save(io.BytesIO(), p.ImageFormat.PNG)
            audios.add_audio(io.BytesIO(WAV)).get_stream().read()
            stream = factory.create_memory_stream_wrapper(data)
            stream.read(buffer, 0, 4)
            try:
                stream.read(b"read-only", 0, 1)
            except TypeError:
                pass
            try:
                stream.read(buffer, 3, 2)
            except ValueError:
                pass

        self.assertNoLeak(round_trip, rounds=300, warmup=100, max_rss_kib=16384)

    def test_font_loops_do_not_leak(self):
        manager = p.Presentation().fonts_manager
        data = font("Leak Sans", 8)

        def round_trip():
            manager.add_embedded_font(data, EmbedFontCharacters.ALL)
            fonts = manager.get_embedded_fonts()
            manager.get_font_bytes(fonts[0], p.FontStyleType.REGULAR)
            manager.get_font_embedding_level(data, "Leak Sans")
            list(manager.get_substitutions())
            rule = p.FontFallBackRule(0, 9, ["A", "B"])
            list(rule), rule.to_array()

        self.assertNoLeak(round_trip, rounds=300, warmup=100)


if __name__ == "__main__":
    unittest.main()
