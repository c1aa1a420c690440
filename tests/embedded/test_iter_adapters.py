"""_IterWrapper and _IterableWrapper: managed enumerators and enumerables as
Python iterators and iterables, and the argument converters of IEnumerator
and IEnumerable parameters."""

import sys
import unittest

import _interop
import _probe

from adapter_support import HandleLeakCheckMixin

Iter = _interop._IterWrapper
Iterable = _interop._IterableWrapper

# Kinds of the managed fixture.
INTEGERS, MIXED, NO_ENUMERATOR, FAILING_ENUMERABLE, BREAKING, LIST = range(6)
MIXED_VALUES = ["a", None, 2.5, True, 7]
PROXY_ERROR = r"^Proxy error\(System\.InvalidOperationException\): "


class IteratorTest(HandleLeakCheckMixin, unittest.TestCase):
    def test_iteration_slot_returns_the_iterator_itself(self):
        iterator = _probe.new_enumerator(INTEGERS, 2)
        self.assertIs(iter(iterator), iterator)

    def test_values_come_through_the_value_writers(self):
        cases = [
            ("integers", INTEGERS, 4, [0, 1, 2, 3]),
            ("empty", INTEGERS, 0, []),
            ("mixed", MIXED, 0, MIXED_VALUES),
        ]
        for label, kind, count, expected in cases:
            with self.subTest(label):
                self.assertEqual(list(_probe.new_enumerator(kind, count)), expected)

    def test_the_end_is_stop_iteration_without_a_value_every_time(self):
        iterator = _probe.new_enumerator(INTEGERS, 1)
        self.assertEqual(next(iterator), 0)
        for _ in range(2):
            with self.assertRaises(StopIteration) as caught:
                next(iterator)
            self.assertEqual(caught.exception.args, ())
            self.assertIsNone(caught.exception.value)

    def test_a_managed_failure_ends_the_iteration_with_its_error(self):
        iterator = _probe.new_enumerator(BREAKING, 2)
        self.assertEqual([next(iterator), next(iterator)], [0, 1])
        with self.assertRaisesRegex(RuntimeError, PROXY_ERROR + "the enumeration broke$"):
            next(iterator)

    def test_a_wrapper_without_a_managed_object_refuses_to_advance(self):
        empty = Iter.__new__(Iter)
        with self.assertRaisesRegex(ValueError, "^the wrapper holds no managed object$"):
            next(empty)

    def test_repeated_iteration_leaks_nothing(self):
        self.assertNoLeakNorHandle(lambda: list(_probe.new_enumerator(MIXED, 0)), rounds=1000, warmup=3000)


class IterableTest(HandleLeakCheckMixin, unittest.TestCase):
    def test_each_iteration_asks_for_a_new_enumerator(self):
        iterable = _probe.new_enumerable(INTEGERS, 3)
        made = _probe.enumerators_made()
        pairs = [(a, b) for a in iterable for b in iterable]
        self.assertEqual(pairs, [(a, b) for a in range(3) for b in range(3)])
        self.assertEqual(_probe.enumerators_made(), made + 4)

    def test_iteration_hands_out_an_iterator_adapter(self):
        iterator = iter(_probe.new_enumerable(INTEGERS, 2))
        self.assertIs(type(iterator), Iter)
        self.assertEqual(list(iterator), [0, 1])

    def test_python_iteration_protocols_agree_with_a_list(self):
        for kind, count, expected in [(INTEGERS, 5, list(range(5))), (MIXED, 0, MIXED_VALUES),
                                      (LIST, 3, [0, 1, 2])]:
            with self.subTest(kind=kind):
                iterable = _probe.new_enumerable(kind, count)
                self.assertEqual(list(iterable), expected)
                self.assertEqual(tuple(iterable), tuple(expected))
                self.assertEqual(list(enumerate(iterable)), list(enumerate(expected)))
                self.assertIn(expected[-1], iterable)
                self.assertNotIn("absent", iterable)

    def test_an_enumerable_without_an_enumerator_is_no_python_iterable(self):
        iterable = _probe.new_enumerable(NO_ENUMERATOR, 0)
        with self.assertRaisesRegex(TypeError, "^iter\\(\\) returned non-iterator of type 'NoneType'$"):
            iter(iterable)
        self.assertIsNone(iterable.__iter__())

    def test_a_failing_get_enumerator_raises_its_error(self):
        iterable = _probe.new_enumerable(FAILING_ENUMERABLE, 0)
        with self.assertRaisesRegex(RuntimeError, PROXY_ERROR + "no enumerator today$"):
            iter(iterable)

    def test_a_wrapper_without_a_managed_object_refuses_to_iterate(self):
        empty = Iterable.__new__(Iterable)
        with self.assertRaisesRegex(ValueError, "^the wrapper holds no managed object$"):
            iter(empty)

    def test_repeated_iteration_leaks_nothing(self):
        iterable = _probe.new_enumerable(INTEGERS, 4)
        self.assertNoLeakNorHandle(lambda: list(iterable), rounds=1000, warmup=3000)


def generator():
    yield 1


class ConverterTest(unittest.TestCase):
    def test_iterator_converter(self):
        gen = generator()
        iterator = _probe.new_enumerator(INTEGERS, 1)
        list_enumerator_in_other_adapter = _probe.new_enumerator(LIST, 1, _interop._IDisposableWrapper)
        cases = [
            ("None", None, (0, None)),
            ("the adapter itself", iterator, (0, "own")),
            ("a managed enumerator in another wrapper type", list_enumerator_in_other_adapter, (0, "own")),
            ("a generator", gen, (2, gen)),
        ]
        for label, value, expected in cases:
            with self.subTest(label):
                self.assertEqual(_probe.convert_adapter_arg("iter", value), expected)

    def test_iterable_converter(self):
        handed_over = [[1], (1,), {1: 2}, generator()]
        enumerable = _probe.new_enumerable(INTEGERS, 1)
        cases = [("None", None, (0, None)), ("the adapter itself", enumerable, (0, "own"))]
        cases += [(type(value).__name__, value, (2, value)) for value in handed_over]
        for label, value, expected in cases:
            with self.subTest(label):
                result = _probe.convert_adapter_arg("iterable", value)
                self.assertEqual(result, expected)
                if result[0] == 2:
                    self.assertIs(result[1], value)

    def test_python_objects_are_handed_over_without_a_reference(self):
        value = [1, 2]
        count = sys.getrefcount(value)
        for _ in range(100):
            kind, _same = _probe.convert_adapter_arg("iterable", value)
            del _same
        self.assertEqual(sys.getrefcount(value), count)

    def test_refused_arguments(self):
        stream_over_sample = _probe.new_plain_sample(_interop._StreamWrapper)
        cases = [
            ("iter", [1], "IEnumerator", "list"),
            ("iter", _probe.new_enumerable(INTEGERS, 1), "IEnumerator",
             "ostrel.pagora._wrpgen._interop._IterableWrapper"),
            ("iterable", 5, "IEnumerable", "int"),
            ("iterable", stream_over_sample, "IEnumerable", "ostrel.pagora._wrpgen._interop._StreamWrapper"),
        ]
        for converter, value, interface, type_name in cases:
            with self.subTest(converter=converter, type=type_name):
                with self.assertRaises(TypeError) as caught:
                    _probe.convert_adapter_arg(converter, value)
                self.assertEqual(str(caught.exception), f"can't build {interface} value from '{type_name}'")

    def test_wrappers_without_a_managed_object_are_refused(self):
        for converter, type_ in [("iter", Iter), ("iterable", Iterable)]:
            with self.subTest(converter), self.assertRaises(ValueError):
                _probe.convert_adapter_arg(converter, type_.__new__(type_))


if __name__ == "__main__":
    unittest.main()
