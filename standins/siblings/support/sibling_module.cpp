/*
 * Builds sibling modules: each gets a version type, VERSION and _BACKWARD_COMPATIBILITY_THRESHOLD
 * attributes, and then its own contents. Environment-style test switches, keyed by the module's
 * short name, can fail the import, replace the versions, give VERSION the wrong type or drop named
 * capsules. sibling_module_import hands create to fn_admitted_module as a callback. Types are
 * readied before they are added, and capsules are attached under the last component of their name.
 */
#include "sibling_module.h"

#include <cstdio>
#include <cstring>

#include "runtime/py_interpreter_admission.h"
#include "sibling_switches.h"
#include "sibling_version.h"

namespace {

// These are used when the matching version switch has no value.
constexpr const char* kDefaultVersion = "24.5.3.0";
constexpr const char* kDefaultThreshold = "24.0.0.0";

// "solenx" of "ostrel.solenx".
const char* last_component(const char* dotted_name) {
    const char* last_dot = std::strrchr(dotted_name, '.');
    // A name without a dot is returned whole.
    return last_dot != nullptr ? last_dot + 1 : dotted_name;
}

// Adds a new reference (NULL: an error already set) under the name and lets go of it.
int add_new_reference(PyObject* module, const char* name, PyObject* value) {
    if (value == nullptr) return -1;
    // PyModule_AddObjectRef adds its own reference, so this one is dropped after it on success and
    // on failure alike.
    const int added = PyModule_AddObjectRef(module, name, value);
    Py_DECREF(value);
    return added;
}

// A version attribute: the test switch's value when it is set, the default otherwise.
PyObject* make_version(const char* switch_prefix, const char* short_name, const char* default_text) {
    // The switch name is the prefix followed by the short name, such as
    // OSTREL_TEST_SIBLING_VERSION_solenx; longer names are truncated to fit.
    char variable[128];
    std::snprintf(variable, sizeof variable, "%s%s", switch_prefix, short_name);
    const char* text = sibling_switches::value(variable);
    if (text == nullptr) return sibling_version_parse(default_text, "default version");
    // The switch name is passed so that a parse error can name where the bad text came from.
    return sibling_version_parse(text, variable);
}

int add_versions(PyObject* module, const char* module_name) {
    // The version type keeps its name for the process: one module per library.
    static char version_type_name[128];
    const int length = std::snprintf(version_type_name, sizeof version_type_name, "%s._ModuleVersionType", module_name);
    // A truncated name is refused rather than used, since snprintf's return gives the full length.
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof version_type_name) {
        PyErr_Format(PyExc_SystemError, "module name too long: %s", module_name);
        return -1;
    }
    if (sibling_module_add_type(module, sibling_version_type(version_type_name)) < 0) return -1;

    const char* short_name = last_component(module_name);
    const char* bad_type = sibling_switches::value_for("OSTREL_TEST_SIBLING_BAD_VERSION_TYPE_", short_name);
    // With the bad-type switch set to "1", VERSION becomes a plain string instead of a parsed
    // version. Any other value leaves the normal path.
    PyObject* version = bad_type != nullptr && std::strcmp(bad_type, "1") == 0
                            ? PyUnicode_FromString(kDefaultVersion)
                            : make_version("OSTREL_TEST_SIBLING_VERSION_", short_name, kDefaultVersion);
    if (add_new_reference(module, "VERSION", version) < 0) return -1;
    return add_new_reference(module, "_BACKWARD_COMPATIBILITY_THRESHOLD",
                             make_version("OSTREL_TEST_SIBLING_THRESHOLD_", short_name, kDefaultThreshold));
}

PyObject* create(SiblingModule& module) {
    PyModuleDef* definition = &module.definition;
    // This is checked before the module exists, so nothing has to be released.
    if (sibling_switches::list_contains("OSTREL_TEST_SIBLING_FAIL_IMPORT", last_component(definition->m_name))) {
        PyErr_SetString(PyExc_ImportError, "stand-in import failure (test switch)");
        return nullptr;
    }
    PyObject* created = PyModule_Create(definition);
    if (created == nullptr) return nullptr;
    // Versions are added before the module's contents. If either step fails, the partly built
    // module is released.
    if (add_versions(created, definition->m_name) < 0 || module.add_contents(created) < 0) {
        Py_DECREF(created);
        return nullptr;
    }
    return created;
}

}  // namespace

PyObject* sibling_module_import(SiblingModule& module) {
    return fn_admitted_module(module.definition.m_name, module.kept_once, module.built,
                              [&module] { return create(module); });
}

// "ostrel.solenx.PointF" gives "PointF", the name used both as the module attribute and in
// conversion errors.
const char* sibling_short_name(const PyTypeObject* type) { return last_component(type->tp_name); }

int sibling_module_add_type(PyObject* module, PyTypeObject* type) {
    // PyType_Ready must succeed before the static type is exposed; the module then takes a new
    // reference to it.
    if (PyType_Ready(type) < 0) return -1;
    return PyModule_AddObjectRef(module, sibling_short_name(type), reinterpret_cast<PyObject*>(type));
}

int sibling_module_add_capsule(PyObject* module, const char* capsule_name, void* table) {
    // A listed capsule is skipped but still reported as success, so the import goes on without it.
    if (sibling_switches::list_contains("OSTREL_TEST_SIBLING_MISSING_CAPSULES", capsule_name)) return 0;
    // No destructor is given because the tables are static. The attribute is the last name
    // component, such as _C_APITV1_Color.
    return add_new_reference(module, last_component(capsule_name), PyCapsule_New(table, capsule_name, nullptr));
}

int sibling_module_add_type(PyObject* module, PyTypeObject* type, const char* capsule_name, void* table) {
    if (sibling_module_add_type(module, type) < 0) return -1;
    // The capsule is added only when the type is already on the module.
    return sibling_module_add_capsule(module, capsule_name, table);
}

// Returns 0, the failure value of an "O&" converter, with TypeError set, such as "can't build
// Color value from 'int'".
int sibling_refuse_conversion(const char* target, PyObject* object) {
    PyErr_Format(PyExc_TypeError, "can't build %s value from '%s'", target,
                 object != nullptr ? Py_TYPE(object)->tp_name : "NULL");
    return 0;
}
