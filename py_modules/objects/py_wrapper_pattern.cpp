/*
 * Implements the steps that every generated wrapper type shares. It creates instances that hold a
 * null handle, and it converts Python arguments into managed handles or variant arguments for
 * class, interface and value-type parameters. It also dispatches overloads, shapes results and
 * errors, replaces a handle when __init__ runs again, and installs static field descriptors. Each
 * converter takes a wrapper that its type alone admits straight away. Only other objects go
 * through the general conversion and then through managed_test, which runs the type's validity
 * check before the managed assignability test. fn_call_overloads tries each overload in turn and
 * gathers the parse failures into one TypeError.
 */
#include "objects/py_wrapper_pattern.h"

#include <cstring>

#include "exchange_host.h"
#include "objects/py_clr_object.h"
#include "objects/py_descriptors.h"
#include "runtime/py_errors.h"
#include "runtime/py_ref.h"
#include "objects/py_type_markers.h"

PyObject* fn_new_wrapper(PyTypeObject* type, const PyHostState& state) {
    if (state.raise_if_invalid()) return nullptr;
    PyObject* instance = type->tp_alloc(type, 0);
    // A fresh instance refers to no managed object until a constructor stores one through
    // fn_store_new_handle, which releases only a non-null earlier handle.
    if (instance != nullptr) reinterpret_cast<PyClrObject*>(instance)->handle = nullptr;
    return instance;
}

namespace {

// Refuses the conversion, naming the type without its module path: a tp_name of "a.b.Point" gives
// "Point", and a name with no dot is passed whole.
int refuse(PyObject* object, PyTypeObject* type) {
    const char* dot = std::strrchr(type->tp_name, '.');
    return fn_refuse_build_value(object, dot != nullptr ? dot + 1 : type->tp_name);
}

// The managed assignability test of a wrapper that its type alone does not admit.
template <typename Arg, typename Test>
int managed_test(PyObject* object, PyTypeObject* type, const PyHostState& (*state)(), Arg arg, Test is_assignable) {
    if (state().raise_if_invalid()) return 0;
    const int32_t assignable = is_assignable(arg);
    // A 0 from the test can mean either "not assignable" or a raised failure, so a pending error
    // is checked first and ends the conversion with 0.
    if (PyErr_Occurred()) return 0;
    return assignable != 0 ? 1 : refuse(object, type);
}

}  // namespace

int fn_conv_class_arg(PyObject* object, void** handle, PyTypeObject* type, const PyHostState& (*state)(),
                      int32_t (*is_assignable)(void* handle)) {
    if (object == Py_None) {
        *handle = nullptr;
        return 1;
    }
    // PyObject_TypeCheck also admits subtypes, whereas the interface and value-type converters
    // below compare the exact type.
    if (PyObject_TypeCheck(object, type)) {
        *handle = reinterpret_cast<PyClrObject*>(object)->handle;
        return 1;
    }
    void* candidate = nullptr;
    // Anything else must convert to a non-null managed reference; otherwise it is refused without
    // running the managed test.
    if (!fn_conv_py_obj_to_clr_refobj_not_null_handle(object, &candidate)) return refuse(object, type);
    if (!managed_test(object, type, state, candidate, is_assignable)) return 0;
    *handle = candidate;
    return 1;
}

int fn_conv_interface_arg(PyObject* object, VariantArg* arg, PyTypeObject* type, const PyHostState& (*state)(),
                          int32_t (*is_assignable)(const VariantArg* arg)) {
    if (object == Py_None) {
        *arg = VariantArg{0, nullptr};
        return 1;
    }
    if (Py_TYPE(object) == type) {
        *arg = VariantArg{0, reinterpret_cast<PyClrObject*>(object)->handle};
        return 1;
    }
    int kind = 0;
    // A wrapper of another type of this module that carries this interface's marker attribute is
    // passed with its own kind and handle, and the managed test is skipped.
    if (fn_is_this_module_clr_instance(object, &kind) && fn_contains_additional_ifc_markattr(object, type)) {
        *arg = VariantArg{static_cast<uint32_t>(kind), reinterpret_cast<PyClrObject*>(object)->handle};
        return 1;
    }
    VariantArg candidate{};
    if (!fn_conv_py_obj_to_clr_gen_not_null_handle(object, &candidate)) return refuse(object, type);
    if (!managed_test(object, type, state, &candidate, is_assignable)) return 0;
    *arg = candidate;
    return 1;
}

int fn_conv_struct_arg(PyObject* object, VariantArg* arg, PyTypeObject* type, const PyHostState& (*state)(),
                       int32_t (*is_assignable)(const VariantArg* arg)) {
    // Unlike the other converters, None is not accepted up front; it goes through the general
    // conversion. An exact wrapper is passed with kind 1, the same kind that fn_store_new_handle
    // treats as a value type.
    if (Py_TYPE(object) == type) {
        *arg = VariantArg{1, reinterpret_cast<PyClrObject*>(object)->handle};
        return 1;
    }
    VariantArg candidate{};
    if (!fn_conv_py_obj_to_clr_gen_not_null_handle(object, &candidate)) return refuse(object, type);
    if (!managed_test(object, type, state, &candidate, is_assignable)) return 0;
    *arg = candidate;
    return 1;
}

PyObject* fn_overload_parse_failed(PyObject** failure) {
    // Taking the raised exception clears it, so the next overload starts with no error pending.
    if (failure != nullptr) *failure = PyErr_GetRaisedException();
    return nullptr;
}

PyObject* fn_call_overloads(const PyOverloadFn* overloads, std::size_t count, PyObject* self, PyCallArgs& call) {
    PyRef failures;  // made when an overload first fails to parse
    // For example, with three overloads where the first two fail to parse, the third's result is
    // returned and the collected texts are dropped.
    for (std::size_t k = 0; k < count; ++k) {
        PyObject* failure = nullptr;
        PyObject* result = overloads[k](self, call, &failure);
        if (failure == nullptr) return result;  // parsed: its outcome is the group's
        PyRef text(PyObject_Str(failure));
        Py_DECREF(failure);
        if (text && !failures) failures.reset(PyList_New(static_cast<Py_ssize_t>(count)));
        // A failed str() or list allocation ends the dispatch with that error pending.
        if (!text || !failures) return nullptr;
        PyList_SET_ITEM(failures.get(), static_cast<Py_ssize_t>(k), text.release());
    }
    // The loop reaches this point only when every overload failed to parse, so every slot of the
    // list holds a text.
    PyErr_SetObject(PyExc_TypeError, failures.get());
    return nullptr;
}

// Turns an overload result into tp_init's 0 or -1, dropping the object, since __init__ returns
// nothing.
int fn_init_result(PyObject* result) {
    if (result == nullptr) return -1;
    Py_DECREF(result);
    return 0;
}

void fn_store_new_handle(PyObject* self, void* handle) {
    auto* wrapper = reinterpret_cast<PyClrObject*>(self);
    if (wrapper->handle != nullptr) {
        int kind = 0;
        // The kind tells a value-type wrapper (1) from the others, which selects the matching
        // release of the old handle.
        fn_is_this_module_clr_instance(self, &kind);
        if (kind == 1) {
            ExchangeHost::get_instance().free_struct(wrapper->handle);
        } else {
            ExchangeHost::get_instance().free_instance(wrapper->handle);
        }
    }
    wrapper->handle = handle;
}

PyObject* fn_object_result(PyObject* result) {
    if (PyErr_Occurred()) {
        Py_XDECREF(result);
        return nullptr;
    }
    // A null result with no pending error means the managed side returned null, and that becomes
    // None.
    return result != nullptr ? result : Py_NewRef(Py_None);
}

int fn_refuse_property_deletion(PyObject* self, const char* property) {
    PyErr_Format(PyExc_TypeError, "cannot delete the property '%s' of '%.100s' objects", property,
                 Py_TYPE(self)->tp_name);
    return -1;
}

int fn_add_static_fields(PyTypeObject* type, PyGetSetDef* fields, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        const PyRef descriptor(PyShDescr_NewStaticField(type, &fields[k]));
        // If a descriptor fails to build or to store, the initialization error is reported and the
        // loop stops; fields stored before it stay in the dictionary.
        if (!descriptor || PyDict_SetItemString(type->tp_dict, fields[k].name, descriptor.get()) < 0) {
            PyShlErr_TypeInitializationInternalError(import_code::kStoreStaticMember, type->tp_name, fields[k].name);
            return -1;
        }
    }
    return 0;
}

bool fn_report_state(const PyHostState& state, std::string& message) {
    // For a valid record the function returns false and leaves `message` untouched.
    if (!state.invalid) return false;
    message = state.message;
    return true;
}
