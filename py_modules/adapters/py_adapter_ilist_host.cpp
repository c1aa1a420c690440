/*
 * Binds the list adapter's host to the entry points of the managed class named in its constructor,
 * and builds the adapter's validity record from it. get_instance makes the host once, on first
 * call. The aggregate state combines that host with the collection and iterable checks, in that
 * order. The invalidate and is_not_valid functions read their answers from these two objects.
 */
#include "adapters/py_adapter_ilist_host.h"

#include "adapters/py_adapter_icol_host.h"
#include "adapters/py_adapter_iterable.h"

// Each name is bound to the pointer member it is paired with. The header's call wrappers use these
// pointers directly, so the name list and the member list must stay in step.
PyHost_ph_IList::PyHost_ph_IList() : PyManagedHost("Ostrel.WrpGen.Interop.SiApiCntList") {
    bind({
        entry("SqGetItem", sq_getitem_),
        entry("SqGetItemNoCheck", sq_getitem_nocheck_),
        entry("SqSetItem", sq_setitem_),
        entry("SqSetItemNoCheck", sq_setitem_nocheck_),
        entry("Add", add_),
        entry("Insert", insert_),
        entry("Remove", remove_),
        entry("RemoveAt", remove_at_),
        entry("Pop", pop_),
        entry("Clear", clear_),
        entry("SqInplaceConcat", sq_inplaceconcat_),
        entry("SqInplaceRepeat", sq_inplacerepeat_),
        entry("MpSetItems", mp_set_items_),
        entry("MpRemoveItems", mp_remove_items_),
        entry("Reverse", reverse_),
        entry("Sort", sort_),
        entry("IndexBy", index_by_),
        entry("SqContains", sq_contains_),
        entry("CountOf", count_of_),
        entry("CreateInstanceFromPyList", create_instance_from_py_list_),
        entry("CreateInstanceFromPySequence", create_instance_from_py_sequence_),
        entry("btp_IsAssignable", btp_IsAssignable_),
        entry("btp_TypeOf", btp_TypeOf_),
        entry("btp_CastTo", btp_CastTo_),
        entry("btp_CastAs", btp_CastAs_),
    });
}

// A function-local static: constructed on the first call and kept for the rest of the program, so
// every caller shares one binding.
PyHost_ph_IList& PyHost_ph_IList::get_instance() {
    static PyHost_ph_IList host;
    return host;
}

const PyHostState& wrpPye_uafn_ilist_get_aggregate_host_state() {
    // Built once. The list host comes first, then the collection and iterable checks, so a change
    // in this order changes which failure the record holds first.
    static const PyHostState state = fn_build_host_state(
        PyHost_ph_IList::get_instance(), {wrpPye_bltp_icollection_is_not_valid, wrpPye_bltp_iterable_is_not_valid});
    return state;
}

bool wrpPye_uafn_ilist_invalidate() { return wrpPye_uafn_ilist_get_aggregate_host_state().raise_if_invalid(); }

bool wrpPye_bltp_ilist_is_not_valid(std::string& message) {
    return fn_check_host(PyHost_ph_IList::get_instance(), message);
}
