// The list callback table: the managed side reads and edits a Python list.
// Value arguments are references the managed side hands over: each callback
// consumes its value in every case.
#pragma once

#include <Python.h>

#include <cstdint>

#include "objects/py_arg_records.h"

extern "C" {

// The item at `index` converted into `value` (an Object-typed variant; the
// item stays borrowed from the list, so the caller reads the value before
// anything else touches the list): 0; -2 IndexError; -1 other error.
int32_t fn_clbk_olist_get_item(PyObject* list, int32_t index, VariantArg* value);
// Replaces the item at `index`: 0; -2 IndexError; -1 other error.
int32_t fn_clbk_olist_set_item(PyObject* list, int32_t index, PyObject* value);
// Appends: the list's length afterwards; -1 error.
int32_t fn_clbk_olist_add(PyObject* list, PyObject* value);
// Inserts before `index` (clamped as list.insert does): 0; -2 IndexError; -1 other error.
int32_t fn_clbk_olist_insert(PyObject* list, int32_t index, PyObject* value);
// list.remove(value): 0; -1 error, the ValueError of an absent value included.
int32_t fn_clbk_olist_remove(PyObject* list, PyObject* value);
// 1 present; 0 absent; -1 error.
int32_t fn_clbk_olist_contains(PyObject* list, PyObject* value);
// The index of the first equal item; -1 absent; -2 error.
int32_t fn_clbk_olist_index_of(PyObject* list, PyObject* value);
// Stores `value` in slot `index` of a fast list's item array, without a check.
void fn_clbk_olist_set_fast_item(PyObject** items, int32_t index, PyObject* value) noexcept;

}
