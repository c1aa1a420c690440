/*
 * Wraps a managed handle in a new object of the given type; if allocation fails, it frees the
 * handle and returns NULL.
 */
#include "adapters/py_adapter_instances.h"

#include "exchange_host.h"
#include "objects/py_clr_object.h"

PyObject* fn_new_adapter_instance(PyTypeObject* type, void* handle) {
    PyObject* instance = type->tp_new(type, nullptr, nullptr);
    if (instance == nullptr) {
        // No object owns the handle yet, so it would leak if it were not freed here.
        if (handle != nullptr) ExchangeHost::get_instance().free_instance(handle);
        return nullptr;
    }
    reinterpret_cast<PyClrObject*>(instance)->handle = handle;
    return instance;
}
