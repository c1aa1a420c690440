// _IterableWrapper: its host, statics, iteration slot, argument converter and
// type object.
#include "adapters/py_adapter_iterable.h"

#include <cstdint>

#include "adapters/py_adapter_host.h"
#include "adapters/py_adapter_type_object.h"
#include "exchange_host.h"
#include "adapters/py_adapter_arg_match.h"
#include "adapters/py_adapter_iter.h"
#include "list_rules/py_list_rules.h"
#include "objects/py_clr_object.h"
#include "objects/py_types_map.h"

namespace {

// The entry points of the managed class Ostrel.WrpGen.Interop.SiApiEnumerable,
// bound on first use.
class PyHost_ph_Iterable : public PyAdapterHost<PyWrapperKind::Interface> {
public:
    static PyHost_ph_Iterable& get_instance() {
        static PyHost_ph_Iterable instance;
        return instance;
    }

    // 0 or more: `out` holds the enumerator (null when there is none) and its
    // runtime type id; negative: failed, the error is set.
    int32_t (*get_enumerator)(void* enumerable, PyObjectOutArg* out) = nullptr;
    // A managed enumerable over a Python iterable.
    void* (*create_instance_from_py_iterable)(PyObject* iterable) = nullptr;

private:
    PyHost_ph_Iterable() : PyAdapterHost("Ostrel.WrpGen.Interop.SiApiEnumerable") {
        bind({
            entry("GetEnumerator", get_enumerator),
            entry("CreateInstanceFromPyIterable", create_instance_from_py_iterable),
        });
        bind_type_operations();
    }
};

// The validity record and checks, creation slot and cast members of _IterableWrapper.
using IterableAdapter = PyAdapterStatics<PyHost_ph_Iterable, &wrpPye_tyds_IterableWrapper,
                                         PyWrapperKind::Interface>;

}  // namespace

bool wrpPye_bltp_iterable_is_not_valid(std::string& message) { return IterableAdapter::is_not_valid(message); }

PyObject* wrpPye_bltp_iterable_iter(PyObject* self) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return nullptr;
    PyObjectOutArg enumerator{nullptr, 0};
    if (PyHost_ph_Iterable::get_instance().get_enumerator(handle, &enumerator) < 0) {
        if (enumerator.handle != nullptr) {
            ExchangeHost::get_instance().free_instance(enumerator.handle);
        }
        return nullptr;
    }
    // None for no enumerator: the interpreter then reports that __iter__
    // returned a non-iterator.
    return fn_conv_clr_ifcimpl_to_py_ifcimpl(enumerator, &wrpPye_tyds_IterWrapper);
}

int wrpPye_conv_py_to_clr_iterable(PyObject* object, VariantArg* arg) {
    static const PyInterfaceAdapterArg adapter{
        &wrpPye_tyds_IterableWrapper,
        IterableAdapter::invalidate,
        IterableAdapter::is_assignable,
        "IEnumerable",
        [](PyObject* object) -> uint32_t { return PyShlObject_HasIter(object) ? 2 : 0; },
    };
    return fn_conv_interface_adapter_arg(object, arg, adapter);
}

namespace {

constinit PyMethodDef iterable_methods[] = {
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
    WRPPYE_ADAPTER_CAST_ROWS(IterableAdapter::casts),
};

}  // namespace

constinit PyTypeObject wrpPye_tyds_IterableWrapper = fn_adapter_type({
    .name = "ostrel.pagora._wrpgen._interop._IterableWrapper",
    .iter = wrpPye_bltp_iterable_iter,
    .methods = iterable_methods,
    .creation = IterableAdapter::tp_new,
});
