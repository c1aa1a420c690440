/*
 * Imports a module and returns one of its attributes, turning either kind of failure into an
 * ImportError chained to the original error.
 */
#include "py_value_type_import.h"

#include "py_errors.h"

PyObject* fn_import_value_type(const char* module_name, PyObject* type_name) noexcept {
    PyObject* module = PyImport_ImportModule(module_name);
    if (module == nullptr) {
        PyShlErr_ChainFormat(PyExc_ImportError,
                             "Unable to import the specified module %s. The module not found or errors occurred "
                             "while initializing it.",
                             module_name);
        return nullptr;
    }
    PyObject* type = PyObject_GetAttr(module, type_name);
    // The attribute keeps its own reference, so the module is released before the lookup result is
    // checked.
    Py_DECREF(module);
    if (type == nullptr) {
        PyShlErr_ChainFormat(PyExc_ImportError,
                             "Unable to import the specified type %U from the module %s. The type not found or "
                             "errors occurred while initializing it.",
                             type_name, module_name);
    }
    return type;
}
