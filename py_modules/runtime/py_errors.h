// Raising Python errors from native code.
#pragma once

#include <Python.h>

#include <cstdarg>

#include "failure_boundary.h"

// Raises a new exception of `exc_type` with a PyUnicode_FromFormat-style message.
// When an exception is already pending it becomes both the __cause__ and the
// __context__ of the new one (so __suppress_context__ is set) and keeps its
// traceback. Requires the GIL.
void PyShlErr_ChainFormat(PyObject* exc_type, const char* format, ...);
void PyShlErr_ChainFormatV(PyObject* exc_type, const char* format, va_list vargs);

// Failure codes of the import and of the module builders.
namespace import_code {
constexpr int kAddVersion = -1001;
constexpr int kAddChildModule = -1002;
constexpr int kCreateModule = -1003;
constexpr int kAddVersionType = -1004;
constexpr int kBuildWrpgen = -1005;
constexpr int kBuildRoot = -1006;
constexpr int kStartRuntimeHost = -1007;
constexpr int kLinkUlvasa = -1008;
constexpr int kLinkSiblings = -1009;
constexpr int kBuildEnumeration = -1013;
constexpr int kAddType = -1014;
constexpr int kReadyType = -1015;
constexpr int kSetHostMarker = -1016;
constexpr int kSetAdditionalInterfaces = -1017;
constexpr int kSetImplicitInterfaces = -1018;
constexpr int kAddThreshold = -1019;
constexpr int kStoreStaticMember = -1020;
constexpr int kSetCastableMarker = -1021;
constexpr int kSetPackage = -1022;
}  // namespace import_code

// ImportError "Type initialization internal error (<code>) <<name>>", chained
// to any pending exception.
void PyShlErr_TypeInitializationInternalError(int code, const char* name);
void PyShlErr_TypeInitializationInternalError(int code, const char* name, const char* name2);

// ImportError "Module initialization internal error (<code>) <<name>>", chained
// to any pending exception.
void PyShlErr_ModuleInitializationInternalError(int code, const char* name);
void PyShlErr_ModuleInitializationInternalError(int code, const char* name, const char* name2);

// ImportError telling that loading `module_name` failed with `code`.
void PyShlErr_ModulePyInitError(const char* module_name, int code);

// ImportError telling that the capsule `capsule_name` could not be imported.
void PyShlErr_CapsuleImportError(const char* capsule_name);

// Returns false when min <= given <= max. Otherwise raises the usual TypeError
// ("f() takes at most 1 argument (2 given)") and returns true. A null `name`
// reads "function".
bool fn_check_args_count_out_of_range(Py_ssize_t given, const char* name, Py_ssize_t min,
                                      Py_ssize_t max);

// The refusal of an object a converter cannot take: TypeError `refusal`,
// whose one %s is the object's type name ("can't build Guid from '%s'");
// returns 0, the converters' failure result.
int fn_refuse_object(PyObject* object, const char* refusal);
// The same for a value of the managed type `name`: TypeError "can't build
// <name> value from '<type name of object>'"; returns 0.
int fn_refuse_build_value(PyObject* object, const char* name);

// None, or NULL when a call left an error pending.
PyObject* fn_none_unless_error();

// The boundary of every slot, method and callback that runs C++ which can
// throw: runs `body` and turns any C++ exception it lets out into MemoryError,
// so none crosses a CPython frame (the forced unwind of an ending thread
// passes on). `failure` is the caller's error result.
// The managed-list methods (adapters and generic wrappers alike), the
// generic wrappers' iteration, converters and callbacks, and the adapters'
// raising validity check run inside it. That check is where an adapter's host
// is first built (the one step of an adapter that allocates): every creation,
// argument converter and cast member passes it before anything else, so the
// other adapter members only ever find their host built.
template <class Result, class Body>
Result fn_py_guard(Result failure, Body&& body) {
    return catch_failures([&]() -> Result { return body(); },
                          [&](const char*) {
                              PyErr_NoMemory();
                              return failure;
                          });
}
