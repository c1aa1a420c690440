// _ArrayWrapper: its host, statics, argument converter, writer callback,
// Python operations and type object.
#include "adapters/py_adapter_array.h"

#include "adapters/py_adapter_arg_match.h"
#include "adapters/py_adapter_iterable.h"
#include "adapters/py_adapter_type.h"
#include "objects/py_clr_object.h"

namespace {

// The entry points of the managed class Ostrel.WrpGen.Interop.SiApiArray, bound
// on first use.
class PyHost_ph_Array : public PyManagedHost {
public:
    static PyHost_ph_Array& get_instance();

    int32_t sq_length(void* handle) const { return sq_length_(handle); }
    int32_t sq_contains(void* handle, VariantArg* value) const { return sq_contains_(handle, value); }
    int32_t sq_item(void* handle, int32_t index, PyObject** out) const { return sq_item_(handle, index, out); }
    PyObject* sq_item_nocheck(void* handle, int32_t index) const { return sq_item_nocheck_(handle, index); }
    int32_t sq_ssitem(void* handle, int32_t index, VariantArg* value) const { return sq_ssitem_(handle, index, value); }
    void sq_ssitem_nocheck(void* handle, int32_t index, VariantArg* value) const {
        sq_ssitem_nocheck_(handle, index, value);
    }
    int32_t mp_subscript(void* handle, VariantArg* source, int32_t start, int32_t count, int32_t step) const {
        return mp_subscript_(handle, source, start, count, step);
    }
    void reverse(void* handle) const { reverse_(handle); }
    void sort(void* handle, int32_t reverse) const { sort_(handle, reverse); }
    int32_t index_by(void* handle, int32_t has_start, int32_t start, int32_t has_stop, int32_t stop,
                     VariantArg* value) const {
        return index_by_(handle, has_start, start, has_stop, stop, value);
    }
    int32_t count_of(void* handle, VariantArg* value) const { return count_of_(handle, value); }
    void* create_instance_from_py_list(void* list) const { return create_instance_from_py_list_(list); }
    void* create_instance_from_py_sequence(void* sequence) const { return create_instance_from_py_sequence_(sequence); }
    int32_t btp_IsAssignable(void* handle) const { return btp_IsAssignable_(handle); }
    int32_t btp_TypeOf(void** out) const { return btp_TypeOf_(out); }
    int32_t btp_CastTo(const VariantArg* source, void** out) const { return btp_CastTo_(source, out); }
    int32_t btp_ReInterpretObj(void* handle, void** out) const { return btp_ReInterpretObj_(handle, out); }
    int32_t btp_CastAs(const VariantArg* source, void** out) const { return btp_CastAs_(source, out); }

private:
    PyHost_ph_Array();

    int32_t (*sq_length_)(void*) = nullptr;
    int32_t (*sq_contains_)(void*, VariantArg*) = nullptr;
    int32_t (*sq_item_)(void*, int32_t, PyObject**) = nullptr;
    PyObject* (*sq_item_nocheck_)(void*, int32_t) = nullptr;
    int32_t (*sq_ssitem_)(void*, int32_t, VariantArg*) = nullptr;
    void (*sq_ssitem_nocheck_)(void*, int32_t, VariantArg*) = nullptr;
    int32_t (*mp_subscript_)(void*, VariantArg*, int32_t, int32_t, int32_t) = nullptr;
    void (*reverse_)(void*) = nullptr;
    void (*sort_)(void*, int32_t) = nullptr;
    int32_t (*index_by_)(void*, int32_t, int32_t, int32_t, int32_t, VariantArg*) = nullptr;
    int32_t (*count_of_)(void*, VariantArg*) = nullptr;
    void* (*create_instance_from_py_list_)(void*) = nullptr;
    void* (*create_instance_from_py_sequence_)(void*) = nullptr;
    int32_t (*btp_IsAssignable_)(void*) = nullptr;
    int32_t (*btp_TypeOf_)(void**) = nullptr;
    int32_t (*btp_CastTo_)(const VariantArg*, void**) = nullptr;
    int32_t (*btp_ReInterpretObj_)(void*, void**) = nullptr;
    int32_t (*btp_CastAs_)(const VariantArg*, void**) = nullptr;
};

PyHost_ph_Array& PyHost_ph_Array::get_instance() {
    static PyHost_ph_Array instance;
    return instance;
}

PyHost_ph_Array::PyHost_ph_Array() : PyManagedHost("Ostrel.WrpGen.Interop.SiApiArray") {
    bind({
        entry("SqLength", sq_length_),
        entry("SqContains", sq_contains_),
        entry("SqGetItem", sq_item_),
        entry("SqGetItemNoCheck", sq_item_nocheck_),
        entry("SqSetItem", sq_ssitem_),
        entry("SqSetItemNoChek", sq_ssitem_nocheck_),
        entry("MpSetItems", mp_subscript_),
        entry("Reverse", reverse_),
        entry("Sort", sort_),
        entry("IndexBy", index_by_),
        entry("CountOf", count_of_),
        entry("CreateInstanceFromPyList", create_instance_from_py_list_),
        entry("CreateInstanceFromPySequence", create_instance_from_py_sequence_),
        entry("btp_IsAssignable", btp_IsAssignable_),
        entry("btp_TypeOf", btp_TypeOf_),
        entry("btp_CastTo", btp_CastTo_),
        entry("btp_ReInterpretObj", btp_ReInterpretObj_),
        entry("btp_CastAs", btp_CastAs_),
    });
}

}  // namespace

WRPPYE_DEFINE_ADAPTER_STATICS(array, PyHost_ph_Array, wrpPye_tyds_ArrayWrapper, Class,
                              wrpPye_bltp_iterable_is_not_valid)

namespace {

using Ops = PyArrayOps<PyHost_ph_Array>;

}  // namespace

int wrpPye_conv_py_to_clr_array(PyObject* object, VariantArg* arg) noexcept {
    static const PyClassAdapterArg adapter{
        &wrpPye_tyds_ArrayWrapper,
        wrpPye_uafn_array_invalidate,
        [](void* handle) { return PyHost_ph_Array::get_instance().btp_IsAssignable(handle); },
        "Array",
    };
    return fn_conv_class_adapter_arg(object, arg, adapter);
}

extern "C" PyObject* fn_clbk_olist_write_clr_array(void* handle) noexcept {
    return fn_new_adapter_instance(&wrpPye_tyds_ArrayWrapper, handle);
}

namespace {


int refuse_removal() {
    PyErr_SetString(PyExc_ValueError, "elements removing not supported");
    return -1;
}

}  // namespace

Py_ssize_t wrpPye_bltp_array_sq_length(PyObject* self) { return Ops::sq_length(self); }
PyObject* wrpPye_bltp_array_length(PyObject* self, void* closure) { return Ops::length_property(self, closure); }
PyObject* wrpPye_bltp_array_sq_item(PyObject* self, Py_ssize_t index) { return Ops::sq_item(self, index); }
PyObject* wrpPye_bltp_array_mp_subscript(PyObject* self, PyObject* key) { return Ops::mp_subscript(self, key); }
PyObject* wrpPye_bltp_array_sq_concat(PyObject* self, PyObject* other) { return Ops::sq_concat(self, other); }
PyObject* wrpPye_bltp_array_sq_repeat(PyObject* self, Py_ssize_t count) { return Ops::sq_repeat(self, count); }
PyObject* wrpPye_bltp_array_copy(PyObject* self, PyObject* unused) { return Ops::copy(self, unused); }
int wrpPye_bltp_array_sq_contains(PyObject* self, PyObject* value) { return Ops::sq_contains(self, value); }
PyObject* wrpPye_bltp_array_contains(PyObject* self, PyObject* value) { return Ops::contains(self, value); }
PyObject* wrpPye_bltp_array_count(PyObject* self, PyObject* value) { return Ops::count(self, value); }
PyObject* wrpPye_bltp_array_index(PyObject* self, PyObject* args) { return Ops::index(self, args); }
PyObject* wrpPye_bltp_array_sort(PyObject* self, PyObject* args, PyObject* kwargs) {
    return Ops::sort(self, args, kwargs);
}
PyObject* wrpPye_bltp_array_reverse(PyObject* self, PyObject* unused) { return Ops::reverse(self, unused); }

// An array never loses elements: a deletion is refused before anything else.
int wrpPye_bltp_array_sq_ssitem(PyObject* self, Py_ssize_t index, PyObject* value) {
    if (value == nullptr) return refuse_removal();
    void* handle = fn_require_handle(self);
    return handle == nullptr ? -1 : Ops::set_item(handle, index, value);
}

int wrpPye_bltp_array_mp_ssubscript(PyObject* self, PyObject* key, PyObject* value) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    const Py_ssize_t count = Ops::length(handle);
    if (count < 0) return -1;
    const PySubscript subscript = fn_read_subscript(key, count);
    switch (subscript.kind) {
        case PySubscriptKind::Index:
            return wrpPye_bltp_array_sq_ssitem(self, subscript.index, value);
        case PySubscriptKind::Slice:
            if (value == nullptr) return refuse_removal();
            return Ops::assign_slice(self, subscript.slice, value);
        case PySubscriptKind::Failed:
            break;
    }
    return -1;
}

namespace {

PySequenceMethods wrpPye_tysd_ArrayWrapper = {
    .sq_length = wrpPye_bltp_array_sq_length,
    .sq_concat = wrpPye_bltp_array_sq_concat,
    .sq_repeat = wrpPye_bltp_array_sq_repeat,
    .sq_item = wrpPye_bltp_array_sq_item,
    .sq_ass_item = wrpPye_bltp_array_sq_ssitem,
    .sq_contains = wrpPye_bltp_array_sq_contains,
};

PyMappingMethods wrpPye_tygd_ArrayWrapper = {
    .mp_length = wrpPye_bltp_array_sq_length,
    .mp_subscript = wrpPye_bltp_array_mp_subscript,
    .mp_ass_subscript = wrpPye_bltp_array_mp_ssubscript,
};

PyMethodDef wrpPye_tymd_ArrayWrapper[] = {
    {"index", wrpPye_bltp_array_index, METH_VARARGS, nullptr},
    {"count", wrpPye_bltp_array_count, METH_O, nullptr},
    {"sort", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(wrpPye_bltp_array_sort)),
     METH_VARARGS | METH_KEYWORDS, nullptr},
    {"reverse", wrpPye_bltp_array_reverse, METH_NOARGS, nullptr},
    {"copy", wrpPye_bltp_array_copy, METH_NOARGS, nullptr},
    {"contains", wrpPye_bltp_array_contains, METH_O, nullptr},
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
    WRPPYE_ADAPTER_CAST_METHODS(array),
    {nullptr, nullptr, 0, nullptr},
};

PyGetSetDef wrpPye_typd_ArrayWrapper[] = {
    {"length", wrpPye_bltp_array_length, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

}  // namespace

PyTypeObject wrpPye_tyds_ArrayWrapper =
    WRPPYE_ADAPTER_TYPE("_ArrayWrapper", sizeof(PyClrObject), &wrpPye_tysd_ArrayWrapper, &wrpPye_tygd_ArrayWrapper,
                        wrpPye_bltp_iterable_iter, nullptr, wrpPye_tymd_ArrayWrapper, wrpPye_typd_ArrayWrapper,
                        wrpPye_tpsb_array_tp_new);
