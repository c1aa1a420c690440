/*
 * Converts a Python argument for an array or array-list parameter into a kind-and-value record.
 * Checks run in a fixed order: None, the adapter's own type, wrapped managed objects, Python
 * lists, then sized sequences.
 */
#include "adapters/py_adapter_array_conv.h"

#include "objects/py_clr_object.h"
#include "adapters/py_list_semantics.h"

namespace {

constexpr uint32_t kManagedObject = 0;
constexpr uint32_t kPythonList = 2;
constexpr uint32_t kPythonSequence = 3;

int converted(VariantArg* arg, uint32_t kind, void* value) {
    arg->kind = kind;
    arg->value = value;
    return 1;
}

}  // namespace

int fn_conv_py_to_clr_array_adapter(PyObject* object, VariantArg* arg, const PyArrayAdapterArg& adapter) noexcept {
    if (object == Py_None) return converted(arg, kManagedObject, nullptr);
    if (PyObject_TypeCheck(object, adapter.type)) {
        void* handle = fn_require_handle(object);
        return handle == nullptr ? 0 : converted(arg, kManagedObject, handle);
    }
    void* handle = nullptr;
    // A wrapped managed object that the managed side refuses drops to the TypeError and never
    // reaches the list or sequence branches.
    if (fn_conv_py_obj_to_clr_refobj_not_null_handle(object, &handle)) {
        if (handle == nullptr) {
            fn_require_handle(object);  // raises ValueError: the wrapper holds no managed object
            return 0;
        }
        if (adapter.invalidate()) return 0;
        const int32_t assignable = adapter.is_assignable(handle);
        // is_assignable can set a Python error while still returning a value, so the error is
        // checked before the result is used.
        if (PyErr_Occurred()) return 0;
        if (assignable != 0) return converted(arg, kManagedObject, handle);
    } else if (PyList_Check(object)) {
        return converted(arg, kPythonList, object);
    } else if (fn_is_sized_sequence(object)) {
        return converted(arg, kPythonSequence, object);
    }
    PyErr_Format(PyExc_TypeError, "can't build %s value from '%s'", adapter.class_name, Py_TYPE(object)->tp_name);
    return 0;
}
