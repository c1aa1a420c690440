// Validity, creation slot and cast statics of the iterable adapter.
#include "adapters/py_adapter_iterable.h"
#include "adapters/py_adapter_iterable_host.h"

const PyHostState& wrpPye_uafn_iterable_get_aggregate_host_state() {
    static const PyHostState state = fn_build_host_state(PyHost_ph_Iterable::get_instance(), {});
    return state;
}

// True with the error set when binding failed; the creation slot and the casts call this first.
bool wrpPye_uafn_iterable_invalidate() { return wrpPye_uafn_iterable_get_aggregate_host_state().raise_if_invalid(); }

bool wrpPye_bltp_iterable_is_not_valid(std::string& message) {
    return fn_check_host(PyHost_ph_Iterable::get_instance(), message);
}

// Runs the validity check before allocating, so a failed bind stops creation with the error
// already set.
PyObject* wrpPye_tpsb_iterable_tp_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    return fn_adapter_tp_new<wrpPye_uafn_iterable_invalidate>(type, args, kwargs);
}

namespace {
using IterableCasts = PyAdapterCasts<PyHost_ph_Iterable, &wrpPye_tyds_IterableWrapper,
                                     wrpPye_uafn_iterable_invalidate, PyAdapterFamily::Interface>;
}

WRPPYE_DEFINE_ADAPTER_CASTS(iterable, IterableCasts)
