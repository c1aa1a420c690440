// The collection-base adapter _ColBaseWrapper: a managed CollectionBase with
// the list adapter's protocol. Its instance operations are the list adapter's
// own functions; what it adds is its type identity, creation, converter and
// casts. The read-only collection base is in py_adapter_rocolbase.h.
#pragma once

#include <Python.h>

#include "adapters/py_adapter_casts.h"
#include "adapters/py_adapter_colbase_host.h"
#include "objects/py_arg_records.h"

extern PyTypeObject wrpPye_tyds_ColBaseWrapper;

// Creation slot: the validity check, then an instance with a null handle.
PyObject* wrpPye_tpsb_colbase_tp_new(PyTypeObject* type, PyObject* args, PyObject* kwargs);

// Argument converter of parameters typed as the managed collection base:
// None, an instance of the adapter type, a wrapped managed object the managed
// side finds assignable, a Python list (kind 2) or another sized sequence
// (kind 3). 1, or 0 with TypeError "can't build CollectionBase value from '%s'".
int wrpPye_conv_py_to_clr_colbase(PyObject* object, VariantArg* arg);

WRPPYE_DECLARE_ADAPTER_CASTS(colbase)
