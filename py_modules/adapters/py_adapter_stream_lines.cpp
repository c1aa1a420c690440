// Line reading of _StreamWrapper: readline, readlines and iteration.
#include "adapters/py_adapter_stream_members.h"
#include "runtime/py_errors.h"
#include "runtime/py_interned_ids.h"

namespace {

// The handle of an open stream that can seek, after the optional size or
// hint argument of `name` has been read into `size`; NULL with the error set.
void* line_reading_handle(PyObject* self, PyObject* args, const char* name, Py_ssize_t& size) {
    if (fn_check_args_count_out_of_range(PyTuple_GET_SIZE(args), name, 0, 1)) return nullptr;
    if (!fn_conv_py_optional_to_ssize_t(args, &size)) return nullptr;
    void* handle = fn_stream_open_handle(self);
    if (handle == nullptr || !fn_stream_check_seekable(handle)) return nullptr;
    return handle;
}

}  // namespace

PyObject* wrpPye_bltp_stream_readline(PyObject* self, PyObject* args) {
    Py_ssize_t size = -1;
    void* handle = line_reading_handle(self, args, "readline", size);
    if (handle == nullptr) return nullptr;
    return fn_stream_read_line_impl(handle, size);
}

PyObject* wrpPye_bltp_stream_readlines(PyObject* self, PyObject* args) {
    Py_ssize_t hint = -1;
    void* handle = line_reading_handle(self, args, "readlines", hint);
    if (handle == nullptr) return nullptr;
    PyObject* lines = PyList_New(0);
    if (lines == nullptr) return nullptr;
    if (hint <= 0) {
        // list.extend iterates the stream to its end.
        PyObject* done = PyObject_CallMethodOneArg(lines, PyWrpIdList_Extend, self);
        if (done == nullptr) {
            Py_DECREF(lines);
            return nullptr;
        }
        Py_DECREF(done);
        return lines;
    }
    // Stop after the line with which the total length reaches the hint.
    Py_ssize_t total = 0;
    while (total < hint) {
        PyObject* line = fn_stream_read_line_impl(handle, -1);
        if (line == nullptr) {
            Py_DECREF(lines);
            return nullptr;
        }
        const Py_ssize_t length = PyBytes_GET_SIZE(line);
        const int appended = length > 0 ? PyList_Append(lines, line) : 0;
        Py_DECREF(line);
        if (appended < 0) {
            Py_DECREF(lines);
            return nullptr;
        }
        if (length == 0) break;
        total += length;
    }
    return lines;
}

PyObject* wrpPye_bltp_stream_iter(PyObject* self) {
    void* handle = fn_stream_open_handle(self);
    if (handle == nullptr || !fn_stream_check_seekable(handle)) return nullptr;
    return Py_NewRef(self);
}

PyObject* wrpPye_bltp_stream_iternext(PyObject* self) {
    // No closed check: a stream closed while being iterated answers through
    // the managed Read.
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    PyObject* line = fn_stream_read_line_impl(handle, -1);
    if (line == nullptr) return nullptr;
    if (PyBytes_GET_SIZE(line) == 0) {
        Py_DECREF(line);
        return nullptr;  // the end: StopIteration, nothing raised
    }
    return line;
}
