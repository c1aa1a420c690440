// The callbacks through which the managed side drives Python iterators,
// lists, sequences and byte streams, called directly on Python objects: the
// status codes, the reference each callback takes or hands out, and the
// errors it leaves pending.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "callback_tables.h"
#include "embedded_python.h"
#include "test_support.h"
#include "callbacks/py_reverse_callbacks_iter.h"
#include "callbacks/py_reverse_callbacks_olist.h"
#include "callbacks/py_reverse_callbacks_oseq.h"
#include "callbacks/py_reverse_callbacks_rawio.h"
#include "callbacks/py_reverse_callbacks_ucol.h"

namespace {

using support::eval;
using support::pending_error;
using pytest::Ref;

// Calls the reverse callbacks directly on Python objects built in the embedded interpreter, and
// checks what each returns, how reference counts move and which error is left pending. SetUp
// defines helper classes in __main__ that the tests then build by name: objects reporting a length
// or index just past the int32 range, streams whose readinto answers a chosen value, a stream that
// keeps the buffers it is given, and a stream whose first close raises. TearDown fails a test that
// ends with an error pending, so every error a test provokes must be consumed, mostly through
// pending_error(), which clears it. position_of reads a stream's position through its Python tell
// method.
class ReverseCallbacks : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before every test. Sized and FarIndex answer 2 ** 31, one above the int32 maximum
        // of 2147483647. OddlyClosed's closed is the int 1 rather than a bool. Scribbles
        // overwrites all the room it is offered, whatever count it answers, so the tests can see
        // which bytes the callback copies back.
        ASSERT_TRUE(pytest::run("import io, sys\n"
                                "class Sized:\n"
                                "    def __len__(self): return 2 ** 31\n"
                                "    def __getitem__(self, i): return i\n"
                                "class FarIndex(list):\n"
                                "    def index(self, value): return 2 ** 31\n"
                                "class NotSeekable(io.RawIOBase):\n"
                                "    def seekable(self): return False\n"
                                "class OddlyClosed(io.RawIOBase):\n"
                                "    closed = property(lambda self: 1)\n"
                                "class NonBlocking(io.RawIOBase):\n"
                                "    def readinto(self, b): return None\n"
                                // Fills all the room it is given with '#' and answers `answer`.
                                "class Scribbles(io.RawIOBase):\n"
                                "    def __init__(self, answer):\n"
                                "        super().__init__()\n"
                                "        self.answer = answer\n"
                                "    def readinto(self, b):\n"
                                "        with memoryview(b) as room:\n"
                                "            room[:] = b'#' * len(room)\n"
                                "        return self.answer\n"
                                // Reads b'kept' and keeps every view it is given, and a memoryview of it.
                                "class KeepsViews(io.RawIOBase):\n"
                                "    def __init__(self):\n"
                                "        super().__init__()\n"
                                "        self.views, self.memory = [], []\n"
                                "    def readinto(self, b):\n"
                                "        self.views.append(b)\n"
                                "        self.memory.append(memoryview(b))\n"
                                "        self.memory[-1][:4] = b'kept'\n"
                                "        return 4\n"
                                "    def write(self, b):\n"
                                "        self.views.append(b)\n"
                                "        self.memory.append(memoryview(b))\n"
                                "        return len(self.memory[-1])\n"
                                "class CloseFails(io.BytesIO):\n"
                                "    failed = False\n"
                                "    def close(self):\n"
                                "        if not self.failed:\n"
                                "            self.failed = True\n"
                                "            raise OSError('cannot close now')\n"
                                "        super().close()\n"));
    }

    // take_error clears the pending error and Ref releases it, so the failure message shows the
    // text of the error left behind.
    void TearDown() override { EXPECT_FALSE(PyErr_Occurred()) << pytest::str_of(Ref(pytest::take_error()).get()); }

    static int64_t position_of(PyObject* stream) {
        // Going through Python's tell rather than fn_clbk_rawio_tell keeps position checks
        // independent of that callback; a failed call yields a null Ref.
        Ref position(PyObject_CallMethod(stream, "tell", nullptr));
        return PyLong_AsLongLong(position.get());
    }
};

TEST_F(ReverseCallbacks, TheTableOfTablesHoldsTheFiveTablesInOrder) {
    // Slots 4 to 8 of the table of tables must hold the iter, ucol, olist, oseq and rawio tables
    // in that order; two entries inside those tables are also pinned by position.
    void** tables = static_cast<void**>(get_all_py_wrapper_callbacks());
    EXPECT_EQ(tables[4], static_cast<void*>(m_py_iter_callbacks));
    EXPECT_EQ(tables[5], static_cast<void*>(m_py_ucol_callbacks));
    EXPECT_EQ(tables[6], static_cast<void*>(m_py_olist_callbacks));
    EXPECT_EQ(tables[7], static_cast<void*>(m_py_oseq_callbacks));
    EXPECT_EQ(tables[8], static_cast<void*>(m_py_rawio_callbacks));
    EXPECT_EQ(m_py_rawio_callbacks[12], reinterpret_cast<void*>(fn_clbk_rawio_length));
    EXPECT_EQ(m_py_olist_callbacks[7], reinterpret_cast<void*>(fn_clbk_olist_set_fast_item));
}

// The list holds a string built at run time, so its reference count can move and can be compared
// before and after the step.
TEST_F(ReverseCallbacks, TheIteratorStepHandsOutTheItemReference) {
    Ref text(eval("''.join(['item-', str(7)])"));
    Ref list(PyList_New(0));
    PyList_Append(list.get(), text.get());
    Ref iterator(PyObject_GetIter(list.get()));
    const Py_ssize_t before = Py_REFCNT(text.get());

    // The item and value start out as junk (1, kind 99) so the test can see that the callback
    // overwrites both of them.
    PyObject* item = reinterpret_cast<PyObject*>(1);
    VariantArg value{99, reinterpret_cast<void*>(1)};
    // Status 0 means an item was produced: item becomes a new reference, which is why the count
    // rises by one and the test must release it.
    ASSERT_EQ(fn_clbk_iter_next(iterator.get(), &item, &value), 0);
    EXPECT_EQ(item, text.get());
    EXPECT_EQ(value.kind, 3u);  // a str
    EXPECT_EQ(Py_REFCNT(text.get()), before + 1);
    Py_DECREF(item);

    // At exhaustion the status is 1, and both the item and value.value are set to null.
    EXPECT_EQ(fn_clbk_iter_next(iterator.get(), &item, &value), 1);
    EXPECT_EQ(item, nullptr);
    EXPECT_EQ(value.value, nullptr);
}

TEST_F(ReverseCallbacks, TheSequenceReaderHandsOutTheItemReferenceAsTheIteratorStepDoes) {
    Ref tuple(eval("(''.join(['x'] * 50), 2)"));  // made at run time: not immortal
    PyObject* text = PyTuple_GET_ITEM(tuple.get(), 0);
    const Py_ssize_t before = Py_REFCNT(text);

    PyObject* item = nullptr;
    VariantArg value{};
    // value.value aliases the same object as item, yet the count returns to before after one
    // Py_DECREF, so exactly one reference is handed out.
    ASSERT_EQ(fn_clbk_oseq_get_item(tuple.get(), 0, &item, &value), 0);
    EXPECT_EQ(item, text);
    EXPECT_EQ(value.value, text);
    Py_DECREF(item);
    EXPECT_EQ(Py_REFCNT(text), before);

    // Index 5 of a two-item tuple: -2, a null item and the IndexError left pending.
    EXPECT_EQ(fn_clbk_oseq_get_item(tuple.get(), 5, &item, &value), -2);
    EXPECT_EQ(item, nullptr);
    EXPECT_EQ(pending_error(), "IndexError: tuple index out of range");
}

// Each olist callback that takes a value steals the reference passed in, hence Py_NewRef on every
// call. It does so whether the call succeeds, fails with an error, or reports not found: contains
// gives 0 and index_of gives -1, with nothing pending.
TEST_F(ReverseCallbacks, ListValuesAreConsumedInEveryCase) {
    Ref list(eval("[1, 2]"));
    Ref value(eval("''.join(['v'] * 30)"));  // made at run time: not immortal
    const Py_ssize_t before = Py_REFCNT(value.get());

    EXPECT_EQ(fn_clbk_olist_set_item(list.get(), 5, Py_NewRef(value.get())), -2);
    EXPECT_EQ(pending_error(), "IndexError: list assignment index out of range");
    EXPECT_EQ(fn_clbk_olist_contains(list.get(), Py_NewRef(value.get())), 0);
    EXPECT_FALSE(PyErr_Occurred());
    EXPECT_EQ(fn_clbk_olist_index_of(list.get(), Py_NewRef(value.get())), -1);
    EXPECT_FALSE(PyErr_Occurred());
    EXPECT_EQ(fn_clbk_olist_remove(list.get(), Py_NewRef(value.get())), -1);
    EXPECT_EQ(pending_error(), "ValueError: list.remove(x): x not in list");
    // The count is back to before, so all four stolen references were released, including those of
    // the failed calls.
    EXPECT_EQ(Py_REFCNT(value.get()), before);

    // add returns the new length, here 3. An insert at -100 clamps to the front as list.insert
    // does, which is why index_of then finds the value at 0.
    EXPECT_EQ(fn_clbk_olist_add(list.get(), Py_NewRef(value.get())), 3);
    EXPECT_EQ(fn_clbk_olist_insert(list.get(), -100, Py_NewRef(value.get())), 0);
    EXPECT_EQ(fn_clbk_olist_index_of(list.get(), Py_NewRef(value.get())), 0);
    EXPECT_EQ(Py_REFCNT(value.get()), before + 2);  // held by the list twice
    // remove_at fails with -2 and pop's IndexError, and clear then drops both references the list
    // held.
    EXPECT_EQ(fn_clbk_ucol_remove_at(list.get(), 9), -2);
    EXPECT_EQ(pending_error(), "IndexError: pop index out of range");
    EXPECT_EQ(fn_clbk_ucol_clear(list.get()), 0);
    EXPECT_EQ(Py_REFCNT(value.get()), before);
}

TEST_F(ReverseCallbacks, SequenceValuesAreConsumedInEveryCase) {
    // Refuses raises from __eq__, so any search reaching the second element of `refusing` fails.
    ASSERT_TRUE(pytest::run("class Refuses:\n"
                            "    def __eq__(self, other): raise KeyError('no comparison')\n"));
    Ref sequence(eval("(1, 2)"));
    Ref refusing(eval("(1, Refuses())"));
    Ref value(eval("''.join(['v'] * 30)"));  // made at run time: not immortal
    const Py_ssize_t before = Py_REFCNT(value.get());

    // Searching a tuple for a value it lacks: contains gives 0 and index_of gives -1, with nothing
    // pending.
    EXPECT_EQ(fn_clbk_oseq_contains(sequence.get(), Py_NewRef(value.get())), 0);
    EXPECT_EQ(fn_clbk_oseq_index_of(sequence.get(), Py_NewRef(value.get())), -1);
    // A comparison that raises is reported as -1 by contains but as -2 by index_of, because -1
    // already means "not found" for an index.
    EXPECT_EQ(fn_clbk_oseq_contains(refusing.get(), Py_NewRef(value.get())), -1);
    EXPECT_EQ(pending_error(), "KeyError: 'no comparison'");
    EXPECT_EQ(fn_clbk_oseq_index_of(refusing.get(), Py_NewRef(value.get())), -2);
    EXPECT_EQ(pending_error(), "KeyError: 'no comparison'");
    EXPECT_EQ(Py_REFCNT(value.get()), before);
}

TEST_F(ReverseCallbacks, LengthsAndIndexesOutsideTheInt32Range) {
    Ref sized(eval("Sized()"));
    // 2147483648 does not fit the int32 results: both int32 length callbacks return -1 with an
    // OverflowError pending, while the int64 variant returns the length unchanged.
    EXPECT_EQ(fn_clbk_ucol_object_length(sized.get()), -1);
    EXPECT_EQ(pending_error(), "OverflowError: the value of 'length' (2147483648) is out of the INT32 range");
    EXPECT_EQ(fn_clbk_ucol_sequence_length(sized.get()), -1);
    EXPECT_EQ(pending_error(), "OverflowError: the value of 'length' (2147483648) is out of the INT32 range");
    EXPECT_EQ(fn_clbk_ucol_sequence_longlength(sized.get()), INT64_C(2147483648));

    Ref far(eval("FarIndex([1])"));
    // FarIndex.index returns 2 ** 31, so index_of can only report -2 with the overflow pending.
    EXPECT_EQ(fn_clbk_olist_index_of(far.get(), Py_NewRef(Py_None)), -2);
    EXPECT_EQ(pending_error(), "OverflowError: the index (2147483648) is out of the INT32 range");

    Ref number(PyLong_FromLong(5));
    // An int cannot be iterated, so get_enumerator returns null and leaves Python's TypeError
    // pending.
    EXPECT_EQ(fn_clbk_ucol_get_enumerator(number.get()), nullptr);
    EXPECT_EQ(pending_error(), "TypeError: 'int' object is not iterable");
}

TEST_F(ReverseCallbacks, FastListsAreFilledSlotBySlot) {
    PyObject* list = nullptr;
    // The callback returns the list's item slots and passes the list out through the second
    // argument; each set_fast_item stores into slot i and steals the new int reference.
    PyObject** items = fn_clbk_ucol_create_fast_list(3, &list);
    ASSERT_NE(items, nullptr);
    for (int32_t i = 0; i < 3; ++i) fn_clbk_olist_set_fast_item(items, i, PyLong_FromLong(i * 10));
    // Ref takes the list only after all slots are filled, so it is never released while a slot is
    // still empty.
    Ref made(list);
    EXPECT_EQ(pytest::str_of(made.get()), "[0, 10, 20]");

    PyObject* empty = nullptr;
    EXPECT_NE(fn_clbk_ucol_create_fast_longlist(0, &empty), nullptr);  // an address, though there are no slots
    Ref empty_list(empty);
    EXPECT_EQ(PyList_GET_SIZE(empty), 0);

    PyObject* refused = reinterpret_cast<PyObject*>(1);
    // A negative count returns null, sets the list out-argument to null even though it started as
    // junk, and leaves a ValueError pending.
    EXPECT_EQ(fn_clbk_ucol_create_fast_list(-1, &refused), nullptr);
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(pending_error(), "ValueError: a list cannot have -1 items");
}

TEST_F(ReverseCallbacks, TheTextEntryGivesTheUtf16Units) {
    // 'a' and U+0416 are one UTF-16 unit each, so count is 2.
    Ref text(eval("'a\\u0416'"));
    PyObject* bytes = nullptr;
    int32_t count = -1;
    const void* units = nullptr;
    // Status 1 hands out a bytes object holding the units, and `units` points into it, so `held`
    // must stay alive while `first` is read.
    ASSERT_EQ(fn_clbk_ucol_get_unicode_bytes(text.get(), &bytes, &count, &units), 1);
    Ref held(bytes);
    EXPECT_EQ(count, 2);
    const char16_t* first = static_cast<const char16_t*>(units);
    EXPECT_EQ(first[0], u'a');
    EXPECT_EQ(first[1], u'\u0416');

    Ref empty(PyUnicode_FromString(""));
    // An empty string still succeeds and still hands out a bytes object that must be released.
    ASSERT_EQ(fn_clbk_ucol_get_unicode_bytes(empty.get(), &bytes, &count, &units), 1);
    Py_DECREF(bytes);
    EXPECT_EQ(count, 0);

    // None is refused with status 0, a null bytes out-argument and a TypeError pending.
    EXPECT_EQ(fn_clbk_ucol_get_unicode_bytes(Py_None, &bytes, &count, &units), 0);
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(pending_error(), "TypeError: can't build Char from 'NoneType'");
}

TEST_F(ReverseCallbacks, ReadingBytesAndTheEndOfAStream) {
    Ref stream(eval("io.BytesIO(b'xy')"));
    char buffer[4] = {};
    // The result is the number of bytes actually read, 2 of the 4 offered.
    EXPECT_EQ(fn_clbk_rawio_read(stream.get(), buffer, 4), 2);
    EXPECT_EQ(std::string(buffer, 2), "xy");
    EXPECT_EQ(fn_clbk_rawio_readbyte(stream.get()), -1);  // the end, no error
    EXPECT_FALSE(PyErr_Occurred());
    // With whence 0 the seek is absolute and returns the new position.
    EXPECT_EQ(fn_clbk_rawio_seek(stream.get(), 1, 0), 1);
    EXPECT_EQ(fn_clbk_rawio_readbyte(stream.get()), 'y');

    Ref waiting(eval("NonBlocking()"));
    // readinto returning None yields 0 from read with nothing pending, whereas readbyte reports -2
    // with an OSError, keeping -1 for the end of the stream only.
    EXPECT_EQ(fn_clbk_rawio_read(waiting.get(), buffer, 4), 0);
    EXPECT_EQ(fn_clbk_rawio_readbyte(waiting.get()), -2);
    EXPECT_EQ(pending_error(), "OSError: no bytes are available for reading");
}

TEST_F(ReverseCallbacks, AReadCopiesBackOnlyTheBytesItReportsAndRefusesImpossibleCounts) {
    struct Case {
        const char* stream;
        int32_t read;
        const char* buffer_after;
        const char* error;
    };
    // Scribbles fills all 8 bytes, yet only the count it reports reaches the buffer: 3 gives
    // "###defgh". None counts as 0. Counts outside 0 to 8, counts beyond int32 and non-int answers
    // return -1 and leave the buffer untouched.
    const Case cases[] = {
        {"Scribbles(3)", 3, "###defgh", "<no error>"},
        {"Scribbles(8)", 8, "########", "<no error>"},
        {"Scribbles(0)", 0, "abcdefgh", "<no error>"},
        {"Scribbles(None)", 0, "abcdefgh", "<no error>"},
        {"Scribbles(9)", -1, "abcdefgh",
         "OSError: raw readinto() returned invalid length 9 (should have been between 0 and 8)"},
        {"Scribbles(-1)", -1, "abcdefgh",
         "OSError: raw readinto() returned invalid length -1 (should have been between 0 and 8)"},
        {"Scribbles(2 ** 40)", -1, "abcdefgh", "OverflowError: value '1099511627776' is out of the INT32 range"},
        {"Scribbles(3.0)", -1, "abcdefgh", "TypeError: integer argument expected, got 'float'"},
        {"Scribbles('3')", -1, "abcdefgh", "TypeError: integer argument expected, got 'str'"},
    };
    for (const Case& c : cases) {
        Ref stream(eval(c.stream));
        // Nine bytes make room for the literal's terminator; only eight are offered to the stream.
        char buffer[9] = "abcdefgh";
        EXPECT_EQ(fn_clbk_rawio_read(stream.get(), buffer, 8), c.read) << c.stream;
        EXPECT_EQ(pending_error(), c.error) << c.stream;
        EXPECT_EQ(std::string(buffer, 8), c.buffer_after) << c.stream;
    }
}

TEST_F(ReverseCallbacks, AByteReadTellsTheEndNoDataAndImpossibleCounts) {
    struct Case {
        const char* stream;
        int32_t result;
        const char* error;
    };
    // The room here is one byte. Answering 0 gives -1, the end, with no error, while None gives -2
    // with an OSError, unlike read, where None counts as 0. Answering 2 exceeds the room of 1.
    const Case cases[] = {
        {"Scribbles(1)", '#', "<no error>"},
        {"Scribbles(0)", -1, "<no error>"},
        {"Scribbles(None)", -2, "OSError: no bytes are available for reading"},
        {"Scribbles(2)", -2, "OSError: raw readinto() returned invalid length 2 (should have been between 0 and 1)"},
        {"Scribbles(-1)", -2, "OSError: raw readinto() returned invalid length -1 (should have been between 0 and 1)"},
        {"Scribbles(b'1')", -2, "TypeError: integer argument expected, got 'bytes'"},
    };
    for (const Case& c : cases) {
        Ref stream(eval(c.stream));
        EXPECT_EQ(fn_clbk_rawio_readbyte(stream.get()), c.result) << c.stream;
        EXPECT_EQ(pending_error(), c.error) << c.stream;
    }
}

TEST_F(ReverseCallbacks, ViewsKeptPastTheCallNeverReachTheManagedMemoryAgain) {
    Ref stream(eval("KeepsViews()"));
    // A heap block, so that the memory is really freed before the kept views are examined.
    auto* room = new char[9];
    std::memcpy(room, "abcdefgh", 9);
    ASSERT_EQ(fn_clbk_rawio_read(stream.get(), room, 8), 4);
    EXPECT_EQ(std::string(room, 8), "keptefgh");
    ASSERT_EQ(fn_clbk_rawio_write(stream.get(), room, 8), 8);
    // The managed side frees its memory once the callback is over.
    std::memset(room, '#', 8);
    delete[] room;

    // Binds the stream as `kept` in __main__ so the Python checks below can reach it.
    ASSERT_EQ(PyDict_SetItemString(pytest::main_dict(), "kept", stream.get()), 0);
    // The memoryview kept from the read shows b'kept' followed by four zero bytes rather than
    // "efgh", so the object readinto received did not start out as a copy of `room`.
    EXPECT_TRUE(support::is_true("kept.memory[0].tobytes() == b'kept' + bytes(4)"));
    EXPECT_TRUE(support::is_true("kept.memory[1].tobytes() == b'keptefgh'"));
    // The kept memoryviews remain writable after `room` is freed, so they cover Python-owned
    // memory.
    ASSERT_TRUE(pytest::run("kept.memory[0][:] = b'12345678'\n"));
    EXPECT_TRUE(support::is_true("kept.memory[0].tobytes() == b'12345678'"));
    // The objects handed to readinto and write were released when each callback returned, so using
    // them now raises ValueError.
    for (const char* use : {"memoryview(kept.views[0])", "bytes(kept.views[1])"}) {
        ASSERT_FALSE(pytest::run(use)) << use;
        EXPECT_EQ(pending_error(), "ValueError: operation forbidden on a released buffer view") << use;
    }
    // The callbacks keep no reference to a view: once its memoryview is gone,
    // only the stream's list holds it.
    ASSERT_TRUE(pytest::run("for m in kept.memory: m.release()\n"
                            "kept.memory.clear()\n"));
    // sys.getrefcount counts its own argument, so 2 means the stream's list is the only holder.
    EXPECT_TRUE(support::is_true("sys.getrefcount(kept.views[0]) == sys.getrefcount(kept.views[1]) == 2"));
    // Drops the __main__ binding so that `stream` holds the last reference when it goes out of
    // scope.
    ASSERT_TRUE(pytest::run("del kept\n"));
}

TEST_F(ReverseCallbacks, ReadsAndWritesLeaveNoViewBehind) {
    Ref stream(eval("io.BytesIO()"));
    char buffer[64] = {};
    // Writes ten bytes, seeks back relative to the current position (whence 1), then reads them
    // and the last byte again.
    const long growth = pytest::block_growth([&] {
        fn_clbk_rawio_write(stream.get(), "some bytes", 10);
        fn_clbk_rawio_seek(stream.get(), -10, 1);
        fn_clbk_rawio_read(stream.get(), buffer, sizeof buffer);
        fn_clbk_rawio_seek(stream.get(), -1, 1);
        fn_clbk_rawio_readbyte(stream.get());
    });
    EXPECT_LT(growth, 500);
    // A count of 1 shows that no callback kept a reference to the stream.
    EXPECT_EQ(Py_REFCNT(stream.get()), 1);
}

TEST_F(ReverseCallbacks, WritingAndTruncating) {
    Ref stream(eval("io.BytesIO()"));
    EXPECT_EQ(fn_clbk_rawio_write(stream.get(), "hello", 5), 5);
    // write_byte returns the count written, here 1.
    EXPECT_EQ(fn_clbk_rawio_write_byte(stream.get(), 0x121), 1);  // the low eight bits: '!'
    // Truncating at 2 after six bytes were written returns 0.
    EXPECT_EQ(fn_clbk_rawio_truncate(stream.get(), 2), 0);
    EXPECT_EQ(position_of(stream.get()), 2);  // the position follows the new end
    Ref value(PyObject_CallMethod(stream.get(), "getvalue", nullptr));
    EXPECT_EQ(pytest::str_of(value.get()), "b'he'");
    EXPECT_EQ(fn_clbk_rawio_flush(stream.get()), 0);
}

TEST_F(ReverseCallbacks, TheLengthLeavesThePositionAndTellsClosedAndUnseekableStreams) {
    Ref stream(eval("io.BytesIO(b'abcdef')"));
    // Seeking to 2 first shows that length reports the full size, 6, without moving the position.
    fn_clbk_rawio_seek(stream.get(), 2, 0);
    EXPECT_EQ(fn_clbk_rawio_length(stream.get()), 6);
    EXPECT_EQ(fn_clbk_rawio_tell(stream.get()), 2);

    Ref unseekable(eval("NotSeekable()"));
    // An unseekable stream gives -2 for its length with nothing pending, so a missing length is
    // not an error.
    EXPECT_EQ(fn_clbk_rawio_length(unseekable.get()), -2);
    EXPECT_FALSE(PyErr_Occurred());
    EXPECT_EQ(fn_clbk_rawio_seekable(unseekable.get()), 0);

    Ref closed(eval("io.BytesIO()"));
    Ref done(PyObject_CallMethod(closed.get(), "close", nullptr));
    // A closed stream gives -3, and it is neither readable nor writable, again with nothing
    // pending.
    EXPECT_EQ(fn_clbk_rawio_length(closed.get()), -3);
    EXPECT_EQ(fn_clbk_rawio_readable(closed.get()), 0);
    EXPECT_EQ(fn_clbk_rawio_writable(closed.get()), 0);
    EXPECT_FALSE(PyErr_Occurred());
}

TEST_F(ReverseCallbacks, AClosedFlagThatIsNoBoolIsChained) {
    Ref stream(eval("OddlyClosed()"));
    // closed answers the int 1, so readable returns -1 with a new error whose __cause__ is the
    // failed conversion to bool.
    EXPECT_EQ(fn_clbk_rawio_readable(stream.get()), -1);
    Ref error(pytest::take_error());
    ASSERT_TRUE(error);
    EXPECT_EQ(pytest::str_of(error.get()), "An error occurred while checking if the stream is closed");
    Ref cause(PyException_GetCause(error.get()));
    EXPECT_EQ(pytest::str_of(cause.get()), "can't build bool from 'int'");
}

TEST_F(ReverseCallbacks, CloseReportsItsFailureAndKeepsThePendingError) {
    Ref stream(eval("CloseFails()"));
    // The recorder collects what Python reports as unraisable; field 1 of an entry is the
    // exception and field 2 the object it came from.
    pytest::UnraisableRecorder recorder;
    ASSERT_TRUE(recorder.ok());
    PyErr_SetString(PyExc_KeyError, "pending before");
    // close must leave the earlier KeyError pending, so close's own OSError goes to the unraisable
    // report instead of replacing it.
    fn_clbk_rawio_close(stream.get());
    EXPECT_EQ(pending_error(), "KeyError: 'pending before'");
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(pytest::str_of(recorder.field(0, 1)), "cannot close now");
    EXPECT_EQ(recorder.field(0, 2), stream.get());
    // CloseFails raises only the first time, so the second close succeeds and nothing more is
    // recorded.
    fn_clbk_rawio_close(stream.get());
    EXPECT_EQ(recorder.count(), 1);
}

}  // namespace
