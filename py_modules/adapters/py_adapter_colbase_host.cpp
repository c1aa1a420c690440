/*
 * Binds the seven entry points shared by the writable and read-only collection-base hosts, and
 * gives each host one instance built on first use. Each adapter's validity record is made from its
 * own host plus the checks of the adapters it builds on. The invalidate functions set a Python
 * error for creation slots and converters, while the is_not_valid functions only copy the record's
 * message so other adapters can report it.
 */
#include "adapters/py_adapter_colbase_host.h"

#include "adapters/py_adapter_icol.h"
#include "adapters/py_adapter_ilist.h"
#include "adapters/py_adapter_iterable.h"

// Both concrete hosts pass their managed class name here, so the two hosts fill the same seven
// members in the same order.
PyCollectionBaseHost::PyCollectionBaseHost(const char* managed_type) : PyManagedHost(managed_type) {
    bind({
        entry("CreateInstanceFromPyList", create_instance_from_py_list_),
        entry("CreateInstanceFromPySequence", create_instance_from_py_sequence_),
        entry("btp_IsAssignable", btp_IsAssignable_),
        entry("btp_TypeOf", btp_TypeOf_),
        entry("btp_CastTo", btp_CastTo_),
        entry("btp_ReInterpretObj", btp_ReInterpretObj_),
        entry("btp_CastAs", btp_CastAs_),
    });
}

PyHost_ph_ColBase& PyHost_ph_ColBase::get_instance() {
    static PyHost_ph_ColBase host;
    return host;
}

PyHost_ph_RoColBase& PyHost_ph_RoColBase::get_instance() {
    static PyHost_ph_RoColBase host;
    return host;
}

const PyHostState& wrpPye_uafn_colbase_get_aggregate_host_state() {
    // The writable base also depends on the list adapter, while the read-only base below checks
    // only the collection and iterable hosts. Each record is built once, on the first call.
    static const PyHostState state =
        fn_build_host_state(PyHost_ph_ColBase::get_instance(), {wrpPye_bltp_ilist_is_not_valid,
                                                                wrpPye_bltp_icol_is_not_valid,
                                                                wrpPye_bltp_iterable_is_not_valid});
    return state;
}

const PyHostState& wrpPye_uafn_rocolbase_get_aggregate_host_state() {
    static const PyHostState state = fn_build_host_state(
        PyHost_ph_RoColBase::get_instance(), {wrpPye_bltp_icol_is_not_valid, wrpPye_bltp_iterable_is_not_valid});
    return state;
}

// True with the error set when the record is invalid. It is called before an instance is created
// or an argument converted.
bool wrpPye_uafn_colbase_invalidate() { return wrpPye_uafn_colbase_get_aggregate_host_state().raise_if_invalid(); }

bool wrpPye_uafn_rocolbase_invalidate() {
    return wrpPye_uafn_rocolbase_get_aggregate_host_state().raise_if_invalid();
}

namespace {

// Leaves `message` unchanged when the record is valid.
bool copy_if_invalid(const PyHostState& state, std::string& message) {
    if (!state.invalid) return false;
    message = state.message;
    return true;
}

}  // namespace

bool wrpPye_bltp_colbase_is_not_valid(std::string& message) {
    return copy_if_invalid(wrpPye_uafn_colbase_get_aggregate_host_state(), message);
}

bool wrpPye_bltp_rocolbase_is_not_valid(std::string& message) {
    return copy_if_invalid(wrpPye_uafn_rocolbase_get_aggregate_host_state(), message);
}
