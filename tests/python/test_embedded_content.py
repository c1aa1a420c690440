"""Embedded content and import through the module: the positioned string
value type, ink objects with their traces and brushes (read back from a
document that holds them), the workbooks' and the workbook importer's
overloads and argument checks, only managed resource resolvers passing, the
PDF import options, the spreadsheet cell exceptions, a failed binding per
validity chain and loops that must not leak (what the stand-in reads from
workbooks and resolves is in tests/standin/test_workbooks_and_resolvers.py)."""

import io
import json
import unittest

import ostrel.pagora as p
import ostrel.solenx as sx
from leak_check import LeakCheckMixin
from ostrel_testing import Folder, RefusedCasesMixin, entries, run_journaled
from workbook_testing import workbook_bytes

ink = p.ink
excel = p.excel
importing = p.importing
spreadsheet = p.spreadsheet

def scenario(code, **env):
    return run_journaled("import io, json\nimport ostrel.pagora as p\n" + code, **env)


class PositionedStringTest(unittest.TestCase):
    def test_a_value_with_value_equality(self):
        first, second = p.PositionedString(), p.PositionedString()
        first.key, first.value = 3, "Chart"
        second.key, second.value = 3, "Chart"
        self.assertEqual((first.key, first.value), (3, "Chart"))
        self.assertTrue(first == second and not first != second and first is not second)
        self.assertEqual(hash(first), hash(second))
        self.assertEqual(str(first), "[3, Chart]")
        self.assertEqual(repr(first), str(first))
        second.value = "chart"
        self.assertNotEqual(first, second)
        same = p.PositionedString()
        same.key, same.value = 3, "Chart"
        self.assertTrue(first == same and not first != same)
        self.assertFalse(first == 3)
        with self.assertRaises(TypeError):
            first < second
        first.value = None
        self.assertIsNone(first.value)
        for name, value, error, text in [("key", True, TypeError, "integer argument expected, got 'bool'"),
                                         ("key", 2**31, OverflowError, "value '2147483648' is out of the INT32 range"),
                                         ("value", 5, TypeError, "can't build String from 'int'")]:
            with self.assertRaisesRegex(error, f"^{text}$"):
                setattr(first, name, value)
        with self.assertRaises(TypeError):
            del first.key
        self.assertEqual(first.key, 3)

    def test_construction_casts_and_the_value_marker(self):
        with self.assertRaises(TypeError):
            p.PositionedString(1)
        with self.assertRaises(TypeError):
            p.PositionedString(key=1)
        value = p.PositionedString()
        self.assertIs(p.PositionedString.__dict__["_ostrel_clr_host"], Ellipsis)
        self.assertNotIn("_additional_interfaces", p.PositionedString.__dict__)
        self.assertEqual(p.Presentation._cast_as(value).code, 0)
        self.assertNotEqual(p.PositionedString._cast_as(value).code, 0)
        self.assertIs(p.PositionedString._is_assignable(value), True)
        self.assertIs(p.PositionedString._is_assignable(5), False)
        self.assertEqual(value._cast_from(object()).code, 0)


class OleModuleTest(unittest.TestCase):
    def test_the_dom_package_carries_the_ole_module(self):
        dom, ole = p.dom, p.dom.ole
        self.assertEqual((dom.__package__, dom.__path__, ole.__package__), ("ostrel.pagora.dom", [], "ostrel.pagora.dom"))
        self.assertFalse(hasattr(ole, "__path__"))
        self.assertEqual({name for name in vars(dom) if not name.startswith("__")}, {"ole"})
        self.assertEqual(ole.OleEmbeddedDataInfo._cast_as(p.PositionedString()).code, 0)
        self.assertEqual(ole.OleEmbeddedDataInfo._cast_as(object()).code, 0)


def deck_with_ink():
    """A presentation read back from a stand-in document whose first slide holds an ink object of two traces
    (the library gets ink from documents only)."""
    deck = p.Presentation()
    deck.slides[0].shapes.clear()  # the slide without its placeholders (a document leaves its empty collection out)
    stream = io.BytesIO()
    deck.save(stream, p.export.SaveFormat.PPTX)
    document = json.loads(stream.getvalue())

    def brush(argb, size, effect):
        properties = {"Color": {"color": argb}, "Size": {"sizef": [str(size), str(size)]}}
        if effect is not None:
            properties["InkEffect"] = {"enum": "Ostrel.Pagora.Ink.InkEffectType", "value": effect}
        return {"type": "Ostrel.Pagora.Ink.InkBrush", "properties": properties}

    def trace(brush_node, points):
        return {"type": "Ostrel.Pagora.Ink.InkTrace",
                "properties": {"Brush": brush_node, "Points": {"array": [{"pointf": [str(x), str(y)]} for x, y in points]}}}

    ink_node = {"type": "Ostrel.Pagora.Ink.Ink",
                "properties": {"Name": "Signature", "X": {"float": "5"}, "Y": {"float": "6"}},
                "items": [trace(brush(-65536, 3, 2), [(0, 0), (10, 5), (20, 0)]), trace(brush(-16777216, 1, None), [])]}
    actions_node = {"type": "Ostrel.Pagora.Ink.InkActions", "properties": {"Name": "Actions"}}

    def find(node, kind):
        if isinstance(node, dict):
            if node.get("type") == kind:
                return node
            node = list(node.values())
        if isinstance(node, list):
            for item in node:
                found = find(item, kind)
                if found:
                    return found
        return None

    # The slide's own collection (masters and layouts have theirs too).
    slide = find(document["presentation"], "Slide")
    shapes = slide.setdefault("properties", {}).setdefault("Shapes", {"type": "ShapeCollection"})
    shapes.setdefault("items", []).extend([ink_node, actions_node])
    return p.Presentation(io.BytesIO(json.dumps(document).encode()))


class InkTest(unittest.TestCase):
    def test_ink_from_a_document_holds_traces_and_brushes(self):
        deck = deck_with_ink()
        drawing, actions = list(deck.slides[0].shapes)
        self.assertIs(type(drawing), ink.Ink)
        self.assertIsInstance(drawing, p.GraphicalObject)
        self.assertIs(type(actions), ink.InkActions)
        self.assertEqual((drawing.name, drawing.x, drawing.y), ("Signature", 5, 6))
        traces = drawing.traces
        self.assertEqual(type(traces).__name__, "_ArrayWrapper_F4EF5B53")
        self.assertEqual(len(traces), 2)
        first, second = traces
        self.assertIs(type(first), ink.InkTrace)
        self.assertEqual(type(first.points).__name__, "_ArrayWrapper_2A1D6ECF")
        self.assertEqual(list(first.points), [sx.PointF(0, 0), sx.PointF(10, 5), sx.PointF(20, 0)])
        self.assertEqual(len(second.points), 0)
        brush = first.brush
        self.assertIs(type(brush), ink.InkBrush)
        self.assertEqual((brush.color, brush.size), (sx.Color.from_argb(255, 255, 0, 0), sx.SizeF(3, 3)))
        self.assertIs(brush.ink_effect, ink.InkEffectType.GOLD)
        self.assertIs(second.brush.ink_effect, ink.InkEffectType.NOT_DEFINED)
        brush.size = sx.SizeF(4, 5)
        self.assertEqual(first.brush.size, sx.SizeF(4, 5))
        with self.assertRaises(AttributeError):
            brush.ink_effect = ink.InkEffectType.LAVA
        with self.assertRaises(TypeError):
            del brush.color
        self.assertEqual(first.brush.size, sx.SizeF(4, 5))
        view = drawing.as_i_graphical_object
        self.assertTrue(type(view) is ink.Ink and view == drawing)
        self.assertIs(type(ink.IInk._cast_to(drawing).value.traces[0]), ink.InkTrace)
        traces[1] = traces[0]
        with self.assertRaisesRegex(TypeError, "can't build IInkTrace value from 'int'"):
            traces[0] = 5
        self.assertEqual(deck.slides[0].shapes[0].name, "Signature")

    def test_static_effect_images_and_the_enumeration(self):
        lines, calls = scenario(
            "ink = p.ink\nimage = p.Images.from_stream(io.BytesIO(b'x'))\n"
            "print(ink.Ink.register_ink_effect_image(ink.InkEffectType.GOLD, None))\n"
            "ink.Ink.register_ink_effect_image(effect_type=ink.InkEffectType.GALAXY, image=image)\n"
            "ink.Ink.unregister_ink_effect_image(effect_type=ink.InkEffectType.LAVA)\n"
            "for call in (lambda: ink.Ink.register_ink_effect_image(2, None),\n"
            "             lambda: ink.Ink.register_ink_effect_image(ink.InkEffectType.GOLD, 'x'),\n"
            "             lambda: ink.Ink.unregister_ink_effect_image(p.ShapeType.RECTANGLE)):\n"
            "    try:\n        call()\n    except TypeError as e:\n        print(e)\n"
            "try:\n    ink.Ink.register_ink_effect_image(ink.InkEffectType.NOT_DEFINED, None)\n"
            "except RuntimeError as e:\n    print(str(e).split(':')[0])\n")
        self.assertEqual(lines, ["None", "can't build InkEffectType value from 'int'", "can't build IImage value from 'str'",
                                 "can't build InkEffectType value from 'ShapeType'",
                                 "Proxy error(System.ArgumentOutOfRangeException)"])
        self.assertEqual([line.split(" ", 1)[1] for line in calls if "InkEffectImage" in line],
                         ["effect_type=GOLD image=<null>", "effect_type=GALAXY image=<Ostrel.StandIn.Unregistered.IImageImpl>",
                          "effect_type=LAVA", "effect_type=NOT_DEFINED image=<null>"])
        self.assertEqual(entries(calls, "WrpCs_Ink_D40F6136"),
                         ["call_000_RegisterInkEffectImage", "call_000_RegisterInkEffectImage",
                          "call_000_UnregisterInkEffectImage", "call_000_RegisterInkEffectImage"])
        self.assertIs(ink.InkEffectType(-1), ink.InkEffectType.NOT_DEFINED)
        self.assertEqual(ink.InkEffectType.SILVER, 7)
        self.assertFalse(hasattr(ink.IInk, "register_ink_effect_image"))
        self.assertNotIn("shape_lock", ink.Ink.__dict__)
        for name in ("Ink", "IInk", "InkActions", "IInkActions", "InkTrace", "IInkTrace", "InkBrush", "IInkBrush"):
            with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
                getattr(ink, name)()


class WorkbookTest(unittest.TestCase):
    def test_workbook_results_refuse_what_they_cannot_take(self):
        book = excel.ExcelDataWorkbook(stream=io.BytesIO(workbook_bytes()))
        with self.assertRaisesRegex(TypeError, "can't build PositionedString value from 'NoneType'"):
            book.get_charts_from_worksheet("Sales").append(None)
        with self.assertRaisesRegex(AttributeError, "not writable|read-only"):
            book.get_cell(0, 1, 1).row = 3

    def test_constructor_forms(self):
        with self.assertRaises(TypeError) as caught:
            excel.ExcelDataWorkbook(5)
        self.assertEqual(caught.exception.args, (["can't build String from 'int'", "can't build Stream from 'int'"],))
        for name in ("ExcelDataCell", "IExcelDataCell", "IExcelDataWorkbook"):
            with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
                getattr(excel, name)()

    def test_get_cell_overloads_and_their_failures(self):
        lines, calls = scenario(
            f"book = p.excel.ExcelDataWorkbook(io.BytesIO({workbook_bytes()!r}))\n"
            "book.get_cell(0, 1, 2)\nbook.get_cell('Sales', 1, 2)\nbook.get_cell(0, 'C2')\nbook.get_cell('Notes', 'B2')\n"
            "book.get_cell(worksheet_name='Sales', cell_name='A1')\n"
            "try:\n    book.get_cell(None, 1, 2)\nexcept RuntimeError as e:\n    print(str(e).split(':')[0])\n"
            "for call in (lambda: book.get_cell(True, 1, 2), lambda: book.get_cells('A1', 1), lambda: book.get_worksheet_names(1)):\n"
            "    try:\n        call()\n    except TypeError as e:\n        print(e.args[0] if isinstance(e.args[0], list) else e)\n")
        self.assertEqual(lines[0], "Proxy error(System.ArgumentNullException)")
        self.assertEqual(lines[1], str(["integer argument expected, got 'bool'", "can't build String from 'bool'",
                                        "function takes at most 2 arguments (3 given)",
                                        "function takes at most 2 arguments (3 given)"]))
        self.assertEqual(lines[2], "can't build bool from 'int'")
        self.assertIn("takes no arguments", lines[3])
        got = [line.split(" ", 1)[0].split(".", 1)[1] + " " + line.split(" ", 2)[2] for line in calls if "_GetCell" in line]
        self.assertEqual(got, ["call_000_GetCell worksheet_index=0 row=1 column=2",
                               "call_001_GetCell worksheet_name=Sales row=1 column=2",
                               "call_002_GetCell worksheet_index=0 cell_name=C2",
                               "call_003_GetCell worksheet_name=Notes cell_name=B2",
                               "call_003_GetCell worksheet_name=Sales cell_name=A1",
                               "call_001_GetCell worksheet_name=<null> row=1 column=2"])

class ImporterTest(unittest.TestCase):
    def test_chart_forms_reach_their_entries_and_add_named_charts(self):
        folder = Folder(self)
        path = folder.write("book.json", workbook_bytes())
        deck = p.Presentation()
        shapes = deck.slides[0].shapes
        shapes.clear()  # the title slide's placeholders
        book = excel.ExcelDataWorkbook(path)
        add = importing.ExcelWorkbookImporter.add_chart_from_workbook
        made = [add(shapes, 10, 20, book, "Sales", 0, True),
                add(shapes, 10.5, 20, book, "Sales", "Trend", False),
                add(shapes, 0, 0, io.BytesIO(workbook_bytes()), "Sales", "Sold fruit", True),
                add(shapes, 0, 0, path, "Sales", "Trend", embed_workbook=False)]
        self.assertEqual([type(chart) for chart in made], [p.charts.Chart] * 4)
        self.assertEqual([chart.name for chart in made], ["Sold fruit", "Trend", "Sold fruit", "Trend"])
        self.assertEqual([chart.type for chart in made[:2]], [p.charts.ChartType.PIE, p.charts.ChartType.CLUSTERED_COLUMN])
        self.assertEqual((made[1].x, made[1].y), (10.5, 20))
        self.assertEqual(list(shapes), made)
        self.assertEqual(made[0].chart_data.read_workbook_stream().read(), workbook_bytes())
        self.assertEqual(made[3].chart_data.external_workbook_path, path)
        for call, count in [(lambda: add(shapes, 0, 0, io.BytesIO(workbook_bytes()), "Sales", 0, True), 4),
                            (lambda: add(shapes, 0, 0, workbook_path=path, worksheet_name="Sales", chart_name="Trend",
                                         embed_all_workbook=True), 4),
                            (lambda: add(shapes, True, 0, book, "Sales", 0, True), 4)]:
            with self.assertRaises(TypeError) as caught:
                call()
            self.assertEqual(len(caught.exception.args[0]), count)
        self.assertIn("numeric argument expected, got 'bool'", caught.exception.args[0][0])
        with self.assertRaisesRegex(RuntimeError, "ArgumentOutOfRangeException"):
            add(shapes, 0, 0, book, "Sales", 5, True)
        self.assertEqual(len(shapes), 4)

    def test_overload_dispatch_in_the_journal(self):
        folder = Folder(self)
        path = folder.write("book.json", workbook_bytes())
        _, calls = scenario(
            f"path = {path!r}\ndata = {workbook_bytes()!r}\nimporter = p.importing.ExcelWorkbookImporter\n"
            "shapes = p.Presentation().slides[0].shapes\nbook = p.excel.ExcelDataWorkbook(path)\n"
            "importer.add_chart_from_workbook(shapes, 1, 2, book, 'Sales', 0, True)\n"
            "importer.add_chart_from_workbook(shapes, 1, 2, book, 'Sales', 'Trend', False)\n"
            "importer.add_chart_from_workbook(shapes, 1, 2, io.BytesIO(data), 'Sales', 'Trend', False)\n"
            "importer.add_chart_from_workbook(shapes, 1, 2, path, 'Sales', 'Trend', True)\n"
            "importer.add_table_from_workbook(shapes, 1, 2, book, 'Sales', 'A1:B2')\n"
            "importer.add_table_from_workbook(shapes, 1, 2, path, 'Notes', 'B2')\n"
            "importer.add_table_from_workbook(shapes, 1, 2, io.BytesIO(data), 'Sales', 'A1')\n")
        self.assertEqual(entries(calls, "WrpCs_ExcelWor_ECA5A30A"),
                         [f"call_00{n}_AddChartFromWorkbook" for n in range(4)] + [f"call_00{n}_AddTableFromWorkbook" for n in range(3)])
        self.assertFalse([line for line in calls if "IExcelDa_4D3D4B52.btp_IsAssignable" in line])
        first = next(line for line in calls if "call_000_AddChartFromWorkbook" in line)
        self.assertEqual(first.split(" ", 1)[1], "shapes=<Ostrel.Pagora.ShapeCollection> x=1 y=2 "
                         "workbook=<Ostrel.Pagora.Excel.ExcelDataWorkbook> worksheet_name=Sales chart_index=0 embed_all_workbook=True")

    def test_table_arguments_are_checked_before_the_call(self):
        shapes = p.Presentation().slides[0].shapes
        with self.assertRaises(TypeError) as caught:
            importing.ExcelWorkbookImporter.add_table_from_workbook(shapes, 0, 0, 5, "Sales", "A1")
        self.assertEqual(len(caught.exception.args[0]), 3)

    def test_the_importer_is_a_static_class(self):
        importer = importing.ExcelWorkbookImporter
        with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
            importer()
        self.assertIs(importer._is_assignable(p.Presentation()), False)
        self.assertEqual(importer._cast_as(p.Presentation()).code, 0)
        with self.assertRaisesRegex(TypeError, "cannot convert from  'int' to 'ostrel.pagora.importing.ExcelWorkbookImporter'"):
            importer._reinterpret_obj(1)


class ResolverTest(unittest.TestCase):
    def test_only_managed_resolvers_pass(self):
        class Lookalike:
            def resolve_uri(self, base_uri, relative_uri):
                return relative_uri

            def get_entity(self, absolute_uri):
                return None

        deck = p.Presentation()
        with self.assertRaisesRegex(TypeError, "can't build IExternalResourceResolver value from 'Lookalike'"):
            deck.slides.add_from_html("<p>x</p>", Lookalike(), "")
        deck.slides.add_from_html("<p>x</p>", importing.HtmlExternalResolver(), "")
        with self.assertRaises(TypeError):
            type("Sub", (importing.ExternalResourceResolver,), {})
        for make in (importing.ExternalResourceResolver, importing.HtmlExternalResolver, importing.PdfImportOptions):
            with self.assertRaises(TypeError):
                make(1)
        for name in ("IExternalResourceResolver", "IHtmlExternalResolver"):
            with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
                getattr(importing, name)()

    def test_pdf_import_options(self):
        options = importing.PdfImportOptions()
        self.assertIs(options.detect_tables, False)
        options.detect_tables = True
        with self.assertRaisesRegex(TypeError, "^can't build bool from 'int'$"):
            options.detect_tables = 1
        with self.assertRaises(TypeError):
            del options.detect_tables
        self.assertIs(options.detect_tables, True)


class CellExceptionTest(unittest.TestCase):
    def test_constructors_members_and_bases(self):
        lines, calls = scenario(
            "s = p.spreadsheet\n"
            "a = s.CellCircularReferenceException()\nb = s.CellInvalidFormulaException('bad formula')\n"
            "c = s.CellInvalidReferenceException(message='bad', reference='Sheet1!A1')\n"
            "d = s.CellUnsupportedDataException(None)\n"
            "print(c.reference, b.reference, str(b))\n"
            "for call in (lambda: s.CellInvalidFormulaException(reference='A1'), lambda: s.CellUnsupportedDataException('a', 'b'),\n"
            "             lambda: s.CellCircularReferenceException(1)):\n"
            "    try:\n        call()\n    except TypeError as e:\n        print(len(e.args[0]), e.args[0][1])\n")
        self.assertEqual(lines, ["Sheet1!A1 None Ostrel.Pagora.Spreadsheet.CellInvalidFormulaException: bad formula",
                                 "3 function missing required argument 'message' (pos 1)",
                                 "2 function takes at most 1 argument (2 given)",
                                 "3 can't build String from 'int'"])
        self.assertEqual([line.split(" ", 1)[0].split(".")[1] for line in calls if ".ctor_" in line],
                         ["ctor_000_CellCircularReferenceException", "ctor_001_CellInvalidFormulaException",
                          "ctor_002_CellInvalidReferenceException", "ctor_001_CellUnsupportedDataException"])
        made = spreadsheet.CellInvalidReferenceException("m", "r")
        for base in (p.PptxEditException, p.PptxException, p.OOXMLException):
            self.assertIsInstance(made, base)
        self.assertNotIsInstance(made, BaseException)
        with self.assertRaises(TypeError):
            raise made
        with self.assertRaises(AttributeError):
            spreadsheet.CellUnsupportedDataException().reference
        with self.assertRaises(AttributeError):
            made.reference = "x"


class BindingFailureTest(RefusedCasesMixin, unittest.TestCase):
    """One type of each validity chain of these Parts, its own binding or one it depends on refused."""

    NS = "WrpNs_Ostrel.WrpNs_Pagora."
    CASES = [
        (NS + "WrpCs_Position_4FF63567:set_Value", "p.PositionedString()", "own"),
        (NS + "WrpNs_Ink.WrpCs_IInk_1D75C513:get_AsIGraphicalObject", "p.ink.Ink._type_of()", "get_AsIGraphicalObject"),
        (NS + "WrpNs_Ink.WrpCs_Ink_D40F6136:get_Traces", "p.ink.Ink.unregister_ink_effect_image(p.ink.InkEffectType.GOLD)", "own"),
        (NS + "WrpNs_Ink.WrpCs_InkEffec_E345B78C:btp_GetType", "p.ink.InkEffectType.GOLD.get_type()", "own"),
        (NS + "WrpNs_Excel.WrpCs_ExcelDat_5C5F6571:call_000_GetCells", "p.excel.ExcelDataWorkbook(None)", "own"),
        (NS + "WrpNs_Import.WrpCs_IExterna_4973DF85:btp_IsAssignable", "p.importing.IHtmlExternalResolver._type_of()",
         "btp_IsAssignable"),
        (NS + "WrpNs_Import.WrpCs_IHtmlExt_D6EB29B3:get_AsIExternalResourceResolver", "p.importing.HtmlExternalResolver()",
         "get_AsIExternalResourceResolver"),
        (NS + "WrpNs_Import.WrpCs_ExcelWor_ECA5A30A:call_002_AddTableFromWorkbook",
         "p.importing.ExcelWorkbookImporter.add_table_from_workbook(None, 0, 0, None, None, None)", "own"),
        (NS + "WrpCs_OOXMLExc_1C2B514D:btp_TypeOf", "p.spreadsheet.CellUnsupportedDataException()", "btp_TypeOf"),
    ]

    def test_each_chain_refuses_with_the_binding_text(self):
        self.check_refused_cases()


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_workbook_and_value_loops_do_not_leak(self):
        data = workbook_bytes()
        book = excel.ExcelDataWorkbook(io.BytesIO(data))
        resolver = importing.HtmlExternalResolver()

        def round_trip():
            book.get_cell(0, "B2").value, list(book.get_cells("A1:B3", True)), book.get_charts_from_worksheet("Sales")[0]
            value = p.PositionedString()
            value.value = "x"
            hash(value), value == value, str(value)
            resolver.get_entity("data:,x")
            try:
                excel.ExcelDataWorkbook(io.BytesIO(b"{}"))
            except RuntimeError:
                pass

        self.assertNoLeak(round_trip, rounds=300, warmup=100, max_rss_kib=16384)


if __name__ == "__main__":
    unittest.main()
