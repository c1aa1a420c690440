// Integer, floating-point, boolean and character converters, run through the
// real runtime: a Python value is converted, echoed by the managed stand-in
// (which journals what it received) and written back to Python.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "clr_test_runtime.h"
#include "embedded_python.h"
#include "convert/py_number_conv.h"
#include "value_echo.h"

using pytest::Ref;

namespace {

// These Python classes are defined once per suite and used by the cases. They cover enum members,
// int, float and str subclasses, an object convertible only through __index__, and one whose truth
// test raises.
constexpr const char* kPythonTypes = R"(
import enum
class Color(enum.IntEnum):
    RED = 1
class Flag(enum.IntFlag):
    A = 1
class MyInt(int):
    pass
class MyFloat(float):
    pass
class StrSub(str):
    pass
class Index:
    def __index__(self):
        return 7
class FailingTruth:
    def __bool__(self):
        raise RuntimeError('no truth')
)";

// Each pointer is null until echo::bind fills it in SetUpTestSuite. Each one takes and returns the
// same managed type; bool travels as uint8_t and Char as a uint16_t UTF-16 code unit.
struct Echoes {
    int8_t (*sbyte)(int8_t) = nullptr;
    uint8_t (*byte)(uint8_t) = nullptr;
    int16_t (*int16)(int16_t) = nullptr;
    uint16_t (*uint16)(uint16_t) = nullptr;
    int32_t (*int32)(int32_t) = nullptr;
    uint32_t (*uint32)(uint32_t) = nullptr;
    int64_t (*int64)(int64_t) = nullptr;
    uint64_t (*uint64)(uint64_t) = nullptr;
    float (*single)(float) = nullptr;
    double (*dbl)(double) = nullptr;
    uint8_t (*boolean)(uint8_t) = nullptr;
    uint16_t (*character)(uint16_t) = nullptr;
};

// A global, so the capture-less lambdas in the runner table can reach the bound functions.
Echoes g_echo;

template <typename T>
using Converter = int (*)(PyObject*, T*);

// A journal line matches when it equals `expected`, or, for an expectation
// ending in "=", when it starts with it.
bool journal_matches(const std::string& line, const std::string& expected) {
    // Floating-point expectations end in "value=", so only the bit pattern is checked exactly and
    // whatever value text the managed side prints is not.
    if (!expected.empty() && expected.back() == '=') {
        // rfind with position 0 can only match at the start, so this is a starts-with test.
        return line.rfind(expected, 0) == 0;
    }
    return line == expected;
}

// Converts `object`, echoes the value through the runtime, checks the journal
// line and the echoed value, and returns repr() of the value written back to
// Python, or the text of the error that stopped the way.
template <typename T, typename Managed, typename Journal, typename WriteBack>
std::string round_trip(PyObject* object, Converter<T> convert, Managed (*echo_fn)(Managed), Journal journal_line,
                       WriteBack write_back) {
    // The value is initialised so it is defined even if the converter fails before writing it.
    T value{};
    // A converter returns 0 on failure with a Python error set, and that error's text becomes the
    // outcome.
    if (!convert(object, &value)) {
        return support::pending_error();
    }
    const Managed echoed = echo_fn(static_cast<Managed>(value));
    // An error raised while calling the managed side is marked with "managed " to tell it apart
    // from a conversion error.
    if (PyErr_Occurred()) {
        return "managed " + support::pending_error();
    }
    const std::string expected = journal_line(value);
    const std::string journal = support::last_journal_line();
    if (!journal_matches(journal, expected)) {
        return "journal '" + journal + "', expected '" + expected + "'";
    }
    const Managed sent = static_cast<Managed>(value);
    // Comparing bytes rather than using == lets a NaN echo count as equal, and keeps -0.0 distinct
    // from 0.0.
    if (std::memcmp(&echoed, &sent, sizeof sent) != 0) {
        return "the echoed value differs";
    }
    // write_back turns the echoed managed value into a new Python object; repr_of_result gives its
    // repr, or the error text if writing failed.
    return support::repr_of_result(write_back(echoed));
}

template <typename T>
std::function<std::string(T)> journal_value(const char* entry) {
    // T selects the std::to_string overload; for example journal_value<int>("EchoSByte") on -128
    // gives "ValueFixture.EchoSByte value=-128".
    return [entry](T value) { return std::string("ValueFixture.") + entry + " value=" + std::to_string(value); };
}

template <typename Bits, typename T>
std::string bits_of(T value) {
    // Copies the float's bytes into an integer of the same width, so the journal shows the exact
    // bit pattern; a double 1.0 gives 4607182418800017408.
    Bits bits{};
    std::memcpy(&bits, &value, sizeof bits);
    return std::to_string(bits);
}

using Runner = std::function<std::string(PyObject*)>;

const std::map<std::string, Runner>& runners() {
    // Built once on first use and keyed by the case kind. Each runner fixes a converter, a bound
    // echo, a journal format and a write-back callback.
    static const std::map<std::string, Runner> table = {
        {"int8",
         [](PyObject* o) {
             return round_trip<int8_t>(o, fn_conv_py_long_to_clr_int8, g_echo.sbyte, journal_value<int>("EchoSByte"),
                                       fn_write_py_long);
         }},
        {"uint8",
         [](PyObject* o) {
             return round_trip<uint8_t>(o, fn_conv_py_ulong_to_clr_uint8, g_echo.byte,
                                        journal_value<unsigned>("EchoByte"), fn_write_py_ulong);
         }},
        {"int16",
         [](PyObject* o) {
             return round_trip<int16_t>(o, fn_conv_py_long_to_clr_int16, g_echo.int16,
                                        journal_value<int>("EchoInt16"), fn_write_py_long);
         }},
        {"uint16",
         [](PyObject* o) {
             return round_trip<uint16_t>(o, fn_conv_py_ulong_to_clr_uint16, g_echo.uint16,
                                         journal_value<unsigned>("EchoUInt16"), fn_write_py_ulong);
         }},
        {"int32",
         [](PyObject* o) {
             return round_trip<int32_t>(o, fn_conv_py_long_to_clr_int32, g_echo.int32,
                                        journal_value<int32_t>("EchoInt32"), fn_write_py_long);
         }},
        {"uint32",
         [](PyObject* o) {
             return round_trip<uint32_t>(o, fn_conv_py_ulong_to_clr_uint32, g_echo.uint32,
                                         journal_value<uint32_t>("EchoUInt32"), fn_write_py_ulong);
         }},
        {"int64",
         [](PyObject* o) {
             // The 64-bit kinds write back through the long long callbacks; the narrower signed
             // and unsigned kinds use fn_write_py_long and fn_write_py_ulong.
             return round_trip<int64_t>(o, fn_conv_py_long_to_clr_int64, g_echo.int64,
                                        journal_value<int64_t>("EchoInt64"), fn_write_py_longlong);
         }},
        {"uint64",
         [](PyObject* o) {
             return round_trip<uint64_t>(o, fn_conv_py_ulong_to_clr_uint64, g_echo.uint64,
                                         journal_value<uint64_t>("EchoUInt64"), fn_write_py_ulonglong);
         }},
        {"double",
         [](PyObject* o) {
             return round_trip<double>(
                 o, fn_conv_py_float_to_clr_double, g_echo.dbl,
                 [](double v) { return "ValueFixture.EchoDouble bits=" + bits_of<int64_t>(v) + " value="; },
                 fn_write_py_double);
         }},
        {"single",
         [](PyObject* o) {
             return round_trip<float>(
                 o, fn_conv_py_float_to_clr_float, g_echo.single,
                 [](float v) { return "ValueFixture.EchoSingle bits=" + bits_of<int32_t>(v) + " value="; },
                 [](float v) { return fn_write_py_double(v); });
         }},
        {"bool",
         [](PyObject* o) {
             return round_trip<bool>(
                 o, fn_conv_py_bool_to_clr_bool, g_echo.boolean,
                 [](bool v) { return std::string("ValueFixture.EchoBool value=") + (v ? "True" : "False"); },
                 fn_write_py_bool);
         }},
        {"char",
         [](PyObject* o) {
             return round_trip<uint16_t>(
                 o, fn_conv_py_string_to_clr_char, g_echo.character,
                 [](uint16_t v) {
                     char units[8];
                     // %04X gives four uppercase hex digits, which is always enough for a
                     // uint16_t; 'é' is journalled as "00E9". The buffer holds them plus the
                     // terminator.
                     std::snprintf(units, sizeof units, "%04X", v);
                     return std::string("ValueFixture.EchoChar units=") + units;
                 },
                 fn_write_py_char);
         }},
    };
    return table;
}

class NumberConv : public ::testing::Test {
protected:
    // Runs once for the suite: the runtime is started and every echo is bound before any runner
    // uses g_echo, then the Python classes are defined.
    static void SetUpTestSuite() {
        clrtest::start_runtime();
        echo::bind("EchoSByte", g_echo.sbyte);
        echo::bind("EchoByte", g_echo.byte);
        echo::bind("EchoInt16", g_echo.int16);
        echo::bind("EchoUInt16", g_echo.uint16);
        echo::bind("EchoInt32", g_echo.int32);
        echo::bind("EchoUInt32", g_echo.uint32);
        echo::bind("EchoInt64", g_echo.int64);
        echo::bind("EchoUInt64", g_echo.uint64);
        echo::bind("EchoSingle", g_echo.single);
        echo::bind("EchoDouble", g_echo.dbl);
        echo::bind("EchoBool", g_echo.boolean);
        echo::bind("EchoChar", g_echo.character);
        ASSERT_TRUE(pytest::run(kPythonTypes));
    }

    void TearDown() override {
        // A test must not leave an error pending, which also checks that each outcome reported as
        // an error was taken off the Python error state.
        EXPECT_FALSE(PyErr_Occurred()) << support::pending_error();
    }
};

struct Case {
    const char* kind;
    const char* python;   // the argument, as a Python expression
    const char* outcome;  // repr() of the value back in Python, or the error
};

// at() throws for a kind that is not in the runner table, so a misspelt kind cannot pass
// unnoticed.
void expect_cases(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        Ref object(pytest::eval(c.python));
        ASSERT_TRUE(object) << c.python << ": " << support::pending_error();
        EXPECT_EQ(runners().at(c.kind)(object.get()), c.outcome) << c.kind << " given " << c.python;
    }
}

// ---- integers -------------------------------------------------------------

TEST_F(NumberConv, IntegersCrossUpToTheEdgesOfEachWidth) {
    // The error texts depend on width and sign. Values outside the 8, 16 or 32-bit range give the
    // range message; 2**63 for int8 already fails in the C long read; negatives for the narrower
    // unsigned kinds give the unsigned int message. The 64-bit kinds report "int too big to
    // convert" or the negative-to-unsigned message.
    expect_cases({
        {"int8", "-128", "-128"},
        {"int8", "127", "127"},
        {"int8", "128", "OverflowError: value '128' is out of the INT8 range"},
        {"int8", "-129", "OverflowError: value '-129' is out of the INT8 range"},
        {"int8", "2**63", "OverflowError: Python int too large to convert to C long"},
        {"uint8", "0", "0"},
        {"uint8", "255", "255"},
        {"uint8", "256", "OverflowError: value '256' is out of the UINT8 range"},
        {"uint8", "-1", "OverflowError: can't convert negative value to unsigned int"},
        {"int16", "-32768", "-32768"},
        {"int16", "32767", "32767"},
        {"int16", "32768", "OverflowError: value '32768' is out of the INT16 range"},
        {"int16", "-32769", "OverflowError: value '-32769' is out of the INT16 range"},
        {"uint16", "0", "0"},
        {"uint16", "65535", "65535"},
        {"uint16", "65536", "OverflowError: value '65536' is out of the UINT16 range"},
        {"uint16", "-1", "OverflowError: can't convert negative value to unsigned int"},
        {"int32", "-2**31", "-2147483648"},
        {"int32", "2**31 - 1", "2147483647"},
        {"int32", "2**31", "OverflowError: value '2147483648' is out of the INT32 range"},
        {"int32", "-2**31 - 1", "OverflowError: value '-2147483649' is out of the INT32 range"},
        {"uint32", "0", "0"},
        {"uint32", "2**32 - 1", "4294967295"},
        {"uint32", "2**32", "OverflowError: value '4294967296' is out of the UINT32 range"},
        {"uint32", "-1", "OverflowError: can't convert negative value to unsigned int"},
        {"int64", "-2**63", "-9223372036854775808"},
        {"int64", "2**63 - 1", "9223372036854775807"},
        {"int64", "2**63", "OverflowError: int too big to convert"},
        {"int64", "-2**63 - 1", "OverflowError: int too big to convert"},
        {"uint64", "0", "0"},
        {"uint64", "2**64 - 1", "18446744073709551615"},
        {"uint64", "2**64", "OverflowError: int too big to convert"},
        {"uint64", "-1", "OverflowError: can't convert negative int to unsigned"},
    });
}

TEST_F(NumberConv, IntegerParametersTakeOnlyExactInts) {
    // Bools, enum members, int subclasses and __index__ objects all count as ints in Python, yet
    // each is refused with its own type name.
    expect_cases({
        {"int32", "True", "TypeError: integer argument expected, got 'bool'"},
        {"int8", "False", "TypeError: integer argument expected, got 'bool'"},
        {"uint64", "True", "TypeError: integer argument expected, got 'bool'"},
        {"int32", "1.0", "TypeError: integer argument expected, got 'float'"},
        {"int32", "'1'", "TypeError: integer argument expected, got 'str'"},
        {"uint32", "None", "TypeError: integer argument expected, got 'NoneType'"},
        {"int32", "Color.RED", "TypeError: integer argument expected, got 'Color'"},
        {"int64", "Flag.A", "TypeError: integer argument expected, got 'Flag'"},
        {"uint16", "MyInt(3)", "TypeError: integer argument expected, got 'MyInt'"},
        {"int16", "Index()", "TypeError: integer argument expected, got 'Index'"},
    });
}

// ---- floating point --------------------------------------------------------

TEST_F(NumberConv, DoublesTakeFloatsAndIntsOfTheWhole64BitRange) {
    // Ints are accepted only from -2**63 to 2**64 - 1, the span of the two 64-bit reads; 2**53 + 1
    // rounds to 2**53 as a double.
    expect_cases({
        {"double", "1.5", "1.5"},
        {"double", "MyFloat(2.5)", "2.5"},
        {"double", "3", "3.0"},
        {"double", "float('nan')", "nan"},
        {"double", "float('-inf')", "-inf"},
        {"double", "-2**63", "-9.223372036854776e+18"},
        {"double", "2**64 - 1", "1.8446744073709552e+19"},
        {"double", "2**53 + 1", "9007199254740992.0"},
        {"double", "-2**63 - 1", "OverflowError: can't convert negative int to unsigned"},
        {"double", "2**64", "OverflowError: int too big to convert"},
    });
}

TEST_F(NumberConv, SinglesRoundOnceAndOverflowToInfinity) {
    // Out-of-range values become infinities instead of errors. 2**24 + 1 lies halfway and rounds
    // to the even neighbour 2**24, while 2**24 + 3 rounds up to 2**24 + 4 = 16777220.
    expect_cases({
        {"single", "0.1", "0.10000000149011612"},
        {"single", "1e40", "inf"},
        {"single", "-1e40", "-inf"},
        {"single", "float('nan')", "nan"},
        {"single", "2**24 + 1", "16777216.0"},
        {"single", "2**24 + 3", "16777220.0"},
        // Through a double first these would round twice, down to 2**62 and 2**63.
        {"single", "2**62 + 2**38 + 1", "4.611686568183202e+18"},
        {"single", "2**63 + 2**39 + 1", "9.223373136366404e+18"},
    });
}

TEST_F(NumberConv, FloatingPointParametersRefuseBoolsAndIntSubclasses) {
    // Unlike Python float(), these parameters refuse bools, strings, None, enum members and int
    // subclasses; a float subclass is still accepted above.
    expect_cases({
        {"double", "True", "TypeError: numeric argument expected, got 'bool'"},
        {"single", "False", "TypeError: numeric argument expected, got 'bool'"},
        {"double", "'1.5'", "TypeError: numeric argument expected, got 'str'"},
        {"double", "None", "TypeError: numeric argument expected, got 'NoneType'"},
        {"double", "Color.RED", "TypeError: numeric argument expected, got 'Color'"},
        {"single", "Flag.A", "TypeError: numeric argument expected, got 'Flag'"},
        {"double", "MyInt(2)", "TypeError: numeric argument expected, got 'MyInt'"},
    });
}

// ---- booleans and characters ----------------------------------------------

TEST_F(NumberConv, BooleansAreOnlyTrueAndFalse) {
    // Only the two bool objects pass; ints are refused even though they have a truth value.
    expect_cases({
        {"bool", "True", "True"},
        {"bool", "False", "False"},
        {"bool", "1", "TypeError: can't build bool from 'int'"},
        {"bool", "0", "TypeError: can't build bool from 'int'"},
        {"bool", "None", "TypeError: can't build bool from 'NoneType'"},
        {"bool", "'True'", "TypeError: can't build bool from 'str'"},
    });
}

TEST_F(NumberConv, CharactersAreOneUtf16CodeUnit) {
    // Any character in the Basic Multilingual Plane is one code unit and passes, a str subclass
    // included. An astral character needs two units and is refused, and a lone surrogate fails in
    // the UTF-16 codec.
    expect_cases({
        {"char", "'a'", "'a'"},
        {"char", "'é'", "'é'"},
        {"char", "'€'", "'€'"},
        {"char", "'\\uffff'", "'\\uffff'"},
        {"char", "'\\ufeff'", "'\\ufeff'"},
        {"char", "StrSub('z')", "'z'"},
        {"char", "''", "TypeError: string must contain one UTF-16 code unit"},
        {"char", "'ab'", "TypeError: string must contain one UTF-16 code unit"},
        {"char", "'\\U0001F600'", "TypeError: string must contain one UTF-16 code unit"},
        {"char", "'\\ud800'",
         "UnicodeEncodeError: 'utf-16' codec can't encode character '\\ud800' in position 0: surrogates not allowed"},
        {"char", "65", "TypeError: can't build Char from 'int'"},
        {"char", "None", "TypeError: can't build Char from 'NoneType'"},
    });
}

TEST_F(NumberConv, ManagedCharsBecomeOneCharacterStrs) {
    struct {
        uint16_t unit;
        const char* outcome;
    } const cases[] = {
        {0x0061, "'a'"},
        {0x0000, "'\\x00'"},
        {0x20AC, "'€'"},
        {0xFEFF, "'\\ufeff'"},
        {0xD800, "LookupError: unknown error handler name ''"},
        {0xDFFF, "LookupError: unknown error handler name ''"},
    };
    // The converter and the write callback must give the same outcome for every unit; for the
    // surrogate units 0xD800 and 0xDFFF that outcome is the LookupError shown.
    for (const auto& c : cases) {
        EXPECT_EQ(support::repr_of_result(fn_conv_clr_char_to_py_string(c.unit)), c.outcome) << c.unit;
        EXPECT_EQ(support::repr_of_result(fn_write_py_char(c.unit)), c.outcome) << c.unit;
    }
}

// ---- the integral test -----------------------------------------------------

TEST_F(NumberConv, OnlyExactIntsPassTheIntegralTest) {
    struct {
        const char* python;
        int result;
    } const cases[] = {
        {"5", 1}, {"-2**100", 1}, {"True", 0}, {"2.0", 0}, {"None", 0},
        {"MyInt(1)", 0}, {"Color.RED", 0}, {"Flag.A", 0}, {"Index()", 0},
    };
    // PyShLong_Check returns 1 only for exact ints and 0 for everything else, bools and int
    // subclasses included, and sets no error.
    for (const auto& c : cases) {
        Ref object(pytest::eval(c.python));
        ASSERT_TRUE(object) << c.python;
        EXPECT_EQ(PyShLong_Check(object.get()), c.result) << c.python;
        EXPECT_FALSE(PyErr_Occurred()) << c.python;
    }
}

// sys.modules maps "enum" to None while alive, so importing it fails.
class EnumModuleBlocked {
public:
    EnumModuleBlocked() {
        // The saved module is kept in the Python global _saved_enum, which the destructor uses to
        // restore it.
        ok_ = pytest::run("import sys\n_saved_enum = sys.modules['enum']\nsys.modules['enum'] = None\n");
    }
    ~EnumModuleBlocked() {
        // Any exception the test left pending is set aside while the restoring script runs and is
        // raised again afterwards, so the test still sees it.
        PyObject* pending = PyErr_GetRaisedException();
        if (!pytest::run("sys.modules['enum'] = _saved_enum\ndel _saved_enum\n")) {
            PyErr_Print();
        }
        PyErr_SetRaisedException(pending);
    }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

TEST_F(NumberConv, IntSubclassesFailWithTheImportErrorWhenEnumCannotBeImported) {
    constexpr const char* kImportText =
        "ImportError: Unable to import the specified module enum. The module not found or errors occurred while "
        "initializing it.";
    Ref subclassed(pytest::eval("MyInt(3)"));
    Ref exact(pytest::eval("3"));
    ASSERT_TRUE(subclassed && exact);
    EnumModuleBlocked blocked;
    ASSERT_TRUE(blocked.ok());

    // Deciding on an int subclass needs the enum module, so with the import blocked the check
    // returns -1 instead of 0 or 1.
    EXPECT_EQ(PyShLong_Check(subclassed.get()), -1);
    Ref error(pytest::take_error());
    ASSERT_TRUE(error);
    EXPECT_EQ(std::string(Py_TYPE(error.get())->tp_name) + ": " + pytest::str_of(error.get()), kImportText);
    // The ImportError carries the ModuleNotFoundError from the blocked import as its cause.
    Ref cause(PyException_GetCause(error.get()));
    ASSERT_TRUE(cause);
    EXPECT_TRUE(PyErr_GivenExceptionMatches(cause.get(), PyExc_ModuleNotFoundError));

    int32_t int32 = 0;
    // Both the int and the double converters pass the same ImportError on rather than a type
    // error.
    EXPECT_EQ(fn_conv_py_long_to_clr_int32(subclassed.get(), &int32), 0);
    EXPECT_EQ(support::pending_error(), kImportText);
    double dbl = 0;
    EXPECT_EQ(fn_conv_py_float_to_clr_double(subclassed.get(), &dbl), 0);
    EXPECT_EQ(support::pending_error(), kImportText);

    // Exact ints never need the enum module.
    EXPECT_EQ(fn_conv_py_long_to_clr_int32(exact.get(), &int32), 1);
    EXPECT_EQ(int32, 3);
}

TEST_F(NumberConv, RefusingIntSubclassesKeepsNoReferences) {
    // The refcounts of enum.EnumType and of the member must be unchanged after 1000 refusals, so
    // refusing leaks neither reference.
    Ref enum_type(pytest::eval("enum.EnumType"));
    Ref member(pytest::eval("Color.RED"));
    ASSERT_TRUE(enum_type && member);
    const Py_ssize_t enum_type_refs = Py_REFCNT(enum_type.get());
    const Py_ssize_t member_refs = Py_REFCNT(member.get());
    for (int i = 0; i < 1000; ++i) {
        int64_t value = 0;
        ASSERT_EQ(fn_conv_py_long_to_clr_int64(member.get(), &value), 0);
        PyErr_Clear();
    }
    EXPECT_EQ(Py_REFCNT(enum_type.get()), enum_type_refs);
    EXPECT_EQ(Py_REFCNT(member.get()), member_refs);
}

// ---- callbacks for the managed side ----------------------------------------

TEST_F(NumberConv, ReadingAnIntegerAnswersTheNarrowestManagedType) {
    // Width codes: 1 fits int32, 2 fits int64, 3 needs uint64, and 0 is an error. Unlike the
    // converters, this read accepts bools, enum members and __index__ objects.
    struct {
        const char* python;
        const char* outcome;  // "<width code> <value>" or "0 <error>"
    } const cases[] = {
        {"5", "1 5"},
        {"-2**31", "1 -2147483648"},
        {"2**31 - 1", "1 2147483647"},
        {"2**31", "2 2147483648"},
        {"2**40", "2 1099511627776"},
        {"-2**63", "2 -9223372036854775808"},
        {"2**63", "3 9223372036854775808"},
        {"2**64 - 1", "3 18446744073709551615"},
        {"True", "1 1"},
        {"Color.RED", "1 1"},
        {"Index()", "1 7"},
        {"2**64", "0 TypeError: can't build integer value from 'int'"},
        {"-2**63 - 1", "0 TypeError: can't build integer value from 'int'"},
        {"1.5", "0 TypeError: can't build integer value from 'float'"},
        {"'x'", "0 TypeError: can't build integer value from 'str'"},
    };
    for (const auto& c : cases) {
        Ref object(pytest::eval(c.python));
        ASSERT_TRUE(object) << c.python;
        int64_t value = 0;
        const int code = fn_read_py_vers_long(object.get(), &value);
        std::string outcome = std::to_string(code) + " ";
        if (code == 0) {
            outcome += support::pending_error();
        } else if (code == 3) {
            // Values above the int64 range come back in the int64 slot as the uint64 bit pattern,
            // so they are printed through that cast.
            outcome += std::to_string(static_cast<uint64_t>(value));
        } else {
            outcome += std::to_string(value);
        }
        EXPECT_EQ(outcome, c.outcome) << c.python;
        EXPECT_FALSE(PyErr_Occurred()) << c.python;
    }
}

// Truth follows ordinary Python truthiness, so empty strings, 0 and None are false and [0] is
// true.
TEST_F(NumberConv, ReadingATruthValueCountsAFailureAsTrue) {
    struct {
        const char* python;
        bool truth;
    } const cases[] = {
        {"True", true}, {"False", false}, {"0", false}, {"7", true},
        {"''", false},  {"[0]", true},    {"None", false},
    };
    for (const auto& c : cases) {
        Ref object(pytest::eval(c.python));
        ASSERT_TRUE(object) << c.python;
        EXPECT_EQ(fn_read_py_bool(object.get()), c.truth) << c.python;
    }
    Ref failing(pytest::eval("FailingTruth()"));
    ASSERT_TRUE(failing);
    // A failing __bool__ reads as true instead of reporting the failure through the return value.
    EXPECT_TRUE(fn_read_py_bool(failing.get()));
    EXPECT_EQ(support::pending_error(), "RuntimeError: no truth") << "left pending for the managed side";
}

// Anything Python can turn into a float passes, including bools, ints beyond 64 bits and __index__
// objects; 10**400 fails because it exceeds the double range.
TEST_F(NumberConv, ReadingADoubleTakesAnythingWithAFloatValue) {
    struct {
        const char* python;
        const char* outcome;
    } const cases[] = {
        {"1.5", "1 1.5"},
        {"3", "1 3.0"},
        {"True", "1 1.0"},
        {"2**64", "1 1.8446744073709552e+19"},
        {"Index()", "1 7.0"},
        {"'x'", "0 TypeError: must be real number, not str"},
        {"10**400", "0 OverflowError: int too large to convert to float"},
    };
    for (const auto& c : cases) {
        Ref object(pytest::eval(c.python));
        ASSERT_TRUE(object) << c.python;
        double value = 0;
        const int code = fn_read_py_double(object.get(), &value);
        const std::string outcome =
            std::to_string(code) + " " + (code == 1 ? support::repr_of_result(PyFloat_FromDouble(value)) : support::pending_error());
        EXPECT_EQ(outcome, c.outcome) << c.python;
    }
}

TEST_F(NumberConv, WriteCallbacksBuildNewObjects) {
    EXPECT_EQ(support::repr_of_result(fn_write_py_bool(0)), "False");
    EXPECT_EQ(support::repr_of_result(fn_write_py_bool(1)), "True");
    // Any nonzero byte becomes True, not only 1.
    EXPECT_EQ(support::repr_of_result(fn_write_py_bool(2)), "True");
    EXPECT_EQ(support::repr_of_result(fn_write_py_long(INT32_MIN)), "-2147483648");
    EXPECT_EQ(support::repr_of_result(fn_write_py_ulong(UINT32_MAX)), "4294967295");
    EXPECT_EQ(support::repr_of_result(fn_write_py_longlong(INT64_MIN)), "-9223372036854775808");
    EXPECT_EQ(support::repr_of_result(fn_write_py_ulonglong(UINT64_MAX)), "18446744073709551615");
    EXPECT_EQ(support::repr_of_result(fn_write_py_double(-0.0)), "-0.0");

    Ref big(fn_write_py_ulonglong(UINT64_MAX));
    ASSERT_TRUE(big);
    // The callback returns a new reference owned by the caller, and no other reference to the int
    // is kept.
    EXPECT_EQ(Py_REFCNT(big.get()), 1) << "the managed side receives the only reference";
}

} // namespace
