// Validity, creation slot and cast statics of the disposable adapter.
#include "adapters/py_adapter_disposable.h"
#include "adapters/py_adapter_disposable_host.h"

// The record is built from the disposable host alone, with an empty list of further checks. It is
// built on the first call, and later calls reuse it.
const PyHostState& wrpPye_uafn_idisposable_get_aggregate_host_state() {
    static const PyHostState state = fn_build_host_state(PyHost_ph_Disposable::get_instance(), {});
    return state;
}

// Returns true with the Python error set when the record says the adapter cannot be used.
bool wrpPye_uafn_idisposable_invalidate() {
    return wrpPye_uafn_idisposable_get_aggregate_host_state().raise_if_invalid();
}

bool wrpPye_bltp_idisposable_is_not_valid(std::string& message) {
    return fn_check_host(PyHost_ph_Disposable::get_instance(), message);
}

// Creation slot; fn_adapter_tp_new receives the invalidate check above as its template argument.
PyObject* wrpPye_tpsb_idisposable_tp_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    return fn_adapter_tp_new<wrpPye_uafn_idisposable_invalidate>(type, args, kwargs);
}

namespace {
using IDisposableCasts = PyAdapterCasts<PyHost_ph_Disposable, &wrpPye_tyds_IDisposableWrapper,
                                        wrpPye_uafn_idisposable_invalidate, PyAdapterFamily::Interface>;
}

WRPPYE_DEFINE_ADAPTER_CASTS(idisposable, IDisposableCasts)
