"""The contracts the generator writes on both sides: the callback tables of
api/callbacks.toml (the C++ arrays and the C# members that read them must
agree on every position) and the stand-in's adapter entry classes of
api/adapters.toml."""

import pathlib
import re
import tempfile
import unittest

from apigen_testing import ROOT, description, load_types  # first: it puts the generator on the path
from apigen import contract, loader, model
from apigen.emit_adapters_csharp import adapters_source

API = ROOT / "api"
CALLBACKS = contract.load(API)


def cpp_arrays(source):
    """The C++ arrays of the generated source: name -> the names they list, in order."""
    arrays = {}
    for name, body in re.findall(r"^void\* (\w+)\[\d+\] = \{\n(.*?)^\};", source, re.S | re.M):
        arrays[name] = re.findall(r"^    (?:reinterpret_cast<void\*>\(&)?(\w+)", body, re.M)
    return arrays


def cs_reads(source):
    """The C# members of the generated classes: (class, member) -> the table place and entry index they read,
    or (None, index) for a table registered alone."""
    reads = {}
    for cs_class, body in re.findall(r"partial class (\w+)\n    \{\n(.*?)^    \}", source, re.S | re.M):
        for member, place, index in re.findall(
                r"public static delegate\* unmanaged\[Cdecl\]<[^>]*> (\w+) =>\n\s*\([^)]*\)"
                r"PyCallbacks\.(?:StaticEntry\((\d+), |OwnEntry\(Table, )(\d+)", body):
            reads[(cs_class, member)] = (int(place) if place else None, int(index))
    return reads


class CallbackTablesTest(unittest.TestCase):
    def test_every_entry_sits_at_its_table_position_on_both_sides(self):
        arrays = cpp_arrays(contract.cpp_source(CALLBACKS))
        reads = cs_reads(contract.csharp_source(CALLBACKS))
        statics = CALLBACKS.static_tables
        self.assertEqual(arrays[CALLBACKS.table_of_tables], [t.cpp for t in statics])
        for table_ in CALLBACKS.tables:
            self.assertEqual(arrays[table_.cpp], [e.cpp for e in table_.entries], table_.name)
            place = statics.index(table_) if table_.is_static else None
            for index, entry in enumerate(table_.entries):
                self.assertEqual(reads[(table_.cs_class, entry.cs)], (place, index), entry.cs)
        self.assertEqual(len(reads), sum(len(t.entries) for t in CALLBACKS.tables))

    def test_the_table_of_tables_keeps_its_nine_places(self):
        # The managed side's order of the static tables, as the exchange service hands them over.
        self.assertEqual([t.name for t in CALLBACKS.static_tables],
                         ["read", "write", "buffer", "type-object", "iterator", "collection", "list", "sequence",
                          "raw-stream"])
        self.assertEqual([len(t.entries) for t in CALLBACKS.static_tables], [11, 14, 4, 1, 1, 11, 11, 3, 13])

    def test_a_table_that_answers_to_one_name_twice_is_refused(self):
        text = (API / loader.CALLBACKS_FILE).read_text(encoding="utf-8")
        cases = [
            ("a C# member twice in its class", text.replace('cs = "ListAdd"', 'cs = "ListGetItem"'), "ListGetItem twice"),
            ("a C++ function twice", text.replace('cpp = "fn_clbk_oseq_contains"', 'cpp = "fn_clbk_oseq_get_item"'),
             "fn_clbk_oseq_get_item is named twice"),
            ("a signature without types", text.replace('signature = "IntPtr, long"', 'signature = "IntPtr, "', 1),
             "is not 'parameter types, result'"),
        ]
        for label, broken, expected in cases:
            with self.subTest(label), tempfile.TemporaryDirectory() as folder:
                (pathlib.Path(folder) / loader.CALLBACKS_FILE).write_text(broken, encoding="utf-8")
                with self.assertRaises(model.DescriptionError) as caught:
                    contract.load(pathlib.Path(folder))
                self.assertIn(expected, str(caught.exception))


class AdapterEntriesTest(unittest.TestCase):
    def test_each_entry_class_gets_the_type_operations_of_its_form_and_its_refusals(self):
        api = load_types(description())
        source = adapters_source(api)
        classes = dict(re.findall(r"partial class (\w+)\n    \{\n(.*?)^    \}", source, re.S | re.M))
        expected_operations = {"interface": ["IsAssignable", "TypeOf", "CastTo", "CastAs"],
                               "class": ["IsAssignable", "TypeOf", "CastTo", "ReInterpretObj", "CastAs"]}
        managed = [a for a in api.adapters.values() if a.managed]
        self.assertEqual(sorted(classes), sorted(a.managed for a in managed))
        for adapter in managed:
            body = classes[adapter.managed]
            self.assertEqual(re.findall(r"int btp_(\w+)\(", body), expected_operations[adapter.casts], adapter.name)
            receiver = "VariantArg* source" if adapter.casts == "interface" else "IntPtr handle"
            self.assertIn(f"btp_IsAssignable({receiver})", body)
            self.assertIn(f"typeof(global::{adapter.interface})", body)
            self.assertEqual(re.findall(r"IntPtr (CreateInstanceFrom\w+)\(", body), [r.entry for r in adapter.refuses])
            for forward in adapter.forwards:
                self.assertIn(f"{forward.entry}({forward.parameters}) =>\n            {forward.body}(Name, ", body)

    def test_the_array_adapters_share_their_entry_set(self):
        adapters = load_types(description()).adapters
        array, array_list = adapters["_ArrayWrapper"], adapters["_ArrListWrapper"]
        self.assertIn("SqGetItem", [f.entry for f in array.forwards])
        self.assertEqual(array.forwards, array_list.forwards)
        self.assertEqual(array.refuses, array_list.refuses)
        sqlength = next(f for f in array.forwards if f.entry == "SqLength")
        self.assertEqual(sqlength.arguments(), "handle")
        sqgetitem = next(f for f in array.forwards if f.entry == "SqGetItem")
        self.assertEqual(sqgetitem.arguments(), "handle, index, outItem")

    def test_a_refusal_gives_what_or_the_message_and_casts_have_a_known_form(self):
        text = (API / loader.ADAPTERS_FILE).read_text(encoding="utf-8")
        cases = [
            ("both", text.replace('what = "lists over Python lists"',
                                  'what = "lists over Python lists", message = "no"'), "either what or message"),
            ("cast form", text.replace('casts = "class"', 'casts = "struct"', 1), "casts 'struct'"),
            ("entry set", text.replace('entries = "array"', 'entries = "arrays"', 1), "no entry set 'arrays'"),
        ]
        for label, broken, expected in cases:
            with self.subTest(label), tempfile.TemporaryDirectory() as folder:
                path = pathlib.Path(folder) / loader.ADAPTERS_FILE
                path.write_text(broken, encoding="utf-8")
                with self.assertRaises(model.DescriptionError) as caught:
                    loader._load_adapters(path)
                self.assertIn(expected, str(caught.exception))


if __name__ == "__main__":
    unittest.main()
