// _IDisposableWrapper: a managed IDisposable as a Python context manager.
#pragma once

#include <Python.h>

#include "adapters/py_adapter_casts.h"
#include "objects/py_arg_records.h"

extern PyTypeObject wrpPye_tyds_IDisposableWrapper;

// __enter__ (the receiver itself) and __exit__ (disposes the managed object,
// never suppresses an exception). Generated disposable types, the stream
// adapter (__enter__) and the generic iterator wrappers reuse them.
PyObject* wrpPye_bltp_idisposable_enter(PyObject* self, PyObject* unused);
PyObject* wrpPye_bltp_idisposable_exit(PyObject* self, PyObject* args);

// Argument converter of parameters typed as IDisposable: None, or a wrapped
// managed object that is one. 1, or 0 with TypeError set.
int wrpPye_conv_py_to_clr_idisposable(PyObject* object, VariantArg* arg);

// Validity (the disposable host alone), creation and casts.
bool wrpPye_bltp_idisposable_is_not_valid(std::string& message);
