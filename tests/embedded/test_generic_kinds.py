"""The element-typed generic kinds (list, collection, read-only collection,
array, iterable and iterator) over host doubles that model the managed
adapters, one element category at a time, and the argument converters and
Python-side callbacks of the generic wrappers."""

import gc
import operator
import os
import sys
import unittest

import _probe

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "python"))
from leak_check import LeakCheckMixin  # noqa: E402
from list_protocol_cases import (  # noqa: E402
    FIXED_LENGTH, GROWING, READ_ONLY, check_refused_arguments, index_refusal)

# Per category: three stored elements, a fourth value, a value the element
# converter refuses and the start of its refusal.
CATEGORIES = {
    "str": (["a", "b", "c"], "z", 5, "can't build String from 'int'"),
    "f32": ([1.5, 2.5, 3.5], 4.5, True, "numeric argument expected, got 'bool'"),
    "ifc": ([1, 2, 3], 7, "x", "can't build IFake value from 'str'"),
    "enum": ([1, 2, 3], 9, 1.5, "can't build FakeEnum value from 'float'"),
    "bytes": ([bytearray(b"a"), bytearray(b"b"), bytearray(b"c")], bytearray(b"z"), 5,
              "can't build byte[] from 'int'"),
}


def new(kind, category, items=None):
    return _probe.gn_new(kind, category, CATEGORIES[category][0] if items is None else items)


def calls(wrapper):
    return _probe.gn_calls(wrapper)


def iadd(sequence, other):
    operator.iadd(sequence, other)


def imul(sequence, count):
    operator.imul(sequence, count)


def category_cases():
    """Per category: its name, a fresh list of its items, the extra value, the
    refused value and its refusal."""
    return [(category, list(items), extra, bad, refusal)
            for category, (items, extra, bad, refusal) in CATEGORIES.items()]


class ListAgreesWithPythonListTest(unittest.TestCase):
    """Operations whose answers and effects match a Python list's."""

    OPERATIONS = [
        ("read first", lambda s, x: s[0]),
        ("read last", lambda s, x: s[-1]),
        ("read slice", lambda s, x: s[1:]),
        ("read reversed slice", lambda s, x: s[::-1]),
        ("read empty slice", lambda s, x: s[5:1]),
        ("write", lambda s, x: operator.setitem(s, 1, x)),
        ("write negative", lambda s, x: operator.setitem(s, -1, x)),
        ("delete", lambda s, x: operator.delitem(s, 0)),
        ("delete extended slice", lambda s, x: operator.delitem(s, slice(None, None, 2))),
        ("delete reversed slice", lambda s, x: operator.delitem(s, slice(None, None, -1))),
        ("assign slice", lambda s, x: operator.setitem(s, slice(0, 2), [x, x])),
        ("assign extended slice", lambda s, x: operator.setitem(s, slice(None, None, 2), (x, x))),
        ("assign itself reversed", lambda s, x: operator.setitem(s, slice(None, None, -1), s)),
        ("insert", lambda s, x: s.insert(1, x)),
        ("insert negative", lambda s, x: s.insert(-1, x)),
        ("insert beyond", lambda s, x: s.insert(99, x)),
        ("pop", lambda s, x: s.pop()),
        ("pop first", lambda s, x: s.pop(0)),
        ("pop negative", lambda s, x: s.pop(-2)),
        ("append", lambda s, x: s.append(x)),
        ("extend by list", lambda s, x: s.extend([x, x])),
        ("extend by generator", lambda s, x: s.extend(v for v in [x])),
        ("extend by itself", lambda s, x: s.extend(s)),
        ("in-place concatenation", lambda s, x: iadd(s, (x,))),
        ("in-place repetition", lambda s, x: imul(s, 2)),
        ("in-place repetition by zero", lambda s, x: imul(s, 0)),
        ("remove", lambda s, x: s.remove(s[1])),
        ("clear", lambda s, x: s.clear()),
        ("index", lambda s, x: s.index(s[2])),
        ("index from start", lambda s, x: s.index(s[2], 1)),
        ("count", lambda s, x: s.count(s[0])),
        ("contains", lambda s, x: x in s),
        ("reverse", lambda s, x: s.reverse()),
        ("sort descending", lambda s, x: s.sort(reverse=True)),
        ("concatenation", lambda s, x: s + [x]),
        ("repetition", lambda s, x: s * 2),
        ("repetition by zero", lambda s, x: s * -3),
        ("copy", lambda s, x: s.copy()),
        ("length", lambda s, x: len(s)),
        ("iteration", lambda s, x: list(s)),
    ]

    def test_operations_agree_with_a_python_list(self):
        for category, items, extra, _, _ in category_cases():
            with self.subTest(category=category):
                for name, operation in self.OPERATIONS:
                    with self.subTest(operation=name):
                        expected_list = list(items)
                        wrapper = new("list", category, items)
                        expected = operation(expected_list, extra)
                        answer = operation(wrapper, extra)
                        if isinstance(expected, list):
                            self.assertIs(type(answer), list)
                        self.assertEqual(answer, expected)
                        self.assertEqual(_probe.gn_model(wrapper), expected_list)

    def test_failures_agree_with_a_python_list(self):
        failures = [
            (lambda s: s[3], IndexError, "list index out of range"),
            (lambda s: s[-4], IndexError, "list index out of range"),
            (lambda s: operator.setitem(s, 3, s[0]), IndexError, "list index out of range"),
            (lambda s: operator.delitem(s, 3), IndexError, "list index out of range"),
            (lambda s: s.pop(99), IndexError, "pop index out of range"),
        ]
        for category, items, _, _, _ in category_cases():
            with self.subTest(category=category):
                for operation, error, text in failures:
                    wrapper = new("list", category, items)
                    with self.assertRaises(error) as caught:
                        operation(wrapper)
                    self.assertEqual(str(caught.exception), text)
                    self.assertEqual(_probe.gn_model(wrapper), items)

    def test_the_element_converter_refuses_before_any_managed_call(self):
        for category, items, _, bad, refusal in category_cases():
            with self.subTest(category=category):
                wrapper = new("list", category, items)
                calls(wrapper)
                for operation in (lambda: operator.setitem(wrapper, 0, bad), lambda: wrapper.append(bad),
                                  lambda: bad in wrapper, lambda: wrapper.count(bad), lambda: wrapper.index(bad),
                                  lambda: wrapper.insert(0, bad), lambda: wrapper.remove(bad)):
                    with self.assertRaises(TypeError) as caught:
                        operation()
                    self.assertTrue(str(caught.exception).startswith(refusal), caught.exception)
                self.assertNotIn("SqSetItem(0)", calls(wrapper))
                self.assertEqual(_probe.gn_model(wrapper), items)

    def test_items_before_a_refused_item_stay(self):
        for category, items, extra, bad, _ in category_cases():
            with self.subTest(category=category):
                wrapper = new("list", category, items)
                with self.assertRaises(TypeError):
                    wrapper.extend([extra, bad, extra])
                self.assertEqual(_probe.gn_model(wrapper), items + [extra])
                with self.assertRaises(TypeError):
                    wrapper[0:2] = (extra, bad)
                self.assertEqual(_probe.gn_model(wrapper)[0], extra)


class RefusedArgumentsTest(unittest.TestCase):
    KINDS = [("list", GROWING), ("array", FIXED_LENGTH), ("rocol", READ_ONLY)]

    def test_refused_arguments_change_nothing(self):
        for category, items, extra, _, _ in category_cases():
            for kind, tables in self.KINDS:
                with self.subTest(category=category, kind=kind):
                    check_refused_arguments(self, lambda: new(kind, category, items), extra, tables)


class ListDeparturesTest(unittest.TestCase):
    """Where the managed list differs from a Python list, by design."""

    def test_indices_beyond_32_bits_raise_before_any_managed_call(self):
        wrapper = new("list", "str")
        calls(wrapper)
        for operation, shown in [(lambda: wrapper[2**31], 2**31), (lambda: wrapper[-2**31 - 4], -2**31 - 1),
                                 (lambda: wrapper.index("a", 2**31), 2**31),
                                 (lambda: wrapper.index("a", 0, -2**31 - 1), -2**31 - 1),
                                 (lambda: wrapper.insert(2**31, "a"), 2**31), (lambda: wrapper.pop(2**31), 2**31)]:
            with self.assertRaises(OverflowError) as caught:
                operation()
            self.assertEqual(str(caught.exception), f"the index ({shown}) is out of the INT32 range")
        with self.assertRaises(OverflowError) as caught:
            wrapper *= 2**31
        self.assertEqual(str(caught.exception), "the value of 'count' (2147483648) is out of the INT32 range")
        self.assertEqual([call for call in calls(wrapper) if not call.startswith("SqLength")], [])
        with self.assertRaises(IndexError):
            wrapper[2**70]

    def test_pop_and_index_hand_their_arguments_on_as_given(self):
        wrapper = new("list", "ifc", [1, 2, 3, 2])
        calls(wrapper)
        wrapper.pop(None)
        wrapper.index(2)
        wrapper.index(2, 1)
        wrapper.index(2, -3, -1)
        wrapper.insert(-1, 5)
        wrapper.sort(None, True)
        self.assertEqual(calls(wrapper), ["Pop(1,0)", "IndexBy(0,0,0,0)", "IndexBy(1,1,0,0)", "IndexBy(1,-3,1,-1)",
                                          "Insert(-1)", "Sort(1)"])

    def test_pop_and_index_report_their_own_texts(self):
        wrapper = new("list", "ifc", [])
        for operation, error, text in [(wrapper.pop, IndexError, "pop from empty list"),
                                       (lambda: wrapper.index(1), ValueError, "value is not in list"),
                                       (lambda: wrapper.remove(1), ValueError, "list.remove(x): x not in list"),
                                       (lambda: wrapper.pop("x"), TypeError,
                                        "argument should be integer or None, not 'str'"),
                                       (lambda: wrapper.extend(5), ValueError,
                                        "argument must be iterable or sequence"),
                                       (lambda: wrapper + 5, ValueError, "argument must be iterable or sequence")]:
            with self.assertRaises(error) as caught:
                operation()
            self.assertEqual(str(caught.exception), text)

    def test_slice_deletion_runs_from_the_highest_index_down(self):
        for items, key, expected in [(list(range(1, 6)), slice(None, None, 2), "MpRemoveItems(4,3,-2)"),
                                     (list(range(1, 11)), slice(1, 5), "MpRemoveItems(4,4,-1)"),
                                     (list(range(1, 11)), slice(5, 1), "MpRemoveItems(4,0,-1)"),
                                     (list(range(1, 6)), slice(None, None, -2), "MpRemoveItems(4,3,-2)")]:
            wrapper = new("list", "ifc", items)
            calls(wrapper)
            del wrapper[key]
            self.assertEqual(calls(wrapper), ["SqLength", expected])
            del items[key]
            self.assertEqual(_probe.gn_model(wrapper), items)

    def test_a_wrapped_managed_operand_is_offered_whole(self):
        wrapper = new("list", "str", ["a", "b", "c"])
        other = new("list", "str", ["x", "y"])
        calls(wrapper)
        wrapper[0:2] = other
        self.assertIn("MpSetItems(0,2,1)", calls(wrapper))
        wrapper += other
        self.assertEqual(calls(wrapper), ["SqInplaceConcat"])
        self.assertEqual(_probe.gn_model(wrapper), ["x", "y", "c", "x", "y"])
        # A source the managed side declines is copied element by element.
        foreign = new("list", "ifc", [1, 2])
        with self.assertRaises(TypeError):
            wrapper[0:2] = foreign

    def test_string_lists_store_null_strings_and_split_str_operands(self):
        wrapper = new("list", "str", ["a"])
        wrapper[0] = None
        wrapper.extend("xy")
        self.assertEqual(_probe.gn_model(wrapper), [None, "x", "y"])
        self.assertEqual(wrapper[0], None)

    def test_single_values_are_narrowed_to_32_bits(self):
        wrapper = new("list", "f32", [0.0])
        wrapper[0] = 0.1
        self.assertEqual(wrapper[0], 0.10000000149011612)
        self.assertIn(0.1, wrapper)
        wrapper[0] = 2
        self.assertEqual(wrapper[0], 2.0)

    def test_repetition_shares_one_object_per_element_and_checks_its_size(self):
        wrapper = new("list", "ifc", [1000, 2000])
        repeated = wrapper * 3
        self.assertIs(repeated[0], repeated[2])
        self.assertIs(repeated[1], repeated[5])
        with self.assertRaises(MemoryError):
            wrapper * 2**62

    def test_managed_failures_surface_as_the_managed_side_raised_them(self):
        for entry, operation in [("SqGetItem", lambda w: w[0]), ("SqLength", len), ("Add", lambda w: w.append(1)),
                                 ("Sort", lambda w: w.sort()), ("GetEnumerator", iter),
                                 ("SqGetItemNoCheck", lambda w: w[:]), ("Pop", lambda w: w.pop())]:
            wrapper = new("list", "ifc")
            _probe.gn_fail(wrapper, entry)
            with self.assertRaises(RuntimeError) as caught:
                operation(wrapper)
            self.assertTrue(str(caught.exception).startswith("Proxy error("), caught.exception)

    def test_an_element_lost_by_an_unchecked_read_is_not_converted(self):
        for kind in ("list", "rocol", "array"):
            wrapper = new(kind, "ifc", [1, 2, 3])
            _probe.gn_fail(wrapper, "LoseElement")
            with self.assertRaises(IndexError) as caught:
                wrapper[:]
            self.assertEqual(str(caught.exception), "list index out of range")
            self.assertEqual(wrapper[:], [1, 2, 3])

    def test_a_wrapper_without_a_managed_object_refuses_every_member(self):
        wrapper = new("list", "str")
        empty = type(wrapper).__new__(type(wrapper))
        for operation in (len, lambda w: w[0], lambda w: w.append("a"), iter, lambda w: w.pop(),
                          lambda w: w.sort(), lambda w: w + [], lambda w: operator.setitem(w, 0, "a"),
                          lambda w: "a" in w, lambda w: w.extend(["a"])):
            with self.assertRaises(ValueError) as caught:
                operation(empty)
            self.assertEqual(str(caught.exception), "the wrapper holds no managed object")


class CollectionTest(unittest.TestCase):
    def test_operations_agree_with_a_python_list(self):
        operations = [
            lambda s, x: len(s), lambda s, x: s.append(x), lambda s, x: s.remove(s.copy()[1]),
            lambda s, x: s.clear(), lambda s, x: x in s, lambda s, x: s.count(s.copy()[0]),
            lambda s, x: s.extend([x, x]), lambda s, x: s.extend(s), lambda s, x: s + [x], lambda s, x: s * 2,
            lambda s, x: s * 0, lambda s, x: s.copy(), lambda s, x: list(s),
            lambda s, x: iadd(s, [x]), lambda s, x: imul(s, 2),
        ]
        for category, items, extra, _, _ in category_cases():
            with self.subTest(category=category):
                for number, operation in enumerate(operations):
                    with self.subTest(operation=number):
                        expected_list = list(items)
                        collection = new("col", category, items)
                        self.assertEqual(operation(collection, extra), operation(expected_list, extra))
                        self.assertEqual(_probe.gn_model(collection), expected_list)

    def test_length_property_and_contains_method(self):
        collection = new("col", "ifc", [1, 2])
        self.assertEqual(collection.length, 2)
        self.assertIs(collection.contains(2), True)
        self.assertIs(collection.contains(5), False)
        with self.assertRaises(TypeError):
            "x" in collection

    def test_results_come_from_the_collections_own_iteration(self):
        collection = new("col", "ifc", [1, 2, 3])
        calls(collection)
        self.assertEqual(collection * 2, [1, 2, 3, 1, 2, 3])
        self.assertEqual(calls(collection), ["SqLength", "GetEnumerator"])
        with self.assertRaises(ValueError) as caught:
            collection + 7
        self.assertEqual(str(caught.exception), "argument must be iterable or sequence")


class ReadOnlyCollectionTest(unittest.TestCase):
    def test_reads_agree_with_a_python_list(self):
        reads = [lambda s: s[0], lambda s: s[-1], lambda s: s[::2], lambda s: s[5:1], lambda s: len(s),
                 lambda s: s.index(s[1]), lambda s: s.count(s[0]), lambda s: s[2] in s, lambda s: s + s,
                 lambda s: s * 2, lambda s: s * 0, lambda s: s.copy(), lambda s: list(s)]
        for category, items, _, _, _ in category_cases():
            with self.subTest(category=category):
                collection = new("rocol", category, items)
                for read in reads:
                    self.assertEqual(read(collection), read(list(items)))
                self.assertEqual(collection.length, len(items))

    def test_repetition_by_zero_still_reads_each_element_once(self):
        collection = new("rocol", "ifc", [1, 2, 3])
        calls(collection)
        self.assertEqual(collection * 0, [])
        self.assertEqual(calls(collection), ["SqLength"] + ["SqGetItemNoCheck"] * 3)

    def test_reads_report_the_list_texts(self):
        collection = new("rocol", "ifc", [])
        for operation, error, text in [(lambda: collection[-1], IndexError, "list index out of range"),
                                       (lambda: collection[2**31], OverflowError,
                                        "the index (2147483648) is out of the INT32 range"),
                                       (lambda: collection["a"], TypeError,
                                        "list indices must be integers or slices, not str"),
                                       (lambda: collection.index(1), ValueError, "value is not in list"),
                                       (lambda: collection.index("x"), TypeError,
                                        "can't build IFake value from 'str'"),
                                       (lambda: collection.index(), TypeError,
                                        index_refusal())]:
            with self.assertRaises(error) as caught:
                operation()
            self.assertEqual(str(caught.exception), text)
        with self.assertRaises(TypeError):
            collection[0] = 1


class ArrayTest(unittest.TestCase):
    def test_reads_and_writes_agree_with_a_python_list(self):
        operations = [lambda s, x: s[-1], lambda s, x: s[::-1], lambda s, x: operator.setitem(s, 0, x),
                      lambda s, x: operator.setitem(s, slice(None, None, 2), [x, x]),
                      lambda s, x: operator.setitem(s, slice(None), s), lambda s, x: s.index(s[1]),
                      lambda s, x: s.count(s[0]), lambda s, x: x in s, lambda s, x: s.reverse(),
                      lambda s, x: s.sort(), lambda s, x: s + [x], lambda s, x: s * 2, lambda s, x: s.copy()]
        for category, items, extra, _, _ in category_cases():
            with self.subTest(category=category):
                for operation in operations:
                    expected_list = list(items)
                    array = new("array", category, items)
                    self.assertEqual(operation(array, extra), operation(expected_list, extra))
                    self.assertEqual(_probe.gn_model(array), expected_list)

    def test_the_length_never_changes(self):
        array = new("array", "ifc", [1, 2, 3])
        for operation in (lambda: operator.delitem(array, 0), lambda: operator.delitem(array, 2**40),
                          lambda: operator.delitem(array, slice(None, None, 2))):
            with self.assertRaises(ValueError) as caught:
                operation()
            self.assertEqual(str(caught.exception), "elements removing not supported")
        with self.assertRaises(ValueError) as caught:
            array[0:2] = [1]
        self.assertEqual(str(caught.exception), "attempt to assign sequence of size 1 to extended slice of size 2")
        for name in ("append", "insert", "pop", "remove", "clear", "extend"):
            self.assertFalse(hasattr(array, name), name)
        result = array
        result += [4]
        self.assertIs(type(result), list)
        self.assertEqual(_probe.gn_model(array), [1, 2, 3])

    def test_writes_report_range_and_conversion_failures(self):
        array = new("array", "f32", [1.0])
        for operation, error, text in [(lambda: operator.setitem(array, 1, 2.0), IndexError,
                                        "list index out of range"),
                                       (lambda: operator.setitem(array, 2**31, 2.0), OverflowError,
                                        "the index (2147483648) is out of the INT32 range"),
                                       (lambda: operator.setitem(array, 0, "2"), TypeError,
                                        "numeric argument expected, got 'str'"),
                                       (lambda: "x" in array, TypeError, "numeric argument expected, got 'str'")]:
            with self.assertRaises(error) as caught:
                operation()
            self.assertEqual(str(caught.exception), text)
        self.assertEqual(_probe.gn_model(array), [1.0])


class IterationTest(unittest.TestCase):
    def test_each_iteration_is_a_fresh_independent_enumerator(self):
        for category, items, _, _, _ in category_cases():
            with self.subTest(category=category):
                collection = new("list", category, items)
                first, second = iter(collection), iter(collection)
                self.assertIsNot(first, second)
                self.assertIs(iter(first), first)
                self.assertEqual(next(first), items[0])
                self.assertEqual(list(second), items)
                self.assertEqual(list(first), items[1:])
                for _ in range(2):
                    with self.assertRaises(StopIteration):
                        next(first)

    def test_an_empty_collection_stops_at_once(self):
        self.assertEqual(list(new("col", "str", [])), [])


class ArgumentConverterTest(unittest.TestCase):
    def test_array_converters(self):
        array = new("array", "ifc", [1])
        same_kind_list = new("list", "ifc", [1])
        generator = (v for v in [1])
        cases = [(None, (0, None)), (array, (0, "own")), (same_kind_list, (0, "own")),
                 ([1], (2, None)), ((1,), (3, None)), ("ab", (3, None)), (range(2), (3, None))]
        for which in ("array", "array_only", "char_array"):
            for value, (kind, shown) in cases:
                with self.subTest(which=which, value=value):
                    answer = _probe.gn_convert(which, "ifc", value)
                    self.assertEqual(answer[0], kind)
                    self.assertIs(answer[1], value) if shown is None and value is not None else \
                        self.assertEqual(answer[1], shown)
            for value in ({1: 2}, generator, 5, new("list", "str", ["a"])):
                with self.assertRaises(TypeError) as caught:
                    _probe.gn_convert(which, "ifc", value)
                self.assertEqual(str(caught.exception), f"can't build Array value from '{type(value).__name__}'"
                                 if type(value).__module__ == "builtins" else
                                 f"can't build Array value from '{type(value).__module__}.{type(value).__name__}'")

    def test_iterable_converter(self):
        generator = (v for v in [1])
        self.assertEqual(_probe.gn_convert("iterable", "ifc", None), (0, None))
        self.assertEqual(_probe.gn_convert("iterable", "ifc", generator), (2, generator))
        self.assertEqual(_probe.gn_convert("iterable", "ifc", "ab"), (2, "ab"))
        wrapper = new("col", "ifc", [1])
        self.assertEqual(_probe.gn_convert("iterable", "ifc", wrapper), (0, "own"))
        for value in (5, new("col", "str", [])):
            with self.assertRaises(TypeError) as caught:
                _probe.gn_convert("iterable", "ifc", value)
            self.assertTrue(str(caught.exception).startswith("can't build IEnumerable value from '"))

    def test_a_failed_binding_is_raised_only_for_wrapped_managed_objects(self):
        for which in ("array_unbound", "iterable_unbound"):
            self.assertEqual(_probe.gn_convert(which, "ifc", None), (0, None))
            self.assertEqual(_probe.gn_convert(which, "ifc", [1])[0], 2)
            with self.assertRaises(TypeError) as caught:
                _probe.gn_convert(which, "ifc", new("list", "ifc", [1]))
            self.assertIn("Method 'NoSuchEntry' not found", str(caught.exception))

    def test_a_wrapper_without_a_managed_object_does_not_pass_for_none(self):
        wrapper = new("array", "ifc", [1])
        empty = type(wrapper).__new__(type(wrapper))
        for which in ("array", "array_only", "iterable"):
            with self.assertRaises(ValueError):
                _probe.gn_convert(which, "ifc", empty)


class CallbackTest(unittest.TestCase):
    def test_list_readers(self):
        cases = [("ifc", [1, None, "x"], [(0, 1), (0, None), (-1, "TypeError"), (-2, "IndexError")]),
                 ("str", ["ab", None, 3], [(0, "ab"), (0, None), (-1, "TypeError"), (-2, "IndexError")]),
                 ("int32", [5, True, 2**31], [(0, 5), (-1, "TypeError"), (-1, "OverflowError"), (-2, "IndexError")]),
                 ("double", [0.5, 2, "x"], [(0, 0.5), (0, 2.0), (-1, "TypeError"), (-2, "IndexError")]),
                 ("f32", [0.1], [(0, 0.10000000149011612), (-2, "IndexError")]),
                 ("char", ["a", "\U0001F600"], [(0, 97), (-1, "TypeError"), (-2, "IndexError")]),
                 ("bytes", [b"ab", memoryview(b"cd"), "x"],
                  [(0, bytearray(b"ab")), (0, bytearray(b"cd")), (-1, "TypeError"), (-2, "IndexError")])]
        for category, items, expected in cases:
            for index, answer in enumerate(expected):
                with self.subTest(category=category, index=index):
                    self.assertEqual(_probe.gn_callback("list", category, items, index), answer)
            self.assertEqual(_probe.gn_callback("list", category, items, -1), (-2, "IndexError"))

    def test_sequence_readers_hand_the_item_out(self):
        item = "ab"
        status, value, holder = _probe.gn_callback("seq", "str", ("x", item), -1)
        self.assertEqual((status, value), (0, "ab"))
        self.assertIs(holder, item)
        self.assertEqual(_probe.gn_callback("seq", "ifc", (1,), 5), (-2, "IndexError"))
        self.assertEqual(_probe.gn_callback("seq", "ifc", ("x",), 0), (-1, "TypeError"))
        self.assertEqual(_probe.gn_callback("seq", "bytes", (b"ab",), 0), (0, bytearray(b"ab")))

    def test_iterator_steppers(self):
        iterator = iter([3, "x"])
        self.assertEqual(_probe.gn_callback("iter", "ifc", iterator), (0, 3, 3))
        self.assertEqual(_probe.gn_callback("iter", "ifc", iterator), (2, "TypeError"))
        for _ in range(2):
            self.assertEqual(_probe.gn_callback("iter", "ifc", iterator), (1, None))

        def failing():
            yield 1
            raise KeyError("boom")

        generator = failing()
        _probe.gn_callback("iter", "ifc", generator)
        self.assertEqual(_probe.gn_callback("iter", "ifc", generator), (2, "KeyError"))


class ReferencesTest(LeakCheckMixin, unittest.TestCase):
    def test_elements_handed_in_keep_their_reference_counts(self):
        value = "a value of its own"
        wrapper = new("list", "str", ["a", "b"])
        before = sys.getrefcount(value)
        for _ in range(50):
            wrapper[0] = value
            value in wrapper
            wrapper.count(value)
            wrapper.index(value)
            _probe.gn_callback("list", "str", [value], 0)
            _probe.gn_callback("seq", "str", (value,), 0)
        del wrapper
        gc.collect()
        self.assertEqual(sys.getrefcount(value), before)

    def test_operations_leak_neither_objects_nor_managed_handles(self):
        wrapper = new("list", "bytes", [b"a", b"b", b"c"])
        array = new("array", "ifc", [1, 2, 3])

        def operations():
            wrapper[1:] = wrapper[:2]
            wrapper + wrapper
            wrapper * 2
            list(wrapper)
            wrapper.pop()
            wrapper.append(b"c")
            array[::-1]
            array[:] = (3, 2, 1)
            list(array)
            for failing in (lambda: wrapper[5], lambda: wrapper.extend([b"d", 5]), lambda: array.index(9),
                            lambda: wrapper.index(b"a", "x"), lambda: wrapper.insert("x", b"a"),
                            lambda: wrapper.insert(0), lambda: wrapper.sort(1, 2, 3), lambda: array.sort(cmp=None)):
                try:
                    failing()
                except (IndexError, TypeError, ValueError):
                    pass
            del wrapper[3:]

        operations()
        handles = _probe.live_handle_count()
        self.assertNoLeak(operations, rounds=300, warmup=30)
        self.assertEqual(_probe.live_handle_count(), handles)


if __name__ == "__main__":
    unittest.main()
