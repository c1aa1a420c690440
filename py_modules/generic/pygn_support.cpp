#include "generic/pygn_support.h"

#include "runtime/py_errors.h"
#include "adapters/py_list_semantics.h"

PyObject* fn_pygn_missing_element() {
    if (!PyErr_Occurred()) PyErr_SetString(PyExc_RuntimeError, "the managed side delivered no element");
    return nullptr;
}

PyObject* fn_pygn_unexpected_status(int32_t status) {
    if (!PyErr_Occurred()) PyErr_Format(PyExc_RuntimeError, "the managed operation failed (status %d)", status);
    return nullptr;
}

Py_ssize_t fn_pygn_length(int32_t count) {
    if (count >= 0) return count;
    fn_pygn_unexpected_status(count);
    return -1;
}

PyObject* fn_pygn_found_position(int32_t position) {
    if (PyErr_Occurred()) return nullptr;
    if (position < 0) {
        PyErr_SetString(PyExc_ValueError, "value is not in list");
        return nullptr;
    }
    return PyLong_FromLong(position);
}

PyObject* fn_pygn_count_result(int32_t count) {
    if (PyErr_Occurred()) return nullptr;
    return PyLong_FromLong(count);
}

bool fn_pygn_bounds_fit(Py_ssize_t start, Py_ssize_t stop) {
    return !fn_index_out_of_int32(start) && !fn_index_out_of_int32(stop);
}

bool fn_pygn_parse_sort(PyObject* args, PyObject* kwargs, int32_t* reverse) {
    static const char* keywords[] = {"key", "reverse", nullptr};
    PyObject* key = nullptr;
    int descending = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|Op:sort", const_cast<char**>(keywords), &key, &descending)) {
        return false;
    }
    if (key != nullptr && key != Py_None) {
        PyErr_SetString(PyExc_ValueError, "custom sorting key is not supported");
        return false;
    }
    *reverse = descending != 0 ? 1 : 0;
    return true;
}

bool fn_pygn_parse_pop(PyObject* args, int32_t* given, int32_t* index) {
    const Py_ssize_t count = PyTuple_GET_SIZE(args);
    if (fn_check_args_count_out_of_range(count, "pop", 0, 1)) return false;
    Py_ssize_t position = 0;
    if (!fn_conv_py_optional_to_ssize_t(args, &position) || fn_index_out_of_int32(position)) return false;
    *given = static_cast<int32_t>(count);
    *index = static_cast<int32_t>(position);
    return true;
}

PyObject* fn_pygn_pop_failed(int32_t status) {
    if (status == 1) {
        PyErr_SetString(PyExc_IndexError, "pop from empty list");
        return nullptr;
    }
    if (status == 2) {
        PyErr_SetString(PyExc_IndexError, "pop index out of range");
        return nullptr;
    }
    return fn_pygn_unexpected_status(status);
}

PyObject* fn_pygn_item_failed(int32_t status) {
    if (status == 2) {
        PyErr_SetString(PyExc_IndexError, "list index out of range");
        return nullptr;
    }
    return fn_pygn_unexpected_status(status);
}
