"""Shared by the adapter suites: the leak check of tests/python with the
managed side's count of live handles beside it, and the refusals of a
wrapper made without a managed object."""

import gc
import os
import sys

import _probe

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "python"))
from leak_check import LeakCheckMixin  # noqa: E402

EMPTY_WRAPPER = "the wrapper holds no managed object"


class HandleLeakCheckMixin(LeakCheckMixin):
    """LeakCheckMixin for unittest.TestCase, with the managed handles counted too."""

    def assertNoLeakNorHandle(self, operation, rounds, warmup):
        """assertNoLeak, and the managed side holds as many live handles after
        the rounds as before them."""
        gc.collect()
        handles = _probe.live_handle_count()
        self.assertNoLeak(operation, rounds=rounds, warmup=warmup)
        gc.collect()
        self.assertEqual(_probe.live_handle_count(), handles)


def check_refused_without_managed_object(test, cls, operations):
    """For a unittest.TestCase: a wrapper of cls made without a managed object
    refuses each operation (called with it) with EMPTY_WRAPPER."""
    empty = cls.__new__(cls)
    for number, operation in enumerate(operations):
        with test.subTest(operation=number), test.assertRaises(ValueError) as raised:
            operation(empty)
        test.assertEqual(str(raised.exception), EMPTY_WRAPPER)
