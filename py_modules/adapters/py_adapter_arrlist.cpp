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

// The host of the managed class Ostrel.WrpGen.Interop.SiApiArrayList, bound
// on first use: the array's entry points and those that change the length.
class PyHost_ph_ArrList final : public PyArrayHost {
public:
    static PyHost_ph_ArrList& get_instance() {
        static PyHost_ph_ArrList instance;
        return instance;
    }

    void add(void* handle, VariantArg* value) const { add_(handle, value); }
    int32_t remove(void* handle, VariantArg* value) const { return remove_(handle, value); }
    void clear(void* handle) const { clear_(handle); }
    void insert(void* handle, int32_t index, VariantArg* value) const { insert_(handle, index, value); }
    int32_t remove_at(void* handle, int32_t index) const { return remove_at_(handle, index); }
    int32_t pop(void* handle, int32_t given, int32_t index, PyObject** out) const {
        return pop_(handle, given, index, out);
    }
    int32_t sq_inplace_concat(void* handle, VariantArg* source) const { return sq_inplace_concat_(handle, source); }
    void sq_inplace_repeat(void* handle, int32_t count) const { sq_inplace_repeat_(handle, count); }
    void mp_remove(void* handle, int32_t start, int32_t count, int32_t step) const {
        mp_remove_(handle, start, count, step);
    }
    void ensure_capacity(void* handle, int32_t count) const { ensure_capacity_(handle, count); }

private:
    PyHost_ph_ArrList() : PyArrayHost("Ostrel.WrpGen.Interop.SiApiArrayList") {
        bind_array_entries();
        bind({
            entry("Add", add_),
            entry("Remove", remove_),
            entry("Clear", clear_),
            entry("Insert", insert_),
            entry("RemoveAt", remove_at_),
            entry("Pop", pop_),
            entry("SqInplaceConcat", sq_inplace_concat_),
            entry("SqInplaceRepeat", sq_inplace_repeat_),
            entry("MpRemoveItems", mp_remove_),
            entry("EnsureCapacity", ensure_capacity_),
        });
        bind_type_operations();
    }

    void (*add_)(void*, VariantArg*) = nullptr;
    int32_t (*remove_)(void*, VariantArg*) = nullptr;
    void (*clear_)(void*) = nullptr;
    void (*insert_)(void*, int32_t, VariantArg*) = nullptr;
    int32_t (*remove_at_)(void*, int32_t) = nullptr;
    int32_t (*pop_)(void*, int32_t, int32_t, PyObject**) = nullptr;
    int32_t (*sq_inplace_concat_)(void*, VariantArg*) = nullptr;
    void (*sq_inplace_repeat_)(void*, int32_t) = nullptr;
    void (*mp_remove_)(void*, int32_t, int32_t, int32_t) = nullptr;
    void (*ensure_capacity_)(void*, int32_t) = nullptr;
};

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

namespace {

// A slice is removed from its highest index downwards; a contiguous range
// reaches the managed side as (lowest index, count, -1).
int remove_slice(PyObject* self, const PySliceSpan& slice) {
    const PyRemovalWalk walk = fn_removal_walk(slice, true);
    host().mp_remove(Ops::handle_of(self), static_cast<int32_t>(walk.start), static_cast<int32_t>(walk.count),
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

PyObject* wrpPye_bltp_arrlist_append(PyObject* self, PyObject* value) {
    if (fn_require_handle(self) == nullptr) return nullptr;
    return append_item(self, value) < 0 ? nullptr : fn_none_unless_error();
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
    return fn_none_unless_error();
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
    return fn_none_unless_error();
}

PyObject* wrpPye_bltp_arrlist_extend(PyObject* self, PyObject* items) {
    return extend(self, items) < 0 ? nullptr : fn_none_unless_error();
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

namespace {

PySequenceMethods wrpPye_tysd_ArrListWrapper = Ops::sequence_slots(
    wrpPye_bltp_arrlist_sq_ssitem, wrpPye_bltp_arrlist_sq_inplace_concat, wrpPye_bltp_arrlist_sq_inplace_repeat);

PyMappingMethods wrpPye_tygd_ArrListWrapper =
    Ops::mapping_slots(Ops::mp_ass_subscript<wrpPye_bltp_arrlist_sq_ssitem, remove_slice>);

PyMethodDef wrpPye_tymd_ArrListWrapper[] = {
    {"extend", wrpPye_bltp_arrlist_extend, METH_O, nullptr},
    {"append", wrpPye_bltp_arrlist_append, METH_O, nullptr},
    {"insert", wrpPye_bltp_arrlist_insert, METH_VARARGS, nullptr},
    {"remove", wrpPye_bltp_arrlist_remove, METH_O, nullptr},
    {"pop", wrpPye_bltp_arrlist_pop, METH_VARARGS, nullptr},
    {"clear", wrpPye_bltp_arrlist_clear, METH_NOARGS, nullptr},
    WRPPYE_ARRAY_METHOD_ROWS(Ops),
    WRPPYE_ADAPTER_CAST_METHODS(arrlist),
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

PyTypeObject wrpPye_tyds_ArrListWrapper =
    WRPPYE_ADAPTER_TYPE("_ArrListWrapper", sizeof(PyClrObject), &wrpPye_tysd_ArrListWrapper,
                        &wrpPye_tygd_ArrListWrapper, wrpPye_bltp_iterable_iter, nullptr, wrpPye_tymd_ArrListWrapper,
                        Ops::properties, wrpPye_tpsb_arrlist_tp_new);
