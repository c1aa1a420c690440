// Iteration over a managed enumerable of one element type: each call asks
// for a fresh managed enumerator and wraps it in the iterator type of the
// same element id (or the registered type of the enumerator's runtime type).
#pragma once

#include <Python.h>

#include <cstdint>

#include "exchange_host.h"
#include "objects/py_arg_records.h"
#include "objects/py_types_map.h"
#include "generic/pygn_support.h"

template <class Host, PyTypeObject* IterType>
struct PyGnIterable {
    // The tp_iter slot. None when the enumerable gives no enumerator, which
    // the interpreter then refuses as a non-iterator.
    static PyObject* iter(PyObject* self) {
        return fn_py_guard<PyObject*>(nullptr, [&]() -> PyObject* {
            void* handle = fn_require_handle(self);
            if (handle == nullptr) return nullptr;
            PyObjectOutArg enumerator{nullptr, 0};
            if (Host::get_instance().get_enumerator(handle, &enumerator) < 0) {
                if (enumerator.handle != nullptr) ExchangeHost::get_instance().free_instance(enumerator.handle);
                return fn_pygn_unexpected_status(-1);
            }
            return fn_conv_clr_ifcimpl_to_py_ifcimpl(enumerator, IterType);
        });
    }
};
