/*
 * Holds the one iterator host, made on first use; its private constructor binds MoveNext and the
 * four type operations by their managed names.
 */
#include "adapters/py_adapter_iter_host.h"

PyHost_ph_Iter& PyHost_ph_Iter::get_instance() {
    static PyHost_ph_Iter instance;
    return instance;
}

PyHost_ph_Iter::PyHost_ph_Iter() : PyManagedHost("Ostrel.WrpGen.Interop.SiApiEnumerator") {
    bind({
        entry("MoveNext", move_next_),
        entry("btp_IsAssignable", btp_IsAssignable_),
        entry("btp_TypeOf", btp_TypeOf_),
        entry("btp_CastTo", btp_CastTo_),
        entry("btp_CastAs", btp_CastAs_),
    });
}
