"""A leak harness: runs an operation many times and fails when the number of
live Python objects, the traced Python memory or the process's resident memory
keeps growing."""

import gc
import resource
import tracemalloc


def _live_objects():
    gc.collect()
    return len(gc.get_objects())


def _rss_kib():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * resource.getpagesize() // 1024


class LeakCheckMixin:
    """For unittest.TestCase: self.assertNoLeak(operation) calls the operation
    `warmup` times to fill caches, then `rounds` times to let the managed heap
    settle, then `rounds` times more, and compares what that last run left.

    Resident memory also grows once, at a moment that depends on timing, when
    the .NET runtime compiles the methods a loop keeps calling again (tiered
    compilation waits until no new method has been compiled for a while).
    A leak grows on every run, so a run whose resident memory grew too much is
    repeated, up to `RSS_RUNS` runs in all, and only growth on each of them
    fails."""

    RSS_RUNS = 3

    def assertNoLeak(self, operation, rounds=2000, warmup=200, max_objects=10, max_traced_bytes=64 * 1024,
                     max_rss_kib=4096):
        for _ in range(warmup + rounds):
            operation()
        objects_before = _live_objects()
        rss_before = _rss_kib()
        tracemalloc.start()
        try:
            traced_before, _ = tracemalloc.get_traced_memory()
            for _ in range(rounds):
                operation()
            gc.collect()
            traced_after, _ = tracemalloc.get_traced_memory()
        finally:
            tracemalloc.stop()
        objects_after = _live_objects()
        rss_after = _rss_kib()
        self.assertLessEqual(objects_after - objects_before, max_objects, "live Python objects grew")
        self.assertLessEqual(traced_after - traced_before, max_traced_bytes, "traced Python memory grew")
        for _ in range(self.RSS_RUNS - 1):
            if rss_after - rss_before <= max_rss_kib:
                break
            rss_before = _rss_kib()
            for _ in range(rounds):
                operation()
            gc.collect()
            rss_after = _rss_kib()
        self.assertLessEqual(rss_after - rss_before, max_rss_kib, "resident memory grew")
