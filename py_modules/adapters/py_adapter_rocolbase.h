// The read-only collection-base adapter _RoColBaseWrapper: a managed
// ReadOnlyCollectionBase with the collection adapter's protocol. Its instance
// operations are the collection adapter's own functions; what it adds is its
// type identity, creation, converter and casts.
#pragma once

#include <Python.h>

#include "adapters/py_adapter_casts.h"
#include "adapters/py_adapter_colbase.h"
#include "objects/py_arg_records.h"

extern PyTypeObject wrpPye_tyds_RoColBaseWrapper;

// Argument converter of parameters typed as the managed read-only collection
// base: as that of the collection base, refusing with TypeError "can't build
// ReadOnlyCollectionBase value from '%s'".
int wrpPye_conv_py_to_clr_rocolbase(PyObject* object, VariantArg* arg);

// Validity (the own host, then the collection and iterable hosts; its host
// check reports the whole record), creation and casts.
bool wrpPye_bltp_rocolbase_is_not_valid(std::string& message);
