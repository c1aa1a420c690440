"""_IDisposableWrapper: a managed IDisposable as a context manager, and the
argument converter of IDisposable parameters."""

import gc
import sys
import unittest

import _interop
import _probe
from adapter_support import HandleLeakCheckMixin

Disposable = _interop._IDisposableWrapper


class Boom(Exception):
    pass


class ContextManagerTest(HandleLeakCheckMixin, unittest.TestCase):
    def test_with_binds_the_wrapper_and_disposes_on_leaving(self):
        tracked = _probe.new_tracked_disposable()
        before = _probe.tracked_dispose_count()
        with tracked as target:
            self.assertIs(target, tracked)
            self.assertEqual(_probe.tracked_dispose_count(), before)
        self.assertEqual(_probe.tracked_dispose_count(), before + 1)

    def test_an_exception_leaving_the_block_disposes_once_and_propagates_unchanged(self):
        tracked = _probe.new_tracked_disposable()
        before = _probe.tracked_dispose_count()
        raised = Boom("from the body")
        with self.assertRaises(Boom) as caught:
            with tracked:
                raise raised
        self.assertIs(caught.exception, raised)
        self.assertEqual(_probe.tracked_dispose_count(), before + 1)

    def test_exit_takes_any_positional_arguments_and_disposes_each_time(self):
        tracked = _probe.new_tracked_disposable()
        before = _probe.tracked_dispose_count()
        self.assertIsNone(tracked.__exit__())
        self.assertIsNone(tracked.__exit__(None, None, None))
        self.assertIsNone(tracked.__exit__(1, 2, 3, 4))
        self.assertEqual(_probe.tracked_dispose_count(), before + 3)
        with self.assertRaises(TypeError):
            tracked.__exit__(kind=None)

    def test_enter_returns_a_new_reference_to_the_wrapper(self):
        tracked = _probe.new_tracked_disposable()
        count = sys.getrefcount(tracked)
        for _ in range(100):
            tracked.__enter__()
        self.assertEqual(sys.getrefcount(tracked), count)

    def test_a_wrapper_without_a_managed_object_refuses_to_dispose(self):
        empty = Disposable.__new__(Disposable)
        with self.assertRaisesRegex(ValueError, "^the wrapper holds no managed object$"):
            empty.__exit__(None, None, None)
        self.assertIs(empty.__enter__(), empty)

    def test_the_handle_stays_with_the_wrapper_until_it_goes(self):
        gc.collect()
        handles = _probe.live_handle_count()
        tracked = _probe.new_tracked_disposable()
        with tracked:
            pass
        self.assertEqual(_probe.live_handle_count(), handles + 1)
        del tracked
        gc.collect()
        self.assertEqual(_probe.live_handle_count(), handles)

    def test_repeated_use_leaks_nothing(self):
        def operation():
            with _probe.new_tracked_disposable():
                pass
        self.assertNoLeakNorHandle(operation, rounds=1000, warmup=3000)


class ContextLike:
    def __enter__(self):
        return self

    def __exit__(self, *args):
        return None


class ConverterTest(unittest.TestCase):
    def test_accepted_arguments(self):
        tracked = _probe.new_tracked_disposable()
        tracked_in_other_adapter = _probe.new_tracked_disposable(_interop._IterWrapper)
        cases = [
            ("None", None, (0, None)),
            ("the adapter itself", tracked, (0, "own")),
            ("a managed disposable in another wrapper type", tracked_in_other_adapter, (0, "own")),
        ]
        for label, value, expected in cases:
            with self.subTest(label):
                self.assertEqual(_probe.convert_adapter_arg("idisposable", value), expected)

    def test_refused_arguments(self):
        cases = [
            ("a managed object that is no IDisposable", _probe.new_plain_sample(_interop._IterWrapper),
             "ostrel.pagora._wrpgen._interop._IterWrapper"),
            ("a Python context manager", ContextLike(), "ContextLike"),
            ("an int", 3, "int"),
        ]
        for label, value, type_name in cases:
            with self.subTest(label):
                with self.assertRaises(TypeError) as caught:
                    _probe.convert_adapter_arg("idisposable", value)
                self.assertEqual(str(caught.exception), f"can't build IDisposable value from '{type_name}'")

    def test_a_wrapper_without_a_managed_object_is_no_none(self):
        empty = Disposable.__new__(Disposable)
        with self.assertRaisesRegex(ValueError, "^the wrapper holds no managed object$"):
            _probe.convert_adapter_arg("idisposable", empty)


if __name__ == "__main__":
    unittest.main()
