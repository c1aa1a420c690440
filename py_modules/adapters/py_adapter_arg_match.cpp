#include "adapters/py_adapter_arg_match.h"

#include "list_rules/py_list_rules.h"
#include "objects/py_clr_object.h"
#include "objects/py_type_markers.h"
#include "runtime/py_errors.h"

namespace {

// The wrapper's handle into the record; false with ValueError for a wrapper
// made without one, which must not pass for None.
bool take_handle(PyObject* object, uint32_t kind, VariantArg* arg) {
    void* handle = fn_require_handle(object);
    if (handle == nullptr) return false;
    arg->kind = kind;
    arg->value = handle;
    return true;
}

constexpr uint32_t kManagedObject = 0;
constexpr uint32_t kPythonList = 2;
constexpr uint32_t kPythonSequence = 3;

// The class adapters' rule for plain Python objects unless they give their own.
int list_or_sequence_kind(PyObject* object) {
    if (PyList_Check(object)) return kPythonList;
    return fn_is_sized_sequence(object) ? kPythonSequence : 0;
}

int converted(VariantArg* arg, uint32_t kind, void* value) {
    arg->kind = kind;
    arg->value = value;
    return 1;
}

// A plain Python object: as itself under the adapter's kind, or refused.
int convert_python_object(PyObject* object, VariantArg* arg, const PyInterfaceAdapterArg& adapter) {
    const uint32_t kind = adapter.python_kind != nullptr ? adapter.python_kind(object) : 0;
    if (kind == 0) return fn_refuse_build_value(object, adapter.interface_name);
    arg->kind = kind;
    arg->value = object;
    return 1;
}

}  // namespace

int fn_conv_interface_adapter_arg(PyObject* object, VariantArg* arg, const PyInterfaceAdapterArg& adapter) {
    if (object == Py_None) {
        arg->kind = 0;
        arg->value = nullptr;
        return 1;
    }
    int layout_kind = 0;
    const bool listed = Py_TYPE(object) == adapter.type ||
                        (fn_is_this_module_clr_instance(object, &layout_kind) &&
                         fn_contains_additional_ifc_markattr(object, adapter.type));
    if (listed) return take_handle(object, static_cast<uint32_t>(layout_kind), arg) ? 1 : 0;
    VariantArg wrapped{0, nullptr};
    if (!fn_conv_py_obj_to_clr_gen_not_null_handle(object, &wrapped)) {
        return convert_python_object(object, arg, adapter);
    }
    if (!take_handle(object, wrapped.kind, &wrapped)) return 0;
    if (adapter.invalidate()) return 0;
    const int32_t assignable = adapter.is_assignable(&wrapped);
    if (PyErr_Occurred()) return 0;
    if (assignable == 0) return fn_refuse_build_value(object, adapter.interface_name);
    *arg = wrapped;
    return 1;
}

int fn_conv_class_adapter_arg(PyObject* object, VariantArg* arg, const PyClassAdapterArg& adapter) {
    if (object == Py_None) return converted(arg, kManagedObject, nullptr);
    if (PyObject_TypeCheck(object, adapter.type)) {
        void* handle = fn_require_handle(object);
        return handle == nullptr ? 0 : converted(arg, kManagedObject, handle);
    }
    void* handle = nullptr;
    if (fn_conv_py_obj_to_clr_refobj_not_null_handle(object, &handle)) {
        // A wrapped managed object is the managed side's to accept; it is
        // never taken for a Python sequence.
        if (handle == nullptr) {
            fn_require_handle(object);  // raises ValueError: the wrapper holds no managed object
            return 0;
        }
        if (adapter.invalidate()) return 0;
        const int32_t assignable = adapter.is_assignable(handle);
        if (PyErr_Occurred()) return 0;
        if (assignable != 0) return converted(arg, kManagedObject, handle);
    } else {
        const int kind = adapter.python_kind != nullptr ? adapter.python_kind(object) : list_or_sequence_kind(object);
        if (kind < 0) return 0;
        if (kind > 0) return converted(arg, static_cast<uint32_t>(kind), object);
    }
    return fn_refuse_object(object, adapter.refusal);
}
