// _ArrayWrapper: its host, statics, argument converter, writer callback,
// Python operations and type object.
#include "adapters/py_adapter_array.h"

#include "adapters/py_adapter_arg_match.h"
#include "adapters/py_adapter_iterable.h"
#include "adapters/py_adapter_type_object.h"
#include "adapters/py_managed_list_methods.h"
#include "objects/py_clr_object.h"

// Each managed name fills the field beside it; the names stay exactly as spelled, including
// "SqSetItemNoChek". "MpSetItems" fills mp_subscript. Thirteen entries in all.
void PyArrayHost::bind_array_entries() {
    bind({
        entry("SqLength", sq_length),
        entry("SqContains", sq_contains),
        entry("SqGetItem", sq_item),
        entry("SqGetItemNoCheck", sq_item_nocheck),
        entry("SqSetItem", sq_ssitem),
        entry("SqSetItemNoChek", sq_ssitem_nocheck),
        entry("MpSetItems", mp_subscript),
        entry("Reverse", reverse),
        entry("Sort", sort),
        entry("IndexBy", index_by),
        entry("CountOf", count_of),
        entry("CreateInstanceFromPyList", create_instance_from_py_list),
        entry("CreateInstanceFromPySequence", create_instance_from_py_sequence),
    });
}

namespace {

// The host of the managed class Ostrel.WrpGen.Interop.SiApiArray, bound on
// first use.
class PyHost_ph_Array final : public PyArrayHost {
public:
    static PyHost_ph_Array& get_instance() {
        // The function-local static is built once, on the first call, and the language runs that
        // initialisation only once even when first calls race.
        static PyHost_ph_Array instance;
        return instance;
    }

private:
    PyHost_ph_Array() : PyArrayHost("Ostrel.WrpGen.Interop.SiApiArray") {
        // The order follows the base header's rule. The array entries come first, there are no own
        // entries, then the type operations.
        bind_array_entries();
        bind_type_operations();
    }
};

// The validity record and checks, creation slot and cast members of _ArrayWrapper.
using ArrayAdapter = PyAdapterStatics<PyHost_ph_Array, &wrpPye_tyds_ArrayWrapper, PyWrapperKind::Class,
                                      wrpPye_bltp_iterable_is_not_valid>;

}  // namespace

// Forwards to the statics' check, whose record also takes in the iterable check given as a
// template argument.
bool wrpPye_bltp_array_is_not_valid(std::string& message) { return ArrayAdapter::is_not_valid(message); }

namespace {

using Ops = PyFixedList<PyHost_ph_Array, PyVariantElement>;

}  // namespace

int wrpPye_conv_py_to_clr_array(PyObject* object, VariantArg* arg) {
    // Built once on the first call. python_kind is left null, so a Python list passes as kind 2
    // and any other sized sequence as kind 3.
    static const PyClassAdapterArg adapter{
        &wrpPye_tyds_ArrayWrapper,
        ArrayAdapter::invalidate,
        ArrayAdapter::is_assignable,
        "can't build Array value from '%s'",
    };
    return fn_conv_class_adapter_arg(object, arg, adapter);
}

extern "C" PyObject* fn_clbk_olist_write_clr_array(void* handle) {
    return fn_new_wrapper_instance(&wrpPye_tyds_ArrayWrapper, handle);
}

namespace {

// constinit requires these tables to be filled at compile time, so they are ready before the type
// object that points at them is used.
constinit PySequenceMethods array_sequence = fn_list_sequence_slots<Ops>();
constinit PyMappingMethods array_mapping = fn_list_mapping_slots<Ops>();

// The array's own rows come first, then the cast rows. Unlike the array list, no row changes the
// length.
PyMethodDef array_methods[] = {
    WRPPYE_ARRAY_METHOD_ROWS(Ops),
    WRPPYE_ADAPTER_CAST_ROWS(ArrayAdapter::casts),
};

}  // namespace

// Iteration goes through the shared iterable adapter, not the sequence slots. The length property
// comes from the fixed list's getset table.
constinit PyTypeObject wrpPye_tyds_ArrayWrapper = fn_adapter_type({
    .name = "ostrel.pagora._wrpgen._interop._ArrayWrapper",
    .sequence = &array_sequence,
    .mapping = &array_mapping,
    .iter = wrpPye_bltp_iterable_iter,
    .methods = array_methods,
    .getset = PyListProperties<Ops>,
    .creation = ArrayAdapter::tp_new,
});
