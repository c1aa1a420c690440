/*
 * Stores and reads marker entries in a wrapper type's own tp_dict: the host marker (None or
 * Ellipsis), the castable value, and sets of interface types under a given marker key. Every
 * setter goes through set_marker. The interface setters first build a fresh set from a variable
 * argument list or an array, then store it. The tests read only the type's own dictionary, never
 * its bases, and clear errors so they can return plain booleans. PyShModule_AddType readies a type
 * and publishes it in a module, reporting failures as type-initialisation errors.
 */
#include "objects/py_type_markers.h"

#include <cstdarg>

#include "runtime/py_errors.h"
#include "runtime/py_interned_ids.h"

namespace {

// PyDict_SetItem takes its own reference to the value, so callers keep theirs; an earlier value
// under the same marker is replaced.
bool set_marker(PyTypeObject* type, PyObject* marker, PyObject* value) {
    return PyDict_SetItem(type->tp_dict, marker, value) == 0;
}

// Takes over the new set reference: on success the dictionary keeps its own, and on failure the
// DECREF frees the set, so neither path leaks it.
bool store_set(PyTypeObject* type, PyObject* marker, PyObject* set) {
    const bool stored = set_marker(type, marker, set);
    Py_DECREF(set);
    return stored;
}

// Sets `marker` to a new set of `count` interface types, the k-th of which is `interface_at(k)`.
template <typename InterfaceAt>
bool set_interface_set(PyTypeObject* type, PyObject* marker, std::size_t count, InterfaceAt interface_at) {
    // For a count of 0 the set is empty; duplicate types collapse, so the set may hold fewer than
    // count entries.
    PyObject* set = PySet_New(nullptr);
    if (set == nullptr) return false;
    for (std::size_t k = 0; k < count; ++k) {
        // On a failed add the partly filled set is dropped and nothing is stored, so any earlier
        // marker value stays.
        if (PySet_Add(set, reinterpret_cast<PyObject*>(interface_at(k))) < 0) {
            Py_DECREF(set);
            return false;
        }
    }
    return store_set(type, marker, set);
}

// The same with the types of a variable argument list.
bool set_interface_set_of_args(PyTypeObject* type, PyObject* marker, int count, va_list types) {
    // A negative count is taken as 0, giving an empty set; each call of the lambda reads the next
    // PyTypeObject* from the list, in order.
    return set_interface_set(type, marker, count > 0 ? static_cast<std::size_t>(count) : 0,
                             [&](std::size_t) { return va_arg(types, PyTypeObject*); });
}

// The marker in the type's own dictionary (borrowed), or null; never raises.
PyObject* own_marker(PyTypeObject* type, PyObject* marker) {
    // A type that has no dictionary yet reports no marker instead of dereferencing null.
    if (type->tp_dict == nullptr) return nullptr;
    return PyDict_GetItemWithError(type->tp_dict, marker);  // the key is an exact str: this cannot raise
}

bool set_contains(PyTypeObject* type, PyObject* marker, PyTypeObject* interface_type) {
    PyObject* set = own_marker(type, marker);
    // A marker that is missing, or holds something other than a set or frozenset, counts as not
    // containing the interface.
    if (set == nullptr || !PyAnySet_Check(set)) return false;
    const int found = PySet_Contains(set, reinterpret_cast<PyObject*>(interface_type));
    // A hashing error is cleared to keep the test non-raising, and it reads as not found.
    if (found < 0) {
        PyErr_Clear();
        return false;
    }
    return found == 1;
}

}  // namespace

bool fn_set_obj_type_host_markattr(PyTypeObject* type) {
    return set_marker(type, PyWrpIdMarkattr_OstrelClrHost, Py_None);
}

bool fn_set_stc_type_host_markattr(PyTypeObject* type) {
    return set_marker(type, PyWrpIdMarkattr_OstrelClrHost, Py_Ellipsis);
}

bool fn_set_castable_type_markattr(PyTypeObject* type, PyObject* value) {
    return set_marker(type, PyWrpIdMarkattr_OstrelClrCastableObj, value);
}

bool fn_set_any_ifcs_markattr(PyTypeObject* type, PyObject* marker, int count, ...) {
    va_list types;
    // va_end must run before returning, so the result is held in a local first.
    va_start(types, count);
    const bool stored = set_interface_set_of_args(type, marker, count, types);
    va_end(types);
    return stored;
}

bool fn_set_additional_ifcs_markattr(PyTypeObject* type, int count, ...) {
    va_list types;
    va_start(types, count);
    const bool stored = set_interface_set_of_args(type, PyWrpIdMarkattr_AdditionalInterfaces, count, types);
    va_end(types);
    return stored;
}

bool fn_set_implicit_ifcs_markattr(PyTypeObject* type, int count, ...) {
    va_list types;
    va_start(types, count);
    const bool stored = set_interface_set_of_args(type, PyWrpIdMarkattr_ImplicitInterfaces, count, types);
    va_end(types);
    return stored;
}

bool fn_set_ifcs_markattr_array(PyTypeObject* type, PyObject* marker, PyTypeObject* const* interfaces,
                                std::size_t count) {
    return set_interface_set(type, marker, count, [interfaces](std::size_t k) { return interfaces[k]; });
}

PyObject* fn_type_host_markattr(PyTypeObject* type) { return own_marker(type, PyWrpIdMarkattr_OstrelClrHost); }

bool fn_contains_any_ifc_markattr(PyTypeObject* type, PyObject* marker, PyTypeObject* interface_type) {
    return set_contains(type, marker, interface_type);
}

bool fn_contains_additional_ifc_markattr(PyObject* object, PyTypeObject* interface_type) {
    // Only the object's exact type is consulted, not its bases.
    return set_contains(Py_TYPE(object), PyWrpIdMarkattr_AdditionalInterfaces, interface_type);
}

bool fn_contains_implicit_ifc_markattr(PyTypeObject* type, PyTypeObject* interface_type) {
    return set_contains(type, PyWrpIdMarkattr_ImplicitInterfaces, interface_type);
}

int PyShModule_AddType(PyObject* module, PyTypeObject* type, const char* name) {
    if (PyType_Ready(type) < 0) {
        PyShlErr_TypeInitializationInternalError(import_code::kReadyType, type->tp_name);
        return -1;
    }
    // PyModule_AddObject steals the reference only on success, so on failure this extra reference
    // is dropped by hand.
    PyObject* reference = Py_NewRef(reinterpret_cast<PyObject*>(type));
    if (PyModule_AddObject(module, name, reference) < 0) {
        const PyModuleDef* definition = PyModule_GetDef(module);
        // A module that was not created from a PyModuleDef is named "?" in the error.
        const char* module_name = definition != nullptr ? definition->m_name : "?";
        PyShlErr_TypeInitializationInternalError(import_code::kAddType, module_name, type->tp_name);
        Py_DECREF(reference);
        return -1;
    }
    return 0;
}
