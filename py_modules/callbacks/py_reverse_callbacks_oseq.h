// The sequence callback table: the managed side reads a Python sequence
// (a tuple, a range, any object with the sequence protocol and a length).
// Value arguments are references the managed side hands over and are
// consumed in every case.
#pragma once

#include <Python.h>

#include <cstdint>

#include "objects/py_arg_records.h"

extern "C" {

// The item at `index` (sequence item access) converted into `value`, an
// Object-typed variant that may point into the item's own storage: 0 with the
// item's reference stored in `item` (the caller releases it once it has read
// the value, as after fn_clbk_iter_next); -2 IndexError; -1 other error.
// Both out records are cleared first.
int32_t fn_clbk_oseq_get_item(PyObject* sequence, int32_t index, PyObject** item, VariantArg* value);
// 1 when an item equals the value; 0 absent; -1 error (a failed item access
// or a comparison that raised).
int32_t fn_clbk_oseq_contains(PyObject* sequence, PyObject* value);
// The index of the first equal item; -1 absent; -2 error.
int32_t fn_clbk_oseq_index_of(PyObject* sequence, PyObject* value);

}
