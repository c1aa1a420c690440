// "_ShlBufferView": a bytes-like object over memory that the managed side
// owns, handed to Python streams by the raw-stream callbacks (write gets a
// read-only view, readinto a writable one).
//
// The managed memory is valid only while the callback that received it runs,
// but Python code can keep a view, or a memoryview of it, beyond that. So the
// buffer that Python sees is the view's own copy of the memory: taken at the
// first buffer request, copied back to the managed memory when the view is
// released (writable views only), and kept alive by every export for as long
// as the export lives. After fn_release_shlbuffer_view the view no longer
// touches the managed memory: a new buffer request raises ValueError, and an
// export taken earlier keeps reading and writing the copy only.
#pragma once

#include <Python.h>

#include <cstdint>

struct PyShlBufferView {
    PyObject_HEAD
    void* data;          // the managed memory; null once released
    Py_ssize_t length;
    int32_t read_only;   // non-zero for a read-only view
    int32_t released;    // non-zero once detached from the managed memory
    char* copy;          // the bytes that exports point at; made at the first request
};

// "ostrel.pagora._wrpgen._interop._ShlBufferView": no flags, buffer protocol
// only; Python code cannot make instances. Readied and added to
// `_wrpgen._interop` by that module's builder (fn_create_shlbuffer_view
// readies it too, should a view be needed first).
extern PyTypeObject wrpPye_tyds_ShlBufferView;
extern PyBufferProcs wrpPye_tybp_ShlBufferView;

// A new view over `length` bytes at `data` (null only with length 0), or NULL
// with the error set (ValueError for a negative length or null data).
PyObject* fn_create_shlbuffer_view(void* data, Py_ssize_t length, int32_t read_only);

// Detaches the view from the managed memory, first copying back what Python
// wrote into a writable view. Call it before the memory goes away, that is
// before the callback that made the view returns; a writable view's bytes
// reach the managed memory only here. Releasing twice does nothing.
// 0, or -1 with TypeError when `view` is not a buffer view.
int fn_release_shlbuffer_view(PyObject* view);
