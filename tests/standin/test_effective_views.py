"""Effective views of the stand-in: every format's get_effective() is a
snapshot of its own effective type, with the formats it holds as their own
effective views (background, table, row, column and cell formats included),
and the views' own methods (rotations, text style levels, line equality)."""

import unittest

import ostrel.pagora as p
import ostrel.solenx
from leak_check import LeakCheckMixin
from ostrel_testing import reopened, run_journaled, saved_bytes

FillType = p.FillType
Color = ostrel.solenx.Color
RED = Color.from_argb(255, 255, 0, 0)


def rgb(color):
    return (color.r, color.g, color.b)


def new_table(deck):
    return deck.slides[0].shapes.add_table(10, 20, [40, 60], [15, 25])


# Each: a format with a fill of its own, from a new deck.
FILLED_FORMATS = [
    ("background", lambda deck: deck.slides[0].background),
    ("table", lambda deck: new_table(deck).table_format),
    ("cell", lambda deck: new_table(deck).rows[0][0].cell_format),
]


def argb(color):
    return (color.a, color.r, color.g, color.b)


def new_rectangle(deck):
    return deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 1, 2, 30, 40)


def new_portion_format(deck):
    shape = new_rectangle(deck)
    shape.text_frame.text = "x"
    return shape.text_frame.paragraphs[0].portions[0].portion_format


def last_portion_format(deck):
    return deck.slides[0].shapes[-1].text_frame.paragraphs[0].portions[0].portion_format


# Each: a format of a new deck, the same format found again in a reopened deck,
# a read of a sub-format it makes on its first read, and what a view gives of it.
UNREAD_SUB_FORMATS = [
    ("fill colour", lambda deck: new_rectangle(deck).fill_format, lambda deck: deck.slides[0].shapes[-1].fill_format,
     lambda fmt: fmt.solid_fill_color, lambda view: argb(view.solid_fill_color)),
    ("line colour", lambda deck: new_rectangle(deck).line_format, lambda deck: deck.slides[0].shapes[-1].line_format,
     lambda fmt: fmt.fill_format.solid_fill_color, lambda view: argb(view.fill_format.solid_fill_color)),
    ("scheme colour", lambda deck: new_rectangle(deck).fill_format, lambda deck: deck.slides[0].shapes[-1].fill_format,
     lambda fmt: fmt.solid_fill_color, lambda view: view.solid_fill_scheme_color),
    ("pattern colour", lambda deck: new_rectangle(deck).fill_format, lambda deck: deck.slides[0].shapes[-1].fill_format,
     lambda fmt: fmt.pattern_format.fore_color, lambda view: argb(view.pattern_format.fore_color)),
    ("gradient", lambda deck: new_rectangle(deck).fill_format, lambda deck: deck.slides[0].shapes[-1].fill_format,
     lambda fmt: fmt.gradient_format, lambda view: view.gradient_format.gradient_shape),
    ("text colour", new_portion_format, last_portion_format,
     lambda fmt: fmt.fill_format.solid_fill_color, lambda view: argb(view.fill_format.solid_fill_color)),
    ("highlight", new_portion_format, last_portion_format,
     lambda fmt: fmt.highlight_color, lambda view: argb(view.highlight_color)),
]


class EffectiveFormatsTest(unittest.TestCase):
    def test_a_sub_format_never_read_reads_in_the_view_as_a_first_read_makes_it(self):
        # A document leaves out a sub-format still as its first read made it, so
        # the view must not tell a read one from an unread one: before a save or
        # after a reopen, read or not, the view gives the same.
        for name, made, found_again, read, look in UNREAD_SUB_FORMATS:
            with self.subTest(format=name):
                views = {}
                for was_read in (False, True):
                    deck = p.Presentation()
                    source = made(deck)
                    if was_read:
                        read(source)
                    views[("read" if was_read else "unread", "new")] = look(source.get_effective())
                    views[("read" if was_read else "unread", "reopened")] = look(found_again(reopened(deck)).get_effective())
                self.assertEqual(len(set(views.values())), 1, views)

    def test_a_view_changes_nothing_in_its_source(self):
        for name, made, _, _, look in UNREAD_SUB_FORMATS:
            with self.subTest(format=name):
                deck = p.Presentation()
                source = made(deck)
                before = saved_bytes(deck, p.export.SaveFormat.PPTX)
                look(source.get_effective())
                self.assertEqual(saved_bytes(deck, p.export.SaveFormat.PPTX), before)

    def test_a_touched_fill_reads_back_through_the_effective_view(self):
        for name, holder in FILLED_FORMATS:
            with self.subTest(format=name):
                deck = p.Presentation()
                source = holder(deck)
                source.fill_format.fill_type = FillType.SOLID
                source.fill_format.solid_fill_color.color = RED
                view = source.get_effective()
                self.assertIs(type(view.fill_format), p.IFillFormatEffectiveData)
                self.assertEqual(view.fill_format.fill_type, FillType.SOLID)
                self.assertEqual(rgb(view.fill_format.solid_fill_color), (255, 0, 0))
                # A snapshot: later changes do not reach it; a new view shows them.
                source.fill_format.fill_type = FillType.NO_FILL
                self.assertEqual(view.fill_format.fill_type, FillType.SOLID)
                self.assertEqual(source.get_effective().fill_format.fill_type, FillType.NO_FILL)

    def test_the_view_of_a_reopened_deck_reads_what_was_saved(self):
        deck = p.Presentation()
        cell = new_table(deck).rows[0][0].cell_format
        cell.fill_format.fill_type = FillType.SOLID
        cell.border_left.width = 2.5
        loaded = reopened(deck).slides[0].shapes[-1].rows[0][0].cell_format.get_effective()
        self.assertEqual((loaded.fill_format.fill_type, loaded.border_left.width), (FillType.SOLID, 2.5))

    def test_borders_and_fills_are_effective_views_in_every_table_format(self):
        deck = p.Presentation()
        table = new_table(deck)
        cell = table.rows[0][0].cell_format
        cell.border_top.width = 3.5
        self.assertEqual(cell.get_effective().border_top.width, 3.5)
        for name, source in [("table", table.table_format), ("row", table.rows[0].row_format),
                             ("column", table.columns[0].column_format), ("cell", cell)]:
            with self.subTest(format=name):
                view = source.get_effective()
                self.assertIs(type(view.fill_format), p.IFillFormatEffectiveData)
                if name != "table":
                    self.assertIs(type(view.border_top), p.ILineFormatEffectiveData)

    def test_the_call_reaches_the_entry_and_nothing_fails(self):
        lines, calls = run_journaled(
            "import ostrel.pagora as p\n"
            "d = p.Presentation()\n"
            "cell = d.slides[0].shapes.add_table(0, 0, [9], [9]).rows[0][0]\n"
            "cell.cell_format.fill_format.fill_type = p.FillType.SOLID\n"
            "print(cell.cell_format.get_effective().fill_format.fill_type.name)\n")
        self.assertEqual(lines, ["SOLID"])
        self.assertTrue(any(".call_000_GetEffective self=<Ostrel.Pagora.CellFormat>" in c for c in calls), calls)


class ViewMethodsTest(LeakCheckMixin, unittest.TestCase):
    def test_rotations_of_the_camera_and_light_rig_views(self):
        solid = p.Presentation().slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 9, 9).three_d_format
        for name, holder in [("camera", lambda f: f.camera), ("light_rig", lambda f: f.light_rig)]:
            with self.subTest(holder=name):
                self.assertIsNone(holder(solid.get_effective()).get_rotation())
                holder(solid).set_rotation(10, 20, 30)
                view = holder(solid.get_effective())
                holder(solid).set_rotation(1, 2, 3)
                self.assertEqual(list(view.get_rotation()), [10.0, 20.0, 30.0])
                self.assertEqual(list(holder(solid.get_effective()).get_rotation()), [1.0, 2.0, 3.0])

    def test_levels_of_the_text_style_view(self):
        style = p.Presentation().masters[0].body_style
        style.get_level(2).margin_left = 12.5
        view = style.get_effective()
        level = view.get_level(2)
        self.assertIs(type(level), p.IParagraphFormatEffectiveData)
        self.assertEqual(level.margin_left, 12.5)
        self.assertIs(type(view.get_level(8)), p.IParagraphFormatEffectiveData)
        for index in (-1, 9):
            with self.subTest(index=index), self.assertRaisesRegex(RuntimeError, "ArgumentOutOfRangeException"):
                view.get_level(index)

    def test_effective_lines_are_equal_when_their_content_is(self):
        deck = p.Presentation()
        first, second = (deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 9, 9).line_format
                         for _ in range(2))
        for line in (first, second):
            line.width = 2.0
            line.fill_format.fill_type = FillType.SOLID
        self.assertTrue(first.get_effective().equals(second.get_effective()))
        self.assertTrue(first.get_effective().equals(first.get_effective()))
        second.width = 4.0
        self.assertFalse(first.get_effective().equals(second.get_effective()))
        self.assertFalse(first.get_effective().equals(None))

    def test_views_and_their_methods_do_not_leak(self):
        deck = p.Presentation()
        shape = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 9, 9)
        cell = new_table(deck).rows[0][0].cell_format
        cell.fill_format.fill_type = FillType.SOLID
        shape.three_d_format.camera.set_rotation(1, 2, 3)
        line = shape.line_format
        style = deck.masters[0].body_style

        def round_trip():
            cell.get_effective().fill_format.fill_type
            list(shape.three_d_format.get_effective().camera.get_rotation())
            line.get_effective().equals(line.get_effective())
            style.get_effective().get_level(1)

        self.assertNoLeak(round_trip, rounds=300, warmup=50)


if __name__ == "__main__":
    unittest.main()
