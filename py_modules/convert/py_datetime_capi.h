// The datetime C interface for the translation unit that includes this header.
//
// <datetime.h> gives every translation unit its own static PyDateTimeAPI
// pointer, which the PyDateTime_* / PyDelta_* macros read. Nothing here relies
// on a module init function having run PyDateTime_IMPORT: a converter calls
// fn_fetch_datetime_capi() before it uses the macros, which works the same
// from the static library, the extension module and the test binaries.
#pragma once

#include <Python.h>
#include <datetime.h>

// Looks up the capsule "datetime.datetime_CAPI" (importing the datetime module
// the first time; afterwards a lookup in the loaded modules) and stores it in
// this translation unit's PyDateTimeAPI. False with the import error set.
static inline bool fn_fetch_datetime_capi() {
    PyDateTimeAPI = static_cast<PyDateTime_CAPI*>(PyCapsule_Import(PyDateTime_CAPSULE_NAME, 0));
    return PyDateTimeAPI != nullptr;
}
