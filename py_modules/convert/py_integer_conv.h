// Integers crossing between Python and the managed side.
#pragma once

#include <Python.h>

#include <cstdint>

// Argument converters of integer parameters ("O&" form). Only objects whose type
// is exactly int are accepted (PyShLong_Check): bool, other types and int
// subclasses, enumeration members included, give TypeError "integer argument
// expected, got '%s'". A value the interpreter cannot read as a 64-bit integer,
// or a negative one for an unsigned target, gives the interpreter's
// OverflowError; a value outside a narrower target gives OverflowError "value
// '%li' is out of the INT<n> range" (or "value '%lu' is out of the UINT<n>
// range"). Return 1, or 0 with the error set.
int fn_conv_py_long_to_clr_int8(PyObject* object, int8_t* target);
int fn_conv_py_ulong_to_clr_uint8(PyObject* object, uint8_t* target);
int fn_conv_py_long_to_clr_int16(PyObject* object, int16_t* target);
int fn_conv_py_ulong_to_clr_uint16(PyObject* object, uint16_t* target);
int fn_conv_py_long_to_clr_int32(PyObject* object, int32_t* target);
int fn_conv_py_ulong_to_clr_uint32(PyObject* object, uint32_t* target);
int fn_conv_py_long_to_clr_int64(PyObject* object, int64_t* target);
int fn_conv_py_ulong_to_clr_uint64(PyObject* object, uint64_t* target);

extern "C" {

// Read callback: stores the integer value of `object` (anything the
// interpreter reads as an integer: bool, enumeration members and objects with
// __index__ included) and answers the narrowest managed type that holds it:
// 1 Int32 (stored sign-extended), 2 Int64, 3 UInt64 (its 64 bits stored).
// Anything else, or an int outside -2^63 .. 2^64-1, gives 0 with TypeError
// "can't build integer value from '%s'".
int fn_read_py_vers_long(PyObject* object, int64_t* target);

// Write callbacks: a new int, or null with the error set.
PyObject* fn_write_py_long(int32_t value);
PyObject* fn_write_py_ulong(uint32_t value);
PyObject* fn_write_py_longlong(int64_t value);
PyObject* fn_write_py_ulonglong(uint64_t value);

} // extern "C"
