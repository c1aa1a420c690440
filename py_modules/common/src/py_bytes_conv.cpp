/*
 * Turns a Python bytes-like object into a pointer and a length that the managed side reads as a
 * byte array, holding the buffer view until it is released. PyBytesArgBuilder owns one such view
 * and releases it when it is destroyed.
 */
#include "py_bytes_conv.h"

#include <cstdint>
#include <cstring>
#include <limits>

int fn_conv_py_bytes_to_clr_bytes_value(PyObject* object, Py_buffer* view, PyBytesArg* info) noexcept {
    // None stands for a null array: length -1 and no view taken.
    if (object == Py_None) {
        info->length = -1;
        return 1;
    }
    if (!PyObject_CheckBuffer(object)) {
        PyErr_Format(PyExc_TypeError, "can't build byte[] from '%s'", Py_TYPE(object)->tp_name);
        return 0;
    }
    return fn_read_py_buffer_view(object, view, info);
}

PyBytesArgBuilder::PyBytesArgBuilder() noexcept : view_{}, info_{0, -1, nullptr} {}

PyBytesArgBuilder::~PyBytesArgBuilder() {
    if (info_.has_buffer != 0) {
        PyBuffer_Release(&view_);
    }
}

int fn_conv_py_bytes_to_clr_bytes(PyObject* object, PyBytesArgBuilder* target) noexcept {
    return fn_conv_py_bytes_to_clr_bytes_value(object, &target->view_, &target->info_);
}

extern "C" {

// The managed side allocates the Py_buffer storage itself, so it asks for the size here and clears
// the storage through the next function.
int fn_get_sizeof_py_byffer() noexcept {
    return static_cast<int>(sizeof(Py_buffer));
}

void fn_create_py_byffer(void* storage) noexcept {
    std::memset(storage, 0, sizeof(Py_buffer));
}

int fn_read_py_buffer_view(PyObject* object, Py_buffer* view, PyBytesArg* info) noexcept {
    if (PyObject_GetBuffer(object, view, PyBUF_SIMPLE) != 0) {
        // Whatever error the buffer protocol raised is replaced by a single BufferError.
        PyErr_Clear();
        PyErr_SetString(PyExc_BufferError, "can't get internal buffer");
        return 0;
    }
    // This is set as soon as the view is held, before the checks below, so that the owner still
    // releases the view when a later check fails.
    info->has_buffer = 1;
    if (!PyBuffer_IsContiguous(view, 'C')) {
        PyErr_SetString(PyExc_BufferError, "buffer is not contiguous");
        return 0;
    }
    // Lengths above 2^31 - 1 do not fit the 32-bit length field.
    if (view->len > std::numeric_limits<int32_t>::max()) {
        PyErr_SetString(PyExc_BufferError, "buffer is too long");
        return 0;
    }
    info->length = static_cast<int32_t>(view->len);
    info->data = view->buf;
    return 1;
}

void fn_release_py_buffer(Py_buffer* view) noexcept {
    PyBuffer_Release(view);
}

} // extern "C"
