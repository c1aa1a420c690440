/*
 * Supplies the slot functions of wrapper types whose instances hold a managed handle, in two
 * variants: reference objects and structs. The two differ only in the ExchangeHost or ObjectHost
 * member that each helper is handed as a member-function pointer. The dealloc slot function also
 * serves as the layout tag: an instance counts as one of this module's wrappers exactly when its
 * type's tp_dealloc is one of the two. The type's host marker then tells objects (None) from
 * structs (Ellipsis). The converters follow the "O&" convention, returning 0 without an error set
 * for objects they refuse.
 */
#include "objects/py_clr_object.h"

#include "exchange_host.h"
#include "object_host.h"
#include "runtime/py_interned_ids.h"
#include "siblings/py_sibling_links.h"
#include "objects/py_type_markers.h"

namespace {

PyClrObject* as_clr(PyObject* self) { return reinterpret_cast<PyClrObject*>(self); }

void release(PyObject* self, void (*ExchangeHost::*free_handle)(void*)) {
    PyClrObject* wrapper = as_clr(self);
    // The handle is freed once and cleared before tp_free; a wrapper made without a managed object
    // frees nothing.
    if (wrapper->handle != nullptr) {
        (ExchangeHost::get_instance().*free_handle)(wrapper->handle);
        wrapper->handle = nullptr;
    }
    Py_TYPE(self)->tp_free(self);
}

Py_hash_t hash_of(PyObject* self, int32_t (*ObjectHost::*get_hash)(void*)) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    const int32_t code = (ObjectHost::get_instance().*get_hash)(handle);
    if (PyErr_Occurred()) return -1;
    // Python reserves -1 for a failing hash, so a managed code of -1 becomes -2; any other code is
    // kept, for example 17 stays 17.
    return code == -1 ? -2 : static_cast<Py_hash_t>(code);
}

PyObject* compare(PyObject* self, PyObject* other, int op,
                  uint8_t (*ObjectHost::*equals)(void*, const VariantArg*)) {
    // Only equality is defined; an ordering returns NotImplemented, so the interpreter tries the
    // other operand or raises TypeError.
    if (op != Py_EQ && op != Py_NE) Py_RETURN_NOTIMPLEMENTED;
    if (self == other) return op == Py_EQ ? Py_True : Py_False;
    if (as_clr(self)->handle == nullptr) Py_RETURN_NOTIMPLEMENTED;  // no managed object: identity decides
    VariantArg arg{};
    // None converts to a null value of kind 0 and so reaches the managed equals; a non-wrapper is
    // refused and the comparison is left to the other side.
    if (!fn_conv_py_obj_to_clr_gen_handle(other, &arg)) Py_RETURN_NOTIMPLEMENTED;
    if (arg.value == nullptr && other != Py_None) Py_RETURN_NOTIMPLEMENTED;  // a wrapper without a managed object
    const bool equal = (ObjectHost::get_instance().*equals)(as_clr(self)->handle, &arg) != 0;
    if (PyErr_Occurred()) return nullptr;
    return (op == Py_EQ) == equal ? Py_True : Py_False;
}

// The managed text; the fallback "<type object at address>" when the managed
// side gives none without an error. An error pending on entry (the slot can be
// reached while an exception is being reported) survives the call.
PyObject* text_of(PyObject* self, int32_t (*ObjectHost::*to_string)(void*, void**)) {
    // The pending exception is taken out so the managed call runs with no error set; an error the
    // call itself raises is then written as unraisable before the held one is put back.
    PyObject* held = PyErr_GetRaisedException();
    void* text = nullptr;
    PyObject* result = nullptr;
    if (as_clr(self)->handle == nullptr) {  // made without a managed object: the interpreter's own text
        result = PyUnicode_FromFormat("<%s object at %p>", Py_TYPE(self)->tp_name, self);
    } else if ((ObjectHost::get_instance().*to_string)(as_clr(self)->handle, &text) == 1) {
        result = static_cast<PyObject*>(text);
    } else if (!PyErr_Occurred()) {
        result = PyUnicode_FromFormat("<%s object at %p>", Py_TYPE(self)->tp_name, self);
    }
    if (held != nullptr) {
        if (PyErr_Occurred()) PyErr_WriteUnraisable(PyWrpIdTraceBack_FormatExceptionWarning);
        PyErr_SetRaisedException(held);
    }
    return result;
}

PyObject* type_of(PyObject* self, int32_t (*ObjectHost::*get_type)(void*, void**)) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    void* type_handle = nullptr;
    // Only a 0 result with an error set fails; a 0 without one goes on with whatever type_handle
    // holds.
    if ((ObjectHost::get_instance().*get_type)(handle, &type_handle) == 0 && PyErr_Occurred()) {
        return nullptr;
    }
    if (wrpPyl_convcaps_clr_to_py_C08ECFAB_Type == nullptr) {
        // The reflection module was never linked: nothing can own the handle.
        if (type_handle != nullptr) ExchangeHost::get_instance().free_instance(type_handle);
        PyErr_SetString(PyExc_TypeError, "the reflection types of ostrel.morvel are not available");
        return nullptr;
    }
    return wrpPyl_convcaps_clr_to_py_C08ECFAB_Type(type_handle);
}

}  // namespace

void wrapClrObject_tp_dealloc(PyObject* self) { release(self, &ExchangeHost::free_instance); }
void wrapClrStruct_tp_dealloc(PyObject* self) { release(self, &ExchangeHost::free_struct); }

Py_hash_t wrapClrObject_hash(PyObject* self) { return hash_of(self, &ObjectHost::get_hash_code_of_obj); }
Py_hash_t wrapClrStruct_hash(PyObject* self) { return hash_of(self, &ObjectHost::get_hash_code_of_stc); }

PyObject* wrapClrObject_tp_richcompare(PyObject* self, PyObject* other, int op) {
    return compare(self, other, op, &ObjectHost::equals_of_obj);
}
PyObject* wrapClrStruct_tp_richcompare(PyObject* self, PyObject* other, int op) {
    return compare(self, other, op, &ObjectHost::equals_of_stc);
}

PyObject* wrapClrObject_str(PyObject* self) { return text_of(self, &ObjectHost::to_string_of_obj); }
PyObject* wrapClrStruct_str(PyObject* self) { return text_of(self, &ObjectHost::to_string_of_stc); }

int wrapClrObject_tp_init_fault(PyObject*, PyObject*, PyObject*) {
    PyErr_SetString(PyExc_TypeError, "type has no available constructor");
    return -1;
}

PyObject* wrapClrObject_get_type(PyObject* self, PyObject*) { return type_of(self, &ObjectHost::get_obj_type); }
PyObject* wrapClrStruct_get_type(PyObject* self, PyObject*) { return type_of(self, &ObjectHost::get_stc_type); }

bool fn_is_this_module_clr_instance(PyObject* object, int* kind) {
    const destructor dealloc = Py_TYPE(object)->tp_dealloc;
    // Subtypes that inherit the dealloc slot match as well; kind 0 is the object layout and 1 the
    // struct layout.
    if (dealloc == wrapClrObject_tp_dealloc) {
        *kind = 0;
        return true;
    }
    if (dealloc == wrapClrStruct_tp_dealloc) {
        *kind = 1;
        return true;
    }
    return false;
}

bool fn_is_this_module_clr_object(PyObject* object) { return Py_TYPE(object)->tp_dealloc == wrapClrObject_tp_dealloc; }

bool fn_is_instance_has_host_markattr(PyObject* object, int* kind) {
    int layout_kind = 0;
    if (!fn_is_this_module_clr_instance(object, &layout_kind)) return false;
    PyObject* marker = fn_type_host_markattr(Py_TYPE(object));
    // Here the kind comes from the type's marker, not from the dealloc layout.
    if (marker == Py_None) {
        *kind = 0;
        return true;
    }
    if (marker == Py_Ellipsis) {
        *kind = 1;
        return true;
    }
    return false;
}

bool fn_is_refobj_has_host_markattr(PyObject* object) {
    int kind = 0;
    return fn_is_instance_has_host_markattr(object, &kind) && kind == 0;
}

bool fn_managed_source(PyObject* object, VariantArg* source) {
    int kind = 0;
    if (!fn_is_this_module_clr_instance(object, &kind)) return false;
    void* handle = as_clr(object)->handle;
    if (handle == nullptr) return false;
    // Unlike the converters, the kind here is the dealloc layout, and a null handle is refused.
    source->kind = static_cast<uint32_t>(kind);
    source->value = handle;
    return true;
}

int fn_conv_py_obj_to_clr_refobj_not_null_handle(PyObject* object, void** handle) {
    // Types marked Ellipsis and non-wrappers return 0 with no error set; a wrapper without a
    // managed object passes with a null handle.
    if (!fn_is_refobj_has_host_markattr(object)) return 0;
    *handle = as_clr(object)->handle;
    return 1;
}

int fn_conv_py_obj_to_clr_gen_not_null_handle(PyObject* object, VariantArg* arg) {
    int kind = 0;
    if (!fn_is_instance_has_host_markattr(object, &kind)) return 0;
    arg->kind = static_cast<uint32_t>(kind);
    arg->value = as_clr(object)->handle;
    return 1;
}

int fn_conv_py_obj_to_clr_gen_handle(PyObject* object, VariantArg* arg) {
    if (object == Py_None) {
        arg->kind = 0;
        arg->value = nullptr;
        return 1;
    }
    return fn_conv_py_obj_to_clr_gen_not_null_handle(object, arg);
}

PyObject* fn_new_wrapper_instance(PyTypeObject* type, void* handle) {
    // tp_new runs with no arguments; from here the handle belongs to the new wrapper, and it is
    // freed if no wrapper can be made.
    PyObject* instance = type->tp_new(type, nullptr, nullptr);
    if (instance == nullptr) {
        if (handle != nullptr) ExchangeHost::get_instance().free_instance(handle);
        return nullptr;
    }
    as_clr(instance)->handle = handle;
    return instance;
}

void* fn_require_handle(PyObject* self) {
    void* handle = as_clr(self)->handle;
    // The null return with ValueError set lets the slots above return at once.
    if (handle == nullptr) PyErr_SetString(PyExc_ValueError, "the wrapper holds no managed object");
    return handle;
}
