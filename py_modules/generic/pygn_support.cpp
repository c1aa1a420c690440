/*
 * Turns a managed element that never arrived, or a status the caller did not expect, into NULL,
 * keeping any error already pending.
 */
#include "generic/pygn_support.h"

PyObject* fn_pygn_missing_element() {
    if (!PyErr_Occurred()) PyErr_SetString(PyExc_RuntimeError, "the managed side delivered no element");
    return nullptr;
}

PyObject* fn_pygn_unexpected_status(int32_t status) {
    if (!PyErr_Occurred()) PyErr_Format(PyExc_RuntimeError, "the managed operation failed (status %d)", status);
    return nullptr;
}
