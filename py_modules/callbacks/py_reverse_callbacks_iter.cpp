/*
 * Steps a Python iterator for the managed side, converting each item into a variant and handing
 * out the item's reference so the variant stays valid.
 */
#include "callbacks/py_reverse_callbacks_iter.h"

#include "convert/py_variant_conv.h"

int32_t fn_clbk_iter_next(PyObject* iterator, PyObject** item, VariantArg* value) {
    *item = nullptr;
    *value = VariantArg{0, nullptr};
    if (!PyIter_Check(iterator)) {
        PyErr_Format(PyExc_TypeError, "'%.200s' object is not an iterator", Py_TYPE(iterator)->tp_name);
        return 2;
    }
    PyObject* next = PyIter_Next(iterator);
    // PyIter_Next answers null both at exhaustion and on error; only a pending error tells them
    // apart.
    if (PyErr_Occurred()) {
        Py_XDECREF(next);
        return 2;
    }
    if (next == nullptr) return 1;
    if (!fn_conv_py_variant_to_clr_variant(next, value)) {
        Py_DECREF(next);
        *value = VariantArg{0, nullptr};
        return 2;
    }
    *item = next;
    return 0;
}
