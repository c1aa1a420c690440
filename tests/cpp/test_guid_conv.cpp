// GUID converters: Python UUIDs through the argument converter into the
// managed Guid (whose "D" text the stand-in journals) and back through the
// result converter; the byte order is .NET's, which is UUID.bytes_le.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "embedded_python.h"
#include "convert/py_guid_conv.h"
#include "value_echo.h"

namespace {

using pytest::Ref;
using support::eval;
using support::pending_error;
using support::repr_of;
using Guid = std::array<unsigned char, 16>;

// Run once per suite. ShortBytes and TextBytes are UUID subclasses whose bytes_le is 15 bytes long
// or is a str, which lets the tests reach the length check.
const char* const kPythonHelpers = R"(
import sys, uuid, types
from uuid import UUID

class MyUuid(UUID): pass

class ShortBytes(UUID):
    @property
    def bytes_le(self): return b'\x01' * 15

class TextBytes(UUID):
    @property
    def bytes_le(self): return 'x' * 16
)";

class GuidConversion : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(pytest::run(kPythonHelpers)) << pending_error(); }
    // No test may leave a Python error pending; refusals clear theirs with take_error.
    void TearDown() override { EXPECT_FALSE(PyErr_Occurred()) << pending_error(); }

    using EchoFn = int32_t (*)(const unsigned char* guid, unsigned char* result);
    static EchoFn echo() {
        // Bound by name on the first call only, then shared by every test.
        static EchoFn bound = [] {
            EchoFn fn = nullptr;
            echo::bind("EchoGuid", fn);
            return fn;
        }();
        return bound;
    }
};

// When managed is null, the expected bytes are not given, and the journal text is derived from
// str() of the value.
struct GuidCase {
    const char* python;
    Guid bytes;          // the .NET memory order
    const char* managed; // the journal text of the managed Guid
};

// .NET order reverses the first three fields: 00112233 is stored as 33 22 11 00, 4455 as 55 44 and
// 6677 as 77 66, and the last eight bytes stay in order. A subclass is accepted and comes back as
// a plain UUID that compares equal.
TEST_F(GuidConversion, UuidsBecomeManagedGuidsAndComeBack) {
    const GuidCase cases[] = {
        {"UUID('00112233-4455-6677-8899-aabbccddeeff')",
         {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff},
         "value=00112233-4455-6677-8899-aabbccddeeff"},
        {"UUID(int=0)", {}, "value=00000000-0000-0000-0000-000000000000"},
        {"UUID(int=2**128 - 1)",
         {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},
         "value=ffffffff-ffff-ffff-ffff-ffffffffffff"},
        {"uuid.uuid5(uuid.NAMESPACE_DNS, 'ostrel.example')", {}, nullptr},
        {"MyUuid('01234567-89ab-cdef-0123-456789abcdef')",
         {0x67, 0x45, 0x23, 0x01, 0xab, 0x89, 0xef, 0xcd, 0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef},
         "value=01234567-89ab-cdef-0123-456789abcdef"},
    };
    for (const GuidCase& c : cases) {
        SCOPED_TRACE(c.python);
        Ref value = eval(c.python);
        Guid guid;
        // The 0x5a fill exposes any byte the converter leaves unwritten.
        guid.fill(0x5a);
        ASSERT_EQ(fn_conv_py_uuid_to_clr_guid(value.get(), guid.data()), 1) << pending_error();
        if (c.managed != nullptr) {
            EXPECT_EQ(guid, c.bytes);
        }

        Guid echoed{};
        ASSERT_EQ(echo()(guid.data(), echoed.data()), 1);
        EXPECT_EQ(echoed, guid);
        // str() of a UUID is its hyphenated lowercase text, which the journal entry must match.
        const std::string expected_text = "value=" + pytest::str_of(value.get());
        EXPECT_EQ(echo::last_entry("EchoGuid"), c.managed != nullptr ? c.managed : expected_text.c_str());

        Ref back(fn_conv_clr_guid_to_py_uuid(echoed.data()));
        ASSERT_TRUE(back) << pending_error();
        // The type name must be exactly UUID, so a subclass does not survive the round trip.
        EXPECT_EQ(Py_TYPE(back.get())->tp_name, std::string("UUID"));
        EXPECT_EQ(PyObject_RichCompareBool(back.get(), value.get(), Py_EQ), 1);

        Guid read{};
        // The read callback must write the same bytes as the argument converter, and the write
        // callback must build an equal UUID from them.
        fn_read_py_guid(value.get(), read.data());
        EXPECT_EQ(read, guid);
        Ref written(fn_write_py_guid(read.data()));
        EXPECT_EQ(PyObject_RichCompareBool(written.get(), value.get(), Py_EQ), 1);
    }
}

// Only UUID instances and subclasses pass the type test, so raw bytes_le bytes and a namespace
// that has a bytes_le are refused by type. A bytes_le of the wrong length or kind raises
// ValueError.
TEST_F(GuidConversion, RefusedGuidArguments) {
    struct {
        const char* python;
        PyObject* const* type;
        const char* text;
    } const cases[] = {
        {"None", &PyExc_TypeError, "can't build Guid from 'NoneType'"},
        {"'00112233-4455-6677-8899-aabbccddeeff'", &PyExc_TypeError, "can't build Guid from 'str'"},
        {"UUID(int=1).bytes_le", &PyExc_TypeError, "can't build Guid from 'bytes'"},
        {"types.SimpleNamespace(bytes_le=bytes(16))", &PyExc_TypeError,
         "can't build Guid from 'types.SimpleNamespace'"},
        {"ShortBytes(int=1)", &PyExc_ValueError, "bytes_le of a UUID must be 16 bytes"},
        {"TextBytes(int=1)", &PyExc_ValueError, "bytes_le of a UUID must be 16 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.python);
        Ref value = eval(c.python);
        Guid guid;
        guid.fill(0x5a);
        EXPECT_EQ(fn_conv_py_uuid_to_clr_guid(value.get(), guid.data()), 0);
        Ref error(pytest::take_error());
        ASSERT_TRUE(error) << "no error raised";
        EXPECT_EQ(Py_TYPE(error.get()), reinterpret_cast<PyTypeObject*>(*c.type)) << Py_TYPE(error.get())->tp_name;
        EXPECT_EQ(pytest::str_of(error.get()), c.text);
    }
}

// fn_read_py_guid accepts any object with a 16-byte bytes_le, but it still checks the length, and
// on failure it zeroes all 16 output bytes.
TEST_F(GuidConversion, TheReadCallbackSkipsTheTypeTestButNotTheLength) {
    Ref stand_in = eval("types.SimpleNamespace(bytes_le=bytes(range(16)))");
    Guid guid{};
    fn_read_py_guid(stand_in.get(), guid.data());
    ASSERT_FALSE(PyErr_Occurred());
    for (int i = 0; i < 16; ++i) EXPECT_EQ(guid[i], i);

    Ref short_bytes = eval("ShortBytes(int=1)");
    guid.fill(0x5a);
    fn_read_py_guid(short_bytes.get(), guid.data());
    Ref error(pytest::take_error());
    ASSERT_TRUE(error);
    EXPECT_EQ(pytest::str_of(error.get()), "bytes_le of a UUID must be 16 bytes");
    EXPECT_EQ(guid, Guid{}) << "a failed read leaves zero bytes";
}

// After repeated rounds, the reported growth must stay under 300 and both counts must be
// unchanged. The uuid.UUID count shows that the type test holds no lasting reference.
TEST_F(GuidConversion, RepeatedConversionsKeepNoReferences) {
    Ref value = eval("UUID('00112233-4455-6677-8899-aabbccddeeff')");
    Ref uuid_type = eval("UUID");
    const Py_ssize_t value_refs = Py_REFCNT(value.get());
    const Py_ssize_t type_refs = Py_REFCNT(uuid_type.get());
    auto round = [&] {
        Guid guid{};
        ASSERT_EQ(fn_conv_py_uuid_to_clr_guid(value.get(), guid.data()), 1);
        Ref back(fn_conv_clr_guid_to_py_uuid(guid.data()));
        ASSERT_TRUE(back);
        EXPECT_EQ(Py_REFCNT(back.get()), 1);
        fn_read_py_guid(value.get(), guid.data());
        // Py_None is refused inside the round, so the error path is measured too.
        EXPECT_EQ(fn_conv_py_uuid_to_clr_guid(Py_None, guid.data()), 0);
        Ref error(pytest::take_error());
    };
    EXPECT_LT(pytest::block_growth(round), 300);
    EXPECT_EQ(Py_REFCNT(value.get()), value_refs);
    EXPECT_EQ(Py_REFCNT(uuid_type.get()), type_refs) << "the type test keeps no reference to uuid.UUID";
}

} // namespace
