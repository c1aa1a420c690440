// Validity, creation, the writer callback, the argument converter and the
// cast statics of the array adapter.
#include "adapters/py_adapter_array.h"

#include "adapters/py_adapter_array_conv.h"
#include "adapters/py_adapter_array_host.h"
#include "adapters/py_adapter_iterable.h"

namespace {

// The raising check of the creation slot, the converter and the casts.
bool array_invalidate() {
    try {
        return wrpPye_aufn_array_get_aggregate_host_state().raise_if_invalid();
    } catch (...) {  // binding ran out of memory
        PyErr_NoMemory();
        return true;
    }
}

using ArrayCasts = PyAdapterCasts<PyHost_ph_Array, &wrpPye_tyds_ArrayWrapper, array_invalidate, PyAdapterFamily::Class>;

}  // namespace

const PyHostState& wrpPye_aufn_array_get_aggregate_host_state() {
    static const PyHostState state =
        fn_build_host_state(PyHost_ph_Array::get_instance(), {wrpPye_bltp_iterable_is_not_valid});
    return state;
}

bool wrpPye_bltp_array_is_not_valid(std::string& message) {
    const PyHostState& state = wrpPye_aufn_array_get_aggregate_host_state();
    if (!state.invalid) return false;
    message = state.message;
    return true;
}

PyObject* wrpPye_tpsb_array_tp_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    return fn_adapter_tp_new<array_invalidate>(type, args, kwargs);
}

int wrpPye_conv_py_to_clr_array(PyObject* object, VariantArg* arg) noexcept {
    static const PyArrayAdapterArg adapter{
        &wrpPye_tyds_ArrayWrapper,
        array_invalidate,
        [](void* handle) { return PyHost_ph_Array::get_instance().btp_IsAssignable(handle); },
        "Array",
    };
    return fn_conv_py_to_clr_array_adapter(object, arg, adapter);
}

extern "C" PyObject* fn_clbk_olist_write_clr_array(void* handle) noexcept {
    return fn_new_adapter_instance(&wrpPye_tyds_ArrayWrapper, handle);
}

WRPPYE_DEFINE_ADAPTER_CASTS(array, ArrayCasts)
