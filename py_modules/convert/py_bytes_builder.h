// Building Python byte containers from managed data.
#pragma once

#include <Python.h>

extern "C" {

// A new bytearray holding a copy of `length` bytes from `data` (null allowed
// when `length` is 0). Returns null with an error set on failure.
PyObject* fn_conv_clr_bytes_to_py_bytes(const char* data, int length);

} // extern "C"
