#include "convert/py_integral_check.h"

#include "runtime/py_dependency_import.h"
#include "runtime/py_interned_ids.h"

int PyShLong_Check(PyObject* object) {
    if (PyLong_CheckExact(object)) {
        return 1;
    }
    if (PyBool_Check(object) || !PyLong_Check(object)) {
        return 0;
    }
    PyObject* enum_type = PyShImport_ImportType("enum", PyWrpIdTypeName_EnumType);
    if (enum_type == nullptr) {
        return -1;
    }
    const int is_enum_instance = PyObject_IsInstance(object, enum_type);
    Py_DECREF(enum_type);
    return is_enum_instance;
}
