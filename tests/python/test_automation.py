"""The one-call operations and the slide utilities through the module:
Convert's overload orders and the journal of its refused exports, Merger's
overload dispatch over files, lists, tuples and streams, SlideUtil's
overloads in the journal, the static classes' reduced casts and argument
checks, a failed binding per class and loops that must not leak (what the
operations do is the stand-in's, in tests/standin/test_lowcode_operations.py)."""

import io
import unittest

import ostrel.pagora as p
from leak_check import LeakCheckMixin
from ostrel_testing import binding_text, run_journaled, run_python
from slide_testing import DeckFolder, titled_deck

lowcode = p.lowcode
util = p.util
CONVERT = "WrpCs_Convert_12D9CC60"
MERGER = "WrpCs_Merger_778A37E3"


def scenario(code, **env):
    return run_journaled("import io, os, tempfile\nimport ostrel.pagora as p\nimport ostrel.solenx as sx\n"
                         "folder = tempfile.mkdtemp()\n" + code, **env)


def calls_of(calls, wrapper):
    """The journal lines of one wrapper class as "entry arguments"."""
    return [line.split(".", 1)[1] for line in calls if line.startswith(wrapper + ".")]


PRELUDE_DECKS = ("def saved(name, titles):\n"
                 "    deck = p.Presentation()\n"
                 "    for k, t in enumerate(titles):\n"
                 "        slide = deck.slides[0] if k == 0 else deck.slides.add_empty_slide(deck.layout_slides[0])\n"
                 "        slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 9, 9).text_frame.text = t\n"
                 "    path = os.path.join(folder, name)\n    deck.save(path, p.export.SaveFormat.PPTX)\n    return path\n"
                 "a, b = saved('a.pptx', ['A1', 'A2']), saved('b.pptx', ['B1'])\n")


class ConvertTest(unittest.TestCase):
    def test_overloads_reach_their_entries_and_every_export_is_refused(self):
        lines, calls = scenario(
            PRELUDE_DECKS + "pres = p.Presentation(a)\nout = os.path.join(folder, 'out')\n"
            "calls = [lambda: p.lowcode.Convert.to_pdf(a, out), lambda: p.lowcode.Convert.to_pdf(a, out, p.export.PdfOptions()),\n"
            "         lambda: p.lowcode.Convert.to_pdf(pres, out), lambda: p.lowcode.Convert.to_pdf(pres, None, None),\n"
            "         lambda: p.lowcode.Convert.to_svg(a), lambda: p.lowcode.Convert.to_svg(pres, p.export.SVGOptions()),\n"
            "         lambda: p.lowcode.Convert.to_jpeg(pres, out), lambda: p.lowcode.Convert.to_jpeg(pres, out, sx.Size(4, 3)),\n"
            "         lambda: p.lowcode.Convert.to_jpeg(pres, out, 2, None), lambda: p.lowcode.Convert.to_png(pres, out),\n"
            "         lambda: p.lowcode.Convert.to_png(pres, out, 1.5, p.export.RenderingOptions()),\n"
            "         lambda: p.lowcode.Convert.to_tiff(pres, out), lambda: p.lowcode.Convert.to_tiff(pres, out, None, True)]\n"
            "for call in calls:\n"
            "    try:\n        call()\n    except RuntimeError as e:\n        print(str(e).split(': ', 1)[1])\n"
            "print(os.listdir(folder))\n")
        self.assertEqual(lines[:2], ["The stand-in library saves presentations only; it cannot export PDF."] * 2)
        self.assertEqual(len(lines), 14)
        self.assertTrue(all(line.startswith("The stand-in library saves presentations only; it cannot export")
                            for line in lines[:13]))
        self.assertEqual(sorted(eval(lines[13])), ["a.pptx", "b.pptx"])
        entries = [line.split(" ", 1)[0] for line in calls_of(calls, CONVERT)]
        self.assertEqual(entries, ["call_000_ToPdf", "call_001_ToPdf", "call_002_ToPdf", "call_003_ToPdf", "call_000_ToSvg",
                                   "call_001_ToSvg", "call_000_ToJpeg", "call_001_ToJpeg", "call_002_ToJpeg", "call_000_ToPng",
                                   "call_002_ToPng", "call_000_ToTiff", "call_001_ToTiff"])
        decoded = calls_of(calls, CONVERT)
        self.assertEqual(decoded[3].split(" ", 1)[1], "pres=<Ostrel.Pagora.Presentation> out_path=<null> options=<null>")
        self.assertIn("scale=2 options=<null>", decoded[8])
        self.assertFalse([line for line in calls if "IPdfOpti" in line and "btp_IsAssignable" in line])

    def test_overload_failures_in_order(self):
        deck = p.Presentation()
        convert = lowcode.Convert
        cases = [
            (lambda: convert.to_tiff(deck, "x", None, 1), 2, "can't build bool from 'int'"),
            (lambda: convert.to_svg(deck), 2, "function missing required argument 'options' (pos 2)"),
            (lambda: convert.to_jpeg(deck, "x", True, None), 3, "numeric argument expected, got 'bool'"),
            (lambda: convert.to_pdf(5, "x"), 4, "can't build String from 'int'"),
        ]
        for call, count, text in cases:
            with self.subTest(text):
                with self.assertRaises(TypeError) as caught:
                    call()
                (texts,) = caught.exception.args
                self.assertEqual(len(texts), count)
                self.assertIn(text, texts)
        with self.assertRaisesRegex(TypeError, "function missing required argument 'out_path'"):
            convert.auto_by_extension("x")


class MergerTest(unittest.TestCase):
    def test_overload_dispatch_and_argument_kinds(self):
        lines, calls = scenario(
            PRELUDE_DECKS + "m = p.lowcode.Merger\nout = os.path.join(folder, 'm.pptx')\n"
            "m.process([a, b], out)\nm.process((a, b), io.BytesIO())\nm.process([a], out, p.export.PptxOptions())\n"
            "m.process(input_file_names=[a], output_stream=io.BytesIO(), options=None)\n"
            "for call in (lambda: m.process(5, out), lambda: m.process([a], 5)):\n"
            "    try:\n        call()\n    except TypeError as e:\n        print(e.args[0])\n"
            "try:\n    m.process('ab', out)\nexcept TypeError as e:\n    print(e.args[0][0])\n")
        self.assertEqual(lines[0], str(["can't build Array value from 'int'"] * 4))
        self.assertEqual(lines[1], str(["can't build String from 'int'", "can't build String from 'int'",
                                        "can't build Stream from 'int'", "can't build Stream from 'int'"]))
        self.assertEqual(lines[2], "can't build Array value from 'str'")  # no path is split into characters
        self.assertEqual([entry.split(" ", 1)[0] for entry in calls_of(calls, MERGER)],
                         ["call_000_Process", "call_002_Process", "call_001_Process", "call_003_Process"])
        self.assertIn("output_stream=py", calls_of(calls, MERGER)[1])


class StaticClassTest(unittest.TestCase):
    def test_static_classes_have_reduced_casts(self):
        for cls in (lowcode.Convert, lowcode.Merger, lowcode.Compress, lowcode.Collect, lowcode.ForEach, util.SlideUtil,
                    util.ShapeUtil):
            with self.subTest(cls.__name__):
                with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
                    cls()
                self.assertIs(cls._is_assignable(p.Presentation()), False)
                self.assertEqual((cls._cast_as(p.Presentation()).code, cls._cast_to(None).code), (0, 0))
                with self.assertRaisesRegex(TypeError, f"^cannot convert from  'int' to '{cls.__module__}.{cls.__name__}'$"):
                    cls._reinterpret_obj(1)
                self.assertIsNotNone(cls._type_of())
        self.assertEqual([name for name in vars(lowcode.ForEach) if not name.startswith("__") and not name.startswith("_ostrel")],
                         ["get_type", "_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_cast_as", "_is_assignable"])

    def test_arguments_are_checked_before_the_call(self):
        for method in (lowcode.Compress.remove_unused_master_slides, lowcode.Compress.compress_embedded_fonts):
            with self.subTest(method.__name__):
                with self.assertRaisesRegex(TypeError, "^can't build Presentation value from 'str'$"):
                    method("deck")
        deck = p.Presentation()
        with self.assertRaises(TypeError) as caught:
            util.SlideUtil.align_shapes(p.ShapesAlignmentType.ALIGN_RIGHT, 1, deck.slides[0])
        self.assertEqual(len(caught.exception.args[0]), 4)


class SlideUtilTest(unittest.TestCase):
    def test_overloads_in_the_journal(self):
        _, calls = scenario(
            "deck = p.Presentation()\ns = deck.slides[0]\nu = p.util.SlideUtil\n"
            "u.find_shape(deck, 'x')\nu.find_shape(s, 'x')\nu.align_shapes(p.ShapesAlignmentType.ALIGN_TOP, True, s)\n"
            "u.align_shapes(p.ShapesAlignmentType.ALIGN_TOP, True, s, [])\n"
            "g = s.shapes.add_group_shape()\nu.align_shapes(p.ShapesAlignmentType.ALIGN_TOP, True, g)\n"
            "u.align_shapes(p.ShapesAlignmentType.ALIGN_TOP, True, group_shape=g, shape_indexes=())\n"
            "u.find_and_replace_text(deck, False, 'a', 'b', None)\nu.to_save_format(p.SourceFormat.PPT)\n")
        self.assertEqual([line.split(" ", 1)[0] for line in calls_of(calls, "WrpCs_SlideUti_5BB33A85")],
                         ["call_000_FindShape", "call_001_FindShape", "call_000_AlignShapes", "call_001_AlignShapes",
                          "call_002_AlignShapes", "call_003_AlignShapes", "call_000_FindAndReplaceText", "call_000_ToSaveFormat"])
        self.assertIn("format=<null>", calls_of(calls, "WrpCs_SlideUti_5BB33A85")[6])


class BindingFailureTest(unittest.TestCase):
    """Each static class binds and fails on its own."""

    NS = "WrpNs_Ostrel.WrpNs_Pagora."
    CASES = [
        (NS + "WrpNs_LowCode.WrpCs_Convert_12D9CC60:call_000_AutoByExtension", "p.lowcode.Convert.to_pdf(None, None)",
         "p.lowcode.Merger._type_of()"),
        (NS + "WrpNs_LowCode.WrpCs_Merger_778A37E3:call_003_Process", "p.lowcode.Merger.process(5, 5)",
         "p.lowcode.Compress._type_of()"),
        (NS + "WrpNs_LowCode.WrpCs_Collect_8B77FBA1:btp_TypeOf", "p.lowcode.Collect.shapes('not even checked')",
         "p.lowcode.Convert._type_of()"),
        (NS + "WrpNs_LowCode.WrpCs_ForEach_498D44EA:btp_TypeOf", "p.lowcode.ForEach._type_of()", "p.lowcode.Collect._type_of()"),
        (NS + "WrpNs_Util.WrpCs_SlideUti_5BB33A85:call_000_ToSaveFormat", "p.util.SlideUtil.find_shape(None, None)",
         "p.util.ShapeUtil._type_of()"),
    ]

    def test_each_class_refuses_with_its_own_binding_text(self):
        for refused, failing, unaffected in self.CASES:
            with self.subTest(refused):
                code = ("import ostrel.pagora as p\n"
                        f"try:\n    {failing}\nexcept TypeError as e:\n    print(e)\n    print(e.__cause__)\n"
                        f"print({unaffected} is not None)\n")
                process = run_python(code, OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=refused)
                self.assertEqual(process.returncode, 0, process.stderr.decode())
                self.assertEqual(process.stdout.decode().splitlines(), [binding_text(*refused.split(":")), "None", "True"])


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_one_call_loops_do_not_leak(self):
        folder = DeckFolder(self)
        first = folder.deck("a.pptx", ["a"])
        deck = titled_deck(["x", "y"])

        def round_trip():
            stream = io.BytesIO()
            lowcode.Merger.process([first, first], stream)
            list(lowcode.Collect.shapes(deck))
            util.SlideUtil.get_all_text_frames(deck, True)
            util.SlideUtil.find_shape(deck, "box y")
            try:
                lowcode.Convert.to_pdf(deck, "x.pdf")
            except RuntimeError:
                pass
            try:
                lowcode.Merger.process(5, 5)
            except TypeError:
                pass

        self.assertNoLeak(round_trip, rounds=200, warmup=60, max_rss_kib=16384)


if __name__ == "__main__":
    unittest.main()
