// The collection-base adapter _ColBaseWrapper: a managed CollectionBase with
// the list adapter's protocol. Its instance operations are the list adapter's
// own functions; what it adds is its type identity, creation, converter and
// casts. The read-only collection base (py_adapter_rocolbase.h) shares its
// host's entry points.
#pragma once

#include <Python.h>

#include <cstdint>

#include "adapters/py_adapter_casts.h"
#include "adapters/py_adapter_host.h"
#include "objects/py_arg_records.h"

// The hosts of the two collection-base adapters, over the managed classes
// Ostrel.WrpGen.Interop.SiApiCollectionBase and
// Ostrel.WrpGen.Interop.SiApiReadOnlyCollectionBase, which give only the type
// operations of the adapters (the instances work through the list and
// collection hosts).
// The entry points both managed classes offer, in binding order.
class PyCollectionBaseHost : public PyAdapterHost<PyWrapperKind::Class> {
public:
    void* (*create_instance_from_py_list)(PyObject* list) = nullptr;
    void* (*create_instance_from_py_sequence)(PyObject* sequence) = nullptr;

protected:
    explicit PyCollectionBaseHost(const char* managed_type);
    ~PyCollectionBaseHost() = default;
};

extern PyTypeObject wrpPye_tyds_ColBaseWrapper;

// Argument converter of parameters typed as the managed collection base:
// None, an instance of the adapter type, a wrapped managed object the managed
// side finds assignable, a Python list (kind 2) or another sized sequence
// (kind 3). 1, or 0 with TypeError "can't build CollectionBase value from '%s'".
int wrpPye_conv_py_to_clr_colbase(PyObject* object, VariantArg* arg);

// Validity (the own host, then the list, collection and iterable hosts; its
// host check reports the whole record), creation and casts.
bool wrpPye_bltp_colbase_is_not_valid(std::string& message);
