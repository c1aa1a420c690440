// Text arguments as views of the str's own storage, and managed text back to
// str, run through the real runtime: the managed stand-in reads the view,
// journals the UTF-16 units it saw and builds a new str from them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "clr_test_runtime.h"
#include "embedded_python.h"
#include "convert/py_string_conv.h"
#include "value_echo.h"

using pytest::Ref;

namespace {

// Filled in by echo::bind in SetUpTestSuite. It calls the managed EchoString, which journals the
// units it read and returns a new str.
PyObject* (*g_echo_string)(PyStringArg* value) = nullptr;

class StringConv : public ::testing::Test {
protected:
    // Runs once for the suite. It also defines StrSub in the main namespace for the subclass case.
    static void SetUpTestSuite() {
        clrtest::start_runtime();
        echo::bind("EchoString", g_echo_string);
        ASSERT_TRUE(pytest::run("class StrSub(str):\n    pass\n"));
    }

    // Each test must end with no pending error; the error text is printed if one remains.
    void TearDown() override { EXPECT_FALSE(PyErr_Occurred()) << support::pending_error(); }
};

TEST_F(StringConv, StrsAreViewedInPlaceAndCrossWhole) {
    // length counts code points and unit_width is the storage width of the str. So 'a\U0001F600'
    // has length 2 and width 4, while the managed side reads three UTF-16 units, D83D DE00 being
    // the surrogate pair of U+1F600. '€uro' is stored two bytes wide because € does not fit in one
    // byte.
    struct {
        const char* python;
        int32_t length;
        int32_t unit_width;
        const char* units;  // as the managed side read them
    } const cases[] = {
        {"''", 0, 1, ""},
        {"'abc'", 3, 1, "0061 0062 0063"},
        {"'é'", 1, 1, "00E9"},
        {"'€uro'", 4, 2, "20AC 0075 0072 006F"},
        {"'\\ufeff'", 1, 2, "FEFF"},
        {"'a\\U0001F600'", 2, 4, "0061 D83D DE00"},
        {"StrSub('xy')", 2, 1, "0078 0079"},
    };
    for (const auto& c : cases) {
        Ref str(pytest::eval(c.python));
        ASSERT_TRUE(str) << c.python;
        const Py_ssize_t refs = Py_REFCNT(str.get());
        // The -7 values mark fields the conversion did not write.
        PyStringArg view{-7, -7, nullptr};
        ASSERT_EQ(fn_conv_py_string_to_clr_string(str.get(), &view), 1) << c.python;
        EXPECT_EQ(view.length, c.length) << c.python;
        EXPECT_EQ(view.unit_width, c.unit_width) << c.python;
        // The view points at the str's own storage; nothing is copied.
        EXPECT_EQ(view.data, PyUnicode_DATA(str.get())) << c.python << ": the str's own storage";
        // Viewing must not change the reference count, so the caller must keep the str alive while
        // the view is used.
        EXPECT_EQ(Py_REFCNT(str.get()), refs) << c.python << ": no reference taken";

        // The echo rebuilds a str from the units it journaled; comparing it with the original
        // proves the view was read whole.
        Ref echoed(g_echo_string(&view));
        ASSERT_TRUE(echoed) << c.python << ": " << support::pending_error();
        EXPECT_EQ(support::last_journal_line(),
                  "ValueFixture.EchoString length=" + std::to_string(c.length) + " units=" + c.units);
        EXPECT_TRUE(PyUnicode_CheckExact(echoed.get())) << c.python;
        EXPECT_EQ(PyUnicode_Compare(echoed.get(), str.get()), 0) << c.python;
        if (c.length > 1) {  // shorter strs are the interpreter's immortal singletons
            EXPECT_EQ(Py_REFCNT(echoed.get()), 1) << c.python << ": a new str owned by the caller";
        }
    }
}

TEST_F(StringConv, NoneSetsOnlyTheLength) {
    // data points at the view itself so it can be seen that None leaves it, and unit_width,
    // untouched.
    PyStringArg view{-7, -7, &view};
    ASSERT_EQ(fn_conv_py_string_to_clr_string(Py_None, &view), 1);
    // For None only length is written, as -1; the managed side reads this as a null string.
    EXPECT_EQ(view.length, -1);
    EXPECT_EQ(view.unit_width, -7);
    EXPECT_EQ(view.data, &view);

    PyObject* echoed = g_echo_string(&view);
    // A length of -1 comes back as None, as a new reference that the test then drops.
    EXPECT_EQ(echoed, Py_None);
    Py_XDECREF(echoed);
    EXPECT_EQ(support::last_journal_line(), "ValueFixture.EchoString length=-1 units=<null>");
}

// Anything other than str or None is refused: the conversion returns 0 and sets a TypeError naming
// the type.
TEST_F(StringConv, OtherObjectsAreRefused) {
    struct {
        const char* python;
        const char* error;
    } const cases[] = {
        {"5", "TypeError: can't build String from 'int'"},
        {"b'abc'", "TypeError: can't build String from 'bytes'"},
        {"['a']", "TypeError: can't build String from 'list'"},
    };
    for (const auto& c : cases) {
        Ref object(pytest::eval(c.python));
        ASSERT_TRUE(object) << c.python;
        PyStringArg view{-7, -7, nullptr};
        EXPECT_EQ(fn_conv_py_string_to_clr_string(object.get(), &view), 0) << c.python;
        EXPECT_EQ(support::pending_error(), c.error);
        // A refused object leaves the view as it was.
        EXPECT_EQ(view.length, -7) << c.python << ": the view is left alone";
    }
}

// fn_read_py_string fills the same view as the conversion. 'x€' is stored two bytes wide because
// of €, so width is 2 and length is 2.
TEST_F(StringConv, TheReadCallbackViewsAStr) {
    Ref str(pytest::eval("'x€'"));
    ASSERT_TRUE(str);
    PyStringArg view{-7, -7, nullptr};
    ASSERT_EQ(fn_read_py_string(str.get(), &view), 1);
    EXPECT_EQ(view.length, 2);
    EXPECT_EQ(view.unit_width, 2);
    EXPECT_EQ(view.data, PyUnicode_DATA(str.get()));
}

// A thousand views of one str would show a reference taken per call as a difference of 1000 in the
// count.
TEST_F(StringConv, ViewingTakesNoReferences) {
    Ref str(pytest::eval("'a longer text to view: ' + 'x' * 100"));
    ASSERT_TRUE(str);
    const Py_ssize_t refs = Py_REFCNT(str.get());
    for (int i = 0; i < 1000; ++i) {
        PyStringArg view{};
        ASSERT_EQ(fn_conv_py_string_to_clr_string(str.get(), &view), 1);
    }
    EXPECT_EQ(Py_REFCNT(str.get()), refs);
}

// The cases below include unpaired or out-of-order surrogates; for these the expected outcome is
// the LookupError text shown rather than a str.
TEST_F(StringConv, ManagedTextDecodesAsUtf16LittleEndian) {
    struct {
        std::u16string units;
        const char* outcome;  // repr() of the str, or the error
    } const cases[] = {
        {u"", "''"},
        {u"abc", "'abc'"},
        {u"\u20AC", "'€'"},
        {u"\uFEFFa", "'\\ufeffa'"},  // a byte-order mark stays a character
        {u"\uFFFEa", "'\\ufffea'"},  // and a swapped one does not change the order
        {u"\U0001F600", "'😀'"},
        {std::u16string(1, u'\0') + u"z", "'\\x00z'"},
        {std::u16string(1, char16_t(0xD800)), "LookupError: unknown error handler name ''"},
        {std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, "LookupError: unknown error handler name ''"},
        {std::u16string{char16_t(0xD83D), u'a'}, "LookupError: unknown error handler name ''"},
    };
    for (const auto& c : cases) {
        // Little-endian bytes, whatever the machine's order.
        std::vector<char> bytes;
        // The low byte comes first. For example, € (0x20AC) becomes the bytes 0xAC, 0x20.
        for (char16_t unit : c.units) {
            bytes.push_back(static_cast<char>(unit & 0xFF));
            bytes.push_back(static_cast<char>(unit >> 8));
        }
        // The length is passed in UTF-16 units, not bytes: u"\U0001F600" passes 2 for its 4 bytes.
        PyObject* str = fn_conv_clr_string_to_py_string_value(bytes.data(), static_cast<long>(c.units.size()));
        // A null result means the conversion failed; repr_of_result then gives the pending error's
        // text, which the cases compare.
        if (str != nullptr) {
            EXPECT_TRUE(PyUnicode_CheckExact(str));
        }
        EXPECT_EQ(support::repr_of_result(str), c.outcome);
    }
}

} // namespace
