"""The module _wrpgen._interop: its eleven types, their bases, markers and
creation rules."""

import sys
import unittest

import _interop

ADAPTERS = ["_IDisposableWrapper", "_IterWrapper", "_IterableWrapper", "_IColWrapper", "_IListWrapper",
            "_RoColBaseWrapper", "_ColBaseWrapper", "_ArrayWrapper", "_ArrListWrapper", "_StreamWrapper"]
ALL_TYPES = ADAPTERS[:9] + ["_ShlBufferView", "_StreamWrapper"]

# The interface set each type lists, by name; an absent entry lists none.
INTERFACE_SETS = {
    "_IColWrapper": {"_IterableWrapper"},
    "_IListWrapper": {"_IterableWrapper", "_IColWrapper"},
    "_RoColBaseWrapper": {"_IterableWrapper", "_IColWrapper"},
    "_ColBaseWrapper": {"_IterableWrapper", "_IColWrapper", "_IListWrapper"},
    "_ArrayWrapper": {"_IterableWrapper", "_IColWrapper", "_IListWrapper"},
    "_ArrListWrapper": {"_IterableWrapper", "_IColWrapper", "_IListWrapper"},
    "_StreamWrapper": {"_IDisposableWrapper"},
}

MARKERS = ("_additional_interfaces", "_implicit_interfaces", "_ostrel_clr_host", "_ostrel_clr_castable_obj")


def types_named(names):
    return {getattr(_interop, name) for name in names}


class InteropModuleTest(unittest.TestCase):
    def test_module_holds_the_eleven_types_in_order(self):
        self.assertEqual(_interop.__name__, "ostrel.pagora._wrpgen._interop")
        added = [name for name, value in vars(_interop).items() if isinstance(value, type)]
        self.assertEqual(added, ALL_TYPES)
        for name in ALL_TYPES:
            with self.subTest(name):
                self.assertEqual(getattr(_interop, name).__name__, name)
                self.assertEqual(getattr(_interop, name).__module__, "ostrel.pagora._wrpgen._interop")

    def test_module_is_not_in_the_module_table(self):
        self.assertNotIn("ostrel.pagora._wrpgen._interop", sys.modules)
        self.assertNotIn("ostrel.pagora._wrpgen", sys.modules)
        self.assertFalse(hasattr(_interop, "__path__"))

    def test_every_type_has_object_as_its_only_base_and_refuses_subclasses(self):
        for name in ALL_TYPES:
            type_ = getattr(_interop, name)
            with self.subTest(name):
                self.assertEqual(type_.__bases__, (object,))
                with self.assertRaises(TypeError):
                    type("Derived", (type_,), {})

    def test_adapter_types_keep_the_default_representation_and_no_docstring(self):
        for name in ADAPTERS:
            type_ = getattr(_interop, name)
            with self.subTest(name):
                self.assertIsNone(type_.__doc__)
                self.assertIs(type_.__repr__, object.__repr__)

    def test_markers_of_the_adapter_types(self):
        for name in ADAPTERS:
            own = vars(getattr(_interop, name))
            with self.subTest(name):
                self.assertIsNone(own["_ostrel_clr_host"])
                self.assertIsNone(own["_ostrel_clr_castable_obj"])
                if name in INTERFACE_SETS:
                    expected = types_named(INTERFACE_SETS[name])
                    self.assertEqual(own["_additional_interfaces"], expected)
                    self.assertEqual(own["_implicit_interfaces"], expected)
                else:
                    self.assertNotIn("_additional_interfaces", own)
                    self.assertNotIn("_implicit_interfaces", own)

    def test_buffer_view_carries_no_marker(self):
        own = vars(_interop._ShlBufferView)
        for marker in MARKERS:
            with self.subTest(marker):
                self.assertNotIn(marker, own)

    def test_no_type_is_constructed_from_python(self):
        for name in ADAPTERS:
            with self.subTest(name), self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
                getattr(_interop, name)()
        with self.assertRaises(TypeError):
            _interop._ShlBufferView()

    def test_creation_slot_alone_makes_an_instance_without_a_managed_object(self):
        for name in ADAPTERS:
            type_ = getattr(_interop, name)
            with self.subTest(name):
                instance = type_.__new__(type_)
                self.assertIs(type(instance), type_)
                del instance  # released with its null handle


if __name__ == "__main__":
    unittest.main()
