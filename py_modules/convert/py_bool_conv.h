// Booleans crossing between Python and the managed side.
#pragma once

#include <Python.h>

// Argument converter of Boolean parameters ("O&" form): only True and False are
// accepted; anything else, 0 and 1 included, gives TypeError "can't build bool
// from '%s'". Returns 1, or 0 with the error set.
int fn_conv_py_bool_to_clr_bool(PyObject* object, bool* target);

extern "C" {

// Read callback: the truth value of `object`. A truth test that raises counts
// as true and leaves its error pending for the managed side to collect.
bool fn_read_py_bool(PyObject* object);

// Write callback: True for any value but 0.
PyObject* fn_write_py_bool(unsigned char value);

} // extern "C"
