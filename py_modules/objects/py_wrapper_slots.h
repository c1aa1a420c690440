// Indexed access of the generated collection types: the sequence and mapping
// slots a type implements itself over its indexer entry points.
#pragma once

#include <Python.h>

#include <cstdint>

#include "list_rules/py_list_rules.h"
#include "objects/py_arg_records.h"

// Reads element `index` through the type's indexer (`checked`: with the
// managed range check, "btp_SqGetItem"; else "btp_SqGetItemNoCheck") and
// converts it: a new reference, or NULL with the error set.
using PyItemRead = PyObject* (*)(void* handle, int32_t index, bool checked);

// Converts `value` and writes it at `index` ("btp_SqSetItem" when checked,
// else "btp_SqSetItemNoChek"): 0, or -1 with the error set.
using PyItemWrite = int (*)(void* handle, int32_t index, PyObject* value, bool checked);

// Read by index: the index must fit 32 bits; status 2 is IndexError.
PyObject* fn_wrapper_sq_item(PyObject* self, Py_ssize_t index, PyItemRead read);

// Read by index or slice, for types with a length: negative indices count
// from the end, a slice reads each element with `read_unchecked` (the read
// without the managed range check) into a new list.
PyObject* fn_wrapper_mp_subscript(PyObject* self, PyObject* key, PyItemRead read, PyListItemReader read_unchecked);

// Write by index; deletion is refused with ValueError "elements removing not supported".
int fn_wrapper_sq_ass_item(PyObject* self, Py_ssize_t index, PyObject* value, PyItemWrite write);

// The status answer of one item operation: true when it failed (2 raises
// IndexError; any other nonzero status keeps the managed error).
bool fn_item_status_failed(int32_t status);

// Whole-slice assignment from a wrapped managed collection
// ("btp_MpSetItemsSizable"): the managed status, 1 when it assigned the slice.
using PySliceAssign = int32_t (*)(void* handle, VariantArg* source, int32_t start, int32_t length, int32_t step,
                                  int32_t size);

// Write by index or slice, for types with a length. A slice takes a list or
// tuple of exactly its length, or a sized sequence of it: a wrapped managed
// collection is first offered to `assign` whole, any other item by item.
int fn_wrapper_mp_ass_subscript(PyObject* self, PyObject* key, PyObject* value, PyItemWrite write,
                                PySliceAssign assign);
