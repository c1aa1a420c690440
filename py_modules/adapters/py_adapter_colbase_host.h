// The hosts of the two collection-base adapters: the managed classes
// Ostrel.WrpGen.Interop.SiApiCollectionBase and
// Ostrel.WrpGen.Interop.SiApiReadOnlyCollectionBase, which give only the type
// operations of the adapters (the instances work through the list and
// collection hosts), and the adapters' validity records.
#pragma once

#include <Python.h>

#include <cstdint>
#include <string>

#include "objects/py_arg_records.h"
#include "runtime/py_host_state.h"
#include "runtime/py_managed_host.h"

// The seven entry points both managed classes offer, in binding order.
class PyCollectionBaseHost : public PyManagedHost {
public:
    void* create_instance_from_py_list(PyObject* list) const { return create_instance_from_py_list_(list); }
    void* create_instance_from_py_sequence(PyObject* sequence) const {
        return create_instance_from_py_sequence_(sequence);
    }
    // Non-zero when the managed object can be used as the adapter's managed type.
    int32_t btp_IsAssignable(void* handle) const { return btp_IsAssignable_(handle); }
    int32_t btp_TypeOf(void** out) const { return btp_TypeOf_(out); }
    int32_t btp_CastTo(const VariantArg* source, void** out) const { return btp_CastTo_(source, out); }
    int32_t btp_ReInterpretObj(void* handle, void** out) const { return btp_ReInterpretObj_(handle, out); }
    int32_t btp_CastAs(const VariantArg* source, void** out) const { return btp_CastAs_(source, out); }

protected:
    explicit PyCollectionBaseHost(const char* managed_type);
    ~PyCollectionBaseHost() = default;

private:
    void* (*create_instance_from_py_list_)(PyObject* list) = nullptr;
    void* (*create_instance_from_py_sequence_)(PyObject* sequence) = nullptr;
    int32_t (*btp_IsAssignable_)(void* handle) = nullptr;
    int32_t (*btp_TypeOf_)(void** out) = nullptr;
    int32_t (*btp_CastTo_)(const VariantArg* source, void** out) = nullptr;
    int32_t (*btp_ReInterpretObj_)(void* handle, void** out) = nullptr;
    int32_t (*btp_CastAs_)(const VariantArg* source, void** out) = nullptr;
};

class PyHost_ph_ColBase final : public PyCollectionBaseHost {
public:
    static PyHost_ph_ColBase& get_instance();

private:
    PyHost_ph_ColBase() : PyCollectionBaseHost("Ostrel.WrpGen.Interop.SiApiCollectionBase") {}
};

class PyHost_ph_RoColBase final : public PyCollectionBaseHost {
public:
    static PyHost_ph_RoColBase& get_instance();

private:
    PyHost_ph_RoColBase() : PyCollectionBaseHost("Ostrel.WrpGen.Interop.SiApiReadOnlyCollectionBase") {}
};

// Validity records: the own host, then the list (collection base only),
// collection and iterable hosts.
const PyHostState& wrpPye_uafn_colbase_get_aggregate_host_state();
const PyHostState& wrpPye_uafn_rocolbase_get_aggregate_host_state();
// True with the TypeError set when the adapter cannot be used.
bool wrpPye_uafn_colbase_invalidate();
bool wrpPye_uafn_rocolbase_invalidate();
// The whole record: true, with its message copied, when the adapter cannot be used.
bool wrpPye_bltp_colbase_is_not_valid(std::string& message);
bool wrpPye_bltp_rocolbase_is_not_valid(std::string& message);
