// Steps that the generic wrappers' iteration and element categories share:
// the reading of statuses they do not expect and of missing elements.
#pragma once

#include <Python.h>

#include <cstdint>

#include "objects/py_clr_object.h"
#include "runtime/py_errors.h"

// A managed element delivered as no object at all: NULL with RuntimeError.
PyObject* fn_pygn_missing_element();

// A status the caller does not expect: keeps the managed side's pending error,
// or, should it have set none, raises RuntimeError naming the status. NULL.
PyObject* fn_pygn_unexpected_status(int32_t status);
