// The raw-stream callback table: the managed side reads, writes and
// positions a Python byte stream (an io.RawIOBase or io.BufferedIOBase, or an
// ostrel.kembro.BytesAsStream) through the stream's own methods. Bytes cross
// as _ShlBufferView objects over the managed side's memory, detached before
// the callback returns.
#pragma once

#include <Python.h>

#include <cstdint>

extern "C" {

// stream.write(view of the count bytes at data): the count written (0 for
// None); -1 error, also for a count outside 0..count (OSError).
int32_t fn_clbk_rawio_write(PyObject* stream, const void* data, int32_t count);
// Writes the low eight bits of value as one byte; as fn_clbk_rawio_write.
int32_t fn_clbk_rawio_write_byte(PyObject* stream, int32_t value);
// stream.readinto(writable view of room for count bytes, zeroed): the count
// read, 0 at the end (and for None); -1 error, also for a count outside
// 0..count (OSError). Only the bytes read are copied to data; the rest of data
// is left as it was.
int32_t fn_clbk_rawio_read(PyObject* stream, void* data, int32_t count);
// One byte: 0 to 255; -1 at the end of the stream; -2 error (OSError "no
// bytes are available for reading" when readinto gave None).
int32_t fn_clbk_rawio_readbyte(PyObject* stream);
// stream.seek(offset, origin), the origins being Python's whence values: the
// new position; -1 error.
int64_t fn_clbk_rawio_seek(PyObject* stream, int64_t offset, int32_t origin);
// stream.truncate(size), then a position beyond the new end is moved to it:
// 0; -1 error (of truncate only).
int32_t fn_clbk_rawio_truncate(PyObject* stream, int64_t size);
// stream.flush(): 0; -1 error.
int32_t fn_clbk_rawio_flush(PyObject* stream);
// stream.close(). A failure goes to the unraisable-error hook; an error that
// was pending before the call is pending again afterwards.
void fn_clbk_rawio_close(PyObject* stream);
// readable(), writable(), seekable(): 1 or 0 (0 without a call for a closed
// stream); -1 error, also for a non-bool answer.
int32_t fn_clbk_rawio_readable(PyObject* stream);
int32_t fn_clbk_rawio_writable(PyObject* stream);
int32_t fn_clbk_rawio_seekable(PyObject* stream);
// stream.tell(): the position; -1 error.
int64_t fn_clbk_rawio_tell(PyObject* stream);
// The length, the position left where it was: -1 error; -2 a stream that
// cannot seek and -3 a closed one, both without an error.
int64_t fn_clbk_rawio_length(PyObject* stream);

}
