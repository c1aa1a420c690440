/*
 * Raises Python errors for the native modules. PyShlErr_ChainFormatV is the core: it takes any
 * pending exception, raises the new formatted one and links the old one beneath it. The variadic
 * form and the fixed-message import and initialization helpers all go through it. The remaining
 * functions raise TypeError directly, without chaining, and fn_none_unless_error turns a pending
 * error into a NULL result.
 */
#include "runtime/py_errors.h"

#include <cstdarg>

void PyShlErr_ChainFormatV(PyObject* exc_type, const char* format, va_list vargs) {
    // Taking the pending exception also clears it, so PyErr_FormatV below starts clean; from here
    // on old_exc holds the only reference to it.
    PyObject* old_exc = PyErr_GetRaisedException();
    if (old_exc != nullptr) {
        // Make sure the traceback travels with the instance that becomes the cause.
        PyObject* tb = PyException_GetTraceback(old_exc);
        if (tb != nullptr) {
            PyException_SetTraceback(old_exc, tb);
            Py_DECREF(tb);
        }
    }

    PyErr_FormatV(exc_type, format, vargs);

    if (old_exc == nullptr) {
        return;
    }
    PyObject* new_exc = PyErr_GetRaisedException();
    if (new_exc == nullptr) {
        // Nothing was raised (cannot normally happen): keep the original error.
        PyErr_SetRaisedException(old_exc);
        return;
    }
    // The reference to old_exc returned by PyErr_GetRaisedException goes to the context, and a
    // fresh one goes to the cause, so each link owns one reference to the same object.
    PyException_SetCause(new_exc, Py_NewRef(old_exc)); // steals; sets __suppress_context__
    PyException_SetContext(new_exc, old_exc);         // steals
    PyErr_SetRaisedException(new_exc);
}

void PyShlErr_ChainFormat(PyObject* exc_type, const char* format, ...) {
    va_list vargs;
    va_start(vargs, format);
    PyShlErr_ChainFormatV(exc_type, format, vargs);
    va_end(vargs);
}

void PyShlErr_TypeInitializationInternalError(int code, const char* name) {
    PyShlErr_ChainFormat(PyExc_ImportError, "Type initialization internal error (%i) <%s>", code, name);
}

void PyShlErr_TypeInitializationInternalError(int code, const char* name, const char* name2) {
    PyShlErr_ChainFormat(PyExc_ImportError, "Type initialization internal error (%i) <%s,%s>", code, name,
                         name2);
}

void PyShlErr_ModuleInitializationInternalError(int code, const char* name) {
    PyShlErr_ChainFormat(PyExc_ImportError, "Module initialization internal error (%i) <%s>", code, name);
}

void PyShlErr_ModuleInitializationInternalError(int code, const char* name, const char* name2) {
    PyShlErr_ChainFormat(PyExc_ImportError, "Module initialization internal error (%i) <%s,%s>", code, name,
                         name2);
}

void PyShlErr_ModulePyInitError(const char* module_name, int code) {
    PyShlErr_ChainFormat(PyExc_ImportError, "One or more errors occurred while loading the module '%s' (%i)",
                         module_name, code);
}

void PyShlErr_CapsuleImportError(const char* capsule_name) {
    PyShlErr_ChainFormat(PyExc_ImportError, "can't import capsule '%s'", capsule_name);
}

bool fn_check_args_count_out_of_range(Py_ssize_t given, const char* name, Py_ssize_t min,
                                      Py_ssize_t max) {
    if (min <= given && given <= max) {
        return false;
    }
    // The message names the bound that was crossed. For given 3 with min 1 and max 2 it reads "f()
    // takes at most 2 arguments (3 given)". For given 0 with min = max = 1 it reads "exactly 1
    // argument (0 given)".
    const Py_ssize_t shown = given < min ? min : max;
    PyErr_Format(PyExc_TypeError, "%.150s%s takes %s %d argument%s (%zd given)",
                 name != nullptr ? name : "function",
                 name != nullptr ? "()" : "",
                 min == max ? "exactly" : (given < min ? "at least" : "at most"),
                 static_cast<int>(shown),
                 shown == 1 ? "" : "s",
                 given);
    return true;
}

// `refusal` is itself the format string, so it must hold exactly one %s and no other conversion.
int fn_refuse_object(PyObject* object, const char* refusal) {
    PyErr_Format(PyExc_TypeError, refusal, Py_TYPE(object)->tp_name);
    return 0;
}

int fn_refuse_build_value(PyObject* object, const char* name) {
    PyErr_Format(PyExc_TypeError, "can't build %s value from '%s'", name, Py_TYPE(object)->tp_name);
    return 0;
}

// Lets a method that made calls without checking each one report any pending error once, at the
// end.
PyObject* fn_none_unless_error() {
    if (PyErr_Occurred()) return nullptr;
    Py_RETURN_NONE;
}
