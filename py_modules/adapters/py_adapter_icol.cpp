// _IColWrapper: its host, statics, operations (length, membership, count, and
// the new Python lists of concatenation, repetition and copy, which enumerate
// the collection), argument converter and type object.
#include "adapters/py_adapter_icol.h"

#include "adapters/py_adapter_arg_match.h"
#include "adapters/py_adapter_host.h"
#include "adapters/py_adapter_iterable.h"
#include "adapters/py_adapter_type_object.h"
#include "adapters/py_managed_list_methods.h"
#include "convert/py_variant_conv.h"
#include "objects/py_clr_object.h"

namespace {

// The entry points of the managed class Ostrel.WrpGen.Interop.SiApiCntCollection,
// bound on first use.
class PyHost_ph_ICol final : public PyAdapterHost<PyWrapperKind::Interface> {
public:
    static PyHost_ph_ICol& get_instance();

    // Item count; negative with the Python error set when it failed.
    int32_t (*sq_length)(void* handle) = nullptr;
    // Non-zero when an equal item is present; the Python error tells failure.
    int32_t (*sq_contains)(void* handle, VariantArg* item) = nullptr;
    // Number of equal items; the Python error tells failure.
    int32_t (*count_of)(void* handle, VariantArg* item) = nullptr;
    void* (*create_instance_from_py_list)(PyObject* list) = nullptr;
    void* (*create_instance_from_py_iterable)(PyObject* iterable) = nullptr;

private:
    PyHost_ph_ICol();

};

PyHost_ph_ICol::PyHost_ph_ICol() : PyAdapterHost("Ostrel.WrpGen.Interop.SiApiCntCollection") {
    bind({
        entry("SqLength", sq_length),
        entry("SqContains", sq_contains),
        entry("CountOf", count_of),
        entry("CreateInstanceFromPyList", create_instance_from_py_list),
        entry("CreateInstanceFromPyIterable", create_instance_from_py_iterable),
    });
    bind_type_operations();
}

PyHost_ph_ICol& PyHost_ph_ICol::get_instance() {
    static PyHost_ph_ICol host;
    return host;
}

// The validity record and checks, creation slot and cast members of _IColWrapper.
using IColAdapter = PyAdapterStatics<PyHost_ph_ICol, &wrpPye_tyds_IColWrapper, PyWrapperKind::Interface,
                                     wrpPye_bltp_iterable_is_not_valid>;

}  // namespace

bool wrpPye_bltp_icol_is_not_valid(std::string& message) { return IColAdapter::is_not_valid(message); }

namespace {

using Collection = PyListCollection<PyHost_ph_ICol, PyVariantElement>;

}  // namespace

Py_ssize_t wrpPye_bltp_icol_sq_length(PyObject* self) { return Collection::sq_length(self); }
PyObject* wrpPye_bltp_icol_length(PyObject* self, void* unused) { return Collection::length(self, unused); }
int wrpPye_bltp_icol_sq_contains(PyObject* self, PyObject* item) { return Collection::sq_contains(self, item); }
PyObject* wrpPye_bltp_icol_contains(PyObject* self, PyObject* item) { return Collection::contains(self, item); }
PyObject* wrpPye_bltp_icol_count(PyObject* self, PyObject* item) { return Collection::count(self, item); }
PyObject* wrpPye_bltp_icol_sq_repeat(PyObject* self, Py_ssize_t count) { return Collection::sq_repeat(self, count); }
PyObject* wrpPye_bltp_icol_copy(PyObject* self, PyObject* unused) { return Collection::copy(self, unused); }
PyObject* wrpPye_bltp_icol_sq_concat(PyObject* self, PyObject* other) { return Collection::sq_concat(self, other); }

int wrpPye_conv_py_to_clr_icollection(PyObject* object, VariantArg* arg) {
    static const PyInterfaceAdapterArg adapter{
        &wrpPye_tyds_IColWrapper,
        IColAdapter::invalidate,
        IColAdapter::is_assignable,
        "List",
        [](PyObject* object) -> uint32_t {
            return PyShlObject_HasLength(object) && PyShlObject_HasIter(object) ? 2 : 0;
        },
    };
    return fn_conv_interface_adapter_arg(object, arg, adapter);
}

namespace {

constinit PyMethodDef icol_methods[] = {
    WRPPYE_ICOL_METHOD_ROWS,
    WRPPYE_ADAPTER_CAST_ROWS(IColAdapter::casts),
};

}  // namespace

PyGetSetDef wrpPye_typd_IColWrapper[] = {
    {"length", wrpPye_bltp_icol_length, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PySequenceMethods wrpPye_tysd_IColWrapper = {
    .sq_length = wrpPye_bltp_icol_sq_length,
    .sq_concat = wrpPye_bltp_icol_sq_concat,
    .sq_repeat = wrpPye_bltp_icol_sq_repeat,
    .sq_contains = wrpPye_bltp_icol_sq_contains,
};

constinit PyTypeObject wrpPye_tyds_IColWrapper = fn_adapter_type({
    .name = "ostrel.pagora._wrpgen._interop._IColWrapper",
    .sequence = &wrpPye_tysd_IColWrapper,
    .iter = wrpPye_bltp_iterable_iter,
    .methods = icol_methods,
    .getset = wrpPye_typd_IColWrapper,
    .creation = IColAdapter::tp_new,
});
