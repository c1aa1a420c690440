// The version type: attributes, texts, comparison, hash, and how version
// objects of sibling modules are recognised.
#include <gtest/gtest.h>

#include <string>

#include "embedded_python.h"
#include "runtime/py_module_version.h"
#include "version_test_types.h"
#include "test_support.h"

using pytest::Ref;
using support::is_true;

namespace {

class ModuleVersion : public ::testing::Test {
protected:
    void SetUp() override {
        // The maker functions must be exposed before the script below runs, because it calls
        // make_version; the fifth argument is the version text.
        ASSERT_TRUE(version_test::expose_makers());
        ASSERT_TRUE(pytest::run("VERSION = make_version(26, 7, 0, 0, '26.7.0.0')\n"
                                "THRESHOLD = make_version(22, 6, 0, 0, '22.6.0.0')\n"));
    }
    // Both globals are deleted so each test starts with them freshly built by SetUp.
    void TearDown() override {
        ASSERT_TRUE(pytest::run("del VERSION, THRESHOLD\n"));
    }
};

// Evaluates an expression and returns str() of the result; on failure it prints the Python error
// and returns "<error>", so an EXPECT_EQ shows a plain mismatch.
std::string eval_str(const char* expression) {
    Ref result(pytest::eval(expression));
    if (!result) {
        PyErr_Print();
        return "<error>";
    }
    return pytest::str_of(result.get());
}

} // namespace

TEST_F(ModuleVersion, AttributesAndTexts) {
    EXPECT_TRUE(is_true("(VERSION.major, VERSION.minor, VERSION.patch, VERSION.sub) == (26, 7, 0, 0)"));
    // The `is` check requires str() to hand back the stored view object itself, not an equal new
    // string.
    EXPECT_TRUE(is_true("VERSION.view == '26.7.0.0' and str(VERSION) is VERSION.view"));
    EXPECT_EQ(eval_str("str(VERSION)"), "26.7.0.0");
    EXPECT_EQ(eval_str("repr(VERSION)"), "<ostrel.pagora._ModuleVersionType: 26.7.0.0>");
    // Without a text argument the view is the four numbers joined by dots, with the sign kept and
    // 2147483647, the int32 maximum, written in full.
    EXPECT_EQ(eval_str("make_version(-1, 2, 3, 2147483647).view"), "-1.2.3.2147483647");
    // A given text replaces the numeric form entirely, even when it does not match the numbers.
    EXPECT_EQ(eval_str("make_version(1, 2, 3, 4, 'v1.2-rc').view"), "v1.2-rc");
}

TEST_F(ModuleVersion, AttributesAreReadOnlyAndNoInstancesFromPython) {
    // Each statement either writes or deletes an attribute or builds an instance from Python, and
    // each must fail.
    const char* const statements[] = {"VERSION.major = 1", "VERSION.view = 'x'", "del VERSION.sub",
                                      "type(VERSION)()", "type(VERSION)(1, 2, 3, 4)"};
    for (const char* statement : statements) {
        EXPECT_FALSE(pytest::run(statement)) << statement;
        // take_error takes the pending exception, so the next statement starts with no error set;
        // AttributeError and TypeError are both accepted.
        Ref error(pytest::take_error());
        EXPECT_TRUE(PyErr_GivenExceptionMatches(error.get(), PyExc_AttributeError) ||
                    PyErr_GivenExceptionMatches(error.get(), PyExc_TypeError))
            << statement;
    }
    EXPECT_STREQ(PyShModuleVersion_Type.tp_name, "ostrel.pagora._ModuleVersionType");
}

TEST_F(ModuleVersion, ComparesFieldByFieldAsSignedNumbers) {
    struct Case {
        const char* left;
        const char* right;
        int order;
    };
    const Case cases[] = {
        {"VERSION", "THRESHOLD", 1},
        {"make_version(26, 7, 0, 0, 'other text')", "VERSION", 0},
        {"make_version(1, 0, 0, 0)", "make_version(0, 99, 99, 99)", 1},
        {"make_version(1, 2, 3, 4)", "make_version(1, 2, 3, 5)", -1},
        {"make_version(1, 2, 4, 0)", "make_version(1, 2, 3, 9)", 1},
        {"make_version(1, -1, 0, 0)", "make_version(1, 0, 0, 0)", -1},
        {"make_version(24, 5, 2, 9)", "make_version(24, 5, 3, 0)", -1},
    };
    const char* const operators[] = {"<", "<=", "==", "!=", ">=", ">"};
    for (const Case& c : cases) {
        // The expected result for each operator follows from order; for order 1 this gives false,
        // false, false, true, true, true.
        const bool expected[] = {c.order < 0, c.order <= 0, c.order == 0, c.order != 0, c.order >= 0, c.order > 0};
        for (int i = 0; i < 6; ++i) {
            const std::string expression = std::string("(") + c.left + " " + operators[i] + " " + c.right + ")";
            Ref result(pytest::eval(expression.c_str()));
            ASSERT_TRUE(result) << expression;
            // Comparing the pointer with Py_True or Py_False also requires the result to be a real
            // bool, not just a truthy value.
            EXPECT_EQ(result.get(), expected[i] ? Py_True : Py_False) << expression;
        }
    }
}

TEST_F(ModuleVersion, OtherOperandsAreNotImplemented) {
    // Against a tuple or a string, == falls back to identity and gives False, and != gives True,
    // with no error.
    EXPECT_TRUE(is_true("(VERSION == (26, 7, 0, 0)) is False and (VERSION != '26.7.0.0') is True"));
    // A sibling version with the same numbers and text still gets NotImplemented from __eq__, so
    // == also ends in False.
    EXPECT_TRUE(is_true("VERSION.__eq__(make_sibling_version(26, 7, 0, 0, '26.7.0.0')) is NotImplemented"));
    EXPECT_TRUE(is_true("(VERSION == make_sibling_version(26, 7, 0, 0, '26.7.0.0')) is False"));
    const char* const orderings[] = {"VERSION < (26, 7, 0, 0)", "VERSION >= 1",
                                     "VERSION > make_sibling_version(1, 0, 0, 0, '1.0.0.0')"};
    // Ordering against any other type, a sibling version included, must raise TypeError, because
    // neither side implements the comparison.
    for (const char* expression : orderings) {
        Ref result(pytest::eval(expression));
        EXPECT_FALSE(result) << expression;
        Ref error(pytest::take_error());
        EXPECT_TRUE(PyErr_GivenExceptionMatches(error.get(), PyExc_TypeError)) << expression;
    }
}

TEST_F(ModuleVersion, HashFollowsTheFourNumbersAndIgnoresTheText) {
    // Versions that differ in any one number, the extremes among them, hash apart.
    EXPECT_TRUE(is_true("len({hash(make_version(*n)) for n in [(26, 7, 0, 0), (26, 7, 0, 1), (26, 7, 1, 0), (26, 8, 0, 0),"
                        " (27, 7, 0, 0), (-5, 0, 2147483647, -2147483648), (0, 0, 0, 0), (0, 0, 0, -1)]}) == 8"));
    // The text takes no part in the hash, so equal numbers with different texts hash the same.
    EXPECT_TRUE(is_true("hash(make_version(26, 7, 0, 0, 'other')) == hash(VERSION)"));
    EXPECT_TRUE(is_true("hash(make_version(-5, 0, 2147483647, -2147483648, 'a')) == "
                        "hash(make_version(-5, 0, 2147483647, -2147483648, 'b'))"));
    // VERSION and the 'again' version are equal and hash alike, so the set keeps one of them plus
    // THRESHOLD, giving 2.
    EXPECT_TRUE(is_true("len({VERSION, make_version(26, 7, 0, 0, 'again'), THRESHOLD}) == 2"));
}

// Reads view, str and repr 1000 times; if any of them kept an extra reference, the reference
// counts checked at the end would have grown.
TEST_F(ModuleVersion, CreateAndReleaseDoNotLeak) {
    Ref version(PyShVersionAttr_Create(1, 2, 3, 4, "1.2.3.4"));
    ASSERT_TRUE(version);
    PyObject* text = reinterpret_cast<PyShVersionObject*>(version.get())->text;
    const Py_ssize_t text_refs = Py_REFCNT(text);
    for (int i = 0; i < 1000; ++i) {
        Ref view(PyObject_GetAttrString(version.get(), "view"));
        Ref str(PyObject_Str(version.get()));
        Ref repr(PyObject_Repr(version.get()));
        ASSERT_TRUE(view && str && repr);
        // view must be the very text object stored in the struct, not a copy.
        EXPECT_EQ(view.get(), text);
    }
    EXPECT_EQ(Py_REFCNT(text), text_refs);
    // A count of 1 means only `version` holds the object, so nothing created or read here retained
    // it.
    EXPECT_EQ(Py_REFCNT(version.get()), 1);
}

// ---- recognising the layout ----------------------------------------------------------

TEST(ModuleVersionLayout, OwnAndSiblingVersionsAreRecognised) {
    // This is a plain TEST without the fixture, so VERSION and THRESHOLD do not exist here.
    Ref own(PyShVersionAttr_Create(24, 5, 3, 0, "24.5.3.0"));
    Ref sibling(version_test::new_foreign_version(&version_test::SiblingVersion_Type, 24, 6, 0, 0, "24.6.0.0"));
    ASSERT_TRUE(own && sibling);
    // For the module's own type, the object pointer itself is returned, only cast.
    EXPECT_EQ(fn_as_module_version(own.get()), reinterpret_cast<PyShVersionObject*>(own.get()));
    // A sibling type's object is read through the same struct; the minor number 6 and the text
    // show its fields line up.
    const PyShVersionObject* read = fn_as_module_version(sibling.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->minor, 6);
    EXPECT_EQ(pytest::utf8(read->text), "24.6.0.0");
}

TEST(ModuleVersionLayout, LookAlikesAreRefusedWithoutError) {
    // A Python class with the same name and the same attributes must not pass, since only the C
    // layout counts.
    ASSERT_TRUE(pytest::run("class _ModuleVersionType:\n"
                            "    major, minor, patch, sub, view = 24, 5, 3, 0, '24.5.3.0'\n"
                            "python_version = _ModuleVersionType()\n"));
    Ref python_version(pytest::eval("python_version"));
    Ref text(PyUnicode_FromString("24.5.3.0"));
    Ref larger(version_test::new_foreign_version(&version_test::LargerVersion_Type, 24, 5, 3, 0, "24.5.3.0"));
    Ref other_name(version_test::new_foreign_version(&version_test::OtherNamedVersion_Type, 24, 5, 3, 0, "x"));
    ASSERT_TRUE(python_version && text && larger && other_name);
    // A look-alike Python instance, a str, a type with a larger layout, a type with another name
    // and None must all be refused, and none of them may leave an error set.
    for (PyObject* candidate : {python_version.get(), text.get(), larger.get(), other_name.get(), Py_None}) {
        EXPECT_EQ(fn_as_module_version(candidate), nullptr) << Py_TYPE(candidate)->tp_name;
        EXPECT_FALSE(PyErr_Occurred());
    }
    // A null pointer is also refused rather than dereferenced.
    EXPECT_EQ(fn_as_module_version(nullptr), nullptr);
    // Without a fixture, the globals made here are removed by hand.
    ASSERT_TRUE(pytest::run("del _ModuleVersionType, python_version\n"));
}
