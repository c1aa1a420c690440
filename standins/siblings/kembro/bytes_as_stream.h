// BytesAsStream: a raw byte stream over the memory of a Python object. Over a
// bytearray the stream reads and writes the bytearray itself, growing and
// shrinking it; over any other bytes-like object (bytes, memoryview, array)
// it reads that object's buffer in place and cannot be written.
#pragma once

#include <Python.h>

struct BytesAsStreamObject {
    PyObject_HEAD
    PyObject* bytearray;   // the bytearray written through, or NULL
    Py_buffer view;        // the read-only buffer of another object; view.obj is NULL when unused
    Py_ssize_t position;
    bool closed;
};

extern PyTypeObject BytesAsStream_Type;

// Keeps io.UnsupportedOperation for the writes a read-only stream refuses
// and adds the type to the module. 0, or -1 with the error set.
int bytes_as_stream_add(PyObject* module);
