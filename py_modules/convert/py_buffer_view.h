// "_ShlBufferView": a bytes-like object over memory that the managed side
// owns, handed to Python streams by the raw-stream callbacks (write gets a
// read-only view of the bytes to write, readinto a writable one to fill).
//
// The managed memory is valid only while the callback that received it runs,
// but Python code can keep a view, or a memoryview of it, beyond that. So the
// buffer that Python sees is the view's own, made at the first buffer request
// and kept alive by every export for as long as the export lives: a read-only
// view's holds a copy of the managed bytes, a writable view's starts zeroed
// (nothing of the managed memory, and nothing uninitialised, reaches Python
// through it). When the view is released, a writable view copies to the
// managed memory the bytes that the read reported, and only those: what a
// read costs follows the bytes it moved, not the room it was offered. After
// fn_release_shlbuffer_view the view no longer touches the managed memory: a
// new buffer request raises ValueError, and an export taken earlier keeps
// reading and writing the view's own buffer only.
#pragma once

#include <Python.h>

#include <cstdint>

struct PyShlBufferView {
    PyObject_HEAD
    void* data;          // the managed memory; null once released
    Py_ssize_t length;
    int32_t read_only;   // non-zero for a read-only view
    int32_t released;    // non-zero once detached from the managed memory
    char* own;           // the bytes that exports point at; made at the first request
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

// Detaches the view from the managed memory, first copying the first `filled`
// bytes of a writable view there (zeros when Python never took its buffer);
// the managed bytes beyond them stay as they were. `filled` is ignored for a
// read-only view. Call it before the memory goes away, that is before the
// callback that made the view returns. Releasing twice does nothing.
// 0; -1 with TypeError when `view` is not a buffer view, or with ValueError
// (the view detached, nothing copied) when `filled` lies outside 0..length.
int fn_release_shlbuffer_view(PyObject* view, Py_ssize_t filled);
