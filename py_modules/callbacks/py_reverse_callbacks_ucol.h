// The collection callback table: lengths, list removal and clearing,
// iterators, lists that the managed side fills slot by slot, and the UTF-16
// text of a str.
#pragma once

#include <Python.h>

#include <cstdint>

extern "C" {

// Lengths: of a list, of a sequence (the sequence protocol) and of any
// object (the generic length). -1 with the error pending when the length
// fails; the 32-bit forms also for 2^31 or more (OverflowError).
int32_t fn_clbk_ucol_list_length(PyObject* list);
int64_t fn_clbk_ucol_list_longlength(PyObject* list);
int32_t fn_clbk_ucol_sequence_length(PyObject* sequence);
int64_t fn_clbk_ucol_sequence_longlength(PyObject* sequence);
int32_t fn_clbk_ucol_object_length(PyObject* object);

// list.pop(index), the item dropped: 0; -2 IndexError; -1 other error.
int32_t fn_clbk_ucol_remove_at(PyObject* list, int32_t index);
// list.clear(): 0; -1 error.
int32_t fn_clbk_ucol_clear(PyObject* list);

// iter(object): a new iterator reference the caller owns, or NULL with the
// error pending (TypeError "No iterator in '%s'" when iter gave no iterator).
PyObject* fn_clbk_ucol_get_enumerator(PyObject* object);

// A new list of `count` empty slots: its reference goes to `list` (the
// caller owns it) and the result is the address of its item array, which
// the caller fills completely with fn_clbk_olist_set_fast_item before the
// list reaches Python code. NULL with the error pending (and `list` NULL)
// when the list cannot be made; an empty list gives a non-null address that
// must not be written.
PyObject** fn_clbk_ucol_create_fast_list(int32_t count, PyObject** list);
PyObject** fn_clbk_ucol_create_fast_longlist(int64_t count, PyObject** list);

// The UTF-16 code units of a str: 1 with `bytes` holding the encoded bytes
// object (the caller owns it and releases it after reading), `count` the
// number of code units and `units` the first of them (after the byte-order
// mark); 0 with the error pending. The out records are cleared first.
int32_t fn_clbk_ucol_get_unicode_bytes(PyObject* text, PyObject** bytes, int32_t* count, const void** units);

}
