/*
 * Builds an extension module from a declarative spec. fn_build_module creates the module, and fill
 * then works in a fixed order: root descriptor types, child modules, PyType_Ready for the
 * ready_first types and then for the spec's types, enumerations, each type's registration, markers
 * and module attribute, and package attributes last. Readying comes before add_type because
 * add_type writes into each type's tp_dict. A failure at any step stops the build, and the module
 * is released.
 */
#include "py_module_spec.h"

#include <new>

#include "py_descriptors.h"
#include "py_errors.h"
#include "py_interned_ids.h"
#include "py_module_builder.h"
#include "py_type_markers.h"
#include "py_types_map.h"

namespace {

// Collects the spec's interface type objects into a new set; a failed add releases the partial set
// and returns null.
PyObject* interface_set(const PyModuleTypeSpec& t) {
    PyObject* set = PySet_New(nullptr);
    if (set == nullptr) return nullptr;
    for (std::size_t k = 0; k < t.interface_count; ++k) {
        if (PySet_Add(set, reinterpret_cast<PyObject*>(t.interfaces[k])) < 0) {
            Py_DECREF(set);
            return nullptr;
        }
    }
    return set;
}

bool store_marker(PyTypeObject* type, PyObject* marker, PyObject* value) {
    // A null value, from a failed interface_set, counts as a failure; the dictionary takes its own
    // reference, so the caller always releases its own.
    return value != nullptr && PyDict_SetItem(type->tp_dict, marker, value) == 0;
}

// Step 6 for one type: register, mark and add it, then its static fields.
int add_type(PyObject* module, const char* module_name, const PyModuleTypeSpec& t) {
    // Registration may allocate; bad_alloc becomes MemoryError, reported as a type initialization
    // error, instead of letting the C++ exception cross the C API.
    try {
        PyWrpTypesMap::get_instance().add(t.registration, t.type);
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
        PyShlErr_TypeInitializationInternalError(import_code::kAddType, module_name, t.type->tp_name);
        return -1;
    }
    if (t.interface_count > 0) {
        PyObject* additional = interface_set(t);
        const bool stored = store_marker(t.type, PyWrpIdMarkattr_AdditionalInterfaces, additional);
        Py_XDECREF(additional);
        if (!stored) {
            PyShlErr_TypeInitializationInternalError(import_code::kSetAdditionalInterfaces, t.type->tp_name);
            return -1;
        }
        // A second, separate set is built so that the two markers never share one set object.
        PyObject* implicit = interface_set(t);
        const bool stored_implicit = store_marker(t.type, PyWrpIdMarkattr_ImplicitInterfaces, implicit);
        Py_XDECREF(implicit);
        if (!stored_implicit) {
            PyShlErr_TypeInitializationInternalError(import_code::kSetImplicitInterfaces, t.type->tp_name);
            return -1;
        }
    }
    // Value types and object types get different host markers.
    const bool host_marked = t.value_type ? fn_set_stc_type_host_markattr(t.type) : fn_set_obj_type_host_markattr(t.type);
    if (!host_marked) {
        PyShlErr_TypeInitializationInternalError(import_code::kSetHostMarker, t.type->tp_name);
        return -1;
    }
    if (!fn_set_castable_type_markattr(t.type, Py_None)) {
        PyShlErr_TypeInitializationInternalError(import_code::kSetCastableMarker, t.type->tp_name);
        return -1;
    }
    // PyModule_AddObject takes the reference only on success, so a new one is made here and
    // released if the add fails.
    PyObject* reference = Py_NewRef(reinterpret_cast<PyObject*>(t.type));
    if (PyModule_AddObject(module, t.name, reference) < 0) {
        Py_DECREF(reference);
        PyShlErr_TypeInitializationInternalError(import_code::kAddType, module_name, t.type->tp_name);
        return -1;
    }
    // The static initialiser runs only after the type is in the module, and it reports its own
    // error.
    if (t.static_initialiser != nullptr && t.static_initialiser() < 0) return -1;
    return 0;
}

int fill(PyObject* module, const PyModuleSpec& spec) {
    const char* module_name = spec.definition->m_name;
    if (spec.is_root && (PyShModule_AddType(module, &PyShFieldDescr_Type, "_FieldDescrType") < 0 ||
                         PyShModule_AddType(module, &PyShMixMethodDescr_Type, "_MixMethodDescrType") < 0)) {
        return -1;
    }
    for (std::size_t k = 0; k < spec.child_count; ++k) {
        PyObject* child = spec.children[k]();
        if (child == nullptr || fn_add_child_module(module, child) < 0) return -1;
    }
    auto ready = [](PyTypeObject* type) {
        if (PyType_Ready(type) == 0) return true;
        PyShlErr_TypeInitializationInternalError(import_code::kReadyType, type->tp_name);
        return false;
    };
    // The ready_first types are readied before the spec's own types.
    for (std::size_t k = 0; k < spec.ready_first_count; ++k) {
        if (!ready(spec.ready_first[k])) return -1;
    }
    for (std::size_t k = 0; k < spec.type_count; ++k) {
        if (!ready(spec.types[k].type)) return -1;
    }
    for (std::size_t k = 0; k < spec.enum_count; ++k) {
        // Each enumeration is built as a new reference, which the module takes over on success.
        PyObject* enumeration = spec.enums[k].build();
        if (enumeration == nullptr) {
            PyShlErr_TypeInitializationInternalError(import_code::kBuildEnumeration, spec.enums[k].full_name);
            return -1;
        }
        if (PyModule_AddObject(module, spec.enums[k].name, enumeration) < 0) {
            Py_DECREF(enumeration);
            PyShlErr_TypeInitializationInternalError(import_code::kAddType, module_name, spec.enums[k].full_name);
            return -1;
        }
    }
    for (std::size_t k = 0; k < spec.type_count; ++k) {
        if (add_type(module, module_name, spec.types[k]) < 0) return -1;
    }
    return fn_set_module_package(module, spec.package, spec.is_package);
}

}  // namespace

PyObject* fn_build_module(const PyModuleSpec& spec) {
    PyObject* module = fn_create_module(spec.definition);
    if (module == nullptr) return nullptr;
    if (fill(module, spec) < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
