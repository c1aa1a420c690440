// Enumerations of the API: run-time enum.IntFlag / enum.IntEnum types (the
// classes the functional form makes), their converters and their eight methods.
#pragma once

#include <Python.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "objects/py_clr_object.h"
#include "objects/py_wrapper_casts.h"
#include "siblings/py_sibling_links.h"

struct PyEnumMember {
    const char* name;
    long long value;
};

struct PyEnumLayout {
    const char* name;    // "LoadFormat"
    const char* module;  // "ostrel.pagora": the members' __module__
    bool int_flag;       // enum.IntFlag, else enum.IntEnum
    const PyEnumMember* members;
    std::size_t member_count;
    PyMethodDef* methods;  // the eight rows; METH_STATIC rows become static descriptors
    std::size_t method_count;
};

// Builds the enumeration, keeps it in *slot (with its own reference, cleared
// again when a later step fails) and returns a new reference, or NULL.
PyObject* fn_build_enumeration(PyObject** slot, const PyEnumLayout& layout);

// Argument converter core: only members of `type` (or of a subtype) pass.
int fn_conv_enum_arg(PyObject* object, PyObject* type, bool is_unsigned, unsigned long long* bits);

// The member of a value (a new int is made and released here).
PyObject* fn_conv_enum_result(PyObject* type, PyObject* value);

template <typename T>
PyObject* fn_enum_member(PyObject* type, T value) {
    if constexpr (std::is_signed_v<T>) {
        return fn_conv_enum_result(type, PyLong_FromLongLong(value));
    } else {
        return fn_conv_enum_result(type, PyLong_FromUnsignedLongLong(value));
    }
}

template <typename T>
int fn_conv_enum_value(PyObject* object, T* target, PyObject* type) {
    unsigned long long bits = 0;
    if (!fn_conv_enum_arg(object, type, std::is_unsigned_v<T>, &bits)) return 0;
    *target = static_cast<T>(bits);  // the low bits, as the managed width holds them
    return 1;
}

namespace enum_casts {
PyObject* cast_result(int32_t code, PyObject* member);
bool read_member(PyObject* member, long long* value);
}  // namespace enum_casts

// The eight methods of one enumeration. Host: the enumeration's host with the
// seven type operations; Type: its type pointer; Invalidate: its raising check.
template <class Host, typename T, PyObject** Type, bool (*Invalidate)()>
struct PyEnumCasts {
    // _type_of, _cast_from and _is_assignable are those of a class.
    using ClassCasts = PyWrapperCasts<Host, nullptr, Invalidate, PyWrapperKind::Class>;

    static PyObject* type_of(PyObject* type, PyObject* unused) { return ClassCasts::type_of(type, unused); }
    static PyObject* cast_to(PyObject*, PyObject* object) {
        if (Invalidate()) return nullptr;
        VariantArg arg{0, nullptr};
        if (!fn_conv_py_obj_to_clr_gen_handle(object, &arg)) return wrapper_casts::not_castable();
        T value{};
        return cast_outcome(Host::get_instance().btp_CastTo(&arg, &value), value);
    }
    static PyObject* cast_from(PyObject* self, PyObject* object) { return ClassCasts::cast_from(self, object); }
    static PyObject* reinterpret_obj(PyObject*, PyObject* object) {
        if (Invalidate()) return nullptr;
        void* source = nullptr;
        if (!wrapper_casts::reinterpret_source(object, &source)) return nullptr;
        T value{};
        const int32_t status = Host::get_instance().btp_ReInterpretObj(source, &value);
        if (status == 0 && PyErr_Occurred()) return nullptr;
        return fn_enum_member(*Type, value);
    }
    static PyObject* as_uni_enum(PyObject* self, PyObject*) {
        return reflect(self, [](T value, void** out) { return Host::get_instance().btp_AsUniEnum(value, out); },
                       wrpPyl_convcaps_clr_to_py_738AFABA_Enum);
    }
    static PyObject* cast_as(PyObject*, PyObject* object) {
        if (Invalidate()) return nullptr;
        void* source = nullptr;
        if (!fn_conv_py_obj_to_clr_refobj_not_null_handle(object, &source)) return wrapper_casts::not_castable();
        T value{};
        return cast_outcome(Host::get_instance().btp_CastAs(source, &value), value);
    }
    static PyObject* is_assignable(PyObject* type, PyObject* object) { return ClassCasts::is_assignable(type, object); }
    static PyObject* get_type(PyObject* self, PyObject*) {
        return reflect(self, [](T value, void** out) { return Host::get_instance().btp_GetType(value, out); },
                       wrpPyl_convcaps_clr_to_py_C08ECFAB_Type);
    }

private:
    static PyObject* cast_outcome(int32_t code, T value) {
        if (code == 0) return wrapper_casts::not_castable();
        if (code == -1 && PyErr_Occurred()) return nullptr;
        return enum_casts::cast_result(code, fn_enum_member(*Type, value));
    }

    template <typename Entry>
    static PyObject* reflect(PyObject* self, Entry entry, ClrHandleToPyFn convert) {
        if (Invalidate()) return nullptr;
        long long value = 0;
        if (!enum_casts::read_member(self, &value)) return nullptr;
        void* handle = nullptr;
        const int32_t status = entry(static_cast<T>(value), &handle);
        if (status == 0 && PyErr_Occurred()) return nullptr;
        if (convert == nullptr) {
            PyErr_SetString(PyExc_TypeError, "the reflection types of ostrel.morvel are not available");
            return nullptr;
        }
        return convert(handle);
    }
};

// The eight method rows of an enumeration, in their fixed order (no end row:
// fn_build_enumeration takes the count).
template <class Casts>
constexpr std::array<PyMethodDef, 8> fn_enum_method_rows() {
    return {{
        {"_type_of", Casts::type_of, METH_NOARGS | METH_STATIC, nullptr},
        {"_cast_to", Casts::cast_to, METH_O | METH_STATIC, nullptr},
        {"_cast_from", Casts::cast_from, METH_O, nullptr},
        {"_reinterpret_obj", Casts::reinterpret_obj, METH_O | METH_STATIC, nullptr},
        {"_as_uni_enum", Casts::as_uni_enum, METH_NOARGS, nullptr},
        {"_cast_as", Casts::cast_as, METH_O | METH_STATIC, nullptr},
        {"_is_assignable", Casts::is_assignable, METH_O | METH_STATIC, nullptr},
        {"get_type", Casts::get_type, METH_NOARGS, nullptr},
    }};
}
