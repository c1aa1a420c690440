// What the C++ tests share beyond the interpreter and the runtime themselves:
// the call journal read back, Python expressions evaluated with their errors
// and reprs shown, and static wrapper types made the way the generated types
// make theirs.
#pragma once

#include <Python.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "clr_test_runtime.h"
#include "embedded_python.h"
#include "objects/py_clr_object.h"

namespace support {

// ---- the call journal ---------------------------------------------------------------

// The journal lines that start with `prefix` (every line for ""), oldest first.
inline std::vector<std::string> journal_lines(const std::string& prefix = "") {
    std::vector<std::string> lines;
    std::ifstream journal(clrtest::journal_path());
    for (std::string line; std::getline(journal, line);) {
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    return lines;
}

// How many journal lines start with `prefix` (such as "ObjectHost.GetHashOfObj").
inline int journal_count(const std::string& prefix) { return static_cast<int>(journal_lines(prefix).size()); }

// The last journal line that starts with `prefix` (the last line for ""); empty when there is none.
inline std::string last_journal_line(const std::string& prefix = "") {
    const std::vector<std::string> lines = journal_lines(prefix);
    return lines.empty() ? std::string() : lines.back();
}

// ---- Python values and errors -------------------------------------------------------

// "<ExceptionType>: <message>" of the pending error, which is cleared;
// "<no error>" when none is pending.
inline std::string pending_error() {
    pytest::Ref error(pytest::take_error());
    if (!error) return "<no error>";
    return std::string(Py_TYPE(error.get())->tp_name) + ": " + pytest::str_of(error.get());
}

// Whether a Python expression evaluated in __main__ is True (printing the error when it raises).
inline bool is_true(const char* expression) {
    pytest::Ref result(pytest::eval(expression));
    if (!result) {
        PyErr_Print();
        return false;
    }
    return result.get() == Py_True;
}

// The value of a Python expression evaluated in __main__; a failed check (with
// the error) when it raises.
inline pytest::Ref eval(const char* expression) {
    pytest::Ref value(pytest::eval(expression));
    EXPECT_TRUE(value) << expression << ": " << pending_error();
    return value;
}

// repr() of a borrowed object.
inline std::string repr_of(PyObject* object) {
    pytest::Ref text(PyObject_Repr(object));
    return text ? pytest::utf8(text.get()) : "<repr failed: " + pending_error() + ">";
}

// The repr of a Python expression's value, to compare results with.
inline std::string repr_of(const char* expression) { return repr_of(eval(expression).get()); }

// repr() of a call's result, a new reference that is released; the pending
// error's text when the call returned null.
inline std::string repr_of_result(PyObject* result) {
    if (result == nullptr) return pending_error();
    pytest::Ref owned(result);
    return repr_of(owned.get());
}

// ---- wrapper types --------------------------------------------------------------------

inline PyObject* allocating_creation(PyTypeObject* type, PyObject*, PyObject*) { return type->tp_alloc(type, 0); }

// A static wrapper type of one of the two families (reference or value type),
// with the slots the generated types use; ready it before use.
inline PyTypeObject make_wrapper_type(const char* name, bool value_type, newfunc creation = allocating_creation) {
    PyTypeObject type = {PyVarObject_HEAD_INIT(nullptr, 0)};
    type.tp_name = name;
    type.tp_basicsize = sizeof(PyClrObject);
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    type.tp_dealloc = value_type ? wrapClrStruct_tp_dealloc : wrapClrObject_tp_dealloc;
    type.tp_hash = value_type ? wrapClrStruct_hash : wrapClrObject_hash;
    type.tp_richcompare = value_type ? wrapClrStruct_tp_richcompare : wrapClrObject_tp_richcompare;
    type.tp_repr = value_type ? wrapClrStruct_str : wrapClrObject_str;
    type.tp_init = wrapClrObject_tp_init_fault;
    type.tp_new = creation;
    return type;
}

}  // namespace support
