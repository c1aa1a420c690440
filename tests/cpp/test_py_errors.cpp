/*
 * Checks the error helpers of runtime/py_errors.h against an embedded Python interpreter. Covered
 * are chaining a new exception onto a pending one, the fixed-text ImportError raisers, the
 * argument-count check, and the guard that turns a thrown C++ exception into a Python error. Each
 * test provokes an error through a helper, takes it with pytest::take_error, and inspects its
 * type, text, cause, context, traceback or reference counts. A test that left an error pending
 * would become the cause seen by the next, so every error a test provokes is taken before it ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "embedded_python.h"
#include "runtime/py_errors.h"

using pytest::Ref;

namespace {

// Reads the C-level type name, which for a built-in exception is the bare name such as
// "RuntimeError", so tests can compare it with a plain string.
std::string type_name(PyObject* exc) {
    return Py_TYPE(exc)->tp_name;
}

// Returns an empty Ref when the attribute is missing, and clears the resulting error so it is not
// later mistaken for the error under test.
Ref get_attr(PyObject* o, const char* name) {
    Ref attr(PyObject_GetAttrString(o, name));
    if (!attr) {
        PyErr_Clear();
    }
    return attr;
}

} // namespace

// ---- chaining ------------------------------------------------------------------

TEST(ChainFormat, PendingErrorBecomesCauseAndContext) {
    // run returns false when the script raises, leaving the ValueError pending as the error the
    // helper must chain onto.
    ASSERT_FALSE(pytest::run("raise ValueError('inner')\n"));
    PyObject* pending = PyErr_Occurred();
    ASSERT_EQ(pending, PyExc_ValueError);

    // The message is printf-style: "outer %d <%s>" with 7 and "x" yields "outer 7 <x>".
    PyShlErr_ChainFormat(PyExc_RuntimeError, "outer %d <%s>", 7, "x");
    Ref exc(pytest::take_error());
    ASSERT_TRUE(exc);
    EXPECT_EQ(type_name(exc.get()), "RuntimeError");
    EXPECT_EQ(pytest::str_of(exc.get()), "outer 7 <x>");

    Ref cause(PyException_GetCause(exc.get()));
    Ref context(PyException_GetContext(exc.get()));
    ASSERT_TRUE(cause);
    ASSERT_TRUE(context);
    // Cause and context are the same pending exception, as Python sets them for `raise ... from
    // ...`.
    EXPECT_EQ(cause.get(), context.get());
    EXPECT_TRUE(PyErr_GivenExceptionMatches(cause.get(), PyExc_ValueError));
    EXPECT_EQ(pytest::str_of(cause.get()), "inner");

    // A true __suppress_context__ is what `raise X from Y` sets, so only the cause is shown when
    // the error is printed.
    Ref suppress(get_attr(exc.get(), "__suppress_context__"));
    EXPECT_EQ(suppress.get(), Py_True);

    // The inner error was raised by Python code, so it carries a real traceback object that
    // chaining keeps.
    Ref cause_tb(PyException_GetTraceback(cause.get()));
    ASSERT_TRUE(cause_tb);
    EXPECT_TRUE(PyTraceBack_Check(cause_tb.get()));
}

// An error set from C never passed through a Python frame, so its cause has no traceback; chaining
// must still work without one.
TEST(ChainFormat, ErrorSetFromNativeCodeIsChainedToo) {
    PyErr_SetString(PyExc_KeyError, "k");
    PyShlErr_ChainFormat(PyExc_ImportError, "outer");
    Ref exc(pytest::take_error());
    ASSERT_TRUE(exc);
    Ref cause(PyException_GetCause(exc.get()));
    ASSERT_TRUE(cause);
    EXPECT_TRUE(PyErr_GivenExceptionMatches(cause.get(), PyExc_KeyError));
    Ref cause_tb(PyException_GetTraceback(cause.get()));
    EXPECT_FALSE(cause_tb);
}

// With nothing pending, the new exception has neither cause nor context, and __suppress_context__
// keeps its default of False.
TEST(ChainFormat, NoPendingErrorRaisesAlone) {
    ASSERT_FALSE(PyErr_Occurred());
    PyShlErr_ChainFormat(PyExc_TypeError, "alone %s", "here");
    Ref exc(pytest::take_error());
    ASSERT_TRUE(exc);
    EXPECT_EQ(type_name(exc.get()), "TypeError");
    EXPECT_EQ(pytest::str_of(exc.get()), "alone here");
    Ref cause(PyException_GetCause(exc.get()));
    Ref context(PyException_GetContext(exc.get()));
    EXPECT_FALSE(cause);
    EXPECT_FALSE(context);
    Ref suppress(get_attr(exc.get(), "__suppress_context__"));
    EXPECT_EQ(suppress.get(), Py_False);
}

// PyErr_SetRaisedException steals a reference, hence Py_NewRef; if each chaining kept an extra
// reference to inner, its count would grow by 200 across the loop.
TEST(ChainFormat, RepeatedChainingKeepsTheCauseCountSteady) {
    PyErr_SetString(PyExc_ValueError, "inner");
    Ref inner(pytest::take_error());
    const Py_ssize_t before = Py_REFCNT(inner.get());
    for (int i = 0; i < 200; ++i) {
        PyErr_SetRaisedException(Py_NewRef(inner.get()));
        PyShlErr_ChainFormat(PyExc_RuntimeError, "outer");
        Ref exc(pytest::take_error());
        ASSERT_TRUE(exc);
        // The Ref holds the only reference to the outer exception, so nothing in the helper keeps
        // it alive.
        ASSERT_EQ(Py_REFCNT(exc.get()), 1);
    }
    EXPECT_EQ(Py_REFCNT(inner.get()), before);
}

// ---- raisers -----------------------------------------------------------------------

TEST(ErrorRaisers, RaiseImportErrorWithExactText) {
    // Pairs each raiser with the exact message it must produce.
    struct Case {
        std::function<void()> raise;
        const char* expected;
    };
    // Extra names are joined by a comma inside the angle brackets ("Widget", "Size" gives
    // "<Widget,Size>"), and negative and zero codes are printed as given.
    const Case cases[] = {
        {[] { PyShlErr_TypeInitializationInternalError(3, "Widget"); },
         "Type initialization internal error (3) <Widget>"},
        {[] { PyShlErr_TypeInitializationInternalError(-12, "Widget", "Size"); },
         "Type initialization internal error (-12) <Widget,Size>"},
        {[] { PyShlErr_ModuleInitializationInternalError(5, "pagora"); },
         "Module initialization internal error (5) <pagora>"},
        {[] { PyShlErr_ModuleInitializationInternalError(0, "pagora", "types"); },
         "Module initialization internal error (0) <pagora,types>"},
        {[] { PyShlErr_ModulePyInitError("ostrel.pagora", 42); },
         "One or more errors occurred while loading the module 'ostrel.pagora' (42)"},
        {[] { PyShlErr_CapsuleImportError("ostrel.pagora._api"); }, "can't import capsule 'ostrel.pagora._api'"},
    };
    // Each raiser runs twice: once with nothing pending, expecting no cause, and once after an
    // OSError, which must become the ImportError's cause.
    for (bool with_pending : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.expected) + (with_pending ? " (chained)" : ""));
            if (with_pending) {
                PyErr_SetString(PyExc_OSError, "underlying");
            }
            c.raise();
            Ref exc(pytest::take_error());
            ASSERT_TRUE(exc);
            EXPECT_EQ(type_name(exc.get()), "ImportError");
            EXPECT_EQ(pytest::str_of(exc.get()), c.expected);
            Ref cause(PyException_GetCause(exc.get()));
            if (with_pending) {
                ASSERT_TRUE(cause);
                EXPECT_TRUE(PyErr_GivenExceptionMatches(cause.get(), PyExc_OSError));
            } else {
                EXPECT_FALSE(cause);
            }
        }
    }
}

// ---- argument helpers ------------------------------------------------------------------

TEST(ArgsCount, InRangeIsNotAnError) {
    struct Case {
        Py_ssize_t given, min, max;
    };
    // Both bounds are inclusive, so a count equal to min or to max passes, including the 0..0
    // case.
    const Case cases[] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {2, 2, 3}, {3, 2, 3}};
    for (const Case& c : cases) {
        // A count in range returns false and leaves no error pending.
        EXPECT_FALSE(fn_check_args_count_out_of_range(c.given, "f", c.min, c.max));
        EXPECT_FALSE(PyErr_Occurred());
    }
}

TEST(ArgsCount, OutOfRangeRaisesTypeError) {
    struct Case {
        Py_ssize_t given;
        const char* name;
        Py_ssize_t min, max;
        const char* expected;
    };
    // Wording follows the bounds: min equal to max gives "exactly", too many gives "at most", too
    // few gives "at least"; a bound of 1 makes "argument" singular, and a null name prints
    // "function" without parentheses.
    const Case cases[] = {
        {3, "read", 0, 1, "read() takes at most 1 argument (3 given)"},
        {2, "pop", 0, 1, "pop() takes at most 1 argument (2 given)"},
        {0, nullptr, 1, 1, "function takes exactly 1 argument (0 given)"},
        {0, "f", 2, 3, "f() takes at least 2 arguments (0 given)"},
        {4, "g", 0, 2, "g() takes at most 2 arguments (4 given)"},
        {1, "h", 0, 0, "h() takes exactly 0 arguments (1 given)"},
        {0, nullptr, 1, 3, "function takes at least 1 argument (0 given)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_TRUE(fn_check_args_count_out_of_range(c.given, c.name, c.min, c.max));
        Ref exc(pytest::take_error());
        ASSERT_TRUE(exc);
        EXPECT_EQ(type_name(exc.get()), "TypeError");
        EXPECT_EQ(pytest::str_of(exc.get()), c.expected);
    }
}

// ---- the C++ exception boundary --------------------------------------------------

TEST(Guard, ABodyThatReturnsPassesItsResultOn) {
    // fn_py_guard takes the failure value and a body, and returns the body's own result when it
    // does not throw.
    EXPECT_EQ(fn_py_guard<int>(-1, [] { return 7; }), 7);
    EXPECT_FALSE(PyErr_Occurred());
}

// Both std::bad_alloc and std::length_error become a pending MemoryError, and the guard returns
// the failure value it was given, -1 or nullptr.
TEST(Guard, AnyExceptionBecomesMemoryErrorAndTheFailureResult) {
    EXPECT_EQ(fn_py_guard<int>(-1, []() -> int { throw std::bad_alloc(); }), -1);
    Ref first(pytest::take_error());
    ASSERT_TRUE(first);
    EXPECT_EQ(type_name(first.get()), "MemoryError");

    EXPECT_EQ(fn_py_guard<PyObject*>(nullptr, []() -> PyObject* { throw std::length_error("too long"); }), nullptr);
    Ref second(pytest::take_error());
    ASSERT_TRUE(second);
    EXPECT_EQ(type_name(second.get()), "MemoryError");
}
