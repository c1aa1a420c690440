// New instances of the runtime's own static types.
#pragma once

#include <Python.h>

// A new instance of `type`, a static type that is readied here on its first use,
// allocated as its garbage-collector flag asks and with its own fields unset;
// null with the error set.
template <typename Object>
Object* fn_new_static_type_instance(PyTypeObject* type) {
    if (PyType_Ready(type) < 0) return nullptr;
    return (type->tp_flags & Py_TPFLAGS_HAVE_GC) != 0 ? PyObject_GC_New(Object, type) : PyObject_New(Object, type);
}
