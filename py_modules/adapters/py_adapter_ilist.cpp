// _IListWrapper: its host, statics, items by index and by slice, methods,
// membership, concatenation and repetition slots, argument converter, wrapper
// writers and type object.
#include "adapters/py_adapter_ilist.h"

#include "adapters/py_adapter_arg_match.h"
#include "adapters/py_adapter_host.h"
#include "adapters/py_adapter_icol.h"
#include "adapters/py_adapter_iterable.h"
#include "adapters/py_adapter_type.h"
#include "adapters/py_list_semantics.h"
#include "convert/py_variant_conv.h"
#include "objects/py_clr_object.h"
#include "runtime/py_errors.h"

namespace {

// The entry points of the managed class Ostrel.WrpGen.Interop.SiApiCntList,
// bound on first use. The list's length comes from the collection adapter.
class PyHost_ph_IList final : public PyAdapterHost<PyWrapperKind::Interface> {
public:
    static PyHost_ph_IList& get_instance();

    // Status 0 with a new reference in `out`, 2 index out of range.
    int32_t sq_getitem(void* handle, int32_t index, PyObject** out) const { return sq_getitem_(handle, index, out); }
    // The item as a new reference; the Python error tells failure.
    PyObject* sq_getitem_nocheck(void* handle, int32_t index) const { return sq_getitem_nocheck_(handle, index); }
    // Status 0, or 2 index out of range.
    int32_t sq_setitem(void* handle, int32_t index, VariantArg* item) const {
        return sq_setitem_(handle, index, item);
    }
    void sq_setitem_nocheck(void* handle, int32_t index, VariantArg* item) const {
        sq_setitem_nocheck_(handle, index, item);
    }
    void add(void* handle, VariantArg* item) const { add_(handle, item); }
    void insert(void* handle, int32_t index, VariantArg* item) const { insert_(handle, index, item); }
    // Non-zero when an item was removed.
    int32_t remove(void* handle, VariantArg* item) const { return remove_(handle, item); }
    // Status 0, or 2 index out of range.
    int32_t remove_at(void* handle, int32_t index) const { return remove_at_(handle, index); }
    // Status 0 with the removed item in `out`, 1 empty list, 2 index out of range.
    int32_t pop(void* handle, int32_t has_index, int32_t index, PyObject** out) const {
        return pop_(handle, has_index, index, out);
    }
    void clear(void* handle) const { clear_(handle); }
    // 1 when the managed side appended the source's items itself.
    int32_t sq_inplaceconcat(void* handle, VariantArg* source) const { return sq_inplaceconcat_(handle, source); }
    void sq_inplacerepeat(void* handle, int32_t count) const { sq_inplacerepeat_(handle, count); }
    // 1 when the managed side assigned the slice from the source itself.
    int32_t mp_set_items(void* handle, VariantArg* source, int32_t start, int32_t length, int32_t step) const {
        return mp_set_items_(handle, source, start, length, step);
    }
    void mp_remove_items(void* handle, int32_t start, int32_t count, int32_t step) const {
        mp_remove_items_(handle, start, count, step);
    }
    void reverse(void* handle) const { reverse_(handle); }
    void sort(void* handle, int32_t reverse) const { sort_(handle, reverse); }
    // Index of the first equal item, negative when there is none.
    int32_t index_by(void* handle, int32_t has_start, int32_t start, int32_t has_stop, int32_t stop,
                     VariantArg* item) const {
        return index_by_(handle, has_start, start, has_stop, stop, item);
    }
    int32_t sq_contains(void* handle, VariantArg* item) const { return sq_contains_(handle, item); }
    int32_t count_of(void* handle, VariantArg* item) const { return count_of_(handle, item); }
    void* create_instance_from_py_list(PyObject* list) const { return create_instance_from_py_list_(list); }
    void* create_instance_from_py_sequence(PyObject* sequence) const {
        return create_instance_from_py_sequence_(sequence);
    }

private:
    PyHost_ph_IList();

    int32_t (*sq_getitem_)(void* handle, int32_t index, PyObject** out) = nullptr;
    PyObject* (*sq_getitem_nocheck_)(void* handle, int32_t index) = nullptr;
    int32_t (*sq_setitem_)(void* handle, int32_t index, VariantArg* item) = nullptr;
    void (*sq_setitem_nocheck_)(void* handle, int32_t index, VariantArg* item) = nullptr;
    void (*add_)(void* handle, VariantArg* item) = nullptr;
    void (*insert_)(void* handle, int32_t index, VariantArg* item) = nullptr;
    int32_t (*remove_)(void* handle, VariantArg* item) = nullptr;
    int32_t (*remove_at_)(void* handle, int32_t index) = nullptr;
    int32_t (*pop_)(void* handle, int32_t has_index, int32_t index, PyObject** out) = nullptr;
    void (*clear_)(void* handle) = nullptr;
    int32_t (*sq_inplaceconcat_)(void* handle, VariantArg* source) = nullptr;
    void (*sq_inplacerepeat_)(void* handle, int32_t count) = nullptr;
    int32_t (*mp_set_items_)(void* handle, VariantArg* source, int32_t start, int32_t length, int32_t step) = nullptr;
    void (*mp_remove_items_)(void* handle, int32_t start, int32_t count, int32_t step) = nullptr;
    void (*reverse_)(void* handle) = nullptr;
    void (*sort_)(void* handle, int32_t reverse) = nullptr;
    int32_t (*index_by_)(void* handle, int32_t has_start, int32_t start, int32_t has_stop, int32_t stop,
                         VariantArg* item) = nullptr;
    int32_t (*sq_contains_)(void* handle, VariantArg* item) = nullptr;
    int32_t (*count_of_)(void* handle, VariantArg* item) = nullptr;
    void* (*create_instance_from_py_list_)(PyObject* list) = nullptr;
    void* (*create_instance_from_py_sequence_)(PyObject* sequence) = nullptr;
};

PyHost_ph_IList::PyHost_ph_IList() : PyAdapterHost("Ostrel.WrpGen.Interop.SiApiCntList") {
    bind({
        entry("SqGetItem", sq_getitem_),
        entry("SqGetItemNoCheck", sq_getitem_nocheck_),
        entry("SqSetItem", sq_setitem_),
        entry("SqSetItemNoCheck", sq_setitem_nocheck_),
        entry("Add", add_),
        entry("Insert", insert_),
        entry("Remove", remove_),
        entry("RemoveAt", remove_at_),
        entry("Pop", pop_),
        entry("Clear", clear_),
        entry("SqInplaceConcat", sq_inplaceconcat_),
        entry("SqInplaceRepeat", sq_inplacerepeat_),
        entry("MpSetItems", mp_set_items_),
        entry("MpRemoveItems", mp_remove_items_),
        entry("Reverse", reverse_),
        entry("Sort", sort_),
        entry("IndexBy", index_by_),
        entry("SqContains", sq_contains_),
        entry("CountOf", count_of_),
        entry("CreateInstanceFromPyList", create_instance_from_py_list_),
        entry("CreateInstanceFromPySequence", create_instance_from_py_sequence_),
    });
    bind_type_operations();
}

PyHost_ph_IList& PyHost_ph_IList::get_instance() {
    static PyHost_ph_IList host;
    return host;
}

PyHost_ph_IList& list_host() { return PyHost_ph_IList::get_instance(); }

}  // namespace

WRPPYE_DEFINE_ADAPTER_STATICS(ilist, PyHost_ph_IList, wrpPye_tyds_IListWrapper, Interface, wrpPye_bltp_icol_is_not_valid,
                              wrpPye_bltp_iterable_is_not_valid)

namespace {

// Writes one item at an index known to lie in range.
int write_nocheck(PyObject* self, Py_ssize_t index, PyObject* item) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    VariantArg arg{0, nullptr};
    if (!fn_conv_py_variant_to_clr_variant(item, &arg)) return -1;
    list_host().sq_setitem_nocheck(handle, static_cast<int32_t>(index), &arg);
    return PyErr_Occurred() ? -1 : 0;
}

// Offers a whole slice to the managed side: 1 assigned, 0 declined, -1 error.
int assign_from_managed(PyObject* self, const VariantArg& source, const PySliceSpan& slice) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    VariantArg record = source;
    const int32_t done = list_host().mp_set_items(handle, &record, static_cast<int32_t>(slice.start),
                                                  static_cast<int32_t>(slice.length),
                                                  static_cast<int32_t>(slice.step));
    if (PyErr_Occurred()) return -1;
    return done == 1 ? 1 : 0;
}

int assign_slice(PyObject* self, const PySliceSpan& slice, PyObject* value) {
    static const PyListSliceWriter writer{write_nocheck, assign_from_managed, wrpPye_bltp_ilist_sq_item_nocheck};
    return fn_list_assign_slice(self, slice, value, writer);
}

int delete_slice(PyObject* self, const PySliceSpan& slice) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    const PyRemovalWalk walk = fn_removal_walk(slice, false);
    list_host().mp_remove_items(handle, static_cast<int32_t>(walk.start), static_cast<int32_t>(walk.count),
                                static_cast<int32_t>(walk.step));
    return PyErr_Occurred() ? -1 : 0;
}

}  // namespace

PyObject* wrpPye_bltp_ilist_sq_item(PyObject* self, Py_ssize_t index) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr || fn_index_out_of_int32(index)) return nullptr;
    PyObject* item = nullptr;
    const int32_t status = list_host().sq_getitem(handle, static_cast<int32_t>(index), &item);
    if (fn_list_status_failed(status)) return nullptr;
    if (item == nullptr && !PyErr_Occurred()) PyErr_SetString(PyExc_IndexError, "list index out of range");
    return item;
}

PyObject* wrpPye_bltp_ilist_sq_item_nocheck(PyObject* self, Py_ssize_t index) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    PyObject* item = list_host().sq_getitem_nocheck(handle, static_cast<int32_t>(index));
    if (PyErr_Occurred()) {
        Py_XDECREF(item);
        return nullptr;
    }
    // No item and no error: the list shrank under the read.
    if (item == nullptr) PyErr_SetString(PyExc_IndexError, "list index out of range");
    return item;
}

int wrpPye_bltp_ilist_sq_ssitem(PyObject* self, Py_ssize_t index, PyObject* value) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr || fn_index_out_of_int32(index)) return -1;
    int32_t status = 0;
    if (value == nullptr) {
        status = list_host().remove_at(handle, static_cast<int32_t>(index));
    } else {
        VariantArg arg{0, nullptr};
        if (!fn_conv_py_variant_to_clr_variant(value, &arg)) return -1;
        status = list_host().sq_setitem(handle, static_cast<int32_t>(index), &arg);
    }
    return fn_list_status_failed(status) ? -1 : 0;
}

PyObject* wrpPye_bltp_ilist_mp_subscript(PyObject* self, PyObject* key) {
    const Py_ssize_t length = wrpPye_bltp_icol_sq_length(self);
    if (length < 0) return nullptr;
    return fn_list_subscript(self, key, length, wrpPye_bltp_ilist_sq_item, wrpPye_bltp_ilist_sq_item_nocheck);
}

int wrpPye_bltp_ilist_mp_ssubscript(PyObject* self, PyObject* key, PyObject* value) {
    const Py_ssize_t length = wrpPye_bltp_icol_sq_length(self);
    if (length < 0) return -1;
    static const PySubscriptWriter writer{wrpPye_bltp_ilist_sq_ssitem, assign_slice, delete_slice};
    return fn_list_assign_subscript(self, key, length, value, writer);
}

namespace {

int append_item(PyObject* self, PyObject* item) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    VariantArg arg{0, nullptr};
    if (!fn_conv_py_variant_to_clr_variant(item, &arg)) return -1;
    list_host().add(handle, &arg);
    return PyErr_Occurred() ? -1 : 0;
}

int extend_from_managed(PyObject* self, const VariantArg& source) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    VariantArg record = source;
    const int32_t done = list_host().sq_inplaceconcat(handle, &record);
    if (PyErr_Occurred()) return -1;
    return done == 1 ? 1 : 0;
}

const PyListAppender kAppender{append_item, extend_from_managed, nullptr};

int extend_with(PyObject* self, PyObject* items) {
    if (fn_require_handle(self) == nullptr) return -1;
    return fn_list_extend(self, items, kAppender);
}

}  // namespace

PyObject* wrpPye_bltp_ilist_append(PyObject* self, PyObject* item) {
    if (append_item(self, item) < 0) return nullptr;
    Py_RETURN_NONE;
}

PyObject* wrpPye_bltp_ilist_insert(PyObject* self, PyObject* args) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    Py_ssize_t index = 0;
    VariantArg arg{0, nullptr};
    if (!PyArg_ParseTuple(args, "nO&:insert", &index, fn_conv_py_variant_to_clr_variant, &arg)) return nullptr;
    if (fn_index_out_of_int32(index)) return nullptr;
    list_host().insert(handle, static_cast<int32_t>(index), &arg);
    return fn_none_unless_error();
}

PyObject* wrpPye_bltp_ilist_extend(PyObject* self, PyObject* items) {
    if (extend_with(self, items) < 0) return nullptr;
    Py_RETURN_NONE;
}

PyObject* wrpPye_bltp_ilist_remove(PyObject* self, PyObject* item) {
    const int64_t removed = fn_adapter_ask_about<PyHost_ph_IList, &PyHost_ph_IList::remove>(self, item);
    if (removed < 0 && PyErr_Occurred()) return nullptr;
    if (removed == 0) {
        PyErr_SetString(PyExc_ValueError, "list.remove(x): x not in list");
        return nullptr;
    }
    Py_RETURN_NONE;
}

PyObject* wrpPye_bltp_ilist_pop(PyObject* self, PyObject* args) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    const Py_ssize_t given = PyTuple_GET_SIZE(args);
    if (fn_check_args_count_out_of_range(given, "pop", 0, 1)) return nullptr;
    Py_ssize_t index = 0;
    if (!fn_conv_py_optional_to_ssize_t(args, &index) || fn_index_out_of_int32(index)) return nullptr;
    PyObject* item = nullptr;
    const int32_t status =
        list_host().pop(handle, static_cast<int32_t>(given), static_cast<int32_t>(index), &item);
    if (status == 1) {
        PyErr_SetString(PyExc_IndexError, "pop from empty list");
        return nullptr;
    }
    if (fn_list_status_failed(status, "pop index out of range")) return nullptr;
    if (item == nullptr && !PyErr_Occurred()) PyErr_SetString(PyExc_IndexError, "pop index out of range");
    return item;
}

PyObject* wrpPye_bltp_ilist_clear(PyObject* self, PyObject*) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    list_host().clear(handle);
    return fn_none_unless_error();
}

PyObject* wrpPye_bltp_ilist_index_by(PyObject* self, PyObject* args) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    VariantArg arg{0, nullptr};
    Py_ssize_t start = 0;
    Py_ssize_t stop = 0;
    if (!PyArg_ParseTuple(args, "O&|nn:index", fn_conv_py_variant_to_clr_variant, &arg, &start, &stop)) {
        return nullptr;
    }
    if (fn_index_out_of_int32(start) || fn_index_out_of_int32(stop)) return nullptr;
    const Py_ssize_t given = PyTuple_GET_SIZE(args);
    const int32_t found = list_host().index_by(handle, given >= 2 ? 1 : 0, static_cast<int32_t>(start),
                                               given >= 3 ? 1 : 0, static_cast<int32_t>(stop), &arg);
    if (PyErr_Occurred()) return nullptr;
    if (found < 0) {
        PyErr_SetString(PyExc_ValueError, "value is not in list");
        return nullptr;
    }
    return PyLong_FromLong(found);
}

PyObject* wrpPye_bltp_ilist_count(PyObject* self, PyObject* item) {
    const int64_t count = fn_adapter_ask_about<PyHost_ph_IList, &PyHost_ph_IList::count_of>(self, item);
    if (count < 0 && PyErr_Occurred()) return nullptr;
    return PyLong_FromLongLong(count);
}

int wrpPye_bltp_ilist_sq_contains(PyObject* self, PyObject* item) {
    const int64_t found = fn_adapter_ask_about<PyHost_ph_IList, &PyHost_ph_IList::sq_contains>(self, item);
    if (found < 0 && PyErr_Occurred()) return -1;
    return found != 0 ? 1 : 0;
}

PyObject* wrpPye_bltp_ilist_contains(PyObject* self, PyObject* item) {
    const int found = wrpPye_bltp_ilist_sq_contains(self, item);
    if (found < 0) return nullptr;
    return PyBool_FromLong(found);
}

PyObject* wrpPye_bltp_ilist_sort(PyObject* self, PyObject* args, PyObject* kwargs) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    static const char* keywords[] = {"key", "reverse", nullptr};
    PyObject* key = Py_None;
    int reverse = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|Op:sort", const_cast<char**>(keywords), &key, &reverse)) {
        return nullptr;
    }
    if (key != Py_None) {
        PyErr_SetString(PyExc_ValueError, "custom sorting key is not supported");
        return nullptr;
    }
    list_host().sort(handle, reverse != 0 ? 1 : 0);
    return fn_none_unless_error();
}

PyObject* wrpPye_bltp_ilist_reverse(PyObject* self, PyObject*) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    list_host().reverse(handle);
    return fn_none_unless_error();
}

PyObject* wrpPye_bltp_ilist_sq_repeat(PyObject* self, Py_ssize_t count) {
    const Py_ssize_t n = wrpPye_bltp_icol_sq_length(self);
    if (n < 0) return nullptr;
    PyIndexedItemSource items(self, wrpPye_bltp_ilist_sq_item_nocheck);
    return fn_list_repeat(items, n, count);
}

PyObject* wrpPye_bltp_ilist_copy(PyObject* self, PyObject*) { return wrpPye_bltp_ilist_sq_repeat(self, 1); }

PyObject* wrpPye_bltp_ilist_sq_concat(PyObject* self, PyObject* other) {
    const Py_ssize_t n = wrpPye_bltp_icol_sq_length(self);
    if (n < 0) return nullptr;
    PyIndexedItemSource items(self, wrpPye_bltp_ilist_sq_item_nocheck);
    return fn_list_concat(items, n, other);
}

PyObject* wrpPye_bltp_ilist_sq_inplace_concat(PyObject* self, PyObject* other) {
    if (extend_with(self, other) < 0) return nullptr;
    return Py_NewRef(self);
}

PyObject* wrpPye_bltp_ilist_sq_inplace_repeat(PyObject* self, Py_ssize_t count) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr || fn_count_out_of_int32(count)) return nullptr;
    list_host().sq_inplacerepeat(handle, static_cast<int32_t>(count));
    if (PyErr_Occurred()) return nullptr;
    return Py_NewRef(self);
}

int wrpPye_conv_py_to_clr_ilist(PyObject* object, VariantArg* arg) {
    static const PyInterfaceAdapterArg adapter{
        &wrpPye_tyds_IListWrapper,
        wrpPye_uafn_ilist_invalidate,
        [](VariantArg* source) { return PyHost_ph_IList::get_instance().btp_IsAssignable(source); },
        "List",
        [](PyObject* object) -> uint32_t {
            if (PyList_Check(object)) return 2;
            return fn_is_sized_sequence(object) ? 3 : 0;
        },
    };
    return fn_conv_interface_adapter_arg(object, arg, adapter);
}

extern "C" PyObject* fn_py_clr_type_generic_new(void* handle, PyTypeObject* type) noexcept {
    if (handle == nullptr) Py_RETURN_NONE;
    return fn_new_adapter_instance(type, handle);
}

extern "C" PyObject* fn_clbk_olist_write_clr_ilist(void* handle) noexcept {
    return fn_py_clr_type_generic_new(handle, &wrpPye_tyds_IListWrapper);
}

namespace {

PyMethodDef wrpPye_tymd_IListWrapper[] = {
    WRPPYE_ILIST_METHOD_ROWS,
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
    WRPPYE_ADAPTER_CAST_METHODS(ilist),
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

PySequenceMethods wrpPye_tysd_IListWrapper = {
    .sq_length = wrpPye_bltp_icol_sq_length,
    .sq_concat = wrpPye_bltp_ilist_sq_concat,
    .sq_repeat = wrpPye_bltp_ilist_sq_repeat,
    .sq_item = wrpPye_bltp_ilist_sq_item,
    .sq_ass_item = wrpPye_bltp_ilist_sq_ssitem,
    .sq_contains = wrpPye_bltp_ilist_sq_contains,
    .sq_inplace_concat = wrpPye_bltp_ilist_sq_inplace_concat,
    .sq_inplace_repeat = wrpPye_bltp_ilist_sq_inplace_repeat,
};

PyMappingMethods wrpPye_tygd_IListWrapper = {
    .mp_length = wrpPye_bltp_icol_sq_length,
    .mp_subscript = wrpPye_bltp_ilist_mp_subscript,
    .mp_ass_subscript = wrpPye_bltp_ilist_mp_ssubscript,
};

PyTypeObject wrpPye_tyds_IListWrapper =
    WRPPYE_ADAPTER_TYPE("_IListWrapper", sizeof(PyClrObject), &wrpPye_tysd_IListWrapper, &wrpPye_tygd_IListWrapper,
                        wrpPye_bltp_iterable_iter, nullptr, wrpPye_tymd_IListWrapper, wrpPye_typd_IColWrapper,
                        wrpPye_tpsb_ilist_tp_new);
