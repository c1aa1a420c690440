// The internal module ostrel.pagora._wrpgen._generic of the element-typed
// collection wrappers.
#pragma once

#include <Python.h>

// A new reference to the module, or NULL with an ImportError set.
PyObject* wrpPygn_mlit_FFFFFFFF_generic_wrappers();
