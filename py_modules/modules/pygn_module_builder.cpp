/*
 * Builds the _generic module from a generated array of PyGnModuleType entries. Every type is
 * readied in one pass before any is marked or added, so a type named as another's `also` member is
 * already ready when the marker set is written. Each type then gets an interface set from its
 * PyGnInterfaces kind plus the optional `also` member. It is marked as a reference wrapper and
 * added under its attribute name.
 */
#include "modules/pygn_module_builder.h"

#include "adapters/py_adapter_disposable.h"
#include "adapters/py_adapter_icol.h"
#include "adapters/py_adapter_ilist.h"
#include "adapters/py_adapter_iter.h"
#include "adapters/py_adapter_iterable.h"
#include "runtime/py_errors.h"
#include "runtime/py_ref.h"
#include "modules/py_module_builder.h"

namespace {

// The members of a type's interface set (at most four).
struct InterfaceSet {
    std::size_t count = 0;
    PyTypeObject* members[4] = {};
};

// Two or three members by kind plus one `also` give at most four, the size of members; for
// example, Array with an `also` fills all four slots.
InterfaceSet interface_set(const PyGnModuleType& entry) {
    InterfaceSet set;
    auto add = [&set](PyTypeObject* type) { set.members[set.count++] = type; };
    switch (entry.interfaces) {
        case PyGnInterfaces::Iterator:
            add(&wrpPye_tyds_IDisposableWrapper);
            add(&wrpPye_tyds_IterWrapper);
            break;
        case PyGnInterfaces::Iterable:
            add(&wrpPye_tyds_IterableWrapper);
            break;
        case PyGnInterfaces::ReadOnlyCollection:
            add(&wrpPye_tyds_IterableWrapper);
            add(&wrpPye_tyds_IListWrapper);
            add(&wrpPye_tyds_IColWrapper);
            break;
        case PyGnInterfaces::Array:
            add(&wrpPye_tyds_IListWrapper);
            add(&wrpPye_tyds_IColWrapper);
            add(&wrpPye_tyds_IterableWrapper);
            break;
    }
    if (entry.also != nullptr) add(entry.also);
    return set;
}

bool mark(const PyGnModuleType& entry) {
    const InterfaceSet set = interface_set(entry);
    return fn_mark_wrapper_type(entry.type, false, set.members, set.count);
}

bool add(PyObject* module, const PyModuleDef* definition, const PyGnModuleType& entry) {
    // PyModule_AddObjectRef takes a new reference of its own, so nothing is released on either
    // path.
    if (PyModule_AddObjectRef(module, entry.name, reinterpret_cast<PyObject*>(entry.type)) == 0) return true;
    PyShlErr_TypeInitializationInternalError(import_code::kAddType, definition->m_name, entry.type->tp_name);
    return false;
}

}  // namespace

PyObject* fn_pygn_build_module(PyModuleDef* definition, const PyGnModuleType* types, std::size_t count) {
    PyRef module(fn_create_module(definition));
    if (!module) return nullptr;
    for (std::size_t k = 0; k < count; ++k) {
        if (PyType_Ready(types[k].type) < 0) {
            PyShlErr_TypeInitializationInternalError(import_code::kReadyType, types[k].type->tp_name);
            return nullptr;
        }
    }
    for (std::size_t k = 0; k < count; ++k) {
        if (!mark(types[k]) || !add(module.get(), definition, types[k])) return nullptr;
    }
    return module.release();
}
