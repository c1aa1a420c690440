// The Python members of _StreamWrapper and the helpers they share. Every
// member returns a new reference, or NULL with the error set; a managed
// exception arrives as the Python error the managed side left pending.
#pragma once

#include <Python.h>

#include <cstdint>

#include "objects/py_clr_object.h"

// Managed counts are signed 32-bit: longer transfers go in chunks of this size.
inline constexpr int64_t kStreamMaxChunk = INT32_MAX;

inline PyShStreamObject* as_stream_object(PyObject* self) { return reinterpret_cast<PyShStreamObject*>(self); }

// The type name that argument errors show: "None" for None.
inline const char* fn_stream_arg_type_name(PyObject* object) {
    return object == Py_None ? "None" : Py_TYPE(object)->tp_name;
}

// The closed check: false with ValueError "I/O operation on closed stream".
bool fn_stream_check_open(PyObject* self);
// The closed check, then the handle (NULL with the error set).
void* fn_stream_open_handle(PyObject* self);
// Line operations read ahead and seek back: false with TypeError when the
// managed stream cannot seek, or when asking it raised.
bool fn_stream_check_seekable(void* handle);
// One "Read" of at most `count` bytes into `buffer`: the count read, or -1
// with the error set (the managed side's, or OSError for a count outside 0..count).
int64_t fn_stream_read_chunk(void* handle, char* buffer, int64_t count);

// The two readers below the read members; `handle` is the managed stream.
// A line up to and including its line feed, at most `limit` bytes (no limit
// below 0); bytes read beyond the line are given back with one seek.
PyObject* fn_stream_read_line_impl(void* handle, int64_t limit);
// `size` bytes, or fewer at the end; everything to the end for a size below 0.
PyObject* fn_stream_read_bytes_impl(void* handle, int64_t size);

PyObject* wrpPye_bltp_stream_close(PyObject* self, PyObject* unused);
PyObject* wrpPye_bltp_stream_flush(PyObject* self, PyObject* unused);
PyObject* wrpPye_bltp_stream_readable(PyObject* self, PyObject* unused);
PyObject* wrpPye_bltp_stream_seekable(PyObject* self, PyObject* unused);
PyObject* wrpPye_bltp_stream_writable(PyObject* self, PyObject* unused);
PyObject* wrpPye_bltp_stream_tell(PyObject* self, PyObject* unused);
PyObject* wrpPye_bltp_stream_seek(PyObject* self, PyObject* args);
PyObject* wrpPye_bltp_stream_truncate(PyObject* self, PyObject* args);
PyObject* wrpPye_bltp_stream_write(PyObject* self, PyObject* data);
PyObject* wrpPye_bltp_stream_writelines(PyObject* self, PyObject* lines);
PyObject* wrpPye_bltp_stream_readline(PyObject* self, PyObject* args);
PyObject* wrpPye_bltp_stream_readlines(PyObject* self, PyObject* args);
PyObject* wrpPye_bltp_stream_readinto(PyObject* self, PyObject* target);
PyObject* wrpPye_bltp_stream_read(PyObject* self, PyObject* args);
PyObject* wrpPye_bltp_stream_readall(PyObject* self, PyObject* unused);
PyObject* wrpPye_bltp_stream_fileno(PyObject* self, PyObject* unused);
PyObject* wrpPye_bltp_stream_isatty(PyObject* self, PyObject* unused);
PyObject* wrpPye_bltp_stream_exit(PyObject* self, PyObject* args);
PyObject* wrpPye_bltp_stream_closed(PyObject* self, void* closure);
PyObject* wrpPye_bltp_stream_iter(PyObject* self);
PyObject* wrpPye_bltp_stream_iternext(PyObject* self);
