// _IterWrapper: its host, statics, iteration slots, argument converter and
// type object.
#include "adapters/py_adapter_iter.h"

#include <cstdint>

#include "adapters/py_adapter_arg_match.h"
#include "adapters/py_adapter_host.h"
#include "adapters/py_adapter_type_object.h"
#include "objects/py_clr_object.h"

namespace {

// The entry points of the managed class Ostrel.WrpGen.Interop.SiApiEnumerator,
// bound on first use.
class PyHost_ph_Iter : public PyAdapterHost<PyWrapperKind::Interface> {
public:
    static PyHost_ph_Iter& get_instance() {
        static PyHost_ph_Iter instance;
        return instance;
    }

    // 0: advanced, `out` holds a new reference to the current element's value;
    // 1: the enumeration has ended; any other value: failed, the error is set.
    int32_t (*move_next)(void* enumerator, PyObject** out) = nullptr;

private:
    PyHost_ph_Iter() : PyAdapterHost("Ostrel.WrpGen.Interop.SiApiEnumerator") {
        bind({
            entry("MoveNext", move_next),
        });
        bind_type_operations();
    }
};

constexpr int32_t kAdvanced = 0;
constexpr int32_t kEnded = 1;

// The validity record and checks, creation slot and cast members of _IterWrapper.
using IterAdapter = PyAdapterStatics<PyHost_ph_Iter, &wrpPye_tyds_IterWrapper, PyWrapperKind::Interface>;

}  // namespace

bool wrpPye_bltp_iter_is_not_valid(std::string& message) { return IterAdapter::is_not_valid(message); }

PyObject* wrpPye_bltp_iter_iter(PyObject* self) { return Py_NewRef(self); }

PyObject* wrpPye_bltp_iter_iternext(PyObject* self) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    PyObject* current = nullptr;
    const int32_t status = PyHost_ph_Iter::get_instance().move_next(handle, &current);
    if (status == kAdvanced) return current;
    Py_XDECREF(current);  // an out reference is ours whatever the status says
    if (status == kEnded) PyErr_SetNone(PyExc_StopIteration);
    return nullptr;
}

int wrpPye_conv_py_to_clr_iter(PyObject* object, VariantArg* arg) {
    static const PyInterfaceAdapterArg adapter{
        &wrpPye_tyds_IterWrapper,
        IterAdapter::invalidate,
        IterAdapter::is_assignable,
        "IEnumerator",
        [](PyObject* object) -> uint32_t { return PyIter_Check(object) ? 2 : 0; },
    };
    return fn_conv_interface_adapter_arg(object, arg, adapter);
}

namespace {

constinit PyMethodDef iter_methods[] = {
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
    WRPPYE_ADAPTER_CAST_ROWS(IterAdapter::casts),
};

}  // namespace

constinit PyTypeObject wrpPye_tyds_IterWrapper = fn_adapter_type({
    .name = "ostrel.pagora._wrpgen._interop._IterWrapper",
    .iter = wrpPye_bltp_iter_iter,
    .iternext = wrpPye_bltp_iter_iternext,
    .methods = iter_methods,
    .creation = IterAdapter::tp_new,
});
