"""The slide tree of a presentation in the stand-in: empty slides on layouts,
numbers by position, unique and kept ids, reorders that move one or many or
refuse as a whole, removals, clones in every form (from another presentation
too), PDF pages and HTML documents as slides, layout collections, layouts
added to masters and unused ones dropped, masters cloned with their layouts,
and external themes read from local files only."""

import io
import os
import pathlib
import tempfile
import unittest

import ostrel.pagora as p
from slide_testing import deck_with_slides, ids, pdf_document


class SlideCollectionMembersTest(unittest.TestCase):
    def setUp(self):
        self.deck = deck_with_slides(p, 3)
        self.slides = self.deck.slides
        self.layouts = self.deck.layout_slides

    def test_empty_slides_on_layouts_and_numbers_by_position(self):
        title_only = self.layouts.get_by_type(p.SlideLayoutType.TITLE_ONLY)
        added = self.slides.add_empty_slide(title_only)
        inserted = self.slides.insert_empty_slide(1, self.layouts[1])
        self.assertEqual([s.slide_number for s in self.slides], [1, 2, 3, 4, 5])
        self.assertEqual((inserted.slide_number, added.slide_number), (2, 5))
        self.assertEqual((added.layout_slide.name, inserted.layout_slide.name), ("Title Only", "Title and Content"))
        self.assertEqual(self.slides.index_of(added), 4)
        before = ids(self.slides)
        added.slide_number = 1
        self.assertEqual(ids(self.slides), [before[4]] + before[:4])
        with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.ArgumentOutOfRangeException\)"):
            added.slide_number = 9
        self.assertEqual(ids(self.slides)[0], before[4])
        with self.assertRaisesRegex(RuntimeError, r"ArgumentNullException"):
            self.slides.add_empty_slide(None)

    def test_ids_are_unique_and_kept(self):
        first = ids(self.slides)
        self.assertEqual(first, sorted(first))
        self.assertEqual(len(set(first)), 3)
        self.assertEqual(ids(self.slides), first)
        clone = self.slides.add_clone(self.slides[0])
        self.assertNotIn(clone.slide_id, first)

    def test_reorder_moves_one_or_many_and_refuses_atomically(self):
        a, b, c = list(self.slides)
        self.slides.reorder(0, c)
        self.assertEqual(ids(self.slides), ids([c, a, b]))
        self.slides.reorder(1, [b, a])
        self.assertEqual(ids(self.slides), ids([c, b, a]))
        self.slides.reorder(0, (a, b, c))
        self.assertEqual(ids(self.slides), ids([a, b, c]))
        self.slides.reorder(0, self.slides.to_array())
        for bad in ([a, 5], [a, a]):
            with self.subTest(bad=bad):
                with self.assertRaises((TypeError, RuntimeError)):
                    self.slides.reorder(0, bad)
                self.assertEqual(ids(self.slides), ids([a, b, c]))
        foreign = p.Presentation().slides[0]
        with self.assertRaisesRegex(RuntimeError, r"ArgumentException"):
            self.slides.reorder(0, [b, foreign])
        self.assertEqual(ids(self.slides), ids([a, b, c]))

    def test_remove_to_array_and_index_of(self):
        a, b, c = list(self.slides)
        array = self.slides.to_array()
        self.assertIs(type(array), p._wrpgen._generic._ArrayWrapper_5CF41E59)
        self.assertEqual(ids(array), ids([a, b, c]))
        self.assertEqual(ids(self.slides.to_array(1, 2)), ids([b, c]))
        with self.assertRaisesRegex(RuntimeError, "ArgumentOutOfRangeException"):
            self.slides.to_array(2, 2)
        self.slides.remove(value=b)
        self.assertEqual(ids(self.slides), ids([a, c]))
        self.assertEqual(self.slides.index_of(slide=b), -1)
        self.slides.remove_at(0)
        self.assertEqual(ids(self.slides), ids([c]))
        c.remove()
        self.assertEqual(len(self.slides), 0)
        with self.assertRaisesRegex(RuntimeError, "InvalidOperationException"):
            c.slide_number

    def test_clones_in_every_form(self):
        source = self.slides[0]
        source.notes_slide_manager.add_notes_slide()
        blank = self.layouts.get_by_type(p.SlideLayoutType.BLANK)
        master = self.deck.masters[0]
        clones = {
            "add": self.slides.add_clone(source),
            "add, no section": self.slides.add_clone(source, None),
            "add, layout": self.slides.add_clone(source, blank),
            "add, master": self.slides.add_clone(source, master, False),
            "insert": self.slides.insert_clone(0, source),
            "insert, layout": self.slides.insert_clone(0, source, blank),
            "insert, master": self.slides.insert_clone(0, source, master, True),
        }
        self.assertEqual(len(self.slides), 10)
        for form, clone in clones.items():
            with self.subTest(form):
                self.assertIs(type(clone), p.Slide)
                self.assertNotEqual(clone.slide_id, source.slide_id)
                self.assertIsNotNone(clone.notes_slide_manager.notes_slide)
                expected = "Blank" if "layout" in form else "Title Slide"
                self.assertEqual(clone.layout_slide.name, expected)
        with self.assertRaisesRegex(RuntimeError, "ArgumentOutOfRangeException"):
            self.slides.insert_clone(99, source)
        self.assertEqual(len(self.slides), 10)

    def test_a_clone_from_another_presentation_takes_a_layout_of_this_one(self):
        other = p.Presentation()
        other_layout = other.masters[0].layout_slides.add(p.SlideLayoutType.CHART, "Chart")
        other.slides.add_empty_slide(other_layout)
        same_kind = self.slides.add_clone(other.slides[0])
        self.assertEqual(same_kind.layout_slide.name, "Title Slide")
        self.assertIn(same_kind.layout_slide, list(self.layouts))
        copied = self.slides.add_clone(other.slides[1])
        self.assertEqual(copied.layout_slide.name, "Chart")
        self.assertIn(copied.layout_slide, list(self.deck.masters[0].layout_slides))
        picture = other.masters[0].layout_slides.add(p.SlideLayoutType.PICTURE_AND_CAPTION, "Picture")
        pictured = other.slides.add_empty_slide(picture)
        with self.assertRaisesRegex(RuntimeError, "InvalidOperationException"):
            self.slides.add_clone(pictured, self.deck.masters[0], False)
        self.assertEqual(self.slides.add_clone(pictured, self.deck.masters[0], True).layout_slide.name, "Picture")
        with self.assertRaisesRegex(RuntimeError, "ArgumentException"):
            self.slides.add_clone(pictured, other.masters[0], True)

    def test_pdf_pages_and_html_documents_become_slides(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = os.path.join(folder.name, "pages.pdf")
        with open(path, "wb") as f:
            f.write(pdf_document(2))
        from_path = self.slides.add_from_pdf(path)
        self.assertIs(type(from_path), p._wrpgen._generic._ArrayWrapper_5CF41E59)
        self.assertEqual([s.slide_number for s in from_path], [4, 5])
        self.assertEqual({s.layout_slide.name for s in from_path}, {"Blank"})
        from_stream = self.slides.add_from_pdf(io.BytesIO(pdf_document(3)), None)
        self.assertEqual(len(from_stream), 3)
        with self.assertRaisesRegex(RuntimeError, r"never fetches"):
            self.slides.add_from_pdf("https://example.invalid/deck.pdf")
        with self.assertRaisesRegex(RuntimeError, r"InvalidDataException"):
            self.slides.add_from_pdf(io.BytesIO(b"not a pdf"))
        inserted = self.slides.insert_from_html(0, "<h1>Agenda</h1>", True)
        self.assertEqual([s.slide_number for s in inserted], [1])
        self.assertEqual(len(self.slides.add_from_html(io.BytesIO(b"<p>x</p>"), None, "https://example.invalid/")), 1)
        self.assertEqual(len(self.slides), 3 + 2 + 3 + 1 + 1)


class LayoutAndMasterTest(unittest.TestCase):
    def setUp(self):
        self.deck = p.Presentation()
        self.master = self.deck.masters[0]
        self.layouts = self.deck.layout_slides

    def names(self, layouts):
        return [layout.name for layout in layouts]

    def test_the_layout_collections_and_their_types(self):
        own = self.master.layout_slides
        self.assertIs(type(self.layouts), p.GlobalLayoutSlideCollection)
        self.assertIs(type(own), p.MasterLayoutSlideCollection)
        self.assertIsInstance(own, p.LayoutSlideCollection)
        self.assertIsInstance(self.layouts, p.LayoutSlideCollection)
        self.assertEqual(self.names(own), self.names(self.layouts))
        self.assertEqual(self.names(self.layouts[::-1]), self.names(self.layouts)[::-1])
        self.assertIs(type(self.layouts[-1]), p.LayoutSlide)
        self.assertIs(type(own.as_i_layout_slide_collection), p.MasterLayoutSlideCollection)
        self.assertIs(type(self.layouts.get_by_type(type=p.SlideLayoutType.BLANK)), p.LayoutSlide)
        self.assertIsNone(self.layouts.get_by_type(p.SlideLayoutType.CUSTOM))
        with self.assertRaisesRegex(TypeError, r"^can't build SlideLayoutType value from 'int'$"):
            self.layouts.get_by_type(11)
        with self.assertRaisesRegex(TypeError, r"^can't build SlideLayoutType value from 'BackgroundType'$"):
            self.layouts.get_by_type(p.BackgroundType.THEMED)

    def test_layouts_added_to_a_master_show_everywhere_and_unused_ones_go(self):
        own = self.master.layout_slides
        chart = own.add(p.SlideLayoutType.CHART, "Chart")
        table = own.insert(0, p.SlideLayoutType.TABLE, "Table")
        vertical = self.layouts.add(self.master, p.SlideLayoutType.VERTICAL_TEXT, "Vertical")
        copy = self.layouts.add_clone(chart)
        copy_to = self.layouts.add_clone(source_layout=chart, dest_master=self.master)
        self.assertEqual(self.names(own), ["Table", "Title Slide", "Title and Content", "Section Header",
                                           "Title Only", "Blank", "Chart", "Vertical", "Chart", "Chart"])
        self.assertEqual(self.names(self.layouts), self.names(own))
        self.assertEqual(vertical.master_slide.name, "Office Theme")
        self.assertEqual(copy.layout_type, p.SlideLayoutType.CHART)
        self.assertNotEqual(copy, copy_to)
        own.reorder(0, vertical)
        self.assertEqual(self.names(self.layouts)[:2], ["Vertical", "Table"])
        with self.assertRaisesRegex(RuntimeError, "ArgumentNullException"):
            self.layouts.add_clone(chart, None)
        blank = self.layouts.get_by_type(p.SlideLayoutType.BLANK)
        self.deck.slides.add_empty_slide(blank)
        self.assertEqual([len(layout.get_depending_slides()) for layout in (blank, table)], [1, 0])
        self.assertTrue(blank.has_depending_slides)
        with self.assertRaisesRegex(RuntimeError, r"InvalidOperationException.*cannot be removed: 1 slide\(s\) are on it"):
            self.deck.slides[0].layout_slide.remove()
        self.layouts.remove_unused()
        self.assertEqual(self.names(self.layouts), ["Title Slide", "Blank"])
        self.assertEqual(self.names(own), ["Title Slide", "Blank"])
        self.assertEqual(len(self.deck.slides), 2)

    def test_masters_clone_with_their_layouts_and_stay_while_used(self):
        masters = self.deck.masters
        copy = masters.add_clone(self.master)
        self.assertIs(type(copy), p.MasterSlide)
        self.assertEqual(len(copy.layout_slides), 5)
        self.assertEqual(len(self.layouts), 10)
        self.assertEqual(copy.layout_slides[0].master_slide, copy)
        inserted = masters.insert_clone(0, copy)
        inserted.preserve = True
        self.assertEqual(len(masters), 3)
        self.assertEqual(self.names(self.layouts)[:5], self.names(inserted.layout_slides))
        with self.assertRaisesRegex(RuntimeError, "InvalidOperationException"):
            masters.remove(self.master)
        with self.assertRaisesRegex(TypeError, r"^can't build bool from 'int'$"):
            masters.remove_unused(1)
        with self.assertRaises(TypeError):
            masters.remove_unused()
        masters.remove_unused(False)
        self.assertEqual([m.name for m in masters], ["Office Theme", "Office Theme"])
        masters.remove_unused(ignore_preserve_field=True)
        self.assertEqual(len(masters), 1)
        self.assertEqual(len(self.layouts), 5)
        self.assertEqual(len(self.master.get_depending_slides()), 1)

    def test_an_external_theme_is_read_from_a_local_file_only(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        theme = os.path.join(folder.name, "theme.thmx")
        with open(theme, "wb") as f:
            f.write(b"PK\x03\x04")
        self.assertEqual(self.master.apply_external_theme_to_depending_slides(theme), self.master)
        with self.assertRaisesRegex(RuntimeError, "FileNotFoundException"):
            self.master.apply_external_theme_to_depending_slides(os.path.join(folder.name, "missing.thmx"))
        with self.assertRaisesRegex(RuntimeError, "never fetches"):
            self.master.apply_external_theme_to_depending_slides("https://example.invalid/theme.thmx")
        with self.assertRaisesRegex(TypeError, r"^can't build String from 'PosixPath'$"):
            self.master.apply_external_theme_to_depending_slides(pathlib.Path(theme))


if __name__ == "__main__":
    unittest.main()
