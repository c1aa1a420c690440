// ostrel.kembro: the bytes-backed stream of the package family.
#include <Python.h>

#include "bytes_as_stream.h"
#include "sibling_module.h"

namespace {

PyModuleDef kembro_definition = {
    .m_base = PyModuleDef_HEAD_INIT,
    .m_name = "ostrel.kembro",
    .m_doc = "Bytes-backed streams of the package family.",
    .m_size = -1,
};

}  // namespace

PyMODINIT_FUNC PyInit_kembro() {
    return sibling_module_create(&kembro_definition, {"kembro", "ostrel.kembro._ModuleVersionType"},
                                 bytes_as_stream_add);
}
