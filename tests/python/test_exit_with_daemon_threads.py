"""The interpreter's exit while daemon threads are inside bridge calls that run
Python code. Finalization ends such a thread, as soon as it asks for the GIL,
through pthread_exit, whose forced unwind passes through the bridge's C++
frames; a frame that keeps it (noexcept, or a catch-all) aborts the process
("terminate called without an active exception", status 134). Each way into
Python code is run in fresh interpreters, many times, each ending with the
main thread's own exit status."""

import concurrent.futures
import subprocess
import sys
import unittest

from ostrel_testing import child_env

# Eight daemon threads repeat one call, the main thread lets them run and ends.
CHILD = """
import io, sys, threading, time
import ostrel.pagora as p

SAVE_FORMAT = p.export.SaveFormat.PPTX


class Index:
    def __index__(self):
        return 0


class Slides:
    def __len__(self):
        return 1

    def __getitem__(self, i):
        if i >= 1:
            raise IndexError(i)
        return 1


class Sink(io.RawIOBase):
    def writable(self):
        return True

    def write(self, data):
        with memoryview(data) as view:
            return view.nbytes


class Count(int):
    # Dropped by the bridge once it has read the count: runs Python code there.
    def __del__(self):
        for _ in range(20):
            time.sleep(0)


class CountingSink(Sink):
    def write(self, data):
        return Count(super().write(data))


deck = p.Presentation()


def repeat():
    while True:
        try:
            {call}
        except (RuntimeError, TypeError, ValueError):
            pass


for _ in range(8):
    threading.Thread(target=repeat, daemon=True).start()
time.sleep(0.2)
{end}
"""

# The calls, by the way they reach Python code from inside the bridge.
CALLS = {
    # the stream converter asks isinstance(stream, io.RawIOBase)
    "stream argument": "p.Presentation(io.BytesIO(b'x'))",
    # the subscript calls __index__
    "index argument": "deck.slides[Index()]",
    # the slide numbers are read through __len__ and __getitem__
    "sequence argument": "deck.save(io.BytesIO(), Slides(), SAVE_FORMAT)",
    # the managed save calls the Python stream's write back
    "callback during a save": "deck.save(Sink(), SAVE_FORMAT)",
    # the bridge drops the last reference to what the callback answered
    "release of a callback's result": "deck.save(CountingSink(), SAVE_FORMAT)",
}

# How the main thread ends, and the status the process must exit with.
ENDINGS = {"": 0, "sys.exit(3)": 3}

RUNS = 6


def run_child(code):
    done = subprocess.run([sys.executable, "-c", code], env=child_env(), capture_output=True, timeout=300)
    return done.returncode, done.stderr.decode(errors="replace")[-400:]


class ExitWithDaemonThreadsTest(unittest.TestCase):
    def test_every_run_ends_with_the_main_threads_status(self):
        cases = [(kind, ending, status) for kind in CALLS for ending, status in ENDINGS.items()]
        with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
            runs = {
                case: [pool.submit(run_child, CHILD.format(call=CALLS[case[0]], end=case[1])) for _ in range(RUNS)]
                for case in cases
            }
            for (kind, ending, status), futures in runs.items():
                with self.subTest(kind, ending=ending or "end of script"):
                    for future in futures:
                        code, stderr = future.result()
                        self.assertEqual(code, status, stderr)


if __name__ == "__main__":
    unittest.main()
