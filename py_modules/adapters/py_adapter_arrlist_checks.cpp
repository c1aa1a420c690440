// Validity, creation, the writer callback, the argument converter and the
// cast statics of the array-list adapter.
#include "adapters/py_adapter_arrlist.h"

#include "adapters/py_adapter_array_conv.h"
#include "adapters/py_adapter_arrlist_host.h"
#include "adapters/py_adapter_iterable.h"

namespace {

// The raising check of the creation slot, the converter and the casts.
bool arrlist_invalidate() {
    // raise_if_invalid sets the Python error and returns true when the record is invalid. Any
    // exception thrown while the record is built or checked also counts as invalid, with a
    // MemoryError set, so a true result always comes with an error set.
    try {
        return wrpPye_uafn_arrlist_get_aggregate_host_state().raise_if_invalid();
    } catch (...) {  // binding ran out of memory
        PyErr_NoMemory();
        return true;
    }
}

using ArrListCasts = PyAdapterCasts<PyHost_ph_ArrList, &wrpPye_tyds_ArrListWrapper, arrlist_invalidate,
                                    PyAdapterFamily::Class>;

}  // namespace

// This record is built on the first call only, from the array-list host followed by the iterable
// host check. Every later call returns the same record, so a result found at first use holds for
// the rest of the process.
const PyHostState& wrpPye_uafn_arrlist_get_aggregate_host_state() {
    static const PyHostState state =
        fn_build_host_state(PyHost_ph_ArrList::get_instance(), {wrpPye_bltp_iterable_is_not_valid});
    return state;
}

// Unlike arrlist_invalidate, this sets no Python error. It copies the message only when the record
// is invalid and leaves `message` untouched otherwise.
bool wrpPye_bltp_arrlist_is_not_valid(std::string& message) {
    const PyHostState& state = wrpPye_uafn_arrlist_get_aggregate_host_state();
    if (!state.invalid) return false;
    message = state.message;
    return true;
}

PyObject* wrpPye_tpsb_arrlist_tp_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    return fn_adapter_tp_new<arrlist_invalidate>(type, args, kwargs);
}

int wrpPye_conv_py_to_clr_arrlist(PyObject* object, VariantArg* arg) noexcept {
    // The static adapter record is built on the first call. Its lambda asks the managed side
    // whether a handle can be used as an ArrayList.
    static const PyArrayAdapterArg adapter{
        &wrpPye_tyds_ArrListWrapper,
        arrlist_invalidate,
        [](void* handle) { return PyHost_ph_ArrList::get_instance().btp_IsAssignable(handle); },
        "ArrayList",
    };
    return fn_conv_py_to_clr_array_adapter(object, arg, adapter);
}

extern "C" PyObject* fn_clbk_olist_write_clr_arrlist(void* handle) noexcept {
    return fn_new_adapter_instance(&wrpPye_tyds_ArrListWrapper, handle);
}

WRPPYE_DEFINE_ADAPTER_CASTS(arrlist, ArrListCasts)
