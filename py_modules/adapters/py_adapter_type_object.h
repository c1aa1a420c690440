// The type object of an adapter of _wrpgen._interop: its instances are
// wrapped managed objects (released handle, managed hash and equality, no
// construction from Python); the adapter gives its name, instance size,
// tables, iteration slots and creation slot, leaving out what it has none of:
//
//   constinit PyTypeObject wrpPye_tyds_IterWrapper = fn_adapter_type({
//       .name = "ostrel.pagora._wrpgen._interop._IterWrapper",
//       .iter = ...,
//       .creation = IterAdapter::tp_new,
//   });
#pragma once

#include <Python.h>

#include "objects/py_clr_object.h"

// What an adapter gives its type object.
struct PyAdapterTypeParts {
    const char* name;
    Py_ssize_t instance_size = sizeof(PyClrObject);
    PySequenceMethods* sequence = nullptr;
    PyMappingMethods* mapping = nullptr;
    getiterfunc iter = nullptr;
    iternextfunc iternext = nullptr;
    PyMethodDef* methods = nullptr;
    PyGetSetDef* getset = nullptr;
    newfunc creation = nullptr;
};

constexpr PyTypeObject fn_adapter_type(const PyAdapterTypeParts& parts) {
    return {
        .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
        .tp_name = parts.name,
        .tp_basicsize = parts.instance_size,
        .tp_dealloc = wrapClrObject_tp_dealloc,
        .tp_as_sequence = parts.sequence,
        .tp_as_mapping = parts.mapping,
        .tp_hash = wrapClrObject_hash,
        .tp_flags = Py_TPFLAGS_DEFAULT,
        .tp_richcompare = wrapClrObject_tp_richcompare,
        .tp_iter = parts.iter,
        .tp_iternext = parts.iternext,
        .tp_methods = parts.methods,
        .tp_getset = parts.getset,
        .tp_init = wrapClrObject_tp_init_fault,
        .tp_alloc = PyType_GenericAlloc,
        .tp_new = parts.creation,
    };
}
