// Single UTF-16 code units (managed Char) crossing between Python and the
// managed side.
#pragma once

#include <Python.h>

#include <cstdint>

// Argument converter of Char parameters ("O&" form): a str (or str subclass) of
// exactly one UTF-16 code unit. A non-str gives TypeError "can't build Char from
// '%s'"; any other length, a character beyond the Basic Multilingual Plane
// included, gives TypeError "string must contain one UTF-16 code unit"; a lone
// surrogate gives the interpreter's UnicodeEncodeError. Returns 1, or 0 with the
// error set.
int fn_conv_py_string_to_clr_char(PyObject* object, uint16_t* target);

// A new one-character str of the code unit, decoded like managed text: a lone
// surrogate fails with LookupError. Null with the error set on failure.
PyObject* fn_conv_clr_char_to_py_string(uint16_t unit);

extern "C" {

// Write callback, as fn_conv_clr_char_to_py_string.
PyObject* fn_write_py_char(uint16_t unit);

} // extern "C"
