// The writers of _StreamWrapper: write and writelines.
#include <algorithm>

#include "adapters/py_adapter_stream_host.h"
#include "adapters/py_adapter_stream_members.h"

// Any exporter of a buffer is accepted, and the conversion's own error is replaced by a TypeError
// naming the argument's type.
PyObject* wrpPye_bltp_stream_write(PyObject* self, PyObject* data) {
    void* handle = fn_stream_open_handle(self);
    if (handle == nullptr) return nullptr;
    Py_buffer view;
    if (PyObject_GetBuffer(data, &view, PyBUF_FULL_RO) < 0) {
        PyErr_Clear();
        PyErr_Format(PyExc_TypeError, "write argument must be bytes-like object, not '%s'", fn_stream_arg_type_name(data));
        return nullptr;
    }
    // The chunks walk `view.buf` as one flat run of bytes, so strided or Fortran-order views are
    // refused.
    if (!PyBuffer_IsContiguous(&view, 'C')) {
        PyBuffer_Release(&view);
        PyErr_Format(PyExc_TypeError, "write argument must be contiguous buffer, not '%s'", fn_stream_arg_type_name(data));
        return nullptr;
    }
    // Every chunk at most 2^31 - 1 bytes; one call of count 0 for no bytes.
    const PyHost_ph_Stream& host = PyHost_ph_Stream::get_instance();
    const char* bytes = static_cast<const char*>(view.buf);
    int64_t left = view.len;
    do {
        const int64_t chunk = std::min(left, kStreamMaxChunk);
        host.write(handle, bytes, static_cast<int32_t>(chunk));
        // Chunks already written stay written when a later one fails. For example, a length of
        // 2^31 + 9 goes out as 2^31 - 1 bytes, then 10.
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

// The open check comes first, so a closed stream raises even for an empty iterable.
PyObject* wrpPye_bltp_stream_writelines(PyObject* self, PyObject* lines) {
    if (!fn_stream_check_open(self)) return nullptr;
    PyObject* iterator = PyObject_GetIter(lines);
    if (iterator == nullptr) return nullptr;
    while (PyObject* line = PyIter_Next(iterator)) {
        // Each item is written in full before the next is fetched, and the first failure stops the
        // loop.
        PyObject* written = wrpPye_bltp_stream_write(self, line);
        Py_DECREF(line);
        if (written == nullptr) {
            Py_DECREF(iterator);
            return nullptr;
        }
        Py_DECREF(written);
    }
    Py_DECREF(iterator);
    // PyIter_Next answers NULL both at the end and on error, and this check tells the two apart.
    if (PyErr_Occurred()) return nullptr;
    Py_RETURN_NONE;
}
