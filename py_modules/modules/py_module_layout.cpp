/*
 * Builds a module from a static PyModuleLayout table in a fixed order. For the root module it
 * first adds the two descriptor types, then each child module from its builder, then runs
 * PyType_Ready on the borrowed types of other modules and on every own type. Each enumeration is
 * then built and added, and only after that is each own type registered, marked, added and given
 * its static fields; the build ends with __package__ and __path__. Every step reports its own
 * ImportError and stops the build at the first failure, and the module reference drops with it.
 */
#include "modules/py_module_layout.h"

#include <new>

#include "objects/py_descriptors.h"
#include "runtime/py_errors.h"
#include "runtime/py_ref.h"
#include "modules/py_module_builder.h"
#include "objects/py_type_markers.h"
#include "objects/py_types_map.h"

namespace {

// One type: register, mark and add it, then set its static fields.
int add_type(PyObject* module, const char* module_name, const PyModuleTypeEntry& t) {
    try {
        // The registry is keyed by the managed full name; a bad_alloc from it becomes a
        // MemoryError, which the initialization error then reports.
        PyWrpTypesMap::get_instance().add(t.registration, t.type);
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
        PyShlErr_TypeInitializationInternalError(import_code::kAddType, module_name, t.type->tp_name);
        return -1;
    }
    if (!fn_mark_wrapper_type(t.type, t.value_type, t.interfaces, t.interface_count)) return -1;
    if (PyModule_AddObjectRef(module, t.name, reinterpret_cast<PyObject*>(t.type)) < 0) {
        PyShlErr_TypeInitializationInternalError(import_code::kAddType, module_name, t.type->tp_name);
        return -1;
    }
    // Runs only after the type is registered, marked and added to the module; a negative result
    // ends the whole build.
    if (t.static_initialiser != nullptr && t.static_initialiser() < 0) return -1;
    return 0;
}

int fill(PyObject* module, const PyModuleLayout& layout) {
    const char* module_name = layout.definition->m_name;
    if (layout.is_root && (PyShModule_AddType(module, &PyShFieldDescr_Type, "_FieldDescrType") < 0 ||
                         PyShModule_AddType(module, &PyShMixMethodDescr_Type, "_MixMethodDescrType") < 0)) {
        return -1;
    }
    for (std::size_t k = 0; k < layout.child_count; ++k) {
        PyObject* child = layout.children[k]();
        // A null child stops the build; fn_add_child_module takes over the child reference even
        // when it fails.
        if (child == nullptr || fn_add_child_module(module, child) < 0) return -1;
    }
    auto ready = [](PyTypeObject* type) {
        if (PyType_Ready(type) == 0) return true;
        PyShlErr_TypeInitializationInternalError(import_code::kReadyType, type->tp_name);
        return false;
    };
    for (std::size_t k = 0; k < layout.ready_first_count; ++k) {
        if (!ready(layout.ready_first[k])) return -1;
    }
    for (std::size_t k = 0; k < layout.type_count; ++k) {
        if (!ready(layout.types[k].type)) return -1;
    }
    for (std::size_t k = 0; k < layout.enum_count; ++k) {
        const PyRef enumeration(layout.enums[k].build());
        if (!enumeration) {
            PyShlErr_TypeInitializationInternalError(import_code::kBuildEnumeration, layout.enums[k].full_name);
            return -1;
        }
        if (PyModule_AddObjectRef(module, layout.enums[k].name, enumeration.get()) < 0) {
            PyShlErr_TypeInitializationInternalError(import_code::kAddType, module_name, layout.enums[k].full_name);
            return -1;
        }
    }
    for (std::size_t k = 0; k < layout.type_count; ++k) {
        if (add_type(module, module_name, layout.types[k]) < 0) return -1;
    }
    return fn_set_module_package(module, layout.package, layout.is_package);
}

}  // namespace

PyObject* fn_build_module(const PyModuleLayout& layout) {
    PyRef module(fn_create_module(layout.definition));
    if (!module || fill(module.get(), layout) < 0) return nullptr;
    return module.release();
}
