/*
 * Takes byte-array arguments as C-contiguous buffer views of Python objects and checks windows
 * into them. The argument converters first settle None and objects without the buffer protocol.
 * They then take a view, read-only or writable, and record its length and address in a PyBytesArg.
 * PyBytesArgBuilder owns that view for one call and releases it when destroyed. The extern C
 * callbacks let the managed side take and release views in storage of its own.
 */
#include "convert/py_bytes_conv.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "runtime/py_thread_end.h"
#include "runtime/py_errors.h"

namespace {

// What a byte[] argument is before its buffer is taken: None stands for the
// null array (1, with length -1), an object without the buffer protocol is
// refused (0, with TypeError); -1 when its buffer is to be taken.
int null_or_refused_bytes(PyObject* object, PyBytesArg* info) {
    if (object == Py_None) {
        info->length = -1;
        return 1;
    }
    if (!PyObject_CheckBuffer(object)) {
        return fn_refuse_object(object, "can't build byte[] from '%s'");
    }
    return -1;
}

} // namespace

int fn_conv_py_bytes_to_clr_bytes_value(PyObject* object, Py_buffer* view, PyBytesArg* info) {
    const int settled = null_or_refused_bytes(object, info);
    return settled >= 0 ? settled : fn_read_py_buffer_view(object, view, info);
}

PyBytesArgBuilder::PyBytesArgBuilder() noexcept : view_{}, info_{0, -1, nullptr} {}

PyBytesArgBuilder::~PyBytesArgBuilder() noexcept(false) {
    // The release is skipped when fn_thread_may_touch_python returns false, and the view is then
    // left unreleased.
    if (info_.has_buffer != 0 && fn_thread_may_touch_python()) {
        PyBuffer_Release(&view_);
    }
}

int fn_conv_py_bytes_to_clr_bytes(PyObject* object, PyBytesArgBuilder* target) {
    return fn_conv_py_bytes_to_clr_bytes_value(object, &target->view_, &target->info_);
}

namespace {

// The length and contiguity checks of a view just taken; fills `info`.
int fill_view_info(Py_buffer* view, PyBytesArg* info) {
    // This is set before the checks so that a view which fails them is still released by its
    // owner.
    info->has_buffer = 1;
    if (!PyBuffer_IsContiguous(view, 'C')) {
        PyErr_SetString(PyExc_BufferError, "buffer is not contiguous");
        return 0;
    }
    // Lengths above 2147483647 do not fit the 32-bit length field.
    if (view->len > std::numeric_limits<int32_t>::max()) {
        PyErr_SetString(PyExc_BufferError, "buffer is too long");
        return 0;
    }
    info->length = static_cast<int32_t>(view->len);
    info->data = view->buf;
    return 1;
}

// True when `object` offers a buffer, though not a writable one.
bool has_read_only_buffer(PyObject* object) {
    Py_buffer probe;
    if (PyObject_GetBuffer(object, &probe, PyBUF_SIMPLE) != 0) {
        // The probe's error is dropped; only whether a read-only buffer exists matters.
        PyErr_Clear();
        return false;
    }
    const bool read_only = probe.readonly != 0;
    PyBuffer_Release(&probe);
    return read_only;
}

} // namespace

int fn_conv_py_writable_bytes_to_clr_bytes(PyObject* object, PyBytesArgBuilder* target) {
    const int settled = null_or_refused_bytes(object, &target->info_);
    if (settled >= 0) {
        return settled;
    }
    if (PyObject_GetBuffer(object, &target->view_, PyBUF_WRITABLE) != 0) {
        // The writable request's error is replaced: a read-only buffer gives TypeError, and any
        // other refusal gives BufferError.
        PyErr_Clear();
        if (has_read_only_buffer(object)) {
            fn_refuse_object(object, "can't build writable byte[] from '%s'");
        } else {
            PyErr_SetString(PyExc_BufferError, "can't get internal buffer");
        }
        return 0;
    }
    return fill_view_info(&target->view_, &target->info_);
}

bool fn_check_buffer_window(const PyBytesArg* buffer, int32_t offset, int32_t count) noexcept {
    const int32_t length = buffer->length < 0 ? 0 : buffer->length;
    // The sum is taken in 64 bits, so offset 2147483647 with count 1 gives 2147483648 and fails
    // instead of wrapping. A None buffer, with length -1, admits only count 0 at offset 0.
    if (offset < 0 || count < 0 || static_cast<int64_t>(offset) + count > length) {
        PyErr_Format(PyExc_ValueError, "offset %d and count %d do not fit in a buffer of %d bytes", offset, count,
                     length);
        return false;
    }
    return true;
}

extern "C" {

int fn_get_sizeof_py_byffer() noexcept {
    return static_cast<int>(sizeof(Py_buffer));
}

void fn_create_py_byffer(void* storage) noexcept {
    std::memset(storage, 0, sizeof(Py_buffer));
}

int fn_read_py_buffer_view(PyObject* object, Py_buffer* view, PyBytesArg* info) {
    if (PyObject_GetBuffer(object, view, PyBUF_SIMPLE) != 0) {
        PyErr_Clear();
        PyErr_SetString(PyExc_BufferError, "can't get internal buffer");
        return 0;
    }
    return fill_view_info(view, info);
}

void fn_release_py_buffer(Py_buffer* view) {
    PyBuffer_Release(view);
}

} // extern "C"
