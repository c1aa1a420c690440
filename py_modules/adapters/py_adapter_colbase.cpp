// _ColBaseWrapper: the host of both collection bases, its own statics,
// argument converter and type object.
#include "adapters/py_adapter_colbase.h"

#include "adapters/py_adapter_arg_match.h"
#include "adapters/py_adapter_icol.h"
#include "adapters/py_adapter_ilist.h"
#include "adapters/py_adapter_iterable.h"
#include "adapters/py_adapter_type_object.h"
#include "objects/py_clr_object.h"

// Each collection-base host binds the two creation entry points first, then the type operations
// from bind_type_operations.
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
    // One shared host, constructed and bound on the first call.
    static PyHost_ph_ColBase& get_instance() {
        static PyHost_ph_ColBase host;
        return host;
    }

private:
    PyHost_ph_ColBase() : PyCollectionBaseHost("Ostrel.WrpGen.Interop.SiApiCollectionBase") {}
};

// The validity record and checks, creation slot and cast members of _ColBaseWrapper.
using ColBaseAdapter = PyAdapterStatics<PyHost_ph_ColBase, &wrpPye_tyds_ColBaseWrapper, PyWrapperKind::Class,
                                        wrpPye_bltp_ilist_is_not_valid, wrpPye_bltp_icol_is_not_valid,
                                        wrpPye_bltp_iterable_is_not_valid>;

}  // namespace

// As a class adapter, this copies the message of the whole record: its own host, then the list,
// collection and iterable checks. That record is built once, in ColBaseAdapter::state.
bool wrpPye_bltp_colbase_is_not_valid(std::string& message) { return ColBaseAdapter::is_not_valid(message); }

int wrpPye_conv_py_to_clr_colbase(PyObject* object, VariantArg* arg) {
    // The static record is built on the first call. It wires in the adapter's raising check and
    // the managed assignability test, plus the format string used with the object's type name when
    // a value is refused.
    static const PyClassAdapterArg adapter{
        &wrpPye_tyds_ColBaseWrapper,
        ColBaseAdapter::invalidate,
        ColBaseAdapter::is_assignable,
        "can't build CollectionBase value from '%s'",
    };
    return fn_conv_class_adapter_arg(object, arg, adapter);
}

namespace {

// The array is not const, since the type object keeps a non-const pointer to it. The list
// adapter's rows come first, so the instance methods are the list adapter's own; the cast rows and
// the end row close it.
PyMethodDef colbase_methods[] = {
    WRPPYE_ILIST_METHOD_ROWS,
    WRPPYE_ADAPTER_CAST_ROWS(ColBaseAdapter::casts),
};

}  // namespace

// constinit has the compiler check that the type object is filled in at compile time, which needs
// every row above to be constant data. The sequence, mapping, iteration and property tables belong
// to the list, iterable and collection adapters; the name, methods and creation slot are this
// adapter's.
constinit PyTypeObject wrpPye_tyds_ColBaseWrapper = fn_adapter_type({
    .name = "ostrel.pagora._wrpgen._interop._ColBaseWrapper",
    .sequence = &wrpPye_tysd_IListWrapper,
    .mapping = &wrpPye_tygd_IListWrapper,
    .iter = wrpPye_bltp_iterable_iter,
    .methods = colbase_methods,
    .getset = wrpPye_typd_IColWrapper,
    .creation = ColBaseAdapter::tp_new,
});
