// The byte readers of _StreamWrapper: read, readall and readinto, and the
// two readers that line reading shares with them.
#include <algorithm>
#include <cstring>

#include "adapters/py_adapter_stream_host.h"
#include "adapters/py_adapter_stream_members.h"
#include "runtime/py_errors.h"

namespace {

constexpr int64_t kFirstUnboundedSize = 1024;

// The size of a full buffer of n bytes that more bytes may follow: n + 4096
// up to 8192, 3n up to 65536, then n + max(n / 8, 65536); the largest signed
// 64-bit value when the sum overflows.
int64_t grown_size(int64_t n) {
    const int64_t step = n <= 8192 ? 4096 : n <= 65536 ? 2 * n : std::max<int64_t>(n / 8, 65536);
    return n > INT64_MAX - step ? INT64_MAX : n + step;
}

// Grows a full buffer of `size` bytes, at most to `cap`; false with the error
// set (and the buffer released) when it cannot grow.
bool grow(PyObject*& buffer, int64_t& size, int64_t cap) {
    if (size == INT64_MAX) {
        Py_CLEAR(buffer);
        PyErr_SetString(PyExc_OverflowError, "unbounded read returned more bytes than a Python bytes buffer can hold");
        return false;
    }
    const int64_t next = std::min(grown_size(size), cap);
    if (_PyBytes_Resize(&buffer, static_cast<Py_ssize_t>(next)) < 0) return false;
    size = next;
    return true;
}

// Cuts the buffer to its first `count` bytes; NULL with the error set.
PyObject* shrink(PyObject* buffer, int64_t size, int64_t count) {
    if (count != size && _PyBytes_Resize(&buffer, static_cast<Py_ssize_t>(count)) < 0) return nullptr;
    return buffer;
}

}  // namespace

int64_t fn_stream_read_chunk(void* handle, char* buffer, int64_t count) {
    const int32_t read = PyHost_ph_Stream::get_instance().read(handle, buffer, static_cast<int32_t>(count));
    if (PyErr_Occurred()) return -1;
    if (read < 0 || read > count) {
        PyErr_Format(PyExc_OSError, "the managed stream read an invalid count of bytes (%i, should be between 0 and %lld)",
                     read, static_cast<long long>(count));
        return -1;
    }
    return read;
}

PyObject* fn_stream_read_line_impl(void* handle, int64_t limit) {
    const int64_t cap = limit < 0 ? INT64_MAX : limit;
    int64_t size = std::min(cap, kFirstUnboundedSize);
    PyObject* line = PyBytes_FromStringAndSize(nullptr, static_cast<Py_ssize_t>(size));
    if (line == nullptr) return nullptr;

    int64_t filled = 0;
    int64_t total = 0;  // bytes taken from the managed stream
    int64_t end = 0;    // bytes that belong to the line
    for (;;) {
        const int64_t count =
            fn_stream_read_chunk(handle, PyBytes_AS_STRING(line) + filled, std::min(size - filled, kStreamMaxChunk));
        if (count < 0) {
            Py_DECREF(line);
            return nullptr;
        }
        if (count == 0) {
            end = total = filled;
            break;
        }
        total = filled + count;
        const char* data = PyBytes_AS_STRING(line);
        if (const void* feed = std::memchr(data + filled, '\n', static_cast<size_t>(count))) {
            end = static_cast<const char*>(feed) - data + 1;
            break;
        }
        filled = total;
        if (filled == limit) {
            end = filled;
            break;
        }
        if (filled == size && !grow(line, size, cap)) return nullptr;
    }
    if (end < total) {
        // Give back what was read beyond the line.
        PyHost_ph_Stream::get_instance().seek(handle, end - total, 1);
        if (PyErr_Occurred()) {
            Py_DECREF(line);
            return nullptr;
        }
    }
    return shrink(line, size, end);
}

PyObject* fn_stream_read_bytes_impl(void* handle, int64_t size) {
    int64_t capacity = size < 0 ? kFirstUnboundedSize : size;
    PyObject* bytes = PyBytes_FromStringAndSize(nullptr, static_cast<Py_ssize_t>(capacity));
    if (bytes == nullptr) return nullptr;

    int64_t filled = 0;
    while (filled != size) {
        if (filled == capacity && !grow(bytes, capacity, INT64_MAX)) return nullptr;
        const int64_t count = fn_stream_read_chunk(handle, PyBytes_AS_STRING(bytes) + filled,
                                                   std::min(capacity - filled, kStreamMaxChunk));
        if (count < 0) {
            Py_DECREF(bytes);
            return nullptr;
        }
        if (count == 0) break;
        filled += count;
    }
    return shrink(bytes, capacity, filled);
}

PyObject* wrpPye_bltp_stream_read(PyObject* self, PyObject* args) {
    if (fn_check_args_count_out_of_range(PyTuple_GET_SIZE(args), "read", 0, 1)) return nullptr;
    Py_ssize_t size = -1;
    if (!fn_conv_py_optional_to_ssize_t(args, &size)) return nullptr;
    void* handle = fn_stream_open_handle(self);
    if (handle == nullptr) return nullptr;
    if (size < 0 || size > kStreamMaxChunk) return fn_stream_read_bytes_impl(handle, size);

    // A bounded read: one allocation and one managed call; a short read
    // returns fewer bytes.
    PyObject* bytes = PyBytes_FromStringAndSize(nullptr, size);
    if (bytes == nullptr) return nullptr;
    const int64_t count = fn_stream_read_chunk(handle, PyBytes_AS_STRING(bytes), size);
    if (count < 0) {
        Py_DECREF(bytes);
        return nullptr;
    }
    return shrink(bytes, size, count);
}

PyObject* wrpPye_bltp_stream_readall(PyObject* self, PyObject*) {
    void* handle = fn_stream_open_handle(self);
    if (handle == nullptr) return nullptr;
    return fn_stream_read_bytes_impl(handle, -1);
}

PyObject* wrpPye_bltp_stream_readinto(PyObject* self, PyObject* target) {
    void* handle = fn_stream_open_handle(self);
    if (handle == nullptr) return nullptr;
    Py_buffer view;
    if (PyObject_GetBuffer(target, &view, PyBUF_FULL) < 0) {
        PyErr_Clear();
        PyErr_Format(PyExc_TypeError, "readinto argument must be read-write bytes-like object, not '%s'",
                     fn_stream_arg_type_name(target));
        return nullptr;
    }
    if (!PyBuffer_IsContiguous(&view, 'C')) {
        PyBuffer_Release(&view);
        PyErr_Format(PyExc_TypeError, "readinto argument must be read-write contiguous buffer, not '%s'",
                     fn_stream_arg_type_name(target));
        return nullptr;
    }
    // Until a read comes back short or the buffer is full; at least one call.
    char* data = static_cast<char*>(view.buf);
    int64_t total = 0;
    for (;;) {
        const int64_t asked = std::min<int64_t>(view.len - total, kStreamMaxChunk);
        const int64_t count = fn_stream_read_chunk(handle, data + total, asked);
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
