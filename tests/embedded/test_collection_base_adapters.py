"""_ColBaseWrapper and _RoColBaseWrapper: managed CollectionBase and
ReadOnlyCollectionBase objects with the list and collection protocols, their
argument converters and their type identity."""

import gc
import os
import sys
import unittest

import _interop
import _probe
from test_list_adapter import ITEMS, SAME_AS_PYTHON, SAME_ERRORS_AS_PYTHON

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "python"))
from leak_check import LeakCheckMixin  # noqa: E402
from list_protocol_cases import GROWING, check_refused_arguments  # noqa: E402

ColBase = _interop._ColBaseWrapper
RoColBase = _interop._RoColBaseWrapper
IList = _interop._IListWrapper
ICol = _interop._IColWrapper
INTEROP = "ostrel.pagora._wrpgen._interop."


def colbase(items=ITEMS):
    return _probe.new_collection("colbase", list(items))


def rocolbase(items=ITEMS):
    return _probe.new_collection("rocolbase", list(items))


def contents(wrapper):
    return list(_probe.managed_items(wrapper))


class CollectionBaseTest(unittest.TestCase):
    def test_it_behaves_as_a_list_wrapper_does(self):
        for label, operation in SAME_AS_PYTHON:
            with self.subTest(label):
                wrapper = colbase()
                as_list = _probe.view_as(colbase(), IList)
                self.assertEqual(operation(wrapper), operation(as_list))
                self.assertEqual(contents(wrapper), contents(as_list))

    def test_failures_are_those_of_a_list_wrapper(self):
        for label, operation, error in SAME_ERRORS_AS_PYTHON:
            with self.subTest(label):
                with self.assertRaises(error) as expected:
                    operation(_probe.view_as(colbase(), IList))
                with self.assertRaises(error) as caught:
                    operation(colbase())
                self.assertEqual(str(caught.exception), str(expected.exception))

    def test_refused_arguments_change_nothing(self):
        check_refused_arguments(self, colbase, ITEMS[0], GROWING)

    def test_slice_assignment_keeps_the_length(self):
        wrapper = colbase()
        wrapper[1:3] = ("x", "y")
        self.assertEqual(contents(wrapper), [10, "x", "y", 13, 14])
        with self.assertRaisesRegex(ValueError, "^attempt to assign sequence of size 1 to extended slice of size 2$"):
            wrapper[1:3] = ["z"]

    def test_operations_reach_the_list_entry_points(self):
        prefix = "SiApiCntList.Pop "
        before = len(_probe.journal_lines(prefix))
        self.assertEqual(colbase().pop(), 14)
        lines = _probe.journal_lines(prefix)[before:]
        self.assertEqual(len(lines), 1)
        self.assertIn("SampleCollection", lines[0])

    def test_every_member_refuses_a_wrapper_made_by_new_alone(self):
        empty = ColBase.__new__(ColBase)
        for label, operation in [("len", len), ("index", lambda s: s[0]), ("append", lambda s: s.append(1)),
                                 ("pop", lambda s: s.pop()), ("copy", lambda s: s.copy())]:
            with self.subTest(label):
                with self.assertRaisesRegex(ValueError, "^the wrapper holds no managed object$"):
                    operation(empty)


class ReadOnlyCollectionBaseTest(unittest.TestCase):
    def test_it_behaves_as_a_collection_wrapper(self):
        wrapper = rocolbase()
        self.assertEqual((len(wrapper), wrapper.length), (5, 5))
        self.assertEqual(wrapper.copy(), ITEMS)
        self.assertEqual(wrapper + [1], ITEMS + [1])
        self.assertEqual(wrapper * 2, ITEMS * 2)
        self.assertEqual(wrapper * -1, [])
        self.assertEqual(list(wrapper), ITEMS)
        self.assertEqual((wrapper.count(12), wrapper.contains(12), 99 in wrapper), (1, True, False))

    def test_it_has_no_item_access_and_no_mutation(self):
        wrapper = rocolbase()
        with self.assertRaisesRegex(TypeError, f"^'{INTEROP}_RoColBaseWrapper' object is not subscriptable$"):
            wrapper[0]
        with self.assertRaisesRegex(TypeError, "does not support item assignment"):
            wrapper[0] = 1
        for name in ["append", "pop", "sort", "extend"]:
            self.assertFalse(hasattr(wrapper, name), name)


class TypesAndConvertersTest(unittest.TestCase):
    def test_python_cannot_construct_either(self):
        for adapter in [ColBase, RoColBase]:
            with self.subTest(adapter.__name__):
                with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
                    adapter()
                with self.assertRaises(TypeError):
                    type("Derived", (adapter,), {})

    def test_collection_base_converter(self):
        items, items_tuple = [1], (1,)
        cases = [
            ("None", None, (0, None)),
            ("collection base", colbase(), (0, "own")),
            ("list view of a collection base", _probe.view_as(colbase(), IList), (0, "own")),
            ("list", items, (2, items)),
            ("tuple", items_tuple, (3, items_tuple)),
        ]
        for label, value, expected in cases:
            with self.subTest(label):
                self.assertEqual(_probe.convert_collection_arg("colbase", value), expected)

    def test_read_only_collection_base_converter(self):
        items, text = [1], "ab"
        cases = [
            ("None", None, (0, None)),
            ("read-only collection base", rocolbase(), (0, "own")),
            ("collection view of one", _probe.view_as(rocolbase(), ICol), (0, "own")),
            ("list", items, (2, items)),
            ("str", text, (3, text)),
        ]
        for label, value, expected in cases:
            with self.subTest(label):
                self.assertEqual(_probe.convert_collection_arg("rocolbase", value), expected)

    def test_refusals(self):
        cases = [
            ("colbase", _probe.new_collection("list", [1]), f"can't build CollectionBase value from '{INTEROP}_IListWrapper'"),
            ("colbase", rocolbase(), f"can't build CollectionBase value from '{INTEROP}_RoColBaseWrapper'"),
            ("colbase", (x for x in ()), "can't build CollectionBase value from 'generator'"),
            ("colbase", {1}, "can't build CollectionBase value from 'set'"),
            ("rocolbase", colbase(), f"can't build ReadOnlyCollectionBase value from '{INTEROP}_ColBaseWrapper'"),
            ("rocolbase", 3, "can't build ReadOnlyCollectionBase value from 'int'"),
        ]
        for name, value, text in cases:
            with self.subTest(name=name, value=type(value).__name__):
                with self.assertRaises(TypeError) as caught:
                    _probe.convert_collection_arg(name, value)
                self.assertEqual(str(caught.exception), text)

    def test_other_converters_accept_the_collection_bases_by_their_interfaces(self):
        self.assertEqual(_probe.convert_collection_arg("ilist", colbase()), (0, "own"))
        self.assertEqual(_probe.convert_collection_arg("icollection", colbase()), (0, "own"))
        self.assertEqual(_probe.convert_collection_arg("icollection", rocolbase()), (0, "own"))
        with self.assertRaisesRegex(TypeError, f"^can't build List value from '{INTEROP}_RoColBaseWrapper'$"):
            _probe.convert_collection_arg("ilist", rocolbase())

    def test_assignability_follows_the_managed_class(self):
        self.assertIs(ColBase._is_assignable(_probe.view_as(colbase(), IList)), True)
        self.assertIs(ColBase._is_assignable(_probe.new_collection("list", [])), False)
        self.assertIs(ColBase._is_assignable(None), False)
        self.assertIs(RoColBase._is_assignable(_probe.view_as(rocolbase(), ICol)), True)
        self.assertIs(RoColBase._is_assignable(colbase()), False)


class CollectionBaseReferencesTest(LeakCheckMixin, unittest.TestCase):
    def test_operations_leak_nothing(self):
        modifiable, read_only = colbase(), rocolbase()

        def operations():
            modifiable[1:3]
            modifiable.append(1)
            modifiable.pop()
            modifiable * 2
            read_only.copy()
            read_only + [1]
            12 in read_only

        self.assertNoLeak(operations, rounds=300, warmup=1500)

    def test_handles_are_released(self):
        gc.collect()
        before = _probe.live_handle_count()
        for _ in range(50):
            colbase().copy()
            rocolbase().copy()
        gc.collect()
        self.assertEqual(_probe.live_handle_count(), before)


if __name__ == "__main__":
    unittest.main()
