// _IterWrapper: a managed IEnumerator as a one-pass Python iterator.
#pragma once

#include <Python.h>

#include <string>

#include "adapters/py_adapter_casts.h"
#include "objects/py_arg_records.h"
#include "runtime/py_host_state.h"

extern PyTypeObject wrpPye_tyds_IterWrapper;

// Iteration slot (the receiver itself) and next slot (the managed MoveNext).
PyObject* wrpPye_bltp_iter_iter(PyObject* self);
PyObject* wrpPye_bltp_iter_iternext(PyObject* self);

// Argument converter of parameters typed as IEnumerator: None, a wrapped
// managed enumerator, or a Python iterator handed over unchanged (kind 2).
// 1, or 0 with TypeError set.
int wrpPye_conv_py_to_clr_iter(PyObject* object, VariantArg* arg) noexcept;

const PyHostState& wrpPye_uafn_iter_get_aggregate_host_state();
bool wrpPye_uafn_iter_invalidate();
bool wrpPye_bltp_iter_is_not_valid(std::string& message);
PyObject* wrpPye_tpsb_iter_tp_new(PyTypeObject* type, PyObject* args, PyObject* kwargs);

WRPPYE_DECLARE_ADAPTER_CASTS(iter)
