#include "callbacks/py_clr_callbacks.h"

#include <climits>

#include "runtime/py_interned_ids.h"
#include "runtime/py_ref.h"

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
    const PyRef module(PyImport_ImportModule(k_module_name));
    if (!module) {
        if (!PyErr_Occurred()) {
            PyErr_Format(PyExc_ImportError,
                         "Unable to import the specified module %s. The module not found or errors "
                         "occurred while initializing it.",
                         k_module_name);
        }
        return nullptr;
    }
    const PyRef format(PyObject_GetAttr(
        module.get(), tb != nullptr ? PyWrpIdTraceBack_FormatException : PyWrpIdTraceBack_FormatExceptionOnly));
    if (!format) {
        return nullptr;
    }
    if (!PyCallable_Check(format.get())) {
        PyErr_Format(PyExc_TypeError, "'%.200s' object is not callable", Py_TYPE(format.get())->tp_name);
        return nullptr;
    }
    const PyRef lines(tb != nullptr ? PyObject_CallFunctionObjArgs(format.get(), type, value, tb, nullptr)
                              : PyObject_CallFunctionObjArgs(format.get(), type, value, nullptr));
    if (!lines) {
        return nullptr;
    }
    return PyUnicode_Join(PyWrpIdStr_Empty, lines.get());
}

// The qualified name of an exception type, else str(type); null (error set)
// when neither can be made.
PyObject* type_name_of(PyObject* type) {
    PyRef name(PyObject_GetAttr(type, PyWrpIdType_Qualname));
    if (!name) {
        PyErr_Clear();
    } else if (PyUnicode_Check(name.get())) {
        return name.release();
    }
    return PyObject_Str(type);
}

// "<qualname>: <str(value)>" with str(tb) on a following line; used when the
// traceback module cannot do the job. Returns null (error set) when the type
// name or the value text cannot be made.
PyObject* format_fallback(PyObject* type, PyObject* value, PyObject* tb) {
    const PyRef name(type_name_of(type));
    if (!name) {
        return nullptr;
    }
    if (value == nullptr) {
        return PyUnicode_FromFormat("%U:", name.get());
    }
    const PyRef value_text(PyObject_Str(value));
    if (!value_text) {
        return nullptr;
    }
    const PyRef tb_text(tb != nullptr ? PyObject_Str(tb) : nullptr);
    if (tb != nullptr && !tb_text) {
        PyErr_Clear();
    }
    return (tb_text && PyUnicode_GET_LENGTH(tb_text.get()) > 0)
               ? PyUnicode_FromFormat("%U: %U\n%U", name.get(), value_text.get(), tb_text.get())
               : PyUnicode_FromFormat("%U: %U", name.get(), value_text.get());
}

} // namespace

extern "C" {

void on_clr_exception(PyObject* type_text, PyObject* message) {
    const PyRef type_owned(type_text);
    const PyRef message_owned(message);
    PyErr_Clear(); // the new error replaces any pending one
    if (!ensure_identifiers()) {
        return; // the error of the failed initialisation stays pending
    }
    PyErr_Format(PyExc_RuntimeError, "Proxy error(%U): %U",
                 type_text != nullptr ? type_text : PyWrpIdTraceBack_Unknown,
                 message != nullptr ? message : PyWrpIdTraceBack_Unknown);
}

int fn_catch_and_clear_py_error(PyObject** out_text, PyStringArg* out_view) {
    if (!PyErr_Occurred()) {
        return -1;
    }
    PyRef text;
    PyRef set_aside;
    {
        const PyRef value(PyErr_GetRaisedException());
        const PyRef type(Py_NewRef(reinterpret_cast<PyObject*>(Py_TYPE(value.get()))));
        PyRef tb(PyException_GetTraceback(value.get()));
        if (tb.get() == Py_None) {
            tb.reset();
        }
        if (!ensure_identifiers()) {
            // Nothing can be formatted; the pending error is reported below.
        } else {
            if (value) {
                text.reset(format_with_traceback_module(type.get(), value.get(), tb.get()));
                if (!text) {
                    set_aside.reset(PyErr_GetRaisedException());
                }
            }
            if (!text) {
                text.reset(format_fallback(type.get(), value.get(), tb.get()));
            }
        }
    }

    if (text) {
        const int kind = PyUnicode_KIND(text.get());
        const Py_ssize_t length = PyUnicode_GET_LENGTH(text.get());
        if (kind != PyUnicode_1BYTE_KIND && kind != PyUnicode_2BYTE_KIND && kind != PyUnicode_4BYTE_KIND) {
            PyErr_Format(PyExc_TypeError, "unknown unicode encoding '%i'", kind);
            text.reset();
        } else if (length > INT32_MAX) {
            PyErr_SetString(PyExc_OverflowError, "error text too long");
            text.reset();
        } else if (out_view != nullptr) {
            out_view->length = static_cast<int32_t>(length);
            out_view->unit_width = kind;
            out_view->data = PyUnicode_DATA(text.get());
        }
    }
    const int result = text ? 0 : -1;
    if (text && out_text != nullptr) {
        *out_text = text.release();
    }

    if (set_aside && !PyErr_Occurred()) {
        PyErr_SetRaisedException(set_aside.release());
    }
    if (PyErr_Occurred()) {
        write_unraisable();
    }
    return result;
}

} // extern "C"
