"""Python values handed over where the API takes an array or enumerable of
one element type: the generated argument converters, the element-typed
callbacks through which the managed side reads the Python object, and the
managed member's view of it, including elements it writes back."""

import gc
import os
import sys
import unittest

from generic_support import GenericCase, generic_module, new

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "python"))
from leak_check import LeakCheckMixin  # noqa: E402
import _probe  # noqa: E402

NULL_HANDLE, LIST, SEQUENCE = 0, 2, 3


def generator():
    yield 1


class ArrayConverterTest(GenericCase):
    def test_python_objects_are_handed_over_by_kind(self):
        listed = [1, 2]
        cases = [
            (None, (NULL_HANDLE, None)),
            (listed, (LIST, listed)),
            (type("Sub", (list,), {})([3]), None),
            ((1, 2), None),
            (range(3), None),
            ("12", None),
            (b"12", None),
        ]
        for value, expected in cases:
            with self.subTest(value=value):
                kind, passed = _probe.generic_convert("array", "A4A29720", value)
                if expected is None:
                    expected = (LIST if isinstance(value, list) else SEQUENCE, value)
                self.assertEqual(kind, expected[0])
                self.assertIs(passed, expected[1])

    def test_refused_objects(self):
        for value in ({1: 2}, generator(), 5, object()):
            with self.subTest(value=type(value).__name__):
                text = f"^can't build Array value from '{type(value).__name__}'$"
                with self.assertRaisesRegex(TypeError, text):
                    _probe.generic_convert("array", "A4A29720", value)

    def test_managed_arrays_by_handle_when_the_managed_side_agrees(self):
        strings = new("String[]", ["a"], "_ArrayWrapper_CBE911FC")
        kind, handle = _probe.generic_convert("array", "CBE911FC", strings)
        self.assertEqual(kind, 0)
        self.assertIsInstance(handle, int)
        asked = len(_probe.journal_lines("SiApiArray_A4A29720.btp_IsAssignable"))
        text = "^can't build Array value from 'ostrel.pagora._wrpgen._generic._ArrayWrapper_CBE911FC'$"
        with self.assertRaisesRegex(TypeError, text):
            _probe.generic_convert("array", "A4A29720", strings)
        self.assertEqual(len(_probe.journal_lines("SiApiArray_A4A29720.btp_IsAssignable")), asked + 1)

    def test_enumerable_converter_takes_any_iterable(self):
        items = generator()
        self.assertEqual(_probe.generic_convert("iterable", "5CF41E59", items), (LIST, items))
        self.assertEqual(_probe.generic_convert("iterable", "5CF41E59", None), (NULL_HANDLE, None))
        with self.assertRaisesRegex(TypeError, "^can't build IEnumerable value from 'int'$"):
            _probe.generic_convert("iterable", "5CF41E59", 5)


class ManagedMemberViewTest(LeakCheckMixin, GenericCase):
    """What a managed member typed with the array receives."""

    CASES = [
        ("A4A29720", [1, -2, 3], "Int32[]|1|-2|3"),
        ("A4A29720", (4, 5), "Int32[]|4|5"),
        ("1BA766B5", [0.5, 2], "Double[]|0.5|2"),
        ("A6D8D2A5", "hé", "Char[]|h|é"),
        ("CBE911FC", ["x", None], "String[]|x|<null>"),
        ("FCB07591", [0.1], "Single[]|0.1"),
        ("8A028265", [b"\x01", bytearray(b"\x02\x03"), None], "Byte[][]|01|0203|<null>"),
        ("A4A29720", [], "Int32[]"),
        ("A4A29720", None, "<null>"),
    ]

    def test_python_lists_and_sequences_are_read_element_by_element(self):
        for element_id, value, expected in self.CASES:
            with self.subTest(element_id, value=value):
                self.assertEqual(_probe.generic_take("array", element_id, value), expected)

    def test_an_element_of_the_wrong_type_fails_the_call(self):
        cases = [
            ("A4A29720", [1, "2"], "^integer argument expected, got 'str'$"),
            ("A6D8D2A5", ["ab"], "^string must contain one UTF-16 code unit$"),
            ("CBE911FC", ("x", 3), "^can't build String from 'int'$"),
            ("E4915DEF", [5], "^can't build IShape value from 'int'$"),
        ]
        for element_id, value, text in cases:
            with self.subTest(element_id, value=value):
                with self.assertRaisesRegex(TypeError, text):
                    _probe.generic_take("array", element_id, value)

    def test_interface_elements_and_none(self):
        shapes = new("IShape[]", ["one", "two"], "_ArrayWrapper_E4915DEF")
        self.assertEqual(_probe.generic_take("array", "E4915DEF", [shapes[1], None, shapes[0]]),
                         "IShape[]|two|<null>|one")
        self.assertEqual(_probe.generic_take("array", "E4915DEF", shapes), "IShape[]|one|two")

    def test_points(self):
        point_type = type(new("PointF[]", [0, 0], "_ArrayWrapper_2A1D6ECF")[0])
        self.assertEqual(_probe.generic_take("array", "2A1D6ECF", (point_type(1, 2), point_type(3.5, 4))),
                         "PointF[]|1,2|3.5,4")

    def test_elements_the_member_writes_reach_the_python_list(self):
        cases = [
            ("A4A29720", [0, 0, 0], [0, 10, 20]),
            ("CBE911FC", [None, None], ["f0", "f1"]),
            ("FCB07591", [0.0], [0.5]),
            ("8A028265", [None], [bytearray(b"\x00")]),
        ]
        for element_id, items, expected in cases:
            with self.subTest(element_id):
                _probe.generic_take("array", element_id, items, True)
                self.assertEqual(items, expected)

    def test_written_interface_elements_reach_the_python_list_as_wrappers(self):
        items = [None, None]
        self.assertEqual(_probe.generic_take("array", "E4915DEF", items, True), "IShape[]|f0|f1")
        self.assertEqual([type(item).__name__ for item in items], ["AutoShape", "AutoShape"])
        self.assertEqual(_probe.generic_take("array", "E4915DEF", items), "IShape[]|f0|f1")

    def test_written_elements_that_cannot_reach_a_sequence_fail_the_call(self):
        items = (0, 0)
        with self.assertRaisesRegex(RuntimeError, "cannot reach the Python sequence"):
            _probe.generic_take("array", "A4A29720", items, True)
        self.assertEqual(items, (0, 0))
        # Reading alone is fine: nothing was written.
        self.assertEqual(_probe.generic_take("array", "A4A29720", items), "Int32[]|0|0")

    def test_enumerable_of_slides_from_a_python_iterable(self):
        slides = new("ISlide[]", ["s1", "s2"], "_ArrayWrapper_5CF41E59")
        self.assertEqual(_probe.generic_take("iterable", "5CF41E59", (s for s in slides)), "List<ISlide>|s1|s2")
        self.assertEqual(_probe.generic_take("iterable", "5CF41E59", [slides[1]]), "List<ISlide>|s2")
        self.assertEqual(_probe.generic_take("iterable", "5CF41E59", slides), "ISlide[]|s1|s2")
        with self.assertRaisesRegex(TypeError, "^can't build ISlide value from 'int'$"):
            _probe.generic_take("iterable", "5CF41E59", iter([slides[0], 1]))

    def test_no_reference_or_handle_is_kept(self):
        items = ["a", "b", None]
        shapes = new("IShape[]", ["one"], "_ArrayWrapper_E4915DEF")
        element = shapes[0]

        def use():
            _probe.generic_take("array", "CBE911FC", items)
            _probe.generic_take("array", "E4915DEF", [element, None], True)

        use()
        gc.collect()
        before = (sys.getrefcount(items), sys.getrefcount(element), _probe.live_handle_count())
        for _ in range(200):
            use()
        gc.collect()
        self.assertEqual((sys.getrefcount(items), sys.getrefcount(element), _probe.live_handle_count()), before)
        self.assertNoLeak(use, rounds=500, warmup=50)


class CallbackTest(GenericCase):
    def test_list_and_sequence_readers(self):
        cases = [
            ("list", "A4A29720", [5, 6], 1, (0, 6)),
            ("sequence", "A4A29720", (5, 6), -1, (0, 6)),
            ("list", "CBE911FC", ["x", None], 1, (0, None)),
            ("sequence", "CBE911FC", "hi", 0, (0, "h")),
        ]
        for form, element_id, value, index, expected in cases:
            with self.subTest(form, element_id=element_id, index=index):
                self.assertEqual(_probe.generic_read_list(form, element_id, value, index), expected)

    def test_a_list_is_read_without_negative_indices(self):
        with self.assertRaisesRegex(IndexError, "list index out of range"):
            _probe.generic_read_list("list", "A4A29720", [5, 6], -1)
        with self.assertRaisesRegex(IndexError, "out of range"):
            _probe.generic_read_list("sequence", "A4A29720", (5,), 3)

    def test_the_sequence_reader_hands_out_and_the_list_reader_borrows(self):
        item = 12345678901
        holder = [item]
        before = sys.getrefcount(item)
        with self.assertRaises(OverflowError):
            _probe.generic_read_list("list", "A4A29720", holder, 0)
        with self.assertRaises(OverflowError):
            _probe.generic_read_list("sequence", "A4A29720", holder, 0)
        self.assertEqual(sys.getrefcount(item), before)


if __name__ == "__main__":
    unittest.main()
