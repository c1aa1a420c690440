// _ArrListWrapper: its host, statics, argument converter, writer callback,
// Python operations and type object.
#include "adapters/py_adapter_arrlist.h"

#include "adapters/py_adapter_arg_match.h"
#include "adapters/py_adapter_iterable.h"
#include "adapters/py_adapter_type_object.h"
#include "adapters/py_managed_list_methods.h"
#include "objects/py_clr_object.h"
#include "runtime/py_errors.h"

namespace {

// The host of the managed class Ostrel.WrpGen.Interop.SiApiArrayList, bound
// on first use: the array's entry points and those that change the length.
class PyHost_ph_ArrList final : public PyArrayHost {
public:
    // MpRemoveItems takes a contiguous range as (lowest index, count, -1).
    static constexpr bool kRemovesContiguousFromLowest = true;

    // One instance per process, built on first use with the array and list entries bound.
    static PyHost_ph_ArrList& get_instance() {
        static PyHost_ph_ArrList instance;
        return instance;
    }

    // Length-changing entries, null until the constructor binds them.
    void (*add)(void* handle, VariantArg* value) = nullptr;
    int32_t (*remove)(void* handle, VariantArg* value) = nullptr;
    void (*clear)(void* handle) = nullptr;
    void (*insert)(void* handle, int32_t index, VariantArg* value) = nullptr;
    int32_t (*remove_at)(void* handle, int32_t index) = nullptr;
    // given flags whether an index was passed, so pop with no argument is told apart from any
    // explicit index. The element comes back through out.
    int32_t (*pop)(void* handle, int32_t given, int32_t index, PyObject** out) = nullptr;
    int32_t (*sq_inplace_concat)(void* handle, VariantArg* source) = nullptr;
    void (*sq_inplace_repeat)(void* handle, int32_t count) = nullptr;
    void (*mp_remove)(void* handle, int32_t start, int32_t count, int32_t step) = nullptr;
    void (*ensure_capacity)(void* handle, int32_t count) = nullptr;

private:
    // The order is the one the array host's header sets for the most derived host: array entries,
    // then this class's own, then the type operations.
    PyHost_ph_ArrList() : PyArrayHost("Ostrel.WrpGen.Interop.SiApiArrayList") {
        bind_array_entries();
        // Managed names pair one to one with fields; "MpRemoveItems" fills mp_remove and
        // "SqInplaceConcat" fills sq_inplace_concat.
        bind({
            entry("Add", add),
            entry("Remove", remove),
            entry("Clear", clear),
            entry("Insert", insert),
            entry("RemoveAt", remove_at),
            entry("Pop", pop),
            entry("SqInplaceConcat", sq_inplace_concat),
            entry("SqInplaceRepeat", sq_inplace_repeat),
            entry("MpRemoveItems", mp_remove),
            entry("EnsureCapacity", ensure_capacity),
        });
        bind_type_operations();
    }
};

// The validity record and checks, creation slot and cast members of _ArrListWrapper.
using ArrListAdapter = PyAdapterStatics<PyHost_ph_ArrList, &wrpPye_tyds_ArrListWrapper, PyWrapperKind::Class,
                                        wrpPye_bltp_iterable_is_not_valid>;

}  // namespace

// Forwards to the statics' check, whose record also takes in the iterable check given as a
// template argument.
bool wrpPye_bltp_arrlist_is_not_valid(std::string& message) { return ArrListAdapter::is_not_valid(message); }

namespace {

using Ops = PyMutableList<PyHost_ph_ArrList, PyHost_ph_ArrList, PyVariantElement>;
using Collection = PyListCollection<PyHost_ph_ArrList, PyVariantElement>;

}  // namespace

// The same class-adapter path as the array's converter; only the type, validity check,
// assignability check and refusal message differ.
int wrpPye_conv_py_to_clr_arrlist(PyObject* object, VariantArg* arg) {
    // python_kind stays null, so a Python list passes as kind 2 and any other sized sequence as
    // kind 3.
    static const PyClassAdapterArg adapter{
        &wrpPye_tyds_ArrListWrapper,
        ArrListAdapter::invalidate,
        ArrListAdapter::is_assignable,
        "can't build ArrayList value from '%s'",
    };
    return fn_conv_class_adapter_arg(object, arg, adapter);
}

extern "C" PyObject* fn_clbk_olist_write_clr_arrlist(void* handle) {
    return fn_new_wrapper_instance(&wrpPye_tyds_ArrListWrapper, handle);
}

namespace {

// The slot tables come from the mutable list Ops, not from the fixed list that the array uses.
constinit PySequenceMethods arrlist_sequence = fn_list_sequence_slots<Ops>();
constinit PyMappingMethods arrlist_mapping = fn_list_mapping_slots<Ops>();

// The rows that change the length, then the array adapter's.
PyMethodDef arrlist_methods[] = {
    {"extend", Ops::extend, METH_O, nullptr},
    {"append", Collection::append, METH_O, nullptr},
    {"insert", Ops::insert, METH_VARARGS, nullptr},
    {"remove", Collection::remove, METH_O, nullptr},
    {"pop", Ops::pop, METH_VARARGS, nullptr},
    {"clear", Collection::clear, METH_NOARGS, nullptr},
    WRPPYE_ARRAY_METHOD_ROWS(Ops),
    WRPPYE_ADAPTER_CAST_ROWS(ArrListAdapter::casts),
};

}  // namespace

// Laid out like _ArrayWrapper; only the name, tables and creation slot differ, and the length
// property comes from the mutable list's getset table.
constinit PyTypeObject wrpPye_tyds_ArrListWrapper = fn_adapter_type({
    .name = "ostrel.pagora._wrpgen._interop._ArrListWrapper",
    .sequence = &arrlist_sequence,
    .mapping = &arrlist_mapping,
    .iter = wrpPye_bltp_iterable_iter,
    .methods = arrlist_methods,
    .getset = PyListProperties<Ops>,
    .creation = ArrListAdapter::tp_new,
});
