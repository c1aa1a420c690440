/*
 * Tests whether an object counts as an integer: an exact int passes, bool and non-ints fail, and
 * int subclasses get an enum instance test.
 */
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
    return PyShImport_IsInstance(object, "enum", PyWrpIdTypeName_EnumType);
}
