"""The module _wrpgen._generic after a real import: the generated types in
their fixed order, and the validity of the generic wrapper types when a
generic host cannot bind (each case in a child interpreter whose runtime
wrapper refuses some entry points)."""

import os
import re
import tomllib
import unittest

import ostrel.pagora as pagora
from ostrel_testing import GENERIC, NOT_INITIALIZED, binding_text, outcomes

DEPENDENCY = ["TypeError", NOT_INITIALIZED]
ELEMENTS = os.path.join(os.path.dirname(__file__), "..", "..", "api", "generic", "elements.toml")
STEMS = {"Iter": "IterWrapper", "Iterable": "IterableWrapper", "IList": "IListWrapper",
         "RoCol": "ReadOnlyColWrapper", "Array": "ArrayWrapper"}


# The names the expressions use.
SETUP = r"""
import ostrel.pagora as pagora
generic = pagora._wrpgen._generic

def new(name):
    type_ = getattr(generic, name)
    return type_.__new__(type_)
"""


class GenericModuleTest(unittest.TestCase):
    def test_the_types_in_the_fixed_order_of_the_element_table(self):
        with open(ELEMENTS, "rb") as f:
            order = tomllib.load(f)["module_order"]
        expected = [f"_{STEMS[kind]}_{element}" for kind, element in (item.split() for item in order)]
        present = [name for name in vars(pagora._wrpgen._generic) if re.fullmatch(r"_[A-Za-z]+_[0-9A-F]{8}", name)]
        self.assertGreater(len(present), 100)
        self.assertEqual(present, [name for name in expected if name in present])
        for name in ("_ArrayWrapper_1C5264A8", "_ArrayWrapper_6EFC3F25", "_ArrayWrapper_CBE911FC",
                     "_IListWrapper_CBE911FC", "_IterWrapper_E4915DEF"):
            with self.subTest(name):
                self.assertIn(name, present)


class BindingFailureTest(unittest.TestCase):
    def test_an_array_whose_own_host_fails(self):
        text = binding_text(GENERIC + "SiApiArray_FCB07591", "SqContains")
        expressions = ["new('_ArrayWrapper_FCB07591')", "generic._ArrayWrapper_FCB07591._is_assignable(None)",
                       "generic._ArrayWrapper_FCB07591._type_of()", "new('_IterWrapper_FCB07591')"]
        got = outcomes(SETUP, expressions, [GENERIC + "SiApiArray_FCB07591:SqContains"])
        for expression in expressions[:3]:
            with self.subTest(expression):
                self.assertEqual(got[expression], [["TypeError", text]])
        self.assertEqual(got["new('_IterWrapper_FCB07591')"], "ok")

    def test_an_array_whose_enumerable_fails_is_chained_and_its_iterator_stays_valid(self):
        chained = [DEPENDENCY, ["TypeError", binding_text(GENERIC + "SiApiEnumerable_FCB07591", "GetEnumerator")]]
        got = outcomes(SETUP, ["new('_ArrayWrapper_FCB07591')", "new('_IterWrapper_FCB07591')",
                               "new('_ArrayWrapper_CBE911FC')"],
                       [GENERIC + "SiApiEnumerable_FCB07591:*"])
        self.assertEqual(got["new('_ArrayWrapper_FCB07591')"], chained)
        self.assertEqual(got["new('_IterWrapper_FCB07591')"], "ok")
        self.assertEqual(got["new('_ArrayWrapper_CBE911FC')"], "ok")

    def test_an_iterator_host_failure_leaves_arrays_and_lists_valid(self):
        text = binding_text(GENERIC + "SiApiEnumerator_CBE911FC", "MoveNext")
        got = outcomes(SETUP, ["new('_IterWrapper_CBE911FC')", "new('_ArrayWrapper_CBE911FC')",
                               "new('_IListWrapper_CBE911FC')"],
                       [GENERIC + "SiApiEnumerator_CBE911FC:MoveNext"])
        self.assertEqual(got["new('_IterWrapper_CBE911FC')"], [["TypeError", text]])
        self.assertEqual(got["new('_ArrayWrapper_CBE911FC')"], "ok")
        self.assertEqual(got["new('_IListWrapper_CBE911FC')"], "ok")

    def test_the_disposable_adapter_fails_every_iterator_and_no_array(self):
        chained = [DEPENDENCY, ["TypeError", binding_text("Ostrel.WrpGen.Interop.SiApiDisposable", "btp_TypeOf")]]
        got = outcomes(SETUP, ["new('_IterWrapper_CBE911FC')", "new('_IterWrapper_E4915DEF')",
                               "new('_ArrayWrapper_E4915DEF')"],
                       ["Ostrel.WrpGen.Interop.SiApiDisposable:btp_TypeOf"])
        self.assertEqual(got["new('_IterWrapper_CBE911FC')"], chained)
        self.assertEqual(got["new('_IterWrapper_E4915DEF')"], chained)
        self.assertEqual(got["new('_ArrayWrapper_E4915DEF')"], "ok")

    def test_a_list_whose_own_host_fails_is_not_chained_even_if_a_dependency_fails(self):
        text = binding_text(GENERIC + "SiApiCntList_CBE911FC", "Pop")
        got = outcomes(SETUP, ["new('_IListWrapper_CBE911FC')", "generic._IListWrapper_CBE911FC._reinterpret_obj(5)"],
                       [GENERIC + "SiApiCntList_CBE911FC:Pop", GENERIC + "SiApiCntCollection_CBE911FC:*"])
        self.assertEqual(got["new('_IListWrapper_CBE911FC')"], [["TypeError", text]])
        self.assertEqual(got["generic._IListWrapper_CBE911FC._reinterpret_obj(5)"],
                         [["TypeError", "cannot convert from  'int' to "
                                        "'ostrel.pagora._wrpgen._generic._IListWrapper_CBE911FC'"]])


if __name__ == "__main__":
    unittest.main()
