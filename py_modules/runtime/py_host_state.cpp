/*
 * Raises a wrapper type's recorded validity failure as a TypeError.
 */
#include "runtime/py_host_state.h"

#include <Python.h>

#include "runtime/py_errors.h"

bool PyHostState::raise_if_invalid() const {
    if (!invalid) return false;
    PyErr_SetString(PyExc_TypeError, message.c_str());
    if (dependency_invalid) PyShlErr_ChainFormat(PyExc_TypeError, "one or more refereced type is not initialized");
    return true;
}

bool fn_raise_if_invalid(const PyHostState& (*record)()) {
    // Building the record on first use may throw; the guard turns that into MemoryError and
    // returns true.
    return fn_py_guard<bool>(true, [record] { return record().raise_if_invalid(); });
}
