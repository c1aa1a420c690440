#include "probe_module.h"

#include <vector>

namespace {

std::vector<PyMethodDef>& registered() {
    static std::vector<PyMethodDef> functions;
    return functions;
}

}  // namespace

ProbeFunctions::ProbeFunctions(std::initializer_list<PyMethodDef> functions) {
    registered().insert(registered().end(), functions.begin(), functions.end());
}

PyObject* probe_module() {
    static PyModuleDef definition = {PyModuleDef_HEAD_INIT, "_probe", nullptr, -1};
    static std::vector<PyMethodDef> table;
    if (table.empty()) {
        table = registered();
        table.push_back({nullptr, nullptr, 0, nullptr});
        definition.m_methods = table.data();
    }
    PyObject* modules = PyImport_GetModuleDict();
    if (PyObject* existing = PyDict_GetItemString(modules, "_probe")) return Py_NewRef(existing);
    PyObject* module = PyModule_Create(&definition);
    if (module == nullptr || PyDict_SetItemString(modules, "_probe", module) < 0) {
        Py_XDECREF(module);
        return nullptr;
    }
    return module;
}
