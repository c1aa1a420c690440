// The six cast members that end the method table of every adapter type of
// _wrpgen._interop: _type_of, _cast_to, _cast_from, _is_assignable,
// _reinterpret_obj and _cast_as.
//
// Usage, for an adapter of kind <kind> (idisposable, iter, iterable, icol,
// ilist, array, arrlist, colbase, rocolbase, stream):
//
//   In the adapter's header, declare the six named functions:
//       WRPPYE_DECLARE_ADAPTER_CASTS(ilist)
//
//   In one .cpp file, instantiate the template and define them:
//       using IListCasts = PyAdapterCasts<PyHost_ph_IList, &wrpPye_tyds_IListWrapper,
//                                         wrpPye_uafn_ilist_invalidate, PyAdapterFamily::Interface>;
//       WRPPYE_DEFINE_ADAPTER_CASTS(ilist, IListCasts)
//
//   At the end of the type's method table, right after get_type:
//       {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
//       WRPPYE_ADAPTER_CAST_METHODS(ilist),
//       {nullptr, nullptr, 0, nullptr},
//
// The host class must offer `static Host& get_instance()` and these
// forwarding members (each returning the entry point's int32_t unchanged):
//       btp_TypeOf(void** out)
//       btp_CastTo(const VariantArg* arg, void** out)
//       btp_CastAs(const VariantArg* arg, void** out)
//       btp_IsAssignable(VariantArg* arg)              interface adapters
//       btp_IsAssignable(void* handle)                 class adapters
//       btp_ReInterpretObj(void* handle, void** out)   class adapters only
// `Invalidate` is the adapter's raising validity check: true with the
// TypeError set when the adapter (or a host it depends on) failed to bind.
// The result objects are made through the type's own creation slot.
#pragma once

#include <Python.h>

#include <cstdint>

#include "adapters/py_adapter_instances.h"
#include "objects/py_arg_records.h"
#include "objects/py_clr_object.h"

enum class PyAdapterFamily {
    Interface,  // disposable, iterator, iterable, collection, list
    Class,      // array, array list, collection bases, stream
};

// Shared steps of the cast members; each returns a new reference or NULL
// with the error set.
namespace adapter_casts {

// The reflection Type object of a handle written by btp_TypeOf (taken over).
PyObject* type_result(int32_t status, void* type_handle);
// The cast result of a code from btp_CastTo/btp_CastAs and its out handle,
// whose object (if any) is a new instance of `type`.
PyObject* cast_result(PyTypeObject* type, int32_t code, void* handle);
// The argument of a cast member: 1 with the record filled (None, when
// allowed, as kind 0 with a null handle); 0 for an object that is no wrapped
// managed object (no error); -1 with ValueError for a wrapper that holds no
// managed object, which must not pass for None.
int cast_source(PyObject* object, VariantArg* arg, bool none_allowed);
// The cast result for code 0, without a value.
PyObject* not_castable();
// _reinterpret_obj of the interface adapters: always TypeError.
PyObject* reinterpret_refused(PyTypeObject* type, PyObject* object);
// The handle of a reflection Object for _reinterpret_obj of the class
// adapters; false with TypeError when `object` is none.
bool reinterpret_source(PyObject* object, void** handle);
// The result of btp_ReInterpretObj: None, or a new instance of `type`.
PyObject* reinterpret_result(PyTypeObject* type, int32_t status, void* handle);

}  // namespace adapter_casts

template <class Host, PyTypeObject* Type, bool (*Invalidate)(), PyAdapterFamily Family>
struct PyAdapterCasts {
    static PyObject* type_of(PyObject*, PyObject*) {
        if (Invalidate()) return nullptr;
        void* type_handle = nullptr;
        const int32_t status = Host::get_instance().btp_TypeOf(&type_handle);
        return adapter_casts::type_result(status, type_handle);
    }

    static PyObject* cast_to(PyObject*, PyObject* object) {
        return cast(object, [](const VariantArg* arg, void** out) {
            return Host::get_instance().btp_CastTo(arg, out);
        });
    }
    static PyObject* cast_as(PyObject*, PyObject* object) {
        return cast(object, [](const VariantArg* arg, void** out) {
            return Host::get_instance().btp_CastAs(arg, out);
        });
    }

    static PyObject* cast_from(PyObject*, PyObject*) { return adapter_casts::not_castable(); }

    static PyObject* is_assignable(PyObject*, PyObject* object) {
        if (Invalidate()) return nullptr;
        VariantArg arg{0, nullptr};
        const int source = adapter_casts::cast_source(object, &arg, false);
        if (source <= 0) return source < 0 ? nullptr : Py_NewRef(Py_False);
        int32_t assignable = 0;
        if constexpr (Family == PyAdapterFamily::Interface) {
            assignable = Host::get_instance().btp_IsAssignable(&arg);
        } else {
            assignable = Host::get_instance().btp_IsAssignable(arg.value);
        }
        if (PyErr_Occurred()) return nullptr;
        return PyBool_FromLong(assignable != 0);
    }

    static PyObject* reinterpret_obj(PyObject*, PyObject* object) {
        if constexpr (Family == PyAdapterFamily::Interface) {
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

private:
    template <typename Entry>
    static PyObject* cast(PyObject* object, Entry entry) {
        if (Invalidate()) return nullptr;
        VariantArg arg{0, nullptr};
        const int source = adapter_casts::cast_source(object, &arg, true);
        if (source <= 0) return source < 0 ? nullptr : adapter_casts::not_castable();
        void* handle = nullptr;
        const int32_t code = entry(&arg, &handle);
        return adapter_casts::cast_result(Type, code, handle);
    }
};

#define WRPPYE_DECLARE_ADAPTER_CASTS(kind)                                  \
    PyObject* wrpPye_bltp_##kind##_type_of(PyObject* type, PyObject* unused); \
    PyObject* wrpPye_bltp_##kind##_cast_to(PyObject* type, PyObject* object); \
    PyObject* wrpPye_bltp_##kind##_cast_from(PyObject* self, PyObject* object); \
    PyObject* wrpPygn_bltp_##kind##_is_assignable(PyObject* type, PyObject* object); \
    PyObject* wrpPye_bltp_##kind##_reinterpret_obj(PyObject* type, PyObject* object); \
    PyObject* wrpPye_bltp_##kind##_cast_as(PyObject* type, PyObject* object);

#define WRPPYE_DEFINE_ADAPTER_CASTS(kind, Casts)                                                                 \
    PyObject* wrpPye_bltp_##kind##_type_of(PyObject* type, PyObject* unused) { return Casts::type_of(type, unused); } \
    PyObject* wrpPye_bltp_##kind##_cast_to(PyObject* type, PyObject* object) { return Casts::cast_to(type, object); } \
    PyObject* wrpPye_bltp_##kind##_cast_from(PyObject* self, PyObject* object) {                                  \
        return Casts::cast_from(self, object);                                                                    \
    }                                                                                                             \
    PyObject* wrpPygn_bltp_##kind##_is_assignable(PyObject* type, PyObject* object) {                             \
        return Casts::is_assignable(type, object);                                                                \
    }                                                                                                             \
    PyObject* wrpPye_bltp_##kind##_reinterpret_obj(PyObject* type, PyObject* object) {                            \
        return Casts::reinterpret_obj(type, object);                                                              \
    }                                                                                                             \
    PyObject* wrpPye_bltp_##kind##_cast_as(PyObject* type, PyObject* object) { return Casts::cast_as(type, object); }

#define WRPPYE_ADAPTER_CAST_METHODS(kind)                                                   \
    {"_type_of", wrpPye_bltp_##kind##_type_of, METH_NOARGS | METH_STATIC, nullptr},         \
    {"_cast_to", wrpPye_bltp_##kind##_cast_to, METH_O | METH_STATIC, nullptr},              \
    {"_cast_from", wrpPye_bltp_##kind##_cast_from, METH_O, nullptr},                        \
    {"_is_assignable", wrpPygn_bltp_##kind##_is_assignable, METH_O | METH_STATIC, nullptr}, \
    {"_reinterpret_obj", wrpPye_bltp_##kind##_reinterpret_obj, METH_O | METH_STATIC, nullptr}, \
    {"_cast_as", wrpPye_bltp_##kind##_cast_as, METH_O | METH_STATIC, nullptr}
