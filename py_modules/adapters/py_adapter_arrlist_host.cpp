/*
 * Binds the array-list adapter's host to its managed class, with one entry point for each list
 * operation, each creation path and each cast, and keeps one shared instance of it.
 */
#include "adapters/py_adapter_arrlist_host.h"

// As a function-local static, the host is constructed, and so bound, on the first call only. Every
// adapter function after that reaches the same instance.
PyHost_ph_ArrList& PyHost_ph_ArrList::get_instance() {
    static PyHost_ph_ArrList instance;
    return instance;
}

PyHost_ph_ArrList::PyHost_ph_ArrList() : PyManagedHost("Ostrel.WrpGen.Interop.SiApiArrayList") {
    // Each name is a managed entry point and fills the member beside it. Binding happens once,
    // here, before any operation can call through these members.
    bind({
        entry("SqLength", sq_length_),
        entry("Add", add_),
        entry("Remove", remove_),
        entry("Clear", clear_),
        entry("SqContains", sq_contains_),
        entry("SqGetItem", sq_item_),
        entry("SqGetItemNoCheck", sq_item_nocheck_),
        entry("SqSetItem", sq_ssitem_),
        entry("SqSetItemNoChek", sq_ssitem_nocheck_),
        entry("Insert", insert_),
        entry("RemoveAt", remove_at_),
        entry("Pop", pop_),
        entry("SqInplaceConcat", sq_inplace_concat_),
        entry("SqInplaceRepeat", sq_inplace_repeat_),
        entry("MpSetItems", mp_subscript_),
        entry("MpRemoveItems", mp_remove_),
        entry("Reverse", reverse_),
        entry("Sort", sort_),
        entry("IndexBy", index_by_),
        entry("CountOf", count_of_),
        entry("EnsureCapacity", ensure_capacity_),
        entry("CreateInstanceFromPyList", create_instance_from_py_list_),
        entry("CreateInstanceFromPySequence", create_instance_from_py_sequence_),
        entry("btp_IsAssignable", btp_IsAssignable_),
        entry("btp_TypeOf", btp_TypeOf_),
        entry("btp_CastTo", btp_CastTo_),
        entry("btp_ReInterpretObj", btp_ReInterpretObj_),
        entry("btp_CastAs", btp_CastAs_),
    });
}
