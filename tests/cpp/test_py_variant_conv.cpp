// Object-typed values against the real runtime: Python values classified into
// variant codes, read on the managed side through the read and buffer tables
// (the stand-in journals the .NET value it got) and built back through the
// write table; and .NET values of every kind built into Python values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "clr_test_runtime.h"
#include "objects/py_clr_object.h"
#include "objects/py_type_markers.h"
#include "objects/py_types_map.h"
#include "convert/py_variant_conv.h"
#include "value_echo.h"

namespace {

using pytest::Ref;
using support::eval;

// The point type gets the struct marker in SetUpTestSuite, so its values classify as struct
// handles. Values of the sample type classify as object handles.
PyTypeObject g_sample_type = support::make_wrapper_type("standin.Sample", false);
PyTypeObject g_point_type = support::make_wrapper_type("standin.SamplePoint", true);

// Run once in the main namespace. plus2 is used by several cases. The subclasses test which
// subclasses are accepted, and the enum members are refused values.
const char* const kPythonHelpers = R"(
import array, enum, sys
from datetime import datetime, date, time, timedelta, timezone
from decimal import Decimal
from uuid import UUID

plus2 = timezone(timedelta(hours=2))

class MyStr(str): pass
class MyFloat(float): pass
class MyInt(int): pass
class MyBytes(bytes): pass
class MyList(list): pass
class MyTuple(tuple): pass
class MyDateTime(datetime): pass

Color = enum.IntFlag('Color', [('RED', 1), ('GREEN', 2)])
Level = enum.IntEnum('Level', [('LOW', 1)])
)";

// The Python value of an expression, the variant code it gets, what the
// managed side journals for it, and the expression of the value that comes
// back (compared by type and repr).
struct EchoCase {
    // An expression evaluated in the main namespace.
    const char* python;
    // The variant code the classification must give.
    uint32_t code;
    // The .NET type name the managed side journals.
    const char* managed_type;
    // The .NET value's text as journaled.
    const char* managed_text;
    // The expected value; it is compared with the echoed value by type name and repr.
    const char* back;
};

// Integers take the narrowest .NET type that fits: -2**31 is Int32, 2**31 is Int64 and 2**63 is
// UInt64. Every bytes-like value comes back as a bytearray. A time without tzinfo becomes a
// TimeSpan, and so a timedelta; one with tzinfo becomes a DateTimeOffset on 0001-01-01.
// timedelta(days=-1, seconds=5) is -86400 + 5 = -86395 seconds, journaled as -23:59:55.
const EchoCase kEchoCases[] = {
    {"None", kVariantNone, "<null>", "<null>", "None"},
    {"True", kVariantBool, "System.Boolean", "True", "True"},
    {"False", kVariantBool, "System.Boolean", "False", "False"},
    {"1", kVariantInteger, "System.Int32", "1", "1"},
    {"-2**31", kVariantInteger, "System.Int32", "-2147483648", "-2**31"},
    {"2**31", kVariantInteger, "System.Int64", "2147483648", "2**31"},
    {"-2**63", kVariantInteger, "System.Int64", "-9223372036854775808", "-2**63"},
    {"2**63", kVariantInteger, "System.UInt64", "9223372036854775808", "2**63"},
    {"2**64 - 1", kVariantInteger, "System.UInt64", "18446744073709551615", "2**64 - 1"},
    {"1.0", kVariantFloat, "System.Double", "1", "1.0"},
    {"MyFloat(-2.5)", kVariantFloat, "System.Double", "-2.5", "-2.5"},
    {"float('inf')", kVariantFloat, "System.Double", "Infinity", "float('inf')"},
    {"'abc'", kVariantString, "System.String", "abc", "'abc'"},
    {"''", kVariantString, "System.String", "", "''"},
    {"'é€😀'", kVariantString, "System.String", "é€😀", "'é€😀'"},
    {"MyStr('sub')", kVariantString, "System.String", "sub", "'sub'"},
    {"b'abc'", kVariantBytes, "System.Byte[]", "616263", "bytearray(b'abc')"},
    {"b''", kVariantBytes, "System.Byte[]", "", "bytearray()"},
    {"bytearray(b'\\x00\\xff')", kVariantBytes, "System.Byte[]", "00FF", "bytearray(b'\\x00\\xff')"},
    {"bytearray()", kVariantBytes, "System.Byte[]", "", "bytearray()"},
    {"memoryview(b'x')", kVariantBytes, "System.Byte[]", "78", "bytearray(b'x')"},
    {"MyBytes(b'q')", kVariantBytes, "System.Byte[]", "71", "bytearray(b'q')"},
    {"Decimal('1.5')", kVariantDecimal, "System.Decimal", "1.5", "Decimal('1.5')"},
    {"Decimal('-1.500')", kVariantDecimal, "System.Decimal", "-1.500", "Decimal('-1.500')"},
    {"Decimal('1.5').as_tuple()", kVariantDecimalTuple, "System.Decimal", "1.5", "Decimal('1.5')"},
    {"datetime(2024, 1, 2, 3, 4, 5, 6)", kVariantDateTime, "System.DateTime", "2024-01-02T03:04:05.0000060",
     "datetime(2024, 1, 2, 3, 4, 5, 6)"},
    {"datetime(2024, 1, 2, 3, 4, 5, 6, tzinfo=plus2)", kVariantDateTime, "System.DateTimeOffset",
     "2024-01-02T03:04:05.0000060+02:00", "datetime(2024, 1, 2, 3, 4, 5, 6, tzinfo=plus2)"},
    {"datetime(2024, 1, 2, tzinfo=timezone.utc)", kVariantDateTime, "System.DateTimeOffset",
     "2024-01-02T00:00:00.0000000+00:00", "datetime(2024, 1, 2, tzinfo=timezone.utc)"},
    {"MyDateTime(2000, 1, 1)", kVariantDateTime, "System.DateTime", "2000-01-01T00:00:00.0000000",
     "datetime(2000, 1, 1)"},
    {"date(2024, 2, 29)", kVariantDate, "System.DateTime", "2024-02-29T00:00:00.0000000", "datetime(2024, 2, 29)"},
    {"time(12, 30, 15, 5)", kVariantTime, "System.TimeSpan", "12:30:15.0000050",
     "timedelta(hours=12, minutes=30, seconds=15, microseconds=5)"},
    {"time(12, 30, tzinfo=plus2)", kVariantTime, "System.DateTimeOffset", "0001-01-01T12:30:00.0000000+02:00",
     "datetime(1, 1, 1, 12, 30, tzinfo=plus2)"},
    {"timedelta(days=-1, seconds=5)", kVariantTimeDelta, "System.TimeSpan", "-23:59:55",
     "timedelta(days=-1, seconds=5)"},
    {"UUID('00112233-4455-6677-8899-aabbccddeeff')", kVariantUuid, "System.Guid",
     "00112233-4455-6677-8899-aabbccddeeff", "UUID('00112233-4455-6677-8899-aabbccddeeff')"},
    {"sample", kVariantObjectHandle, "Ostrel.StandIn.Testing.Sample", "Sample(abc)", "sample"},
    {"point", kVariantStructHandle, "Ostrel.StandIn.Testing.SamplePoint", "SamplePoint(3, 4)", "point"},
};

// Values of no listed kind.
const char* const kRefusedValues[] = {
    "{1}", "{}", "1j", "object()", "int",
    "array.array('b')",           // a buffer exporter outside the bytes-like types
    "MyList([1])", "MyTuple()",   // list and tuple subclasses
    "MyInt(7)",                   // an int subclass the integral test refuses
    "Color.RED", "Color.RED | Color.GREEN", "Level.LOW",  // enumeration members
};

// One entry of the stand-in's table of .NET values, what the journal shows of
// it, and the repr of the Python value made of it (or the error it raises).
struct MadeCase {
    int which;
    const char* managed_type;
    const char* managed_text;
    const char* python;
};

const MadeCase kMadeCases[] = {
    {0, "<null>", "<null>", "None"},
    {1, "System.Int32", "2147483647", "2147483647"},
    {2, "System.UInt32", "4294967295", "4294967295"},
    {3, "System.Int64", "-9223372036854775808", "-9223372036854775808"},
    {4, "System.UInt64", "18446744073709551615", "18446744073709551615"},
    {5, "System.Double", "1.5", "1.5"},
    {6, "System.Decimal", "1.50", "Decimal('1.50')"},
    {7, "System.DateTime", "2024-01-02T03:04:05.0000067Z",
     "datetime.datetime(2024, 1, 2, 3, 4, 5, 6, tzinfo=datetime.timezone.utc)"},
    {8, "System.DateTime", "2024-01-02T03:04:05.0000000+03:00",
     "datetime.datetime(2024, 1, 2, 3, 4, 5, tzinfo=datetime.timezone(datetime.timedelta(seconds=10800)))"},
    {9, "System.DateTime", "2024-01-02T03:04:05.0000000", "datetime.datetime(2024, 1, 2, 3, 4, 5)"},
    {10, "System.DateTimeOffset", "2024-05-06T07:08:09.0000000+05:30",
     "datetime.datetime(2024, 5, 6, 7, 8, 9, tzinfo=datetime.timezone(datetime.timedelta(seconds=19800)))"},
    {11, "System.TimeSpan", "-1.02:03:04.5000000", "datetime.timedelta(days=-2, seconds=79015, microseconds=500000)"},
    {12, "System.Guid", "00112233-4455-6677-8899-aabbccddeeff", "UUID('00112233-4455-6677-8899-aabbccddeeff')"},
    {13, "System.Char", "0078", "'x'"},
    {14, "System.TimeZoneInfo", "UTC 00:00:00", "datetime.timezone(datetime.timedelta(0), 'UTC')"},
    {15, "System.TimeZoneInfo", "Fixed+02 02:00:00",
     "datetime.timezone(datetime.timedelta(seconds=7200), 'Fixed+02')"},
    {16, "Ostrel.StandIn.Testing.Sample", "Sample(made)", "Sample(made)"},
    {17, "Ostrel.StandIn.Testing.Unregistered", "Unregistered", "TypeError: unknown wrapper type"},
    {18, "System.String", "text", "'text'"},
    {19, "System.Byte[]", "010203", "bytearray(b'\\x01\\x02\\x03')"},
    {20, "System.Boolean", "True", "True"},
    {21, "System.Int16", "-5", "-5"},
    {22, "System.Byte", "200", "200"},
    {23, "System.SByte", "-8", "-8"},
    {24, "System.UInt16", "65535", "65535"},
    {25, "System.Single", "0.25", "0.25"},
    {26, "Ostrel.StandIn.Testing.SamplePoint", "SamplePoint(1, 2)", "SamplePoint(1, 2)"},
    {27, "System.Char", "D800", "LookupError: unknown error handler name ''"},
    {28, "System.Int32", "-2147483648", "-2147483648"},
    {29, "System.Int64", "9223372036854775807", "9223372036854775807"},
    {30, "System.Decimal", "-79228162514264337593543950335", "Decimal('-79228162514264337593543950335')"},
    {31, "System.Char", "20AC", "'€'"},
    {32, "System.Double", "-0", "-0.0"},
    {33, "System.String", "", "''"},
    {34, "System.Byte[]", "", "bytearray(b'')"},
    {35, "System.Boolean", "False", "False"},
};

class VariantValues : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Local DateTime values get a fixed offset of +03:00.
        ::setenv("TZ", "Etc/GMT-3", 1);
        // The runtime and the bindings are set up on every call. The Python helpers, types and
        // globals below are guarded by ready, so they are set up only once.
        fixture = &clrtest::start_runtime();
        echo::bind("EchoObject", echo_object);
        echo::bind("MakeObject", make_object);
        static bool ready = false;
        if (ready) return;
        ASSERT_TRUE(pytest::run(kPythonHelpers)) << support::pending_error();
        // Types must be ready before the marker attributes are set on them and before wrappers of
        // them are made.
        ASSERT_EQ(PyType_Ready(&g_sample_type), 0);
        ASSERT_EQ(PyType_Ready(&g_point_type), 0);
        ASSERT_TRUE(fn_set_obj_type_host_markattr(&g_sample_type));
        ASSERT_TRUE(fn_set_stc_type_host_markattr(&g_point_type));
        // The types map links the managed type names to these Python types, so that values written
        // from managed code become instances of them.
        PyWrpTypesMap::get_instance().add(u"Ostrel.StandIn.Testing.Sample", &g_sample_type);
        PyWrpTypesMap::get_instance().add(u"Ostrel.StandIn.Testing.SamplePoint", &g_point_type);
        // Made the way the managed side makes wrappers. They are the `sample` and `point` globals
        // used by the echo cases.
        Ref sample(wrap(fixture->new_sample("abc")));
        Ref point(wrap(fixture->new_point(3, 4)));
        ASSERT_TRUE(sample && point) << support::pending_error();
        // The main dict takes its own reference, so the Refs can drop theirs when the block ends.
        ASSERT_EQ(PyDict_SetItemString(pytest::main_dict(), "sample", sample.get()), 0);
        ASSERT_EQ(PyDict_SetItemString(pytest::main_dict(), "point", point.get()), 0);
        ready = true;
    }

    // The count of live handles is recorded here; TearDown requires the same count, so each handle
    // a test makes must be released.
    void SetUp() override { live_before_ = fixture->live_handle_count(); }
    void TearDown() override {
        EXPECT_FALSE(PyErr_Occurred()) << support::pending_error();
        EXPECT_EQ(fixture->live_handle_count(), live_before_) << "every handle the test made is released";
    }

    // A wrapper of the handle's object, made as the managed side makes one.
    static PyObject* wrap(void* handle) { return fn_write_py_tpo(handle, fixture->type_id_of(handle)); }

    // "<type name>: <repr>" of a value, or the pending error's text when null.
    static std::string typed_repr(PyObject* value) {
        if (value == nullptr) return support::pending_error();
        // repr_of_result receives a new reference here, as it does with fresh results from
        // make_object, so the caller's reference to value is kept.
        return std::string(Py_TYPE(value)->tp_name) + ": " + support::repr_of_result(Py_NewRef(value));
    }

    // Classifies the value; the pending error's text when that fails.
    static std::string classify(PyObject* value, VariantArg& arg) {
        // Kind 99 and a null value are sentinels, so a classification that writes nothing is seen.
        arg = VariantArg{99, nullptr};
        // The conversion returns 1 on success; otherwise the pending error's text is returned for
        // comparison.
        return fn_conv_py_variant_to_clr_variant(value, &arg) == 1 ? "ok" : support::pending_error();
    }

    // Set by the first SetUpTestSuite; the fixture creates managed objects and counts live
    // handles.
    static inline clrtest::ObjectFixture* fixture = nullptr;
    // Bound to the managed EchoObject, which reads a VariantArg, journals it and builds a Python
    // value back.
    static inline PyObject* (*echo_object)(VariantArg* value) = nullptr;
    static inline PyObject* (*make_object)(int32_t which) = nullptr;
    int32_t live_before_ = 0;
};

// For each echo case the value is classified, read on the managed side, and built back.
TEST_F(VariantValues, EveryKindIsClassifiedReadAndBuiltBack) {
    for (const EchoCase& c : kEchoCases) {
        SCOPED_TRACE(c.python);
        Ref value = eval(c.python);
        ASSERT_TRUE(value);
        VariantArg arg;
        ASSERT_EQ(classify(value.get(), arg), "ok");
        EXPECT_EQ(arg.kind, c.code);
        // Handle kinds pass the wrapper's handle; every other kind passes the Python object
        // itself.
        if (c.code == kVariantObjectHandle || c.code == kVariantStructHandle) {
            EXPECT_EQ(arg.value, reinterpret_cast<PyClrObject*>(value.get())->handle);
        } else {
            EXPECT_EQ(arg.value, value.get()) << "the object itself is handed over";
        }
        Ref back(echo_object(&arg));
        EXPECT_EQ(echo::last_entry("EchoObject"), "code=" + std::to_string(c.code) + " type=" +
                                                           c.managed_type + " value=" + c.managed_text);
        // The expected value is evaluated rather than written as a literal, so types such as
        // Decimal and datetime compare by type name and repr.
        Ref expected = eval(c.back);
        EXPECT_EQ(typed_repr(back.get()), typed_repr(expected.get()));
    }
}

// The values of now() and today() change from run to run, so only their classification is checked,
// not the echo.
TEST_F(VariantValues, ClassificationOfNowTodayListsAndTuples) {
    const std::pair<const char*, uint32_t> cases[] = {
        {"datetime.now()", kVariantDateTime}, {"date.today()", kVariantDate},
        {"[1, 2]", kVariantList},             {"[]", kVariantList},
        {"(1, 2)", kVariantTuple},            {"()", kVariantTuple},
    };
    for (const auto& [python, code] : cases) {
        Ref value = eval(python);
        VariantArg arg;
        ASSERT_EQ(classify(value.get(), arg), "ok") << python;
        EXPECT_EQ(arg.kind, code) << python;
        EXPECT_EQ(arg.value, value.get()) << python;
    }
}

// Tuples and lists are read as Object[] copies and always come back as new lists, tuples included,
// nested ones too.
TEST_F(VariantValues, ListsAndTuplesAreReadAsCopiesAndComeBackAsLists) {
    const std::pair<const char*, const char*> cases[] = {
        {"[1, 2]", "[1, 2]"},
        {"(1, 'a', None)", "[1, 'a', None]"},
        {"[]", "[]"},
        {"[(1.5, [True]), ()]", "[[1.5, [True]], []]"},
        {"[sample]", "[sample]"},
    };
    for (const auto& [python, back] : cases) {
        SCOPED_TRACE(python);
        Ref value = eval(python);
        VariantArg arg;
        ASSERT_EQ(classify(value.get(), arg), "ok");
        Ref echoed(echo_object(&arg));
        // rfind with a start of 0 checks that the entry begins with this prefix.
        EXPECT_EQ(echo::last_entry("EchoObject").rfind("code=" + std::to_string(arg.kind) + " type=System.Object[]", 0), 0u);
        Ref expected = eval(back);
        EXPECT_EQ(typed_repr(echoed.get()), typed_repr(expected.get()));
        EXPECT_NE(echoed.get(), value.get()) << "a new list, not the argument";
    }
}

// loop holds itself. deep is 70 tuples nested one inside another, past the limit of 64 that the
// message states. Classification still succeeds; only the managed read refuses these.
TEST_F(VariantValues, ListsThatContainThemselvesOrNestTooDeepAreRefused) {
    ASSERT_TRUE(pytest::run("loop = [1]\nloop.append(loop)\ndeep = []\nfor _ in range(70):\n    deep = (deep,)\n"))
        << support::pending_error();
    const std::pair<const char*, const char*> cases[] = {
        {"loop", "RuntimeError: Proxy error(System.ArgumentException): A list or tuple that contains itself cannot be an Object value."},
        {"deep", "RuntimeError: Proxy error(System.ArgumentException): Lists and tuples nested more than 64 deep cannot be Object values."},
    };
    for (const auto& [python, error] : cases) {
        Ref value = eval(python);
        VariantArg arg;
        ASSERT_EQ(classify(value.get(), arg), "ok");
        EXPECT_EQ(echo_object(&arg), nullptr);
        EXPECT_EQ(support::pending_error(), error) << python;
    }
}

// Each refused value must raise the same TypeError.
TEST_F(VariantValues, ValuesOfNoListedKindAreRefused) {
    for (const char* python : kRefusedValues) {
        Ref value = eval(python);
        VariantArg arg;
        EXPECT_EQ(classify(value.get(), arg), "TypeError: unknown variant type") << python;
    }
}

// tp_new called with no arguments makes a wrapper with no object behind it, and such wrappers are
// refused like values of no listed kind.
TEST_F(VariantValues, AReleasedWrapperIsRefused) {
    Ref released(g_sample_type.tp_new(&g_sample_type, nullptr, nullptr));
    ASSERT_TRUE(released);
    VariantArg arg;
    EXPECT_EQ(classify(released.get(), arg), "TypeError: unknown variant type");
    Ref released_point(g_point_type.tp_new(&g_point_type, nullptr, nullptr));
    EXPECT_EQ(classify(released_point.get(), arg), "TypeError: unknown variant type");
}

// 2**64 still classifies as an integer. It fits none of Int32, Int64 or UInt64, so the managed
// read returns null with a TypeError.
TEST_F(VariantValues, AnIntegerBeyondSixtyFourBitsFailsTheManagedRead) {
    Ref value = eval("2**64");
    VariantArg arg;
    ASSERT_EQ(classify(value.get(), arg), "ok");
    EXPECT_EQ(arg.kind, kVariantInteger);
    EXPECT_EQ(echo_object(&arg), nullptr);
    EXPECT_EQ(support::pending_error(), "TypeError: can't build integer value from 'int'");
}

// With uuid blocked, the int classifies because numbers are decided first. The str fails because a
// type is fetched before str is reached. Once uuid is restored, the same str classifies again, so
// the failed fetch leaves nothing behind.
TEST_F(VariantValues, ATypeThatCannotBeFetchedFailsTheClassification) {
    ASSERT_TRUE(pytest::run("_saved_uuid = sys.modules['uuid']\nsys.modules['uuid'] = None\n"));
    VariantArg arg;
    Ref one = eval("1");
    const std::string number = classify(one.get(), arg);
    Ref text = eval("'abc'");
    const std::string refused = classify(text.get(), arg);
    ASSERT_TRUE(pytest::run("sys.modules['uuid'] = _saved_uuid\ndel _saved_uuid\n"));
    EXPECT_EQ(number, "ok") << "numbers are decided before any type is fetched";
    EXPECT_EQ(refused.rfind("ImportError: Unable to import the specified module uuid.", 0), 0u) << refused;
    EXPECT_EQ(classify(text.get(), arg), "ok");
    EXPECT_EQ(arg.kind, kVariantString);
}

// Each table entry's journal line and the repr of the value made from it must match.
TEST_F(VariantValues, EveryManagedValueKindIsBuilt) {
    for (const MadeCase& c : kMadeCases) {
        SCOPED_TRACE(c.which);
        const std::string made = support::repr_of_result(make_object(c.which));
        EXPECT_EQ(echo::last_entry("MakeObject"), "which=" + std::to_string(c.which) + " type=" +
                                                           c.managed_type + " value=" + c.managed_text);
        EXPECT_EQ(made, c.python);
    }
}

// Wrapper values become the registered Python types; the other values become the library types
// named here.
TEST_F(VariantValues, BuiltWrappersAndValuesHaveTheirPythonTypes) {
    const std::pair<int, const char*> cases[] = {
        {16, "standin.Sample"}, {26, "standin.SamplePoint"}, {19, "bytearray"}, {2, "int"}, {25, "float"},
        {12, "UUID"},           {14, "datetime.timezone"},   {11, "datetime.timedelta"},
    };
    for (const auto& [which, type_name] : cases) {
        Ref made(make_object(which));
        ASSERT_TRUE(made) << support::pending_error();
        EXPECT_STREQ(Py_TYPE(made.get())->tp_name, type_name) << which;
    }
}

// Reference counts are recorded before any conversion. The Decimal, UUID and plus2 objects are
// included so that references taken on fetched types or time zones would show up.
TEST_F(VariantValues, RepeatedRoundTripsKeepNoReferencesOrHandles) {
    std::vector<Ref> values;
    std::vector<Py_ssize_t> counts;
    for (const EchoCase& c : kEchoCases) values.push_back(eval(c.python));
    for (const char* python : kRefusedValues) values.push_back(eval(python));
    values.push_back(eval("2**64"));
    values.push_back(eval("[1]"));
    values.push_back(eval("Decimal"));
    values.push_back(eval("UUID"));
    values.push_back(eval("plus2"));
    for (const Ref& value : values) counts.push_back(Py_REFCNT(value.get()));

    // Thirty rounds make a reference leaked per call show as a count 30 or more above the start.
    // Errors are cleared so that later calls start clean.
    for (int round = 0; round < 30; ++round) {
        for (const Ref& value : values) {
            VariantArg arg;
            if (fn_conv_py_variant_to_clr_variant(value.get(), &arg) != 1) {
                PyErr_Clear();
                continue;
            }
            Ref back(echo_object(&arg));
            if (!back) PyErr_Clear();
        }
        for (const MadeCase& c : kMadeCases) {
            Ref made(make_object(c.which));
            if (!made) PyErr_Clear();
        }
    }
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(Py_REFCNT(values[i].get()), counts[i]) << support::repr_of_result(Py_NewRef(values[i].get()));
    }
}

} // namespace
