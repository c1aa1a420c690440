/*
 * Creates the single array host and binds its eighteen entry points by managed name: the thirteen
 * list operations and the five btp type operations.
 */
#include "adapters/py_adapter_array_host.h"

PyHost_ph_Array& PyHost_ph_Array::get_instance() {
    static PyHost_ph_Array instance;
    return instance;
}

// Binding runs in the constructor, so the first get_instance call does it and later calls see
// bound fields.
PyHost_ph_Array::PyHost_ph_Array() : PyManagedHost("Ostrel.WrpGen.Interop.SiApiArray") {
    bind({
        entry("SqLength", sq_length_),
        entry("SqContains", sq_contains_),
        entry("SqGetItem", sq_item_),
        entry("SqGetItemNoCheck", sq_item_nocheck_),
        entry("SqSetItem", sq_ssitem_),
        entry("SqSetItemNoChek", sq_ssitem_nocheck_),
        entry("MpSetItems", mp_subscript_),
        entry("Reverse", reverse_),
        entry("Sort", sort_),
        entry("IndexBy", index_by_),
        entry("CountOf", count_of_),
        entry("CreateInstanceFromPyList", create_instance_from_py_list_),
        entry("CreateInstanceFromPySequence", create_instance_from_py_sequence_),
        entry("btp_IsAssignable", btp_IsAssignable_),
        entry("btp_TypeOf", btp_TypeOf_),
        entry("btp_CastTo", btp_CastTo_),
        entry("btp_ReInterpretObj", btp_ReInterpretObj_),
        entry("btp_CastAs", btp_CastAs_),
    });
}
