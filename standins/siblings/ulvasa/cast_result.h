// The cast result: the outcome of a managed cast, a signed 32-bit cast code
// and, when the cast produced one, the resulting value.
#pragma once

#include <Python.h>

#include <cstdint>

struct CastResultObject {
    PyObject_HEAD
    int32_t code;
    PyObject* value;  // owned; NULL when the cast carries no value
};

extern PyTypeObject CastResult_Type;

// The factory handed out through "ostrel.ulvasa._C_APIF", entry 0. The value
// is borrowed (NULL for no value); the result keeps its own reference.
// New reference, or NULL with the error set.
PyObject* cast_result_new(int32_t code, PyObject* value);
