// Argument converters ("O&" form) for API parameters typed as a managed
// array or enumerable of one element type. A wrapped managed object passes
// by handle when the managed side finds it assignable; a Python list,
// sequence or iterable is handed over unchanged (no reference taken) and
// read by the managed side through the element-typed callbacks.
#pragma once

#include <Python.h>

#include <cstdint>

#include "objects/py_arg_records.h"
#include "runtime/py_errors.h"
#include "runtime/py_host_state.h"
#include "list_rules/py_list_rules.h"
#include "runtime/py_managed_host.h"
#include "generic/pygn_support.h"

// The steps that do not depend on the element id.
namespace pygn_arg {

constexpr uint32_t kManagedObject = 0;
constexpr uint32_t kPythonList = 2;
constexpr uint32_t kPythonSequence = 3;
constexpr uint32_t kPythonString = 5;

inline int converted(VariantArg* arg, uint32_t kind, void* value) {
    arg->kind = kind;
    arg->value = value;
    return 1;
}

// A wrapper that carries no managed object must not pass for None:
// ValueError; 0.
int refuse_empty_wrapper(PyObject* object);

}  // namespace pygn_arg

// What a str argument means to an array or enumerable parameter: the
// characters of a Char[] (kind 5); for String elements, a mistake (a path
// would be split into one-character paths), refused like bytes; for other
// elements, a sequence like any other.
enum class PyGnTextElements { Other, Char, String };

namespace pygn_arg {

// A str or bytes handed where a collection of strings is expected.
inline bool is_bare_text(PyObject* object) {
    return PyUnicode_Check(object) || PyBytes_Check(object) || PyByteArray_Check(object);
}

// Whether a type-object template argument names a type (nullptr names none).
// Told by specialisation, not by comparing the address with nullptr: g++
// does not take every such comparison as a constant expression (not that of
// a static member of a class template under -fsanitize=undefined).
template <PyTypeObject* Type>
inline constexpr bool kNamesType = true;
template <>
inline constexpr bool kNamesType<nullptr> = false;

}  // namespace pygn_arg

// Array parameters. ArrayType is the element id's _ArrayWrapper_<id> type,
// or nullptr for an element type that has no array wrapper; Record is the
// array's validity record; Text says what a str argument is.
template <class Host, PyTypeObject* ArrayType, const PyHostState& (*Record)(),
          PyGnTextElements Text = PyGnTextElements::Other>
struct PyGnArrayConverter {
    static int convert(PyObject* object, VariantArg* arg) {
        return fn_py_guard<int>(0, [&]() -> int { return convert_object(object, arg); });
    }

private:
    static int convert_object(PyObject* object, VariantArg* arg) {
        using namespace pygn_arg;
        if (object == Py_None) return converted(arg, kManagedObject, nullptr);
        if constexpr (kNamesType<ArrayType>) {
            if (PyObject_TypeCheck(object, ArrayType)) {
                void* handle = fn_require_handle(object);
                return handle == nullptr ? 0 : converted(arg, kManagedObject, handle);
            }
        }
        void* handle = nullptr;
        if (fn_conv_py_obj_to_clr_refobj_not_null_handle(object, &handle)) {
            if (handle == nullptr) return refuse_empty_wrapper(object);
            if (Record().raise_if_invalid()) return 0;
            const int32_t assignable = Host::get_instance().btp_IsAssignable(handle);
            if (PyErr_Occurred()) return 0;
            if (assignable == 0) return fn_refuse_object(object, "can't build Array value from '%s'");
            return converted(arg, kManagedObject, handle);
        }
        if constexpr (Text == PyGnTextElements::String) {
            if (is_bare_text(object)) return fn_refuse_object(object, "can't build Array value from '%s'");
        }
        if (PyList_Check(object)) return converted(arg, kPythonList, object);
        if (fn_is_sized_sequence(object)) return converted(arg, kPythonSequence, object);
        if constexpr (Text == PyGnTextElements::Char) {
            if (PyUnicode_Check(object)) return converted(arg, kPythonString, object);
        }
        return fn_refuse_object(object, "can't build Array value from '%s'");
    }
};

// Enumerable parameters. The validity record covers the IEnumerable host
// alone and is built on the first wrapped managed object; Text String
// refuses a bare str or bytes.
template <class Host, PyGnTextElements Text = PyGnTextElements::Other>
struct PyGnIterableConverter {
    static int convert(PyObject* object, VariantArg* arg) {
        return fn_py_guard<int>(0, [&]() -> int { return convert_object(object, arg); });
    }

private:
    static const PyHostState& record() {
        static const PyHostState state = fn_build_host_state(Host::get_instance(), {});
        return state;
    }

    static int convert_object(PyObject* object, VariantArg* arg) {
        using namespace pygn_arg;
        if (object == Py_None) return converted(arg, kManagedObject, nullptr);
        VariantArg wrapped{0, nullptr};
        if (fn_conv_py_obj_to_clr_gen_not_null_handle(object, &wrapped)) {
            if (wrapped.value == nullptr) return refuse_empty_wrapper(object);
            if (record().raise_if_invalid()) return 0;
            const int32_t assignable = Host::get_instance().btp_IsAssignable(&wrapped);
            if (PyErr_Occurred()) return 0;
            if (assignable == 0) return fn_refuse_object(object, "can't build IEnumerable value from '%s'");
            *arg = wrapped;
            return 1;
        }
        if constexpr (Text == PyGnTextElements::String) {
            if (is_bare_text(object)) return fn_refuse_object(object, "can't build IEnumerable value from '%s'");
        }
        if (Py_TYPE(object)->tp_iter != nullptr || PySequence_Check(object)) {
            return converted(arg, kPythonList, object);
        }
        return fn_refuse_object(object, "can't build IEnumerable value from '%s'");
    }
};
