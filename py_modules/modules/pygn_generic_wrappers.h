// The internal module ostrel.pagora._wrpgen._generic of the element-typed
// collection wrappers. Its builder is generated with the wrappers
// (tools/apigen, emit_generic.py); a program that links the runtime without
// the generated wrappers gets the module without types.
#pragma once

#include <Python.h>

// A new reference to the module, or NULL with an ImportError set.
PyObject* wrpPygn_mlit_FFFFFFFF_generic_wrappers();
