// By-reference parameters carried in a Python list: reading the in-value with
// the element converter, and writing the out-value back, around real managed
// calls that take an in-value and store an out-value.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "clr_test_runtime.h"
#include "embedded_python.h"
#include "convert/py_number_conv.h"
#include "convert/py_param_byref.h"
#include "convert/py_string_conv.h"
#include "value_echo.h"

using pytest::Ref;

namespace {

// Both pointers are filled by echo::bind in SetUpTestSuite. The Int32 entry point stores the
// in-value plus one in result. The string entry point writes the text with "!" appended into
// result and returns 1 on success.
void (*g_increment_int32_byref)(int32_t value, int32_t* result) = nullptr;
int32_t (*g_exclaim_string_byref)(PyStringArg* value, PyObject** result) = nullptr;

// Each constant adapts a typed converter to the PyArgConverter signature, which PyParamByRef calls
// with its own value pointer.
constexpr PyArgConverter kInt32Element = &fn_as_arg_converter<int32_t, fn_conv_py_long_to_clr_int32>;
constexpr PyArgConverter kBoolElement = &fn_as_arg_converter<bool, fn_conv_py_bool_to_clr_bool>;
constexpr PyArgConverter kStringElement = &fn_as_arg_converter<PyStringArg, fn_conv_py_string_to_clr_string>;

class ParamByRef : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        clrtest::start_runtime();
        echo::bind("IncrementInt32ByRef", g_increment_int32_byref);
        echo::bind("ExclaimStringByRef", g_exclaim_string_byref);
        // ListSub lets the cases show that a list subclass is refused like any other non-list.
        ASSERT_TRUE(pytest::run("class ListSub(list):\n    pass\n"));
    }

    void TearDown() override { EXPECT_FALSE(PyErr_Occurred()) << support::pending_error(); }
};

TEST_F(ParamByRef, TheFirstItemIsConvertedUnlessItIsNone) {
    struct {
        const char* python;
        const char* outcome;  // the element value after conversion, or the error
    } const cases[] = {
        {"[]", "-7"},
        {"[None]", "-7"},
        {"[None, 6]", "-7"},
        {"[5]", "5"},
        {"[5, 6]", "5"},
        {"[5, 'ignored']", "5"},
        {"(5,)", "TypeError: argument should be empty list or list contains default value, not 'tuple'"},
        {"ListSub([5])", "TypeError: argument should be empty list or list contains default value, not 'ListSub'"},
        {"None", "TypeError: argument should be empty list or list contains default value, not 'NoneType'"},
        {"5", "TypeError: argument should be empty list or list contains default value, not 'int'"},
        {"[True]", "TypeError: integer argument expected, got 'bool'"},
        {"['5']", "TypeError: integer argument expected, got 'str'"},
        {"[2**31]", "OverflowError: value '2147483648' is out of the INT32 range"},
    };
    // Rule traced by the cases: in an exact list whose first item is not None, that item is
    // converted and later items are ignored. An empty list or a leading None keeps the preset. Any
    // other object raises TypeError naming its type. Element failures come from the element
    // converter, such as 2**31 = 2147483648 overflowing the Int32 maximum of 2147483647.
    for (const auto& c : cases) {
        Ref object(pytest::eval(c.python));
        ASSERT_TRUE(object) << c.python;
        // The -7 preset shows whether the converter wrote anything.
        int32_t value = -7;  // the default value the wrapper presets
        PyParamByRef byref{nullptr, kInt32Element, &value};
        const int converted = fn_conv_py_parbyref_to_clr_parbyref(object.get(), &byref);
        const std::string outcome = converted == 1 ? std::to_string(value) : support::pending_error();
        EXPECT_EQ(outcome, c.outcome) << c.python;
        // For an exact list, byref.list is set to that list, and the write-back later goes through
        // this field.
        if (PyList_CheckExact(object.get())) {
            EXPECT_EQ(byref.list, object.get()) << c.python << ": the list is kept for the write-back";
        }
    }
}

// "[]" and "[None]" leave every element type's preset untouched. That includes the string's length
// of -1, which the managed side reads as a null string.
TEST_F(ParamByRef, EmptyListsAndNonePassTheDefaultOfEveryElementType) {
    for (const char* python : {"[]", "[None]"}) {
        Ref list(pytest::eval(python));
        ASSERT_TRUE(list);
        int32_t number = -7;
        bool flag = true;
        PyStringArg text{-1, 0, nullptr};
        PyParamByRef records[] = {
            {nullptr, kInt32Element, &number},
            {nullptr, kBoolElement, &flag},
            {nullptr, kStringElement, &text},
        };
        for (PyParamByRef& record : records) {
            EXPECT_EQ(fn_conv_py_parbyref_to_clr_parbyref(list.get(), &record), 1) << python;
        }
        EXPECT_EQ(number, -7);
        EXPECT_TRUE(flag);
        EXPECT_EQ(text.length, -1);
    }
}

// Reads the list's in-value, calls the managed by-reference Int32 entry point
// (which stores the in-value plus one) and writes the out-value back, as a
// generated method does.
std::string call_increment(PyObject* list) {
    int32_t value = 0;
    PyParamByRef byref{nullptr, kInt32Element, &value};
    // A failed read means no managed call is made, and the pending error becomes the result text.
    if (!fn_conv_py_parbyref_to_clr_parbyref(list, &byref)) {
        return support::pending_error();
    }
    int32_t result = 0;
    g_increment_int32_byref(value, &result);
    PyObject* out = fn_write_py_long(result);
    // The push takes over out's reference only on success. On failure, or when fn_write_py_long
    // fails, the reference is dropped here.
    if (out == nullptr || fn_push_parbyref_outvalue(byref.list, out) != 0) {
        Py_XDECREF(out);
        return support::pending_error();
    }
    // The journal line shows the in-value the managed side received, and the list text shows the
    // written-back value.
    return support::last_journal_line() + " -> " + pytest::str_of(list);
}

TEST_F(ParamByRef, TheOutValueFillsOrReplacesTheFirstItem) {
    struct {
        const char* python;
        const char* outcome;
    } const cases[] = {
        {"[]", "ValueFixture.IncrementInt32ByRef value=0 -> [1]"},
        {"[None]", "ValueFixture.IncrementInt32ByRef value=0 -> [1]"},
        {"[41]", "ValueFixture.IncrementInt32ByRef value=41 -> [42]"},
        {"[41, 'kept']", "ValueFixture.IncrementInt32ByRef value=41 -> [42, 'kept']"},
        {"[-2**31]", "ValueFixture.IncrementInt32ByRef value=-2147483648 -> [-2147483647]"},
    };
    for (const auto& c : cases) {
        Ref list(pytest::eval(c.python));
        ASSERT_TRUE(list) << c.python;
        EXPECT_EQ(call_increment(list.get()), c.outcome) << c.python;
    }
}

TEST_F(ParamByRef, TextOutValuesAreNewStrs) {
    struct {
        const char* python;
        const char* journal;
        const char* outcome;
    } const cases[] = {
        {"[]", "ValueFixture.ExclaimStringByRef length=-1 units=<null>", "[None]"},
        {"[None]", "ValueFixture.ExclaimStringByRef length=-1 units=<null>", "[None]"},
        {"['hi']", "ValueFixture.ExclaimStringByRef length=2 units=0068 0069", "['hi!']"},
        {"['€', 0]", "ValueFixture.ExclaimStringByRef length=1 units=20AC", "['€!', 0]"},
    };
    for (const auto& c : cases) {
        Ref list(pytest::eval(c.python));
        ASSERT_TRUE(list) << c.python;
        // A length of -1 marks a null string. For "[]" and "[None]" the managed side sees null,
        // and the out-value written back prints as None.
        PyStringArg text{-1, 0, nullptr};
        PyParamByRef byref{nullptr, kStringElement, &text};
        ASSERT_EQ(fn_conv_py_parbyref_to_clr_parbyref(list.get(), &byref), 1) << c.python;
        PyObject* out = nullptr;
        ASSERT_EQ(g_exclaim_string_byref(&text, &out), 1) << support::pending_error();
        EXPECT_EQ(support::last_journal_line(), c.journal);
        // The push takes over out's reference and replaces or fills the first item.
        ASSERT_EQ(fn_push_parbyref_outvalue(byref.list, out), 0);
        EXPECT_EQ(pytest::str_of(list.get()), c.outcome);
    }
}

// ---- handing over the out-value --------------------------------------------

TEST_F(ParamByRef, AppendingKeepsOnlyTheListsReference) {
    Ref list(PyList_New(0));
    PyObject* value = PyFloat_FromDouble(1234.5);
    ASSERT_EQ(Py_REFCNT(value), 1);
    // Appending hands the caller's reference to the list, so the count stays at 1 instead of
    // rising.
    ASSERT_EQ(fn_push_parbyref_outvalue(list.get(), value), 0);
    ASSERT_EQ(PyList_GET_SIZE(list.get()), 1);
    EXPECT_EQ(PyList_GET_ITEM(list.get(), 0), value);
    EXPECT_EQ(Py_REFCNT(value), 1) << "the reference handed over went to the list";
}

TEST_F(ParamByRef, ReplacingTakesOverTheValueAndReleasesThePreviousItem) {
    Ref previous(PyFloat_FromDouble(1.5));
    Ref list(PyList_New(1));
    // Py_NewRef gives the list its own reference, so previous starts at 2. Replacing the item
    // drops only the list's reference.
    PyList_SET_ITEM(list.get(), 0, Py_NewRef(previous.get()));
    ASSERT_EQ(Py_REFCNT(previous.get()), 2);

    PyObject* value = PyFloat_FromDouble(2.5);
    ASSERT_EQ(fn_push_parbyref_outvalue(list.get(), value), 0);
    EXPECT_EQ(PyList_GET_ITEM(list.get(), 0), value);
    EXPECT_EQ(Py_REFCNT(value), 1);
    EXPECT_EQ(Py_REFCNT(previous.get()), 1) << "the list let go of the previous item";
}

TEST_F(ParamByRef, AFailedWriteBackLeavesTheValueWithTheCaller) {
    Ref tuple(pytest::eval("(1,)"));
    Ref value(PyFloat_FromDouble(3.5));
    // A tuple is refused with -1 and a SystemError. The value's count is unchanged, so the caller
    // still owns it and must release it.
    EXPECT_EQ(fn_push_parbyref_outvalue(tuple.get(), value.get()), -1);
    EXPECT_TRUE(PyErr_ExceptionMatches(PyExc_SystemError));
    PyErr_Clear();
    EXPECT_EQ(Py_REFCNT(value.get()), 1);
}

TEST_F(ParamByRef, RepeatedCallsKeepNoReferences) {
    Ref list(pytest::eval("[7]"));
    Ref watched(PyFloat_FromDouble(0.25));
    ASSERT_TRUE(list && watched);
    // 1000 increments starting from 7 end at 1007. The unchanged count shows that neither the read
    // nor the push keeps a reference to the list.
    const Py_ssize_t list_refs = Py_REFCNT(list.get());
    for (int i = 0; i < 1000; ++i) {
        int32_t value = 0;
        PyParamByRef byref{nullptr, kInt32Element, &value};
        ASSERT_EQ(fn_conv_py_parbyref_to_clr_parbyref(list.get(), &byref), 1);
        int32_t result = 0;
        g_increment_int32_byref(value, &result);
        // The new reference from fn_write_py_long goes straight into the push, which takes it over
        // on success.
        ASSERT_EQ(fn_push_parbyref_outvalue(byref.list, fn_write_py_long(result)), 0);
    }
    EXPECT_EQ(pytest::str_of(list.get()), "[1007]");
    EXPECT_EQ(Py_REFCNT(list.get()), list_refs);

    // An item that is replaced is released.
    ASSERT_EQ(fn_push_parbyref_outvalue(list.get(), Py_NewRef(watched.get())), 0);
    // The list now holds the second reference. Replacing watched with 0 on the next line drops it
    // back to 1.
    EXPECT_EQ(Py_REFCNT(watched.get()), 2);
    ASSERT_EQ(fn_push_parbyref_outvalue(list.get(), PyLong_FromLong(0)), 0);
    EXPECT_EQ(Py_REFCNT(watched.get()), 1);
}

} // namespace
