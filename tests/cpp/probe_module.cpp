/*
 * Collects PyMethodDef entries from ProbeFunctions objects built during static initialization into
 * one shared list, then builds the "_probe" module from a copy of that list. The list lives behind
 * a function-local static, so a ProbeFunctions object in any other file can add to it whatever the
 * order of static initialization. probe_module copies the list and adds the sentinel on its first
 * call only. Each later call returns the "_probe" already in sys.modules.
 */
#include "probe_module.h"

#include <string>
#include <vector>

#include "test_support.h"

namespace {

// The function-local static is built on first use, so a ProbeFunctions constructor that runs
// before this file's own statics still finds a live vector.
std::vector<PyMethodDef>& registered() {
    static std::vector<PyMethodDef> functions;
    return functions;
}

// journal_lines(prefix): the journal lines that start with the prefix, oldest first.
PyObject* journal_lines(PyObject*, PyObject* prefix_object) {
    const char* prefix = PyUnicode_AsUTF8(prefix_object);
    if (prefix == nullptr) return nullptr;
    const std::vector<std::string> lines = support::journal_lines(prefix);
    // PyList_New leaves every slot NULL, and PyList_SET_ITEM steals the reference to text, so only
    // the list itself is released on failure.
    PyObject* list = PyList_New(static_cast<Py_ssize_t>(lines.size()));
    if (list == nullptr) return nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
        PyObject* text = PyUnicode_FromStringAndSize(lines[i].data(), static_cast<Py_ssize_t>(lines[i].size()));
        if (text == nullptr) {
            Py_DECREF(list);
            return nullptr;
        }
        PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), text);
    }
    return list;
}

const ProbeFunctions kJournalFunctions{
    {"journal_lines", journal_lines, METH_O, nullptr},
};

}  // namespace

ProbeFunctions::ProbeFunctions(std::initializer_list<PyMethodDef> functions) {
    registered().insert(registered().end(), functions.begin(), functions.end());
}

PyObject* probe_module() {
    static PyModuleDef definition = {PyModuleDef_HEAD_INIT, "_probe", nullptr, -1};
    static std::vector<PyMethodDef> table;
    // The table is copied once, on the first call, so entries registered after that never reach
    // the module; the all-null entry is the sentinel CPython needs to find the end.
    if (table.empty()) {
        table = registered();
        table.push_back({nullptr, nullptr, 0, nullptr});
        definition.m_methods = table.data();
    }
    PyObject* modules = PyImport_GetModuleDict();
    // PyDict_GetItemString gives a borrowed reference, so Py_NewRef makes it the new reference the
    // caller owns.
    if (PyObject* existing = PyDict_GetItemString(modules, "_probe")) return Py_NewRef(existing);
    PyObject* module = PyModule_Create(&definition);
    if (module == nullptr || PyDict_SetItemString(modules, "_probe", module) < 0) {
        Py_XDECREF(module);
        return nullptr;
    }
    return module;
}
