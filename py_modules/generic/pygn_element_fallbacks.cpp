/*
 * Fallback element conversions. A provisional result becomes the wrapper of its handle's type, or
 * None for a null handle. Every unused conversion raises TypeError, and an unused handle result
 * first frees the managed instance it was handed.
 */
#include "generic/pygn_element_fallbacks.h"

#include "exchange_host.h"
#include "objects/py_types_map.h"

namespace {

// Returns 0, the failure value of an "O&" converter, with a TypeError that names the Python type.
int refuse_unused(PyObject* object) {
    PyErr_Format(PyExc_TypeError, "elements cannot be built from '%s' here", Py_TYPE(object)->tp_name);
    return 0;
}

PyObject* no_result() {
    PyErr_SetString(PyExc_TypeError, "elements cannot be read here");
    return nullptr;
}

}  // namespace

PyObject* fn_pygn_provisional_interface_result(const PyObjectOutArg& out) {
    if (out.handle == nullptr) Py_RETURN_NONE;
    return fn_write_py_tpo(out.handle, out.type_id);
}

int fn_pygn_unused_variant_arg(PyObject* object, VariantArg*) { return refuse_unused(object); }

int fn_pygn_unused_handle_arg(PyObject* object, void**) { return refuse_unused(object); }

int fn_pygn_unused_enum_arg(PyObject* object, int32_t*) { return refuse_unused(object); }

PyObject* fn_pygn_unused_interface_result(const PyObjectOutArg& out) { return fn_pygn_unused_handle_result(out.handle); }

// The handle is freed through ExchangeHost before the refusal, so a refused element does not keep
// its managed instance alive.
PyObject* fn_pygn_unused_handle_result(void* handle) {
    if (handle != nullptr) ExchangeHost::get_instance().free_instance(handle);
    return no_result();
}

PyObject* fn_pygn_unused_enum_result(int32_t) { return no_result(); }
