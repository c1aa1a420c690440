// _ArrayWrapper: its host, statics, argument converter, writer callback,
// Python operations and type object.
#include "adapters/py_adapter_array.h"

#include "adapters/py_adapter_arg_match.h"
#include "adapters/py_adapter_iterable.h"
#include "adapters/py_adapter_type_object.h"
#include "adapters/py_list_protocol.h"
#include "objects/py_clr_object.h"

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
        static PyHost_ph_Array instance;
        return instance;
    }

private:
    PyHost_ph_Array() : PyArrayHost("Ostrel.WrpGen.Interop.SiApiArray") {
        bind_array_entries();
        bind_type_operations();
    }
};

}  // namespace

WRPPYE_DEFINE_ADAPTER_STATICS(array, PyHost_ph_Array, wrpPye_tyds_ArrayWrapper, Class,
                              wrpPye_bltp_iterable_is_not_valid)

namespace {

using Ops = PyFixedList<PyHost_ph_Array, PyVariantElement>;

}  // namespace

int wrpPye_conv_py_to_clr_array(PyObject* object, VariantArg* arg) {
    static const PyClassAdapterArg adapter{
        &wrpPye_tyds_ArrayWrapper,
        wrpPye_uafn_array_invalidate,
        [](void* handle) { return PyHost_ph_Array::get_instance().btp_IsAssignable(handle); },
        "Array",
    };
    return fn_conv_class_adapter_arg(object, arg, adapter);
}

extern "C" PyObject* fn_clbk_olist_write_clr_array(void* handle) {
    return fn_new_wrapper_instance(&wrpPye_tyds_ArrayWrapper, handle);
}

namespace {

PySequenceMethods array_sequence = fn_list_sequence_slots<Ops>();
PyMappingMethods array_mapping = fn_list_mapping_slots<Ops>();

PyMethodDef array_methods[] = {
    WRPPYE_ARRAY_METHOD_ROWS(Ops),
    WRPPYE_ADAPTER_CAST_METHODS(array),
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

PyTypeObject wrpPye_tyds_ArrayWrapper =
    WRPPYE_ADAPTER_TYPE("_ArrayWrapper", sizeof(PyClrObject), &array_sequence, &array_mapping,
                        wrpPye_bltp_iterable_iter, nullptr, array_methods, PyListProperties<Ops>,
                        wrpPye_tpsb_array_tp_new);
