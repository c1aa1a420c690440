"""The contracts the generator writes on both sides: the callback tables of
api/callbacks.toml (the C++ arrays hold each function at the place and index
the C# member reads, every function has the signature its entry gives, and
entries are only ever appended) and the adapter table of api/adapters.toml
(what the entry classes it makes do is tested on the stand-in, in
tests/standin/test_adapter_entry_classes.py)."""

import pathlib
import subprocess
import tempfile
import unittest

from apigen_testing import ROOT, compiler, description, load_types  # first: it puts the generator on the path
from apigen import contract, loader, model

API = ROOT / "api"
CALLBACKS = contract.load(API)

# The contract as the managed side was built against it: each table's C# members in
# their order, the static tables in the order of the table of tables. A new entry or
# table goes at the end, and may be recorded here at the end; nothing recorded moves.
RECORDED_ENTRIES = {
    "object-API": ["GetNone", "XIncRef", "XDecRef"],
    "read": ["ReadString", "ReadBool", "ReadInteger", "ReadDouble", "ReadDecimal", "ReadDecimalTuple", "ReadDateTime",
             "ReadDate", "ReadTime", "ReadTimeSpan", "ReadGuid"],
    "write": ["WriteWrapper", "WriteBool", "WriteInt32", "WriteUInt32", "WriteInt64", "WriteUInt64", "WriteDouble",
              "WriteDecimal", "WriteDateTime", "WriteDateTimeOffset", "WriteTimeSpan", "WriteTimeZone", "WriteGuid",
              "WriteChar"],
    "buffer": ["BufferViewSize", "ClearBufferView", "TakeBufferView", "ReleaseBufferView"],
    "type-object": ["TryWriteWrapper"],
    "iterator": ["IterNext"],
    "collection": ["ListLength", "ListLongLength", "RemoveAt", "Clear", "SequenceLength", "SequenceLongLength",
                   "GetEnumerator", "ObjectLength", "CreateFastList", "CreateFastLongList", "GetUnicodeBytes"],
    "list": ["ListGetItem", "ListSetItem", "ListAdd", "ListInsert", "ListRemove", "ListContains", "ListIndexOf",
             "SetFastItem", "WriteListWrapper", "WriteArrayListWrapper", "WriteArrayWrapper"],
    "sequence": ["SequenceGetItem", "SequenceContains", "SequenceIndexOf"],
    "raw-stream": ["StreamWrite", "StreamWriteByte", "StreamRead", "StreamReadByte", "StreamSeek", "StreamTruncate",
                   "StreamFlush", "StreamClose", "StreamReadable", "StreamWritable", "StreamSeekable", "StreamTell",
                   "StreamLength"],
}
RECORDED_STATIC_TABLES = ["read", "write", "buffer", "type-object", "iterator", "collection", "list", "sequence",
                          "raw-stream"]


def moved_places(recorded_entries, recorded_statics, callbacks):
    """What of the recorded contract no longer stands at its place: a table or
    entry removed, moved, or with something inserted before it."""
    moved = []
    statics = [t.name for t in callbacks.static_tables]
    if statics[:len(recorded_statics)] != recorded_statics:
        moved.append(f"static tables {statics}")
    tables = {t.name: [e.cs for e in t.entries] for t in callbacks.tables}
    for name, recorded in recorded_entries.items():
        if tables.get(name, [])[:len(recorded)] != recorded:
            moved.append(f"{name} {tables.get(name)}")
    return moved


# A small contract and the functions it lists, declared in probe.h: a table
# registered alone and two static ones, an entry whose C++ types are not the
# first cpp_types gives.
PROBE_CONTRACT = """
table_of_tables = "m_probe_tables"

[cpp_types]
int = ["int32_t"]
long = ["int64_t"]
"long*" = ["int64_t*"]
IntPtr = ["PyObject*", "void*"]

[[tables]]
cpp = "m_probe_own_callbacks"
name = "own"
cs_class = "ProbeTable"
registration = "SetProbeCallbacks"
includes = ["probe.h"]
entries = [{ cpp = "fn_probe_none", cs = "None", signature = "IntPtr" }]

[[tables]]
cpp = "m_probe_read_callbacks"
name = "read"
cs_class = "ProbeTable"
registration = "static"
includes = ["probe.h"]
entries = [
  { cpp = "fn_probe_read", cs = "Read", signature = "IntPtr, long*, int" },
  { cpp = "fn_probe_length", cs = "Length", signature = "IntPtr, long" },
]

[[tables]]
cpp = "m_probe_write_callbacks"
name = "write"
cs_class = "ProbeTable"
registration = "static"
includes = ["probe.h"]
entries = [
  { cpp = "fn_probe_write", cs = "Write", signature = "IntPtr, long, IntPtr", cpp_signature = "void*, int64_t, PyObject*" },
]
"""
PROBE_FUNCTIONS = {
    "fn_probe_none": "PyObject* fn_probe_none()",
    "fn_probe_read": "int32_t fn_probe_read(PyObject* object, int64_t* target)",
    "fn_probe_length": "int64_t fn_probe_length(PyObject* object)",
    "fn_probe_write": "PyObject* fn_probe_write(void* handle, int64_t value)",
}


def write_probe(folder, callbacks, declarations):
    """The generated tables of `callbacks` and probe.h declaring (and probe.cpp defining) `declarations`."""
    (folder / contract.HEADER).write_text(contract.cpp_header(callbacks))
    (folder / contract.SOURCE).write_text(contract.cpp_source(callbacks))
    (folder / "probe.h").write_text("#pragma once\n#include <cstdint>\ntypedef struct _object PyObject;\n"
                                    + "".join(f"{d};\n" for d in declarations.values()))
    (folder / "probe.cpp").write_text('#include "probe.h"\n' + "".join(f"{d} {{ return {{}}; }}\n"
                                                                       for d in declarations.values()))


def compile_probe(folder, *sources, output=None):
    command = [compiler(), "-std=c++20", "-I", str(folder), *(str(folder / s) for s in sources)]
    command += ["-o", str(folder / output)] if output else ["-fsyntax-only"]
    return subprocess.run(command, capture_output=True, text=True, timeout=120)


def load_text(text):
    with tempfile.TemporaryDirectory() as folder:
        (pathlib.Path(folder) / loader.CALLBACKS_FILE).write_text(text, encoding="utf-8")
        return contract.load(pathlib.Path(folder))


class CallbackTablesTest(unittest.TestCase):
    def test_the_cpp_arrays_hold_each_function_where_its_csharp_member_reads_it(self):
        # The C# member of entry k of a static table reads index k of the table at the
        # table's place in the table of tables; of a table registered alone, index k of
        # the array registered. The program prints what each read finds.
        probe = load_text(PROBE_CONTRACT)
        known = ", ".join(f'{{reinterpret_cast<void*>(&{f}), "{f}"}}' for f in PROBE_FUNCTIONS)
        main = ["#include <cstdio>", '#include "callback_tables.h"', '#include "probe.h"',
                "struct Known { void* address; const char* name; };", f"static const Known known[] = {{{known}}};",
                "static const char* name_of(void* address) {",
                '    for (const Known& k : known) if (k.address == address) return k.name;', '    return "?";', "}",
                "int main() {", "    void** tables = static_cast<void**>(get_all_py_wrapper_callbacks());"]
        for t in probe.tables:
            place = probe.place(t)
            array = t.cpp if place is None else f"static_cast<void**>(tables[{place}])"
            main += [f'    std::printf("{e.cs} %s\\n", name_of({array}[{k}]));' for k, e in enumerate(t.entries)]
        main += ["}"]
        with tempfile.TemporaryDirectory() as name:
            folder = pathlib.Path(name)
            write_probe(folder, probe, PROBE_FUNCTIONS)
            (folder / "main.cpp").write_text("\n".join(main) + "\n")
            built = compile_probe(folder, contract.SOURCE, "probe.cpp", "main.cpp", output="probe")
            self.assertEqual(built.returncode, 0, built.stderr)
            found = subprocess.run([str(folder / "probe")], capture_output=True, text=True, timeout=60).stdout
        self.assertEqual(dict(line.split() for line in found.splitlines()),
                         {"None": "fn_probe_none", "Read": "fn_probe_read", "Length": "fn_probe_length",
                          "Write": "fn_probe_write"})

    def test_a_function_of_another_signature_than_its_entry_does_not_compile(self):
        cases = [
            ("as the entries give them", {}, None),
            ("a noexcept function", {"fn_probe_length": "int64_t fn_probe_length(PyObject* object) noexcept"}, None),
            ("a parameter of another width",
             {"fn_probe_read": "int32_t fn_probe_read(PyObject* object, int32_t* target)"},
             "fn_probe_read is not int32_t (*)(PyObject*, int64_t*), the signature of read entry Read"),
            ("another result", {"fn_probe_length": "int32_t fn_probe_length(PyObject* object)"},
             "fn_probe_length is not int64_t (*)(PyObject*)"),
            ("one parameter more",
             {"fn_probe_write": "PyObject* fn_probe_write(void* handle, int64_t value, int32_t flags)"},
             "fn_probe_write is not PyObject* (*)(void*, int64_t)"),
            ("an object where its cpp_signature has a handle",
             {"fn_probe_write": "PyObject* fn_probe_write(PyObject* handle, int64_t value)"},
             "fn_probe_write is not PyObject* (*)(void*, int64_t)"),
        ]
        probe = load_text(PROBE_CONTRACT)
        for label, changed, refusal in cases:
            with self.subTest(label), tempfile.TemporaryDirectory() as name:
                folder = pathlib.Path(name)
                write_probe(folder, probe, {**PROBE_FUNCTIONS, **changed})
                compiled = compile_probe(folder, contract.SOURCE)
                if refusal is None:
                    self.assertEqual(compiled.returncode, 0, compiled.stderr)
                else:
                    self.assertNotEqual(compiled.returncode, 0)
                    self.assertIn(f"static assertion failed: {refusal}", compiled.stderr)

    def test_entries_and_static_tables_are_only_appended(self):
        self.assertEqual(moved_places(RECORDED_ENTRIES, RECORDED_STATIC_TABLES, CALLBACKS), [])
        # What the check tells apart: an entry appended to a table of the table of tables and
        # a static table appended keep every place; an entry inserted, or one removed, do not.
        text = (API / loader.CALLBACKS_FILE).read_text(encoding="utf-8")
        last = '{ cpp = "fn_clbk_oseq_index_of", cs = "SequenceIndexOf", signature = "IntPtr, IntPtr, int" },'
        new = '{ cpp = "fn_clbk_oseq_count", cs = "SequenceCount", signature = "IntPtr, IntPtr, int" },'
        contains = '{ cpp = "fn_clbk_oseq_contains",'
        write_byte = '  { cpp = "fn_clbk_rawio_write_byte", cs = "StreamWriteByte", signature = "IntPtr, int, int" },\n'
        more = ('[[tables]]\ncpp = "m_py_more_callbacks"\nname = "more"\ncs_class = "PyProxyTables"\n'
                'registration = "static"\nentries = [{ cpp = "fn_more", cs = "More", signature = "int" }]\n\n')
        appended_entry = text.replace(last, f"{last}\n  {new}")
        appended_table = f"{text}\n{more}"
        inserted = text.replace(contains, f"{new}\n  {contains}")
        removed = text.replace(write_byte, "")
        table_inserted = text.replace("# Python raw streams.\n", more)
        cases = [("an entry appended", appended_entry, []), ("a static table appended", appended_table, []),
                 ("an entry inserted", inserted, ["sequence"]), ("an entry removed", removed, ["raw-stream"]),
                 ("a static table inserted", table_inserted, ["static"])]
        for label, changed, moved in cases:
            with self.subTest(label):
                self.assertNotEqual(changed, text)
                found = moved_places(RECORDED_ENTRIES, RECORDED_STATIC_TABLES, load_text(changed))
                self.assertEqual([m.split()[0] for m in found], moved)

    def test_a_table_that_answers_to_one_name_twice_is_refused(self):
        text = (API / loader.CALLBACKS_FILE).read_text(encoding="utf-8")
        cases = [
            ("a C# member twice in its class", text.replace('cs = "ListAdd"', 'cs = "ListGetItem"'), "ListGetItem twice"),
            ("a C++ function twice", text.replace('cpp = "fn_clbk_oseq_contains"', 'cpp = "fn_clbk_oseq_get_item"'),
             "fn_clbk_oseq_get_item is named twice"),
            ("a signature without types", text.replace('signature = "IntPtr, long"', 'signature = "IntPtr, "', 1),
             "is not 'parameter types, result'"),
            ("a C# type without a C++ type",
             text.replace('signature = "IntPtr, long"', 'signature = "IntPtr, nint"', 1),
             "ListLongLength: cpp_types has no C++ type for 'nint'"),
            ("a C++ type that does not stand for the C# one",
             text.replace('cpp_signature = "void*, int64_t, PyObject*"', 'cpp_signature = "void*, int32_t, PyObject*"', 1),
             "WriteWrapper: 'int32_t' does not stand for 'long', which cpp_types maps to int64_t"),
            ("a C++ signature of other places",
             text.replace('cpp_signature = "void*, int64_t, PyObject*"', 'cpp_signature = "void*, PyObject*"', 1),
             "WriteWrapper: cpp_signature 'void*, PyObject*' has 2 places, signature 'IntPtr, long, IntPtr' 3"),
        ]
        for label, broken, expected in cases:
            with self.subTest(label):
                self.assertNotEqual(broken, text)
                with self.assertRaises(model.DescriptionError) as caught:
                    load_text(broken)
                self.assertIn(expected, str(caught.exception))


class AdapterEntriesTest(unittest.TestCase):
    def test_the_array_adapters_share_their_entry_set(self):
        adapters = load_types(description()).adapters
        array, array_list = adapters["_ArrayWrapper"], adapters["_ArrListWrapper"]
        self.assertIn("SqGetItem", [f.entry for f in array.forwards])
        self.assertEqual(array_list.forwards[:len(array.forwards)], array.forwards)  # the array list's own follow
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
