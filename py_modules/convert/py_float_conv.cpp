/*
 * Implements the Double and Single argument converters through one template, plus the read and
 * write callbacks for doubles. The template reads a float directly, or reads an int first as
 * signed and then as unsigned 64-bit. The callbacks leave the conversion entirely to the
 * interpreter.
 */
#include "convert/py_float_conv.h"

#include "convert/py_integral_check.h"

namespace {

// Converting straight from the 64-bit integer (never through a double first)
// rounds a Single only once.
template <typename Target>
int convert_floating(PyObject* object, Target* target) {
    // Float subclasses take this branch too. A -1.0 result counts as an error only when one is
    // set, since -1.0 is a valid value.
    if (PyFloat_Check(object)) {
        const double value = PyFloat_AsDouble(object);
        if (value == -1.0 && PyErr_Occurred()) {
            return 0;
        }
        *target = static_cast<Target>(value);
        return 1;
    }
    const int accepted = PyShLong_Check(object);
    if (accepted != 1) {
        // Only a result of 1 accepts the object. A 0 gets the TypeError here; any other result
        // returns 0 without setting an error here.
        if (accepted == 0) {
            PyErr_Format(PyExc_TypeError, "numeric argument expected, got '%s'", Py_TYPE(object)->tp_name);
        }
        return 0;
    }
    const long long value = PyLong_AsLongLong(object);
    if (!(value == -1 && PyErr_Occurred())) {
        *target = static_cast<Target>(value);
        return 1;
    }
    // Only an overflow is retried as unsigned. For example, 2^63 overflows the signed read but
    // fits the unsigned one. A negative value below -2^63 fails both reads and keeps the second
    // OverflowError.
    if (!PyErr_ExceptionMatches(PyExc_OverflowError)) {
        return 0;
    }
    // The pending OverflowError must be cleared, or the unsigned read's PyErr_Occurred test would
    // report it as a failure.
    PyErr_Clear();
    const unsigned long long unsigned_value = PyLong_AsUnsignedLongLong(object);
    if (unsigned_value == static_cast<unsigned long long>(-1) && PyErr_Occurred()) {
        return 0;
    }
    *target = static_cast<Target>(unsigned_value);
    return 1;
}

} // namespace

int fn_conv_py_float_to_clr_double(PyObject* object, double* target) {
    return convert_floating(object, target);
}

int fn_conv_py_float_to_clr_float(PyObject* object, float* target) {
    return convert_floating(object, target);
}

extern "C" {

int fn_read_py_double(PyObject* object, double* target) {
    const double value = PyFloat_AsDouble(object);
    if (value == -1.0 && PyErr_Occurred()) {
        return 0;
    }
    *target = value;
    return 1;
}

PyObject* fn_write_py_double(double value) {
    return PyFloat_FromDouble(value);
}

} // extern "C"
