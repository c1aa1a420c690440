/*
 * Creates the disposable host on first use and binds the four type-operation entries of its
 * managed class into the function pointers that the host forwards to.
 */
#include "adapters/py_adapter_disposable_host.h"

PyHost_ph_Disposable& PyHost_ph_Disposable::get_instance() {
    static PyHost_ph_Disposable instance;
    return instance;
}

PyHost_ph_Disposable::PyHost_ph_Disposable() : PyManagedHost("Ostrel.WrpGen.Interop.SiApiDisposable") {
    bind({
        entry("btp_IsAssignable", btp_IsAssignable_),
        entry("btp_TypeOf", btp_TypeOf_),
        entry("btp_CastTo", btp_CastTo_),
        entry("btp_CastAs", btp_CastAs_),
    });
}
