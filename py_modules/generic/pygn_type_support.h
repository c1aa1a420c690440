// The parts of the generic wrapper types that the generated sources share:
// the static type object of one kind and element id, its creation slot, and
// the raising form of a validity record.
#pragma once

#include <Python.h>

#include "objects/py_clr_object.h"
#include "objects/py_wrapper_pattern.h"
#include "runtime/py_host_state.h"

// The slots and tables of one generic wrapper type. Every type has the layout
// of PyClrObject, the shared deallocation, hash and comparison of wrapped
// objects, no public constructor (tp_init refuses), and no flags: it cannot be
// subclassed and takes no part in garbage collection. The type object is made at
// compile time (constinit), so that loading the module runs no code for it.
struct PyGnTypeLayout {
    const char* name;  // the full dotted name
    PyTypeObject* base;
    newfunc create;
    PyMethodDef* methods;
    PyGetSetDef* properties = nullptr;
    PySequenceMethods* sequence = nullptr;
    PyMappingMethods* mapping = nullptr;
    getiterfunc iterate = nullptr;
    iternextfunc next = nullptr;
};
constexpr PyTypeObject fn_pygn_make_type(const PyGnTypeLayout& layout) {
    PyTypeObject type = fn_make_wrapper_type({
        .name = layout.name,
        .value_type = false,
        .methods = layout.methods,
        .properties = layout.properties,
        .base = layout.base,
        .init = nullptr,
        .create = layout.create,
        .sequence = layout.sequence,
        .mapping = layout.mapping,
        .iterate = layout.iterate,
    });
    // A generic wrapper shows the default repr, may be its own iterator, and
    // allocates as every static type does.
    type.tp_repr = nullptr;
    type.tp_iternext = layout.next;
    type.tp_alloc = PyType_GenericAlloc;
    return type;
}

// The creation slot: the validity check, then a new instance with a null
// handle; NULL with the error set.
PyObject* fn_pygn_new_instance(PyTypeObject* type, bool (*invalidate)());
