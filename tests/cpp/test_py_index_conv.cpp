/*
 * Tests the index conversions in runtime/py_index_conv.h, feeding them objects evaluated from
 * Python expressions. fn_conv_py_obj_to_ssize_t returns 1 and stores the value, or returns 0 with
 * a TypeError or OverflowError pending. fn_conv_py_optional_to_ssize_t takes an argument tuple and
 * converts its first item the same way unless that item is None or absent. Each case seeds the
 * target with -999, so an unchanged -999 shows the target was not written.
 */
#include <gtest/gtest.h>

#include <string>

#include "embedded_python.h"
#include "runtime/py_index_conv.h"

using pytest::Ref;

namespace {

std::string type_name(PyObject* exc) {
    return Py_TYPE(exc)->tp_name;
}

} // namespace

TEST(SsizeConversion, AcceptsIndexObjects) {
    struct Case {
        const char* expr;
        Py_ssize_t expected;
    };
    // True is an int subclass and so converts to 1.
    const Case cases[] = {{"42", 42}, {"-5", -5}, {"True", 1}, {"2**62", Py_ssize_t(1) << 62}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expr);
        Ref o(pytest::eval(c.expr));
        ASSERT_TRUE(o);
        Py_ssize_t out = -999;
        EXPECT_EQ(fn_conv_py_obj_to_ssize_t(o.get(), &out), 1);
        EXPECT_EQ(out, c.expected);
        EXPECT_FALSE(PyErr_Occurred());
    }
}

TEST(SsizeConversion, RefusesOtherObjectsLeavingTargetUntouched) {
    struct Case {
        const char* expr;
        PyObject* expected_type;
        const char* expected_text; // null: not checked
    };
    // The TypeError text names the refused type; a float is refused even when whole numbers would
    // fit. Values too large in either direction give OverflowError, whose text is not checked.
    const Case cases[] = {
        {"None", PyExc_TypeError, "argument should be integer or None, not 'NoneType'"},
        {"'x'", PyExc_TypeError, "argument should be integer or None, not 'str'"},
        {"1.5", PyExc_TypeError, "argument should be integer or None, not 'float'"},
        {"2**70", PyExc_OverflowError, nullptr},
        {"-2**70", PyExc_OverflowError, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expr);
        Ref o(pytest::eval(c.expr));
        ASSERT_TRUE(o);
        Py_ssize_t out = -999;
        EXPECT_EQ(fn_conv_py_obj_to_ssize_t(o.get(), &out), 0);
        EXPECT_EQ(out, -999);
        Ref exc(pytest::take_error());
        ASSERT_TRUE(exc);
        // Compares the exact type, so a subclass of the expected exception would fail.
        EXPECT_EQ(reinterpret_cast<PyObject*>(Py_TYPE(exc.get())), c.expected_type);
        if (c.expected_text != nullptr) {
            EXPECT_EQ(pytest::str_of(exc.get()), c.expected_text);
        }
    }
}

TEST(OptionalSsizeConversion, NoneOrIndex) {
    struct Case {
        const char* args_expr;
        bool expected_ok;
        Py_ssize_t expected_out;
        const char* expected_error; // "<type>: <text>" or null
    };
    // An empty tuple or a None first item succeeds without writing the target; items after the
    // first are ignored.
    const Case cases[] = {
        {"(None,)", true, -999, nullptr},
        {"()", true, -999, nullptr},
        {"(7,)", true, 7, nullptr},
        {"(7, 'ignored')", true, 7, nullptr},
        {"('x',)", false, -999, "TypeError: argument should be integer or None, not 'str'"},
        {"(2**70,)", false, -999, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args_expr);
        Ref args(pytest::eval(c.args_expr));
        ASSERT_TRUE(args);
        Py_ssize_t out = -999;
        EXPECT_EQ(fn_conv_py_optional_to_ssize_t(args.get(), &out), c.expected_ok);
        EXPECT_EQ(out, c.expected_out);
        Ref exc(pytest::take_error());
        // An error is pending exactly when the conversion reported failure.
        EXPECT_EQ(static_cast<bool>(exc), !c.expected_ok);
        if (exc && c.expected_error != nullptr) {
            EXPECT_EQ(type_name(exc.get()) + ": " + pytest::str_of(exc.get()), c.expected_error);
        }
    }
}

// Repeats the None path 100 times so that any reference it kept to None would show as a changed
// count.
TEST(OptionalSsizeConversion, NoneKeepsItsCount) {
    Ref args(pytest::eval("(None,)"));
    ASSERT_TRUE(args);
    const Py_ssize_t before = Py_REFCNT(Py_None);
    Py_ssize_t out = 3;
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(fn_conv_py_optional_to_ssize_t(args.get(), &out));
    }
    EXPECT_EQ(out, 3);
    EXPECT_EQ(Py_REFCNT(Py_None), before);
}
