"""A table is a real grid: its rows and columns share their cells, merging sets
spans and splitting undoes them, row and column clones and removals keep the
grid and its merged blocks consistent, builders and line operations refuse
what makes no table, and a table comes back from its document."""

import unittest

import ostrel.pagora as p
from ostrel_testing import reopened
from slide_testing import new_table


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


if __name__ == "__main__":
    unittest.main()
