"""The module _wrpgen._generic as the generator builds it: its types, their
markers and slots, the creation and cast statics over the real managed
adapters, and the generic callback table handed to the managed side."""

import re
import unittest

import _interop
import _probe
from generic_support import GenericCase, generic_module, new

KINDS = {"_IterWrapper_": "Iter", "_IterableWrapper_": "Iterable", "_IListWrapper_": "IList",
         "_ReadOnlyColWrapper_": "RoCol", "_ArrayWrapper_": "Array"}
INTERFACES = {
    "Iter": {_interop._IDisposableWrapper, _interop._IterWrapper},
    "Iterable": {_interop._IterableWrapper},
    "IList": {_interop._IterableWrapper},
    "RoCol": {_interop._IterableWrapper, _interop._IListWrapper, _interop._IColWrapper},
    "Array": {_interop._IListWrapper, _interop._IColWrapper, _interop._IterableWrapper},
}
CAST_ROWS = ["_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_cast_as", "_is_assignable", "get_type"]
NOT_CASTABLE, CAST = 0, 1


def generic_types():
    """(name, kind, type) of every generic type of the module; an AssertionError when there is none."""
    module = generic_module()
    types = [(name, next(k for prefix, k in KINDS.items() if name.startswith(prefix)), value)
             for name, value in vars(module).items() if name.startswith("_") and not name.startswith("__")]
    if not types:
        raise AssertionError("no generic types found in " + module.__name__)
    return types


class ModuleTest(GenericCase):
    def test_only_generic_types_named_after_kind_and_element(self):
        module = generic_module()
        self.assertEqual(module.__name__, "ostrel.pagora._wrpgen._generic")
        self.assertIsNone(module.__package__)
        self.assertFalse(hasattr(module, "__path__"))
        types = list(generic_types())
        self.assertGreater(len(types), 0)
        self.assertLessEqual(len(types), 113)
        for name, _, type_ in types:
            with self.subTest(name):
                self.assertRegex(name, r"^_[A-Za-z]+Wrapper_[0-9A-F]{8}$")
                self.assertEqual(type_.__name__, name)
                self.assertEqual(type_.__module__, "ostrel.pagora._wrpgen._generic")

    def test_markers_in_each_types_own_dictionary(self):
        for name, kind, type_ in generic_types():
            with self.subTest(name):
                own = vars(type_)
                expected = set(INTERFACES[kind])
                if name == "_ArrayWrapper_CBE911FC":
                    expected.add(generic_module()._IListWrapper_CBE911FC)
                self.assertEqual(own["_additional_interfaces"], expected)
                self.assertEqual(own["_implicit_interfaces"], expected)
                self.assertIsNone(own["_ostrel_clr_host"])
                self.assertIsNone(own["_ostrel_clr_castable_obj"])

    def test_arrays_derive_from_the_array_adapter_and_nothing_else_has_a_base(self):
        for name, kind, type_ in generic_types():
            with self.subTest(name):
                expected = _interop._ArrayWrapper if kind == "Array" else object
                self.assertIs(type_.__base__, expected)

    def test_method_tables_start_with_the_cast_statics_and_get_type(self):
        for name, _, type_ in generic_types():
            with self.subTest(name):
                rows = [key for key in vars(type_) if not key.startswith("__") or key in ("__enter__", "__exit__")]
                self.assertEqual(rows[:7], CAST_ROWS)

    def test_no_construction_and_no_subclass(self):
        for name, _, type_ in generic_types():
            with self.subTest(name):
                with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
                    type_()
                with self.assertRaises(TypeError):
                    type(f"Sub{name}", (type_,), {})

    def test_new_alone_makes_an_instance_without_a_managed_object(self):
        module = generic_module()
        array = module._ArrayWrapper_CBE911FC.__new__(module._ArrayWrapper_CBE911FC)
        with self.assertRaisesRegex(ValueError, "^the wrapper holds no managed object$"):
            len(array)
        del array


class CastStaticsTest(GenericCase):
    def test_type_of_names_the_instantiation(self):
        module = generic_module()
        cases = [
            ("_ArrayWrapper_CBE911FC", r"^System\.String\[\]$"),
            ("_IListWrapper_CBE911FC", r"^System\.Collections\.Generic\.IList`1\[\[System\.String"),
            ("_IterWrapper_FCB07591", r"^System\.Collections\.Generic\.IEnumerator`1\[\[System\.Single"),
        ]
        for name, pattern in cases:
            with self.subTest(name):
                self.assertRegex(getattr(module, name)._type_of().full_name, pattern)

    def test_cast_to_wraps_the_same_managed_object_in_the_own_type(self):
        array = new("String[]", ["a", "b"], "_ArrayWrapper_CBE911FC")
        strings = generic_module()._ArrayWrapper_CBE911FC
        for member in ("_cast_to", "_cast_as"):
            with self.subTest(member):
                result = getattr(strings, member)(array)
                self.assertEqual(result.code, CAST)
                self.assertIs(type(result.value), strings)
                self.assertEqual(list(result.value), ["a", "b"])
        self.assertIs(strings._is_assignable(array), True)
        self.assertIs(generic_module()._ArrayWrapper_FCB07591._is_assignable(array), False)

    def test_reinterpret_obj_of_the_class_forms_wants_a_managed_object(self):
        strings = generic_module()._ArrayWrapper_CBE911FC
        message = "_reinterpret_obj() expects a .Net Object argument, got a int object"
        with self.assertRaisesRegex(TypeError, "^" + re.escape(message) + "$"):
            strings._reinterpret_obj(5)

    def test_cast_from_and_non_managed_arguments_are_not_castable(self):
        array = new("String[]", [], "_ArrayWrapper_CBE911FC")
        result = array._cast_from(array)
        self.assertEqual((result.code, result.value), (NOT_CASTABLE, None))
        for member in ("_cast_to", "_cast_as"):
            with self.subTest(member):
                self.assertEqual(getattr(type(array), member)(42).code, NOT_CASTABLE)
        self.assertIs(type(array)._is_assignable(None), False)

    def test_reinterpret_obj_of_the_interface_forms_always_refuses(self):
        strings = generic_module()._IListWrapper_CBE911FC
        message = "cannot convert from  'int' to 'ostrel.pagora._wrpgen._generic._IListWrapper_CBE911FC'"
        with self.assertRaisesRegex(TypeError, "^" + re.escape(message) + "$"):
            strings._reinterpret_obj(5)

    def test_type_of_asks_the_managed_side_every_time(self):
        strings = generic_module()._ArrayWrapper_CBE911FC
        before = len(_probe.journal_lines("SiApiArray_CBE911FC.btp_TypeOf"))
        strings._type_of()
        strings._type_of()
        self.assertEqual(len(_probe.journal_lines("SiApiArray_CBE911FC.btp_TypeOf")) - before, 2)


class CallbackTableTest(GenericCase):
    def test_34_entries_filled_for_the_generated_elements(self):
        generic_module()
        present, iterator_at_9 = _probe.generic_callback_entries()
        self.assertEqual(len(present), 34)
        # Entries 12 to 18 (Byte[], Char, Double, PointF, Int32, Single, String) and their sequence
        # twins 28 to 34 belong to elements that are always generated.
        for index in [*range(11, 18), *range(27, 34)]:
            with self.subTest(entry=index + 1):
                self.assertTrue(present[index])
        self.assertEqual(present[8], iterator_at_9)
        if present[8]:
            self.assertTrue(iterator_at_9)


if __name__ == "__main__":
    unittest.main()
