/*
 * Untracks the permanent contents of a package's static types. StaticContentsWalk starts at the
 * root module and recurses through module dictionaries into submodules and static types, and
 * through type dictionaries into nested static types. visited_ keeps any module or type from being
 * walked twice, which also ends cycles. Membership is decided by name, against the root module's
 * name.
 */
#include "runtime/py_gc_untrack.h"

#include <new>
#include <string_view>
#include <unordered_set>

namespace {

bool is_static_type(PyObject* object) {
    return PyType_Check(object) && !PyType_HasFeature(reinterpret_cast<PyTypeObject*>(object), Py_TPFLAGS_HEAPTYPE);
}

// Types and modules have owners and lifetimes of their own; every other object
// that a permanent type holds is permanent with it.
bool is_held_for_good(PyObject* object) {
    // Objects that are not tracked, including those without GC support, are skipped.
    return !PyType_Check(object) && !PyModule_Check(object) && PyObject_GC_IsTracked(object);
}

int untrack_referent(PyObject* referent, void*) {
    if (is_held_for_good(referent)) PyObject_GC_UnTrack(referent);
    return 0;
}

class StaticContentsWalk {
public:
    explicit StaticContentsWalk(std::string_view package) : package_(package) {}

    void module(PyObject* module) {
        // A module is recorded before its name is checked, so a module of another package is
        // looked at once and then ignored.
        if (!visited_.insert(module).second || !in_package(module)) return;
        contents(PyModule_GetDict(module));
    }

private:
    void contents(PyObject* dict) {
        PyObject* key = nullptr;
        PyObject* value = nullptr;
        for (Py_ssize_t position = 0; PyDict_Next(dict, &position, &key, &value);) {
            if (PyModule_Check(value)) {
                module(value);
            } else if (is_static_type(value)) {
                type(reinterpret_cast<PyTypeObject*>(value));
            }
        }
    }

    bool in_package(std::string_view name) const {
        // With package "pkg", both "pkg" and "pkg.sub" match but "pkgx" does not: the next
        // character must either end the name or be a dot.
        return name.starts_with(package_) && (name.size() == package_.size() || name[package_.size()] == '.');
    }

    void type(PyTypeObject* type) {
        if (!in_package(type->tp_name) || !visited_.insert(reinterpret_cast<PyObject*>(type)).second) return;
        PyObject* dict = type->tp_dict;
        if (dict == nullptr) return;
        PyObject* key = nullptr;
        PyObject* value = nullptr;
        for (Py_ssize_t position = 0; PyDict_Next(dict, &position, &key, &value);) {
            // Nested static types are walked. Other permanent values are untracked together with
            // their direct referents, one level deep only.
            if (is_static_type(value)) {
                this->type(reinterpret_cast<PyTypeObject*>(value));
            } else if (is_held_for_good(value)) {
                // A staticmethod's function, a property's accessors, a set's members.
                if (Py_TYPE(value)->tp_traverse != nullptr) Py_TYPE(value)->tp_traverse(value, untrack_referent, nullptr);
                PyObject_GC_UnTrack(value);
            }
        }
        if (PyObject_GC_IsTracked(dict)) PyObject_GC_UnTrack(dict);
    }

    bool in_package(PyObject* module) const {
        const char* name = PyModule_GetName(module);
        if (name == nullptr) {
            // A module without a readable name counts as outside the package; the error is cleared
            // so the walk leaves none pending.
            PyErr_Clear();
            return false;
        }
        return in_package(name);
    }

    std::string_view package_;
    std::unordered_set<PyObject*> visited_;
};

}  // namespace

void gc_untrack_static_type_contents(PyObject* root) {
    const char* name = PyModule_GetName(root);
    if (name == nullptr) {
        PyErr_Clear();
        return;
    }
    try {
        // The root's own name is the package prefix, so the walk covers the root and its dotted
        // submodules.
        StaticContentsWalk(name).module(root);
    } catch (const std::bad_alloc&) {
        // Out of memory for the walk's bookkeeping: what is left tracked is only walked again.
    }
}
