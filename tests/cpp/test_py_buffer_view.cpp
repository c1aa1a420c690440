// Buffer views over memory of the managed side, as the raw-stream callbacks
// hand them to Python streams, and their release after the callback.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "embedded_python.h"
#include "convert/py_buffer_view.h"
#include "test_support.h"

using pytest::Ref;
using support::is_true;

namespace {

// Memory standing in for a managed buffer.
struct ManagedBytes {
    // Eight letters plus the terminating null fill the nine bytes, and text() reads only the eight
    // letters.
    char bytes[9] = "abcdefgh";
    std::string text() const { return std::string(bytes, 8); }
};

// Puts the view into __main__ as `view`.
bool expose(PyObject* view) {
    // The dict keeps its own reference to the view, so forget must remove it before the test's Ref
    // alone owns the view again.
    return PyDict_SetItemString(pytest::main_dict(), "view", view) == 0;
}

// PyErr_Clear drops the KeyError raised when no `view` was set.
void forget() {
    PyDict_DelItemString(pytest::main_dict(), "view");
    PyErr_Clear();
}

// Returns the type name of the exception the code raised, or "<no error>" when the code ran
// through.
std::string error_type_of(const char* code) {
    if (pytest::run(code)) {
        return "<no error>";
    }
    Ref error(pytest::take_error());
    return Py_TYPE(error.get())->tp_name;
}

} // namespace

TEST(BufferView, PythonStreamsReadAndWriteTheManagedBytes) {
    ManagedBytes managed;
    // A last argument of 1 makes a read-only view that Python may only read; 0 makes a writable
    // view for Python to fill.
    Ref source(fn_create_shlbuffer_view(managed.bytes, 8, 1));
    ASSERT_TRUE(source && expose(source.get()));
    ASSERT_TRUE(pytest::run("import io\n"
                            "sink = io.BytesIO()\n"
                            "written = sink.write(view)\n"));
    EXPECT_TRUE(is_true("written == 8 and sink.getvalue() == b'abcdefgh'"));
    EXPECT_EQ(fn_release_shlbuffer_view(source.get(), 0), 0);

    Ref target(fn_create_shlbuffer_view(managed.bytes, 8, 0));
    ASSERT_TRUE(target && expose(target.get()));
    // readinto fills only 5 of the 8 bytes, and passing 5 to the release copies exactly those
    // back, so the last three bytes keep "fgh".
    ASSERT_TRUE(pytest::run("count = io.BytesIO(b'hello').readinto(view)\n"));
    EXPECT_TRUE(is_true("count == 5"));
    EXPECT_EQ(fn_release_shlbuffer_view(target.get(), 5), 0);
    EXPECT_EQ(managed.text(), "hellofgh");
    ASSERT_TRUE(pytest::run("del sink, written, count\n"));
    forget();
}

TEST(BufferView, AWritableViewStartsZeroedAndOnlyTheFilledBytesReachTheManagedSide) {
    struct Case {
        Py_ssize_t filled;
        const char* managed_after;
    };
    // Python fills all eight bytes in each case, but the release copies back only the first
    // `filled` bytes, and the managed memory keeps the rest.
    for (const Case& c : {Case{0, "abcdefgh"}, Case{3, "XYZdefgh"}, Case{8, "XYZ12345"}}) {
        ManagedBytes managed;
        Ref view(fn_create_shlbuffer_view(managed.bytes, 8, 0));
        ASSERT_TRUE(view && expose(view.get()));
        ASSERT_TRUE(pytest::run("mv = memoryview(view)\n"));
        // Nothing of the managed memory reaches Python: the room to fill is zeroed.
        EXPECT_TRUE(is_true("mv.tobytes() == bytes(8) and not mv.readonly and mv.format == 'B'"));
        EXPECT_TRUE(is_true("mv.ndim == 1 and mv.itemsize == 1 and mv.c_contiguous and len(mv) == 8"));
        ASSERT_TRUE(pytest::run("mv[:] = b'XYZ12345'\n"
                                "mv.release()\n"
                                "del mv\n"));
        EXPECT_EQ(fn_release_shlbuffer_view(view.get(), c.filled), 0);
        EXPECT_EQ(managed.text(), c.managed_after) << c.filled;
        forget();
    }
}

TEST(BufferView, LargeRoomIsZeroedAndFilledAlikeAndOutlivesTheRelease) {
    // Sizes just under, at and above 1 MiB, plus 3 MiB, must all behave the same: zeroed at first,
    // only the filled count copied back.
    for (size_t size : {(size_t{1} << 20) - 1, size_t{1} << 20, size_t{3} << 20}) {
        // The managed memory is on the heap so it can be freed while the memoryview `kept` lives
        // on.
        auto* managed = new std::vector<char>(size, 'a');
        Ref view(fn_create_shlbuffer_view(managed->data(), static_cast<Py_ssize_t>(size), 0));
        ASSERT_TRUE(view && expose(view.get()));
        ASSERT_TRUE(pytest::run("kept = memoryview(view)\n"
                                "clean = kept.tobytes() == bytes(len(kept))\n"
                                "kept[:4] = b'wxyz'\n"
                                "kept[-1:] = b'!'\n"));
        EXPECT_TRUE(is_true("clean")) << size;
        // Only the first 4 bytes go back; the '!' written at the end stays in the view, so the
        // managed last byte is still 'a'.
        ASSERT_EQ(fn_release_shlbuffer_view(view.get(), 4), 0);
        EXPECT_EQ(std::string(managed->data(), 5), "wxyza") << size;
        EXPECT_EQ(managed->back(), 'a') << size;
        delete managed;
        forget();
        view.reset();
        // The managed memory is deleted and the view object dropped, yet the kept export still
        // writes into the view's own storage.
        ASSERT_TRUE(pytest::run("kept[4:5] = b'+'\n"));
        EXPECT_TRUE(is_true("kept[:5] == b'wxyz+' and kept[-1:] == b'!'")) << size;
        ASSERT_TRUE(pytest::run("kept.release()\n"
                                "del kept, clean\n"));
    }
}

// Python never wrote here, so a filled count of 2 copies two zero bytes from the zeroed room over
// "ab".
TEST(BufferView, FilledBytesThatPythonNeverTookAreZeros) {
    ManagedBytes managed;
    Ref view(fn_create_shlbuffer_view(managed.bytes, 8, 0));
    ASSERT_TRUE(view);
    EXPECT_EQ(fn_release_shlbuffer_view(view.get(), 2), 0);
    EXPECT_EQ(managed.text(), std::string("\0\0cdefgh", 8));
}

TEST(BufferView, AFilledCountOutsideTheViewCopiesNothing) {
    // -1, 9 (one past the 8-byte length) and the largest Py_ssize_t are each refused: the release
    // returns -1 with a ValueError and copies nothing.
    for (Py_ssize_t filled : {Py_ssize_t{-1}, Py_ssize_t{9}, PY_SSIZE_T_MAX}) {
        ManagedBytes managed;
        Ref view(fn_create_shlbuffer_view(managed.bytes, 8, 0));
        ASSERT_TRUE(view && expose(view.get()));
        ASSERT_TRUE(pytest::run("memoryview(view)[:] = b'XYZ12345'\n"));
        EXPECT_EQ(fn_release_shlbuffer_view(view.get(), filled), -1);
        Ref error(pytest::take_error());
        EXPECT_TRUE(PyErr_GivenExceptionMatches(error.get(), PyExc_ValueError)) << filled;
        EXPECT_EQ(managed.text(), "abcdefgh") << filled;
        // Detached all the same.
        EXPECT_EQ(error_type_of("memoryview(view)"), "ValueError");
        EXPECT_EQ(fn_release_shlbuffer_view(view.get(), 8), 0);
        EXPECT_EQ(managed.text(), "abcdefgh") << filled;
        forget();
    }
}

TEST(BufferView, ReadOnlyViewRefusesAWritableRequest) {
    ManagedBytes managed;
    Ref view(fn_create_shlbuffer_view(managed.bytes, 8, 1));
    ASSERT_TRUE(view);
    Py_buffer buffer;
    // A writable request on a read-only view fails with BufferError. A plain request then
    // succeeds, with readonly set, the length of 8 and obj pointing back at the view.
    EXPECT_EQ(PyObject_GetBuffer(view.get(), &buffer, PyBUF_WRITABLE), -1);
    Ref error(pytest::take_error());
    EXPECT_TRUE(PyErr_GivenExceptionMatches(error.get(), PyExc_BufferError));

    ASSERT_EQ(PyObject_GetBuffer(view.get(), &buffer, PyBUF_SIMPLE), 0);
    EXPECT_EQ(buffer.len, 8);
    EXPECT_EQ(buffer.readonly, 1);
    EXPECT_EQ(buffer.obj, view.get());
    EXPECT_EQ(std::memcmp(buffer.buf, "abcdefgh", 8), 0);
    PyBuffer_Release(&buffer);
    EXPECT_EQ(fn_release_shlbuffer_view(view.get(), 8), 0);  // a read-only view copies nothing back
    EXPECT_EQ(managed.text(), "abcdefgh");
}

TEST(BufferView, ReleasedViewRefusesEveryNewRequest) {
    ManagedBytes managed;
    Ref view(fn_create_shlbuffer_view(managed.bytes, 8, 0));
    ASSERT_TRUE(view && expose(view.get()));
    ASSERT_EQ(fn_release_shlbuffer_view(view.get(), 0), 0);
    EXPECT_EQ(fn_release_shlbuffer_view(view.get(), 8), 0); // a second release does nothing
    const char* const uses[] = {"memoryview(view)", "bytes(view)", "bytearray(view)",
                                "import io; io.BytesIO().write(view)", "import io; io.BytesIO(b'x').readinto(view)"};
    for (const char* use : uses) {
        const std::string type = error_type_of(use);
        // Each use must fail. Through io the error may come out as either type, but memoryview and
        // bytes on their own must give ValueError.
        EXPECT_TRUE(type == "ValueError" || type == "TypeError") << use << ": " << type;
    }
    EXPECT_EQ(error_type_of("memoryview(view)"), "ValueError");
    EXPECT_EQ(error_type_of("bytes(view)"), "ValueError");
    EXPECT_EQ(managed.text(), "abcdefgh");
    forget();
}

TEST(BufferView, ExportKeptBeyondTheReleaseNoLongerTouchesTheManagedMemory) {
    // The managed memory is on the heap so it can be freed while the export `kept` is still alive.
    auto* managed = new ManagedBytes;
    Ref view(fn_create_shlbuffer_view(managed->bytes, 8, 0));
    ASSERT_TRUE(view && expose(view.get()));
    ASSERT_TRUE(pytest::run("kept = memoryview(view)\n"
                            "kept[0:1] = b'1'\n"));
    ASSERT_EQ(fn_release_shlbuffer_view(view.get(), 1), 0);
    EXPECT_EQ(managed->text(), "1bcdefgh");
    // The managed side frees its memory once the callback is over; the kept
    // export goes on working on the view's own bytes.
    std::memset(managed->bytes, '#', 8);
    delete managed;
    forget();
    view.reset();
    ASSERT_TRUE(pytest::run("kept[1:3] = b'23'\n"));
    // The kept export shows the '1' from before the release, the '23' written after it, and zeros
    // elsewhere. None of the '#' bytes written to the managed memory appear, so the export never
    // reads that memory after the release.
    EXPECT_TRUE(is_true("kept.tobytes() == b'123' + bytes(5)"));
    // The export's obj is the view object itself.
    EXPECT_TRUE(is_true("type(kept.obj).__name__ == '_ShlBufferView'"));
    ASSERT_TRUE(pytest::run("kept.release()\n"
                            "del kept\n"));
}

TEST(BufferView, FirstRequestTakesTheBytesOfThatMoment) {
    ManagedBytes managed;
    Ref view(fn_create_shlbuffer_view(managed.bytes, 8, 1));
    ASSERT_TRUE(view && expose(view.get()));
    // The change is made after creation but before any request and still shows up, so a read-only
    // view reads the managed bytes at the first request.
    managed.bytes[0] = 'Q';
    EXPECT_TRUE(is_true("bytes(view) == b'Qbcdefgh'"));
    ASSERT_EQ(fn_release_shlbuffer_view(view.get(), 0), 0);
    forget();
}

TEST(BufferView, CreationChecksItsArguments) {
    // Null data with length 0 is allowed and gives an empty view. In the loop, a negative length
    // and null data with length 1 are both refused with ValueError.
    Ref empty(fn_create_shlbuffer_view(nullptr, 0, 0));
    ASSERT_TRUE(empty && expose(empty.get()));
    EXPECT_TRUE(is_true("bytes(view) == b''"));
    forget();
    EXPECT_EQ(fn_release_shlbuffer_view(empty.get(), 0), 0);

    char byte = 0;
    struct Case {
        void* data;
        Py_ssize_t length;
    };
    for (const Case& c : {Case{&byte, -1}, Case{nullptr, 1}}) {
        Ref view(fn_create_shlbuffer_view(c.data, c.length, 0));
        EXPECT_FALSE(view);
        Ref error(pytest::take_error());
        EXPECT_TRUE(PyErr_GivenExceptionMatches(error.get(), PyExc_ValueError));
    }
    Ref not_a_view(PyLong_FromLong(1));
    // Releasing an object that is not a view returns -1 and sets TypeError.
    EXPECT_EQ(fn_release_shlbuffer_view(not_a_view.get(), 0), -1);
    Ref error(pytest::take_error());
    EXPECT_TRUE(PyErr_GivenExceptionMatches(error.get(), PyExc_TypeError));
}

TEST(BufferView, TypeCannotBeInstantiatedFromPython) {
    ManagedBytes managed;
    Ref view(fn_create_shlbuffer_view(managed.bytes, 8, 1));
    ASSERT_TRUE(view && expose(view.get()));
    // Calling the type from Python raises TypeError, so views come only from
    // fn_create_shlbuffer_view.
    EXPECT_EQ(error_type_of("type(view)()"), "TypeError");
    EXPECT_STREQ(wrpPye_tyds_ShlBufferView.tp_name, "ostrel.pagora._wrpgen._interop._ShlBufferView");
    EXPECT_TRUE(is_true("not hasattr(type(view), '_ostrel_clr_host')"));
    fn_release_shlbuffer_view(view.get(), 0);
    forget();
}

TEST(BufferView, ExportsHoldTheViewOnlyWhileTheyLive) {
    ManagedBytes managed;
    for (int i = 0; i < 1000; ++i) {
        // The rounds alternate between read-only and writable views.
        Ref view(fn_create_shlbuffer_view(managed.bytes, 8, i % 2));
        ASSERT_TRUE(view);
        {
            Ref memory(PyMemoryView_FromObject(view.get()));
            ASSERT_TRUE(memory);
            // The count of 2 is the test's Ref plus the memoryview's export. Releasing the view
            // does not drop that export reference; the count falls back to 1 only when the
            // memoryview is destroyed at the end of the block.
            EXPECT_EQ(Py_REFCNT(view.get()), 2);
            ASSERT_EQ(fn_release_shlbuffer_view(view.get(), 0), 0);
        }
        EXPECT_EQ(Py_REFCNT(view.get()), 1);
    }
    // Every release passed a count of 0, so even the writable views copied nothing back.
    EXPECT_EQ(managed.text(), "abcdefgh");
}
