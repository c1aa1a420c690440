// _IDisposableWrapper: a managed IDisposable as a Python context manager.
#pragma once

#include <Python.h>

#include <string>

#include "adapters/py_adapter_casts.h"
#include "objects/py_arg_records.h"
#include "runtime/py_host_state.h"

extern PyTypeObject wrpPye_tyds_IDisposableWrapper;

// __enter__ (the receiver itself) and __exit__ (disposes the managed object,
// never suppresses an exception). Generated disposable types, the stream
// adapter (__enter__) and the generic iterator wrappers reuse them.
PyObject* wrpPye_bltp_idisposable_enter(PyObject* self, PyObject* unused);
PyObject* wrpPye_bltp_idisposable_exit(PyObject* self, PyObject* args);

// Argument converter of parameters typed as IDisposable: None, or a wrapped
// managed object that is one. 1, or 0 with TypeError set.
int wrpPye_conv_py_to_clr_idisposable(PyObject* object, VariantArg* arg) noexcept;

// Validity: the record, the raising check (true with TypeError set), the host
// check (true with the binding message copied) and the creation slot.
const PyHostState& wrpPye_uafn_idisposable_get_aggregate_host_state();
bool wrpPye_uafn_idisposable_invalidate();
bool wrpPye_bltp_idisposable_is_not_valid(std::string& message);
PyObject* wrpPye_tpsb_idisposable_tp_new(PyTypeObject* type, PyObject* args, PyObject* kwargs);

WRPPYE_DECLARE_ADAPTER_CASTS(idisposable)
