// Helpers of the tests that run values through the echo entry points of the
// stand-in's Ostrel.StandIn.Testing.ValueFixture (see clr_test_runtime.h for the
// runtime and its journal).
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "clr_test_runtime.h"
#include "embedded_python.h"

namespace echo {

constexpr const char* kValueFixture = "Ostrel.StandIn.Testing.ValueFixture";

// Binds an entry point of ValueFixture into `slot`.
template <typename Fn>
void bind(const char* method, Fn& slot) {
    clrtest::bind(kValueFixture, method, slot);
}

// The last line the managed side wrote to the journal, without its newline.
inline std::string last_journal_line() {
    std::ifstream journal(clrtest::journal_path());
    std::string last;
    for (std::string line; std::getline(journal, line);) {
        last = line;
    }
    return last;
}

// "<ExceptionType>: <message>" of the pending error, which is cleared;
// "<no error>" when none is pending.
inline std::string take_error_text() {
    pytest::Ref error(pytest::take_error());
    if (!error) {
        return "<no error>";
    }
    return std::string(Py_TYPE(error.get())->tp_name) + ": " + pytest::str_of(error.get());
}

// repr() of a new reference, which is released; the pending error's text when
// the reference is null.
inline std::string repr_of(PyObject* result) {
    if (result == nullptr) {
        return take_error_text();
    }
    pytest::Ref owned(result);
    pytest::Ref text(PyObject_Repr(owned.get()));
    return text ? pytest::utf8(text.get()) : take_error_text();
}

} // namespace echo
