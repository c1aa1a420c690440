// _RoColBaseWrapper: its host, statics, argument converter and type object.
#include "adapters/py_adapter_rocolbase.h"

#include "adapters/py_adapter_arg_match.h"
#include "adapters/py_adapter_icol.h"
#include "adapters/py_adapter_iterable.h"
#include "adapters/py_adapter_type_object.h"
#include "objects/py_clr_object.h"

namespace {

// Only names the managed class; every entry point comes from PyCollectionBaseHost.
class PyHost_ph_RoColBase final : public PyCollectionBaseHost {
public:
    static PyHost_ph_RoColBase& get_instance() {
        static PyHost_ph_RoColBase host;
        return host;
    }

private:
    // Private, so get_instance is the only way to reach the host.
    PyHost_ph_RoColBase() : PyCollectionBaseHost("Ostrel.WrpGen.Interop.SiApiReadOnlyCollectionBase") {}
};

// The validity record and checks, creation slot and cast members of _RoColBaseWrapper.
using RoColBaseAdapter = PyAdapterStatics<PyHost_ph_RoColBase, &wrpPye_tyds_RoColBaseWrapper, PyWrapperKind::Class,
                                          wrpPye_bltp_icol_is_not_valid, wrpPye_bltp_iterable_is_not_valid>;

}  // namespace

bool wrpPye_bltp_rocolbase_is_not_valid(std::string& message) { return RoColBaseAdapter::is_not_valid(message); }

int wrpPye_conv_py_to_clr_rocolbase(PyObject* object, VariantArg* arg) {
    // Built once, on the first call. Unlike the stream converter, it gives no fifth member with a
    // rule for plain Python objects.
    static const PyClassAdapterArg adapter{
        &wrpPye_tyds_RoColBaseWrapper,
        RoColBaseAdapter::invalidate,
        RoColBaseAdapter::is_assignable,
        "can't build ReadOnlyCollectionBase value from '%s'",
    };
    return fn_conv_class_adapter_arg(object, arg, adapter);
}

namespace {

// The shared collection rows come first, then the casts tied to this adapter's own host and type.
constinit PyMethodDef rocolbase_methods[] = {
    WRPPYE_ICOL_METHOD_ROWS,
    WRPPYE_ADAPTER_CAST_ROWS(RoColBaseAdapter::casts),
};

}  // namespace

// Shares its sequence slots, getters and iteration slot with the collection adapter, so iteration
// goes through the managed enumerator.
constinit PyTypeObject wrpPye_tyds_RoColBaseWrapper = fn_adapter_type({
    .name = "ostrel.pagora._wrpgen._interop._RoColBaseWrapper",
    .sequence = &wrpPye_tysd_IColWrapper,
    .iter = wrpPye_bltp_iterable_iter,
    .methods = rocolbase_methods,
    .getset = wrpPye_typd_IColWrapper,
    .creation = RoColBaseAdapter::tp_new,
});
