/*
 * Reads by-reference arguments from a list and writes output values back into it. The converter
 * records the list so that fn_store_parbyref_outvalue can later replace item 0 or append the
 * result.
 */
#include "convert/py_param_byref.h"

int fn_conv_py_parbyref_to_clr_parbyref(PyObject* object, PyParamByRef* target) {
    if (!PyList_CheckExact(object)) {
        PyErr_Format(PyExc_TypeError, "argument should be empty list or list contains default value, not '%.200s'",
                     Py_TYPE(object)->tp_name);
        return 0;
    }
    // The list is stored before the empty check, so even [] has a place to receive the output
    // value.
    target->list = object;
    if (PyList_GET_SIZE(object) == 0) {
        return 1;
    }
    // The converter may run Python code that changes the list, so item 0 is
    // held for the duration of the conversion.
    PyObject* item = Py_NewRef(PyList_GET_ITEM(object, 0));
    // A None item leaves the default value the caller preset in the target.
    const int converted = item == Py_None ? 1 : target->converter(item, target->target);
    Py_DECREF(item);
    return converted;
}

int fn_push_parbyref_outvalue(PyObject* list, PyObject* value) {
    if (list == nullptr || value == nullptr || !PyList_Check(list)) {
        PyErr_BadInternalCall();
        return -1;
    }
    if (PyList_GET_SIZE(list) == 0) {
        if (PyList_Append(list, value) != 0) {
            return -1;
        }
        // PyList_Append takes its own reference, so the caller's reference is dropped here to
        // complete the handover.
        Py_DECREF(value);
        return 0;
    }
    PyObject* previous = PyList_GET_ITEM(list, 0);
    PyList_SET_ITEM(list, 0, value);
    // The old item is released only after the slot holds the new value, so code run by its
    // deallocation never sees a freed item.
    Py_DECREF(previous);
    return 0;
}

int fn_store_parbyref_outvalue(const PyParamByRef& ref, PyObject* value) {
    if (value == nullptr) {
        return -1;
    }
    if (fn_push_parbyref_outvalue(ref.list, value) != 0) {
        // After a failed push the reference is still ours, so it is released here.
        Py_DECREF(value);
        return -1;
    }
    return 0;
}
