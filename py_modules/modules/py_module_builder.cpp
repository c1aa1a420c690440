/*
 * Helpers that build an extension module during import. They create a module from its definition,
 * attach a child module to its parent under the last dotted part of its name, set `__package__`
 * (and an empty `__path__` for a package), and put the marker attributes on a wrapper type. Each
 * failure is reported through an internal-error helper with an import step code and the module or
 * type name, and is answered with -1 or false.
 */
#include "modules/py_module_builder.h"

#include <cstring>

#include "runtime/py_errors.h"
#include "runtime/py_interned_ids.h"
#include "objects/py_type_markers.h"

namespace {

// A module without a definition is named "?" in error messages.
const char* module_name(PyObject* module) {
    const PyModuleDef* definition = PyModule_GetDef(module);
    return definition != nullptr ? definition->m_name : "?";
}

int set_new_attribute(PyObject* module, const char* name, PyObject* value) {
    // `PyModule_AddObject` takes the reference only on success, so the value is released on
    // failure. A NULL value from a failed creation takes the same path. Both the `__package__` and
    // `__path__` attributes report the `kSetPackage` step.
    if (value == nullptr || PyModule_AddObject(module, name, value) < 0) {
        Py_XDECREF(value);
        PyShlErr_ModuleInitializationInternalError(import_code::kSetPackage, module_name(module));
        return -1;
    }
    return 0;
}

// Reports the type's failure with the step's code; always false.
bool type_failed(int code, const PyTypeObject* type) {
    PyShlErr_TypeInitializationInternalError(code, type->tp_name);
    return false;
}

}  // namespace

PyObject* fn_create_module(PyModuleDef* definition) {
    PyObject* module = PyModule_Create2(definition, PYTHON_API_VERSION);
    if (module == nullptr) PyShlErr_ModuleInitializationInternalError(import_code::kCreateModule, definition->m_name);
    return module;
}

int fn_add_child_module(PyObject* parent, PyObject* child) {
    const char* child_name = module_name(child);
    // The child is attached under its name's last dotted part: "pkg.sub.child" becomes "child",
    // and a name without a dot is used whole.
    const char* last_dot = std::strrchr(child_name, '.');
    const char* attribute = last_dot != nullptr ? last_dot + 1 : child_name;
    if (PyModule_AddObject(parent, attribute, child) < 0) {
        PyShlErr_ModuleInitializationInternalError(import_code::kAddChildModule, module_name(parent), child_name);
        // The child's reference is released on failure, so the caller gives up the child either
        // way.
        Py_DECREF(child);
        return -1;
    }
    return 0;
}

int fn_set_module_package(PyObject* module, const char* package, bool is_package) {
    if (set_new_attribute(module, "__package__", PyUnicode_FromString(package)) < 0) return -1;
    if (is_package && set_new_attribute(module, "__path__", PyList_New(0)) < 0) return -1;
    return 0;
}

bool fn_mark_wrapper_type(PyTypeObject* type, bool value_type, PyTypeObject* const* interfaces, std::size_t count) {
    // Interface markers are written only when there are interfaces, and the same array goes under
    // both the additional and the implicit marker ids.
    if (count > 0) {
        if (!fn_set_ifcs_markattr_array(type, PyWrpIdMarkattr_AdditionalInterfaces, interfaces, count)) {
            return type_failed(import_code::kSetAdditionalInterfaces, type);
        }
        if (!fn_set_ifcs_markattr_array(type, PyWrpIdMarkattr_ImplicitInterfaces, interfaces, count)) {
            return type_failed(import_code::kSetImplicitInterfaces, type);
        }
    }
    // A value type gets the static-type host marker and any other type the object host marker.
    // Every type then gets the castable marker set to None.
    const bool host_marked = value_type ? fn_set_stc_type_host_markattr(type) : fn_set_obj_type_host_markattr(type);
    if (!host_marked) return type_failed(import_code::kSetHostMarker, type);
    if (!fn_set_castable_type_markattr(type, Py_None)) return type_failed(import_code::kSetCastableMarker, type);
    return true;
}
