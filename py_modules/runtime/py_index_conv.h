// Converters of index arguments: objects with __index__, and the optional
// first argument of a method, to Py_ssize_t.
#pragma once

#include <Python.h>

// Converts an object supporting __index__ to Py_ssize_t (OverflowError when out
// of range). Returns 1 on success, 0 with an error set; `out` is only written on
// success.
int fn_conv_py_obj_to_ssize_t(PyObject* o, Py_ssize_t* out);

// Converts the first item of `args_tuple`, when it is not None, like
// fn_conv_py_obj_to_ssize_t. None (or an empty tuple) leaves `out` untouched.
// Returns true on success, false with an error set.
bool fn_conv_py_optional_to_ssize_t(PyObject* args_tuple, Py_ssize_t* out);
