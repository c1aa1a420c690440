// The parts of the generic wrapper types that the generated sources share:
// the static type object of one kind and element id, its creation slot, and
// the raising form of a validity record.
#pragma once

#include <Python.h>

#include "objects/py_clr_object.h"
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
    PyTypeObject type = {PyVarObject_HEAD_INIT(nullptr, 0)};
    type.tp_name = layout.name;
    type.tp_basicsize = sizeof(PyClrObject);
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    type.tp_dealloc = wrapClrObject_tp_dealloc;
    type.tp_hash = wrapClrObject_hash;
    type.tp_richcompare = wrapClrObject_tp_richcompare;
    type.tp_as_sequence = layout.sequence;
    type.tp_as_mapping = layout.mapping;
    type.tp_iter = layout.iterate;
    type.tp_iternext = layout.next;
    type.tp_methods = layout.methods;
    type.tp_getset = layout.properties;
    type.tp_base = layout.base;
    type.tp_init = wrapClrObject_tp_init_fault;
    type.tp_alloc = PyType_GenericAlloc;
    type.tp_new = layout.create;
    return type;
}

// The record getter of a generic wrapper type.
using PyGnRecordFn = const PyHostState& (*)();

// Builds the record on first use and raises from it: true with the TypeError
// set when the wrapper cannot be used (MemoryError when the record could not
// be built), false when it can.
bool fn_pygn_raise_if_invalid(PyGnRecordFn record) noexcept;

// The creation slot: the validity check, then a new instance with a null
// handle; NULL with the error set.
PyObject* fn_pygn_new_instance(PyTypeObject* type, bool (*invalidate)()) noexcept;
