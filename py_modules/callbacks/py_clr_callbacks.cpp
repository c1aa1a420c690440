#include "callbacks/py_clr_callbacks.h"

#include <climits>

#include "runtime/py_interned_ids.h"

extern "C" {

PyObject* fn_get_py_none() {
    return Py_None;
}

void fn_xinc_ref(PyObject* o) {
    Py_XINCREF(o);
}

void fn_xdec_ref(PyObject* o) {
    Py_XDECREF(o);
}

} // extern "C"

namespace {

// The identifiers are normally created at module initialisation; make sure
// they exist anyway. Returns false (with an error set) when they cannot be made.
bool ensure_identifiers() {
    if (PyWrpIdOsPath_Join != nullptr) { // the last one of the table
        return true;
    }
    return fn_intern_identifiers() == 0;
}

void write_unraisable() {
    // PyErr_WriteUnraisable reports and clears the pending error (a null object
    // is accepted, should the identifiers be missing).
    PyErr_WriteUnraisable(PyWrpIdTraceBack_FormatExceptionWarning);
}

// traceback.format_exception(type, value, tb) or
// traceback.format_exception_only(type, value), joined into one str.
PyObject* format_with_traceback_module(PyObject* type, PyObject* value, PyObject* tb) {
    static const char k_module_name[] = "traceback";
    PyObject* module = PyImport_ImportModule(k_module_name);
    if (module == nullptr) {
        if (!PyErr_Occurred()) {
            PyErr_Format(PyExc_ImportError,
                         "Unable to import the specified module %s. The module not found or errors "
                         "occurred while initializing it.",
                         k_module_name);
        }
        return nullptr;
    }
    PyObject* format = PyObject_GetAttr(
        module, tb != nullptr ? PyWrpIdTraceBack_FormatException : PyWrpIdTraceBack_FormatExceptionOnly);
    Py_DECREF(module);
    if (format == nullptr) {
        return nullptr;
    }
    if (!PyCallable_Check(format)) {
        PyErr_Format(PyExc_TypeError, "'%.200s' object is not callable", Py_TYPE(format)->tp_name);
        Py_DECREF(format);
        return nullptr;
    }
    PyObject* lines = tb != nullptr ? PyObject_CallFunctionObjArgs(format, type, value, tb, nullptr)
                                    : PyObject_CallFunctionObjArgs(format, type, value, nullptr);
    Py_DECREF(format);
    if (lines == nullptr) {
        return nullptr;
    }
    PyObject* text = PyUnicode_Join(PyWrpIdStr_Empty, lines);
    Py_DECREF(lines);
    return text;
}

// "<qualname>: <str(value)>" with str(tb) on a following line; used when the
// traceback module cannot do the job. Returns null (error set) when the type
// name or the value text cannot be made.
PyObject* format_fallback(PyObject* type, PyObject* value, PyObject* tb) {
    PyObject* name = PyObject_GetAttr(type, PyWrpIdType_Qualname);
    if (name == nullptr) {
        PyErr_Clear();
    } else if (!PyUnicode_Check(name)) {
        Py_CLEAR(name);
    }
    if (name == nullptr) {
        name = PyObject_Str(type);
        if (name == nullptr) {
            return nullptr;
        }
    }

    if (value == nullptr) {
        PyObject* text = PyUnicode_FromFormat("%U:", name);
        Py_DECREF(name);
        return text;
    }

    PyObject* value_text = PyObject_Str(value);
    if (value_text == nullptr) {
        Py_DECREF(name);
        return nullptr;
    }

    PyObject* tb_text = nullptr;
    if (tb != nullptr) {
        tb_text = PyObject_Str(tb);
        if (tb_text == nullptr) {
            PyErr_Clear();
        }
    }

    PyObject* text = (tb_text != nullptr && PyUnicode_GET_LENGTH(tb_text) > 0)
                         ? PyUnicode_FromFormat("%U: %U\n%U", name, value_text, tb_text)
                         : PyUnicode_FromFormat("%U: %U", name, value_text);
    Py_XDECREF(tb_text);
    Py_DECREF(value_text);
    Py_DECREF(name);
    return text;
}

} // namespace

extern "C" {

void on_clr_exception(PyObject* type_text, PyObject* message) {
    PyErr_Clear(); // the new error replaces any pending one
    if (!ensure_identifiers()) {
        Py_XDECREF(type_text);
        Py_XDECREF(message);
        return; // the error of the failed initialisation stays pending
    }
    PyErr_Format(PyExc_RuntimeError, "Proxy error(%U): %U",
                 type_text != nullptr ? type_text : PyWrpIdTraceBack_Unknown,
                 message != nullptr ? message : PyWrpIdTraceBack_Unknown);
    Py_XDECREF(type_text);
    Py_XDECREF(message);
}

int fn_catch_and_clear_py_error(PyObject** out_text, PyStringArg* out_view) {
    if (!PyErr_Occurred()) {
        return -1;
    }
    PyObject* value = PyErr_GetRaisedException();
    PyObject* type = Py_NewRef(reinterpret_cast<PyObject*>(Py_TYPE(value)));
    PyObject* tb = PyException_GetTraceback(value);
    if (tb == Py_None) {
        Py_CLEAR(tb);
    }

    PyObject* text = nullptr;
    PyObject* set_aside = nullptr;
    if (!ensure_identifiers()) {
        // Nothing can be formatted; the pending error is reported below.
    } else {
        if (value != nullptr) {
            text = format_with_traceback_module(type, value, tb);
            if (text == nullptr) {
                set_aside = PyErr_GetRaisedException();
            }
        }
        if (text == nullptr) {
            text = format_fallback(type, value, tb);
        }
    }

    Py_XDECREF(tb);
    Py_XDECREF(value);
    Py_DECREF(type);

    if (text != nullptr) {
        const int kind = PyUnicode_KIND(text);
        const Py_ssize_t length = PyUnicode_GET_LENGTH(text);
        if (kind != PyUnicode_1BYTE_KIND && kind != PyUnicode_2BYTE_KIND && kind != PyUnicode_4BYTE_KIND) {
            PyErr_Format(PyExc_TypeError, "unknown unicode encoding '%i'", kind);
            Py_CLEAR(text);
        } else if (length > INT32_MAX) {
            PyErr_SetString(PyExc_OverflowError, "error text too long");
            Py_CLEAR(text);
        } else {
            if (out_view != nullptr) {
                out_view->length = static_cast<int32_t>(length);
                out_view->unit_width = kind;
                out_view->data = PyUnicode_DATA(text);
            }
            if (out_text != nullptr) {
                *out_text = text;
            } else {
                Py_DECREF(text);
            }
        }
    }

    if (set_aside != nullptr) {
        if (PyErr_Occurred()) {
            Py_DECREF(set_aside);
        } else {
            PyErr_SetRaisedException(set_aside);
        }
    }
    if (PyErr_Occurred()) {
        write_unraisable();
    }
    return text != nullptr ? 0 : -1;
}

} // extern "C"
