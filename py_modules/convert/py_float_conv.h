// Floating-point numbers crossing between Python and the managed side.
#pragma once

#include <Python.h>

// Argument converters of Double and Single parameters ("O&" form). A float or
// float subclass gives its value; an int accepted by PyShLong_Check gives its
// value from -2^63 to 2^64-1 (outside it the interpreter's OverflowError);
// anything else, bool and enumeration members included, gives TypeError
// "numeric argument expected, got '%s'". The value is rounded to the target once,
// to nearest with ties to even, without a range check: a double beyond the
// Single range becomes an infinity. Return 1, or 0 with the error set.
int fn_conv_py_float_to_clr_double(PyObject* object, double* target);
int fn_conv_py_float_to_clr_float(PyObject* object, float* target);

extern "C" {

// Read callback: the interpreter's float value of `object` (floats, ints and
// objects with __float__ or __index__). Returns 1, or 0 with the error set.
int fn_read_py_double(PyObject* object, double* target);

// Write callback: a new float, or null with the error set.
PyObject* fn_write_py_double(double value);

} // extern "C"
