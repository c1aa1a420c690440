"""_IColWrapper: a managed ICollection as a read-only sized Python container;
the argument converters of ICollection and IList parameters; the list writer
callback."""

import gc
import os
import sys
import unittest

import _interop
import _probe

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "python"))
from leak_check import LeakCheckMixin  # noqa: E402

ICol = _interop._IColWrapper
INTEROP = "ostrel.pagora._wrpgen._interop."
IList = _interop._IListWrapper
Iterable = _interop._IterableWrapper
ITEMS = ["a", 2, None, 2.5, 2]


def queue(items=ITEMS):
    """A managed Queue<object>: an ICollection that is no IList."""
    return _probe.new_collection("queue", list(items))


class ListSubclass(list):
    pass


class CollectionProtocolTest(unittest.TestCase):
    def test_operations_agree_with_the_same_items_in_a_python_list(self):
        cases = [
            ("len", len),
            ("contains present", lambda c: None in c),
            ("contains absent", lambda c: "b" in c),
            ("contains an equal number", lambda c: 2.0 in c),
            ("copy", lambda c: c.copy()),
            ("iterate", list),
            ("concatenate list", lambda c: c + [1]),
            ("repeat 2", lambda c: c * 2),
            ("repeat reflected", lambda c: 2 * c),
            ("repeat 0", lambda c: c * 0),
            ("repeat -3", lambda c: c * -3),
        ]
        for label, operation in cases:
            with self.subTest(label):
                collection = queue()
                self.assertEqual(operation(collection), operation(list(ITEMS)))
                self.assertEqual(list(_probe.managed_items(collection)), ITEMS)

    def test_methods_count_contains_and_the_length_property(self):
        collection = queue()
        self.assertEqual(collection.length, len(collection))
        self.assertEqual(collection.length, 5)
        self.assertEqual(collection.count(2), 2)
        self.assertEqual(collection.count("b"), 0)
        self.assertIs(collection.contains("a"), True)
        self.assertIs(collection.contains(3), False)

    def test_concatenation_takes_tuples_sequences_and_iterables(self):
        collection = queue([1, 2])
        for label, other, expected in [
            ("tuple", (3, 4), [1, 2, 3, 4]),
            ("range", range(3, 5), [1, 2, 3, 4]),
            ("generator", (x for x in (3, 4)), [1, 2, 3, 4]),
            ("set", {3}, [1, 2, 3]),
            ("itself", collection, [1, 2, 1, 2]),
            ("empty", [], [1, 2]),
        ]:
            with self.subTest(label):
                result = collection + other
                self.assertIs(type(result), list)
                self.assertEqual(result, expected)

    def test_results_are_new_plain_lists_in_enumeration_order(self):
        collection = queue([3, 1, 2])
        first, second = collection.copy(), collection.copy()
        self.assertEqual(first, [3, 1, 2])
        self.assertIs(type(first), list)
        self.assertIsNot(first, second)

    def test_failures(self):
        collection = queue()
        cases = [
            ("concatenate int", lambda: collection + 5, ValueError, "argument must be iterable or sequence"),
            ("repeat overflow", lambda: collection * (2**62), MemoryError, ""),
            ("subscript", lambda: collection[0], TypeError, f"'{INTEROP}_IColWrapper' object is not subscriptable"),
            ("contains a set", lambda: {1} in collection, TypeError, "unknown variant type"),
            ("count a set", lambda: collection.count({1}), TypeError, "unknown variant type"),
        ]
        for label, operation, error, text in cases:
            with self.subTest(label):
                with self.assertRaises(error) as caught:
                    operation()
                self.assertEqual(str(caught.exception), text)

    def test_a_count_that_differs_from_the_enumeration_fails_every_whole_read(self):
        for kind in ["overcounted", "undercounted"]:
            collection = _probe.new_collection(kind, [1, 2, 3])
            for label, read in [("copy", collection.copy), ("repeat", lambda: collection * 2),
                                ("repeat 0", lambda: collection * 0), ("concatenate", lambda: collection + [4])]:
                with self.subTest(kind=kind, read=label):
                    with self.assertRaisesRegex(ValueError, "^argument must be iterable or sequence$"):
                        read()

    def test_the_collection_functions_work_on_a_managed_list_too(self):
        collection = _probe.view_as(_probe.new_collection("list", [1, 2, 1]), ICol)
        self.assertEqual((len(collection), collection.count(1), collection.copy()), (3, 2, [1, 2, 1]))

    def test_every_member_refuses_a_wrapper_made_by_new_alone(self):
        empty = ICol.__new__(ICol)
        for label, operation in [("len", len), ("length", lambda c: c.length), ("in", lambda c: 1 in c),
                                 ("count", lambda c: c.count(1)), ("contains", lambda c: c.contains(1)),
                                 ("copy", lambda c: c.copy()), ("concatenate", lambda c: c + []),
                                 ("repeat", lambda c: c * 2)]:
            with self.subTest(label):
                with self.assertRaisesRegex(ValueError, "^the wrapper holds no managed object$"):
                    operation(empty)


class ConvertersTest(unittest.TestCase):
    def test_collection_converter(self):
        items = [1, 2]
        cases = [
            ("None", None, (0, None)),
            ("collection wrapper", queue(), (0, "own")),
            ("list wrapper, whose type lists the collection", _probe.new_collection("list", []), (0, "own")),
            ("iterable view of a collection", _probe.view_as(queue(), Iterable), (0, "own")),
            ("list", items, (2, items)),
            ("tuple", (1,), (2, (1,))),
            ("set", {1}, (2, {1})),
            ("dict", {1: 2}, (2, {1: 2})),
        ]
        for label, value, expected in cases:
            with self.subTest(label):
                kind, payload = _probe.convert_collection_arg("icollection", value)
                self.assertEqual(kind, expected[0])
                if kind in (2, 3):
                    self.assertIs(payload, value)
                else:
                    self.assertEqual(payload, expected[1])

    def test_list_converter(self):
        subclassed, text = ListSubclass([1]), "ab"
        cases = [
            ("None", None, (0, None)),
            ("list wrapper", _probe.new_collection("list", []), (0, "own")),
            ("collection view of a list", _probe.view_as(_probe.new_collection("list", []), ICol), (0, "own")),
            ("list", [1], (2, None)),
            ("list subclass", subclassed, (2, None)),
            ("tuple", (1,), (3, None)),
            ("range", range(2), (3, None)),
            ("str", text, (3, None)),
        ]
        for label, value, expected in cases:
            with self.subTest(label):
                kind, payload = _probe.convert_collection_arg("ilist", value)
                self.assertEqual(kind, expected[0])
                if kind in (2, 3):
                    self.assertIs(payload, value)
                else:
                    self.assertEqual(payload, expected[1])

    def test_refusals(self):
        cases = [
            ("icollection", (x for x in ()), "can't build List value from 'generator'"),
            ("icollection", 5, "can't build List value from 'int'"),
            ("icollection", _probe.new_collection("enumerable", [1]), f"can't build List value from '{INTEROP}_IterableWrapper'"),
            ("ilist", (x for x in ()), "can't build List value from 'generator'"),
            ("ilist", {1}, "can't build List value from 'set'"),
            ("ilist", queue(), f"can't build List value from '{INTEROP}_IColWrapper'"),
        ]
        for name, value, text in cases:
            with self.subTest(name=name, value=type(value).__name__):
                with self.assertRaises(TypeError) as caught:
                    _probe.convert_collection_arg(name, value)
                self.assertEqual(str(caught.exception), text)

    def test_a_wrapper_made_by_new_alone_is_refused(self):
        for name, wrapper_type in [("icollection", ICol), ("ilist", IList)]:
            with self.subTest(name):
                with self.assertRaisesRegex(ValueError, "^the wrapper holds no managed object$"):
                    _probe.convert_collection_arg(name, wrapper_type.__new__(wrapper_type))

    def test_assignability_follows_the_managed_type(self):
        self.assertIs(ICol._is_assignable(None), False)
        self.assertIs(ICol._is_assignable(_probe.new_collection("list", [])), True)
        self.assertIs(IList._is_assignable(queue()), False)
        self.assertIs(IList._is_assignable(_probe.view_as(_probe.new_collection("list", []), ICol)), True)


class ListWriterTest(LeakCheckMixin, unittest.TestCase):
    def test_the_writer_hands_a_managed_list_to_python_as_a_list_wrapper(self):
        original = _probe.new_collection("list", [1, 2])
        written = _probe.write_clr_ilist(original)
        self.assertIs(type(written), IList)
        self.assertIsNot(written, original)
        self.assertEqual(written, original)
        written.append(3)
        self.assertEqual(original[:], [1, 2, 3])

    def test_a_null_handle_is_written_as_none(self):
        self.assertIsNone(_probe.write_clr_ilist(None))

    def test_written_wrappers_release_their_handles(self):
        original = _probe.new_collection("list", [1])
        gc.collect()
        before = _probe.live_handle_count()
        for _ in range(100):
            _probe.write_clr_ilist(original)
        gc.collect()
        self.assertEqual(_probe.live_handle_count(), before)


class CollectionReferencesTest(LeakCheckMixin, unittest.TestCase):
    def test_whole_reads_leak_nothing(self):
        collection = queue()
        miscounted = _probe.new_collection("overcounted", [1])

        def reads():
            collection.copy()
            collection + [1]
            collection + (x for x in range(2))
            collection * 3
            collection * 0
            2 in collection
            collection.count(2)
            try:
                miscounted.copy()
            except ValueError:
                pass

        self.assertNoLeak(reads, rounds=300, warmup=1500)

    def test_enumerators_are_released(self):
        collection = queue()
        gc.collect()
        before = _probe.live_handle_count()
        for _ in range(100):
            collection.copy()
            collection * 2
            collection + [1]
        gc.collect()
        self.assertEqual(_probe.live_handle_count(), before)


if __name__ == "__main__":
    unittest.main()
