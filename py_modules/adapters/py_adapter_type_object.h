// The type object of an adapter of _wrpgen._interop: its instances are
// wrapped managed objects (released handle, managed hash and equality, no
// construction from Python); the adapter gives its name, instance size,
// tables, iteration slots and creation slot (nullptr where it has none).
#pragma once

#include <Python.h>

#include "objects/py_clr_object.h"

#define WRPPYE_ADAPTER_TYPE(python_name, instance_size, sequence, mapping, iter, iternext, methods, getset, \
                            creation)                                                                     \
    {                                                                                                     \
        .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)                                                      \
        .tp_name = "ostrel.pagora._wrpgen._interop." python_name,                                         \
        .tp_basicsize = instance_size,                                                                    \
        .tp_dealloc = wrapClrObject_tp_dealloc,                                                           \
        .tp_as_sequence = sequence,                                                                       \
        .tp_as_mapping = mapping,                                                                         \
        .tp_hash = wrapClrObject_hash,                                                                    \
        .tp_flags = Py_TPFLAGS_DEFAULT,                                                                   \
        .tp_richcompare = wrapClrObject_tp_richcompare,                                                   \
        .tp_iter = iter,                                                                                  \
        .tp_iternext = iternext,                                                                          \
        .tp_methods = methods,                                                                            \
        .tp_getset = getset,                                                                              \
        .tp_init = wrapClrObject_tp_init_fault,                                                           \
        .tp_alloc = PyType_GenericAlloc,                                                                  \
        .tp_new = creation,                                                                               \
    }
