/*
 * Holds the one iterable host, made on first use; its private constructor binds GetEnumerator,
 * CreateInstanceFromPyIterable and the four type operations of the managed class.
 */
#include "adapters/py_adapter_iterable_host.h"

PyHost_ph_Iterable& PyHost_ph_Iterable::get_instance() {
    static PyHost_ph_Iterable instance;
    return instance;
}

PyHost_ph_Iterable::PyHost_ph_Iterable() : PyManagedHost("Ostrel.WrpGen.Interop.SiApiEnumerable") {
    bind({
        entry("GetEnumerator", get_enumerator_),
        entry("CreateInstanceFromPyIterable", create_instance_from_py_iterable_),
        entry("btp_IsAssignable", btp_IsAssignable_),
        entry("btp_TypeOf", btp_TypeOf_),
        entry("btp_CastTo", btp_CastTo_),
        entry("btp_CastAs", btp_CastAs_),
    });
}
