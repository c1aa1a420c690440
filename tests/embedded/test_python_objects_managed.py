"""Python objects handed over to the managed side as they are (byte streams,
lists, sequences, iterables, iterators) and driven by it through the managed
proxies and the callback tables; references and handles are left as found."""

import gc
import io
import os
import sys
import tempfile
import unittest

import _interop
import _probe

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "python"))
from leak_check import LeakCheckMixin  # noqa: E402

LIST, SEQUENCE, ITERABLE, ITERATOR = range(4)
ADD, INSERT, SET, GET, REMOVE_AT, REMOVE, CLEAR, CONTAINS, INDEX_OF, COUNT = range(10)
LENGTH, POSITION, SEEK, SET_LENGTH, CAN_READ, CAN_WRITE, CAN_SEEK, FLUSH, CLOSE, SET_POSITION = range(10)
BY_BLOCKS, BY_BYTES, ONE_BLOCK = 0, 1, 2

DATA = bytes(range(256)) * 3


def proxy_error(name):
    return "Proxy error(%s)" % name


class NonBlocking(io.RawIOBase):
    """A raw stream with no bytes available yet."""

    def readable(self):
        return True

    def readinto(self, b):
        return None


class Overreporting(io.RawIOBase):
    def readable(self):
        return True

    def readinto(self, b):
        return memoryview(b).nbytes + 1


class Scribbles(io.RawIOBase):
    """Fills all the room it is given with '#' and answers `answer`."""

    def __init__(self, answer):
        super().__init__()
        self.answer = answer

    def readable(self):
        return True

    def readinto(self, b):
        with memoryview(b) as room:
            room[:] = b"#" * len(room)
        return self.answer


class KeepsViews(io.RawIOBase):
    """Reads b'kept' and keeps a memoryview of every buffer it is given."""

    def __init__(self):
        super().__init__()
        self.kept = []

    def readable(self):
        return True

    def readinto(self, b):
        self.kept.append(memoryview(b))
        self.kept[-1][:4] = b"kept"
        return 4


class Failing(io.RawIOBase):
    def __init__(self, error):
        super().__init__()
        self.error = error

    def readable(self):
        return True

    def readinto(self, b):
        raise self.error


class NotSeekable(io.RawIOBase):
    def readable(self):
        return True

    def seekable(self):
        return False


class OddlyClosed(io.RawIOBase):
    closed = property(lambda self: 1)


class Chunky(io.RawIOBase):
    """Takes at most two bytes per write, as raw streams may."""

    def __init__(self):
        super().__init__()
        self.data = bytearray()

    def writable(self):
        return True

    def write(self, b):
        taken = bytes(memoryview(b)[:2])
        self.data += taken
        return len(taken)


class TakesNothing(io.RawIOBase):
    def writable(self):
        return True

    def write(self, b):
        return None


class CloseFailsOnce(io.BytesIO):
    def __init__(self):
        super().__init__()
        self.failed = False

    def close(self):
        if not self.failed:
            self.failed = True
            raise OSError("cannot close now")
        super().close()


class UnraisableRecorder:
    def __enter__(self):
        self.records = []
        self._saved = sys.unraisablehook
        sys.unraisablehook = self.records.append
        return self

    def __exit__(self, *exc):
        sys.unraisablehook = self._saved


class ManagedReadsPythonStreamsTest(unittest.TestCase):
    def test_bytesio_read_from_its_position(self):
        for mode in (BY_BLOCKS, BY_BYTES):
            with self.subTest(mode=mode):
                stream = io.BytesIO(DATA)
                stream.seek(10)
                self.assertEqual(_probe.read_stream(stream, mode), DATA[10:])
                self.assertEqual(stream.tell(), len(DATA))

    def test_files_read(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "data.bin")
            with open(path, "wb") as f:
                f.write(DATA)
            for buffering in (-1, 0):
                for mode in (BY_BLOCKS, BY_BYTES):
                    with self.subTest(buffering=buffering, mode=mode):
                        with open(path, "rb", buffering=buffering) as f:
                            self.assertEqual(_probe.read_stream(f, mode), DATA)

    def test_a_stream_without_bytes_yet(self):
        self.assertEqual(_probe.read_stream(NonBlocking(), BY_BLOCKS), b"")
        with self.assertRaises(OSError) as caught:
            _probe.read_stream(NonBlocking(), BY_BYTES)
        self.assertEqual(str(caught.exception), "no bytes are available for reading")

    def test_an_impossible_count_is_refused(self):
        with self.assertRaises(OSError) as caught:
            _probe.read_stream(Overreporting(), BY_BLOCKS)
        self.assertEqual(str(caught.exception),
                         "raw readinto() returned invalid length 6 (should have been between 0 and 5)")

    def test_only_the_bytes_a_read_reports_reach_the_managed_block(self):
        for answer, block in ((3, b"###" + b"." * 13), (16, b"#" * 16), (0, b"." * 16), (None, b"." * 16)):
            with self.subTest(answer=answer):
                self.assertEqual(_probe.read_stream(Scribbles(answer), ONE_BLOCK), block)

    def test_a_view_kept_past_the_read_holds_none_of_the_managed_memory(self):
        stream = KeepsViews()
        self.assertEqual(_probe.read_stream(stream, ONE_BLOCK), b"kept" + b"." * 12)
        kept = stream.kept[0]
        # The room to fill comes zeroed, not with the managed block's bytes.
        self.assertEqual(kept.tobytes(), b"kept" + bytes(12))
        kept[:] = b"!" * 16
        self.assertEqual(kept.tobytes(), b"!" * 16)
        self.assertEqual(_probe.read_stream(stream, ONE_BLOCK), b"kept" + b"." * 12)
        kept.release()

    def test_the_python_error_comes_back_unchanged(self):
        raised = ValueError("boom")
        for mode in (BY_BLOCKS, BY_BYTES):
            with self.subTest(mode=mode):
                with self.assertRaises(ValueError) as caught:
                    _probe.read_stream(Failing(raised), mode)
                self.assertIs(caught.exception, raised)


class ManagedWritesPythonStreamsTest(unittest.TestCase):
    def test_bytesio_written(self):
        for mode in (BY_BLOCKS, BY_BYTES):
            with self.subTest(mode=mode):
                stream = io.BytesIO(b"0123456789")
                stream.seek(4)
                _probe.write_stream(stream, b"abc", mode)
                self.assertEqual(stream.getvalue(), b"0123abc789")

    def test_files_written(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "out.bin")
            for buffering in (-1, 0):
                for mode in (BY_BLOCKS, BY_BYTES):
                    with self.subTest(buffering=buffering, mode=mode):
                        with open(path, "wb", buffering=buffering) as f:
                            _probe.write_stream(f, DATA, mode)
                        with open(path, "rb") as f:
                            self.assertEqual(f.read(), DATA)

    def test_partial_writes_are_continued(self):
        target = Chunky()
        _probe.write_stream(target, b"abcdefg")
        self.assertEqual(bytes(target.data), b"abcdefg")

    def test_a_stream_that_takes_nothing(self):
        with self.assertRaises(RuntimeError) as caught:
            _probe.write_stream(TakesNothing(), b"abc")
        self.assertIn(proxy_error("System.IO.IOException"), str(caught.exception))

    def test_copy_through_a_managed_memory_stream_and_back(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "copy.bin")
            with open(path, "wb") as f:
                self.assertEqual(_probe.copy_stream(io.BytesIO(DATA), f), len(DATA))
            managed = _probe.new_stream(0, b"")
            with open(path, "rb") as f:
                self.assertEqual(_probe.copy_stream(f, managed), len(DATA))
            self.assertEqual(_probe.stream_content(managed), DATA)
            managed.seek(0)
            back = io.BytesIO()
            self.assertEqual(_probe.copy_stream(managed, back), len(DATA))
            self.assertEqual(back.getvalue(), DATA)


class ManagedStreamMembersTest(unittest.TestCase):
    def test_members_over_bytesio(self):
        stream = io.BytesIO(b"abcdef")
        stream.seek(2)
        self.assertEqual(_probe.stream_query(stream, LENGTH), 6)
        self.assertEqual(stream.tell(), 2)  # the length leaves the position alone
        self.assertEqual(_probe.stream_query(stream, POSITION), 2)
        self.assertEqual(_probe.stream_query(stream, SEEK, -1, 2), 5)
        self.assertEqual(_probe.stream_query(stream, SET_LENGTH, 3), 3)  # the position follows the new end
        self.assertEqual(stream.getvalue(), b"abc")
        self.assertEqual(_probe.stream_query(stream, SET_POSITION, 1), 1)
        for op in (CAN_READ, CAN_WRITE, CAN_SEEK):
            self.assertEqual(_probe.stream_query(stream, op), 1)
        self.assertEqual(_probe.stream_query(stream, FLUSH), 0)
        self.assertEqual(_probe.stream_query(stream, CLOSE), 0)
        self.assertTrue(stream.closed)
        self.assertEqual(_probe.stream_query(stream, CAN_READ), 0)  # a closed stream answers without a call
        with self.assertRaises(RuntimeError) as caught:
            _probe.stream_query(stream, LENGTH)
        self.assertIn(proxy_error("System.ObjectDisposedException"), str(caught.exception))

    def test_a_read_only_file(self):
        with tempfile.NamedTemporaryFile() as f, open(f.name, "rb") as reader:
            self.assertEqual(_probe.stream_query(reader, CAN_WRITE), 0)
            self.assertEqual(_probe.stream_query(reader, CAN_READ), 1)

    def test_the_length_of_a_stream_that_cannot_seek(self):
        with self.assertRaises(RuntimeError) as caught:
            _probe.stream_query(NotSeekable(), LENGTH)
        self.assertIn(proxy_error("System.NotSupportedException"), str(caught.exception))

    def test_a_closed_flag_that_is_no_bool(self):
        with self.assertRaises(TypeError) as caught:
            _probe.stream_query(OddlyClosed(), CAN_READ)
        self.assertEqual(str(caught.exception), "An error occurred while checking if the stream is closed")
        self.assertEqual(str(caught.exception.__cause__), "can't build bool from 'int'")

    def test_a_failing_close_goes_to_the_unraisable_hook(self):
        stream = CloseFailsOnce()
        with UnraisableRecorder() as recorder:
            self.assertEqual(_probe.stream_query(stream, CLOSE), 0)
        self.assertEqual(len(recorder.records), 1)
        self.assertIs(recorder.records[0].object, stream)
        self.assertEqual(str(recorder.records[0].exc_value), "cannot close now")
        stream.close()

    def test_a_python_stream_result_is_the_same_object(self):
        stream = io.BytesIO(b"x")
        before = sys.getrefcount(stream)
        echoed = _probe.echo_stream(stream)
        self.assertIs(echoed, stream)
        del echoed
        self.assertEqual(sys.getrefcount(stream), before)

    def test_references_are_left_as_found(self):
        stream = io.BytesIO(DATA)
        before = sys.getrefcount(stream)
        _probe.read_stream(stream)
        stream.seek(0)
        _probe.write_stream(stream, b"abc")
        _probe.copy_stream(stream, io.BytesIO())
        for op in (LENGTH, POSITION, CAN_READ, FLUSH):
            _probe.stream_query(stream, op)
        with self.assertRaises(ValueError):
            _probe.read_stream(Failing(ValueError()))
        self.assertEqual(sys.getrefcount(stream), before)


class ManagedReadsCollectionsTest(unittest.TestCase):
    MIXED = [1, "a", 2.5, None, True, b"xy", 2 ** 40]
    MIXED_TEXT = "Int32:1,String:a,Double:2.5,None,Boolean:True,Byte[]:7879,Int64:1099511627776"

    def test_every_view_reads_the_items(self):
        cases = [
            (lambda: list(self.MIXED), LIST),
            (lambda: list(self.MIXED), SEQUENCE),
            (lambda: tuple(self.MIXED), SEQUENCE),
            (lambda: tuple(self.MIXED), ITERABLE),
            (lambda: (item for item in self.MIXED), ITERABLE),
            (lambda: iter(self.MIXED), ITERATOR),
            (lambda: (item for item in self.MIXED), ITERATOR),
        ]
        for make, view in cases:
            obj = make()
            with self.subTest(obj=type(obj), view=view):
                self.assertEqual(_probe.join_items(obj, view), self.MIXED_TEXT)

    def test_counts(self):
        for obj, view, count in [([1, 2, 3], LIST, 3), ((1, 2), SEQUENCE, 2), (range(7), SEQUENCE, 7),
                                 ({"a": 1, "b": 2}, ITERABLE, 2), ((i for i in range(4)), ITERATOR, 4), ([], LIST, 0)]:
            with self.subTest(obj=obj, view=view):
                self.assertEqual(_probe.count_items(obj, view), count)

    def test_an_iterator_is_left_exhausted(self):
        iterator = iter([1, 2])
        _probe.join_items(iterator, ITERATOR)
        with self.assertRaises(StopIteration):
            next(iterator)

    def test_item_references_are_released(self):
        item = "".join(["x"] * 100)  # made at run time: not immortal
        held = [item]
        for obj, view in [([item], LIST), ((item,), SEQUENCE), ((item,), ITERABLE), (iter(held), ITERATOR)]:
            with self.subTest(view=view):
                before = (sys.getrefcount(obj), sys.getrefcount(item))
                self.assertEqual(_probe.join_items(obj, view), "String:" + item)
                if view in (LIST, SEQUENCE):
                    self.assertEqual(_probe.list_op(obj, view, GET, 0), item)
                self.assertEqual((sys.getrefcount(obj), sys.getrefcount(item)), before)

    def test_failures_come_back_as_python_errors(self):
        raised = KeyError("from the generator")

        def broken():
            yield 1
            raise raised

        with self.assertRaises(KeyError) as caught:
            _probe.join_items(broken(), ITERATOR)
        self.assertIs(caught.exception, raised)
        for obj, view in [([1, {2}], LIST), (({2},), SEQUENCE), ([{2}], ITERABLE)]:
            with self.subTest(obj=obj, view=view):
                with self.assertRaises(TypeError) as caught:
                    _probe.join_items(obj, view)
                self.assertEqual(str(caught.exception), "unknown variant type")
        with self.assertRaises(TypeError) as caught:
            _probe.join_items(5, ITERABLE)
        self.assertEqual(str(caught.exception), "'int' object is not iterable")


class ManagedEditsListsTest(unittest.TestCase):
    def test_list_members(self):
        items = [1, "a"]
        self.assertEqual(_probe.list_op(items, LIST, ADD, 0, "x"), 2)
        self.assertIsNone(_probe.list_op(items, LIST, INSERT, 0, 2.5))
        self.assertIsNone(_probe.list_op(items, LIST, INSERT, 100, "end"))
        self.assertIsNone(_probe.list_op(items, LIST, SET, 1, None))
        self.assertEqual(items, [2.5, None, "a", "x", "end"])
        self.assertEqual(_probe.list_op(items, LIST, GET, 2), "a")
        self.assertIs(_probe.list_op(items, LIST, CONTAINS, 0, "x"), True)
        self.assertIs(_probe.list_op(items, LIST, CONTAINS, 0, "zz"), False)
        self.assertEqual(_probe.list_op(items, LIST, INDEX_OF, 0, "x"), 3)
        self.assertEqual(_probe.list_op(items, LIST, INDEX_OF, 0, "zz"), -1)
        self.assertIsNone(_probe.list_op(items, LIST, REMOVE, 0, "a"))
        self.assertIsNone(_probe.list_op(items, LIST, REMOVE_AT, 0))
        self.assertEqual(items, [None, "x", "end"])
        self.assertEqual(_probe.list_op(items, LIST, COUNT), 3)
        self.assertIsNone(_probe.list_op(items, LIST, CLEAR))
        self.assertEqual(items, [])

    def test_list_failures(self):
        items = [1, 2]
        for op, index, value, exception, text in [
            (GET, 5, None, IndexError, "list index out of range"),
            (SET, -1, 3, IndexError, "list assignment index out of range"),
            (REMOVE_AT, 2, None, IndexError, "pop index out of range"),
            (REMOVE, 0, "absent", ValueError, "list.remove(x): x not in list"),
        ]:
            with self.subTest(op=op):
                with self.assertRaises(exception) as caught:
                    _probe.list_op(items, LIST, op, index, value)
                self.assertEqual(str(caught.exception), text)
        self.assertEqual(items, [1, 2])

    def test_sequence_members(self):
        for sequence in ((10, "b", 10), range(10, 13)):
            with self.subTest(sequence=sequence):
                self.assertEqual(_probe.list_op(sequence, SEQUENCE, GET, 1), sequence[1])
                self.assertIs(_probe.list_op(sequence, SEQUENCE, CONTAINS, 0, 10), True)
                self.assertIs(_probe.list_op(sequence, SEQUENCE, CONTAINS, 0, "zz"), False)
                self.assertEqual(_probe.list_op(sequence, SEQUENCE, INDEX_OF, 0, sequence[2]), sequence.index(sequence[2]))
                self.assertEqual(_probe.list_op(sequence, SEQUENCE, INDEX_OF, 0, "zz"), -1)
                self.assertEqual(_probe.list_op(sequence, SEQUENCE, COUNT), 3)
                with self.assertRaises(IndexError):
                    _probe.list_op(sequence, SEQUENCE, GET, 3)
                with self.assertRaises(RuntimeError) as caught:
                    _probe.list_op(sequence, SEQUENCE, ADD, 0, 1)
                self.assertIn(proxy_error("System.NotSupportedException"), str(caught.exception))

    def test_a_raising_comparison_ends_the_scan(self):
        class Touchy:
            def __eq__(self, other):
                raise ArithmeticError("no comparing")

        with self.assertRaises(ArithmeticError):
            _probe.list_op((Touchy(),), SEQUENCE, CONTAINS, 0, 1)
        with self.assertRaises(ArithmeticError):
            _probe.list_op((Touchy(),), SEQUENCE, INDEX_OF, 0, 1)

    def test_lists_made_slot_by_slot(self):
        for count, long_form in [(5, 0), (0, 0), (3, 1), (0, 1)]:
            with self.subTest(count=count, long_form=long_form):
                self.assertEqual(_probe.range_list(count, long_form), list(range(count)))
        for long_form in (0, 1):
            with self.assertRaises(ValueError) as caught:
                _probe.range_list(-1, long_form)
            self.assertEqual(str(caught.exception), "a list cannot have -1 items")

    def test_utf16_text(self):
        for text, expected in [("ab", "2|ab"), ("", "0|"), ("é\U0001F600", "3|é\U0001F600")]:
            with self.subTest(text=text):
                self.assertEqual(_probe.utf16_of(text), expected)
        with self.assertRaises(TypeError) as caught:
            _probe.utf16_of(5)
        self.assertEqual(str(caught.exception), "can't build Char from 'int'")


class ThreadTest(unittest.TestCase):
    def test_a_proxy_is_refused_on_another_thread(self):
        items = [1, 2]
        before = sys.getrefcount(items)
        with self.assertRaises(RuntimeError) as caught:
            _probe.use_list_elsewhere(items, 0)
        self.assertIn("a Python object can be used only on the thread that handed it over", str(caught.exception))
        self.assertEqual(sys.getrefcount(items), before)

    def test_a_proxy_disposed_on_another_thread_leaves_its_reference(self):
        items = [1, 2]
        before = sys.getrefcount(items)
        self.assertEqual(_probe.use_list_elsewhere(items, 1), 0)
        self.assertEqual(sys.getrefcount(items), before + 1)  # leaked, never released off the thread


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_streams_do_not_leak(self):
        def operation():
            stream = io.BytesIO(DATA)
            _probe.read_stream(stream, BY_BLOCKS)
            stream.seek(0)
            _probe.read_stream(stream, BY_BYTES)
            _probe.write_stream(stream, b"abc", BY_BYTES)
            _probe.copy_stream(stream, io.BytesIO())
            _probe.stream_query(stream, LENGTH)
            _probe.echo_stream(stream)
        self.assertNoLeak(operation, rounds=300, warmup=1500)

    def test_collections_do_not_leak(self):
        mixed = ["abc", 1, 2.5, b"xy", None]

        def operation():
            _probe.join_items(list(mixed), LIST)
            _probe.join_items(tuple(mixed), SEQUENCE)
            _probe.join_items(iter(mixed), ITERATOR)
            _probe.list_op(list(mixed), LIST, ADD, 0, "x")
            _probe.list_op(tuple(mixed), SEQUENCE, GET, 0)
            _probe.list_op(tuple(mixed), SEQUENCE, INDEX_OF, 0, "abc")
            _probe.range_list(20)
            _probe.utf16_of("text")
            try:
                _probe.list_op([], LIST, GET, 3)
            except IndexError:
                pass
        self.assertNoLeak(operation, rounds=500, warmup=1500)

    def test_no_managed_handle_is_left(self):
        gc.collect()
        before = _probe.live_handle_count()
        for _ in range(20):
            _probe.copy_stream(io.BytesIO(DATA), io.BytesIO())
            _probe.join_items([1, 2], LIST)
            _probe.list_op((1, 2), SEQUENCE, GET, 0)
        gc.collect()
        self.assertEqual(_probe.live_handle_count(), before)


if __name__ == "__main__":
    unittest.main()
