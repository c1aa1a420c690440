/*
 * Shared steps behind the wrapper types' cast members. They turn status codes and out handles from
 * the managed host into Python results, and they read cast arguments. A step either wraps a handle
 * in a new instance, builds a cast result through the ostrel.ulvasa factory, or frees the handle
 * with release_handle before failing. Factories of sibling modules are reached through pointers
 * that are checked for null on each call.
 */
#include "objects/py_wrapper_casts.h"

#include "exchange_host.h"
#include "objects/py_clr_object.h"
#include "siblings/py_sibling_links.h"

namespace {

void release_handle(void* handle) {
    if (handle != nullptr) ExchangeHost::get_instance().free_instance(handle);
}

// The cast-result factory of ostrel.ulvasa; TypeError when it was never linked.
PyObject* new_cast_result(int32_t code, PyObject* value) {
    // The pointer is null until the sibling module is linked, so it is checked on every call.
    if (PyShCastOpResult_New == nullptr) {
        PyErr_SetString(PyExc_TypeError, "the cast results of ostrel.ulvasa are not available");
        return nullptr;
    }
    return PyShCastOpResult_New(code, value);
}

}  // namespace

namespace wrapper_casts {

PyObject* type_result(int32_t status, void* type_handle) {
    if (status == 0 && PyErr_Occurred()) return nullptr;
    if (wrpPyl_convcaps_clr_to_py_C08ECFAB_Type == nullptr) {
        release_handle(type_handle);
        PyErr_SetString(PyExc_TypeError, "the reflection types of ostrel.morvel are not available");
        return nullptr;
    }
    return wrpPyl_convcaps_clr_to_py_C08ECFAB_Type(type_handle);
}

int cast_source(PyObject* object, VariantArg* arg, bool none_allowed) {
    if (object == Py_None) {
        // A disallowed None gives 0 without an error, which callers read as not castable; an
        // allowed None becomes kind 0 with a null value.
        if (!none_allowed) return 0;
        arg->kind = 0;
        arg->value = nullptr;
        return 1;
    }
    if (!fn_conv_py_obj_to_clr_gen_not_null_handle(object, arg)) return 0;
    // A converted wrapper must still hold a live handle; otherwise the result is -1.
    return fn_require_handle(object) != nullptr ? 1 : -1;
}

PyObject* not_castable() { return new_cast_result(0, nullptr); }

PyObject* cast_result(PyTypeObject* type, int32_t code, void* handle) {
    if (code == 0) {
        release_handle(handle);  // a managed side that wrote a handle anyway gets it back
        return not_castable();
    }
    // Code -1 counts as failure only when an exception is pending; otherwise it is passed on as a
    // result code.
    if (code == -1 && PyErr_Occurred()) {
        release_handle(handle);
        return nullptr;
    }
    // A success code with no out handle gives a result whose value is None.
    if (handle == nullptr) return new_cast_result(code, Py_None);
    PyObject* instance = fn_new_wrapper_instance(type, handle);
    // A wrap that fails without an exception still gives a result carrying the code and no value.
    if (instance == nullptr) return PyErr_Occurred() ? nullptr : new_cast_result(code, nullptr);
    PyObject* result = new_cast_result(code, instance);
    Py_DECREF(instance);
    return result;
}

PyObject* reinterpret_refused(PyTypeObject* type, PyObject* object) {
    PyErr_Format(PyExc_TypeError, "cannot convert from  '%.100s' to '%.100s'", Py_TYPE(object)->tp_name,
                 type->tp_name);
    return nullptr;
}

bool reinterpret_source(PyObject* object, void** handle) {
    if (wrpPyl_trancaps_py_to_clr_359C4ED8_Object != nullptr &&
        wrpPyl_trancaps_py_to_clr_359C4ED8_Object(object, handle) != 0) {
        return true;
    }
    // Any error from the converter is cleared so that the TypeError below is the one raised.
    PyErr_Clear();
    PyErr_Format(PyExc_TypeError, "_reinterpret_obj() expects a .Net Object argument, got a %.100s object",
                 Py_TYPE(object)->tp_name);
    return false;
}

PyObject* reinterpret_result(PyTypeObject* type, int32_t status, void* handle) {
    if (status == 0 && PyErr_Occurred()) {
        release_handle(handle);
        return nullptr;
    }
    // A successful call that writes no handle yields None.
    if (handle == nullptr) Py_RETURN_NONE;
    return fn_new_wrapper_instance(type, handle);
}

}  // namespace wrapper_casts
