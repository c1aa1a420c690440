// The members of _StreamWrapper that do not move bytes: state, capability
// queries, position, length, closing and disposal.
#include "object_host.h"
#include "adapters/py_adapter_stream_host.h"
#include "adapters/py_adapter_stream_members.h"
#include "runtime/py_errors.h"
#include "convert/py_integer_conv.h"

namespace {

PyHost_ph_Stream& host() { return PyHost_ph_Stream::get_instance(); }

// None, or NULL when the managed call left an error.
PyObject* none_unless_failed() {
    // Managed calls report failure only by leaving a Python error pending, so success is judged
    // through PyErr_Occurred rather than through any return value.
    if (PyErr_Occurred()) return nullptr;
    Py_RETURN_NONE;
}

// Shared body of readable, seekable and writable: `query` points at one host method, and the
// stream must be open and hold a handle; the error check after the call matters because a raising
// query still hands back some byte.
PyObject* capability(PyObject* self, uint8_t (PyHost_ph_Stream::*query)(void*) const) {
    void* handle = fn_stream_open_handle(self);
    if (handle == nullptr) return nullptr;
    const bool answer = (host().*query)(handle) != 0;
    if (PyErr_Occurred()) return nullptr;
    return PyBool_FromLong(answer);
}

// Lets PyArg_ParseTuple's "O&" pass its void* target to the int64 conversion; its return value is
// what the parser reads as success or failure.
int convert_int64(PyObject* object, void* target) {
    return fn_conv_py_long_to_clr_int64(object, static_cast<int64_t*>(target));
}

}  // namespace

bool fn_stream_check_open(PyObject* self) {
    // A nonzero flag means closed; nothing in this code resets it to 0.
    if (as_stream_object(self)->closed == 0) return true;
    PyErr_SetString(PyExc_ValueError, "I/O operation on closed stream");
    return false;
}

void* fn_stream_open_handle(PyObject* self) {
    // The closed check comes first, so a closed wrapper gives ValueError even when it holds no
    // handle.
    if (!fn_stream_check_open(self)) return nullptr;
    return fn_require_handle(self);
}

bool fn_stream_check_seekable(void* handle) {
    const bool seekable = host().can_seek(handle) != 0;
    // A raising CanSeek is reported as TypeError through PyShlErr_ChainFormat instead of the
    // managed error alone.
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

PyObject* wrpPye_bltp_stream_close(PyObject* self, PyObject*) {
    PyShStreamObject* stream = as_stream_object(self);
    // A second close returns None at once and makes no managed call.
    if (stream->closed != 0) Py_RETURN_NONE;
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    host().close(handle);
    stream->closed = 1;  // also when the managed Close raised
    return none_unless_failed();
}

PyObject* wrpPye_bltp_stream_exit(PyObject* self, PyObject*) {
    // Unlike close, the closed flag is not checked, so leaving a with-block after close() still
    // disposes the managed object, through the generic object host rather than the stream host.
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    ObjectHost::get_instance().dispose(handle);
    as_stream_object(self)->closed = 1;  // also when the disposal raised
    return none_unless_failed();
}

PyObject* wrpPye_bltp_stream_flush(PyObject* self, PyObject*) {
    void* handle = fn_stream_open_handle(self);
    if (handle == nullptr) return nullptr;
    host().flush(handle);
    return none_unless_failed();
}

PyObject* wrpPye_bltp_stream_readable(PyObject* self, PyObject*) { return capability(self, &PyHost_ph_Stream::can_read); }
PyObject* wrpPye_bltp_stream_seekable(PyObject* self, PyObject*) { return capability(self, &PyHost_ph_Stream::can_seek); }
PyObject* wrpPye_bltp_stream_writable(PyObject* self, PyObject*) {
    return capability(self, &PyHost_ph_Stream::can_write);
}

PyObject* wrpPye_bltp_stream_tell(PyObject* self, PyObject*) {
    void* handle = fn_stream_open_handle(self);
    if (handle == nullptr) return nullptr;
    const int64_t position = host().position(handle);
    if (PyErr_Occurred()) return nullptr;
    return PyLong_FromLongLong(position);
}

PyObject* wrpPye_bltp_stream_seek(PyObject* self, PyObject* args) {
    int64_t offset = 0;
    int whence = 0;
    // whence is optional and defaults to 0; the offset goes through the int64 converter, so a
    // non-integer fails here before any managed call.
    if (!PyArg_ParseTuple(args, "O&|i:seek", convert_int64, &offset, &whence)) return nullptr;
    if (whence < 0 || whence > 2) {
        PyErr_Format(PyExc_ValueError, "invalid whence (%i, should be 0, 1 or 2)", whence);
        return nullptr;
    }
    // Only an absolute seek rejects a negative offset; seek(-3, 1) or seek(-3, 2) is handed to the
    // managed Seek as it stands.
    if (whence == 0 && offset < 0) {
        PyErr_Format(PyExc_ValueError, "negative seek value %zd", static_cast<Py_ssize_t>(offset));
        return nullptr;
    }
    void* handle = fn_stream_open_handle(self);
    if (handle == nullptr) return nullptr;
    const int64_t position = host().seek(handle, offset, whence);
    if (PyErr_Occurred()) return nullptr;
    return PyLong_FromLongLong(position);
}

PyObject* wrpPye_bltp_stream_truncate(PyObject* self, PyObject* args) {
    if (fn_check_args_count_out_of_range(PyTuple_GET_SIZE(args), "truncate", 0, 1)) return nullptr;
    int32_t no_size = 1;
    int64_t size = 0;
    // With no argument or None, no_size stays 1 and size 0, so the managed SetLength chooses the
    // length; the value it returns becomes the Python result.
    if (PyTuple_GET_SIZE(args) == 1 && PyTuple_GET_ITEM(args, 0) != Py_None) {
        if (!fn_conv_py_long_to_clr_int64(PyTuple_GET_ITEM(args, 0), &size)) return nullptr;
        no_size = 0;
    }
    void* handle = fn_stream_open_handle(self);
    if (handle == nullptr) return nullptr;
    const int64_t result = host().set_length(handle, no_size, size);
    if (PyErr_Occurred()) return nullptr;
    return PyLong_FromLongLong(result);
}

PyObject* wrpPye_bltp_stream_fileno(PyObject*, PyObject*) {
    // Always raises, without the closed check.
    PyErr_SetString(PyExc_ValueError, "fileno method is not supported");
    return nullptr;
}

PyObject* wrpPye_bltp_stream_isatty(PyObject* self, PyObject*) {
    // A closed stream raises ValueError; an open one is never a terminal.
    if (!fn_stream_check_open(self)) return nullptr;
    Py_RETURN_FALSE;
}

// Reads the flag directly, so it works on a closed stream and one that holds no handle.
PyObject* wrpPye_bltp_stream_closed(PyObject* self, void*) { return PyBool_FromLong(as_stream_object(self)->closed); }
