"""_ArrayWrapper: managed arrays with the protocol of a fixed-length Python
list, checked side by side with a Python list where the two agree."""

import operator
import sys
import unittest

import _interop
import _probe

from adapter_support import HandleLeakCheckMixin, check_refused_without_managed_object
from list_protocol_cases import FIXED_LENGTH, check_refused_arguments

Array = _interop._ArrayWrapper
ITEMS = [1, 2, 3, 4, 5]


def new_array(items=ITEMS, kind="int"):
    return _probe.new_array(kind, list(items))


def managed(array):
    """The managed contents: "Int32[]|Int32:1|..." split into its parts."""
    return _probe.describe_managed(array).split("|")


class ArrayReadTest(unittest.TestCase):
    KEYS = [0, 4, -1, -5, 2, True,
            slice(1, 3), slice(3, 1), slice(None, None, -1), slice(1, None, 2), slice(-4, -1),
            slice(None, None, -2), slice(10, 20), slice(4, 0, -2), slice(-100, 100), slice(None, None, 2**40)]

    def test_subscript_reads_as_a_python_list_does(self):
        array = new_array()
        for key in self.KEYS:
            with self.subTest(key=key):
                self.assertEqual(array[key], ITEMS[key])

    def test_slices_are_new_python_lists_and_leave_the_array_alone(self):
        array = new_array()
        part = array[1:3]
        self.assertIs(type(part), list)
        part[0] = 99
        self.assertEqual(managed(array), ["Int32[]"] + [f"Int32:{n}" for n in ITEMS])

    def test_sequence_item_slot_and_iteration(self):
        array = new_array()
        self.assertEqual(list(reversed(array)), ITEMS[::-1])
        self.assertEqual(list(array), ITEMS)
        self.assertEqual(operator.getitem(array, -2), 4)

    def test_length_slot_and_property_agree(self):
        for items in ([], [7], ITEMS):
            array = new_array(items)
            with self.subTest(items=items):
                self.assertEqual(len(array), len(items))
                self.assertEqual(array.length, len(items))

    def test_reads_out_of_range(self):
        array = new_array()
        for key in (5, -6):
            with self.subTest(key=key):
                with self.assertRaises(IndexError) as raised:
                    array[key]
                self.assertEqual(str(raised.exception), "list index out of range")

    def test_refused_arguments_change_nothing(self):
        check_refused_arguments(self, new_array, ITEMS[0], FIXED_LENGTH)

    def test_element_types_come_back_as_python_values(self):
        cases = [
            ("object", [1, "a", 2.5, None, True], [1, "a", 2.5, None, True]),
            ("int", [1, 2], [1, 2]),
            ("double", [1, 2.5], [1.0, 2.5]),
            ("string", ["a", None, "é"], ["a", None, "é"]),
        ]
        for kind, items, expected in cases:
            with self.subTest(kind=kind):
                read = new_array(items, kind)[:]
                self.assertEqual(read, expected)
                self.assertEqual([type(x) for x in read], [type(x) for x in expected])


class ArrayWriteTest(unittest.TestCase):
    def assertSameAs(self, array, expected):
        self.assertEqual(array[:], expected)

    def test_item_assignment_as_a_python_list(self):
        for index in (0, 4, -1, -5):
            array, reference = new_array(), list(ITEMS)
            with self.subTest(index=index):
                array[index] = 40
                reference[index] = 40
                self.assertSameAs(array, reference)

    def test_item_assignment_out_of_range(self):
        array = new_array()
        for index, error, text in [(5, IndexError, "list index out of range"),
                                   (-6, IndexError, "list index out of range")]:
            with self.subTest(index=index):
                with self.assertRaises(error) as raised:
                    array[index] = 0
                self.assertEqual(str(raised.exception), text)
        self.assertSameAs(array, ITEMS)

    def test_elements_are_stored_as_the_element_type(self):
        array = new_array([1.5, 2.5], "double")
        array[0] = 2
        self.assertEqual(managed(array)[1], "Double:2")
        self.assertEqual(array[0], 2.0)
        with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.InvalidCastException\)"):
            new_array()[0] = 2.5
        with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.OverflowException\)"):
            new_array()[0] = 2**40
        with self.assertRaisesRegex(TypeError, "unknown variant type"):
            new_array()[0] = object()

    def test_removal_is_refused(self):
        array = new_array()
        for key in (0, -1, slice(0, 2), slice(None), slice(5, 5)):
            with self.subTest(key=key):
                with self.assertRaises(ValueError) as raised:
                    del array[key]
                self.assertEqual(str(raised.exception), "elements removing not supported")
        self.assertSameAs(array, ITEMS)

    def test_slice_assignment_of_the_same_length_as_a_python_list(self):
        cases = [
            (slice(0, 2), [7, 8]),
            (slice(None, None, -1), (5, 4, 3, 2, 1)),
            (slice(1, None, 2), [0, 0]),
            (slice(3, 0, -1), [9, 8, 7]),
            (slice(0, 2), range(10, 12)),
            (slice(1, 1), []),
            (slice(4, None, 2**40), [6]),
        ]
        for key, value in cases:
            array, reference = new_array(), list(ITEMS)
            with self.subTest(key=key, value=value):
                array[key] = value
                reference[key] = value
                self.assertSameAs(array, reference)

    def test_slice_assignment_from_itself_reads_a_snapshot_first(self):
        array, reference = new_array(), list(ITEMS)
        array[::-1] = array
        reference[::-1] = reference
        self.assertSameAs(array, reference)

    def test_slice_assignment_from_a_managed_array_is_done_in_one_managed_call(self):
        array = new_array()
        source = new_array([10, 20], "object")
        before = len(_probe.journal_lines("SiApiArray.SqSetItemNoChek"))
        array[3:1:-1] = source
        self.assertSameAs(array, [1, 2, 20, 10, 5])
        self.assertEqual(_probe.journal_lines("SiApiArray.MpSetItems")[-1],
                         "SiApiArray.MpSetItems handle=<System.Int32[]> source=<System.Object[]> start=3 count=2 step=-1")
        self.assertEqual(len(_probe.journal_lines("SiApiArray.SqSetItemNoChek")), before)

    def test_slice_assignment_from_a_second_wrapper_of_the_same_array(self):
        array = new_array()
        same = _probe.rewrap(array, Array)
        array[::-1] = same
        self.assertSameAs(array, ITEMS[::-1])

    def test_elements_stored_before_a_failure_stay_stored(self):
        array = new_array()
        with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.InvalidCastException\)"):
            array[0:3] = [10, 20, "x"]
        self.assertSameAs(array, [10, 20, 3, 4, 5])


class ArrayResultListTest(unittest.TestCase):
    def test_concatenation_as_a_python_list(self):
        array = new_array()
        for other in ([6, 7], (6,), range(2), "ab", []):
            with self.subTest(other=other):
                result = array + other
                self.assertIs(type(result), list)
                self.assertEqual(result, ITEMS + list(other))
        self.assertEqual(array + (x * 2 for x in range(3)), ITEMS + [0, 2, 4])
        self.assertEqual(array + new_array([8, 9]), ITEMS + [8, 9])
        self.assertEqual(array + array, ITEMS + ITEMS)

    def test_repetition_and_copy_as_a_python_list(self):
        array = new_array()
        for count in (2, 1, 0, -1, -3):
            with self.subTest(count=count):
                self.assertEqual(array * count, ITEMS * count)
                self.assertEqual(count * array, count * ITEMS)
        copied = array.copy()
        self.assertIs(type(copied), list)
        self.assertEqual(copied, ITEMS)

    def test_repetition_beyond_any_list_size_raises_memory_error_first(self):
        array = new_array()
        before = len(_probe.journal_lines("SiApiArray.SqGetItemNoCheck"))
        with self.assertRaises(MemoryError):
            array * sys.maxsize
        self.assertEqual(len(_probe.journal_lines("SiApiArray.SqGetItemNoCheck")), before)

    def test_in_place_concatenation_rebinds_to_a_new_list(self):
        array = new_array()
        name = array
        name += [6]
        self.assertIs(type(name), list)
        self.assertEqual(name, ITEMS + [6])
        self.assertEqual(array[:], ITEMS)
        name = array
        name *= 2
        self.assertEqual(name, ITEMS * 2)
        self.assertEqual(len(array), 5)


class ArraySearchAndOrderTest(unittest.TestCase):
    def test_searches_as_a_python_list(self):
        items = [3, 1, 4, 1, 5, 9, 2, 6]
        array = new_array(items, "object")
        for value in (1, 9, 7, 1.0, "1", None):
            with self.subTest(value=value):
                self.assertEqual(value in array, value in items)
                self.assertIs(array.contains(value), value in items)
                self.assertEqual(array.count(value), items.count(value))
        index_cases = [(1,), (1, 2), (1, 2, 4), (4, -6), (1, -5, -1), (6, 0, 100), (3, -100)]
        for args in index_cases:
            with self.subTest(index=args):
                self.assertEqual(array.index(*args), items.index(*args))

    def test_searches_for_an_absent_value(self):
        array = new_array()
        for args in [(7,), (1, 1)]:
            with self.subTest(args=args):
                with self.assertRaises(ValueError) as raised:
                    array.index(*args)
                self.assertEqual(str(raised.exception), "value is not in list")

    def test_index_flags_tell_which_bounds_were_given(self):
        array = new_array()
        expected = [((3,), "hasStart=0 start=0 hasStop=0 stop=0"),
                    ((4, -2), "hasStart=1 start=-2 hasStop=0 stop=0"),
                    ((3, 0, -1), "hasStart=1 start=0 hasStop=1 stop=-1")]
        for args, flags in expected:
            with self.subTest(args=args):
                array.index(*args)
                self.assertTrue(_probe.journal_lines("SiApiArray.IndexBy")[-1].endswith(flags))

    def test_sort_and_reverse_as_a_python_list(self):
        cases = [("int", [3, 1, 2, 5, 4]), ("string", ["b", "B", "a", "é", ""]),
                 ("object", [3, 1.5, 2, -7]), ("double", [2.5, -1.0, 0.0])]
        for kind, items in cases:
            with self.subTest(kind=kind):
                array = new_array(items, kind)
                self.assertIsNone(array.sort())
                self.assertEqual(array[:], sorted(items))
                array.sort(reverse=True)
                self.assertEqual(array[:], sorted(items, reverse=True))
                array.sort(None, False)
                array.sort(key=None)
                self.assertIsNone(array.reverse())
                self.assertEqual(array[:], sorted(items)[::-1])

    def test_sort_positional_reverse(self):
        array = new_array([1, 3, 2])
        array.sort(None, True)
        self.assertEqual(array[:], [3, 2, 1])
        self.assertTrue(_probe.journal_lines("SiApiArray.Sort")[-1].endswith("reverse=1"))

    def test_sorting_values_that_cannot_be_ordered_fails_and_changes_nothing(self):
        array = new_array([1, "a"], "object")
        with self.assertRaises(RuntimeError) as raised:
            array.sort()
        self.assertEqual(str(raised.exception), "Proxy error(System.InvalidOperationException): "
                         "'<' not supported between instances of 'System.Int32' and 'System.String'")
        self.assertEqual(array[:], [1, "a"])


class ArrayTypeTest(unittest.TestCase):
    def test_python_cannot_construct_one(self):
        with self.assertRaises(TypeError) as raised:
            Array()
        self.assertEqual(str(raised.exception), "type has no available constructor")

    def test_a_wrapper_without_a_managed_array_refuses_every_member(self):
        operations = [len, lambda a: a[0], lambda a: a[0:1], lambda a: a.__setitem__(0, 1),
                      lambda a: a.__setitem__(slice(0, 1), [1]), lambda a: 1 in a, lambda a: a + [],
                      lambda a: a * 2, lambda a: a.index(1), lambda a: a.count(1), lambda a: a.contains(1),
                      lambda a: a.sort(), lambda a: a.reverse(), lambda a: a.copy(), lambda a: a.length,
                      lambda a: new_array().__setitem__(slice(0, 1), a)]
        check_refused_without_managed_object(self, Array, operations)

    def test_method_table(self):
        names = [name for name in vars(Array) if not name.startswith("__")]
        self.assertEqual(names[:7], ["index", "count", "sort", "reverse", "copy", "contains", "get_type"])
        with self.assertRaises(AttributeError):
            new_array().length = 3
        self.assertFalse(hasattr(Array, "append"))
        self.assertFalse(hasattr(Array, "__iadd__"))

    def test_is_assignable_takes_arrays_only(self):
        self.assertTrue(Array._is_assignable(new_array()))
        self.assertFalse(Array._is_assignable(_probe.new_arraylist([1])))
        self.assertFalse(Array._is_assignable([1]))


class ArrayConverterTest(unittest.TestCase):
    def test_accepted_values(self):
        array = new_array()
        a_list, a_tuple, a_range = [1], (1,), range(3)

        class ListChild(list):
            pass

        child = ListChild()
        cases = [
            (None, (0, None)),
            (array, (0, "own")),
            (_probe.rewrap(array, _interop._IterableWrapper), (0, "own")),
            (a_list, (2, a_list)),
            (child, (2, child)),
            (a_tuple, (3, a_tuple)),
            (a_range, (3, a_range)),
            ("ab", (3, "ab")),
        ]
        for value, expected in cases:
            with self.subTest(value=type(value).__name__):
                self.assertEqual(_probe.convert_array_arg("array", value), expected)

    def test_refused_values(self):
        cases = [
            ((x for x in []), "generator"),
            (5, "int"),
            ({1}, "set"),
            (_probe.new_arraylist([1]), "ostrel.pagora._wrpgen._interop._ArrListWrapper"),
            (_probe.new_plain_sample(_interop._IterableWrapper), "ostrel.pagora._wrpgen._interop._IterableWrapper"),
        ]
        for value, type_name in cases:
            with self.subTest(value=type_name):
                with self.assertRaises(TypeError) as raised:
                    _probe.convert_array_arg("array", value)
                self.assertEqual(str(raised.exception), f"can't build Array value from '{type_name}'")

    def test_a_wrapper_without_a_managed_object_is_refused(self):
        for empty in (Array.__new__(Array), _interop._IterableWrapper.__new__(_interop._IterableWrapper)):
            with self.subTest(type=type(empty).__name__):
                with self.assertRaisesRegex(ValueError, "^the wrapper holds no managed object$"):
                    _probe.convert_array_arg("array", empty)

    def test_lists_are_handed_over_without_a_reference(self):
        items = [1, 2]
        before = sys.getrefcount(items)
        for _ in range(10):
            _probe.convert_array_arg("array", items)
        self.assertEqual(sys.getrefcount(items), before)


class ArrayReferenceTest(HandleLeakCheckMixin, unittest.TestCase):
    def test_values_handed_over_keep_their_reference_counts(self):
        value = "a value seen only here"
        array = new_array(["x", "y"], "string")
        source = [value, value]
        before = (sys.getrefcount(value), sys.getrefcount(source))
        array[0] = value
        array[0:2] = source
        array[::-1] = (value, value)
        self.assertEqual(array.count(value), 2)
        self.assertIn(value, array)
        self.assertEqual(array.index(value), 0)
        self.assertEqual((sys.getrefcount(value), sys.getrefcount(source)), before)

    def test_values_read_are_new_references(self):
        array = new_array(["a text", "b text"], "string")
        first = array[0]
        self.assertEqual(sys.getrefcount(first), 2)
        part = array[0:2]
        self.assertEqual(sys.getrefcount(part), 2)
        self.assertEqual([sys.getrefcount(item) for item in part], [3, 3])

    def test_no_growth_of_python_objects_or_managed_handles(self):
        array = new_array(ITEMS, "object")
        other = new_array([1, 2])

        def operations():
            array[0] = "text"
            array[1:3] = [2.5, None]
            array[3:5] = other
            array[::-1] = array
            array[0:2]
            array + [1]
            array * 2
            array.copy()
            list(array)
            "text" in array
            array.count(None)
            array.index(None)
            try:
                array[9]
            except IndexError:
                pass
            for failing in (lambda: array.__setitem__(slice(0, 1), [1, 2]), lambda: array.index("text", "x"),
                            lambda: array.sort(1, 2, 3), lambda: array.sort(key=len)):
                try:
                    failing()
                except (TypeError, ValueError):
                    pass
            _probe.new_array("int", [1, 2, 3])[1:]

        self.assertNoLeakNorHandle(operations, rounds=1000, warmup=1500)


if __name__ == "__main__":
    unittest.main()
