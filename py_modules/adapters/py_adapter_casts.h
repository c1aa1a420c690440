// What every adapter type of _wrpgen._interop has besides its own operations:
// its validity record and checks, its creation slot, and the six cast members
// that end its method table (_type_of, _cast_to, _cast_from, _is_assignable,
// _reinterpret_obj and _cast_as).
//
// Usage, for an adapter of kind <kind> (idisposable, iter, iterable, icol,
// ilist, array, arrlist, colbase, rocolbase, stream):
//
//   In the adapter's header, declare the one function other adapters and the
//   generated types check, the host check:
//       bool wrpPye_bltp_ilist_is_not_valid(std::string& message);
//
//   In the adapter's source, name its statics, from its host, its type object,
//   its family and the host checks of the adapters it builds on, in checking
//   order, and define the host check from them:
//       using IListAdapter = PyAdapterStatics<PyHost_ph_IList, &wrpPye_tyds_IListWrapper, PyWrapperKind::Interface,
//                                             wrpPye_bltp_icol_is_not_valid, wrpPye_bltp_iterable_is_not_valid>;
//       bool wrpPye_bltp_ilist_is_not_valid(std::string& message) { return IListAdapter::is_not_valid(message); }
//   IListAdapter::invalidate is the raising check, IListAdapter::tp_new the
//   creation slot and IListAdapter::casts the six cast members.
//
//   The type's method table: its own rows (get_type last), then the six cast
//   members and the end row:
//       PyMethodDef ilist_methods[] = {
//           ...
//           {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
//           WRPPYE_ADAPTER_CAST_ROWS(IListAdapter::casts),
//       };
//
// The host class must offer `static Host& get_instance()` and these
// forwarding members (each returning the entry point's int32_t unchanged),
// which every adapter host has from PyAdapterHost (py_adapter_host.h):
//       btp_TypeOf(void** out)
//       btp_CastTo(const VariantArg* arg, void** out)
//       btp_CastAs(const VariantArg* arg, void** out)
//       btp_IsAssignable(VariantArg* arg)              interface adapters
//       btp_IsAssignable(void* handle)                 class adapters
//       btp_ReInterpretObj(void* handle, void** out)   class adapters only
// The result objects are made through the type's own creation slot.
#pragma once

#include <Python.h>

#include <cstdint>
#include <string>

#include "adapters/py_adapter_instances.h"
#include "objects/py_arg_records.h"
#include "objects/py_clr_object.h"
#include "objects/py_wrapper_casts.h"
#include "runtime/py_errors.h"
#include "runtime/py_host_state.h"
#include "runtime/py_managed_host.h"

// How the adapters' cast members read their argument: as the generated
// types', except that a wrapper holding no managed object raises ValueError
// instead of passing for None, _cast_as always hands over a variant record and
// accepts None, and a class adapter's _is_assignable takes the bare handle.
struct PyAdapterCastArgs {
    static constexpr bool kCastAsByVariant = true;

    static int cast_to(PyObject* object, VariantArg* arg) { return wrapper_casts::cast_source(object, arg, true); }
    static int cast_as(PyObject* object, VariantArg* arg) { return wrapper_casts::cast_source(object, arg, true); }
    static int assignable(PyObject* object, VariantArg* arg) { return wrapper_casts::cast_source(object, arg, false); }
    static int handle(PyObject* object, void** handle) {
        VariantArg arg{0, nullptr};
        const int read = wrapper_casts::cast_source(object, &arg, false);
        *handle = arg.value;
        return read;
    }
};

// What one adapter type has from its host: its validity record and the checks
// made from it, its creation slot and its cast members. Host: the adapter's
// host; Type: its type object; Dependencies: the host checks of the adapters it
// builds on, in checking order.
template <class Host, PyTypeObject* Type, PyWrapperKind Family, PyHostCheck... Dependencies>
struct PyAdapterStatics {
    static const PyHostState& state() {
        static const PyHostState record = fn_build_host_state(Host::get_instance(), {Dependencies...});
        return record;
    }

    // The raising check of the creation slot, the converter and the casts:
    // true with the TypeError set (MemoryError when binding ran out of memory).
    static bool invalidate() {
        return fn_raise_if_invalid(&state);
    }

    // The host check: true, with the message copied, when the adapter cannot be
    // used. A class adapter reports its whole record; an interface adapter its
    // own host only, since the records that depend on it list the interfaces it
    // builds on one by one.
    static bool is_not_valid(std::string& message) {
        if constexpr (Family == PyWrapperKind::Interface) {
            return fn_check_host(Host::get_instance(), message);
        } else {
            const PyHostState& record = state();
            if (!record.invalid) return false;
            message = record.message;
            return true;
        }
    }

    // The host's assignability check, for the argument converter: non-zero
    // when the managed object can be used as the adapter's managed type.
    static int32_t is_assignable(typename Host::AssignableSource source) {
        return Host::get_instance().btp_IsAssignable(source);
    }

    // The creation slot: the raising check, then an instance with no managed object.
    static PyObject* tp_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
        return fn_adapter_tp_new<invalidate>(type, args, kwargs);
    }

    // The six cast members (WRPPYE_ADAPTER_CAST_ROWS).
    using casts = PyWrapperCasts<Host, Type, invalidate, Family, PyAdapterCastArgs>;
};

// The rows that end every adapter's method table: its six cast members, then
// the end row (all zero).
//
// Each table is written as one initialiser, the rows it shares with other
// tables put in by macros such as this one, so that it is constant data that
// loading the library does not fill in: a method taking keywords is stored
// through a cast (fn_py_cfunction), which no constexpr function may make, so
// a table that one composed would be built at load by a static constructor.
// A table without such a row is constinit as well, which the compiler checks.
#define WRPPYE_ADAPTER_CAST_ROWS(Casts)                                          \
    {"_type_of", Casts::type_of, METH_NOARGS | METH_STATIC, nullptr},            \
    {"_cast_to", Casts::cast_to, METH_O | METH_STATIC, nullptr},                 \
    {"_cast_from", Casts::cast_from, METH_O, nullptr},                           \
    {"_is_assignable", Casts::is_assignable, METH_O | METH_STATIC, nullptr},     \
    {"_reinterpret_obj", Casts::reinterpret_obj, METH_O | METH_STATIC, nullptr}, \
    {"_cast_as", Casts::cast_as, METH_O | METH_STATIC, nullptr},                 \
    {nullptr, nullptr, 0, nullptr}
