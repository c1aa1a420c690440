// The read-only collection-base adapter _RoColBaseWrapper: a managed
// ReadOnlyCollectionBase with the collection adapter's protocol. Its instance
// operations are the collection adapter's own functions; what it adds is its
// type identity, creation, converter and casts.
#pragma once

#include <Python.h>

#include "adapters/py_adapter_casts.h"
#include "adapters/py_adapter_colbase_host.h"
#include "objects/py_arg_records.h"

extern PyTypeObject wrpPye_tyds_RoColBaseWrapper;

// Creation slot: the validity check, then an instance with a null handle.
PyObject* wrpPye_tpsb_rocolbase_tp_new(PyTypeObject* type, PyObject* args, PyObject* kwargs);

// Argument converter of parameters typed as the managed read-only collection
// base: as that of the collection base, refusing with TypeError "can't build
// ReadOnlyCollectionBase value from '%s'".
int wrpPye_conv_py_to_clr_rocolbase(PyObject* object, VariantArg* arg);

WRPPYE_DECLARE_ADAPTER_CASTS(rocolbase)
