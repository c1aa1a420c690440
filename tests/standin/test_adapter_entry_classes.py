"""The adapters' entry classes the generator writes into the stand-in from
api/adapters.toml, bound as the module binds them: each class answers the
type operations of its cast form and the entries it forwards, and each entry
it refuses raises the refusal in Python and keeps no reference."""

import ctypes
import sys
import unittest

import ostrel.pagora  # noqa: F401 - starts the runtime the entries are bound in
from apigen_testing import description, load_types  # first: it puts the generator on the path
from ostrel_testing import INTEROP, bind_entry

ADAPTERS = [a for a in load_types(description()).adapters.values() if a.managed]
# The type operations of each cast form: a class adapter also reinterprets a handle.
FORM_OPERATIONS = {"interface": ["IsAssignable", "TypeOf", "CastTo", "CastAs"],
                   "class": ["IsAssignable", "TypeOf", "CastTo", "ReInterpretObj", "CastAs"]}
REFUSED_ENTRY = ctypes.PYFUNCTYPE(ctypes.c_void_p, ctypes.py_object)


def bound(adapter, entry):
    return bind_entry(INTEROP + adapter.managed, entry)[0] == 0


class AdapterEntryClassesTest(unittest.TestCase):
    def test_each_class_answers_the_type_operations_of_its_cast_form(self):
        self.assertEqual({a.casts for a in ADAPTERS}, set(FORM_OPERATIONS))
        for adapter in ADAPTERS:
            for operation in FORM_OPERATIONS["class"]:
                with self.subTest(adapter=adapter.name, operation=operation):
                    self.assertEqual(bound(adapter, f"btp_{operation}"),
                                     operation in FORM_OPERATIONS[adapter.casts])

    def test_each_class_binds_the_entries_it_forwards(self):
        forwarding = [a for a in ADAPTERS if a.forwards]
        self.assertTrue(forwarding)
        for adapter in forwarding:
            for forward in adapter.forwards:
                with self.subTest(adapter=adapter.name, entry=forward.entry):
                    self.assertTrue(bound(adapter, forward.entry))

    def test_each_refused_entry_raises_its_refusal_and_keeps_no_reference(self):
        refusing = [a for a in ADAPTERS if a.refuses]
        self.assertTrue(refusing)
        for adapter in refusing:
            for refusal in adapter.refuses:
                with self.subTest(adapter=adapter.name, entry=refusal.entry):
                    address = bind_entry(INTEROP + adapter.managed, refusal.entry)[1]
                    self.assertIsNotNone(address)
                    source = ["an", "item"]
                    before = sys.getrefcount(source)
                    with self.assertRaises(RuntimeError) as caught:
                        REFUSED_ENTRY(address)(source)
                    message = refusal.message or f"{refusal.what} are made by the callers of the list callbacks"
                    self.assertEqual(str(caught.exception), f"Proxy error(System.NotSupportedException): {message}")
                    self.assertEqual(sys.getrefcount(source), before)


if __name__ == "__main__":
    unittest.main()
