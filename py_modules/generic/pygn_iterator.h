// A managed enumerator of one element type as a Python iterator: each step
// advances the enumerator and converts the current element in one call.
#pragma once

#include <Python.h>

#include <cstdint>

#include "generic/pygn_support.h"

template <class Host, class Element>
struct PyGnIterator {
    static PyObject* iter(PyObject* self) { return Py_NewRef(self); }

    // MoveNext: 0 the converted element, 1 StopIteration, anything else the
    // managed side's error.
    static PyObject* iternext(PyObject* self) {
        return fn_py_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            if (handle == nullptr) return nullptr;
            typename Element::Out current{};
            const int32_t status = Host::get_instance().move_next(handle, &current);
            if (status == 0) return Element::to_python(current);
            Element::release(current);
            if (status == 1) {
                PyErr_SetNone(PyExc_StopIteration);
                return nullptr;
            }
            return fn_pygn_unexpected_status(status);
        });
    }
};
