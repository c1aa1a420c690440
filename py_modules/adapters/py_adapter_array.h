// _ArrayWrapper: a managed array of any element type as a fixed-length Python
// list. It reads, writes, searches, counts, sorts and reverses in place and
// assigns slices of the same length, but never adds or removes elements.
#pragma once

#include <Python.h>

#include <string>

#include "adapters/py_adapter_casts.h"
#include "objects/py_arg_records.h"
#include "runtime/py_host_state.h"

extern PyTypeObject wrpPye_tyds_ArrayWrapper;

// Validity: the array host and the iterable host it depends on.
const PyHostState& wrpPye_aufn_array_get_aggregate_host_state();
// True, with the record's message copied, when the adapter is unusable.
bool wrpPye_bltp_array_is_not_valid(std::string& message);
// The creation slot: the raising validity check, then an instance with a null handle.
PyObject* wrpPye_tpsb_array_tp_new(PyTypeObject* type, PyObject* args, PyObject* kwargs);

// Argument converter of parameters typed as a managed array of objects: None,
// an _ArrayWrapper (or subtype), a wrapped managed object the managed side
// finds assignable, a Python list (kind 2) or a sized sequence (kind 3).
// 1, or 0 with the error set.
int wrpPye_conv_py_to_clr_array(PyObject* object, VariantArg* arg) noexcept;

// Writer callback of the managed side: a new _ArrayWrapper owning `handle`,
// or NULL with the error set (the handle is then released).
extern "C" PyObject* fn_clbk_olist_write_clr_array(void* handle) noexcept;

// Sequence and mapping slots.
Py_ssize_t wrpPye_bltp_array_sq_length(PyObject* self);
PyObject* wrpPye_bltp_array_sq_concat(PyObject* self, PyObject* other);
PyObject* wrpPye_bltp_array_sq_repeat(PyObject* self, Py_ssize_t count);
PyObject* wrpPye_bltp_array_sq_item(PyObject* self, Py_ssize_t index);
int wrpPye_bltp_array_sq_ssitem(PyObject* self, Py_ssize_t index, PyObject* value);
int wrpPye_bltp_array_sq_contains(PyObject* self, PyObject* value);
PyObject* wrpPye_bltp_array_mp_subscript(PyObject* self, PyObject* key);
int wrpPye_bltp_array_mp_ssubscript(PyObject* self, PyObject* key, PyObject* value);

// Methods and the property `length`.
PyObject* wrpPye_bltp_array_index(PyObject* self, PyObject* args);
PyObject* wrpPye_bltp_array_count(PyObject* self, PyObject* value);
PyObject* wrpPye_bltp_array_sort(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* wrpPye_bltp_array_reverse(PyObject* self, PyObject* unused);
PyObject* wrpPye_bltp_array_copy(PyObject* self, PyObject* unused);
PyObject* wrpPye_bltp_array_contains(PyObject* self, PyObject* value);
PyObject* wrpPye_bltp_array_length(PyObject* self, void* closure);

WRPPYE_DECLARE_ADAPTER_CASTS(array)
