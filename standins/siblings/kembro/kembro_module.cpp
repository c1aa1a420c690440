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
    PyObject* module = sibling_module_create(&kembro_definition, {"kembro", "ostrel.kembro._ModuleVersionType"});
    if (module == nullptr) return nullptr;
    if (bytes_as_stream_type_ready() < 0 ||
        PyModule_AddObjectRef(module, "BytesAsStream", reinterpret_cast<PyObject*>(&BytesAsStream_Type)) < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
