// Decimal converters: Python Decimal and DecimalTuple values through the
// argument converter into the managed decimal (whose invariant text the
// stand-in journals), and managed decimals back through the result converter.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "embedded_python.h"
#include "convert/py_decimal_conv.h"
#include "value_echo.h"

namespace {

using pytest::Ref;
using support::eval;
using support::pending_error;
using support::repr_of;

// Bit 31 of the flags word w[3]; it marks a negative value, and on the way out it also marks a
// negative zero.
constexpr uint32_t kNegative = 0x8000'0000u;

// Places a scale, the count of decimal places, in bits 16 and up of the flags word: scale(3) is 3
// << 16, which is 0x30000. The cases use scales from 0 to 28.
constexpr uint32_t scale(uint32_t n) { return n << 16; }

// Run once per suite by SetUpTestSuite, so that eval can name D, DT, Parts and MyDecimal. Parts
// carries sign, digits and exponent as plain attributes without being a DecimalTuple.
const char* const kPythonHelpers = R"(
import sys
from decimal import Decimal as D, DecimalTuple as DT

class Parts:
    def __init__(self, sign, digits, exponent):
        self.sign, self.digits, self.exponent = sign, digits, exponent

class MyDecimal(D): pass
)";

// The four 32-bit words of a managed decimal. w[0] to w[2] hold the 96-bit magnitude, low word
// first: {0, 1, 0, 0} comes back as 4294967296. w[3] holds the scale and the sign.
struct Words {
    uint32_t w[4] = {};
    // The defaulted equality compares all four words, so every EXPECT_EQ checks the flags as well
    // as the magnitude.
    bool operator==(const Words&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Words& words) {
    // Prints the flags word in hex, so the scale and sign bits can be read directly in a failure
    // message.
    return out << "{" << words.w[0] << ", " << words.w[1] << ", " << words.w[2] << ", 0x" << std::hex
               << words.w[3] << std::dec << "}";
}

class DecimalConversion : public ::testing::Test {
protected:
    // Runs before any test of the fixture. If the helpers fail to load, every case that evals them
    // fails.
    static void SetUpTestSuite() { ASSERT_TRUE(pytest::run(kPythonHelpers)) << pending_error(); }
    // Every test must leave no Python error pending; the refusal tests clear theirs with
    // take_error.
    void TearDown() override { EXPECT_FALSE(PyErr_Occurred()) << pending_error(); }

    using EchoFn = int32_t (*)(const uint32_t* words, uint32_t* result);
    static EchoFn echo() {
        // A function-local static: the echo function is bound by name on the first call only, and
        // later tests share it.
        static EchoFn bound = [] {
            EchoFn fn = nullptr;
            echo::bind("EchoDecimal", fn);
            return fn;
        }();
        return bound;
    }
};

// One accepted input: the words the argument converter must write, the text the managed side
// records, and the repr of the value after the result converter.
struct ToDecimalCase {
    const char* python;
    Words words;
    const char* managed; // the journal text of the managed decimal
    const char* back;    // repr of the value the managed decimal comes back as
};

// Zeros lose their scale and sign on the way in and come back as Decimal('0'). Digits beyond what
// 96 bits at scale 28 can hold are dropped. The first dropped digit decides, and a 5 goes to the
// even neighbour: 15E-29 and 25E-29 both give 2E-28, -35E-29 gives -4E-28, and 5E-29 gives 0. A
// mantissa one past 2**96 - 1 at scale 28 falls back to scale 27, and its last digit rounds up.
// Subclasses and DecimalTuples come back as plain Decimal.
TEST_F(DecimalConversion, PythonDecimalsBecomeManagedDecimalsAndComeBack) {
    const ToDecimalCase cases[] = {
        {"D('1.500')", {{1500, 0, 0, scale(3)}}, "value=1.500 scale=3", "Decimal('1.500')"},
        {"D('-12.5')", {{125, 0, 0, scale(1) | kNegative}}, "value=-12.5 scale=1", "Decimal('-12.5')"},
        {"D('0.000')", {}, "value=0 scale=0", "Decimal('0')"},
        {"D('-0')", {}, "value=0 scale=0", "Decimal('0')"},
        {"D('0E+100')", {}, "value=0 scale=0", "Decimal('0')"},
        {"D('-0E-100')", {}, "value=0 scale=0", "Decimal('0')"},
        {"D(2**96 - 1)", {{0xFFFF'FFFFu, 0xFFFF'FFFFu, 0xFFFF'FFFFu, 0}}, "value=79228162514264337593543950335 scale=0",
         "Decimal('79228162514264337593543950335')"},
        {"D(-(2**96 - 1))", {{0xFFFF'FFFFu, 0xFFFF'FFFFu, 0xFFFF'FFFFu, kNegative}},
         "value=-79228162514264337593543950335 scale=0", "Decimal('-79228162514264337593543950335')"},
        {"D('79228162514264337593543950335E-28')", {{0xFFFF'FFFFu, 0xFFFF'FFFFu, 0xFFFF'FFFFu, scale(28)}},
         "value=7.9228162514264337593543950335 scale=28", "Decimal('7.9228162514264337593543950335')"},
        {"D('79228162514264337593543950336E-28')", {{0x9999'999Au, 0x9999'9999u, 0x1999'9999u, scale(27)}},
         "value=7.922816251426433759354395034 scale=27", "Decimal('7.922816251426433759354395034')"},
        {"D('1E-28')", {{1, 0, 0, scale(28)}}, "value=0.0000000000000000000000000001 scale=28",
         "Decimal('1E-28')"},
        {"D('5E-29')", {}, "value=0 scale=0", "Decimal('0')"},
        {"D('15E-29')", {{2, 0, 0, scale(28)}}, "value=0.0000000000000000000000000002 scale=28", "Decimal('2E-28')"},
        {"D('25E-29')", {{2, 0, 0, scale(28)}}, "value=0.0000000000000000000000000002 scale=28", "Decimal('2E-28')"},
        {"D('-35E-29')", {{4, 0, 0, scale(28) | kNegative}}, "value=-0.0000000000000000000000000004 scale=28",
         "Decimal('-4E-28')"},
        {"D('9E-30')", {}, "value=0 scale=0", "Decimal('0')"},
        {"D('2.5000001E-28')", {{2, 0, 0, scale(28)}}, "value=0.0000000000000000000000000002 scale=28",
         "Decimal('2E-28')"},
        {"D('1E+28')", {{0x1000'0000u, 0x3E25'0261u, 0x204F'CE5Eu, 0}}, "value=10000000000000000000000000000 scale=0",
         "Decimal('10000000000000000000000000000')"},
        {"D('12345678901234567890123456789.45')", {{0x6E39'8115u, 0x46BE'C9B1u, 0x27E4'1B32u, 0}},
         "value=12345678901234567890123456789 scale=0", "Decimal('12345678901234567890123456789')"},
        {"D('12345678901234567890123456789.55')", {{0x6E39'8116u, 0x46BE'C9B1u, 0x27E4'1B32u, 0}},
         "value=12345678901234567890123456790 scale=0", "Decimal('12345678901234567890123456790')"},
        // Only the first dropped digit decides: ...788.51 stays ...788.
        {"D('12345678901234567890123456788.51')", {{0x6E39'8114u, 0x46BE'C9B1u, 0x27E4'1B32u, 0}},
         "value=12345678901234567890123456788 scale=0", "Decimal('12345678901234567890123456788')"},
        {"D('0.1000000000000000000000000000000001')", {{0xE800'0000u, 0x9FD0'803Cu, 0x033B'2E3Cu, scale(28)}},
         "value=0.1000000000000000000000000000 scale=28", "Decimal('0.1000000000000000000000000000')"},
        {"MyDecimal('3.14')", {{314, 0, 0, scale(2)}}, "value=3.14 scale=2", "Decimal('3.14')"},
        {"D('3.14').as_tuple()", {{314, 0, 0, scale(2)}}, "value=3.14 scale=2", "Decimal('3.14')"},
        {"DT(1, (0, 0, 7), -1)", {{7, 0, 0, scale(1) | kNegative}}, "value=-0.7 scale=1", "Decimal('-0.7')"},
    };
    for (const ToDecimalCase& c : cases) {
        SCOPED_TRACE(c.python);
        Ref value = eval(c.python);
        // Filled with nonzero words, so a converter that left any word unwritten, zeros included,
        // fails the comparison.
        Words words{{1, 2, 3, 4}};
        // The converter returns 1 on success, and 0 with a Python error set, as the refusal test
        // shows.
        ASSERT_EQ(fn_conv_py_decimal_to_clr_decimal(value.get(), words.w), 1) << pending_error();
        EXPECT_EQ(words, c.words);
        Words echoed;
        // Sends the words through the managed side and back. The journal entry shows what the
        // managed decimal read, and echoed must match the input exactly.
        ASSERT_EQ(echo()(words.w, echoed.w), 1) << pending_error();
        EXPECT_EQ(echo::last_entry("EchoDecimal"), c.managed);
        EXPECT_EQ(echoed, words);
        // The result converter returns a new reference that back owns, or null with an error set.
        Ref back(fn_conv_clr_decimal_to_py_decimal(echoed.w));
        ASSERT_TRUE(back) << pending_error();
        EXPECT_EQ(repr_of(back.get()), c.back);
    }
}

// type holds the address of a PyExc_ variable, and the test compares the raised exception by exact
// type, so a subclass would fail.
struct RefusalCase {
    const char* python;
    PyObject* const* type;
    const char* text;
};

// NaN, sNaN and -NaN raise OverflowError, and so do the infinities, under a differently worded
// message. Values past the 96-bit range after rounding overflow too. Floats, None and plain tuples
// are refused by type, and a DecimalTuple has its sign, digits and exponent checked one by one.
TEST_F(DecimalConversion, RefusedDecimalArguments) {
    const RefusalCase cases[] = {
        {"D(2**96)", &PyExc_OverflowError, "value too large for .Net decimal"},
        {"D('123456789012345678901234567890')", &PyExc_OverflowError, "value too large for .Net decimal"},
        {"D('99999999999999999999999999999.5')", &PyExc_OverflowError, "value too large for .Net decimal"},
        {"D('1E+29')", &PyExc_OverflowError, "value too large for .Net decimal"},
        {"D('8E+28')", &PyExc_OverflowError, "value too large for .Net decimal"},
        {"D('NaN')", &PyExc_OverflowError, "value is not a number"},
        {"D('sNaN')", &PyExc_OverflowError, "value is not a number"},
        {"D('-NaN')", &PyExc_OverflowError, "value is not a number"},
        {"D('Infinity')", &PyExc_OverflowError, "value too large for .Net 'Decimal'"},
        {"D('-Infinity')", &PyExc_OverflowError, "value too large for .Net 'Decimal'"},
        {"1.5", &PyExc_TypeError, "can't build Decimal from 'float'"},
        {"None", &PyExc_TypeError, "can't build Decimal from 'NoneType'"},
        {"(0, (1,), 0)", &PyExc_TypeError, "can't build Decimal from 'tuple'"},
        {"DT(0, (1, 2), 'x')", &PyExc_TypeError, "can't build 'Decimal' from exponent value 'x'"},
        {"DT(0, (1, 2), 1.5)", &PyExc_TypeError, "unknown exponent type 'float'"},
        {"DT(0, (1, 10), 0)", &PyExc_ValueError, "the digits of a decimal must be from 0 to 9, not 10"},
        {"DT(0, (1, -1), 0)", &PyExc_ValueError, "the digits of a decimal must be from 0 to 9, not -1"},
        {"DT(0, (1, 2.0), 0)", &PyExc_TypeError, "'float' object cannot be interpreted as an integer"},
        {"DT(2, (1,), 0)", &PyExc_ValueError, "the sign of a decimal must be 0 or 1, not 2"},
        {"DT(-1, (1,), 0)", &PyExc_ValueError, "the sign of a decimal must be 0 or 1, not -1"},
        {"DT(0, 5, 0)", &PyExc_TypeError, "the digits of a decimal must be a sequence"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.python);
        Ref value = eval(c.python);
        Words words;
        EXPECT_EQ(fn_conv_py_decimal_to_clr_decimal(value.get(), words.w), 0);
        Ref error(pytest::take_error());
        ASSERT_TRUE(error) << "no error raised";
        // The exception must be of exactly the listed type; tp_name is printed when it is not.
        EXPECT_EQ(Py_TYPE(error.get()), reinterpret_cast<PyTypeObject*>(*c.type)) << Py_TYPE(error.get())->tp_name;
        EXPECT_EQ(pytest::str_of(error.get()), c.text);
    }
}

// The tuple converter and its read callback read sign, digits and exponent as attributes, so a
// Parts object converts: Parts(1, [4, 2], -1) is -4.2, that is 42 at scale 1 with the sign bit. An
// object without the attributes raises AttributeError.
TEST_F(DecimalConversion, AnyObjectWithTheThreeAttributesConvertsAsATuple) {
    Ref parts = eval("Parts(1, [4, 2], -1)");
    Words words;
    ASSERT_EQ(fn_conv_py_decimal_tuple_to_clr_decimal(parts.get(), words.w), 1) << pending_error();
    EXPECT_EQ(words, (Words{{42, 0, 0, scale(1) | kNegative}}));
    ASSERT_EQ(fn_read_py_decimal_tuple(parts.get(), words.w), 1);
    EXPECT_EQ(words, (Words{{42, 0, 0, scale(1) | kNegative}}));

    Ref missing = eval("object()");
    EXPECT_EQ(fn_conv_py_decimal_tuple_to_clr_decimal(missing.get(), words.w), 0);
    Ref error(pytest::take_error());
    EXPECT_EQ(Py_TYPE(error.get()), reinterpret_cast<PyTypeObject*>(PyExc_AttributeError));
}

// Each object is refused at a different step, and every reference the converter took before
// failing must be released by then.
TEST_F(DecimalConversion, RefusedPartsKeepTheirCounts) {
    // Parts made at run time (not immortal), each refused at another step.
    const char* const cases[] = {
        "Parts(0, [1, 2], 'x' * 3)",         // an exponent that is no int
        "Parts(0, [1, 2], 2 ** 70)",         // an exponent out of range
        "Parts(0, [1, 2], 10 ** 3)",         // too many integer digits
        "Parts(2 ** 70, [1, 2], 0)",         // a sign out of range
        "Parts(0, [1, 10 ** 20], 0)",        // a digit out of range
        "Parts(0, [1, 2, 'x' * 3], 0)",      // a digit that is no int
        "Parts(0, 5 ** 30, 0)",             // digits that are no sequence
    };
    for (const char* python : cases) {
        SCOPED_TRACE(python);
        Ref parts = eval(python);
        // The attributes are held here so their counts can be read before and after the call; a
        // count that grew would show a reference the failing converter kept.
        Ref sign(PyObject_GetAttrString(parts.get(), "sign"));
        Ref digits(PyObject_GetAttrString(parts.get(), "digits"));
        Ref exponent(PyObject_GetAttrString(parts.get(), "exponent"));
        const Py_ssize_t counts[] = {Py_REFCNT(sign.get()), Py_REFCNT(digits.get()), Py_REFCNT(exponent.get())};
        Words words;
        EXPECT_EQ(fn_conv_py_decimal_tuple_to_clr_decimal(parts.get(), words.w), 0);
        EXPECT_TRUE(Ref(pytest::take_error()));
        EXPECT_EQ(Py_REFCNT(sign.get()), counts[0]);
        EXPECT_EQ(Py_REFCNT(digits.get()), counts[1]);
        EXPECT_EQ(Py_REFCNT(exponent.get()), counts[2]);
    }
}

TEST_F(DecimalConversion, TheReadCallbackTakesDecimalsAndTuples) {
    Ref decimal = eval("D('-1.25')");
    Ref tuple = eval("D('-1.25').as_tuple()");
    Words from_decimal, from_tuple;
    ASSERT_EQ(fn_read_py_decimal(decimal.get(), from_decimal.w), 1);
    ASSERT_EQ(fn_read_py_decimal(tuple.get(), from_tuple.w), 1);
    EXPECT_EQ(from_decimal, (Words{{125, 0, 0, scale(2) | kNegative}}));
    EXPECT_EQ(from_tuple, from_decimal);
}

// Unlike the argument direction, the result direction keeps scale and sign even on zero, so zero
// at scale(2) gives 0.00 and the bare sign bit gives -0.
TEST_F(DecimalConversion, ManagedDecimalsComeBackWithTheirScaleAndSign) {
    struct {
        Words words;
        const char* back;
    } const cases[] = {
        {{{1500, 0, 0, scale(3)}}, "Decimal('1.500')"},
        {{{0, 0, 0, scale(2)}}, "Decimal('0.00')"},
        {{{0, 0, 0, kNegative}}, "Decimal('-0')"},
        {{{0, 0, 0, scale(3) | kNegative}}, "Decimal('-0.000')"},
        {{{0xFFFF'FFFFu, 0xFFFF'FFFFu, 0xFFFF'FFFFu, 0}}, "Decimal('79228162514264337593543950335')"},
        {{{0xFFFF'FFFFu, 0xFFFF'FFFFu, 0xFFFF'FFFFu, scale(28) | kNegative}},
         "Decimal('-7.9228162514264337593543950335')"},
        {{{1, 0, 0, scale(28)}}, "Decimal('1E-28')"},
        {{{0, 1, 0, 0}}, "Decimal('4294967296')"},
    };
    for (const auto& c : cases) {
        Words words = c.words;
        // fn_write_py_decimal uses up its input: afterwards w[0] to w[2] are zero and w[3] is
        // unchanged, as the check below requires.
        Ref back(fn_write_py_decimal(words.w));
        ASSERT_TRUE(back) << pending_error();
        EXPECT_EQ(repr_of(back.get()), c.back);
        EXPECT_EQ(words, (Words{{0, 0, 0, c.words.w[3]}})) << "the mantissa words are used up, the flags stay";
    }
}

// Runs a round of conversions, including a refused NaN, through pytest::block_growth and requires
// the reported growth to stay under 300. Afterwards the inputs' reference counts must be back at
// their starting values.
TEST_F(DecimalConversion, RepeatedConversionsKeepNoReferences) {
    Ref decimal = eval("D('-123456789.987654321')");
    Ref tuple = eval("D('1E-30').as_tuple()");
    const Py_ssize_t decimal_refs = Py_REFCNT(decimal.get());
    const Py_ssize_t tuple_refs = Py_REFCNT(tuple.get());
    auto round = [&] {
        Words words;
        ASSERT_EQ(fn_conv_py_decimal_to_clr_decimal(decimal.get(), words.w), 1);
        Ref back(fn_conv_clr_decimal_to_py_decimal(words.w));
        ASSERT_TRUE(back);
        // A count of 1 means back holds the only reference to the new result.
        EXPECT_EQ(Py_REFCNT(back.get()), 1);
        ASSERT_EQ(fn_read_py_decimal(tuple.get(), words.w), 1);
        // Built inside the round so that the error path is measured too.
        Ref nan = eval("D('NaN')");
        EXPECT_EQ(fn_conv_py_decimal_to_clr_decimal(nan.get(), words.w), 0);
        Ref error(pytest::take_error());
    };
    EXPECT_LT(pytest::block_growth(round), 300);
    EXPECT_EQ(Py_REFCNT(decimal.get()), decimal_refs);
    EXPECT_EQ(Py_REFCNT(tuple.get()), tuple_refs);
}

} // namespace
