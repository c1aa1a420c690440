// The type registry: which Python wrapper type stands for a managed runtime
// type, and the result converters that wrap returned handles.
#pragma once

#include <Python.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "objects/py_arg_records.h"

class PyWrpTypesMap {
public:
    static PyWrpTypesMap& get_instance();

    // Name map: managed full type name to wrapper type. Written only while the
    // modules initialise, so it takes no lock.
    void add(const std::u16string& name, PyTypeObject* type);
    bool find(const std::u16string& name, PyTypeObject*& type) const;

    // Exact cache (hits only), keyed by runtime type id.
    void add(int64_t type_id, PyTypeObject* type);
    bool find(int64_t type_id, PyTypeObject*& type);

    // Weak cache: hits and misses (a null type).
    void add_weak(int64_t type_id, PyTypeObject* type);
    bool find_weak(int64_t type_id, PyTypeObject*& type);

private:
    PyWrpTypesMap() = default;

    // A cache keyed by runtime type id, under a lock of its own.
    class TypeIdCache {
    public:
        void add(int64_t type_id, PyTypeObject* type);
        bool find(int64_t type_id, PyTypeObject*& type);

    private:
        std::unordered_map<int64_t, PyTypeObject*> types_;
        std::mutex mutex_;
    };

    // The types are static objects that live as long as the process: the maps
    // hold borrowed pointers.
    std::unordered_map<std::u16string, PyTypeObject*> names_;
    TypeIdCache exact_;
    TypeIdCache weak_;
};

// The registered type of a managed object, or null. The exact path remembers
// hits only; the weak path remembers misses too.
PyTypeObject* get_py_type_object_by_obj(void* handle, int64_t type_id);
PyTypeObject* get_py_type_weak_object_by_arg(const PyObjectOutArg& arg);

// Result converters: a new reference, None for a null handle, or NULL with an
// exception. Every path consumes the handle: the returned wrapper owns it, or
// it is released before returning.
PyObject* fn_conv_clr_clsobj_to_py_clsobj(void* handle, PyTypeObject* type);
PyObject* fn_conv_clr_ifcimpl_to_py_ifcimpl(const PyObjectOutArg& arg, PyTypeObject* interface_type);
PyObject* fn_conv_clr_ifcimpl_to_py_ifcimpl_wps(const PyCollectionArg& arg, PyTypeObject* interface_type);
PyObject* fn_conv_clr_btpobj_to_py_btpobj(const PyCollectionArg& arg, PyTypeObject* type);
PyObject* fn_conv_clr_absobj_to_py_absobj(const PyCollectionArg& arg, PyTypeObject* type);

// Write callbacks of the managed side: entry 0 of the write table, and the one
// entry of the type-object table (1 wrapped, 0 unregistered type, -1 error).
extern "C" PyObject* fn_write_py_tpo(void* handle, int64_t type_id);
extern "C" int fn_try_write_py_tpo(void* handle, int64_t type_id, PyObject** out);
