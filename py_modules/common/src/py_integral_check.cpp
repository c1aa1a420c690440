/*
 * Decides whether an object counts as a plain integer. Exact ints pass, while bool and non-ints
 * fail. Other int subclasses pass only when an instance check against the type fetched from the
 * enum module succeeds.
 */
#include "py_integral_check.h"

#include "py_errors.h"
#include "py_interned_ids.h"

namespace {

// enum.EnumType, fetched afresh on every use (new reference, or null with an
// ImportError chained to what went wrong).
PyObject* import_enum_type() noexcept {
    static const char k_module_name[] = "enum";
    // The interned names are created lazily if this one does not exist yet.
    if (PyWrpIdTypeName_EnumType == nullptr && fn_intern_identifiers() != 0) {
        return nullptr;
    }
    PyObject* module = PyImport_ImportModule(k_module_name);
    if (module == nullptr) {
        PyShlErr_ChainFormat(PyExc_ImportError,
                             "Unable to import the specified module %s. The module not found or errors occurred "
                             "while initializing it.",
                             k_module_name);
        return nullptr;
    }
    PyObject* enum_type = PyObject_GetAttr(module, PyWrpIdTypeName_EnumType);
    // The attribute holds its own reference, so the module can be released at once.
    Py_DECREF(module);
    if (enum_type == nullptr) {
        PyShlErr_ChainFormat(PyExc_ImportError,
                             "Unable to import the specified type %U from the module %s. The type not found or "
                             "errors occurred while initializing it.",
                             PyWrpIdTypeName_EnumType, k_module_name);
    }
    return enum_type;
}

} // namespace

int PyShLong_Check(PyObject* object) noexcept {
    if (PyLong_CheckExact(object)) {
        return 1;
    }
    // bool is an int subclass, so it has to be excluded explicitly: True gives 0.
    if (PyBool_Check(object) || !PyLong_Check(object)) {
        return 0;
    }
    PyObject* enum_type = import_enum_type();
    if (enum_type == nullptr) {
        return -1;
    }
    // The instance check's 1, 0 or -1 is returned as it stands, with the type reference released
    // first.
    const int is_enum_instance = PyObject_IsInstance(object, enum_type);
    Py_DECREF(enum_type);
    return is_enum_instance;
}
