// _IterWrapper: a managed IEnumerator as a one-pass Python iterator.
#pragma once

#include <Python.h>

#include "adapters/py_adapter_casts.h"
#include "objects/py_arg_records.h"

extern PyTypeObject wrpPye_tyds_IterWrapper;

// Iteration slot (the receiver itself) and next slot (the managed MoveNext).
PyObject* wrpPye_bltp_iter_iter(PyObject* self);
PyObject* wrpPye_bltp_iter_iternext(PyObject* self);

// Argument converter of parameters typed as IEnumerator: None, a wrapped
// managed enumerator, or a Python iterator handed over unchanged (kind 2).
// 1, or 0 with TypeError set.
int wrpPye_conv_py_to_clr_iter(PyObject* object, VariantArg* arg);

bool wrpPye_bltp_iter_is_not_valid(std::string& message);
