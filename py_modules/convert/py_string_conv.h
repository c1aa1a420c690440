// Text crossing between Python and the managed side.
//
// On the way in nothing is copied: a str is handed over as a view of its own
// storage (PyStringArg), valid for the duration of one managed call. On the way
// back the managed side's UTF-16 units become a new str.
#pragma once

#include <Python.h>

#include "objects/py_arg_records.h"

// Argument converter of text parameters and setters ("O&" form): None sets only
// `length` to -1; a str or str subclass fills the view of its own code units.
// Returns 1, or 0 with TypeError "can't build String from '%s'" for any other
// object (or the errors of fn_read_py_string).
int fn_conv_py_string_to_clr_string(PyObject* object, PyStringArg* target);

extern "C" {

// Read callback for an object already known to be a str: fills the view with
// the code-point count, the storage unit width (1, 2 or 4) and the data pointer.
// Returns 1, or 0 with TypeError "unknown unicode encoding '%i'" for an unknown
// storage kind and OverflowError "string is too long" for a str of 2^31 code
// points or more (the record's length is 32-bit).
int fn_read_py_string(PyObject* str, PyStringArg* target);

// A new str decoded from `count` UTF-16 little-endian code units at `units`.
// A leading U+FEFF stays a character; invalid UTF-16 (an unpaired surrogate)
// fails with LookupError, as no error handler is named. Returns null with the
// error set on failure.
PyObject* fn_conv_clr_string_to_py_string_value(const char* units, long count);

// The same for the managed side's own UTF-16 units (the string builder
// callback): a new str, or null with the error set.
PyObject* fn_conv_clr_string_to_py_string(const char16_t* units, int32_t count);

// As fn_conv_clr_string_to_py_string, but a failure is reported through
// sys.unraisablehook and null is returned with no error set.
PyObject* fn_conv_clr_string_to_py_unraisable(const char16_t* units, int32_t count);

} // extern "C"
