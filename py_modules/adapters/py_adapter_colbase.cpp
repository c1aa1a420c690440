// _ColBaseWrapper: the host of both collection bases, its own statics,
// argument converter and type object.
#include "adapters/py_adapter_colbase.h"

#include "adapters/py_adapter_arg_match.h"
#include "adapters/py_adapter_icol.h"
#include "adapters/py_adapter_ilist.h"
#include "adapters/py_adapter_iterable.h"
#include "adapters/py_adapter_type_object.h"
#include "objects/py_clr_object.h"

PyCollectionBaseHost::PyCollectionBaseHost(const char* managed_type) : PyAdapterHost(managed_type) {
    bind({
        entry("CreateInstanceFromPyList", create_instance_from_py_list),
        entry("CreateInstanceFromPySequence", create_instance_from_py_sequence),
    });
    bind_type_operations();
}

namespace {

class PyHost_ph_ColBase final : public PyCollectionBaseHost {
public:
    static PyHost_ph_ColBase& get_instance() {
        static PyHost_ph_ColBase host;
        return host;
    }

private:
    PyHost_ph_ColBase() : PyCollectionBaseHost("Ostrel.WrpGen.Interop.SiApiCollectionBase") {}
};

}  // namespace

WRPPYE_DEFINE_ADAPTER_STATICS(colbase, PyHost_ph_ColBase, wrpPye_tyds_ColBaseWrapper, Class,
                              wrpPye_bltp_ilist_is_not_valid, wrpPye_bltp_icol_is_not_valid,
                              wrpPye_bltp_iterable_is_not_valid)

int wrpPye_conv_py_to_clr_colbase(PyObject* object, VariantArg* arg) {
    static const PyClassAdapterArg adapter{
        &wrpPye_tyds_ColBaseWrapper,
        wrpPye_uafn_colbase_invalidate,
        [](void* handle) { return PyHost_ph_ColBase::get_instance().btp_IsAssignable(handle); },
        "CollectionBase",
    };
    return fn_conv_class_adapter_arg(object, arg, adapter);
}

namespace {

PyMethodDef col_base_methods[] = {
    WRPPYE_ILIST_METHOD_ROWS,
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
    WRPPYE_ADAPTER_CAST_METHODS(colbase),
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

PyTypeObject wrpPye_tyds_ColBaseWrapper =
    WRPPYE_ADAPTER_TYPE("_ColBaseWrapper", sizeof(PyClrObject), &wrpPye_tysd_IListWrapper, &wrpPye_tygd_IListWrapper,
                        wrpPye_bltp_iterable_iter, nullptr, col_base_methods, wrpPye_typd_IColWrapper,
                        wrpPye_tpsb_colbase_tp_new);
