// _ArrListWrapper: its host, statics, argument converter, writer callback,
// Python operations and type object.
#include "adapters/py_adapter_arrlist.h"

#include "adapters/py_adapter_arg_match.h"
#include "adapters/py_adapter_iterable.h"
#include "adapters/py_adapter_type.h"
#include "adapters/py_list_protocol.h"
#include "objects/py_clr_object.h"
#include "runtime/py_errors.h"

namespace {

// The host of the managed class Ostrel.WrpGen.Interop.SiApiArrayList, bound
// on first use: the array's entry points and those that change the length.
class PyHost_ph_ArrList final : public PyArrayHost {
public:
    // MpRemoveItems takes a contiguous range as (lowest index, count, -1).
    static constexpr bool kRemovesContiguousFromLowest = true;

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

using Ops = PyMutableList<PyHost_ph_ArrList, PyHost_ph_ArrList, PyVariantElement>;
using Collection = PyListCollection<PyHost_ph_ArrList, PyVariantElement>;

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
    return fn_new_wrapper_instance(&wrpPye_tyds_ArrListWrapper, handle);
}

namespace {

PySequenceMethods wrpPye_tysd_ArrListWrapper = fn_list_sequence_slots<Ops>();
PyMappingMethods wrpPye_tygd_ArrListWrapper = fn_list_mapping_slots<Ops>();

PyMethodDef wrpPye_tymd_ArrListWrapper[] = {
    {"extend", Ops::extend, METH_O, nullptr},
    {"append", Collection::append, METH_O, nullptr},
    {"insert", Ops::insert, METH_VARARGS, nullptr},
    {"remove", Collection::remove, METH_O, nullptr},
    {"pop", Ops::pop, METH_VARARGS, nullptr},
    {"clear", Collection::clear, METH_NOARGS, nullptr},
    WRPPYE_ARRAY_METHOD_ROWS(Ops),
    WRPPYE_ADAPTER_CAST_METHODS(arrlist),
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

PyTypeObject wrpPye_tyds_ArrListWrapper =
    WRPPYE_ADAPTER_TYPE("_ArrListWrapper", sizeof(PyClrObject), &wrpPye_tysd_ArrListWrapper,
                        &wrpPye_tygd_ArrListWrapper, wrpPye_bltp_iterable_iter, nullptr, wrpPye_tymd_ArrListWrapper,
                        PyListProperties<Ops>, wrpPye_tpsb_arrlist_tp_new);
