"""The generated generic wrappers over real managed collections, one element
category at a time: lists and arrays read and changed from Python, checked
against the managed contents and, where the two agree, against a Python list;
enumerables and enumerators; and no handle or reference left behind."""

import gc
import os
import sys
import unittest

from generic_support import GenericCase, generic_module, managed, new

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "python"))
from leak_check import LeakCheckMixin  # noqa: E402
import _probe  # noqa: E402

STRINGS = ["b", "a", "c", "a"]


def strings_list(items=STRINGS):
    return new("List<String>", items, "_IListWrapper_CBE911FC")


def shape_names(elements):
    """The names of shape elements, as a managed member given them as IShape[] sees them."""
    return _probe.generic_take("array", "E4915DEF", list(elements)).split("|")[1:]


def null(value):
    return "<null>" if value is None else value


class StringListAgreesWithPythonListTest(GenericCase):
    """List<String> as _IListWrapper_CBE911FC: each operation answers and changes
    the managed list as it answers and changes a Python list."""

    OPERATIONS = [
        ("len", lambda s: len(s)),
        ("read first", lambda s: s[0]),
        ("read last", lambda s: s[-1]),
        ("read slice", lambda s: s[1:3]),
        ("read reversed", lambda s: s[::-1]),
        ("contains", lambda s: "c" in s),
        ("index", lambda s: s.index("a")),
        ("index from", lambda s: s.index("a", 2)),
        ("count", lambda s: s.count("a")),
        ("write", lambda s: s.__setitem__(1, "z")),
        ("write null", lambda s: s.__setitem__(0, None)),
        ("delete", lambda s: s.__delitem__(-1)),
        ("insert", lambda s: s.insert(1, "q")),
        ("insert from end", lambda s: s.insert(-1, "q")),
        ("pop", lambda s: s.pop()),
        ("pop first", lambda s: s.pop(0)),
        ("append", lambda s: s.append("n")),
        ("remove", lambda s: s.remove("a")),
        ("extend", lambda s: s.extend(["x", "y"])),
        ("extend by characters", lambda s: s.extend("xy")),
        ("in-place concatenation", lambda s: s.__iadd__(["t"]) and None),
        ("in-place repetition", lambda s: s.__imul__(2) and None),
        ("assign slice", lambda s: s.__setitem__(slice(0, 2), ["p", "q"])),
        ("assign reversed from itself", lambda s: s.__setitem__(slice(None, None, -1), s)),
        ("in-place concatenation of itself", lambda s: s.__iadd__(s) and None),
        ("delete extended slice", lambda s: s.__delitem__(slice(None, None, 2))),
        ("sort", lambda s: s.sort()),
        ("sort descending", lambda s: s.sort(reverse=True)),
        ("reverse", lambda s: s.reverse()),
        ("clear", lambda s: s.clear()),
        ("concatenation", lambda s: s + ["t"]),
        ("repetition", lambda s: s * 2),
        ("copy", lambda s: s.copy()),
    ]

    def test_operations(self):
        for name, operation in self.OPERATIONS:
            with self.subTest(name):
                expected_list = list(STRINGS)
                wrapper = strings_list()
                self.assertEqual(operation(wrapper), operation(expected_list))
                self.assertEqual(managed(wrapper), ["List<String>"] + [null(v) for v in expected_list])

    def test_refusals(self):
        wrapper = strings_list()
        cases = [
            (lambda: wrapper[4], IndexError, "^list index out of range$"),
            (lambda: wrapper.__setitem__(0, 5), TypeError, "^can't build String from 'int'$"),
            (lambda: wrapper.remove("nope"), ValueError, r"^list\.remove\(x\): x not in list$"),
            (lambda: wrapper.index("nope"), ValueError, "^value is not in list$"),
            (lambda: wrapper.sort(key=len), ValueError, "^custom sorting key is not supported$"),
            (lambda: wrapper.__setitem__(slice(0, 2), ["x"]), ValueError,
             "^attempt to assign sequence of size 1 to extended slice of size 2$"),
        ]
        for action, error, text in cases:
            with self.subTest(text):
                with self.assertRaisesRegex(error, text):
                    action()
        self.assertEqual(managed(wrapper), ["List<String>"] + STRINGS)

    def test_strings_and_the_null_string_come_back(self):
        wrapper = strings_list(["text", None, "ünï €"])
        self.assertEqual(list(wrapper), ["text", None, "ünï €"])
        self.assertEqual(wrapper.length, 3)


class SingleArrayTest(GenericCase):
    def array(self, items=(1.5, 0.25, 3.0)):
        return new("Single[]", list(items), "_ArrayWrapper_FCB07591")

    def test_values_are_single_precision_floats(self):
        array = self.array()
        array[0] = 0.1
        array[1] = 2
        self.assertEqual(array[0], 0.10000000149011612)
        self.assertIs(type(array[1]), float)
        self.assertIn(0.1, array)
        self.assertEqual(managed(array), ["Single[]", "0.1", "2", "3"])

    def test_fixed_length_and_refused_values(self):
        array = self.array()
        cases = [
            (lambda: array.__delitem__(0), ValueError, "^elements removing not supported$"),
            (lambda: array.__setitem__(0, True), TypeError, "^numeric argument expected, got 'bool'$"),
            (lambda: array.__setitem__(0, "2"), TypeError, "^numeric argument expected, got 'str'$"),
            (lambda: "x" in array, TypeError, "^numeric argument expected, got 'str'$"),
            (lambda: array.__setitem__(slice(0, 3), [1.0]), ValueError,
             "^attempt to assign sequence of size 1 to extended slice of size 3$"),
        ]
        for action, error, text in cases:
            with self.subTest(text):
                with self.assertRaisesRegex(error, text):
                    action()
        self.assertEqual(managed(array), ["Single[]", "1.5", "0.25", "3"])

    def test_list_methods_change_the_managed_array_in_place(self):
        array = self.array()
        array.sort()
        self.assertEqual(managed(array), ["Single[]", "0.25", "1.5", "3"])
        array.reverse()
        self.assertEqual(list(array), [3.0, 1.5, 0.25])
        self.assertEqual((array.index(1.5), array.count(3.0), array.copy()), (1, 1, [3.0, 1.5, 0.25]))
        array[0:2] = (7.0, 8.0)
        self.assertEqual(array[:], [7.0, 8.0, 0.25])
        self.assertEqual(array * 2, [7.0, 8.0, 0.25] * 2)


class BytesAndPointFArrayTest(GenericCase):
    def test_byte_arrays_come_back_as_bytearrays(self):
        array = new("Byte[][]", [b"ab", None, bytearray(b"\x00\xff")], "_ArrayWrapper_8A028265")
        self.assertEqual(list(array), [bytearray(b"ab"), None, bytearray(b"\x00\xff")])
        self.assertIs(type(array[0]), bytearray)
        for probe in (b"ab", bytearray(b"ab"), memoryview(b"ab")):
            with self.subTest(type(probe).__name__):
                self.assertIn(probe, array)
        with self.assertRaisesRegex(TypeError, "^can't build byte\\[\\] from 'str'$"):
            "ab" in array
        array[1] = b"xyz"
        self.assertEqual(managed(array), ["Byte[][]", "6162", "78797A", "00FF"])

    def test_points_cross_as_the_drawing_modules_pointf(self):
        array = new("PointF[]", [1.5, 2.0, -3.0, 4.25], "_ArrayWrapper_2A1D6ECF")
        first = array[0]
        self.assertEqual(type(first).__name__, "PointF")
        self.assertEqual((first.x, first.y, array[1].x), (1.5, 2.0, -3.0))
        array[1] = type(first)(5.0, 6.0)
        self.assertEqual(managed(array), ["PointF[]", "1.5,2", "5,6"])
        self.assertIn(type(first)(1.5, 2.0), array)

    def test_points_cannot_be_ordered_and_a_failed_sort_changes_nothing(self):
        array = new("PointF[]", [3.0, 4.0, 1.0, 2.0], "_ArrayWrapper_2A1D6ECF")
        with self.assertRaises(RuntimeError) as raised:
            array.sort()
        self.assertEqual(str(raised.exception), "Proxy error(System.InvalidOperationException): "
                         "'<' not supported between instances of 'PointF' and 'PointF'")
        self.assertEqual(managed(array), ["PointF[]", "3,4", "1,2"])


class ApiElementsTest(GenericCase):
    def test_interface_elements_are_wrapped_in_their_registered_types(self):
        array = new("IShape[]", ["one", None, "three"], "_ArrayWrapper_E4915DEF")
        first = array[0]
        self.assertEqual(type(first).__name__, "AutoShape")
        self.assertIsNone(array[1])
        array[1] = first
        array[2] = None
        self.assertEqual(managed(array), ["IShape[]", "one", "one", "<null>"])
        with self.assertRaisesRegex(TypeError, "^can't build IShape value from 'int'$"):
            array[0] = 5
        strings = new("String[]", ["x"], "_ArrayWrapper_CBE911FC")
        text = "^can't build IShape value from 'ostrel.pagora._wrpgen._generic._ArrayWrapper_CBE911FC'$"
        with self.assertRaisesRegex(TypeError, text):
            array[0] = strings

    def test_interface_list_takes_any_wrapper_of_an_implementing_type(self):
        shapes = new("IShape[]", ["s"], "_ArrayWrapper_E4915DEF")
        containers = new("List<IHyperlinkContainer>", ["a", "b"], "_IListWrapper_0A61B97E")
        containers.append(shapes[0])
        containers.insert(0, None)
        self.assertEqual(managed(containers), ["List<IHyperlinkContainer>", "<null>", "a", "b", "s"])
        self.assertEqual(shape_names(containers), ["<null>", "a", "b", "s"])

    def test_enumeration_elements_are_members(self):
        labels = new("List<SensitivityLabelContentType>", [0, 1], "_IListWrapper_C88267DD")
        member = labels[1]
        enum_type = type(member)
        self.assertEqual(enum_type.__name__, "SensitivityLabelContentType")
        self.assertEqual([int(m) for m in labels], [0, 1])
        labels.append(member)
        self.assertEqual(labels.count(member), 2)
        with self.assertRaisesRegex(TypeError, "^can't build SensitivityLabelContentType value from 'int'$"):
            labels.append(1)

    def test_value_type_elements_refuse_none(self):
        module = generic_module()
        if not hasattr(module, "_IListWrapper_2821B461"):
            self.skipTest("the list of StringStringPair is not generated")
        pairs = new("List<StringStringPair>", ["p", "q"], "_IListWrapper_2821B461")
        self.assertEqual(type(pairs[0]).__name__, "StringStringPair")
        pairs.append(pairs[0])
        self.assertEqual(managed(pairs), ["List<StringStringPair>", "p", "q", "p"])
        with self.assertRaisesRegex(TypeError, "^can't build StringStringPair value from 'NoneType'$"):
            pairs.append(None)

    def test_class_enumerables_iterate_as_the_class_and_have_no_length(self):
        shapes = new("IEnumerable<Shape>", ["x", None], "_IterableWrapper_AD806D64")
        elements = list(shapes)
        self.assertEqual(type(elements[0]).__name__, "Shape")
        self.assertEqual(shape_names(elements), ["x", "<null>"])
        with self.assertRaises(TypeError):
            len(shapes)


class ReadOnlyCollectionTest(GenericCase):
    """_ReadOnlyColWrapper_0B992FAE over a ReadOnlyCollection<IExcelDataCell>."""

    def cells(self):
        return new("IReadOnlyList<IExcelDataCell>", ["a", "b", "c"], "_ReadOnlyColWrapper_0B992FAE")

    def test_reads_as_a_python_sequence(self):
        cells = self.cells()
        first = cells[0]
        self.assertEqual(type(cells[-1]).__name__, "ExcelDataCell")
        self.assertEqual((len(cells), cells.length), (3, 3))
        self.assertEqual((cells.index(first), cells.count(first), first in cells, cells.contains(first)),
                         (0, 1, True, True))
        self.assertEqual([len(cells[::2]), len(cells + cells), len(cells * 0)], [2, 6, 0])
        self.assertEqual((cells[5:1], type(cells.copy())), ([], list))
        with self.assertRaisesRegex(IndexError, "^list index out of range$"):
            cells[3]
        with self.assertRaisesRegex(TypeError, "^can't build IExcelDataCell value from 'int'$"):
            5 in cells

    def test_writes_reach_the_managed_collection_which_refuses_them(self):
        cells = self.cells()
        writes = [("append", lambda: cells.append(cells[0])), ("item", lambda: cells.__setitem__(0, None)),
                  ("pop", lambda: cells.pop()), ("clear", lambda: cells.clear()), ("reverse", lambda: cells.reverse())]
        for name, action in writes:
            with self.subTest(name):
                with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(.*NotSupportedException\)"):
                    action()
        self.assertEqual(managed(cells), ["ReadOnlyCollection<IExcelDataCell>", "a", "b", "c"])


class IteratorTest(LeakCheckMixin, GenericCase):
    def test_each_iteration_is_a_new_managed_enumerator(self):
        array = new("String[]", ["a", "b"], "_ArrayWrapper_CBE911FC")
        first, second = iter(array), iter(array)
        self.assertIsNot(first, second)
        self.assertEqual(type(first).__name__, "_IterWrapper_CBE911FC")
        self.assertIs(iter(first), first)
        self.assertEqual((next(first), next(first), next(second)), ("a", "b", "a"))
        for _ in range(2):
            with self.assertRaises(StopIteration):
                next(first)

    def test_with_disposes_the_enumerator_and_keeps_the_object(self):
        iterator = iter(new("String[]", ["a"], "_ArrayWrapper_CBE911FC"))
        with iterator as bound:
            self.assertIs(bound, iterator)
        self.assertIs(type(iterator)._is_assignable(iterator), True)

    def test_no_managed_handle_is_left_behind(self):
        array = new("IShape[]", ["a", None, "c"], "_ArrayWrapper_E4915DEF")

        def use():
            list(array)
            array[0:2]
            array.copy()
            array[0] in array

        use()
        gc.collect()
        before = _probe.live_handle_count()
        for _ in range(200):
            use()
        gc.collect()
        self.assertEqual(_probe.live_handle_count(), before)
        self.assertNoLeak(use, rounds=500, warmup=50)


if __name__ == "__main__":
    unittest.main()
