// _StreamWrapper: its host, statics, members, argument converter and type
// object. Every member returns a new reference, or NULL with the error set; a
// managed exception arrives as the Python error the managed side left pending.
#include "adapters/py_adapter_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "adapters/py_adapter_arg_match.h"
#include "adapters/py_adapter_host.h"
#include "adapters/py_adapter_type_object.h"
#include "object_host.h"
#include "adapters/py_adapter_disposable.h"
#include "adapters/py_adapter_instances.h"
#include "convert/py_integer_conv.h"
#include "runtime/py_dependency_import.h"
#include "objects/py_clr_object.h"
#include "runtime/py_errors.h"
#include "runtime/py_index_conv.h"
#include "runtime/py_interned_ids.h"
#include "runtime/py_ref.h"

namespace {

// The entry points of the managed class Ostrel.WrpGen.Interop.SiApiStream,
// bound on first use.
class PyHost_ph_Stream : public PyAdapterHost<PyWrapperKind::Class> {
public:
    static PyHost_ph_Stream& get_instance();

    uint8_t (*can_read)(void* handle) = nullptr;
    uint8_t (*can_seek)(void* handle) = nullptr;
    uint8_t (*can_write)(void* handle) = nullptr;
    int64_t (*length)(void* handle) = nullptr;
    int64_t (*position)(void* handle) = nullptr;
    void (*close)(void* handle) = nullptr;
    void (*flush)(void* handle) = nullptr;
    // The count of bytes read into `buffer`, 0 at the end of the stream.
    int32_t (*read)(void* handle, void* buffer, int32_t count) = nullptr;
    // origin: 0 begin, 1 current, 2 end. The new position.
    int64_t (*seek)(void* handle, int64_t offset, int32_t origin) = nullptr;
    // no_size: 1 when no size was given (size is then 0), 0 otherwise.
    int64_t (*set_length)(void* handle, int32_t no_size, int64_t size) = nullptr;
    void (*write)(void* handle, const void* buffer, int32_t count) = nullptr;

private:
    PyHost_ph_Stream();

};

PyHost_ph_Stream& PyHost_ph_Stream::get_instance() {
    static PyHost_ph_Stream instance;
    return instance;
}

PyHost_ph_Stream::PyHost_ph_Stream() : PyAdapterHost("Ostrel.WrpGen.Interop.SiApiStream") {
    bind({
        entry("CanRead", can_read),
        entry("CanSeek", can_seek),
        entry("CanWrite", can_write),
        entry("Length", length),
        entry("Position", position),
        entry("Close", close),
        entry("Flush", flush),
        entry("Read", read),
        entry("Seek", seek),
        entry("SetLength", set_length),
        entry("Write", write),
    });
    bind_type_operations();
}

PyHost_ph_Stream& host() { return PyHost_ph_Stream::get_instance(); }

// The validity record and checks, creation slot and cast members of _StreamWrapper.
using StreamAdapter = PyAdapterStatics<PyHost_ph_Stream, &wrpPye_tyds_StreamWrapper, PyWrapperKind::Class>;

}  // namespace

bool wrpPye_bltp_stream_is_not_valid(std::string& message) { return StreamAdapter::is_not_valid(message); }

namespace {

// The helpers the members share, then the members (stream_<member>), in the
// order of the method table.
// Managed counts are signed 32-bit: longer transfers go in chunks of this size.
inline constexpr int64_t kStreamMaxChunk = INT32_MAX;

inline PyShStreamObject* as_stream_object(PyObject* self) { return reinterpret_cast<PyShStreamObject*>(self); }

// The type name that argument errors show: "None" for None.
inline const char* arg_type_name(PyObject* object) {
    return object == Py_None ? "None" : Py_TYPE(object)->tp_name;
}

// The argument of `member` as a contiguous buffer, writable when the member
// reads into it; false with TypeError "<member> argument must be [read-write ]
// bytes-like object, not '<type>'" (or "... contiguous buffer ...").
bool contiguous_buffer(PyObject* object, Py_buffer* view, const char* member, bool writable) {
    const char* access = writable ? "read-write " : "";
    if (PyObject_GetBuffer(object, view, writable ? PyBUF_FULL : PyBUF_FULL_RO) < 0) {
        PyErr_Clear();
        PyErr_Format(PyExc_TypeError, "%s argument must be %sbytes-like object, not '%s'", member, access,
                     arg_type_name(object));
        return false;
    }
    if (!PyBuffer_IsContiguous(view, 'C')) {
        PyBuffer_Release(view);
        PyErr_Format(PyExc_TypeError, "%s argument must be %scontiguous buffer, not '%s'", member, access,
                     arg_type_name(object));
        return false;
    }
    return true;
}

// The closed check: false with ValueError "I/O operation on closed stream".
bool check_open(PyObject* self);
// The closed check, then the handle (NULL with the error set).
void* open_handle(PyObject* self);
// Line operations read ahead and seek back: false with TypeError when the
// managed stream cannot seek, or when asking it raised.
bool check_seekable(void* handle);
// One "Read" of at most `count` bytes into `buffer`: the count read, or -1
// with the error set (the managed side's, or OSError for a count outside 0..count).
int64_t read_chunk(void* handle, char* buffer, int64_t count);

// The two readers below the read members; `handle` is the managed stream.
// A line up to and including its line feed, at most `limit` bytes (no limit
// below 0); bytes read beyond the line are given back with one seek.
PyObject* read_line(void* handle, int64_t limit);
// `size` bytes, or fewer at the end; everything to the end for a size below 0.
PyObject* read_bytes(void* handle, int64_t size);

PyObject* stream_close(PyObject* self, PyObject* unused);
PyObject* stream_flush(PyObject* self, PyObject* unused);
PyObject* stream_readable(PyObject* self, PyObject* unused);
PyObject* stream_seekable(PyObject* self, PyObject* unused);
PyObject* stream_writable(PyObject* self, PyObject* unused);
PyObject* stream_tell(PyObject* self, PyObject* unused);
PyObject* stream_seek(PyObject* self, PyObject* args);
PyObject* stream_truncate(PyObject* self, PyObject* args);
PyObject* stream_write(PyObject* self, PyObject* data);
PyObject* stream_writelines(PyObject* self, PyObject* lines);
PyObject* stream_readline(PyObject* self, PyObject* args);
PyObject* stream_readlines(PyObject* self, PyObject* args);
PyObject* stream_readinto(PyObject* self, PyObject* target);
PyObject* stream_read(PyObject* self, PyObject* args);
PyObject* stream_readall(PyObject* self, PyObject* unused);
PyObject* stream_fileno(PyObject* self, PyObject* unused);
PyObject* stream_isatty(PyObject* self, PyObject* unused);
PyObject* stream_exit(PyObject* self, PyObject* args);
PyObject* stream_closed(PyObject* self, void* closure);
PyObject* stream_iter(PyObject* self);
PyObject* stream_iternext(PyObject* self);

// The members of _StreamWrapper that do not move bytes: state, capability
// queries, position, length, closing and disposal.

PyObject* capability(PyObject* self, uint8_t (*PyHost_ph_Stream::*query)(void*)) {
    void* handle = open_handle(self);
    if (handle == nullptr) return nullptr;
    const bool answer = (host().*query)(handle) != 0;
    if (PyErr_Occurred()) return nullptr;
    return PyBool_FromLong(answer);
}

int convert_int64(PyObject* object, void* target) {
    return fn_conv_py_long_to_clr_int64(object, static_cast<int64_t*>(target));
}

bool check_open(PyObject* self) {
    if (as_stream_object(self)->closed == 0) return true;
    PyErr_SetString(PyExc_ValueError, "I/O operation on closed stream");
    return false;
}

void* open_handle(PyObject* self) {
    if (!check_open(self)) return nullptr;
    return fn_require_handle(self);
}

bool check_seekable(void* handle) {
    const bool seekable = host().can_seek(handle) != 0;
    if (PyErr_Occurred()) {
        PyShlErr_ChainFormat(PyExc_TypeError,
                             "the operation supported only for seekable inner streams. "
                             "an exception was thrown during 'CanSeek' check");
        return false;
    }
    if (!seekable) {
        PyErr_SetString(PyExc_TypeError,
                        "the operation supported only for seekable inner streams. the inner stream is not seekable");
        return false;
    }
    return true;
}

PyObject* stream_close(PyObject* self, PyObject*) {
    PyShStreamObject* stream = as_stream_object(self);
    if (stream->closed != 0) Py_RETURN_NONE;
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    host().close(handle);
    stream->closed = 1;  // also when the managed Close raised
    return fn_none_unless_error();
}

PyObject* stream_exit(PyObject* self, PyObject*) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    ObjectHost::get_instance().dispose(handle);
    as_stream_object(self)->closed = 1;  // also when the disposal raised
    return fn_none_unless_error();
}

PyObject* stream_flush(PyObject* self, PyObject*) {
    void* handle = open_handle(self);
    if (handle == nullptr) return nullptr;
    host().flush(handle);
    return fn_none_unless_error();
}

PyObject* stream_readable(PyObject* self, PyObject*) { return capability(self, &PyHost_ph_Stream::can_read); }
PyObject* stream_seekable(PyObject* self, PyObject*) { return capability(self, &PyHost_ph_Stream::can_seek); }
PyObject* stream_writable(PyObject* self, PyObject*) {
    return capability(self, &PyHost_ph_Stream::can_write);
}

PyObject* stream_tell(PyObject* self, PyObject*) {
    void* handle = open_handle(self);
    if (handle == nullptr) return nullptr;
    const int64_t position = host().position(handle);
    if (PyErr_Occurred()) return nullptr;
    return PyLong_FromLongLong(position);
}

PyObject* stream_seek(PyObject* self, PyObject* args) {
    int64_t offset = 0;
    int whence = 0;
    if (!PyArg_ParseTuple(args, "O&|i:seek", convert_int64, &offset, &whence)) return nullptr;
    if (whence < 0 || whence > 2) {
        PyErr_Format(PyExc_ValueError, "invalid whence (%i, should be 0, 1 or 2)", whence);
        return nullptr;
    }
    if (whence == 0 && offset < 0) {
        PyErr_Format(PyExc_ValueError, "negative seek value %zd", static_cast<Py_ssize_t>(offset));
        return nullptr;
    }
    void* handle = open_handle(self);
    if (handle == nullptr) return nullptr;
    const int64_t position = host().seek(handle, offset, whence);
    if (PyErr_Occurred()) return nullptr;
    return PyLong_FromLongLong(position);
}

PyObject* stream_truncate(PyObject* self, PyObject* args) {
    if (fn_check_args_count_out_of_range(PyTuple_GET_SIZE(args), "truncate", 0, 1)) return nullptr;
    int32_t no_size = 1;
    int64_t size = 0;
    if (PyTuple_GET_SIZE(args) == 1 && PyTuple_GET_ITEM(args, 0) != Py_None) {
        if (!fn_conv_py_long_to_clr_int64(PyTuple_GET_ITEM(args, 0), &size)) return nullptr;
        no_size = 0;
    }
    void* handle = open_handle(self);
    if (handle == nullptr) return nullptr;
    const int64_t result = host().set_length(handle, no_size, size);
    if (PyErr_Occurred()) return nullptr;
    return PyLong_FromLongLong(result);
}

PyObject* stream_fileno(PyObject*, PyObject*) {
    PyErr_SetString(PyExc_ValueError, "fileno method is not supported");
    return nullptr;
}

PyObject* stream_isatty(PyObject* self, PyObject*) {
    if (!check_open(self)) return nullptr;
    Py_RETURN_FALSE;
}

PyObject* stream_closed(PyObject* self, void*) { return PyBool_FromLong(as_stream_object(self)->closed); }

// The byte readers of _StreamWrapper: read, readall and readinto, and the
// two readers that line reading shares with them.

constexpr int64_t kFirstUnboundedSize = 1024;

// The size of a full buffer of n bytes that more bytes may follow: n + 4096
// up to 8192, 3n up to 65536, then n + max(n / 8, 65536); the largest signed
// 64-bit value when the sum overflows.
int64_t grown_size(int64_t n) {
    const int64_t step = n <= 8192 ? 4096 : n <= 65536 ? 2 * n : std::max<int64_t>(n / 8, 65536);
    return n > INT64_MAX - step ? INT64_MAX : n + step;
}

// Resizes the bytes buffer to `size` bytes; false with the error set (the
// buffer is then gone).
bool resize_buffer(PyRef& buffer, int64_t size) {
    PyObject* bytes = buffer.release();
    const bool resized = _PyBytes_Resize(&bytes, static_cast<Py_ssize_t>(size)) == 0;
    buffer.reset(bytes);
    return resized;
}

// Grows a full buffer of `size` bytes, at most to `cap`; false with the error
// set when it cannot grow.
bool grow_buffer(PyRef& buffer, int64_t& size, int64_t cap) {
    if (size == INT64_MAX) {
        PyErr_SetString(PyExc_OverflowError, "unbounded read returned more bytes than a Python bytes buffer can hold");
        return false;
    }
    const int64_t next = std::min(grown_size(size), cap);
    if (!resize_buffer(buffer, next)) return false;
    size = next;
    return true;
}

// The buffer cut to its first `count` bytes; NULL with the error set.
PyObject* shrink_buffer(PyRef buffer, int64_t size, int64_t count) {
    if (count != size && !resize_buffer(buffer, count)) return nullptr;
    return buffer.release();
}

int64_t read_chunk(void* handle, char* buffer, int64_t count) {
    const int32_t read = host().read(handle, buffer, static_cast<int32_t>(count));
    if (PyErr_Occurred()) return -1;
    if (read < 0 || read > count) {
        PyErr_Format(PyExc_OSError, "the managed stream read an invalid count of bytes (%i, should be between 0 and %lld)",
                     read, static_cast<long long>(count));
        return -1;
    }
    return read;
}

PyObject* read_line(void* handle, int64_t limit) {
    const int64_t cap = limit < 0 ? INT64_MAX : limit;
    int64_t size = std::min(cap, kFirstUnboundedSize);
    PyRef line(PyBytes_FromStringAndSize(nullptr, static_cast<Py_ssize_t>(size)));
    if (!line) return nullptr;

    int64_t filled = 0;
    int64_t total = 0;  // bytes taken from the managed stream
    int64_t end = 0;    // bytes that belong to the line
    for (;;) {
        const int64_t count =
            read_chunk(handle, PyBytes_AS_STRING(line.get()) + filled, std::min(size - filled, kStreamMaxChunk));
        if (count < 0) return nullptr;
        if (count == 0) {
            end = total = filled;
            break;
        }
        total = filled + count;
        const char* data = PyBytes_AS_STRING(line.get());
        if (const void* feed = std::memchr(data + filled, '\n', static_cast<size_t>(count))) {
            end = static_cast<const char*>(feed) - data + 1;
            break;
        }
        filled = total;
        if (filled == limit) {
            end = filled;
            break;
        }
        if (filled == size && !grow_buffer(line, size, cap)) return nullptr;
    }
    if (end < total) {
        // Give back what was read beyond the line.
        host().seek(handle, end - total, 1);
        if (PyErr_Occurred()) return nullptr;
    }
    return shrink_buffer(std::move(line), size, end);
}

PyObject* read_bytes(void* handle, int64_t size) {
    int64_t capacity = size < 0 ? kFirstUnboundedSize : size;
    PyRef bytes(PyBytes_FromStringAndSize(nullptr, static_cast<Py_ssize_t>(capacity)));
    if (!bytes) return nullptr;

    int64_t filled = 0;
    while (filled != size) {
        if (filled == capacity && !grow_buffer(bytes, capacity, INT64_MAX)) return nullptr;
        const int64_t count =
            read_chunk(handle, PyBytes_AS_STRING(bytes.get()) + filled, std::min(capacity - filled, kStreamMaxChunk));
        if (count < 0) return nullptr;
        if (count == 0) break;
        filled += count;
    }
    return shrink_buffer(std::move(bytes), capacity, filled);
}

PyObject* stream_read(PyObject* self, PyObject* args) {
    if (fn_check_args_count_out_of_range(PyTuple_GET_SIZE(args), "read", 0, 1)) return nullptr;
    Py_ssize_t size = -1;
    if (!fn_conv_py_optional_to_ssize_t(args, &size)) return nullptr;
    void* handle = open_handle(self);
    if (handle == nullptr) return nullptr;
    if (size < 0 || size > kStreamMaxChunk) return read_bytes(handle, size);

    // A bounded read: one allocation and one managed call; a short read
    // returns fewer bytes.
    PyRef bytes(PyBytes_FromStringAndSize(nullptr, size));
    if (!bytes) return nullptr;
    const int64_t count = read_chunk(handle, PyBytes_AS_STRING(bytes.get()), size);
    if (count < 0) return nullptr;
    return shrink_buffer(std::move(bytes), size, count);
}

PyObject* stream_readall(PyObject* self, PyObject*) {
    void* handle = open_handle(self);
    if (handle == nullptr) return nullptr;
    return read_bytes(handle, -1);
}

PyObject* stream_readinto(PyObject* self, PyObject* target) {
    void* handle = open_handle(self);
    if (handle == nullptr) return nullptr;
    Py_buffer view;
    if (!contiguous_buffer(target, &view, "readinto", true)) return nullptr;
    // Until a read comes back short or the buffer is full; at least one call.
    char* data = static_cast<char*>(view.buf);
    int64_t total = 0;
    for (;;) {
        const int64_t asked = std::min<int64_t>(view.len - total, kStreamMaxChunk);
        const int64_t count = read_chunk(handle, data + total, asked);
        if (count < 0) {
            PyBuffer_Release(&view);
            return nullptr;
        }
        total += count;
        if (count < asked || total == view.len) break;
    }
    PyBuffer_Release(&view);
    return PyLong_FromLongLong(total);
}

// Line reading of _StreamWrapper: readline, readlines and iteration.

// The handle of an open stream that can seek, after the optional size or
// hint argument of `name` has been read into `size`; NULL with the error set.
void* line_reading_handle(PyObject* self, PyObject* args, const char* name, Py_ssize_t& size) {
    if (fn_check_args_count_out_of_range(PyTuple_GET_SIZE(args), name, 0, 1)) return nullptr;
    if (!fn_conv_py_optional_to_ssize_t(args, &size)) return nullptr;
    void* handle = open_handle(self);
    if (handle == nullptr || !check_seekable(handle)) return nullptr;
    return handle;
}

PyObject* stream_readline(PyObject* self, PyObject* args) {
    Py_ssize_t size = -1;
    void* handle = line_reading_handle(self, args, "readline", size);
    if (handle == nullptr) return nullptr;
    return read_line(handle, size);
}

PyObject* stream_readlines(PyObject* self, PyObject* args) {
    Py_ssize_t hint = -1;
    void* handle = line_reading_handle(self, args, "readlines", hint);
    if (handle == nullptr) return nullptr;
    PyRef lines(PyList_New(0));
    if (!lines) return nullptr;
    if (hint <= 0) {
        // list.extend iterates the stream to its end.
        const PyRef done(PyObject_CallMethodOneArg(lines.get(), PyWrpIdList_Extend, self));
        return done ? lines.release() : nullptr;
    }
    // Stop after the line with which the total length reaches the hint.
    Py_ssize_t total = 0;
    while (total < hint) {
        const PyRef line(read_line(handle, -1));
        if (!line) return nullptr;
        const Py_ssize_t length = PyBytes_GET_SIZE(line.get());
        if (length == 0) break;
        if (PyList_Append(lines.get(), line.get()) < 0) return nullptr;
        total += length;
    }
    return lines.release();
}

PyObject* stream_iter(PyObject* self) {
    void* handle = open_handle(self);
    if (handle == nullptr || !check_seekable(handle)) return nullptr;
    return Py_NewRef(self);
}

PyObject* stream_iternext(PyObject* self) {
    // No closed check: a stream closed while being iterated answers through
    // the managed Read.
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    PyRef line(read_line(handle, -1));
    if (!line || PyBytes_GET_SIZE(line.get()) == 0) return nullptr;  // at the end: StopIteration, nothing raised
    return line.release();
}

// The writers of _StreamWrapper: write and writelines.
PyObject* stream_write(PyObject* self, PyObject* data) {
    void* handle = open_handle(self);
    if (handle == nullptr) return nullptr;
    Py_buffer view;
    if (!contiguous_buffer(data, &view, "write", false)) return nullptr;
    // Every chunk at most 2^31 - 1 bytes; one call of count 0 for no bytes.
    const char* bytes = static_cast<const char*>(view.buf);
    int64_t left = view.len;
    do {
        const int64_t chunk = std::min(left, kStreamMaxChunk);
        host().write(handle, bytes, static_cast<int32_t>(chunk));
        if (PyErr_Occurred()) {
            PyBuffer_Release(&view);
            return nullptr;
        }
        bytes += chunk;
        left -= chunk;
    } while (left > 0);
    const Py_ssize_t written = view.len;
    PyBuffer_Release(&view);
    return PyLong_FromSsize_t(written);
}

PyObject* stream_writelines(PyObject* self, PyObject* lines) {
    if (!check_open(self)) return nullptr;
    const PyRef iterator(PyObject_GetIter(lines));
    if (!iterator) return nullptr;
    while (const PyRef line{PyIter_Next(iterator.get())}) {
        const PyRef written(stream_write(self, line.get()));
        if (!written) return nullptr;
    }
    return fn_none_unless_error();
}

// The argument converter's rule for plain Python objects.

// A Python byte stream goes as kind 2; 0 for any other object, -1 with the
// error set. The kembro module is imported only when the io tests fail.
int python_stream_kind(PyObject* object) {
    int result = PyShImport_IsInstance(object, "io", PyWrpIdTypeName_RawIOBase);
    if (result == 0) result = PyShImport_IsInstance(object, "io", PyWrpIdTypeName_BufferedIOBase);
    if (result == 0) result = PyShImport_IsInstance(object, "ostrel.kembro", PyWrpIdTypeName_BytesAsStream);
    return result > 0 ? 2 : result;
}

}  // namespace

int wrpPye_conv_py_to_clr_stream(PyObject* object, VariantArg* arg) {
    static const PyClassAdapterArg adapter{
        &wrpPye_tyds_StreamWrapper,
        StreamAdapter::invalidate,
        StreamAdapter::is_assignable,
        "can't build Stream from '%s'",
        python_stream_kind,
    };
    return fn_conv_class_adapter_arg(object, arg, adapter);
}

namespace {

constinit PyMethodDef stream_methods[] = {
    {"close", stream_close, METH_NOARGS, nullptr},
    {"flush", stream_flush, METH_NOARGS, nullptr},
    {"readable", stream_readable, METH_NOARGS, nullptr},
    {"seekable", stream_seekable, METH_NOARGS, nullptr},
    {"writable", stream_writable, METH_NOARGS, nullptr},
    {"tell", stream_tell, METH_NOARGS, nullptr},
    {"seek", stream_seek, METH_VARARGS, nullptr},
    {"truncate", stream_truncate, METH_VARARGS, nullptr},
    {"write", stream_write, METH_O, nullptr},
    {"writelines", stream_writelines, METH_O, nullptr},
    {"readline", stream_readline, METH_VARARGS, nullptr},
    {"readlines", stream_readlines, METH_VARARGS, nullptr},
    {"readinto", stream_readinto, METH_O, nullptr},
    {"read", stream_read, METH_VARARGS, nullptr},
    {"readall", stream_readall, METH_NOARGS, nullptr},
    {"fileno", stream_fileno, METH_NOARGS, nullptr},
    {"isatty", stream_isatty, METH_NOARGS, nullptr},
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
    {"__enter__", wrpPye_bltp_idisposable_enter, METH_NOARGS, nullptr},
    {"__exit__", stream_exit, METH_VARARGS, nullptr},
    WRPPYE_ADAPTER_CAST_ROWS(StreamAdapter::casts),
};

PyGetSetDef stream_properties[] = {
    {"closed", stream_closed, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

}  // namespace

constinit PyTypeObject wrpPye_tyds_StreamWrapper = fn_adapter_type({
    .name = "ostrel.pagora._wrpgen._interop._StreamWrapper",
    .instance_size = sizeof(PyShStreamObject),
    .iter = stream_iter,
    .iternext = stream_iternext,
    .methods = stream_methods,
    .getset = stream_properties,
    .creation = StreamAdapter::tp_new,
});
