"""The name each entry that is no member of its own gives its call.

An entry call is named as Python calls what the entry serves (UndoLog.Run;
a busy deck's refusal names the call that holds it so): a member names its
call by the member's name, and every other entry by the name the generator
writes beside it: an adapter's entries (api/adapters.toml), the generic
collection wrappers' entries (tools/apigen/generic_forms.py), and the type
operations and indexers of the generated types (tools/apigen/entries.py).
Each such name is one Python finds on the type the entry serves.
"""

import unittest

import ostrel.pagora as pagora
from api_description import module_object
from apigen_testing import ROOT  # first: it puts the generator on the path
from apigen import elements, entries, generic_forms, loader, names

API = loader.load(ROOT / "api")


def python_type(declared):
    """The Python type of a generated type or enumeration."""
    return module_object(pagora, names.python_full_name(declared))


def adapter_rows():
    interop = pagora._wrpgen._interop
    return [(getattr(interop, a.name), f.entry, f.python) for a in API.adapters.values() for f in a.forwards]


def generic_rows():
    """The entries of each generic wrapper kind that has a type of its own (the kinds taken as mixins have none)."""
    generic, rows = pagora._wrpgen._generic, []
    for e in elements.load(ROOT / "api", API).elements:
        for kind in set(e.hosts()) & set(generic_forms.TYPE_STEMS):
            wrapper = getattr(generic, generic_forms.type_attribute(e.id, kind), None)
            if wrapper is not None:
                rows += [(wrapper, entry.name, entry.python) for entry in generic_forms.host_entries(e, kind)
                         if entry.python]
    return rows


def operation_rows():
    rows = []
    for t in API.types:
        for entry in entries.indexer_entries(t) + entries.type_operation_entries(t.kind):
            rows.append((python_type(t), entry.name, entries.OPERATION_NAMES[entry.name]))
    for e in API.enums:
        rows += [(python_type(e), entry.name, entries.OPERATION_NAMES[entry.name])
                 for entry in entries.enum_entries(e)]
    return rows


class EntryCallNamesTest(unittest.TestCase):
    def test_each_name_is_a_member_of_the_python_type_the_entry_serves(self):
        for kind, rows in [("adapter", adapter_rows()), ("generic", generic_rows()), ("operation", operation_rows())]:
            with self.subTest(kind):
                self.assertTrue(rows)
            for served, entry, python in rows:
                with self.subTest(kind, type=served.__name__, entry=entry):
                    self.assertTrue(hasattr(served, python), python)


if __name__ == "__main__":
    unittest.main()
