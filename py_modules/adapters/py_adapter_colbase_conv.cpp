// Creation slots and argument converters of the collection-base adapters.
#include "adapters/py_adapter_colbase.h"
#include "adapters/py_adapter_rocolbase.h"
#include "objects/py_clr_object.h"
#include "adapters/py_list_semantics.h"

namespace {

// Holds what convert needs for one adapter: the type object, the raising check, the managed
// assignability test and the managed name used in the TypeError.
struct CollectionBaseArg {
    PyTypeObject* type;
    bool (*invalidate)();
    int32_t (*is_assignable)(void* handle);
    const char* managed_name;
};

// Always returns 0, the converter's failure value, after setting for example "can't build
// CollectionBase value from 'int'".
int refuse(PyObject* object, const CollectionBaseArg& adapter) {
    PyErr_Format(PyExc_TypeError, "can't build %s value from '%s'", adapter.managed_name, Py_TYPE(object)->tp_name);
    return 0;
}

// The order of checks matters: None, then an adapter instance, then any wrapped managed object,
// and only then Python lists and sequences. Kind 0 carries a managed handle or null, kind 2 a
// Python list and kind 3 another sized sequence. For kinds 2 and 3, the Python object itself is
// the value.
int convert(PyObject* object, VariantArg* arg, const CollectionBaseArg& adapter) {
    if (object == Py_None) {
        arg->kind = 0;
        arg->value = nullptr;
        return 1;
    }
    if (PyObject_TypeCheck(object, adapter.type)) {
        // An adapter instance with no managed object fails here, with the error that
        // fn_require_handle sets.
        void* handle = fn_require_handle(object);
        if (handle == nullptr) return 0;
        arg->kind = 0;
        arg->value = handle;
        return 1;
    }
    void* handle = nullptr;
    if (fn_conv_py_obj_to_clr_refobj_not_null_handle(object, &handle)) {
        // A wrapped managed object is the managed side's to accept; it is
        // never taken for a Python sequence.
        if (handle == nullptr) return fn_require_handle(object) != nullptr;
        // The validity check runs only for wrapped objects of other types, because only they need
        // the managed assignability test.
        if (adapter.invalidate()) return 0;
        const int32_t assignable = adapter.is_assignable(handle);
        // A set error means the managed call failed, so its result is ignored. Zero means the
        // object is not assignable, which becomes the TypeError.
        if (PyErr_Occurred()) return 0;
        if (assignable == 0) return refuse(object, adapter);
        arg->kind = 0;
        arg->value = handle;
        return 1;
    }
    // PyList_Check also accepts list subclasses, so they are sent as kind 2 too.
    if (PyList_Check(object)) {
        arg->kind = 2;
    } else if (fn_is_sized_sequence(object)) {
        arg->kind = 3;
    } else {
        return refuse(object, adapter);
    }
    arg->value = object;
    return 1;
}

}  // namespace

// Each creation slot runs its adapter's raising check before an instance is made.
PyObject* wrpPye_tpsb_colbase_tp_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    return fn_adapter_tp_new<wrpPye_uafn_colbase_invalidate>(type, args, kwargs);
}

PyObject* wrpPye_tpsb_rocolbase_tp_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    return fn_adapter_tp_new<wrpPye_uafn_rocolbase_invalidate>(type, args, kwargs);
}

// The static record is built on the first call. The two converters differ only in type, check,
// host and name.
int wrpPye_conv_py_to_clr_colbase(PyObject* object, VariantArg* arg) {
    static const CollectionBaseArg adapter{
        &wrpPye_tyds_ColBaseWrapper,
        wrpPye_uafn_colbase_invalidate,
        [](void* handle) { return PyHost_ph_ColBase::get_instance().btp_IsAssignable(handle); },
        "CollectionBase",
    };
    return convert(object, arg, adapter);
}

int wrpPye_conv_py_to_clr_rocolbase(PyObject* object, VariantArg* arg) {
    static const CollectionBaseArg adapter{
        &wrpPye_tyds_RoColBaseWrapper,
        wrpPye_uafn_rocolbase_invalidate,
        [](void* handle) { return PyHost_ph_RoColBase::get_instance().btp_IsAssignable(handle); },
        "ReadOnlyCollectionBase",
    };
    return convert(object, arg, adapter);
}
