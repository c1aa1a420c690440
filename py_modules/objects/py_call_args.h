// The arguments of one call of a generated method or constructor, as the
// vectorcall convention hands them over (a vector of positional arguments
// followed by keyword values, and the tuple of keyword names), with the
// tuple-and-dictionary form that the interpreter's own parser takes made on
// demand, once per call.
#pragma once

#include <Python.h>

class PyCallArgs {
public:
    // A vectorcall: `nargs` positional arguments, then one value per name of `kwnames` (may be null).
    PyCallArgs(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) noexcept
        : args_(args), nargs_(nargs), kwnames_(kwnames) {}

    // A call in the tuple-and-dictionary form (tp_init): both borrowed, `kwargs` may be null.
    static PyCallArgs from_tuple(PyObject* args, PyObject* kwargs) noexcept;

    ~PyCallArgs() noexcept(false);
    PyCallArgs(const PyCallArgs&) = delete;
    PyCallArgs& operator=(const PyCallArgs&) = delete;
    PyCallArgs(PyCallArgs&& other) noexcept;

    // Parses the call against one overload: `count` parameters, each an "O&"
    // pair (converter, target) in the variable arguments, `format` being
    // "O&" `count` times and `keywords` their names. When the call has
    // exactly `count` positional arguments and no keywords, the converters
    // run on them in order; any other call goes through
    // PyArg_ParseTupleAndKeywords, so every text it reports is the
    // interpreter's own. 1 on success, 0 with the error set.
    int parse(const char* format, const char* const* keywords, int count, ...);

private:
    bool has_keywords() const noexcept;
    bool make_tuple_form();

    PyObject* const* args_;
    Py_ssize_t nargs_;
    PyObject* kwnames_;
    PyObject* tuple_ = nullptr;  // the tuple-and-dictionary form, once made or given
    PyObject* dict_ = nullptr;
    bool owns_tuple_form_ = true;
};
