// ostrel.kembro: the bytes-backed stream of the package family.
#include <Python.h>

#include "bytes_as_stream.h"
#include "sibling_module.h"

namespace {

PyModuleDef kembro_definition =
    sibling_module_definition("ostrel.kembro", "Bytes-backed streams of the package family.");

}  // namespace

PyMODINIT_FUNC PyInit_kembro() { return sibling_module_create(&kembro_definition, bytes_as_stream_add); }
