#include "generic/pygn_type_support.h"

#include "objects/py_clr_object.h"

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
