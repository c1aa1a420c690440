// Helpers shared by the callback tables through which the managed side
// drives Python iterators, lists, sequences and streams.
#pragma once

#include <Python.h>

#include <cstdint>

// A length for a 32-bit entry: -1 for a failed length (error pending) and,
// with OverflowError, for one of 2^31 or more.
inline int32_t fn_clbk_length32(Py_ssize_t length) {
    if (length < 0) return -1;
    if (length > INT32_MAX) {
        PyErr_Format(PyExc_OverflowError, "the value of 'length' (%zi) is out of the INT32 range", length);
        return -1;
    }
    return static_cast<int32_t>(length);
}

// The status of a failed item operation: -2 for IndexError, -1 otherwise;
// the error stays pending.
inline int32_t fn_clbk_item_failure() { return PyErr_ExceptionMatches(PyExc_IndexError) ? -2 : -1; }

// A value reference handed over by the managed side must not be null: false
// with SystemError (unless an error is already pending) when it is.
inline bool fn_clbk_value_given(PyObject* value) {
    if (value != nullptr) return true;
    if (!PyErr_Occurred()) PyErr_SetString(PyExc_SystemError, "no value was handed over");
    return false;
}
