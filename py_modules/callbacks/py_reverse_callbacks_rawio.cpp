#include "callbacks/py_reverse_callbacks_rawio.h"

#include "convert/py_buffer_view.h"
#include "runtime/py_errors.h"
#include "convert/py_integer_conv.h"
#include "runtime/py_interned_ids.h"
#include "runtime/py_ref.h"

namespace {

// A byte count answered by write or readinto: None is 0; anything else must
// be an int from 0 to `asked`. -1 with the error set otherwise; the result
// is released.
int32_t count_of(PyObject* result, int32_t asked, const char* method) {
    const PyRef owned(result);
    if (result == nullptr) return -1;
    int32_t count = 0;
    if (result != Py_None && !fn_conv_py_long_to_clr_int32(result, &count)) return -1;
    if (count < 0 || count > asked) {
        PyErr_Format(PyExc_OSError, "raw %s() returned invalid length %i (should have been between 0 and %i)", method,
                     count, asked);
        return -1;
    }
    return count;
}

// The stream's readinto with a writable view of the count bytes at data: the
// count it reported, those bytes copied to data before the view is released
// (the rest of data is left as it was); -1 with the error set. `no_data` tells
// whether readinto answered None.
int32_t read_into(PyObject* stream, void* data, int32_t count, bool& no_data) {
    const PyRef view(fn_create_shlbuffer_view(data, count, 0));
    if (!view) return -1;
    PyObject* result = PyObject_CallMethodOneArg(stream, PyWrpIdRawIo_ReadInto, view.get());
    no_data = result == Py_None;
    const int32_t read = count_of(result, count, "readinto");
    fn_release_shlbuffer_view(view.get(), read > 0 ? read : 0);
    return read;
}

// A position answered by seek or tell: -1 with the error set when it is not
// a 64-bit int; the result is released.
int64_t position_of(PyObject* result) {
    const PyRef owned(result);
    if (result == nullptr) return -1;
    int64_t position = 0;
    return fn_conv_py_long_to_clr_int64(result, &position) ? position : -1;
}

PyObject* call_seek(PyObject* stream, int64_t offset, int32_t whence) {
    const PyRef offset_object(PyLong_FromLongLong(offset));
    if (!offset_object) return nullptr;
    const PyRef whence_object(PyLong_FromLong(whence));
    if (!whence_object) return nullptr;
    return PyObject_CallMethodObjArgs(stream, PyWrpIdRawIo_Seek, offset_object.get(), whence_object.get(), nullptr);
}

// A bool answer: 1 or 0; -1 with TypeError "can't build bool from '%s'" when
// it is not exactly a bool. The answer is released.
int bool_of(PyObject* answer) {
    const PyRef owned(answer);
    if (answer == nullptr) return -1;
    if (PyBool_Check(answer)) return answer == Py_True ? 1 : 0;
    fn_refuse_object(answer, "can't build bool from '%s'");
    return -1;
}

// The closed test: 1 closed, 0 open, -1 with the failure chained under
// TypeError "An error occurred while checking if the stream is closed".
int closed_state(PyObject* stream) {
    const int closed = bool_of(PyObject_GetAttr(stream, PyWrpIdRawIo_Closed));
    if (closed < 0) PyShlErr_ChainFormat(PyExc_TypeError, "An error occurred while checking if the stream is closed");
    return closed;
}

int32_t capability(PyObject* stream, PyObject* method) {
    const int closed = closed_state(stream);
    if (closed != 0) return closed > 0 ? 0 : -1;
    return bool_of(PyObject_CallMethodNoArgs(stream, method));
}

// The steps of the length after the closed test: the end position with the
// current position restored; -2 for a stream that cannot seek; -1 with the
// error set.
int64_t seek_to_end_and_back(PyObject* stream) {
    const int seekable = bool_of(PyObject_CallMethodNoArgs(stream, PyWrpIdRawIo_Seekable));
    if (seekable <= 0) return seekable < 0 ? -1 : -2;
    const PyRef current(call_seek(stream, 0, 1));
    if (!current) return -1;
    PyRef end(call_seek(stream, 0, 2));
    if (!end) return -1;
    const PyRef restored(PyObject_CallMethodOneArg(stream, PyWrpIdRawIo_Seek, current.get()));
    if (!restored) return -1;
    return position_of(end.release());
}

}  // namespace

int32_t fn_clbk_rawio_write(PyObject* stream, const void* data, int32_t count) {
    // The view is read-only: Python never writes through it.
    const PyRef view(fn_create_shlbuffer_view(const_cast<void*>(data), count, 1));
    if (!view) return -1;
    const int32_t written = count_of(PyObject_CallMethodOneArg(stream, PyWrpIdRawIo_Write, view.get()), count, "write");
    fn_release_shlbuffer_view(view.get(), 0);
    return written;
}

int32_t fn_clbk_rawio_write_byte(PyObject* stream, int32_t value) {
    const unsigned char byte = static_cast<unsigned char>(value & 0xFF);
    return fn_clbk_rawio_write(stream, &byte, 1);
}

int32_t fn_clbk_rawio_read(PyObject* stream, void* data, int32_t count) {
    bool no_data = false;
    return read_into(stream, data, count, no_data);
}

int32_t fn_clbk_rawio_readbyte(PyObject* stream) {
    unsigned char byte = 0;
    bool no_data = false;
    const int32_t count = read_into(stream, &byte, 1, no_data);
    if (no_data) {
        PyErr_SetString(PyExc_OSError, "no bytes are available for reading");
        return -2;
    }
    if (count < 0) return -2;
    return count == 0 ? -1 : byte;
}

int64_t fn_clbk_rawio_seek(PyObject* stream, int64_t offset, int32_t origin) {
    return position_of(call_seek(stream, offset, origin));
}

int32_t fn_clbk_rawio_truncate(PyObject* stream, int64_t size) {
    const PyRef size_object(PyLong_FromLongLong(size));
    if (!size_object) return -1;
    const PyRef truncated(PyObject_CallMethodOneArg(stream, PyWrpIdRawIo_Truncate, size_object.get()));
    if (!truncated) return -1;

    // A position beyond the new end moves to the end; failures here are dropped.
    const int64_t position = position_of(PyObject_CallMethodNoArgs(stream, PyWrpIdRawIo_Tell));
    if (position < 0) {
        PyErr_Clear();
        return 0;
    }
    if (size >= 0 && position > size) {
        const PyRef moved(call_seek(stream, size, 0));
        if (!moved) PyErr_Clear();
    }
    return 0;
}

int32_t fn_clbk_rawio_flush(PyObject* stream) {
    PyObject* result = PyObject_CallMethodNoArgs(stream, PyWrpIdRawIo_Flush);
    if (result == nullptr) return -1;
    Py_DECREF(result);
    return 0;
}

void fn_clbk_rawio_close(PyObject* stream) {
    PyObject* pending = PyErr_GetRaisedException();
    PyObject* result = PyObject_CallMethodNoArgs(stream, PyWrpIdRawIo_Close);
    if (result == nullptr) {
        PyErr_WriteUnraisable(stream);
    } else {
        Py_DECREF(result);
    }
    PyErr_SetRaisedException(pending);
}

int32_t fn_clbk_rawio_readable(PyObject* stream) { return capability(stream, PyWrpIdRawIo_Readable); }
int32_t fn_clbk_rawio_writable(PyObject* stream) { return capability(stream, PyWrpIdRawIo_Writable); }
int32_t fn_clbk_rawio_seekable(PyObject* stream) { return capability(stream, PyWrpIdRawIo_Seekable); }

int64_t fn_clbk_rawio_tell(PyObject* stream) {
    return position_of(PyObject_CallMethodNoArgs(stream, PyWrpIdRawIo_Tell));
}

int64_t fn_clbk_rawio_length(PyObject* stream) {
    const int closed = closed_state(stream);
    if (closed != 0) return closed > 0 ? -3 : -1;
    const int64_t length = seek_to_end_and_back(stream);
    if (length == -1) {
        PyShlErr_ChainFormat(PyExc_TypeError, "While calculating the length of the stream, an error occurred.");
    }
    return length;
}
