// The creation slot of the adapter types of _wrpgen._interop.
#pragma once

#include <Python.h>

// The creation slot (tp_new) of an adapter type, given the adapter's raising
// validity check (true with the TypeError set when the adapter, or a host it
// depends on, failed to bind): the check, then a generic allocation with a
// null handle; the arguments are ignored. The allocation is zero-filled, so a
// stream's closed flag starts clear as well. Python construction still fails
// afterwards in the initialisation slot (wrapClrObject_tp_init_fault).
template <bool (*Invalidate)()>
PyObject* fn_adapter_tp_new(PyTypeObject* type, PyObject*, PyObject*) {
    if (Invalidate()) return nullptr;
    return type->tp_alloc(type, 0);
}
