#include "generic/pygn_type_support.h"

#include "objects/py_clr_object.h"

PyTypeObject fn_pygn_make_type(const PyGnTypeLayout& layout) {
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

bool fn_pygn_raise_if_invalid(PyGnRecordFn record) noexcept {
    try {
        return record().raise_if_invalid();
    } catch (...) {
        PyErr_NoMemory();
        return true;
    }
}

PyObject* fn_pygn_new_instance(PyTypeObject* type, bool (*invalidate)()) noexcept {
    if (invalidate()) return nullptr;
    PyObject* instance = PyType_GenericNew(type, nullptr, nullptr);
    if (instance != nullptr) reinterpret_cast<PyClrObject*>(instance)->handle = nullptr;
    return instance;
}
