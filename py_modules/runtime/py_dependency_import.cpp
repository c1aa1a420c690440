/*
 * Imports modules and types that the wrapped packages depend on and turns each failure into an
 * ImportError whose text names the module. PyShImport_ImportRefModule also checks the dependency's
 * two version attributes. VERSION must be at least the referenced version, and
 * _BACKWARD_COMPATIBILITY_THRESHOLD must not exceed it. get_version reads each attribute as a
 * version object, and check_versions compares the four-part numbers with fn_compare_versions.
 */
#include "runtime/py_dependency_import.h"

#include "runtime/py_errors.h"
#include "runtime/py_interned_ids.h"
#include "runtime/py_module_version.h"
#include "runtime/py_ref.h"

namespace {

// One of the two version attributes of a dependency: how to look it up and
// how the error texts spell it.
struct VersionAttribute {
    PyObject* interned_name; // may be null before the identifiers are interned
    const char* name;        // "VERSION"
    const char* shown_name;  // "VERSION" or "BACKWARD_COMPATIBILITY_THRESHOLD"
};

VersionAttribute version_attribute() {
    return {PyWrpIdOwn_Version, "VERSION", "VERSION"};
}

VersionAttribute threshold_attribute() {
    return {PyWrpIdOwn_BackwardCompatibilityThreshold, "_BACKWARD_COMPATIBILITY_THRESHOLD",
            "BACKWARD_COMPATIBILITY_THRESHOLD"};
}

// The attribute as a version object (kept alive by `holder`), or null with
// an ImportError: a missing attribute replaces the AttributeError, any other
// failure of the lookup is chained; an object without the version layout is
// refused.
const PyShVersionObject* get_version(PyObject* module, const char* dependency, const VersionAttribute& attribute,
                                     PyRef& holder) {
    // Either lookup returns a new reference, which `holder` owns from here on.
    holder.reset(attribute.interned_name != nullptr ? PyObject_GetAttr(module, attribute.interned_name)
                                                    : PyObject_GetAttrString(module, attribute.name));
    if (!holder) {
        if (PyErr_ExceptionMatches(PyExc_AttributeError)) {
            PyErr_Clear();
        }
        PyShlErr_ChainFormat(PyExc_ImportError,
                             "Unable to import module dependencies. Cannot import the %s module. The %s module found "
                             "does not have '%s' attribute to check version compatibility.",
                             dependency, dependency, attribute.shown_name);
        return nullptr;
    }
    // The returned pointer refers into the object that `holder` keeps alive, so on refusal the
    // holder is reset and the caller receives null.
    const PyShVersionObject* version = fn_as_module_version(holder.get());
    if (version == nullptr) {
        PyErr_Format(PyExc_ImportError,
                     "Unable to import module dependencies. Cannot import the %s module. The %s module found has a "
                     "'%s' attribute of an unexpected type ('%.200s') to check version compatibility.",
                     dependency, dependency, attribute.shown_name, Py_TYPE(holder.get())->tp_name);
        holder.reset();
    }
    return version;
}

// Lays the fields out in the array order that fn_compare_versions is given: major, minor, patch,
// sub.
void numbers_of(const PyShVersionObject* version, int32_t numbers[4]) {
    numbers[0] = version->major;
    numbers[1] = version->minor;
    numbers[2] = version->patch;
    numbers[3] = version->sub;
}

// 0 when threshold <= referenced <= version, -1 with the ImportError otherwise.
int check_versions(PyObject* module, const char* importer, const char* dependency, const int32_t referenced[4]) {
    // Declared at function scope because version->text is still used in the threshold error
    // message further down.
    PyRef version_holder;
    const PyShVersionObject* version = get_version(module, dependency, version_attribute(), version_holder);
    if (version == nullptr) {
        return -1;
    }
    int32_t numbers[4];
    numbers_of(version, numbers);
    if (fn_compare_versions(referenced, numbers) > 0) {
        PyErr_Format(PyExc_ImportError,
                     "Unable to import module dependencies. Cannot import the %s module. The %s module found has a "
                     "version ('%U') that is lower than the referenced version of that module ('%i.%i.%i.%i').",
                     dependency, dependency, version->text, referenced[0], referenced[1], referenced[2],
                     referenced[3]);
        return -1;
    }

    // The threshold is read only after VERSION has passed.
    PyRef threshold_holder;
    const PyShVersionObject* threshold = get_version(module, dependency, threshold_attribute(), threshold_holder);
    if (threshold == nullptr) {
        return -1;
    }
    numbers_of(threshold, numbers);
    if (fn_compare_versions(referenced, numbers) < 0) {
        PyErr_Format(PyExc_ImportError,
                     "Unable to import module dependencies. Cannot import the %s module. The installed version of "
                     "the module ('%U') is not compatible with the referenced vesion of the module "
                     "('%i.%i.%i.%i'). The installed version of the module is not compatible with the module "
                     "versions < '%U'. Update dendend module '%s' to a latest version.",
                     dependency, version->text, referenced[0], referenced[1], referenced[2], referenced[3],
                     threshold->text, importer);
        return -1;
    }
    return 0;
}

// The module, or NULL with an ImportError saying `explanation` (whose one %s
// is the module's name) raised from the import's own error.
PyObject* import_or_explain(const char* module_name, const char* explanation) {
    // Returns a new reference, or null with the ImportError set.
    PyObject* module = PyImport_ImportModule(module_name);
    if (module == nullptr) PyShlErr_ChainFormat(PyExc_ImportError, explanation, module_name);
    return module;
}

} // namespace

PyObject* PyShImport_ImportModule(const char* module_name) {
    return import_or_explain(module_name,
                             "Unable to import the specified module %s. The module not found or errors occurred "
                             "while initializing it.");
}

PyObject* PyShImport_ImportType(const char* module_name, PyObject* attribute_name) {
    PyObject* module = PyShImport_ImportModule(module_name);
    if (module == nullptr) return nullptr;
    PyObject* attribute = PyObject_GetAttr(module, attribute_name);
    // The module is dropped once looked up; the attribute keeps its own reference.
    Py_DECREF(module);
    if (attribute == nullptr) {
        PyShlErr_ChainFormat(PyExc_ImportError,
                             "Unable to import the specified type %U from the module %s. The type not found or "
                             "errors occurred while initializing it.",
                             attribute_name, module_name);
    }
    return attribute;
}

int PyShImport_IsInstance(PyObject* object, const char* module_name, PyObject* type_name) {
    const PyRef type(PyShImport_ImportType(module_name, type_name));
    // Gives -1 for an import failure and for PyObject_IsInstance's own error alike, and 1 or 0
    // otherwise.
    return type ? PyObject_IsInstance(object, type.get()) : -1;
}

PyObject* PyShImport_ImportRefModule(const char* importer, const char* dependency,
                                     const int32_t referenced[4]) {
    // The PyRef releases the module when the version check fails.
    PyRef module(import_or_explain(dependency,
                                   "Unable to import module dependencies. Cannot import the %s module. The "
                                   "module not found or errors occurred while initializing it."));
    if (!module) return nullptr;
    if (check_versions(module.get(), importer, dependency, referenced) < 0) return nullptr;
    return module.release();
}

PyObject* PyShImport_ImportRefModule(const char* importer, const char* dependency, int32_t major, int32_t minor,
                                     int32_t patch, int32_t sub) {
    // Packs the four numbers in major, minor, patch, sub order for the array form.
    const int32_t referenced[4] = {major, minor, patch, sub};
    return PyShImport_ImportRefModule(importer, dependency, referenced);
}
