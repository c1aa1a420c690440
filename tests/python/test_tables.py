"""Tables through the real module and the managed stand-in: set_text_format
reaches every cell's text; the row and column collections and the cells of a
row behave as Python lists; the formats and their effective views; the
entries each call reaches; a failed binding per validity chain; loops that
must not leak."""

import unittest

import ostrel.pagora as p
from leak_check import LeakCheckMixin
from ostrel_testing import RefusedCasesMixin, run_journaled
from slide_testing import new_table

PRELUDE = ("import ostrel.pagora as p\n"
           "deck = p.Presentation()\n"
           "table = deck.slides[0].shapes.add_table(10, 20, [40, 60], [15, 25])\n")


def scenario(code, prelude=PRELUDE, **env):
    """Runs code after the prelude in a child interpreter with the journal on;
    its printed lines and the journal lines of the generated wrappers."""
    return run_journaled(prelude + code, **env)


class TextFormatTest(unittest.TestCase):
    def test_set_text_format_reaches_every_cell_of_the_table_row_or_column(self):
        _, table = new_table()
        for row in table.rows:
            for cell in row:
                cell.text_frame.text = "a\rb"
        portion = p.PortionFormat()
        portion.font_bold = p.NullableBool.TRUE
        table.set_text_format(portion)
        self.assertEqual({q.portion_format.font_bold for row in table.rows for cell in row
                          for paragraph in cell.text_frame.paragraphs for q in paragraph.portions}, {p.NullableBool.TRUE})
        paragraph = p.ParagraphFormat()
        paragraph.alignment = p.TextAlignment.CENTER
        table.rows[1].set_text_format(source=paragraph)
        self.assertEqual([cell.text_frame.paragraphs[1].paragraph_format.alignment for cell in table.columns[0]],
                         [p.TextAlignment.NOT_DEFINED, p.TextAlignment.CENTER, p.TextAlignment.NOT_DEFINED])
        frame = p.TextFrameFormat()
        frame.margin_left = 5
        table.columns[2].set_text_format(frame)
        self.assertEqual([cell.text_frame.text_frame_format.margin_left for cell in table.rows[0]], [0.0, 0.0, 5.0])
        portion.font_bold = p.NullableBool.FALSE  # the cells took copies of the values
        self.assertEqual(table.rows[0][0].text_frame.paragraphs[0].portions[0].portion_format.font_bold,
                         p.NullableBool.TRUE)

    def test_overloads_are_tried_portion_paragraph_then_text_frame(self):
        _, table = new_table()
        with self.assertRaises(TypeError) as caught:
            table.set_text_format(5)
        self.assertEqual(caught.exception.args, (["can't build IPortionFormat value from 'int'",
                                                  "can't build IParagraphFormat value from 'int'",
                                                  "can't build ITextFrameFormat value from 'int'"],))
        with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System\.ArgumentNullException\)"):
            table.rows[0].set_text_format(None)
        _, calls = scenario("table.set_text_format(p.ParagraphFormat())\ntable.rows[0].set_text_format(p.TextFrameFormat())\n"
                            "table.as_i_bulk_text_formattable.set_text_format(p.PortionFormat())\n")
        self.assertEqual([c.split(" self=")[0] for c in calls if "SetTextFormat" in c],
                         ["WrpCs_Table_2C495F0A.call_001_SetTextFormat", "WrpCs_Row_B81A6B5F.call_002_SetTextFormat",
                          "WrpCs_Table_2C495F0A.call_000_SetTextFormat"])


class CollectionTest(unittest.TestCase):
    def test_rows_columns_and_cells_against_python_lists(self):
        _, table = new_table()
        for collection in (table.rows, table.columns, table.rows[1], table.columns[2]):
            items = list(collection)
            with self.subTest(type(collection).__name__):
                self.assertEqual(len(collection), collection.length)
                self.assertEqual(collection.copy(), items)
                self.assertEqual([collection[-1], collection[-3], collection[True]], [items[-1], items[-3], items[1]])
                self.assertEqual([collection[::2], collection[::-1], collection[5:2]], [items[::2], items[::-1], []])
                self.assertEqual(list(reversed(collection)), items[::-1])
                self.assertEqual(collection + [None], items + [None])
                self.assertEqual(collection * 2, items * 2)
                self.assertTrue(items[0] in collection and collection.contains(items[0]))
                self.assertEqual(collection.count(items[0]), 1)
                cases = [(lambda: collection[3], IndexError, "list index out of range"),
                         (lambda: collection[-4], IndexError, "list index out of range"),
                         (lambda: collection[2**31], OverflowError, f"the index ({2**31}) is out of the INT32 range"),
                         (lambda: collection[1.0], TypeError, "list indices must be integers or slices, not float")]
                for read, error, text in cases:
                    with self.assertRaises(error) as caught:
                        read()
                    self.assertEqual(str(caught.exception), text)
                with self.assertRaises(TypeError):
                    collection[0] = items[0]
        self.assertFalse(hasattr(table.rows, "index"))
        self.assertIsInstance(table.rows[0], p.CellCollection)
        self.assertIs(type(table.rows[0].as_i_cell_collection), p.Row)
        self.assertIs(type(table.rows.as_i_collection), p.RowCollection)


class FormatTest(unittest.TestCase):
    def test_style_flags_and_formats(self):
        _, table = new_table()
        table.style_preset = p.TableStylePreset.CUSTOM
        table.first_row = True
        self.assertEqual((table.style_preset, table.first_row, table.last_col), (p.TableStylePreset.CUSTOM, True, False))
        for name, value, text in (("style_preset", 1, "can't build TableStylePreset value from 'int'"),
                                  ("first_row", 1, "can't build bool from 'int'")):
            with self.subTest(name):
                with self.assertRaisesRegex(TypeError, text):
                    setattr(table, name, value)
        self.assertEqual((p.TableStylePreset.LIGHT_STYLE_2_ACCENT_5, p.TableStylePreset.LIGHT_STYLE_1_ACCENT_5), (22, 74))
        table_format = table.table_format
        self.assertIs(type(table_format), p.TableFormat)
        table_format.transparency = 0.1
        self.assertEqual(table_format.transparency, 0.10000000149011612)
        self.assertIs(type(table_format.get_effective()), p.ITableFormatEffectiveData)
        cell_format = table.rows[0][0].cell_format
        self.assertIs(type(cell_format), p.CellFormat)
        self.assertIs(type(cell_format.get_effective()), p.ICellFormatEffectiveData)
        self.assertIs(type(table.rows[0].row_format.get_effective()), p.IRowFormatEffectiveData)
        self.assertIs(type(table.columns[0].column_format.get_effective()), p.IColumnFormatEffectiveData)
        table.rows[0].minimal_height = 40
        self.assertEqual((table.rows[0].minimal_height, table.rows[0].height), (40.0, 40.0))
        with self.assertRaisesRegex(TypeError, "numeric argument expected, got 'bool'"):
            table.columns[0].width = True

    def test_effective_borders_are_read_through_the_base_view(self):
        _, calls = scenario("table.rows[0].row_format.get_effective().border_left\n"
                            "table.rows[0][0].cell_format.get_effective().border_top\n")
        self.assertEqual([c.split(" self=")[0] for c in calls if "Border" in c],
                         ["WrpCs_IBaseTab_3E8B413E.get_BorderLeft", "WrpCs_IBaseTab_3E8B413E.get_BorderTop"])

    def test_calls_reach_their_entries_with_the_decoded_arguments(self):
        _, calls = scenario("table.style_preset = p.TableStylePreset.CUSTOM\n"
                            "table.merge_cells(table.rows[0][0], table.rows[0][1], True)\n"
                            "table.rows.remove_at(first_row_index=1, with_attached_rows=False)\n")
        self.assertEqual([c for c in calls if c.startswith(("WrpCs_Table_2C495F0A.set_", "WrpCs_Table_2C495F0A.call_",
                                                            "WrpCs_RowColle_C6B9DA4D.call_"))], [
            "WrpCs_Table_2C495F0A.set_StylePreset self=<Ostrel.Pagora.Table> value=CUSTOM",
            "WrpCs_Table_2C495F0A.call_000_MergeCells self=<Ostrel.Pagora.Table> cell1=<Ostrel.Pagora.Cell> "
            "cell2=<Ostrel.Pagora.Cell> allow_splitting=True",
            "WrpCs_RowColle_C6B9DA4D.call_000_RemoveAt self=<Ostrel.Pagora.RowCollection> first_row_index=1 "
            "with_attached_rows=False",
        ])


class ValidityTest(RefusedCasesMixin, unittest.TestCase):
    CASES = [  # refused wrapper and entry, what wraps an object of the checking type
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_ITable_E584A8BE:get_AsIBulkTextFormattable",
         "p.Presentation().slides[0].shapes.add_table(0, 0, [1], [1])", "dependency"),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_CellColl_7A03B6CC:get_Slide", "table.rows[0]", "dependency"),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_ICell_E5308196:get_AsISlideComponent", "table.rows[0][0]", "dependency"),
        ("Ostrel.WrpGen.Generic.SiApiEnumerable_81E9BF8B:GetEnumerator", "table.rows", "dependency"),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_IBaseTab_3E8B413E:get_BorderTop", "table.rows[0].row_format.get_effective()",
         "dependency"),
    ]

    def prelude(self, make):
        return PRELUDE if make.startswith("table") else "import ostrel.pagora as p\n"

    def test_each_validity_chain_refuses_with_the_cause_chained(self):
        self.check_refused_cases()


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_grid_loops_do_not_leak(self):
        _, table = new_table()

        def round_trip():
            head = table.merge_cells(table.rows[0][0], table.rows[1][1], True)
            head.split_by_col_span(1)
            table.rows.add_clone(table.rows[2], False)
            table.rows.remove_at(3, False)
            [cell.first_column_index for cell in table.columns[1][0:3]]
            try:
                table.rows[7]
            except IndexError:
                pass

        self.assertNoLeak(round_trip, rounds=300, warmup=50)


if __name__ == "__main__":
    unittest.main()
