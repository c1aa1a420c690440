// The element-typed callbacks through which the managed side reads the items
// of Python lists, sequences and iterators handed over where it expects an
// array or enumerable: each fetches one item and converts it, with the
// element type's converter, into the record the managed side supplied. They
// never clear the Python error: the managed side reads the status and
// decides what to do with the pending error.
#pragma once

#include <Python.h>

#include <cstdint>

#include "generic/pygn_elements.h"
#include "generic/pygn_support.h"

namespace pygn_callback {

// -2 for a pending IndexError (or subclass), -1 for anything else.
inline int32_t fetch_failed() { return PyErr_ExceptionMatches(PyExc_IndexError) ? -2 : -1; }

// Item `index` of a list, held by us while it is converted, since a
// converter may run Python code that changes the list. The list keeps the
// item (and any view borrowed from it) alive afterwards. NULL when out of
// range (IndexError) or when `list` is no list.
inline PyObject* list_item(PyObject* list, int32_t index) {
    PyObject* item = PyList_GetItem(list, index);
    return item == nullptr ? nullptr : Py_NewRef(item);
}

}  // namespace pygn_callback

// List item reader: 0 the element is in `out`; -2 index out of range
// (IndexError pending); -1 any other failure (its error pending). Negative
// indices are out of range here.
template <class Element>
struct PyGnPyListCallback {
    static int32_t get_item(PyObject* list, int32_t index, typename Element::Callback* out) {
        return fn_py_guard<int32_t>(-1, [&]() -> int32_t {
            PyObject* item = pygn_callback::list_item(list, index);
            if (item == nullptr) return pygn_callback::fetch_failed();
            const int converted = Element::to_callback(item, out);
            Py_DECREF(item);
            return converted ? 0 : -1;
        });
    }
};

// Sequence item reader: as the list reader, the sequence's own item access
// deciding (a negative index counts from the end); on success the item's new
// reference goes to the managed side through `holder`.
template <class Element>
struct PyGnPySeqCallback {
    static int32_t get_item(PyObject* sequence, int32_t index, PyObject** holder,
                            typename Element::Callback* out) {
        return fn_py_guard<int32_t>(-1, [&]() -> int32_t {
            PyObject* item = PySequence_GetItem(sequence, index);
            if (item == nullptr) return pygn_callback::fetch_failed();
            if (!Element::to_callback(item, out)) {
                Py_DECREF(item);
                return -1;
            }
            *holder = item;
            return 0;
        });
    }
};

// Iterator stepper: 0 converted (the item's reference handed out through
// `holder`), 1 exhausted, 2 a failure with its error pending.
template <class Element>
struct PyGnPyIterCallback {
    static int32_t iter_next(PyObject* iterator, PyObject** holder, typename Element::Callback* out) {
        return fn_py_guard<int32_t>(2, [&]() -> int32_t {
            PyObject* item = PyIter_Next(iterator);
            if (item == nullptr) return PyErr_Occurred() ? 2 : 1;
            if (!Element::to_callback(item, out)) {
                Py_DECREF(item);
                return 2;
            }
            *holder = item;
            return 0;
        });
    }
};

// Byte[] items also take a buffer view into the caller's storage; the
// managed side releases it whenever `out->has_buffer` is set, failure or not.
template <>
struct PyGnPyListCallback<PyGnBytesElement> {
    static int32_t get_item(PyObject* list, int32_t index, Py_buffer* view, PyBytesArg* out) {
        return fn_py_guard<int32_t>(-1, [&]() -> int32_t {
            PyObject* item = pygn_callback::list_item(list, index);
            if (item == nullptr) return pygn_callback::fetch_failed();
            const int converted = PyGnBytesElement::to_callback(item, view, out);
            Py_DECREF(item);
            return converted ? 0 : -1;
        });
    }
};

template <>
struct PyGnPySeqCallback<PyGnBytesElement> {
    static int32_t get_item(PyObject* sequence, int32_t index, PyObject** holder, Py_buffer* view,
                            PyBytesArg* out) {
        return fn_py_guard<int32_t>(-1, [&]() -> int32_t {
            PyObject* item = PySequence_GetItem(sequence, index);
            if (item == nullptr) return pygn_callback::fetch_failed();
            if (!PyGnBytesElement::to_callback(item, view, out)) {
                Py_DECREF(item);
                return -1;
            }
            *holder = item;
            return 0;
        });
    }
};
