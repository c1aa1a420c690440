// _IDisposableWrapper: its host, statics, context-manager members, argument
// converter and type object.
#include "adapters/py_adapter_disposable.h"

#include <cstdint>

#include "adapters/py_adapter_host.h"
#include "adapters/py_adapter_type_object.h"
#include "object_host.h"
#include "adapters/py_adapter_arg_match.h"
#include "objects/py_clr_object.h"
#include "runtime/py_errors.h"

namespace {

// The entry points of the managed class Ostrel.WrpGen.Interop.SiApiDisposable,
// bound on first use.
class PyHost_ph_Disposable : public PyAdapterHost<PyWrapperKind::Interface> {
public:
    static PyHost_ph_Disposable& get_instance() {
        static PyHost_ph_Disposable instance;
        return instance;
    }

private:
    PyHost_ph_Disposable() : PyAdapterHost("Ostrel.WrpGen.Interop.SiApiDisposable") { bind_type_operations(); }
};

// The validity record and checks, creation slot and cast members of _IDisposableWrapper.
using DisposableAdapter = PyAdapterStatics<PyHost_ph_Disposable, &wrpPye_tyds_IDisposableWrapper,
                                           PyWrapperKind::Interface>;

}  // namespace

bool wrpPye_bltp_idisposable_is_not_valid(std::string& message) { return DisposableAdapter::is_not_valid(message); }

PyObject* wrpPye_bltp_idisposable_enter(PyObject* self, PyObject*) { return Py_NewRef(self); }

PyObject* wrpPye_bltp_idisposable_exit(PyObject* self, PyObject*) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    ObjectHost::get_instance().dispose(handle);
    return fn_none_unless_error();
}

int wrpPye_conv_py_to_clr_idisposable(PyObject* object, VariantArg* arg) {
    static const PyInterfaceAdapterArg adapter{
        &wrpPye_tyds_IDisposableWrapper,
        DisposableAdapter::invalidate,
        DisposableAdapter::is_assignable,
        "IDisposable",
        nullptr,  // having __enter__ and __exit__ does not make a Python object disposable
    };
    return fn_conv_interface_adapter_arg(object, arg, adapter);
}

namespace {

constinit PyMethodDef idisposable_methods[] = {
    {"__enter__", wrpPye_bltp_idisposable_enter, METH_NOARGS, nullptr},
    {"__exit__", wrpPye_bltp_idisposable_exit, METH_VARARGS, nullptr},
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
    WRPPYE_ADAPTER_CAST_ROWS(DisposableAdapter::casts),
};

}  // namespace

constinit PyTypeObject wrpPye_tyds_IDisposableWrapper = fn_adapter_type({
    .name = "ostrel.pagora._wrpgen._interop._IDisposableWrapper",
    .methods = idisposable_methods,
    .creation = DisposableAdapter::tp_new,
});
