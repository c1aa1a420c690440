// Byte-array arguments as views of the exporter's memory, the buffer callbacks
// through which the managed side takes such views itself, and managed byte
// arrays back as bytearray, run through the real runtime.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "clr_test_runtime.h"
#include "embedded_python.h"
#include "convert/py_bytes_conv.h"
#include "value_echo.h"

using pytest::Ref;

namespace {

// These are managed entry points bound by name in SetUpTestSuite, and they stay null until then.
PyObject* (*g_echo_bytes)(PyBytesArg* value) = nullptr;
PyObject* (*g_echo_buffer_view)(PyObject* object, void** buffer_table) = nullptr;

// This is the table handed to EchoBufferView, with the callbacks in this order: record size,
// create record, read view, release view.
void* g_buffer_table[4] = {
    reinterpret_cast<void*>(&fn_get_sizeof_py_byffer),
    reinterpret_cast<void*>(&fn_create_py_byffer),
    reinterpret_cast<void*>(&fn_read_py_buffer_view),
    reinterpret_cast<void*>(&fn_release_py_buffer),
};

// A buffer exporter whose view the test shapes: any length (its memory is never
// read when the view is refused), strided or not, or refusing every request.
// It counts the views it handed out and got back.
struct Exporter {
    // PyObject_HEAD comes first so that the PyObject* given to the slots can be cast to Exporter.
    PyObject_HEAD
    Py_ssize_t length;
    // A stride of 0 means the view gets no strides; any other value is handed out as the single
    // stride.
    Py_ssize_t stride;
    int refuse;
    int gets;
    int releases;
    // The length may be larger than these 8 bytes. Tests that use such lengths either expect a
    // refusal or compare only the data pointer.
    char bytes[8];
};

int exporter_getbuffer(PyObject* self, Py_buffer* view, int /*flags*/) {
    auto* exporter = reinterpret_cast<Exporter*>(self);
    if (exporter->refuse) {
        PyErr_SetString(PyExc_ValueError, "the exporter refuses");
        return -1;
    }
    ++exporter->gets;
    // The view holds a reference to the exporter until PyBuffer_Release drops it, which is why the
    // refcount checks below come back to their start value.
    view->obj = Py_NewRef(self);
    view->buf = exporter->bytes;
    view->len = exporter->length;
    view->readonly = 1;
    view->itemsize = 1;
    // A null format means unsigned bytes under the buffer protocol.
    view->format = nullptr;
    view->ndim = 1;
    view->shape = &exporter->length;
    // Strides are handed out whatever the request asked for, as a careless
    // exporter might do.
    view->strides = exporter->stride != 0 ? &exporter->stride : nullptr;
    view->suboffsets = nullptr;
    view->internal = nullptr;
    return 0;
}

// This only counts releases; PyBuffer_Release itself drops the reference held in view->obj.
void exporter_releasebuffer(PyObject* self, Py_buffer* /*view*/) {
    ++reinterpret_cast<Exporter*>(self)->releases;
}

PyObject* exporter_type() {
    // The type is made once on the first call. The result is null if PyType_FromSpec fails, which
    // SetUpTestSuite checks.
    static PyObject* type = [] {
        static PyType_Slot slots[] = {
            {Py_bf_getbuffer, reinterpret_cast<void*>(&exporter_getbuffer)},
            {Py_bf_releasebuffer, reinterpret_cast<void*>(&exporter_releasebuffer)},
            {0, nullptr},
        };
        static PyType_Spec spec = {"Exporter", sizeof(Exporter), 0, Py_TPFLAGS_DEFAULT, slots};
        return PyType_FromSpec(&spec);
    }();
    return type;
}

Ref new_exporter(Py_ssize_t length, Py_ssize_t stride = 0, int refuse = 0) {
    // The type has no init slot, so every field is set here after the object is made.
    Ref exporter(PyObject_CallNoArgs(exporter_type()));
    if (exporter) {
        auto* fields = reinterpret_cast<Exporter*>(exporter.get());
        fields->length = length;
        fields->stride = stride;
        fields->refuse = refuse;
        fields->gets = 0;
        fields->releases = 0;
        std::memcpy(fields->bytes, "abcdefgh", sizeof fields->bytes);
    }
    return exporter;
}

Exporter& fields_of(const Ref& exporter) {
    return *reinterpret_cast<Exporter*>(exporter.get());
}

// Writes uppercase hex, two digits per byte, in the same form as the hex in the journal lines.
std::string hex_of(const void* data, int32_t length) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (int32_t i = 0; i < length; ++i) {
        const auto byte = static_cast<const unsigned char*>(data)[i];
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
    }
    return hex;
}

class BytesConv : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The runtime must be running before echo::bind can look up the managed methods.
        clrtest::start_runtime();
        echo::bind("EchoBytes", g_echo_bytes);
        echo::bind("EchoBufferView", g_echo_buffer_view);
        // The 'H' case below uses the array module in __main__.
        ASSERT_TRUE(pytest::run("import array\n"));
        ASSERT_NE(exporter_type(), nullptr);
    }

    // Every test must end with no Python error pending; the message shows any error that is left.
    void TearDown() override { EXPECT_FALSE(PyErr_Occurred()) << support::pending_error(); }
};

TEST_F(BytesConv, BuffersAreViewedInPlaceAndComeBackAsBytearrays) {
    struct {
        const char* python;
        const char* hex;
    } const cases[] = {
        {"b''", ""},
        {"b'abc'", "616263"},
        {"bytearray(b'xyz')", "78797A"},
        {"memoryview(b'hello')[1:4]", "656C6C"},
        {"array.array('H', [1, 0x0A0B])", "01000B0A"},
    };
    for (const auto& c : cases) {
        Ref object(pytest::eval(c.python));
        ASSERT_TRUE(object) << c.python;
        Py_buffer expected_view;
        // The expected storage address comes from a separate simple view that is released at once.
        // The builder must show that same address, so a slice like memoryview(b'hello')[1:4] is
        // read in place from its offset. The 'H' items are two bytes each, and the expected
        // "01000B0A" shows them in little-endian byte order.
        ASSERT_EQ(PyObject_GetBuffer(object.get(), &expected_view, PyBUF_SIMPLE), 0);
        const void* storage = expected_view.buf;
        PyBuffer_Release(&expected_view);

        PyBytesArgBuilder builder;
        // The conversion returns 1 on success and 0 with a Python error set.
        ASSERT_EQ(fn_conv_py_bytes_to_clr_bytes(object.get(), &builder), 1) << c.python;
        const PyBytesArg* info = builder.get_info();
        EXPECT_EQ(info->has_buffer, 1u) << c.python;
        EXPECT_EQ(hex_of(info->data, info->length), c.hex) << c.python;
        EXPECT_EQ(info->data, storage) << c.python << ": the exporter's own memory";

        Ref echoed(g_echo_bytes(builder.get_info()));
        ASSERT_TRUE(echoed) << c.python << ": " << support::pending_error();
        EXPECT_EQ(support::last_journal_line(), "ValueFixture.EchoBytes length=" + std::to_string(info->length) +
                                                 " bytes=" + c.hex);
        // The echo comes back as a new bytearray holding its own copy, and the test holds its only
        // reference.
        ASSERT_TRUE(PyByteArray_CheckExact(echoed.get())) << c.python << ": a bytearray, never bytes";
        EXPECT_EQ(hex_of(PyByteArray_AS_STRING(echoed.get()), static_cast<int32_t>(PyByteArray_GET_SIZE(echoed.get()))),
                  c.hex);
        EXPECT_EQ(Py_REFCNT(echoed.get()), 1) << c.python;
    }
}

TEST_F(BytesConv, AnEmptyManagedArrayIsAnEmptyBytearray) {
    Ref empty(pytest::eval("b''"));
    PyBytesArgBuilder builder;
    ASSERT_EQ(fn_conv_py_bytes_to_clr_bytes(empty.get(), &builder), 1);
    EXPECT_EQ(support::repr_of_result(g_echo_bytes(builder.get_info())), "bytearray(b'')");
}

TEST_F(BytesConv, NoneTakesNoView) {
    PyBytesArgBuilder builder;
    // A fresh builder reports no buffer, a length of -1 and null data. Converting None succeeds
    // and leaves these as they are, and the managed side receives them as a null array and echoes
    // back None.
    const PyBytesArg* info = builder.get_info();
    EXPECT_EQ(info->has_buffer, 0u);
    EXPECT_EQ(info->length, -1);
    EXPECT_EQ(info->data, nullptr);
    ASSERT_EQ(fn_conv_py_bytes_to_clr_bytes(Py_None, &builder), 1);
    EXPECT_EQ(info->has_buffer, 0u);
    EXPECT_EQ(info->length, -1);

    PyObject* echoed = g_echo_bytes(builder.get_info());
    EXPECT_EQ(echoed, Py_None);
    Py_XDECREF(echoed);
    EXPECT_EQ(support::last_journal_line(), "ValueFixture.EchoBytes length=-1 bytes=<null>");
}

TEST_F(BytesConv, ObjectsWithoutAUsableBufferAreRefused) {
    struct {
        const char* python;
        const char* error;
    } const cases[] = {
        {"'abc'", "TypeError: can't build byte[] from 'str'"},
        {"5", "TypeError: can't build byte[] from 'int'"},
        {"[1, 2]", "TypeError: can't build byte[] from 'list'"},
        {"memoryview(b'abcdef')[::2]", "BufferError: can't get internal buffer"},
    };
    // A str, an int and a list have no buffer and give a TypeError naming their type. The stepped
    // memoryview has a buffer but is not contiguous, so it gives a BufferError.
    for (const auto& c : cases) {
        Ref object(pytest::eval(c.python));
        ASSERT_TRUE(object) << c.python;
        PyBytesArgBuilder builder;
        EXPECT_EQ(fn_conv_py_bytes_to_clr_bytes(object.get(), &builder), 0) << c.python;
        EXPECT_EQ(support::pending_error(), c.error);
        EXPECT_EQ(builder.get_info()->has_buffer, 0u) << c.python;
    }
}

TEST_F(BytesConv, TheExportersErrorIsReplaced) {
    Ref exporter = new_exporter(4, 0, /*refuse=*/1);
    PyBytesArgBuilder builder;
    // The exporter's ValueError is replaced by a BufferError, and no context is chained to the new
    // error.
    EXPECT_EQ(fn_conv_py_bytes_to_clr_bytes(exporter.get(), &builder), 0);
    Ref error(pytest::take_error());
    ASSERT_TRUE(error);
    EXPECT_EQ(std::string(Py_TYPE(error.get())->tp_name) + ": " + pytest::str_of(error.get()),
              "BufferError: can't get internal buffer");
    Ref context(PyException_GetContext(error.get()));
    EXPECT_FALSE(context) << "the exporter's error is gone, not chained";
}

TEST_F(BytesConv, ViewsThatCannotBeUsedAreStillReleased) {
    struct {
        Py_ssize_t length;
        Py_ssize_t stride;
        const char* error;
    } const cases[] = {
        {4, 2, "BufferError: buffer is not contiguous"},
        {Py_ssize_t{1} << 31, 0, "BufferError: buffer is too long"},
        {(Py_ssize_t{1} << 32) + 3, 0, "BufferError: buffer is too long"},
    };
    // The stride case fails the contiguity check, and the two long cases do not fit the int32
    // length. 2^32 + 3 shows that the full width is checked, since its low 32 bits alone would
    // read as 3.
    for (const auto& c : cases) {
        Ref exporter = new_exporter(c.length, c.stride);
        const Py_ssize_t refs = Py_REFCNT(exporter.get());
        {
            PyBytesArgBuilder builder;
            EXPECT_EQ(fn_conv_py_bytes_to_clr_bytes(exporter.get(), &builder), 0);
            EXPECT_EQ(support::pending_error(), c.error);
            // has_buffer is set as soon as the view is taken, so even a failed conversion releases
            // the view once the builder is destroyed.
            EXPECT_EQ(builder.get_info()->has_buffer, 1u) << "marked as held as soon as it is taken";
            EXPECT_EQ(fields_of(exporter).releases, 0);
        }
        EXPECT_EQ(fields_of(exporter).gets, 1) << c.error;
        EXPECT_EQ(fields_of(exporter).releases, 1) << c.error << ": released when the builder goes";
        // The refcount returning to its start value shows that the view's reference to the
        // exporter was dropped too.
        EXPECT_EQ(Py_REFCNT(exporter.get()), refs) << c.error;
    }
}

TEST_F(BytesConv, TheLongestBufferIsAccepted) {
    // A length of 2^31 - 1, the int32 maximum, is the longest accepted. The 8-byte memory is never
    // read here; only its address is compared.
    Ref exporter = new_exporter((Py_ssize_t{1} << 31) - 1);
    {
        PyBytesArgBuilder builder;
        ASSERT_EQ(fn_conv_py_bytes_to_clr_bytes(exporter.get(), &builder), 1);
        EXPECT_EQ(builder.get_info()->length, INT32_MAX);
        EXPECT_EQ(builder.get_info()->data, fields_of(exporter).bytes);
    }
    EXPECT_EQ(fields_of(exporter).releases, 1);
}

TEST_F(BytesConv, TheBuilderHoldsTheViewForTheCallOnly) {
    Ref buffer(pytest::eval("bytearray(b'abc')"));
    ASSERT_TRUE(buffer);
    const Py_ssize_t refs = Py_REFCNT(buffer.get());
    for (int i = 0; i < 1000; ++i) {
        PyBytesArgBuilder builder;
        ASSERT_EQ(fn_conv_py_bytes_to_clr_bytes(buffer.get(), &builder), 1);
        // While a builder holds the view, the bytearray counts as exported and cannot be resized.
        // Each builder is destroyed at the end of its round.
        if (i == 0) {
            // An exported bytearray cannot be resized.
            EXPECT_EQ(PyByteArray_Resize(buffer.get(), 10), -1);
            EXPECT_EQ(support::pending_error(), "BufferError: Existing exports of data: object cannot be re-sized");
        }
    }
    EXPECT_EQ(Py_REFCNT(buffer.get()), refs);
    EXPECT_EQ(PyByteArray_Resize(buffer.get(), 10), 0) << "every view was released";
}

// ---- the buffer callbacks, used by the managed side -------------------------

TEST_F(BytesConv, ViewStorageIsTheInterpretersBufferRecord) {
    // The size callback reports sizeof(Py_buffer) so the caller can provide storage for a view
    // record. The create callback zeroes every byte of that storage, as the 0xAB fill shows.
    EXPECT_EQ(fn_get_sizeof_py_byffer(), static_cast<int>(sizeof(Py_buffer)));
    unsigned char storage[sizeof(Py_buffer)];
    std::memset(storage, 0xAB, sizeof storage);
    fn_create_py_byffer(storage);
    for (unsigned char byte : storage) {
        ASSERT_EQ(byte, 0);
    }
}

TEST_F(BytesConv, TheManagedSideTakesAndReleasesViewsThroughTheCallbacks) {
    struct {
        const char* python;
        const char* hex;
    } const cases[] = {
        {"b'abc'", "616263"},
        {"bytearray(b'')", ""},
        {"memoryview(b'hello')[1:]", "656C6C6F"},
    };
    for (const auto& c : cases) {
        Ref object(pytest::eval(c.python));
        ASSERT_TRUE(object) << c.python;
        const Py_ssize_t refs = Py_REFCNT(object.get());
        // EchoBufferView takes the view through the callback table, echoes back a bytearray copy
        // and releases the view, leaving the object's refcount as it was.
        Ref copy(g_echo_buffer_view(object.get(), g_buffer_table));
        ASSERT_TRUE(copy) << c.python << ": " << support::pending_error();
        EXPECT_EQ(support::last_journal_line(), "ValueFixture.EchoBufferView length=" +
                                                 std::to_string(std::strlen(c.hex) / 2) + " bytes=" + c.hex);
        ASSERT_TRUE(PyByteArray_CheckExact(copy.get()));
        EXPECT_EQ(Py_REFCNT(object.get()), refs) << c.python << ": the view was released";
    }
}

TEST_F(BytesConv, TheManagedSideReleasesAViewThatFailedItsChecks) {
    Ref strided = new_exporter(4, 2);
    EXPECT_EQ(g_echo_buffer_view(strided.get(), g_buffer_table), nullptr);
    EXPECT_EQ(support::pending_error(), "BufferError: buffer is not contiguous");
    // The strided view was taken, then refused, so has_buffer=1 and it was released once. The
    // refusing exporter never handed out a view, so has_buffer=0.
    EXPECT_EQ(support::last_journal_line(), "ValueFixture.EchoBufferView view=refused has_buffer=1");
    EXPECT_EQ(fields_of(strided).releases, 1);

    Ref refusing = new_exporter(4, 0, /*refuse=*/1);
    EXPECT_EQ(g_echo_buffer_view(refusing.get(), g_buffer_table), nullptr);
    EXPECT_EQ(support::pending_error(), "BufferError: can't get internal buffer");
    EXPECT_EQ(support::last_journal_line(), "ValueFixture.EchoBufferView view=refused has_buffer=0");

    Ref str(pytest::eval("'abc'"));
    // Through the callbacks, a str gives the same BufferError as the refusing exporter, unlike
    // fn_conv_py_bytes_to_clr_bytes, which reports a TypeError naming the type.
    EXPECT_EQ(g_echo_buffer_view(str.get(), g_buffer_table), nullptr);
    EXPECT_EQ(support::pending_error(), "BufferError: can't get internal buffer");
}

} // namespace
