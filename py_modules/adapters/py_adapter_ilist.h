// The list adapter _IListWrapper: a managed IList with the whole mutable
// Python list protocol. Length, and the count of items for every operation,
// come from the collection host; iteration is the iterable adapter's.
#pragma once

#include <Python.h>


#include "adapters/py_adapter_casts.h"
#include "objects/py_arg_records.h"
#include "objects/py_wrapper_pattern.h"

extern PyTypeObject wrpPye_tyds_IListWrapper;

// The sequence and mapping slots, which the collection base adapter shares.
extern PySequenceMethods wrpPye_tysd_IListWrapper;
extern PyMappingMethods wrpPye_tygd_IListWrapper;

// Items by index (the interpreter has added the length to a negative index),
// by index or slice, and their assignment and deletion.
PyObject* wrpPye_bltp_ilist_sq_item(PyObject* self, Py_ssize_t index);
PyObject* wrpPye_bltp_ilist_sq_item_nocheck(PyObject* self, Py_ssize_t index);
int wrpPye_bltp_ilist_sq_ssitem(PyObject* self, Py_ssize_t index, PyObject* value);
PyObject* wrpPye_bltp_ilist_mp_subscript(PyObject* self, PyObject* key);
int wrpPye_bltp_ilist_mp_ssubscript(PyObject* self, PyObject* key, PyObject* value);

// Membership, concatenation and repetition (new Python lists), in place or not.
int wrpPye_bltp_ilist_sq_contains(PyObject* self, PyObject* item);
PyObject* wrpPye_bltp_ilist_sq_concat(PyObject* self, PyObject* other);
PyObject* wrpPye_bltp_ilist_sq_repeat(PyObject* self, Py_ssize_t count);
PyObject* wrpPye_bltp_ilist_sq_inplace_concat(PyObject* self, PyObject* other);
PyObject* wrpPye_bltp_ilist_sq_inplace_repeat(PyObject* self, Py_ssize_t count);

// Methods, in the order of the method table.
PyObject* wrpPye_bltp_ilist_append(PyObject* self, PyObject* item);                     // one object
PyObject* wrpPye_bltp_ilist_insert(PyObject* self, PyObject* args);                     // (index, item)
PyObject* wrpPye_bltp_ilist_extend(PyObject* self, PyObject* items);                    // one object
PyObject* wrpPye_bltp_ilist_remove(PyObject* self, PyObject* item);                     // one object
PyObject* wrpPye_bltp_ilist_pop(PyObject* self, PyObject* args);                        // ([index])
PyObject* wrpPye_bltp_ilist_clear(PyObject* self, PyObject* unused);                    // none
PyObject* wrpPye_bltp_ilist_index_by(PyObject* self, PyObject* args);                   // (item[, start[, stop]])
PyObject* wrpPye_bltp_ilist_count(PyObject* self, PyObject* item);                      // one object
PyObject* wrpPye_bltp_ilist_contains(PyObject* self, PyObject* item);                   // one object
PyObject* wrpPye_bltp_ilist_sort(PyObject* self, PyObject* args, PyObject* kwargs);     // (key=None, reverse=False)
PyObject* wrpPye_bltp_ilist_reverse(PyObject* self, PyObject* unused);                  // none
PyObject* wrpPye_bltp_ilist_copy(PyObject* self, PyObject* unused);                     // none

// The own rows of the list adapter's method table, which the collection-base
// adapter has as well: the list methods in their order, then get_type. A macro,
// as the tables are written (WRPPYE_ADAPTER_CAST_ROWS): sort takes keywords.
#define WRPPYE_ILIST_METHOD_ROWS                                                              \
    {"append", wrpPye_bltp_ilist_append, METH_O, nullptr},                                    \
    {"insert", wrpPye_bltp_ilist_insert, METH_VARARGS, nullptr},                              \
    {"extend", wrpPye_bltp_ilist_extend, METH_O, nullptr},                                    \
    {"remove", wrpPye_bltp_ilist_remove, METH_O, nullptr},                                    \
    {"pop", wrpPye_bltp_ilist_pop, METH_VARARGS, nullptr},                                    \
    {"clear", wrpPye_bltp_ilist_clear, METH_NOARGS, nullptr},                                 \
    {"index", wrpPye_bltp_ilist_index_by, METH_VARARGS, nullptr},                             \
    {"count", wrpPye_bltp_ilist_count, METH_O, nullptr},                                      \
    {"contains", wrpPye_bltp_ilist_contains, METH_O, nullptr},                                \
    {"sort", fn_py_cfunction(wrpPye_bltp_ilist_sort), METH_VARARGS | METH_KEYWORDS, nullptr}, \
    {"reverse", wrpPye_bltp_ilist_reverse, METH_NOARGS, nullptr},                             \
    {"copy", wrpPye_bltp_ilist_copy, METH_NOARGS, nullptr},                                   \
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr}

// Argument converter of parameters typed as IList: None, a wrapped managed
// list, a Python list or list subclass (kind 2) or another sized sequence
// (kind 3). 1, or 0 with TypeError "can't build List value from '%s'".
int wrpPye_conv_py_to_clr_ilist(PyObject* object, VariantArg* arg);

// Entry 8 of the list callback table: a managed IList handed to Python as a
// new _IListWrapper that owns the handle (None for a null handle). When the
// wrapper cannot be made the handle is released and NULL returned.
extern "C" PyObject* fn_clbk_olist_write_clr_ilist(void* handle);
// The same with any adapter or wrapper type.
extern "C" PyObject* fn_py_clr_type_generic_new(void* handle, PyTypeObject* type);

// Validity (the list host, then the collection and iterable hosts), creation
// and casts.
bool wrpPye_bltp_ilist_is_not_valid(std::string& message);
