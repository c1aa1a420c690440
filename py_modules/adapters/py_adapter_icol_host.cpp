/*
 * Creates the collection host on first use and binds the collection entries and the type
 * operations in a single table. It also builds the adapter's validity record, which checks this
 * host and then the iterable adapter. invalidate raises from that record, while is_not_valid
 * reports on this host's own binding alone.
 */
#include "adapters/py_adapter_icol_host.h"

#include "adapters/py_adapter_iterable.h"

PyHost_ph_ICol::PyHost_ph_ICol() : PyManagedHost("Ostrel.WrpGen.Interop.SiApiCntCollection") {
    bind({
        entry("SqLength", sq_length_),
        entry("SqContains", sq_contains_),
        entry("CountOf", count_of_),
        entry("CreateInstanceFromPyList", create_instance_from_py_list_),
        entry("CreateInstanceFromPyIterable", create_instance_from_py_iterable_),
        entry("btp_IsAssignable", btp_IsAssignable_),
        entry("btp_TypeOf", btp_TypeOf_),
        entry("btp_CastTo", btp_CastTo_),
        entry("btp_CastAs", btp_CastAs_),
    });
}

PyHost_ph_ICol& PyHost_ph_ICol::get_instance() {
    static PyHost_ph_ICol host;
    return host;
}

const PyHostState& wrpPye_uafn_icol_get_aggregate_host_state() {
    // Built once on the first call; the list holds the checks that run after the host's own.
    static const PyHostState state =
        fn_build_host_state(PyHost_ph_ICol::get_instance(), {wrpPye_bltp_iterable_is_not_valid});
    return state;
}

bool wrpPye_uafn_icol_invalidate() { return wrpPye_uafn_icol_get_aggregate_host_state().raise_if_invalid(); }

bool wrpPye_bltp_icollection_is_not_valid(std::string& message) {
    return fn_check_host(PyHost_ph_ICol::get_instance(), message);
}
