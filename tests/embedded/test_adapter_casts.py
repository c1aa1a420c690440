"""The six cast members of the ten adapter types of _wrpgen._interop."""

import unittest

import _interop
import _probe

from adapter_support import HandleLeakCheckMixin

# Adapter name, managed type it stands for, adapter over a class.
ADAPTERS = [
    ("_IDisposableWrapper", "System.IDisposable", False),
    ("_IterWrapper", "System.Collections.IEnumerator", False),
    ("_IterableWrapper", "System.Collections.IEnumerable", False),
    ("_IColWrapper", "System.Collections.ICollection", False),
    ("_IListWrapper", "System.Collections.IList", False),
    ("_ArrayWrapper", "System.Array", True),
    ("_ArrListWrapper", "System.Collections.ArrayList", True),
    ("_ColBaseWrapper", "System.Collections.CollectionBase", True),
    ("_RoColBaseWrapper", "System.Collections.ReadOnlyCollectionBase", True),
    ("_StreamWrapper", "System.IO.Stream", True),
]
CAST_MEMBERS = ["_type_of", "_cast_to", "_cast_from", "_is_assignable", "_reinterpret_obj", "_cast_as"]

# Cast codes of the managed side.
NOT_CASTABLE, CAST, AS_CAST_GAVE_NULL = 0, 1, 2

INTEGERS, LIST = 0, 5


def setUpModule():
    _probe.link_cast_siblings()


def adapter(name):
    return getattr(_interop, name)


class CastMembersTest(HandleLeakCheckMixin, unittest.TestCase):
    def test_cast_members_end_every_method_table_after_get_type(self):
        for name, _, _ in ADAPTERS:
            with self.subTest(name):
                members = [key for key in vars(adapter(name)) if key in CAST_MEMBERS or key == "get_type"]
                self.assertEqual(members, ["get_type"] + CAST_MEMBERS)
        self.assertFalse(any(hasattr(_interop._ShlBufferView, member) for member in CAST_MEMBERS))

    def test_type_of_names_the_managed_type(self):
        for name, managed, _ in ADAPTERS:
            with self.subTest(name):
                self.assertEqual(adapter(name)._type_of().full_name, managed)

    def test_cast_from_is_never_castable(self):
        for name, _, _ in ADAPTERS:
            type_ = adapter(name)
            instance = type_.__new__(type_)
            for value in (None, 42, instance):
                with self.subTest(name, value=value):
                    result = instance._cast_from(value)
                    self.assertEqual((result.code, result.value), (NOT_CASTABLE, None))

    def test_objects_that_are_no_managed_objects_are_not_castable(self):
        for name, _, _ in ADAPTERS:
            for member in ("_cast_to", "_cast_as"):
                with self.subTest(name, member=member):
                    result = getattr(adapter(name), member)(42)
                    self.assertEqual((result.code, result.value, bool(result)), (NOT_CASTABLE, None, False))

    def test_is_assignable_needs_a_managed_object(self):
        for name, _, _ in ADAPTERS:
            with self.subTest(name):
                self.assertIs(adapter(name)._is_assignable(None), False)
                self.assertIs(adapter(name)._is_assignable("text"), False)

    def test_is_assignable_asks_the_managed_side(self):
        tracked = _probe.new_tracked_disposable()
        enumerable = _probe.new_enumerable(LIST, 2)
        cases = [
            ("_IDisposableWrapper", tracked, True),
            ("_IDisposableWrapper", enumerable, False),
            ("_IterableWrapper", enumerable, True),
            ("_IListWrapper", enumerable, True),
            ("_IterWrapper", enumerable, False),
            ("_StreamWrapper", tracked, False),
        ]
        for name, value, expected in cases:
            with self.subTest(name, value=type(value).__name__):
                self.assertIs(adapter(name)._is_assignable(value), expected)

    def test_none_is_cast_to_a_null_result(self):
        result = _interop._IColWrapper._cast_to(None)
        self.assertEqual((result.code, result.value), (CAST, None))

    def test_a_successful_cast_holds_a_new_adapter_of_the_own_type(self):
        source = _probe.new_enumerable(LIST, 3, _interop._IDisposableWrapper)
        for member in ("_cast_to", "_cast_as"):
            with self.subTest(member):
                result = getattr(_interop._IterableWrapper, member)(source)
                self.assertEqual(result.code, CAST)
                self.assertIs(type(result.value), _interop._IterableWrapper)
                self.assertEqual(list(result.value), [0, 1, 2])
                self.assertEqual(result.value, source)

    def test_an_object_of_another_type(self):
        sample = _probe.new_plain_sample()
        self.assertEqual(_interop._IterableWrapper._cast_to(sample).code, NOT_CASTABLE)
        result = _interop._IterableWrapper._cast_as(sample)
        self.assertEqual((result.code, result.value), (AS_CAST_GAVE_NULL, None))

    def test_a_wrapper_without_a_managed_object_is_no_none(self):
        empty = _interop._IDisposableWrapper.__new__(_interop._IDisposableWrapper)
        for member in ("_cast_to", "_cast_as", "_is_assignable"):
            with self.subTest(member), self.assertRaisesRegex(ValueError, "^the wrapper holds no managed object$"):
                getattr(_interop._IterableWrapper, member)(empty)

    def test_reinterpret_obj_of_the_interface_adapters_always_fails(self):
        for name, _, over_class in ADAPTERS:
            if over_class:
                continue
            with self.subTest(name), self.assertRaises(TypeError) as caught:
                adapter(name)._reinterpret_obj(5)
            self.assertEqual(str(caught.exception),
                             f"cannot convert from  'int' to 'ostrel.pagora._wrpgen._interop.{name}'")

    def test_reinterpret_obj_of_the_class_adapters_needs_a_reflection_object(self):
        for name, _, over_class in ADAPTERS:
            if not over_class:
                continue
            with self.subTest(name), self.assertRaises(TypeError) as caught:
                adapter(name)._reinterpret_obj(5)
            self.assertEqual(str(caught.exception),
                             "_reinterpret_obj() expects a .Net Object argument, got a int object")

    def test_casts_release_what_they_made(self):
        source = _probe.new_enumerable(INTEGERS, 1)
        sample = _probe.new_plain_sample()

        def operation():
            _interop._IterableWrapper._cast_to(source)
            _interop._IterableWrapper._cast_as(sample)
            _interop._IDisposableWrapper._type_of()
            _interop._IterableWrapper._is_assignable(source)
        self.assertNoLeakNorHandle(operation, rounds=1000, warmup=3000)


if __name__ == "__main__":
    unittest.main()
