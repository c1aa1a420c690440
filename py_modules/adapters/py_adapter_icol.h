// The collection adapter _IColWrapper: a managed ICollection as a read-only
// sized Python container (length, membership, iteration, concatenation and
// repetition into new Python lists, count, contains, copy).
//
// Its operations take the receiver's handle to the collection host, so the
// read-only collection base and the generated collection types put them into
// their own tables unchanged.
#pragma once

#include <Python.h>


#include "adapters/py_adapter_casts.h"
#include "objects/py_arg_records.h"

extern PyTypeObject wrpPye_tyds_IColWrapper;

// The sequence slots and the `length` property, which the read-only collection
// base adapter shares and the list adapters take the property of.
extern PySequenceMethods wrpPye_tysd_IColWrapper;
extern PyGetSetDef wrpPye_typd_IColWrapper[];

// Length (sequence and mapping slot), and the property `length`.
Py_ssize_t wrpPye_bltp_icol_sq_length(PyObject* self);
PyObject* wrpPye_bltp_icol_length(PyObject* self, void* closure);

// Membership slot, and the methods `contains` and `count` (one argument).
int wrpPye_bltp_icol_sq_contains(PyObject* self, PyObject* item);
PyObject* wrpPye_bltp_icol_contains(PyObject* self, PyObject* item);
PyObject* wrpPye_bltp_icol_count(PyObject* self, PyObject* item);

// Concatenation and repetition slots, and the method `copy`: new Python lists
// filled by enumerating the collection.
PyObject* wrpPye_bltp_icol_sq_concat(PyObject* self, PyObject* other);
PyObject* wrpPye_bltp_icol_sq_repeat(PyObject* self, Py_ssize_t count);
PyObject* wrpPye_bltp_icol_copy(PyObject* self, PyObject* unused);

// The own rows of the collection adapter's method table, which the read-only
// collection-base adapter has as well: the collection methods in their order,
// then get_type. A macro, as the tables are written (WRPPYE_ADAPTER_CAST_ROWS).
#define WRPPYE_ICOL_METHOD_ROWS                                \
    {"count", wrpPye_bltp_icol_count, METH_O, nullptr},        \
    {"copy", wrpPye_bltp_icol_copy, METH_NOARGS, nullptr},     \
    {"contains", wrpPye_bltp_icol_contains, METH_O, nullptr},  \
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr}

// Argument converter of parameters typed as ICollection: None, a wrapped
// managed collection, or a Python object with a length that is iterable
// (kind 2). 1, or 0 with TypeError "can't build List value from '%s'".
int wrpPye_conv_py_to_clr_icollection(PyObject* object, VariantArg* arg);

// Validity (the collection host, then the iterable host), creation and casts.
bool wrpPye_bltp_icol_is_not_valid(std::string& message);
