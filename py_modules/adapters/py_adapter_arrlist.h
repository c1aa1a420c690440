// _ArrListWrapper: a managed array list (a growable list of objects) with the
// whole Python list protocol, in-place concatenation and repetition included.
#pragma once

#include <Python.h>

#include "adapters/py_adapter_array.h"
#include "adapters/py_adapter_casts.h"
#include "objects/py_arg_records.h"

extern PyTypeObject wrpPye_tyds_ArrListWrapper;

// Argument converter of parameters typed as an array list: as the array
// converter, with _ArrListWrapper and "can't build ArrayList value from '%s'".
int wrpPye_conv_py_to_clr_arrlist(PyObject* object, VariantArg* arg) noexcept;

// Writer callback of the managed side: a new _ArrListWrapper owning `handle`,
// or NULL with the error set (the handle is then released).
extern "C" PyObject* fn_clbk_olist_write_clr_arrlist(void* handle) noexcept;

// The slots and methods of its own: item deletion, the in-place sequence
// slots, and the methods that change the length. The others are the array's
// (PyArrayOps).
int wrpPye_bltp_arrlist_sq_ssitem(PyObject* self, Py_ssize_t index, PyObject* value);
PyObject* wrpPye_bltp_arrlist_sq_inplace_concat(PyObject* self, PyObject* other);
PyObject* wrpPye_bltp_arrlist_sq_inplace_repeat(PyObject* self, Py_ssize_t count);
PyObject* wrpPye_bltp_arrlist_extend(PyObject* self, PyObject* items);
PyObject* wrpPye_bltp_arrlist_append(PyObject* self, PyObject* value);
PyObject* wrpPye_bltp_arrlist_insert(PyObject* self, PyObject* args);
PyObject* wrpPye_bltp_arrlist_remove(PyObject* self, PyObject* value);
PyObject* wrpPye_bltp_arrlist_pop(PyObject* self, PyObject* args);
PyObject* wrpPye_bltp_arrlist_clear(PyObject* self, PyObject* unused);

// Validity (the array list host, then the iterable host; its host check reports
// the whole record), creation and casts.
WRPPYE_DECLARE_ADAPTER_STATICS(arrlist)
