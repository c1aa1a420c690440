#include "generic/pygn_type_support.h"

#include "objects/py_clr_object.h"

// Creates a generic wrapper instance only after the type's own check passes, starting its handle
// at null.
PyObject* fn_pygn_new_instance(PyTypeObject* type, bool (*invalidate)()) {
    if (invalidate()) return nullptr;
    PyObject* instance = PyType_GenericNew(type, nullptr, nullptr);
    if (instance != nullptr) reinterpret_cast<PyClrObject*>(instance)->handle = nullptr;
    return instance;
}
