/*
 * Converts Python index arguments to Py_ssize_t; the optional form delegates to the plain one.
 */
#include "runtime/py_index_conv.h"

int fn_conv_py_obj_to_ssize_t(PyObject* o, Py_ssize_t* out) {
    if (o == nullptr || !PyIndex_Check(o)) {
        PyErr_Format(PyExc_TypeError, "argument should be integer or None, not '%.200s'",
                     o != nullptr ? Py_TYPE(o)->tp_name : "NULL");
        return 0;
    }
    // Passing OverflowError makes out-of-range values raise instead of being clipped. Because -1
    // is also a valid result, the PyErr_Occurred test is needed.
    Py_ssize_t value = PyNumber_AsSsize_t(o, PyExc_OverflowError);
    if (value == -1 && PyErr_Occurred()) {
        return 0;
    }
    *out = value;
    return 1;
}

bool fn_conv_py_optional_to_ssize_t(PyObject* args_tuple, Py_ssize_t* out) {
    if (args_tuple == nullptr || !PyTuple_Check(args_tuple)) {
        PyErr_BadInternalCall();
        return false;
    }
    if (PyTuple_GET_SIZE(args_tuple) == 0) {
        return true;
    }
    PyObject* item = PyTuple_GET_ITEM(args_tuple, 0);
    if (item == Py_None) {
        return true;
    }
    return fn_conv_py_obj_to_ssize_t(item, out) != 0;
}
