// _RoColBaseWrapper: its host, statics, argument converter and type object.
#include "adapters/py_adapter_rocolbase.h"

#include "adapters/py_adapter_arg_match.h"
#include "adapters/py_adapter_icol.h"
#include "adapters/py_adapter_iterable.h"
#include "adapters/py_adapter_type_object.h"
#include "objects/py_clr_object.h"

namespace {

class PyHost_ph_RoColBase final : public PyCollectionBaseHost {
public:
    static PyHost_ph_RoColBase& get_instance() {
        static PyHost_ph_RoColBase host;
        return host;
    }

private:
    PyHost_ph_RoColBase() : PyCollectionBaseHost("Ostrel.WrpGen.Interop.SiApiReadOnlyCollectionBase") {}
};

}  // namespace

WRPPYE_DEFINE_ADAPTER_STATICS(rocolbase, PyHost_ph_RoColBase, wrpPye_tyds_RoColBaseWrapper, Class,
                              wrpPye_bltp_icol_is_not_valid, wrpPye_bltp_iterable_is_not_valid)

int wrpPye_conv_py_to_clr_rocolbase(PyObject* object, VariantArg* arg) {
    static const PyClassAdapterArg adapter{
        &wrpPye_tyds_RoColBaseWrapper,
        wrpPye_uafn_rocolbase_invalidate,
        [](void* handle) { return PyHost_ph_RoColBase::get_instance().btp_IsAssignable(handle); },
        "ReadOnlyCollectionBase",
    };
    return fn_conv_class_adapter_arg(object, arg, adapter);
}

namespace {

PyMethodDef ro_col_base_methods[] = {
    WRPPYE_ICOL_METHOD_ROWS,
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
    WRPPYE_ADAPTER_CAST_METHODS(rocolbase),
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

PyTypeObject wrpPye_tyds_RoColBaseWrapper =
    WRPPYE_ADAPTER_TYPE("_RoColBaseWrapper", sizeof(PyClrObject), &wrpPye_tysd_IColWrapper, nullptr,
                        wrpPye_bltp_iterable_iter, nullptr, ro_col_base_methods, wrpPye_typd_IColWrapper,
                        wrpPye_tpsb_rocolbase_tp_new);
