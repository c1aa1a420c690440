"""Tables through the real module and the managed stand-in: a table is a real
grid whose rows and columns share their cells; merging sets spans, splitting
undoes them; row and column clones and removals keep the grid and its merged
blocks consistent; set_text_format reaches every cell's text; the row and
column collections and the cells of a row behave as Python lists; the
formats and their effective views; the entries each call reaches; the
document round trip; a failed binding per validity chain; loops that must
not leak."""

import unittest

import ostrel.pagora as p
from leak_check import LeakCheckMixin
from ostrel_testing import NOT_INITIALIZED, binding_text, reopened, run_journaled

SaveFormat = p.export.SaveFormat
PRELUDE = ("import ostrel.pagora as p\n"
           "deck = p.Presentation()\n"
           "table = deck.slides[0].shapes.add_table(10, 20, [40, 60], [15, 25])\n")


def scenario(code, prelude=PRELUDE, **env):
    """Runs code after the prelude in a child interpreter with the journal on;
    its printed lines and the journal lines of the generated wrappers."""
    return run_journaled(prelude + code, **env)


def new_table(widths=(40, 60, 80), heights=(15, 25, 35)):
    deck = p.Presentation()
    return deck, deck.slides[0].shapes.add_table(10, 20, list(widths), list(heights))


def spans(table):
    """Each cell's (row span, column span), row by row."""
    return [[(cell.row_span, cell.col_span) for cell in row] for row in table.rows]


def merged(table):
    return [[cell.is_merged_cell for cell in row] for row in table.rows]


def assert_consistent(test, table):
    """The rows and columns share their cells, each cell knows its place."""
    rows, columns = list(table.rows), list(table.columns)
    test.assertTrue(all(len(row) == len(columns) for row in rows))
    test.assertTrue(all(len(column) == len(rows) for column in columns))
    for r, row in enumerate(rows):
        for c, cell in enumerate(row):
            test.assertEqual(columns[c][r], cell)
            test.assertEqual((cell.first_row_index, cell.first_column_index), (r, c))


class GridTest(unittest.TestCase):
    def test_add_table_builds_rows_and_columns_that_share_their_cells(self):
        deck, table = new_table()
        self.assertIs(type(table), p.Table)
        self.assertEqual((len(table.rows), len(table.columns)), (3, 3))
        self.assertEqual(deck.slides[0].shapes[0], table)
        assert_consistent(self, table)
        cell = table.rows[2][1]
        self.assertIs(type(cell), p.Cell)
        self.assertEqual((cell.offset_x, cell.offset_y, cell.width, cell.height), (40.0, 40.0, 60.0, 35.0))
        self.assertEqual((cell.table, cell.first_row, cell.first_column), (table, table.rows[2], table.columns[1]))
        self.assertIs(type(cell.table), p.Table)
        self.assertEqual((cell.slide, cell.presentation, table.rows[0].slide), (deck.slides[0], deck, deck.slides[0]))
        self.assertEqual([row.height for row in table.rows], [15.0, 25.0, 35.0])
        self.assertEqual([column.width for column in table.columns], [40.0, 60.0, 80.0])

    def test_builders_refuse_sizes_and_places_that_make_no_table(self):
        deck, table = new_table()
        shapes = deck.slides[0].shapes
        self.assertEqual(shapes.insert_table(0, 0, 0, [10], [10]), shapes[0])
        cases = [(lambda: shapes.add_table(0, 0, [], [10]), "ArgumentException"),
                 (lambda: shapes.add_table(0, 0, [10, -1], [10]), "ArgumentOutOfRangeException"),
                 (lambda: shapes.add_table(0, 0, None, [10]), "ArgumentNullException"),
                 (lambda: shapes.insert_table(5, 0, 0, [10], [10]), "ArgumentOutOfRangeException")]
        for action, error in cases:
            with self.subTest(error):
                with self.assertRaisesRegex(RuntimeError, rf"^Proxy error\(System\.{error}\)"):
                    action()
        self.assertEqual(len(shapes), 2)

    def test_merging_sets_spans_and_splitting_undoes_them(self):
        _, table = new_table()
        head = table.merge_cells(table.rows[0][0], table.rows[1][1], False)
        self.assertEqual(head, table.rows[0][0])
        self.assertEqual(spans(table), [[(2, 2), (1, 1), (1, 1)], [(1, 1), (1, 1), (1, 1)], [(1, 1)] * 3])
        self.assertEqual(merged(table), [[True, True, False], [True, True, False], [False] * 3])
        self.assertEqual((head.width, head.height), (100.0, 40.0))
        head.split_by_col_span(1)
        self.assertEqual(spans(table)[0][:2], [(2, 1), (2, 1)])
        head.split_by_height(15)
        self.assertEqual(spans(table)[:2], [[(1, 1), (2, 1), (1, 1)], [(1, 1), (1, 1), (1, 1)]])
        table.rows[0][1].split_by_row_span(1)
        self.assertEqual(merged(table), [[False] * 3] * 3)
        for split in (lambda: head.split_by_col_span(1), lambda: head.split_by_width(10), lambda: head.split_by_row_span(0)):
            with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System\.ArgumentOutOfRangeException\)"):
                split()

    def test_a_merge_across_a_merged_block_needs_splitting_allowed(self):
        _, table = new_table()
        table.merge_cells(table.rows[0][0], table.rows[0][1], False)
        with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System\.InvalidOperationException\)"):
            table.merge_cells(table.rows[0][1], table.rows[1][1], False)
        self.assertEqual(spans(table)[0][0], (1, 2))
        head = table.merge_cells(table.rows[0][1], table.rows[1][1], True)
        self.assertEqual((head, spans(table)[0][:2]), (table.rows[0][1], [(1, 1), (2, 1)]))
        other = new_table()[1]
        with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System\.ArgumentException\)"):
            table.merge_cells(table.rows[0][0], other.rows[0][0], True)
        with self.assertRaisesRegex(TypeError, "can't build bool from 'int'"):
            table.merge_cells(table.rows[0][0], table.rows[0][1], 1)

    def test_row_clones_and_removals_keep_the_grid(self):
        _, table = new_table()
        table.rows[0][0].text_frame.text = "first"
        added = table.rows.add_clone(table.rows[0], False)
        self.assertEqual(type(added).__name__, "_ArrayWrapper_81E9BF8B")
        self.assertEqual(list(added), [table.rows[3]])
        self.assertEqual(table.rows[3][0].text_frame.text, "first")
        self.assertNotEqual(table.rows[3][0], table.rows[0][0])
        inserted = table.rows.insert_clone(with_attached_rows=False, templ=table.rows[2], index=0)
        self.assertEqual(list(inserted), [table.rows[0]])
        self.assertEqual([row.height for row in table.rows], [35.0, 15.0, 25.0, 35.0, 15.0])
        assert_consistent(self, table)
        table.rows.remove_at(first_row_index=1, with_attached_rows=False)
        self.assertEqual([row.height for row in table.rows], [35.0, 25.0, 35.0, 15.0])
        assert_consistent(self, table)

    def test_column_clones_and_removals_keep_the_grid(self):
        _, table = new_table()
        added = table.columns.add_clone(templ=table.columns[1], with_attached_columns=False)
        self.assertEqual(type(added).__name__, "_ArrayWrapper_ED2ECF23")
        table.columns.insert_clone(0, table.columns[2], False)
        self.assertEqual([column.width for column in table.columns], [80.0, 40.0, 60.0, 80.0, 60.0])
        table.columns.remove_at(first_column_index=0, with_attached_rows=False)
        self.assertEqual([column.width for column in table.columns], [40.0, 60.0, 80.0, 60.0])
        assert_consistent(self, table)
        keywords = [  # the keyword each takes is the one missing
            (lambda: table.columns.remove_at(first_column_index=0, with_attached_columns=False), "with_attached_rows"),
            (lambda: table.columns.add_clone(templ=table.columns[0], with_attached_rows=False), "with_attached_columns")]
        for action, keyword in keywords:
            with self.subTest(keyword):
                with self.assertRaisesRegex(TypeError, f"missing required argument '{keyword}'"):
                    action()

    def test_clones_and_removals_refuse_what_is_no_line_of_the_table(self):
        _, table = new_table()
        other = new_table()[1]
        cases = [(lambda: table.rows.add_clone(None, False), RuntimeError, r"Proxy error\(System\.ArgumentNullException\)"),
                 (lambda: table.rows.add_clone(other.rows[0], False), RuntimeError, r"Proxy error\(System\.ArgumentException\)"),
                 (lambda: table.rows.insert_clone(4, table.rows[0], False), RuntimeError, "ArgumentOutOfRangeException"),
                 (lambda: table.columns.remove_at(3, False), RuntimeError, "ArgumentOutOfRangeException"),
                 (lambda: table.rows.add_clone(table.rows[0], 1), TypeError, "can't build bool from 'int'"),
                 (lambda: table.rows.add_clone(table.columns[0], False), TypeError, "can't build IRow value from"),
                 (lambda: table.rows.remove_at(True, False), TypeError, "integer argument expected, got 'bool'")]
        for action, error, text in cases:
            with self.subTest(text):
                with self.assertRaisesRegex(error, text):
                    action()
        self.assertEqual((len(table.rows), len(table.columns)), (3, 3))

    def test_merged_blocks_follow_inserted_and_removed_lines(self):
        _, table = new_table()
        table.merge_cells(table.rows[0][0], table.rows[1][0], False)
        table.rows.insert_clone(1, table.rows[2], False)  # into the block: it grows over the new row
        self.assertEqual([row[0].row_span for row in table.rows], [3, 1, 1, 1])
        self.assertEqual([row[0].is_merged_cell for row in table.rows], [True, True, True, False])
        table.rows.remove_at(0, False)  # the block loses its head: the next cell heads the rest
        self.assertEqual([row[0].row_span for row in table.rows], [2, 1, 1])
        table.rows.add_clone(table.rows[1], True)  # with the rows merged with it: the whole block
        self.assertEqual([row[0].row_span for row in table.rows], [2, 1, 1, 2, 1])
        table.rows.remove_at(4, True)
        self.assertEqual([row[0].row_span for row in table.rows], [2, 1, 1])
        assert_consistent(self, table)
        table.merge_cells(table.rows[2][1], table.rows[2][2], False)
        table.columns.remove_at(1, False)
        self.assertEqual(spans(table)[2], [(1, 1), (1, 1)])

    def test_a_cell_out_of_its_table_knows_no_place(self):
        _, table = new_table()
        cell = table.rows[0][0]
        table.rows.remove_at(0, False)
        with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System\.InvalidOperationException\)"):
            cell.first_row_index
        self.assertIsNone(cell.table)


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
                         [p.TextAlignment.LEFT, p.TextAlignment.CENTER, p.TextAlignment.LEFT])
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


class DocumentTest(unittest.TestCase):
    def test_a_table_comes_back_from_its_document(self):
        deck, table = new_table()
        table.merge_cells(table.rows[0][0], table.rows[1][0], False)
        table.rows[2][2].text_frame.text = "last"
        table.rows[2][2].margin_left = 3.5
        table.columns[1].width = 65
        back = reopened(deck).slides[0].shapes[0]
        self.assertIs(type(back), p.Table)
        self.assertEqual(spans(back), spans(table))
        assert_consistent(self, back)
        self.assertEqual((back.rows[2][2].text_frame.text, back.rows[2][2].margin_left), ("last", 3.5))
        self.assertEqual([column.width for column in back.columns], [40.0, 65.0, 80.0])


class ValidityTest(unittest.TestCase):
    def test_each_validity_chain_refuses_with_the_cause_chained(self):
        cases = [  # wrapper whose entry is refused, the entry, what wraps an object of the checking type
            ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_ITable_E584A8BE", "get_AsIBulkTextFormattable",
             "p.Presentation().slides[0].shapes.add_table(0, 0, [1], [1])"),
            ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_CellColl_7A03B6CC", "get_Slide", "table.rows[0]"),
            ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_ICell_E5308196", "get_AsISlideComponent", "table.rows[0][0]"),
            ("Ostrel.WrpGen.Generic.SiApiEnumerable_81E9BF8B", "GetEnumerator", "table.rows"),
            ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_IBaseTab_3E8B413E", "get_BorderTop",
             "table.rows[0].row_format.get_effective()"),
        ]
        for wrapper, entry, make in cases:
            with self.subTest(wrapper):
                code = f"try:\n    {make}\nexcept TypeError as e:\n    print(e)\n    print(e.__cause__)\n"
                prelude = PRELUDE if make.startswith("table") else "import ostrel.pagora as p\n"
                lines, _ = scenario(code, prelude, OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=f"{wrapper}:{entry}")
                self.assertEqual(lines, [NOT_INITIALIZED, binding_text(wrapper, entry)])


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
