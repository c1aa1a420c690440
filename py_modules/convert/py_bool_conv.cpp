/*
 * Converts booleans: arguments must be exact bool objects, while the read callback takes any
 * object by its truth value.
 */
#include "convert/py_bool_conv.h"

#include "runtime/py_errors.h"

int fn_conv_py_bool_to_clr_bool(PyObject* object, bool* target) {
    if (!PyBool_Check(object)) {
        return fn_refuse_object(object, "can't build bool from '%s'");
    }
    *target = object == Py_True;
    return 1;
}

extern "C" {

bool fn_read_py_bool(PyObject* object) {
    return PyObject_IsTrue(object) != 0;
}

PyObject* fn_write_py_bool(unsigned char value) {
    return PyBool_FromLong(value);
}

} // extern "C"
