"""_StreamWrapper: a managed System.IO.Stream as a Python raw byte stream,
checked against io.BytesIO over the same bytes, and the stream argument
converter."""

import gc
import io
import math
import os
import sys
import unittest

import _interop
import _probe

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "python"))
from leak_check import LeakCheckMixin  # noqa: E402

Stream = _interop._StreamWrapper

SEEKABLE, FORWARD_ONLY, READ_ONLY, SEEK_CHECK_FAILS, TRICKLE, NOT_A_STREAM = range(6)

DATA = b"first line\nsecond\n\nthird line without a feed"
NO_HANDLE = "the wrapper holds no managed object"


def setUpModule():
    # The converter imports ostrel.kembro from the built package folder.
    sys.path.insert(0, os.path.normpath(_probe.stream_python_root()))


def calls_during(operation, entry):
    """The journal lines of one SiApiStream entry point written while the operation ran."""
    path = _probe.stream_journal_path()
    start = os.path.getsize(path)
    operation()
    with open(path) as journal:
        journal.seek(start)
        lines = journal.read().splitlines()
    return [line for line in lines if line.startswith("SiApiStream." + entry + " ")]


def counts(lines):
    return [int(line.rsplit("count=", 1)[1]) for line in lines]


def both(data=DATA, kind=SEEKABLE):
    return _probe.new_stream(kind, data), io.BytesIO(data)


class ReadAgreesWithBytesIOTest(unittest.TestCase):
    SCRIPTS = {
        "read all": lambda s: [s.read()],
        "read sizes": lambda s: [s.read(5), s.read(0), s.read(None), s.read(3)],
        "read negative": lambda s: [s.read(-5)],
        "readall": lambda s: [s.read(4), getattr(s, "readall", s.read)(), getattr(s, "readall", s.read)()],
        "readline": lambda s: [s.readline(), s.readline(), s.readline(), s.readline(), s.readline()],
        "readline limits": lambda s: [s.readline(3), s.readline(0), s.readline(None), s.readline(100)],
        "readlines": lambda s: [s.readlines()],
        "readlines hint": lambda s: [s.readlines(12)],
        "readlines zero hint": lambda s: [s.readline(), s.readlines(0)],
        "iteration": lambda s: list(s),
        "mixed": lambda s: [s.read(3), s.readline(), s.tell(), next(iter(s), None), s.read(2), s.readlines()],
        "past the end": lambda s: [s.read(), s.read(), s.read(4), s.readline(), s.readlines()],
    }

    def test_scripts(self):
        for name, script in self.SCRIPTS.items():
            for data in (DATA, b"", b"\n", b"no feed at all"):
                with self.subTest(script=name, data=data):
                    stream, reference = both(data)
                    self.assertEqual(script(stream), script(reference))
                    self.assertEqual(stream.tell(), reference.tell())

    def test_readinto_agrees(self):
        for make in (lambda: bytearray(8), lambda: memoryview(bytearray(8)), lambda: bytearray(100),
                     lambda: bytearray(0)):
            with self.subTest(target=make()):
                stream, reference = both()
                ours, theirs = make(), make()
                self.assertEqual(stream.readinto(ours), reference.readinto(theirs))
                self.assertEqual(bytes(ours), bytes(theirs))
                self.assertEqual(stream.tell(), reference.tell())

    def test_readlines_stops_once_the_hint_is_reached(self):
        stream = _probe.new_stream(SEEKABLE, b"abc\n" * 5)
        self.assertEqual(stream.readlines(10), [b"abc\n"] * 3)

    def test_the_last_line_without_a_feed_is_whole_and_then_iteration_ends(self):
        stream = _probe.new_stream(SEEKABLE, b"a\nlast")
        self.assertEqual(next(stream), b"a\n")
        self.assertEqual(next(stream), b"last")
        with self.assertRaises(StopIteration) as stop:
            next(stream)
        self.assertIsNone(stop.exception.value)

    def test_a_long_line_grows_the_buffer_geometrically_and_gives_back_the_surplus(self):
        for length in (200000, 4000000):
            with self.subTest(length=length):
                line = b"x" * length + b"\n"
                stream = _probe.new_stream(SEEKABLE, line + b"rest" * 50000)
                asked = counts(calls_during(lambda: self.assertEqual(stream.readline(), line), "Read"))
                # Each read fills the free part of a buffer grown by at least an eighth of what it held,
                # so the reads grow with the logarithm of the line, not with its length.
                for k in range(1, len(asked)):
                    self.assertGreaterEqual(asked[k], sum(asked[:k]) // 8, asked)
                self.assertLessEqual(len(asked), 1 + math.log(length / asked[0], 9 / 8), asked)
                self.assertGreater(sum(asked), len(line))
                # What was read beyond the line goes back to the stream.
                self.assertEqual(stream.tell(), len(line))
                self.assertEqual(stream.read(), b"rest" * 50000)

    def test_short_reads(self):
        stream = _probe.new_stream(TRICKLE, DATA)
        self.assertEqual(stream.read(10), DATA[:3])  # one managed call
        target = bytearray(10)
        self.assertEqual(stream.readinto(target), 3)  # stops at the first short read
        self.assertEqual(bytes(target[:3]), DATA[3:6])
        self.assertEqual(stream.readline(), DATA[6:11])
        self.assertEqual(stream.readall(), DATA[11:])

    def test_read_zero_makes_one_managed_read_of_zero(self):
        stream = _probe.new_stream(SEEKABLE, DATA)
        reads = calls_during(lambda: self.assertEqual(stream.read(0), b""), "Read")
        self.assertEqual(counts(reads), [0])

    def test_readinto_refuses_other_objects(self):
        stream = _probe.new_stream(SEEKABLE, DATA)
        cases = [
            (b"immutable", "readinto argument must be read-write bytes-like object, not 'bytes'"),
            (None, "readinto argument must be read-write bytes-like object, not 'None'"),
            (memoryview(bytearray(10))[::2], "readinto argument must be read-write contiguous buffer, not 'memoryview'"),
        ]
        for target, text in cases:
            with self.subTest(target=type(target)):
                with self.assertRaises(TypeError) as caught:
                    stream.readinto(target)
                self.assertEqual(str(caught.exception), text)
        self.assertEqual(stream.tell(), 0)

    def test_argument_errors(self):
        stream = _probe.new_stream(SEEKABLE, DATA)
        for call, exception, text in [
            (lambda: stream.read(1, 2), TypeError, None),
            (lambda: stream.readline(1, 2), TypeError, None),
            (lambda: stream.readlines(1, 2), TypeError, None),
            (lambda: stream.truncate(1, 2), TypeError, None),
            (lambda: stream.read("x"), TypeError, "argument should be integer or None, not 'str'"),
            (lambda: stream.readline(1.5), TypeError, "argument should be integer or None, not 'float'"),
            (lambda: stream.read(2 ** 64), OverflowError, None),
        ]:
            with self.assertRaises(exception) as caught:
                call()
            if text is not None:
                self.assertEqual(str(caught.exception), text)
        self.assertEqual(stream.tell(), 0)


class WriteAgreesWithBytesIOTest(unittest.TestCase):
    def script(self, s):
        return [
            s.write(b"hello"), s.seek(0), s.write(b"J"), s.seek(0, 2), s.write(bytearray(b"!")),
            s.write(memoryview(b"abc")), s.tell(), s.truncate(4), s.tell(), s.seek(0), s.read(),
            s.seek(2), s.truncate(), s.tell(), s.seek(6), s.write(b"z"), s.seek(0), s.read(),
            s.writelines([b"12", bytearray(b"3")]), s.tell(), s.write(b""),
        ]

    def test_script(self):
        stream, reference = both(b"")
        self.assertEqual(self.script(stream), self.script(reference))
        self.assertEqual(_probe.stream_content(stream), reference.getvalue())

    def test_seeks_agree(self):
        for offset, whence in [(0, 0), (3, 0), (100, 0), (-1, 2), (-3, 1), (2, 1), (0, 2), (5, 2)]:
            with self.subTest(offset=offset, whence=whence):
                stream, reference = both()
                stream.read(4)
                reference.read(4)
                self.assertEqual(stream.seek(offset, whence), reference.seek(offset, whence))
                self.assertEqual(stream.read(), reference.read())

    def test_seek_argument_errors(self):
        stream = _probe.new_stream(SEEKABLE, DATA)
        for args, exception, text in [
            ((-1,), ValueError, "negative seek value -1"),
            ((0, 3), ValueError, "invalid whence (3, should be 0, 1 or 2)"),
            ((0, -1), ValueError, "invalid whence (-1, should be 0, 1 or 2)"),
            ((True,), TypeError, "integer argument expected, got 'bool'"),
            ((2 ** 63,), OverflowError, None),
        ]:
            with self.subTest(args=args):
                with self.assertRaises(exception) as caught:
                    stream.seek(*args)
                if text is not None:
                    self.assertEqual(str(caught.exception), text)

    def test_truncate_passes_the_flag_and_the_size(self):
        stream = _probe.new_stream(SEEKABLE, DATA)
        stream.seek(4)
        for args, flags in [((5,), "noSize=0 size=5"), ((), "noSize=1 size=0"), ((None,), "noSize=1 size=0")]:
            with self.subTest(args=args):
                lines = calls_during(lambda: stream.truncate(*args), "SetLength")
                self.assertEqual(len(lines), 1)
                self.assertTrue(lines[0].endswith(flags), lines[0])
        self.assertEqual(_probe.stream_content(stream), DATA[:4])
        self.assertEqual(stream.tell(), 4)

    def test_an_empty_write_makes_one_managed_write_of_zero(self):
        stream = _probe.new_stream(SEEKABLE, b"")
        writes = calls_during(lambda: self.assertEqual(stream.write(b""), 0), "Write")
        self.assertEqual(counts(writes), [0])

    def test_write_refuses_other_objects(self):
        stream = _probe.new_stream(SEEKABLE, b"")
        for data, text in [
            ("text", "write argument must be bytes-like object, not 'str'"),
            (None, "write argument must be bytes-like object, not 'None'"),
            (memoryview(b"abcdef")[::2], "write argument must be contiguous buffer, not 'memoryview'"),
        ]:
            with self.subTest(data=type(data)):
                with self.assertRaises(TypeError) as caught:
                    stream.write(data)
                self.assertEqual(str(caught.exception), text)
        self.assertEqual(_probe.stream_content(stream), b"")

    def test_writelines_stops_at_the_first_failure(self):
        stream = _probe.new_stream(SEEKABLE, b"")
        with self.assertRaises(TypeError):
            stream.writelines([b"ab", "cd", b"ef"])
        self.assertEqual(_probe.stream_content(stream), b"ab")
        with self.assertRaises(TypeError):
            stream.writelines(5)


class StreamKindsTest(unittest.TestCase):
    def test_capabilities(self):
        for kind, expected in [(SEEKABLE, (True, True, True)), (FORWARD_ONLY, (True, False, True)),
                               (READ_ONLY, (True, True, False))]:
            with self.subTest(kind=kind):
                stream = _probe.new_stream(kind, DATA)
                self.assertEqual((stream.readable(), stream.seekable(), stream.writable()), expected)
                self.assertFalse(stream.isatty())

    def test_line_reading_needs_a_seekable_stream(self):
        text = "the operation supported only for seekable inner streams. the inner stream is not seekable"
        stream = _probe.new_stream(FORWARD_ONLY, DATA)
        for call in (stream.readline, stream.readlines, lambda: iter(stream)):
            with self.assertRaises(TypeError) as caught:
                call()
            self.assertEqual(str(caught.exception), text)
        self.assertEqual(stream.read(5), DATA[:5])  # reading by size does not need seeking
        self.assertEqual(stream.readall(), DATA[5:])

    def test_a_failing_seek_check_is_chained(self):
        stream = _probe.new_stream(SEEK_CHECK_FAILS, DATA)
        with self.assertRaises(TypeError) as caught:
            stream.readline()
        self.assertEqual(str(caught.exception), "the operation supported only for seekable inner streams. "
                                                "an exception was thrown during 'CanSeek' check")
        self.assertIsInstance(caught.exception.__cause__, RuntimeError)
        self.assertIn("CanSeek failed", str(caught.exception.__cause__))

    def test_managed_refusals_arrive_as_errors(self):
        forward, read_only = _probe.new_stream(FORWARD_ONLY, DATA), _probe.new_stream(READ_ONLY, DATA)
        for call in (forward.tell, lambda: forward.seek(0), lambda: read_only.write(b"x"), read_only.truncate):
            with self.assertRaises(RuntimeError) as caught:
                call()
            self.assertIn("Proxy error(System.NotSupportedException)", str(caught.exception))
        self.assertEqual(_probe.stream_content(read_only), DATA)

    def test_fileno_is_never_supported(self):
        stream = _probe.new_stream(SEEKABLE, DATA)
        with self.assertRaises(ValueError) as caught:
            stream.fileno()
        self.assertEqual(str(caught.exception), "fileno method is not supported")


class ClosingTest(unittest.TestCase):
    def test_close_once_then_every_member_refuses(self):
        stream = _probe.new_stream(SEEKABLE, DATA)
        closes = calls_during(lambda: (stream.close(), stream.close()), "Close")
        self.assertEqual(len(closes), 1)
        self.assertIs(stream.closed, True)
        members = [
            stream.read, stream.readall, lambda: stream.readinto(bytearray(2)), stream.readline, stream.readlines,
            lambda: stream.write(b"x"), lambda: stream.writelines([]), lambda: stream.seek(0), stream.truncate,
            stream.tell, stream.flush, stream.readable, stream.seekable, stream.writable, stream.isatty,
            lambda: iter(stream),
        ]
        for member in members:
            with self.assertRaises(ValueError) as caught:
                member()
            self.assertEqual(str(caught.exception), "I/O operation on closed stream")
        with self.assertRaises(ValueError) as caught:
            stream.fileno()
        self.assertEqual(str(caught.exception), "fileno method is not supported")

    def test_with_gives_the_stream_and_disposes_it(self):
        stream = _probe.new_stream(SEEKABLE, DATA)
        self.assertIs(stream.closed, False)
        with stream as target:
            self.assertIs(target, stream)
            self.assertEqual(target.read(5), DATA[:5])
        self.assertIs(stream.closed, True)
        self.assertEqual(_probe.stream_dispose_count(stream), 1)

    def test_an_exception_leaving_the_block_propagates(self):
        stream = _probe.new_stream(SEEKABLE, DATA)
        with self.assertRaises(KeyError):
            with stream:
                raise KeyError("body")
        self.assertEqual(_probe.stream_dispose_count(stream), 1)
        self.assertIsNone(stream.__exit__())

    def test_a_closed_stream_still_passes_its_handle(self):
        stream = _probe.new_stream(SEEKABLE, DATA)
        stream.close()
        self.assertEqual(_probe.stream_arg(stream), (0, "own"))


class TypeTest(unittest.TestCase):
    def test_no_construction_and_no_subclass(self):
        with self.assertRaises(TypeError) as caught:
            Stream()
        self.assertEqual(str(caught.exception), "type has no available constructor")
        with self.assertRaises(TypeError):
            type("Derived", (Stream,), {})

    def test_a_wrapper_without_a_managed_stream_refuses_every_member(self):
        empty = Stream.__new__(Stream)
        self.assertIs(empty.closed, False)
        for member in (empty.read, empty.close, empty.__exit__, lambda: empty.write(b"x"), empty.tell,
                       lambda: iter(empty), lambda: next(empty), empty.readable,
                       lambda: _probe.stream_arg(empty)):
            with self.assertRaises(ValueError) as caught:
                member()
            self.assertEqual(str(caught.exception), NO_HANDLE)

    def test_interface_markers(self):
        self.assertEqual(Stream.__dict__["_additional_interfaces"], {_interop._IDisposableWrapper})
        self.assertIsNone(Stream.__dict__["_ostrel_clr_host"])


class StreamArgumentTest(unittest.TestCase):
    def test_accepted_objects(self):
        import ostrel.kembro
        stream = _probe.new_stream(SEEKABLE, DATA)
        self.assertEqual(_probe.stream_arg(None), (0, None))
        self.assertEqual(_probe.stream_arg(stream), (0, "own"))
        # A managed stream in another wrapper type passes once the managed side agrees.
        other_wrapper = _probe.new_stream(SEEKABLE, DATA, _interop._IDisposableWrapper)
        self.assertEqual(_probe.stream_arg(other_wrapper), (0, "own"))
        for python_stream in (io.BytesIO(b"x"), io.FileIO(os.devnull), io.BufferedReader(io.BytesIO()),
                              ostrel.kembro.BytesAsStream(bytearray())):
            with self.subTest(stream=type(python_stream)):
                self.assertEqual(_probe.stream_arg(python_stream), (2, python_stream))

    def test_refused_objects(self):
        not_a_stream = _probe.new_stream(NOT_A_STREAM, b"", _interop._IDisposableWrapper)
        for obj, name in [(5, "int"), (io.StringIO(), "_io.StringIO"), (b"bytes", "bytes"),
                          (not_a_stream, "ostrel.pagora._wrpgen._interop._IDisposableWrapper")]:
            with self.subTest(obj=type(obj)):
                with self.assertRaises(TypeError) as caught:
                    _probe.stream_arg(obj)
                self.assertEqual(str(caught.exception), "can't build Stream from '%s'" % name)

    def test_an_error_while_asking_whether_an_object_is_a_stream_passes_on(self):
        class Unreadable:
            @property
            def __class__(self):
                raise KeyError("no class")

        with self.assertRaises(KeyError):
            _probe.stream_arg(Unreadable())

    def test_the_type_tests_keep_no_references(self):
        import ostrel.kembro
        types = (io.RawIOBase, io.BufferedIOBase, ostrel.kembro.BytesAsStream)
        # Accepted at each of the three tests in turn, and refused after all three.
        objects = (io.FileIO(os.devnull), io.BytesIO(b"x"), ostrel.kembro.BytesAsStream(bytearray()), 5)
        self.addCleanup(objects[0].close)

        def convert_all():
            for obj in objects:
                try:
                    _probe.stream_arg(obj)
                except TypeError:
                    pass

        convert_all()
        before = [sys.getrefcount(o) for o in types + objects]
        for _ in range(200):
            convert_all()
        self.assertEqual([sys.getrefcount(o) for o in types + objects], before)

    def test_a_stream_result_over_a_managed_stream(self):
        stream = _probe.new_stream(SEEKABLE, DATA)
        echoed = _probe.echo_stream(stream)
        self.assertIs(type(echoed), Stream)
        self.assertIsNot(echoed, stream)
        self.assertEqual(echoed.read(), DATA)


class StreamLeakTest(LeakCheckMixin, unittest.TestCase):
    def test_no_leak(self):
        def operation():
            stream = _probe.new_stream(SEEKABLE, DATA)
            stream.readline()
            list(stream)
            stream.seek(0)
            stream.readinto(bytearray(4))
            stream.write(b"more")
            stream.read()
            with stream:
                pass
            try:
                stream.read()
            except ValueError:
                pass
        self.assertNoLeak(operation, rounds=500, warmup=1500)

    def test_line_reading_and_writing_leave_no_reference(self):
        lines = [bytearray(b"ab\n"), memoryview(b"cd\n")]
        failing = [b"ef\n", "not bytes", b"gh\n"]
        watched = lines + failing + [lines, failing]
        before = [sys.getrefcount(o) for o in watched]

        def operation():
            stream = _probe.new_stream(SEEKABLE, DATA)
            stream.writelines(lines)
            stream.writelines(iter(lines))
            try:
                stream.writelines(failing)
            except TypeError:
                pass
            stream.seek(0)
            stream.readlines()
            stream.seek(0)
            stream.readlines(12)
            stream.seek(0)
            stream.readline(3)
            list(stream)
            stream.close()
            try:
                stream.writelines(lines)
            except ValueError:
                pass
        self.assertNoLeak(operation, rounds=500, warmup=1500)
        self.assertEqual([sys.getrefcount(o) for o in watched], before)

    def test_no_managed_handle_is_left(self):
        gc.collect()
        before = _probe.live_handle_count()
        for _ in range(50):
            stream = _probe.new_stream(SEEKABLE, DATA)
            _probe.echo_stream(stream).read()
            stream.close()
        del stream
        gc.collect()
        self.assertEqual(_probe.live_handle_count(), before)


if __name__ == "__main__":
    unittest.main()
