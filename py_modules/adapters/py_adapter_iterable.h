// _IterableWrapper: a managed IEnumerable as a Python iterable. Its iteration
// slot is also that of every collection adapter and generated collection type.
#pragma once

#include <Python.h>

#include "adapters/py_adapter_casts.h"
#include "objects/py_arg_records.h"

extern PyTypeObject wrpPye_tyds_IterableWrapper;

// A new managed enumerator wrapped as an _IterWrapper (or the registered type
// of the enumerator that stands for one), None when there is none.
PyObject* wrpPye_bltp_iterable_iter(PyObject* self);

// Argument converter of parameters typed as IEnumerable: None, a wrapped
// managed enumerable, or a Python iterable handed over unchanged (kind 2).
// 1, or 0 with TypeError set.
int wrpPye_conv_py_to_clr_iterable(PyObject* object, VariantArg* arg);

// True when the object's type has an iteration slot or the object passes the
// interpreter's sequence check.

bool wrpPye_bltp_iterable_is_not_valid(std::string& message);
