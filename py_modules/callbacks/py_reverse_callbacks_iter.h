// The iterator callback table: the managed side steps a Python iterator.
#pragma once

#include <Python.h>

#include <cstdint>

#include "objects/py_arg_records.h"

extern "C" {

// Takes the next item: 0 with the item converted into `value` (an
// Object-typed variant) and its reference stored in `item` (the caller
// releases it once it has read the value); 1 when the iterator is exhausted;
// 2 with the error pending. Both out records are cleared first.
int32_t fn_clbk_iter_next(PyObject* iterator, PyObject** item, VariantArg* value);

}
