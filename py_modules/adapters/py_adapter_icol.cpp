// _IColWrapper: its host, statics, operations (length, membership, count, and
// the new Python lists of concatenation, repetition and copy, which enumerate
// the collection), argument converter and type object.
#include "adapters/py_adapter_icol.h"

#include "adapters/py_adapter_arg_match.h"
#include "adapters/py_adapter_host.h"
#include "adapters/py_adapter_iterable.h"
#include "adapters/py_adapter_type.h"
#include "adapters/py_list_semantics.h"
#include "convert/py_variant_conv.h"
#include "objects/py_clr_object.h"

namespace {

// The entry points of the managed class Ostrel.WrpGen.Interop.SiApiCntCollection,
// bound on first use.
class PyHost_ph_ICol final : public PyAdapterHost<PyWrapperKind::Interface> {
public:
    static PyHost_ph_ICol& get_instance();

    // Item count; negative with the Python error set when it failed.
    int32_t sq_length(void* handle) const { return sq_length_(handle); }
    // Non-zero when an equal item is present; the Python error tells failure.
    int32_t sq_contains(void* handle, VariantArg* item) const { return sq_contains_(handle, item); }
    // Number of equal items; the Python error tells failure.
    int32_t count_of(void* handle, VariantArg* item) const { return count_of_(handle, item); }
    void* create_instance_from_py_list(PyObject* list) const { return create_instance_from_py_list_(list); }
    void* create_instance_from_py_iterable(PyObject* iterable) const {
        return create_instance_from_py_iterable_(iterable);
    }

private:
    PyHost_ph_ICol();

    int32_t (*sq_length_)(void* handle) = nullptr;
    int32_t (*sq_contains_)(void* handle, VariantArg* item) = nullptr;
    int32_t (*count_of_)(void* handle, VariantArg* item) = nullptr;
    void* (*create_instance_from_py_list_)(PyObject* list) = nullptr;
    void* (*create_instance_from_py_iterable_)(PyObject* iterable) = nullptr;
};

PyHost_ph_ICol::PyHost_ph_ICol() : PyAdapterHost("Ostrel.WrpGen.Interop.SiApiCntCollection") {
    bind({
        entry("SqLength", sq_length_),
        entry("SqContains", sq_contains_),
        entry("CountOf", count_of_),
        entry("CreateInstanceFromPyList", create_instance_from_py_list_),
        entry("CreateInstanceFromPyIterable", create_instance_from_py_iterable_),
    });
    bind_type_operations();
}

PyHost_ph_ICol& PyHost_ph_ICol::get_instance() {
    static PyHost_ph_ICol host;
    return host;
}

}  // namespace

WRPPYE_DEFINE_ADAPTER_STATICS(icol, PyHost_ph_ICol, wrpPye_tyds_IColWrapper, Interface,
                              wrpPye_bltp_iterable_is_not_valid)

namespace {

// Asks the collection host for an item count: the count, or -1 with the error set.
Py_ssize_t managed_length(void* handle) {
    const int32_t length = PyHost_ph_ICol::get_instance().sq_length(handle);
    if (length >= 0) return length;
    if (!PyErr_Occurred()) PyErr_SetString(PyExc_ValueError, "the collection reported a negative length");
    return -1;
}

}  // namespace

Py_ssize_t wrpPye_bltp_icol_sq_length(PyObject* self) {
    void* handle = fn_require_handle(self);
    if (handle == nullptr) return -1;
    return managed_length(handle);
}

PyObject* wrpPye_bltp_icol_length(PyObject* self, void*) {
    const Py_ssize_t length = wrpPye_bltp_icol_sq_length(self);
    if (length < 0) return nullptr;
    return PyLong_FromSsize_t(length);
}

int wrpPye_bltp_icol_sq_contains(PyObject* self, PyObject* item) {
    const int64_t found = fn_adapter_ask_about<PyHost_ph_ICol, &PyHost_ph_ICol::sq_contains>(self, item);
    if (found < 0 && PyErr_Occurred()) return -1;
    return found != 0 ? 1 : 0;
}

PyObject* wrpPye_bltp_icol_contains(PyObject* self, PyObject* item) {
    const int found = wrpPye_bltp_icol_sq_contains(self, item);
    if (found < 0) return nullptr;
    return PyBool_FromLong(found);
}

PyObject* wrpPye_bltp_icol_count(PyObject* self, PyObject* item) {
    const int64_t count = fn_adapter_ask_about<PyHost_ph_ICol, &PyHost_ph_ICol::count_of>(self, item);
    if (count < 0 && PyErr_Occurred()) return nullptr;
    return PyLong_FromLongLong(count);
}

PyObject* wrpPye_bltp_icol_sq_repeat(PyObject* self, Py_ssize_t count) {
    const Py_ssize_t n = wrpPye_bltp_icol_sq_length(self);
    if (n < 0) return nullptr;
    PyEnumeratedItemSource items(self);
    return fn_list_repeat(items, n, count);
}

PyObject* wrpPye_bltp_icol_copy(PyObject* self, PyObject*) { return wrpPye_bltp_icol_sq_repeat(self, 1); }

PyObject* wrpPye_bltp_icol_sq_concat(PyObject* self, PyObject* other) {
    const Py_ssize_t n = wrpPye_bltp_icol_sq_length(self);
    if (n < 0) return nullptr;
    PyEnumeratedItemSource items(self);
    return fn_list_concat(items, n, other);
}

int wrpPye_conv_py_to_clr_icollection(PyObject* object, VariantArg* arg) {
    static const PyInterfaceAdapterArg adapter{
        &wrpPye_tyds_IColWrapper,
        wrpPye_uafn_icol_invalidate,
        [](VariantArg* source) { return PyHost_ph_ICol::get_instance().btp_IsAssignable(source); },
        "List",
        [](PyObject* object) -> uint32_t {
            return PyShlObject_HasLength(object) && PyShlObject_HasIter(object) ? 2 : 0;
        },
    };
    return fn_conv_interface_adapter_arg(object, arg, adapter);
}

namespace {

PyMethodDef wrpPye_tymd_IColWrapper[] = {
    WRPPYE_ICOL_METHOD_ROWS,
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
    WRPPYE_ADAPTER_CAST_METHODS(icol),
    {nullptr, nullptr, 0, nullptr},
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

PyTypeObject wrpPye_tyds_IColWrapper =
    WRPPYE_ADAPTER_TYPE("_IColWrapper", sizeof(PyClrObject), &wrpPye_tysd_IColWrapper, nullptr,
                        wrpPye_bltp_iterable_iter, nullptr, wrpPye_tymd_IColWrapper, wrpPye_typd_IColWrapper,
                        wrpPye_tpsb_icol_tp_new);
