"""What the managed stand-in reads from its own workbook files and resolves:
a workbook from a file or a stream answering for its cells, worksheets and
charts, bad workbooks and addresses refused, the importer's tables taking
the values of a range, and resource resolvers that resolve as text and open
data URIs only."""

import io
import json
import unittest

import ostrel.pagora as p
from ostrel_testing import Folder
from workbook_testing import WORKBOOK, workbook_bytes

excel = p.excel
importing = p.importing


class WorkbookTest(unittest.TestCase):
    def test_a_workbook_from_a_file_or_stream_answers_for_its_cells(self):
        folder = Folder(self)
        by_path = excel.ExcelDataWorkbook(folder.write("book.json", workbook_bytes()))
        by_stream = excel.ExcelDataWorkbook(stream=io.BytesIO(workbook_bytes()))
        for book in (by_path, by_stream):
            cell = book.get_cell(0, 1, 1)
            self.assertIs(type(cell), excel.ExcelDataCell)
            self.assertNotIsInstance(cell, excel.IExcelDataCell)
            self.assertEqual((cell.value, cell.name, cell.row, cell.column), (12.0, "B2", 1, 1))
            self.assertEqual(book.get_cell("Sales", 2, 2).value, True)
            self.assertEqual(book.get_cell(0, "A4").value, "=SUM(B2:B3)")
            self.assertEqual(book.get_cell("Notes", "B2").value, "checked")
            self.assertIsNone(book.get_cell(1, 0, 0).value)
            self.assertEqual(list(book.get_worksheet_names()), ["Sales", "Notes"])
        cells = by_path.get_cells("Sales!A1:B3", True)
        self.assertEqual(type(cells).__name__, "_ReadOnlyColWrapper_0B992FAE")
        self.assertEqual([c.value for c in cells], ["Fruit", "Sold", "Apples", 12.0])
        self.assertEqual([c.name for c in by_path.get_cells("A3:B3", False)], ["A3", "B3"])
        charts = by_path.get_charts_from_worksheet("Sales")
        self.assertEqual(type(charts).__name__, "_IListWrapper_4FF63567")
        self.assertEqual([(c.key, c.value) for c in charts], [(0, "Sold fruit"), (1, "Trend")])
        expected = p.PositionedString()
        expected.key, expected.value = 1, "Trend"
        self.assertEqual(charts[1], expected)
        self.assertIn(expected, charts)

    def test_bad_workbooks_and_addresses_are_refused(self):
        folder = Folder(self)
        for make in (lambda: excel.ExcelDataWorkbook(None), lambda: excel.ExcelDataWorkbook(stream=None)):
            with self.assertRaisesRegex(RuntimeError, "ArgumentNullException"):
                make()
        bad = {
            "not JSON": b"\x00\xffnot json",
            "another format": json.dumps({"format": "something else", "version": 1}).encode(),
            "a later version": json.dumps({**WORKBOOK, "version": 2}).encode(),
            "no worksheets": json.dumps({**WORKBOOK, "worksheets": []}).encode(),
            "a bad cell name": json.dumps({**WORKBOOK, "worksheets": [{"name": "S", "cells": {"1A": 1}}]}).encode(),
            "a list as a value": json.dumps({**WORKBOOK, "worksheets": [{"name": "S", "cells": {"A1": [1]}}]}).encode(),
            "deep nesting": b'{"format": ' + b"[" * 5000 + b"]" * 5000 + b"}",
            "a name twice": json.dumps({**WORKBOOK, "worksheets": [{"name": "S"}, {"name": "S"}]}).encode(),
            "a bad chart type": json.dumps({**WORKBOOK, "worksheets": [{"name": "S", "charts": [{"name": "c", "type": "3"}]}]}).encode(),
            "a repeated member": b'{"format": "ostrel.pagora stand-in workbook", "version": 1, "worksheets": '
                                 b'[{"name": "S", "cells": {"A1": 1, "A1": 2}}]}',
        }
        for name, data in bad.items():
            with self.subTest(name):
                with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.IO.InvalidDataException\)"):
                    excel.ExcelDataWorkbook(io.BytesIO(data))
                with self.assertRaisesRegex(RuntimeError, "InvalidDataException"):
                    excel.ExcelDataWorkbook(folder.write("bad.json", data))
        with self.assertRaisesRegex(RuntimeError, "never fetches"):
            excel.ExcelDataWorkbook("https://example.invalid/book.json")
        book = excel.ExcelDataWorkbook(io.BytesIO(workbook_bytes()))
        for call, error in [(lambda: book.get_cell(2, 0, 0), "ArgumentOutOfRangeException"),
                            (lambda: book.get_cell("Nothing", 0, 0), "ArgumentException"),
                            (lambda: book.get_cell(0, -1, 0), "ArgumentOutOfRangeException"),
                            (lambda: book.get_cell(0, "B0"), "ArgumentException"),
                            (lambda: book.get_cells("A1:Z9999", False), "ArgumentException")]:
            with self.assertRaisesRegex(RuntimeError, error):
                call()


class ImporterTest(unittest.TestCase):
    def test_tables_take_the_values_of_the_range(self):
        deck = p.Presentation()
        shapes = deck.slides[0].shapes
        book = excel.ExcelDataWorkbook(io.BytesIO(workbook_bytes()))
        table = importing.ExcelWorkbookImporter.add_table_from_workbook(shapes, 5, 6, book, "Sales", "A1:C3")
        self.assertIs(type(table), p.Table)
        self.assertEqual((table.x, table.y, len(table.rows), len(table.columns)), (5, 6, 3, 3))
        self.assertEqual([[cell.text_frame.text for cell in row] for row in table.rows],
                         [["Fruit", "Sold", ""], ["Apples", "12", ""], ["Pears", "7.5", "TRUE"]])


class ResolverTest(unittest.TestCase):
    def test_resolvers_resolve_as_text_and_open_data_uris_only(self):
        for resolver in (importing.ExternalResourceResolver(), importing.HtmlExternalResolver(),
                         importing.HtmlExternalResolver().as_i_external_resource_resolver):
            with self.subTest(type(resolver).__name__):
                self.assertEqual(resolver.resolve_uri("https://example.invalid/a/b.html", "../c.png"),
                                 "https://example.invalid/c.png")
                self.assertEqual(resolver.resolve_uri(None, "d.png"), "d.png")
                stream = resolver.get_entity("data:text/plain;base64,aGVsbG8=")
                self.assertIsInstance(stream, p._wrpgen._interop._StreamWrapper)
                self.assertEqual(stream.read(), b"hello")
                self.assertEqual(resolver.get_entity("data:,a%20b").read(), b"a b")
                for uri, text in [("https://example.invalid/x.png", "never fetches"), ("file:///etc/passwd", "never opens"),
                                  ("/etc/passwd", "never opens"), ("ftp://example.invalid/x", "never fetches")]:
                    with self.assertRaisesRegex(RuntimeError, text):
                        resolver.get_entity(uri)
        self.assertIs(type(importing.HtmlExternalResolver().as_i_external_resource_resolver), importing.HtmlExternalResolver)


if __name__ == "__main__":
    unittest.main()
