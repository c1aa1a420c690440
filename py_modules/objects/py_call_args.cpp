/*
 * Holds one call's arguments in vectorcall form and parses them against an overload. parse first
 * tries the overload's converters directly on the positional vector. Otherwise it falls back to
 * PyArg_VaParseTupleAndKeywords, for which make_tuple_form builds, once, an owned tuple and
 * keyword dictionary. Calls that arrive through from_tuple already carry a borrowed tuple and
 * dictionary, which the destructor leaves alone.
 */
#include "objects/py_call_args.h"

#include <cstdarg>

#include "runtime/py_thread_end.h"
#include "runtime/py_ref.h"

PyCallArgs PyCallArgs::from_tuple(PyObject* args, PyObject* kwargs) noexcept {
    const Py_ssize_t count = PyTuple_GET_SIZE(args);
    // The tuple's item array serves as the positional vector, so both parse paths see the same
    // arguments.
    PyCallArgs call(count > 0 ? &PyTuple_GET_ITEM(args, 0) : nullptr, count, nullptr);
    call.tuple_ = args;
    call.dict_ = kwargs;
    call.owns_tuple_form_ = false;
    return call;
}

PyCallArgs::PyCallArgs(PyCallArgs&& other) noexcept
    : args_(other.args_), nargs_(other.nargs_), kwnames_(other.kwnames_), tuple_(other.tuple_), dict_(other.dict_),
      owns_tuple_form_(other.owns_tuple_form_) {
    other.tuple_ = nullptr;
    other.dict_ = nullptr;
}

PyCallArgs::~PyCallArgs() noexcept(false) {
    if (owns_tuple_form_ && fn_thread_may_touch_python()) {
        Py_XDECREF(tuple_);
        Py_XDECREF(dict_);
    }
}

bool PyCallArgs::has_keywords() const noexcept {
    if (kwnames_ != nullptr) return PyTuple_GET_SIZE(kwnames_) > 0;
    return dict_ != nullptr && PyDict_GET_SIZE(dict_) > 0;
}

bool PyCallArgs::make_tuple_form() {
    // The tuple form is already present for tp_init calls or for a second parse of the same call.
    if (tuple_ != nullptr) return true;
    PyRef tuple(PyTuple_New(nargs_));
    if (!tuple) return false;
    for (Py_ssize_t k = 0; k < nargs_; ++k) PyTuple_SET_ITEM(tuple.get(), k, Py_NewRef(args_[k]));
    PyRef dict;
    if (kwnames_ != nullptr && PyTuple_GET_SIZE(kwnames_) > 0) {
        dict.reset(PyDict_New());
        if (!dict) return false;
        for (Py_ssize_t k = 0; k < PyTuple_GET_SIZE(kwnames_); ++k) {
            if (PyDict_SetItem(dict.get(), PyTuple_GET_ITEM(kwnames_, k), args_[nargs_ + k]) != 0) return false;
        }
    }
    tuple_ = tuple.release();
    dict_ = dict.release();
    return true;
}

int PyCallArgs::parse(const char* format, const char* const* keywords, int count, ...) {
    using Converter = int (*)(PyObject*, void*);
    va_list targets;
    va_start(targets, count);
    int parsed = 0;
    // With count 2, f(a, b) takes the converter path; f(a) or f(a, b=c) goes straight to the
    // parser.
    bool by_parser = nargs_ != count || has_keywords();
    if (!by_parser) {
        va_list pairs;
        // The copy is consumed by the direct path, leaving targets unread for the parser fallback.
        va_copy(pairs, targets);
        parsed = 1;
        for (int k = 0; k < count && parsed; ++k) {
            const auto converter = va_arg(pairs, Converter);
            void* const target = va_arg(pairs, void*);
            parsed = converter(args_[k], target);
        }
        va_end(pairs);
        // A converter that refused without saying why: the parser words it.
        by_parser = !parsed && !PyErr_Occurred();
    }
    if (by_parser) {
        parsed = make_tuple_form() &&
                 PyArg_VaParseTupleAndKeywords(tuple_, dict_, format, const_cast<char**>(keywords), targets);
    }
    va_end(targets);
    return parsed;
}
