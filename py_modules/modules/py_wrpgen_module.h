// The internal module ostrel.pagora._wrpgen and its child _interop.
#pragma once

#include <Python.h>

// Builds _wrpgen, adds it to the root module as "_wrpgen" and attaches
// _interop and _generic to it. Returns _wrpgen without a reference of its own
// (the root holds it), or NULL with an ImportError set.
PyObject* wrpPye_mlit_FFFFFFFF_common_wrappers(PyObject* root);

// Builds _wrpgen._interop with the adapter types; a new reference or NULL.
PyObject* wrpPye_mlit_FFFFFFFF_interop_wrappers();
