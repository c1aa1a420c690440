// The six cast statics of the generated wrapper types (_type_of, _cast_to,
// _cast_from, _reinterpret_obj, _cast_as, _is_assignable), one template per
// kind of type. The steps they share with the adapters' casts are those of
// py_adapter_casts.h.
//
// Host: the type's host singleton with the members btp_TypeOf, btp_CastTo,
// btp_CastAs, btp_IsAssignable and, for classes and value types,
// btp_ReInterpretObj. Invalidate: the type's raising validity check.
#pragma once

#include <Python.h>

#include <cstdint>

#include "adapters/py_adapter_casts.h"
#include "objects/py_clr_object.h"

enum class PyWrapperKind { Class, Interface, Struct };

template <class Host, PyTypeObject* Type, bool (*Invalidate)(), PyWrapperKind Kind>
struct PyWrapperCasts {
    static constexpr bool kByVariant = Kind != PyWrapperKind::Class;  // _cast_as and _is_assignable

    static PyObject* type_of(PyObject*, PyObject*) {
        if (Invalidate()) return nullptr;
        void* type_handle = nullptr;
        const int32_t status = Host::get_instance().btp_TypeOf(&type_handle);
        return adapter_casts::type_result(status, type_handle);
    }

    static PyObject* cast_to(PyObject*, PyObject* object) {
        if (Invalidate()) return nullptr;
        VariantArg arg{0, nullptr};
        if (!fn_conv_py_obj_to_clr_gen_handle(object, &arg)) return adapter_casts::not_castable();
        void* handle = nullptr;
        const int32_t code = Host::get_instance().btp_CastTo(&arg, &handle);
        return adapter_casts::cast_result(Type, code, handle);
    }

    static PyObject* cast_from(PyObject*, PyObject*) { return adapter_casts::not_castable(); }

    static PyObject* reinterpret_obj(PyObject*, PyObject* object) {
        if constexpr (Kind == PyWrapperKind::Interface) {
            return adapter_casts::reinterpret_refused(Type, object);
        } else {
            if (Invalidate()) return nullptr;
            void* source = nullptr;
            if (!adapter_casts::reinterpret_source(object, &source)) return nullptr;
            void* handle = nullptr;
            const int32_t status = Host::get_instance().btp_ReInterpretObj(source, &handle);
            return adapter_casts::reinterpret_result(Type, status, handle);
        }
    }

    static PyObject* cast_as(PyObject*, PyObject* object) {
        if (Invalidate()) return nullptr;
        void* handle = nullptr;
        int32_t code = 0;
        if constexpr (kByVariant) {
            VariantArg arg{0, nullptr};
            if (!fn_conv_py_obj_to_clr_gen_not_null_handle(object, &arg)) return adapter_casts::not_castable();
            code = Host::get_instance().btp_CastAs(&arg, &handle);
        } else {
            void* source = nullptr;
            if (!fn_conv_py_obj_to_clr_refobj_not_null_handle(object, &source)) return adapter_casts::not_castable();
            code = Host::get_instance().btp_CastAs(source, &handle);
        }
        return adapter_casts::cast_result(Type, code, handle);
    }

    static PyObject* is_assignable(PyObject*, PyObject* object) {
        if (Invalidate()) return nullptr;
        int32_t assignable = 0;
        if constexpr (kByVariant) {
            VariantArg arg{0, nullptr};
            if (!fn_conv_py_obj_to_clr_gen_not_null_handle(object, &arg)) Py_RETURN_FALSE;
            assignable = Host::get_instance().btp_IsAssignable(&arg);
        } else {
            void* source = nullptr;
            if (!fn_conv_py_obj_to_clr_refobj_not_null_handle(object, &source)) Py_RETURN_FALSE;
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
    static PyObject* cast_to(PyObject*, PyObject*) { return adapter_casts::not_castable(); }
    static PyObject* cast_from(PyObject*, PyObject*) { return adapter_casts::not_castable(); }
    static PyObject* reinterpret_obj(PyObject*, PyObject* object) {
        return adapter_casts::reinterpret_refused(Type, object);
    }
    static PyObject* cast_as(PyObject*, PyObject*) { return adapter_casts::not_castable(); }
    static PyObject* is_assignable(PyObject*, PyObject*) { Py_RETURN_FALSE; }
};
