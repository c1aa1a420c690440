// Validity, creation slot and cast statics of the iterator adapter.
#include "adapters/py_adapter_iter.h"
#include "adapters/py_adapter_iter_host.h"

// Built once, on the first call, from the iterator host alone with no dependent hosts; every later
// check reuses this record.
const PyHostState& wrpPye_uafn_iter_get_aggregate_host_state() {
    static const PyHostState state = fn_build_host_state(PyHost_ph_Iter::get_instance(), {});
    return state;
}

// True with the error set when the host failed to bind; the creation slot and the casts call this
// before they use the host.
bool wrpPye_uafn_iter_invalidate() { return wrpPye_uafn_iter_get_aggregate_host_state().raise_if_invalid(); }

// Writes into message from the host's own check rather than from the shared record.
bool wrpPye_bltp_iter_is_not_valid(std::string& message) {
    return fn_check_host(PyHost_ph_Iter::get_instance(), message);
}

PyObject* wrpPye_tpsb_iter_tp_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    return fn_adapter_tp_new<wrpPye_uafn_iter_invalidate>(type, args, kwargs);
}

namespace {
using IterCasts = PyAdapterCasts<PyHost_ph_Iter, &wrpPye_tyds_IterWrapper, wrpPye_uafn_iter_invalidate,
                                 PyAdapterFamily::Interface>;
}

WRPPYE_DEFINE_ADAPTER_CASTS(iter, IterCasts)
