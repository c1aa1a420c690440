// ostrel.kembro: the bytes-backed stream of the package family.
#include <Python.h>

#include "bytes_as_stream.h"
#include "sibling_module.h"

namespace {

SiblingModule kembro_module =
    sibling_module("ostrel.kembro", "Bytes-backed streams of the package family.",
                   "its types", bytes_as_stream_add);

}  // namespace

PyMODINIT_FUNC PyInit_kembro() { return sibling_module_import(kembro_module); }
