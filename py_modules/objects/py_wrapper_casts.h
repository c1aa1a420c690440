// The six cast members of every wrapper type (_type_of, _cast_to, _cast_from,
// _reinterpret_obj, _cast_as, _is_assignable): of the generated types, the
// generic wrappers and the adapters of _wrpgen._interop, one template; the
// enumerations and static classes reuse its steps.
//
// Host: the type's host singleton with the members btp_TypeOf, btp_CastTo,
// btp_CastAs, btp_IsAssignable and, for classes and value types,
// btp_ReInterpretObj. Invalidate: the type's raising validity check. Args: how
// the members read their argument (the generated types' way by default; the
// adapters' in adapters/py_adapter_casts.h).
#pragma once

#include <Python.h>

#include <cstdint>

#include "objects/py_arg_records.h"
#include "objects/py_clr_object.h"

// Which managed kind a wrapper stands for; it decides how _cast_as and
// _is_assignable hand over their argument (a bare handle for classes, a
// variant record otherwise) and whether _reinterpret_obj is refused
// (interfaces).
enum class PyWrapperKind { Class, Interface, Struct };

// Shared steps of the cast members; each returns a new reference or NULL
// with the error set.
namespace wrapper_casts {

// The reflection Type object of a handle written by btp_TypeOf (taken over).
PyObject* type_result(int32_t status, void* type_handle);
// The cast result of a code from btp_CastTo/btp_CastAs and its out handle,
// whose object (if any) is a new instance of `type`.
PyObject* cast_result(PyTypeObject* type, int32_t code, void* handle);
// The adapters' reading of a cast argument: 1 with the record filled (None,
// when allowed, as kind 0 with a null handle); 0 for an object that is no
// wrapped managed object (no error); -1 with ValueError for a wrapper that
// holds no managed object, which must not pass for None.
int cast_source(PyObject* object, VariantArg* arg, bool none_allowed);
// The cast result for code 0, without a value.
PyObject* not_castable();
// _reinterpret_obj of the interfaces: always TypeError.
PyObject* reinterpret_refused(PyTypeObject* type, PyObject* object);
// The handle of a reflection Object for _reinterpret_obj; false with
// TypeError when `object` is none.
bool reinterpret_source(PyObject* object, void** handle);
// The result of btp_ReInterpretObj: None, or a new instance of `type`.
PyObject* reinterpret_result(PyTypeObject* type, int32_t status, void* handle);

}  // namespace wrapper_casts

// How the generated types' cast members read their argument: 1 read, 0 not
// castable (no error).
struct PyWrapperCastArgs {
    // _cast_as of a class takes a bare handle, as its _is_assignable does.
    static constexpr bool kCastAsByVariant = false;

    static int cast_to(PyObject* object, VariantArg* arg) { return fn_conv_py_obj_to_clr_gen_handle(object, arg) ? 1 : 0; }
    static int cast_as(PyObject* object, VariantArg* arg) {
        return fn_conv_py_obj_to_clr_gen_not_null_handle(object, arg) ? 1 : 0;
    }
    static int assignable(PyObject* object, VariantArg* arg) { return cast_as(object, arg); }
    static int handle(PyObject* object, void** handle) {
        return fn_conv_py_obj_to_clr_refobj_not_null_handle(object, handle) ? 1 : 0;
    }
};

template <class Host, PyTypeObject* Type, bool (*Invalidate)(), PyWrapperKind Kind, class Args = PyWrapperCastArgs>
struct PyWrapperCasts {
    static constexpr bool kAssignableByVariant = Kind != PyWrapperKind::Class;
    static constexpr bool kCastAsByVariant = kAssignableByVariant || Args::kCastAsByVariant;

    static PyObject* type_of(PyObject*, PyObject*) {
        if (Invalidate()) return nullptr;
        void* type_handle = nullptr;
        const int32_t status = Host::get_instance().btp_TypeOf(&type_handle);
        return wrapper_casts::type_result(status, type_handle);
    }

    static PyObject* cast_to(PyObject*, PyObject* object) {
        if (Invalidate()) return nullptr;
        VariantArg arg{0, nullptr};
        const int read = Args::cast_to(object, &arg);
        if (read <= 0) return read < 0 ? nullptr : wrapper_casts::not_castable();
        void* handle = nullptr;
        const int32_t code = Host::get_instance().btp_CastTo(&arg, &handle);
        return wrapper_casts::cast_result(Type, code, handle);
    }

    static PyObject* cast_from(PyObject*, PyObject*) { return wrapper_casts::not_castable(); }

    static PyObject* reinterpret_obj(PyObject*, PyObject* object) {
        if constexpr (Kind == PyWrapperKind::Interface) {
            return wrapper_casts::reinterpret_refused(Type, object);
        } else {
            if (Invalidate()) return nullptr;
            void* source = nullptr;
            if (!wrapper_casts::reinterpret_source(object, &source)) return nullptr;
            void* handle = nullptr;
            const int32_t status = Host::get_instance().btp_ReInterpretObj(source, &handle);
            return wrapper_casts::reinterpret_result(Type, status, handle);
        }
    }

    static PyObject* cast_as(PyObject*, PyObject* object) {
        if (Invalidate()) return nullptr;
        void* handle = nullptr;
        int32_t code = 0;
        if constexpr (kCastAsByVariant) {
            VariantArg arg{0, nullptr};
            const int read = Args::cast_as(object, &arg);
            if (read <= 0) return read < 0 ? nullptr : wrapper_casts::not_castable();
            code = Host::get_instance().btp_CastAs(&arg, &handle);
        } else {
            void* source = nullptr;
            const int read = Args::handle(object, &source);
            if (read <= 0) return read < 0 ? nullptr : wrapper_casts::not_castable();
            code = Host::get_instance().btp_CastAs(source, &handle);
        }
        return wrapper_casts::cast_result(Type, code, handle);
    }

    static PyObject* is_assignable(PyObject*, PyObject* object) {
        if (Invalidate()) return nullptr;
        int32_t assignable = 0;
        if constexpr (kAssignableByVariant) {
            VariantArg arg{0, nullptr};
            const int read = Args::assignable(object, &arg);
            if (read <= 0) return read < 0 ? nullptr : Py_NewRef(Py_False);
            assignable = Host::get_instance().btp_IsAssignable(&arg);
        } else {
            void* source = nullptr;
            const int read = Args::handle(object, &source);
            if (read <= 0) return read < 0 ? nullptr : Py_NewRef(Py_False);
            assignable = Host::get_instance().btp_IsAssignable(source);
        }
        if (PyErr_Occurred()) return nullptr;
        return PyBool_FromLong(assignable != 0);
    }
};

// The casts of a static class: only _type_of asks the managed side.
template <class Host, PyTypeObject* Type, bool (*Invalidate)()>
struct PyStaticClassCasts {
    static PyObject* type_of(PyObject* type, PyObject* unused) {
        return PyWrapperCasts<Host, Type, Invalidate, PyWrapperKind::Class>::type_of(type, unused);
    }
    static PyObject* cast_to(PyObject*, PyObject*) { return wrapper_casts::not_castable(); }
    static PyObject* cast_from(PyObject*, PyObject*) { return wrapper_casts::not_castable(); }
    static PyObject* reinterpret_obj(PyObject*, PyObject* object) {
        return wrapper_casts::reinterpret_refused(Type, object);
    }
    static PyObject* cast_as(PyObject*, PyObject*) { return wrapper_casts::not_castable(); }
    static PyObject* is_assignable(PyObject*, PyObject*) { Py_RETURN_FALSE; }
};
