// Byte arrays crossing between Python and the managed side.
//
// On the way in a byte-array argument is a borrowed view of the exporter's own
// memory (PyBytesArg), valid for one managed call; on the way back a managed
// byte[] becomes a new bytearray (fn_conv_clr_bytes_to_py_bytes).
#pragma once

#include <Python.h>

#include "objects/py_arg_records.h"
#include "convert/py_bytes_builder.h"

// Fills `info` with a view of `object`'s buffer, taken into `view`:
//   None                         length -1, no view taken;
//   no buffer protocol           TypeError "can't build byte[] from '%s'";
//   the exporter refuses         BufferError "can't get internal buffer";
//   not C-contiguous             BufferError "buffer is not contiguous";
//   2^31 bytes or more           BufferError "buffer is too long".
// `info.has_buffer` is set as soon as the view is taken, so the caller must
// release `view` whenever it is set afterwards, failure or not. Returns 1, or 0
// with the error set.
int fn_conv_py_bytes_to_clr_bytes_value(PyObject* object, Py_buffer* view, PyBytesArg* info);

// The holder of one byte-array argument for one managed call: built before the
// arguments are parsed, filled by fn_conv_py_bytes_to_clr_bytes, its info handed
// to the entry point; releases the view, if one was taken, when it goes away.
class PyBytesArgBuilder {
public:
    PyBytesArgBuilder() noexcept;
    ~PyBytesArgBuilder() noexcept(false);
    PyBytesArgBuilder(const PyBytesArgBuilder&) = delete;
    PyBytesArgBuilder& operator=(const PyBytesArgBuilder&) = delete;

    PyBytesArg* get_info() { return &info_; }

private:
    friend int fn_conv_py_bytes_to_clr_bytes(PyObject* object, PyBytesArgBuilder* target);
    friend int fn_conv_py_writable_bytes_to_clr_bytes(PyObject* object, PyBytesArgBuilder* target);

    Py_buffer view_;
    PyBytesArg info_;
};

// Argument converter of byte-array parameters ("O&" form), with the rules of
// fn_conv_py_bytes_to_clr_bytes_value.
int fn_conv_py_bytes_to_clr_bytes(PyObject* object, PyBytesArgBuilder* target);

// Argument converter of a buffer the managed side writes into ("O&" form):
// as fn_conv_py_bytes_to_clr_bytes, but the view is taken writable, and an
// object whose buffer is read-only (bytes, a memoryview of bytes) raises
// TypeError "can't build writable byte[] from '%s'".
int fn_conv_py_writable_bytes_to_clr_bytes(PyObject* object, PyBytesArgBuilder* target);

// Checks that `count` bytes from `offset` lie inside the buffer (None counting
// as empty) before the managed side touches its memory. Returns true, or
// false with ValueError "offset %d and count %d do not fit in a buffer of %d
// bytes" set.
bool fn_check_buffer_window(const PyBytesArg* buffer, int32_t offset, int32_t count) noexcept;

// Buffer callbacks through which the managed side takes views itself, in the
// order of its buffer table. The managed side allocates fn_get_sizeof_py_byffer()
// bytes of view storage, clears them with fn_create_py_byffer, sets has_buffer to
// 0, calls fn_read_py_buffer_view and, whenever has_buffer is 1 afterwards,
// fn_release_py_buffer.
extern "C" {

int fn_get_sizeof_py_byffer() noexcept;
void fn_create_py_byffer(void* storage) noexcept;
// As fn_conv_py_bytes_to_clr_bytes_value without the None and protocol tests.
int fn_read_py_buffer_view(PyObject* object, Py_buffer* view, PyBytesArg* info);
void fn_release_py_buffer(Py_buffer* view);

} // extern "C"
