// _ArrListWrapper: its host, statics, argument converter, writer callback,
// Python operations and type object.
#include "adapters/py_adapter_arrlist.h"

#include <climits>

#include "adapters/py_adapter_arg_match.h"
#include "adapters/py_adapter_iterable.h"
#include "adapters/py_adapter_type.h"
#include "objects/py_clr_object.h"
#include "runtime/py_errors.h"

namespace {

// The entry points of the managed class Ostrel.WrpGen.Interop.SiApiArrayList,
// bound on first use.
class PyHost_ph_ArrList : public PyManagedHost {
public:
    static PyHost_ph_ArrList& get_instance();

    int32_t sq_length(void* handle) const { return sq_length_(handle); }
    void add(void* handle, VariantArg* value) const { add_(handle, value); }
    int32_t remove(void* handle, VariantArg* value) const { return remove_(handle, value); }
    void clear(void* handle) const { clear_(handle); }
    int32_t sq_contains(void* handle, VariantArg* value) const { return sq_contains_(handle, value); }
    int32_t sq_item(void* handle, int32_t index, PyObject** out) const { return sq_item_(handle, index, out); }
    PyObject* sq_item_nocheck(void* handle, int32_t index) const { return sq_item_nocheck_(handle, index); }
    int32_t sq_ssitem(void* handle, int32_t index, VariantArg* value) const { return sq_ssitem_(handle, index, value); }
    void sq_ssitem_nocheck(void* handle, int32_t index, VariantArg* value) const {
        sq_ssitem_nocheck_(handle, index, value);
    }
    void insert(void* handle, int32_t index, VariantArg* value) const { insert_(handle, index, value); }
    int32_t remove_at(void* handle, int32_t index) const { return remove_at_(handle, index); }
    int32_t pop(void* handle, int32_t given, int32_t index, PyObject** out) const {
        return pop_(handle, given, index, out);
    }
    int32_t sq_inplace_concat(void* handle, VariantArg* source) const { return sq_inplace_concat_(handle, source); }
    void sq_inplace_repeat(void* handle, int32_t count) const { sq_inplace_repeat_(handle, count); }
    int32_t mp_subscript(void* handle, VariantArg* source, int32_t start, int32_t count, int32_t step) const {
        return mp_subscript_(handle, source, start, count, step);
    }
    void mp_remove(void* handle, int32_t start, int32_t count, int32_t step) const {
        mp_remove_(handle, start, count, step);
    }
    void reverse(void* handle) const { reverse_(handle); }
    void sort(void* handle, int32_t reverse) const { sort_(handle, reverse); }
    int32_t index_by(void* handle, int32_t has_start, int32_t start, int32_t has_stop, int32_t stop,
                     VariantArg* value) const {
        return index_by_(handle, has_start, start, has_stop, stop, value);
    }
    int32_t count_of(void* handle, VariantArg* value) const { return count_of_(handle, value); }
    void ensure_capacity(void* handle, int32_t count) const { ensure_capacity_(handle, count); }
    void* create_instance_from_py_list(void* list) const { return create_instance_from_py_list_(list); }
    void* create_instance_from_py_sequence(void* sequence) const { return create_instance_from_py_sequence_(sequence); }
    int32_t btp_IsAssignable(void* handle) const { return btp_IsAssignable_(handle); }
    int32_t btp_TypeOf(void** out) const { return btp_TypeOf_(out); }
    int32_t btp_CastTo(const VariantArg* source, void** out) const { return btp_CastTo_(source, out); }
    int32_t btp_ReInterpretObj(void* handle, void** out) const { return btp_ReInterpretObj_(handle, out); }
    int32_t btp_CastAs(const VariantArg* source, void** out) const { return btp_CastAs_(source, out); }

private:
    PyHost_ph_ArrList();

    int32_t (*sq_length_)(void*) = nullptr;
    void (*add_)(void*, VariantArg*) = nullptr;
    int32_t (*remove_)(void*, VariantArg*) = nullptr;
    void (*clear_)(void*) = nullptr;
    int32_t (*sq_contains_)(void*, VariantArg*) = nullptr;
    int32_t (*sq_item_)(void*, int32_t, PyObject**) = nullptr;
    PyObject* (*sq_item_nocheck_)(void*, int32_t) = nullptr;
    int32_t (*sq_ssitem_)(void*, int32_t, VariantArg*) = nullptr;
    void (*sq_ssitem_nocheck_)(void*, int32_t, VariantArg*) = nullptr;
    void (*insert_)(void*, int32_t, VariantArg*) = nullptr;
    int32_t (*remove_at_)(void*, int32_t) = nullptr;
    int32_t (*pop_)(void*, int32_t, int32_t, PyObject**) = nullptr;
    int32_t (*sq_inplace_concat_)(void*, VariantArg*) = nullptr;
    void (*sq_inplace_repeat_)(void*, int32_t) = nullptr;
    int32_t (*mp_subscript_)(void*, VariantArg*, int32_t, int32_t, int32_t) = nullptr;
    void (*mp_remove_)(void*, int32_t, int32_t, int32_t) = nullptr;
    void (*reverse_)(void*) = nullptr;
    void (*sort_)(void*, int32_t) = nullptr;
    int32_t (*index_by_)(void*, int32_t, int32_t, int32_t, int32_t, VariantArg*) = nullptr;
    int32_t (*count_of_)(void*, VariantArg*) = nullptr;
    void (*ensure_capacity_)(void*, int32_t) = nullptr;
    void* (*create_instance_from_py_list_)(void*) = nullptr;
    void* (*create_instance_from_py_sequence_)(void*) = nullptr;
    int32_t (*btp_IsAssignable_)(void*) = nullptr;
    int32_t (*btp_TypeOf_)(void**) = nullptr;
    int32_t (*btp_CastTo_)(const VariantArg*, void**) = nullptr;
    int32_t (*btp_ReInterpretObj_)(void*, void**) = nullptr;
    int32_t (*btp_CastAs_)(const VariantArg*, void**) = nullptr;
};

PyHost_ph_ArrList& PyHost_ph_ArrList::get_instance() {
    static PyHost_ph_ArrList instance;
    return instance;
}

PyHost_ph_ArrList::PyHost_ph_ArrList() : PyManagedHost("Ostrel.WrpGen.Interop.SiApiArrayList") {
    bind({
        entry("SqLength", sq_length_),
        entry("Add", add_),
        entry("Remove", remove_),
        entry("Clear", clear_),
        entry("SqContains", sq_contains_),
        entry("SqGetItem", sq_item_),
        entry("SqGetItemNoCheck", sq_item_nocheck_),
        entry("SqSetItem", sq_ssitem_),
        entry("SqSetItemNoChek", sq_ssitem_nocheck_),
        entry("Insert", insert_),
        entry("RemoveAt", remove_at_),
        entry("Pop", pop_),
        entry("SqInplaceConcat", sq_inplace_concat_),
        entry("SqInplaceRepeat", sq_inplace_repeat_),
        entry("MpSetItems", mp_subscript_),
        entry("MpRemoveItems", mp_remove_),
        entry("Reverse", reverse_),
        entry("Sort", sort_),
        entry("IndexBy", index_by_),
        entry("CountOf", count_of_),
        entry("EnsureCapacity", ensure_capacity_),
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

WRPPYE_DEFINE_ADAPTER_STATICS(arrlist, PyHost_ph_ArrList, wrpPye_tyds_ArrListWrapper, Class,
                              wrpPye_bltp_iterable_is_not_valid)

namespace {

using Ops = PyArrayOps<PyHost_ph_ArrList>;

const PyHost_ph_ArrList& host() { return PyHost_ph_ArrList::get_instance(); }

}  // namespace

int wrpPye_conv_py_to_clr_arrlist(PyObject* object, VariantArg* arg) noexcept {
    static const PyClassAdapterArg adapter{
        &wrpPye_tyds_ArrListWrapper,
        wrpPye_uafn_arrlist_invalidate,
        [](void* handle) { return PyHost_ph_ArrList::get_instance().btp_IsAssignable(handle); },
        "ArrayList",
    };
    return fn_conv_class_adapter_arg(object, arg, adapter);
}

extern "C" PyObject* fn_clbk_olist_write_clr_arrlist(void* handle) noexcept {
    return fn_new_adapter_instance(&wrpPye_tyds_ArrListWrapper, handle);
}

Py_ssize_t wrpPye_bltp_arrlist_sq_length(PyObject* self) { return Ops::sq_length(self); }
PyObject* wrpPye_bltp_arrlist_length(PyObject* self, void* closure) { return Ops::length_property(self, closure); }
PyObject* wrpPye_bltp_arrlist_sq_item(PyObject* self, Py_ssize_t index) { return Ops::sq_item(self, index); }
PyObject* wrpPye_bltp_arrlist_mp_subscript(PyObject* self, PyObject* key) { return Ops::mp_subscript(self, key); }
PyObject* wrpPye_bltp_arrlist_sq_concat(PyObject* self, PyObject* other) { return Ops::sq_concat(self, other); }
PyObject* wrpPye_bltp_arrlist_sq_repeat(PyObject* self, Py_ssize_t count) { return Ops::sq_repeat(self, count); }
PyObject* wrpPye_bltp_arrlist_copy(PyObject* self, PyObject* unused) { return Ops::copy(self, unused); }
int wrpPye_bltp_arrlist_sq_contains(PyObject* self, PyObject* value) { return Ops::sq_contains(self, value); }
PyObject* wrpPye_bltp_arrlist_contains(PyObject* self, PyObject* value) { return Ops::contains(self, value); }
PyObject* wrpPye_bltp_arrlist_count(PyObject* self, PyObject* value) { return Ops::count(self, value); }
PyObject* wrpPye_bltp_arrlist_index(PyObject* self, PyObject* args) { return Ops::index(self, args); }
PyObject* wrpPye_bltp_arrlist_sort(PyObject* self, PyObject* args, PyObject* kwargs) {
    return Ops::sort(self, args, kwargs);
}
PyObject* wrpPye_bltp_arrlist_reverse(PyObject* self, PyObject* unused) { return Ops::reverse(self, unused); }

namespace {

PySequenceMethods wrpPye_tysd_ArrListWrapper = {
    .sq_length = wrpPye_bltp_arrlist_sq_length,
    .sq_concat = wrpPye_bltp_arrlist_sq_concat,
    .sq_repeat = wrpPye_bltp_arrlist_sq_repeat,
    .sq_item = wrpPye_bltp_arrlist_sq_item,
    .sq_ass_item = wrpPye_bltp_arrlist_sq_ssitem,
    .sq_contains = wrpPye_bltp_arrlist_sq_contains,
    .sq_inplace_concat = wrpPye_bltp_arrlist_sq_inplace_concat,
    .sq_inplace_repeat = wrpPye_bltp_arrlist_sq_inplace_repeat,
};

PyMappingMethods wrpPye_tygd_ArrListWrapper = {
    .mp_length = wrpPye_bltp_arrlist_sq_length,
    .mp_subscript = wrpPye_bltp_arrlist_mp_subscript,
    .mp_ass_subscript = wrpPye_bltp_arrlist_mp_ssubscript,
};

PyMethodDef wrpPye_tymd_ArrListWrapper[] = {
    {"extend", wrpPye_bltp_arrlist_extend, METH_O, nullptr},
    {"append", wrpPye_bltp_arrlist_append, METH_O, nullptr},
    {"insert", wrpPye_bltp_arrlist_insert, METH_VARARGS, nullptr},
    {"remove", wrpPye_bltp_arrlist_remove, METH_O, nullptr},
    {"pop", wrpPye_bltp_arrlist_pop, METH_VARARGS, nullptr},
    {"clear", wrpPye_bltp_arrlist_clear, METH_NOARGS, nullptr},
    {"index", wrpPye_bltp_arrlist_index, METH_VARARGS, nullptr},
    {"count", wrpPye_bltp_arrlist_count, METH_O, nullptr},
    {"sort", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(wrpPye_bltp_arrlist_sort)),
     METH_VARARGS | METH_KEYWORDS, nullptr},
    {"reverse", wrpPye_bltp_arrlist_reverse, METH_NOARGS, nullptr},
    {"copy", wrpPye_bltp_arrlist_copy, METH_NOARGS, nullptr},
    {"contains", wrpPye_bltp_arrlist_contains, METH_O, nullptr},
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
    WRPPYE_ADAPTER_CAST_METHODS(arrlist),
    {nullptr, nullptr, 0, nullptr},
};

PyGetSetDef wrpPye_typd_ArrListWrapper[] = {
    {"length", wrpPye_bltp_arrlist_length, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

}  // namespace

PyTypeObject wrpPye_tyds_ArrListWrapper =
    WRPPYE_ADAPTER_TYPE("_ArrListWrapper", sizeof(PyClrObject), &wrpPye_tysd_ArrListWrapper,
                        &wrpPye_tygd_ArrListWrapper, wrpPye_bltp_iterable_iter, nullptr, wrpPye_tymd_ArrListWrapper,
                        wrpPye_typd_ArrListWrapper, wrpPye_tpsb_arrlist_tp_new);

namespace {

PyObject* none_unless_error() {
    if (PyErr_Occurred()) return nullptr;
    Py_RETURN_NONE;
}

// A slice is removed from its highest index downwards; a contiguous range
// reaches the managed side as (lowest index, count, -1).
int remove_slice(void* handle, const PySliceSpan& slice) {
    const PyRemovalWalk walk = fn_removal_walk(slice, true);
    host().mp_remove(handle, static_cast<int32_t>(walk.start), static_cast<int32_t>(walk.count),
                     static_cast<int32_t>(walk.step));
    return PyErr_Occurred() ? -1 : 0;
}

// Appenders of extend: one element, a whole managed collection, a reservation.
int append_item(PyObject* self, PyObject* item) {
    VariantArg value{0, nullptr};
    if (!fn_conv_py_variant_to_clr_variant(item, &value)) return -1;
    host().add(Ops::handle_of(self), &value);
    return PyErr_Occurred() ? -1 : 0;
}

int extend_from_managed(PyObject* self, const VariantArg& source) {
    VariantArg record = source;
    const int32_t done = host().sq_inplace_concat(Ops::handle_of(self), &record);
    if (PyErr_Occurred()) return -1;
    return done == 1 ? 1 : 0;
}

int reserve(PyObject* self, Py_ssize_t count) {
    const int32_t capped = count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
    host().ensure_capacity(Ops::handle_of(self), capped);
    return PyErr_Occurred() ? -1 : 0;
}

int extend(PyObject* self, PyObject* items) {
    if (fn_require_handle(self) == nullptr) return -1;
    static const PyListAppender appender{append_item, extend_from_managed, reserve};
    return fn_list_extend(self, items, appender);
}

}  // namespace

int wrpPye_bltp_arrlist_sq_ssitem(PyObject* self, Py_ssize_t index, PyObject* value) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    if (value != nullptr) return Ops::set_item(handle, index, value);
    if (fn_index_out_of_int32(index)) return -1;
    return fn_list_status_failed(host().remove_at(handle, static_cast<int32_t>(index))) ? -1 : 0;
}

int wrpPye_bltp_arrlist_mp_ssubscript(PyObject* self, PyObject* key, PyObject* value) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    const Py_ssize_t count = Ops::length(handle);
    if (count < 0) return -1;
    const PySubscript subscript = fn_read_subscript(key, count);
    switch (subscript.kind) {
        case PySubscriptKind::Index:
            return wrpPye_bltp_arrlist_sq_ssitem(self, subscript.index, value);
        case PySubscriptKind::Slice:
            if (value == nullptr) return remove_slice(handle, subscript.slice);
            return Ops::assign_slice(self, subscript.slice, value);
        case PySubscriptKind::Failed:
            break;
    }
    return -1;
}

PyObject* wrpPye_bltp_arrlist_append(PyObject* self, PyObject* value) {
    if (fn_require_handle(self) == nullptr) return nullptr;
    return append_item(self, value) < 0 ? nullptr : none_unless_error();
}

// insert(index, value): the index reaches the managed side unchanged.
PyObject* wrpPye_bltp_arrlist_insert(PyObject* self, PyObject* args) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    Py_ssize_t index = 0;
    VariantArg value{0, nullptr};
    if (!PyArg_ParseTuple(args, "nO&", &index, fn_conv_py_variant_to_clr_variant, &value)) return nullptr;
    if (fn_index_out_of_int32(index)) return nullptr;
    host().insert(handle, static_cast<int32_t>(index), &value);
    return none_unless_error();
}

PyObject* wrpPye_bltp_arrlist_remove(PyObject* self, PyObject* value) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    VariantArg item{0, nullptr};
    if (!fn_conv_py_variant_to_clr_variant(value, &item)) return nullptr;
    const int32_t removed = host().remove(handle, &item);
    if (PyErr_Occurred()) return nullptr;
    if (removed == 0) {
        PyErr_SetString(PyExc_ValueError, "list.remove(x): x not in list");
        return nullptr;
    }
    Py_RETURN_NONE;
}

// pop([index]): the managed side is told whether an index was given; None
// counts as given, with index 0.
PyObject* wrpPye_bltp_arrlist_pop(PyObject* self, PyObject* args) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    const Py_ssize_t given = PyTuple_GET_SIZE(args);
    if (fn_check_args_count_out_of_range(given, "pop", 0, 1)) return nullptr;
    Py_ssize_t index = 0;
    if (given == 1 && !fn_conv_py_optional_to_ssize_t(args, &index)) return nullptr;
    if (fn_index_out_of_int32(index)) return nullptr;
    PyObject* item = nullptr;
    const int32_t status = host().pop(handle, static_cast<int32_t>(given), static_cast<int32_t>(index), &item);
    if (status == 0 && item != nullptr) return item;
    Py_XDECREF(item);
    if (status == 1) {
        PyErr_SetString(PyExc_IndexError, "pop from empty list");
    } else if (status != 0 || !PyErr_Occurred()) {
        fn_list_status_failed(status == 0 ? 2 : status, "pop index out of range");
    }
    return nullptr;
}

PyObject* wrpPye_bltp_arrlist_clear(PyObject* self, PyObject*) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    host().clear(handle);
    return none_unless_error();
}

PyObject* wrpPye_bltp_arrlist_extend(PyObject* self, PyObject* items) {
    return extend(self, items) < 0 ? nullptr : none_unless_error();
}

PyObject* wrpPye_bltp_arrlist_sq_inplace_concat(PyObject* self, PyObject* other) {
    if (extend(self, other) < 0) return nullptr;
    return Py_NewRef(self);
}

// The count reaches the managed side unchanged, zero and negative included.
PyObject* wrpPye_bltp_arrlist_sq_inplace_repeat(PyObject* self, Py_ssize_t count) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    if (fn_count_out_of_int32(count)) return nullptr;
    host().sq_inplace_repeat(handle, static_cast<int32_t>(count));
    if (PyErr_Occurred()) return nullptr;
    return Py_NewRef(self);
}
