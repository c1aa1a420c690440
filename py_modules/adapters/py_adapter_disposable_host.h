// The host of the disposable adapter: binds the entry points of the managed
// class Ostrel.WrpGen.Interop.SiApiDisposable on first use and forwards calls
// to them.
#pragma once

#include <cstdint>

#include "objects/py_arg_records.h"
#include "runtime/py_managed_host.h"

class PyHost_ph_Disposable : public PyManagedHost {
public:
    static PyHost_ph_Disposable& get_instance();

    int32_t btp_IsAssignable(VariantArg* source) const { return btp_IsAssignable_(source); }
    int32_t btp_TypeOf(void** out) const { return btp_TypeOf_(out); }
    int32_t btp_CastTo(const VariantArg* source, void** out) const { return btp_CastTo_(source, out); }
    int32_t btp_CastAs(const VariantArg* source, void** out) const { return btp_CastAs_(source, out); }

private:
    PyHost_ph_Disposable();

    int32_t (*btp_IsAssignable_)(VariantArg*) = nullptr;
    int32_t (*btp_TypeOf_)(void**) = nullptr;
    int32_t (*btp_CastTo_)(const VariantArg*, void**) = nullptr;
    int32_t (*btp_CastAs_)(const VariantArg*, void**) = nullptr;
};
