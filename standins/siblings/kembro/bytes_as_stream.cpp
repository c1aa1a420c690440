/*
 * Implements BytesAsStream, a raw in-memory byte stream. Each object holds either a strong
 * reference to a bytearray or a PyBUF_SIMPLE buffer of another object. It reads, writes, grows and
 * truncates the bytearray in place, and only reads the other buffer; which of the two is set
 * decides writability. position is a byte offset that may lie past the end: reads there return
 * nothing, and a write there zero-fills the gap. Apart from close, __exit__, fileno and the closed
 * getter, every operation first checks that the stream is open. close, tp_clear and deallocation
 * all let go of the data through release_data.
 */
#include "bytes_as_stream.h"

#include <cstring>

#include "sibling_module.h"

namespace {

// Set once by bytes_as_stream_add and never released; until then raise_unsupported falls back to
// OSError.
PyObject* unsupported_operation = nullptr;  // io.UnsupportedOperation, kept for the process

BytesAsStreamObject* as_stream(PyObject* self) { return reinterpret_cast<BytesAsStreamObject*>(self); }

// The stream's current bytes. Read again after anything that may run Python
// code: a bytearray can be resized by others between calls.
char* data_of(BytesAsStreamObject* stream) {
    // A set bytearray takes precedence; the view is used only when no bytearray is held.
    if (stream->bytearray != nullptr) return PyByteArray_AS_STRING(stream->bytearray);
    return static_cast<char*>(stream->view.buf);
}

Py_ssize_t size_of(BytesAsStreamObject* stream) {
    if (stream->bytearray != nullptr) return PyByteArray_GET_SIZE(stream->bytearray);
    // view.obj is null both when the stream never had a view and after release_data, so a closed
    // or emptied stream reports size 0.
    return stream->view.obj != nullptr ? stream->view.len : 0;
}

Py_ssize_t remaining(BytesAsStreamObject* stream) {
    // position may lie past the end after a seek. Example: with size 5 and position 8, the result
    // is clamped to 0 rather than -3.
    const Py_ssize_t rest = size_of(stream) - stream->position;
    return rest > 0 ? rest : 0;
}

// io.UnsupportedOperation (OSError before the type is added) with the message.
void raise_unsupported(const char* message) {
    PyErr_SetString(unsupported_operation != nullptr ? unsupported_operation : PyExc_OSError, message);
}

bool check_open(BytesAsStreamObject* stream) {
    if (!stream->closed) return true;
    PyErr_SetString(PyExc_ValueError, "I/O operation on closed file.");
    return false;
}

bool check_writable(BytesAsStreamObject* stream) {
    if (!check_open(stream)) return false;
    if (stream->bytearray != nullptr) return true;
    raise_unsupported("not writable");
    return false;
}

void release_data(BytesAsStreamObject* stream) {
    Py_CLEAR(stream->bytearray);
    if (stream->view.obj != nullptr) PyBuffer_Release(&stream->view);
}

// A size argument: None or a negative number means "no limit" (-1).
bool read_limit(PyObject* argument, Py_ssize_t& limit) {
    // Reset first, so a None or missing argument leaves the no-limit value.
    limit = -1;
    if (argument == nullptr || argument == Py_None) return true;
    if (!PyIndex_Check(argument)) {
        PyErr_Format(PyExc_TypeError, "argument should be integer or None, not '%s'", Py_TYPE(argument)->tp_name);
        return false;
    }
    // An out-of-range index raises OverflowError rather than being clamped. Negative values are
    // kept as they are, and stream_read treats them as no limit.
    limit = PyNumber_AsSsize_t(argument, PyExc_OverflowError);
    return !(limit == -1 && PyErr_Occurred());
}

PyObject* stream_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"initial_bytes", nullptr};
    PyObject* initial = Py_None;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|O:BytesAsStream", const_cast<char**>(keywords), &initial)) {
        return nullptr;
    }
    auto* stream = PyObject_GC_New(BytesAsStreamObject, type);
    if (stream == nullptr) return nullptr;
    // Every field is set before any step below can fail, so the DECREF on the failure path
    // deallocates a consistent object.
    stream->bytearray = nullptr;
    // A zeroed view means view.obj is null, which size_of and release_data read as "no view held".
    std::memset(&stream->view, 0, sizeof stream->view);
    stream->position = 0;
    stream->closed = false;

    int status = 0;
    if (initial == Py_None) {
        // With no initial bytes the stream gets its own new empty bytearray and is writable.
        stream->bytearray = PyByteArray_FromStringAndSize(nullptr, 0);
        status = stream->bytearray != nullptr ? 0 : -1;
    } else if (PyByteArray_Check(initial)) {
        // The caller's bytearray is referenced, not copied, so writes and truncations through the
        // stream change that same object.
        stream->bytearray = Py_NewRef(initial);
    } else if (PyObject_CheckBuffer(initial)) {
        status = PyObject_GetBuffer(initial, &stream->view, PyBUF_SIMPLE);
    } else {
        PyErr_Format(PyExc_TypeError, "a bytes-like object is required, not '%s'", Py_TYPE(initial)->tp_name);
        status = -1;
    }
    // Tracked before the status check: the failure path then goes through stream_dealloc, which
    // untracks the object and releases whatever was set.
    PyObject_GC_Track(stream);
    if (status < 0) {
        Py_DECREF(stream);
        return nullptr;
    }
    return reinterpret_cast<PyObject*>(stream);
}

int stream_traverse(PyObject* self, visitproc visit, void* arg) {
    BytesAsStreamObject* stream = as_stream(self);
    // Both owned objects are visited, so a cycle running through the bytearray or through the
    // buffer's exporter can be collected.
    Py_VISIT(stream->bytearray);
    Py_VISIT(stream->view.obj);
    return 0;
}

int stream_clear(PyObject* self) {
    release_data(as_stream(self));
    return 0;
}

void stream_dealloc(PyObject* self) {
    // Untracked first, so the collector cannot visit the object while its references are being
    // dropped.
    PyObject_GC_UnTrack(self);
    release_data(as_stream(self));
    Py_TYPE(self)->tp_free(self);
}

PyObject* stream_read(PyObject* self, PyObject* args) {
    BytesAsStreamObject* stream = as_stream(self);
    PyObject* size_argument = nullptr;
    if (!PyArg_ParseTuple(args, "|O:read", &size_argument)) return nullptr;
    Py_ssize_t limit = -1;
    if (!read_limit(size_argument, limit) || !check_open(stream)) return nullptr;
    Py_ssize_t count = remaining(stream);
    // Example: with 10 bytes and position 4, read(3) gives 3 bytes and moves position to 7, while
    // read() gives the remaining 6.
    if (limit >= 0 && limit < count) count = limit;
    PyObject* bytes = PyBytes_FromStringAndSize(data_of(stream) + stream->position, count);
    // The position moves only once the bytes object exists, so a failed allocation leaves the
    // stream where it was.
    if (bytes != nullptr) stream->position += count;
    return bytes;
}

PyObject* stream_readall(PyObject* self, PyObject*) {
    // An empty argument tuple takes read's no-limit path.
    PyObject* no_args = PyTuple_New(0);
    if (no_args == nullptr) return nullptr;
    PyObject* bytes = stream_read(self, no_args);
    Py_DECREF(no_args);
    return bytes;
}

// The buffer of another object, for an operation the stream allows: the check
// is made before and again after, since the exporter may have run Python code
// (closed the stream, say). False with the error set and no buffer held.
bool get_buffer(BytesAsStreamObject* stream, bool (*allowed)(BytesAsStreamObject*), PyObject* object, int flags,
                Py_buffer& buffer) {
    if (!allowed(stream)) return false;
    // Getting the buffer can run the exporter's Python code, which is why the allowed check is
    // repeated on the next line.
    if (PyObject_GetBuffer(object, &buffer, flags) < 0) return false;
    if (allowed(stream)) return true;
    PyBuffer_Release(&buffer);
    return false;
}

PyObject* stream_readinto(PyObject* self, PyObject* target) {
    BytesAsStreamObject* stream = as_stream(self);
    Py_buffer buffer;
    if (!get_buffer(stream, check_open, target, PyBUF_WRITABLE, buffer)) return nullptr;
    // Size and data are read only after get_buffer, because the exporter's code may have resized
    // the bytearray.
    Py_ssize_t count = remaining(stream);
    if (buffer.len < count) count = buffer.len;
    // memmove rather than memcpy, since the target may be the stream's own bytearray. When no
    // bytes remain, count is 0 and nothing is moved.
    std::memmove(buffer.buf, data_of(stream) + stream->position, static_cast<size_t>(count));
    stream->position += count;
    PyBuffer_Release(&buffer);
    return PyLong_FromSsize_t(count);
}

// Makes the bytearray at least end bytes long, zero-filling a gap after the old end.
bool grow_to(BytesAsStreamObject* stream, Py_ssize_t end) {
    const Py_ssize_t old_size = size_of(stream);
    // Never shrinks; an end within the current size is accepted unchanged.
    if (end <= old_size) return true;
    if (PyByteArray_Resize(stream->bytearray, end) < 0) return false;
    // The data pointer is taken again after the resize, because the bytearray's storage may have
    // moved.
    std::memset(data_of(stream) + old_size, 0, static_cast<size_t>(end - old_size));
    return true;
}

PyObject* stream_write(PyObject* self, PyObject* source) {
    BytesAsStreamObject* stream = as_stream(self);
    Py_buffer buffer;
    if (!get_buffer(stream, check_writable, source, PyBUF_SIMPLE, buffer)) return nullptr;
    const Py_ssize_t count = buffer.len;
    bool written = true;
    if (count > 0) {
        // Rejects a position plus count that would exceed PY_SSIZE_T_MAX before the new end is
        // computed.
        if (stream->position > PY_SSIZE_T_MAX - count) {
            PyErr_SetString(PyExc_OverflowError, "the stream would grow beyond the largest size");
            written = false;
        } else {
            // Example: with size 4, position 10 and 3 bytes written, the bytearray grows to 13 and
            // bytes 4 to 9 become zero.
            written = grow_to(stream, stream->position + count);
        }
        // memmove, since the source may be this same bytearray.
        if (written) std::memmove(data_of(stream) + stream->position, buffer.buf, static_cast<size_t>(count));
    }
    PyBuffer_Release(&buffer);
    if (!written) return nullptr;
    // The position moves only after a successful write, and after the source buffer has been
    // released.
    stream->position += count;
    return PyLong_FromSsize_t(count);
}

PyObject* stream_seek(PyObject* self, PyObject* args) {
    BytesAsStreamObject* stream = as_stream(self);
    Py_ssize_t offset = 0;
    int whence = 0;
    if (!PyArg_ParseTuple(args, "n|i:seek", &offset, &whence) || !check_open(stream)) return nullptr;
    Py_ssize_t base = 0;
    switch (whence) {
        case 0:
            // Only an absolute seek rejects a negative offset. Relative results below zero are
            // clamped at the end, e.g. seek(-10, 1) from position 3 lands on 0.
            if (offset < 0) {
                PyErr_Format(PyExc_ValueError, "negative seek value %zd", offset);
                return nullptr;
            }
            break;
        case 1:
            base = stream->position;
            break;
        case 2:
            base = size_of(stream);
            break;
        default:
            PyErr_Format(PyExc_ValueError, "invalid whence (%d, should be 0, 1 or 2)", whence);
            return nullptr;
    }
    // Only a positive offset can push base + offset past PY_SSIZE_T_MAX, since base is never
    // negative.
    if (offset > 0 && base > PY_SSIZE_T_MAX - offset) {
        PyErr_SetString(PyExc_OverflowError, "new position too large");
        return nullptr;
    }
    const Py_ssize_t position = base + offset;
    stream->position = position > 0 ? position : 0;
    return PyLong_FromSsize_t(stream->position);
}

PyObject* stream_tell(PyObject* self, PyObject*) {
    BytesAsStreamObject* stream = as_stream(self);
    if (!check_open(stream)) return nullptr;
    return PyLong_FromSsize_t(stream->position);
}

PyObject* stream_truncate(PyObject* self, PyObject* args) {
    BytesAsStreamObject* stream = as_stream(self);
    PyObject* size_argument = Py_None;
    if (!PyArg_ParseTuple(args, "|O:truncate", &size_argument) || !check_writable(stream)) return nullptr;
    // Without an argument the data is cut at the current position; the position itself is never
    // changed.
    Py_ssize_t size = stream->position;
    if (size_argument != Py_None) {
        size = PyNumber_AsSsize_t(size_argument, PyExc_OverflowError);
        if (size == -1 && PyErr_Occurred()) return nullptr;
        if (size < 0) {
            PyErr_Format(PyExc_ValueError, "negative size value %zd", size);
            return nullptr;
        }
        // The writable check is repeated because __index__ may have run Python code in between.
        if (!check_writable(stream)) return nullptr;  // __index__ may have run Python code
    }
    // Only shrinks. Example: on 10 bytes, truncate(20) returns 20 and leaves the data at 10 bytes.
    if (size < size_of(stream) && PyByteArray_Resize(stream->bytearray, size) < 0) return nullptr;
    return PyLong_FromSsize_t(size);
}

// The fixed answer of a question only an open stream takes.
PyObject* answer_if_open(PyObject* self, PyObject* answer) {
    if (!check_open(as_stream(self))) return nullptr;
    // Returns a new reference to the fixed answer, as each caller's result must be owned.
    return Py_NewRef(answer);
}

PyObject* stream_readable(PyObject* self, PyObject*) { return answer_if_open(self, Py_True); }

PyObject* stream_writable(PyObject* self, PyObject*) {
    BytesAsStreamObject* stream = as_stream(self);
    if (!check_open(stream)) return nullptr;
    // Writable exactly when the stream is over a bytearray.
    return PyBool_FromLong(stream->bytearray != nullptr);
}

PyObject* stream_seekable(PyObject* self, PyObject*) { return answer_if_open(self, Py_True); }

PyObject* stream_isatty(PyObject* self, PyObject*) { return answer_if_open(self, Py_False); }

// Raises whether or not the stream is open.
PyObject* stream_fileno(PyObject*, PyObject*) {
    raise_unsupported("fileno");
    return nullptr;
}

PyObject* stream_flush(PyObject* self, PyObject*) { return answer_if_open(self, Py_None); }

PyObject* stream_close(PyObject* self, PyObject*) {
    BytesAsStreamObject* stream = as_stream(self);
    // Can be called repeatedly: release_data clears the bytearray with Py_CLEAR and releases the
    // view only while view.obj is set.
    stream->closed = true;
    release_data(stream);
    Py_RETURN_NONE;
}

PyObject* stream_getvalue(PyObject* self, PyObject*) {
    BytesAsStreamObject* stream = as_stream(self);
    if (!check_open(stream)) return nullptr;
    // A copy of the whole data, independent of the position.
    return PyBytes_FromStringAndSize(data_of(stream), size_of(stream));
}

PyObject* stream_enter(PyObject* self, PyObject*) { return answer_if_open(self, self); }

// The exception arguments are ignored; the None result is falsy, so an exception from the with
// block propagates.
PyObject* stream_exit(PyObject* self, PyObject*) { return stream_close(self, nullptr); }

// No open check, so the getter still answers after close.
PyObject* get_closed(PyObject* self, void*) { return PyBool_FromLong(as_stream(self)->closed); }

PyMethodDef stream_methods[] = {
    {"read", stream_read, METH_VARARGS, "read(size=-1): up to size bytes, all remaining bytes by default."},
    {"readall", stream_readall, METH_NOARGS, "readall(): all remaining bytes."},
    {"readinto", stream_readinto, METH_O, "readinto(b): reads into a writable buffer; the count of bytes read."},
    {"write", stream_write, METH_O, "write(b): writes a bytes-like object at the position; the count written."},
    {"seek", stream_seek, METH_VARARGS, "seek(offset, whence=0): moves the position; the new position."},
    {"tell", stream_tell, METH_NOARGS, "tell(): the position."},
    {"truncate", stream_truncate, METH_VARARGS,
     "truncate(size=None): cuts the data to size (the position by default); the new size."},
    {"readable", stream_readable, METH_NOARGS, "readable(): True."},
    {"writable", stream_writable, METH_NOARGS, "writable(): True when the stream is over a bytearray."},
    {"seekable", stream_seekable, METH_NOARGS, "seekable(): True."},
    {"isatty", stream_isatty, METH_NOARGS, "isatty(): False."},
    {"fileno", stream_fileno, METH_NOARGS, "fileno(): not supported."},
    {"flush", stream_flush, METH_NOARGS, "flush(): nothing to do."},
    {"close", stream_close, METH_NOARGS, "close(): closes the stream and lets go of the data."},
    {"getvalue", stream_getvalue, METH_NOARGS, "getvalue(): all the data, as bytes."},
    {"__enter__", stream_enter, METH_NOARGS, nullptr},
    {"__exit__", stream_exit, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyGetSetDef stream_getset[] = {
    {"closed", get_closed, nullptr, "True once the stream is closed.", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

}  // namespace

// Has GC support because each object holds references to Python objects; stream_traverse and
// stream_clear take part in collection.
PyTypeObject BytesAsStream_Type = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "ostrel.kembro.BytesAsStream",
    .tp_basicsize = sizeof(BytesAsStreamObject),
    .tp_dealloc = stream_dealloc,
    .tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC,
    .tp_doc = "BytesAsStream(initial_bytes=None): a raw byte stream over a bytearray (read and written "
              "in place) or over another bytes-like object (read only); a new empty bytearray by default.",
    .tp_traverse = stream_traverse,
    .tp_clear = stream_clear,
    .tp_methods = stream_methods,
    .tp_getset = stream_getset,
    .tp_new = stream_new,
};

int bytes_as_stream_add(PyObject* module) {
    // The lookup runs only on the first call, and later calls reuse the stored type.
    if (unsupported_operation == nullptr) {
        PyObject* io = PyImport_ImportModule("io");
        if (io == nullptr) return -1;
        unsupported_operation = PyObject_GetAttrString(io, "UnsupportedOperation");
        Py_DECREF(io);
        if (unsupported_operation == nullptr) return -1;
    }
    return sibling_module_add_type(module, &BytesAsStream_Type);
}
