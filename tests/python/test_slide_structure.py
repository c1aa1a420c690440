"""Slides, the slide collection, layouts and masters against the managed
stand-in: the collections behave as Python's list does, slide members arrive
as their classes and take only their types, overload groups choose and refuse
as their tables say (the class and the interface numbering some groups
differently), and a failed binding refuses the types whose validity depends
on it."""

import io
import json
import re
import unittest

import ostrel.pagora as p
import ostrel.solenx as solenx
from leak_check import LeakCheckMixin
from ostrel_testing import NOT_INITIALIZED, binding_text
from slide_testing import deck_with_slides, ids, scenario

THEMEABLE = "WrpNs_Ostrel.WrpNs_Pagora.WrpNs_Theme.WrpCs_IThemeab_F7A62E8F"
BASE_SLIDE = "WrpNs_Ostrel.WrpNs_Pagora.WrpCs_BaseSlid_08766290"
SLIDE_ITERABLE = "Ostrel.WrpGen.Generic.SiApiEnumerable_5CF41E59"


def interface_view(interface, collection):
    return interface._cast_to(collection).value


class SlideCollectionProtocolTest(unittest.TestCase):
    """Both collection types answer the sequence protocol as a list of the same slides."""

    def forms(self):
        deck = deck_with_slides(p, 5)
        return {"SlideCollection": deck.slides, "ISlideCollection": interface_view(p.ISlideCollection, deck.slides)}

    def test_reads_match_a_python_list(self):
        for name, coll in self.forms().items():
            with self.subTest(name):
                expected = ids(list(coll))
                self.assertEqual(len(expected), 5)
                self.assertEqual(len(set(expected)), 5)
                self.assertEqual(coll.length, len(coll))
                cases = {
                    "[-1]": lambda c: [c[-1]], "[True]": lambda c: [c[True]], "[1:3]": lambda c: c[1:3],
                    "[::2]": lambda c: c[::2], "[::-1]": lambda c: c[::-1], "[5:1]": lambda c: c[5:1],
                    "[10:20]": lambda c: c[10:20], "[-100:2]": lambda c: c[-100:2], "reversed": reversed,
                    "copy": lambda c: c.copy(), "* 2": lambda c: c * 2, "* 0": lambda c: c * 0, "* -1": lambda c: c * -1,
                }
                for label, read in cases.items():
                    with self.subTest(name, case=label):
                        result = read(coll)
                        if label.startswith("["):
                            self.assertIs(type(result), list)
                        self.assertEqual(ids(result), ids(read(list(coll))))
                self.assertIs(type(coll[0]), p.Slide)
                last = coll[-1]
                self.assertTrue(last in coll)
                self.assertTrue(coll.contains(last))
                self.assertEqual(coll.count(last), 1)
                self.assertFalse(42 in coll)
                joined = coll + ["x"]
                self.assertEqual((ids(joined[:-1]), joined[-1]), (expected, "x"))

    def test_in_place_operators_rebind_and_leave_the_collection(self):
        deck = deck_with_slides(p, 2)
        coll = deck.slides
        alias = coll
        coll += [1]
        self.assertIs(type(coll), list)
        self.assertEqual(len(alias), 2)

    def test_index_refusals(self):
        deck = deck_with_slides(p, 2)
        empty = deck.sections  # a collection of the same slot pattern, empty
        for name, coll in self.forms().items():
            with self.subTest(name):
                with self.assertRaisesRegex(IndexError, r"^list index out of range$"):
                    coll[len(coll)]
                with self.assertRaisesRegex(OverflowError, r"^the index \(2147483648\) is out of the INT32 range$"):
                    coll[2 ** 31]
                with self.assertRaises(IndexError):
                    coll[2 ** 63]
                for key, type_name in ((1.0, "float"), ("1", "str")):
                    with self.assertRaisesRegex(TypeError, f"^list indices must be integers or slices, not {type_name}$"):
                        coll[key]
                with self.assertRaises(TypeError):
                    coll[0] = coll[0]
                with self.assertRaises(TypeError):
                    del coll[0]
        with self.assertRaisesRegex(OverflowError, r"^the index \(-2147483649\) is out of the INT32 range$"):
            empty[-2 ** 31 - 1]
        with self.assertRaisesRegex(IndexError, r"^list index out of range$"):
            empty[-1]

    def test_no_constructor_and_no_subclass(self):
        for type_ in (p.SlideCollection, p.ISlideCollection, p.Slide, p.ISlide, p.LayoutSlideCollection):
            with self.subTest(type_.__name__):
                with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
                    type_()
        with self.assertRaises(TypeError):
            type("MySlide", (p.Slide,), {})


class OverloadDispatchTest(unittest.TestCase):
    """Which entry point a call reaches, and what a group that fits no overload lists."""

    def test_slide_collection_groups(self):
        code = (
            "d = p.Presentation(); s = d.slides; sl = s[0]; lay = d.layout_slides[1]; m = d.masters[0]\n"
            "s.add_clone(sl, None); s.add_clone(sl, lay); s.add_clone(source_slide=sl, dest_layout=lay)\n"
            "s.add_clone(sl, m, True); s.reorder(0, [sl])\n"
            "try:\n    s.reorder(0, None)\nexcept RuntimeError:\n    pass\n"
            "try:\n    s.add_clone(sl, m, 1)\nexcept TypeError as e:\n    print(e.args[0])\n"
            "i = p.ISlideCollection._cast_to(s).value\n"
            "for coll in (s, i):\n"
            "    coll.insert_from_html(0, '<p/>', True)\n"
            "    try:\n        coll.add_from_pdf(io.BytesIO(b''), 42)\n    except TypeError as e:\n        print(e.args[0])\n")
        lines, calls = scenario(code)
        entries = [line.split(" self=")[0].split(".")[1] + line[line.index(" self="):] for line in calls
                   if "AddClone" in line or "Reorder" in line or "InsertFromHtml" in line]
        self.assertEqual([e.split(" ")[0] for e in entries], [
            "call_001_AddClone", "call_002_AddClone", "call_002_AddClone", "call_003_AddClone",
            "call_001_Reorder", "call_000_Reorder", "call_003_InsertFromHtml", "call_004_InsertFromHtml"])
        self.assertIn("section=<null>", entries[0])
        self.assertIn("allow_clone_missing_layout=True", entries[3])
        self.assertIn("slide=<null>", entries[5])
        self.assertIn("use_slide_with_index_as_start=True", entries[7])
        self.assertEqual(lines[0], str(["function takes at most 1 argument (3 given)",
                                        "function takes at most 2 arguments (3 given)",
                                        "function takes at most 2 arguments (3 given)", "can't build bool from 'int'"]))
        string, options = "can't build String from '_io.BytesIO'", "can't build PdfImportOptions value from 'int'"
        one = "function takes at most 1 argument (2 given)"
        self.assertEqual(lines[1:], [str([one, string, one, options]), str([one, string, options, one])])

    def test_join_portions_groups_and_get_image(self):
        code = (
            "d = p.Presentation(); sl = d.slides[0]; shapes = sl.shapes; layout = d.layout_slides[0]\n"
            "sl.join_portions_with_same_formatting(); sl.join_portions_with_same_formatting(shapes)\n"
            "sl.join_portions_with_same_formatting(collection=shapes); layout.join_portions_with_same_formatting()\n"
            "layout.join_portions_with_same_formatting(shapes)\n"
            "for call in (lambda: sl.join_portions_with_same_formatting(5),\n"
            "             lambda: p.ISlide._cast_to(sl).value.join_portions_with_same_formatting(shapes),\n"
            "             lambda: sl.get_image(True, False)):\n"
            "    try:\n        call()\n    except TypeError as e:\n        print(e.args[0])\n"
            "sl.get_image(); sl.get_image(2, 3); sl.get_image(options=None, scale_x=0.5, scale_y=0.5)\n"
            "sl.get_image(sx.Size(64, 48)); sl.write_as_svg(io.BytesIO()); sl.write_as_svg(io.BytesIO(), None)\n")
        lines, calls = scenario(code)
        joins = [line.split(" ")[0] for line in calls if "Join" in line]
        self.assertEqual(joins, ["WrpCs_Slide_052B1853.call_000_JoinPortionsWithSameFormatting",
                                 "WrpCs_BaseSlid_08766290.call_001_JoinPortionsWithSameFormatting",
                                 "WrpCs_BaseSlid_08766290.call_001_JoinPortionsWithSameFormatting",
                                 "WrpCs_BaseSlid_08766290.call_000_JoinPortionsWithSameFormatting",
                                 "WrpCs_BaseSlid_08766290.call_001_JoinPortionsWithSameFormatting"])
        self.assertEqual(lines[0], str(["function takes at most 0 arguments (1 given)",
                                        "can't build IShapeCollection value from 'int'"]))
        self.assertRegex(lines[1], r"takes no arguments \(1 given\)$")
        texts = eval(lines[2])  # a list of the seven failure texts
        self.assertEqual(len(texts), 7)
        self.assertEqual(texts[0], "numeric argument expected, got 'bool'")
        images = [line.split(" self=")[0].split(".")[1] for line in calls if "GetImage" in line or "WriteAsSvg" in line]
        self.assertEqual(images, ["call_001_GetImage", "call_000_GetImage", "call_005_GetImage", "call_002_GetImage",
                                  "call_000_WriteAsSvg", "call_001_WriteAsSvg"])


class SlideMembersTest(unittest.TestCase):
    def setUp(self):
        self.deck = p.Presentation()
        self.slide = self.deck.slides[0]

    def test_views_back_references_and_managers_arrive_as_their_classes(self):
        slide = self.slide
        self.assertIs(type(slide.slide), p.Slide)
        self.assertEqual(slide.slide.slide_id, slide.slide_id)
        self.assertIs(type(slide.presentation), p.Presentation)
        self.assertIs(type(slide.as_i_base_slide), p.Slide)
        self.assertIs(type(slide.as_i_override_themeable), p.Slide)
        self.assertIs(type(slide.as_i_themeable), p.Slide)
        self.assertIs(type(slide.theme_manager), p.theme.SlideThemeManager)
        self.assertIs(type(slide.header_footer_manager), p.SlideHeaderFooterManager)
        self.assertIs(type(slide.notes_slide_manager), p.NotesSlideManager)
        self.assertIs(type(slide.layout_slide), p.LayoutSlide)
        self.assertIs(type(slide.layout_slide.master_slide), p.MasterSlide)
        self.assertIs(type(slide.background), p.Background)
        self.assertIs(type(slide.timeline), p.animation.AnimationTimeLine)
        self.assertIs(type(slide.slide_show_transition), p.slideshow.SlideShowTransition)
        interface = p.ISlide._cast_to(slide).value
        self.assertIs(type(interface), p.ISlide)
        self.assertIs(type(interface.theme_manager), p.theme.SlideThemeManager)
        self.assertFalse(hasattr(interface, "as_i_themeable"))
        self.assertFalse(isinstance(slide, p.ISlide))
        self.assertEqual(self.deck.slides.index_of(slide), 0)

    def test_setters_take_only_their_types(self):
        slide = self.slide
        slide.name = "Opening"
        self.assertEqual(slide.name, "Opening")
        slide.name = None
        self.assertIsNone(slide.name)
        with self.assertRaisesRegex(OverflowError, r"^value '2147483648' is out of the INT32 range$"):
            slide.slide_number = 2 ** 31
        with self.assertRaisesRegex(TypeError, r"^can't build bool from 'int'$"):
            slide.hidden = 1
        slide.hidden = True
        self.assertIs(slide.hidden, True)
        layout = self.deck.layout_slides[3]
        slide.layout_slide = layout
        self.assertEqual(slide.layout_slide.name, layout.name)
        with self.assertRaisesRegex(TypeError, r"^can't build ILayoutSlide value from 'ostrel.pagora.Slide'$"):
            slide.layout_slide = slide
        with self.assertRaisesRegex(TypeError, r"^cannot convert from  'ostrel.pagora.Slide' to 'ostrel.pagora.ISlide'$"):
            p.ISlide._reinterpret_obj(slide)
        self.assertIs(type(p.Slide._cast_to(slide).value), p.Slide)
        self.assertIsNone(slide.find_shape_by_alt_text("nothing"))
        self.assertTrue(slide.equals(slide))
        self.assertFalse(slide.equals(None))

    def test_ids_above_the_signed_range_read_as_positive_and_go_on(self):
        # Masters and layouts number from 2^31: the master's id, set high in the file, reads positive and a new
        # master goes on above it.
        deck = deck_with_slides(p, 2)
        saved = io.BytesIO()
        deck.save(saved, p.export.SaveFormat.PPTX)
        text, count = re.subn(r'"SlideId":\s*\{\s*"uint":\s*2147483648\s*\}', '"SlideId": {"uint": 4294967040}',
                              saved.getvalue().decode())
        self.assertEqual(count, 1)
        reopened = p.Presentation(io.BytesIO(text.encode()))
        self.assertEqual(reopened.masters[0].slide_id, 4294967040)
        self.assertEqual(ids(reopened.slides), ids(deck.slides))
        added = reopened.masters.add_clone(reopened.masters[0])
        self.assertEqual(added.slide_id, 4294967041)
        self.assertEqual(json.loads(text)["format"], "ostrel.pagora stand-in presentation")

    def test_rendering_writes_into_the_stream_given(self):
        image = self.slide.get_image()
        self.assertIs(type(image), p.IImage)
        self.assertEqual((image.width, image.height), (720, 540))
        small = self.slide.get_image(0.1, 0.1)
        self.assertEqual((small.width, small.height), (72, 54))
        sized = self.slide.get_image(None, solenx.Size(32, 24))
        self.assertEqual((sized.width, sized.height), (32, 24))
        with self.assertRaisesRegex(RuntimeError, "ArgumentOutOfRangeException"):
            self.slide.get_image(1000.0, 1000.0)
        svg, emf = io.BytesIO(), io.BytesIO()
        self.slide.write_as_svg(svg)
        self.slide.write_as_emf(emf)
        self.assertTrue(svg.getvalue().startswith(b'<svg xmlns="http://www.w3.org/2000/svg" width="720" height="540"'))
        self.assertEqual((emf.getvalue()[:4], emf.getvalue()[40:44], len(emf.getvalue())),
                         (b"\x01\x00\x00\x00", b" EMF", 108))
        with self.assertRaisesRegex(TypeError, r"^can't build Stream from 'str'$"):
            self.slide.write_as_emf("picture.emf")

    def test_slide_comments_come_back_as_the_array_type(self):
        comments = self.slide.get_slide_comments(None)
        self.assertIs(type(comments), p._wrpgen._generic._ArrayWrapper_B84FC619)
        self.assertEqual(len(comments), 0)


class ValidityTest(unittest.TestCase):
    """A failed binding refuses the types that consult it, with the cause chained."""

    CASES = {
        "IThemeable": (f"{THEMEABLE}:get_AsISlideComponent", THEMEABLE, "get_AsISlideComponent"),
        "BaseSlide": (f"{BASE_SLIDE}:call_001_JoinPortionsWithSameFormatting", BASE_SLIDE,
                      "call_001_JoinPortionsWithSameFormatting"),
        "generic iterable of ISlide": (f"{SLIDE_ITERABLE}:GetEnumerator", SLIDE_ITERABLE, "GetEnumerator"),
    }

    CODE = ("d = p.Presentation()\n"
            "for read in (lambda: d.slides, lambda: d.slides[0], lambda: d.layout_slides[0], lambda: d.masters[0],\n"
            "             lambda: d.slide_size):\n"
            "    try:\n        print(type(read()).__name__)\n"
            "    except TypeError as e:\n        print(e, '|', e.__cause__)\n")

    def test_each_chain(self):
        expected_rows = {
            "IThemeable": ["SlideCollection", "CHAINED", "CHAINED", "CHAINED", "SlideSize"],
            "BaseSlide": ["SlideCollection", "CHAINED", "CHAINED", "CHAINED", "SlideSize"],
            "generic iterable of ISlide": ["CHAINED", "CHAINED", "LayoutSlide", "MasterSlide", "SlideSize"],
        }
        for name, (switch, wrapper, entry) in self.CASES.items():
            with self.subTest(name):
                lines, _ = scenario(self.CODE, OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=switch)
                chained = f"{NOT_INITIALIZED} | {binding_text(wrapper, entry)}"
                self.assertEqual([chained if line == chained else line for line in lines],
                                 [chained if row == "CHAINED" else row for row in expected_rows[name]])


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_reading_slicing_and_changing_slides_does_not_leak(self):
        deck = deck_with_slides(p, 4)
        slides = deck.slides
        blank = deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK)

        def operation():
            slides[1:3]
            list(slides)
            slides.to_array()
            added = slides.add_empty_slide(blank)
            added.slide_id
            slides.reorder(0, [added])
            slides.remove(added)

        self.assertNoLeak(operation, rounds=500, warmup=100)


if __name__ == "__main__":
    unittest.main()
