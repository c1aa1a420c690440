#include "sibling_module.h"

#include <cstdio>
#include <cstring>

#include "sibling_switches.h"
#include "sibling_version.h"

namespace {

constexpr const char* kDefaultVersion = "24.5.3.0";
constexpr const char* kDefaultThreshold = "24.0.0.0";

// A version attribute: the test switch's value when it is set, the default otherwise.
PyObject* make_version(const char* switch_prefix, const SiblingModuleInfo& info, const char* default_text) {
    char variable[128];
    std::snprintf(variable, sizeof variable, "%s%s", switch_prefix, info.short_name);
    const char* text = sibling_switches::value(variable);
    if (text == nullptr) return sibling_version_parse(default_text, "default version");
    return sibling_version_parse(text, variable);
}

int add_versions(PyObject* module, const SiblingModuleInfo& info) {
    if (sibling_module_add_type(module, sibling_version_type(info.version_type_name)) < 0) return -1;

    PyObject* version = nullptr;
    const char* bad_type = sibling_switches::value_for("OSTREL_TEST_SIBLING_BAD_VERSION_TYPE_", info.short_name);
    if (bad_type != nullptr && std::strcmp(bad_type, "1") == 0) {
        version = PyUnicode_FromString(kDefaultVersion);
    } else {
        version = make_version("OSTREL_TEST_SIBLING_VERSION_", info, kDefaultVersion);
    }
    if (version == nullptr) return -1;
    const int added = PyModule_AddObjectRef(module, "VERSION", version);
    Py_DECREF(version);
    if (added < 0) return -1;

    PyObject* threshold = make_version("OSTREL_TEST_SIBLING_THRESHOLD_", info, kDefaultThreshold);
    if (threshold == nullptr) return -1;
    const int threshold_added = PyModule_AddObjectRef(module, "_BACKWARD_COMPATIBILITY_THRESHOLD", threshold);
    Py_DECREF(threshold);
    return threshold_added;
}

}  // namespace

PyObject* sibling_module_create(PyModuleDef* definition, const SiblingModuleInfo& info,
                                SiblingModuleContents add_contents) {
    if (sibling_switches::list_contains("OSTREL_TEST_SIBLING_FAIL_IMPORT", info.short_name)) {
        PyErr_SetString(PyExc_ImportError, "stand-in import failure (test switch)");
        return nullptr;
    }
    PyObject* module = PyModule_Create(definition);
    if (module == nullptr) return nullptr;
    if (add_versions(module, info) < 0 || add_contents(module) < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}

const char* sibling_short_name(const PyTypeObject* type) {
    const char* last_dot = std::strrchr(type->tp_name, '.');
    return last_dot != nullptr ? last_dot + 1 : type->tp_name;
}

int sibling_module_add_type(PyObject* module, PyTypeObject* type) {
    if (PyType_Ready(type) < 0) return -1;
    return PyModule_AddObjectRef(module, sibling_short_name(type), reinterpret_cast<PyObject*>(type));
}

int sibling_module_add_capsule(PyObject* module, const char* capsule_name, void* table) {
    if (sibling_switches::list_contains("OSTREL_TEST_SIBLING_MISSING_CAPSULES", capsule_name)) return 0;
    const char* last_dot = std::strrchr(capsule_name, '.');
    const char* attribute = last_dot != nullptr ? last_dot + 1 : capsule_name;
    PyObject* capsule = PyCapsule_New(table, capsule_name, nullptr);
    if (capsule == nullptr) return -1;
    const int added = PyModule_AddObjectRef(module, attribute, capsule);
    Py_DECREF(capsule);
    return added;
}

int sibling_module_add_type(PyObject* module, PyTypeObject* type, const char* capsule_name, void* table) {
    if (sibling_module_add_type(module, type) < 0) return -1;
    return sibling_module_add_capsule(module, capsule_name, table);
}

int sibling_refuse_conversion(const char* target, PyObject* object) {
    PyErr_Format(PyExc_TypeError, "can't build %s value from '%s'", target,
                 object != nullptr ? Py_TYPE(object)->tp_name : "NULL");
    return 0;
}
