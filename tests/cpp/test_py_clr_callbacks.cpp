/*
 * Tests the C callbacks that the CLR side calls into: the reference-count table, turning a CLR
 * exception into a pending Python RuntimeError, capturing and clearing a pending Python error as
 * text plus a raw character view, and converting UTF-16 units and byte arrays into Python objects.
 * Tests read results through the embedded interpreter helpers. Most of them compare reference
 * counts before and after a call, so a leaked or extra reference shows up as a difference. Several
 * tests install an unraisable-hook recorder to count errors that the callbacks report instead of
 * raising. Some tests block the traceback module to drive the fallback formatting path.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "callback_tables.h"
#include "embedded_python.h"
#include "test_support.h"
#include "convert/py_bytes_builder.h"
#include "callbacks/py_clr_callbacks.h"
#include "convert/py_string_conv.h"
#include "runtime/clr_u16_string.h"
#include "runtime/py_interned_ids.h"

using pytest::Ref;

namespace {

using GetNoneFn = PyObject* (*)();
using RefFn = void (*)(PyObject*);

// The table stores untyped pointers. These helpers cast slots 0, 1 and 2 back to their call
// signatures so the tests call through the table the way foreign code does.
GetNoneFn table_get_none() { return reinterpret_cast<GetNoneFn>(m_py_obj_api_callbacks[0]); }
RefFn table_xinc() { return reinterpret_cast<RefFn>(m_py_obj_api_callbacks[1]); }
RefFn table_xdec() { return reinterpret_cast<RefFn>(m_py_obj_api_callbacks[2]); }

// Holds the three outputs of fn_catch_and_clear_py_error. The view starts as -7, -7, null so a
// test can tell whether the callback wrote it. The Ref owns the returned string, so each test
// releases it.
struct CaughtText {
    int rc = 0;
    Ref text;
    PyStringArg view{-7, -7, nullptr};
    std::string utf8() const { return pytest::utf8(text.get()); }
};

// Passes fresh outputs and gives the returned string to the Ref. When nothing was pending, text
// stays null and the Ref stays empty.
CaughtText catch_and_clear() {
    CaughtText caught;
    PyObject* text = nullptr;
    caught.rc = fn_catch_and_clear_py_error(&text, &caught.view);
    caught.text.reset(text);
    return caught;
}

// compare limits the length to what s holds, so a string shorter than the prefix just compares
// unequal.
bool starts_with(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// The size check comes first because s.size() - suffix.size() would wrap around and compare would
// throw std::out_of_range. For example, an s of size 3 with a suffix of size 5 returns false.
bool ends_with(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

// ---- reference-count API -------------------------------------------------

TEST(PyObjApiCallbacks, TableHoldsTheFunctionsInOrder) {
    // The slot order is a contract with the foreign caller: slot 0 gets None, slot 1 increments
    // and slot 2 decrements. Swapping entries would make callers change counts the wrong way.
    EXPECT_EQ(m_py_obj_api_callbacks[0], reinterpret_cast<void*>(&fn_get_py_none));
    EXPECT_EQ(m_py_obj_api_callbacks[1], reinterpret_cast<void*>(&fn_xinc_ref));
    EXPECT_EQ(m_py_obj_api_callbacks[2], reinterpret_cast<void*>(&fn_xdec_ref));
}

TEST(PyObjApiCallbacks, GetNoneReturnsNoneWithoutNewReference) {
    // The returned None is a borrowed reference because its count is unchanged, so callers must
    // not decrement what they receive.
    const Py_ssize_t before = Py_REFCNT(Py_None);
    EXPECT_EQ(table_get_none()(), Py_None);
    EXPECT_EQ(Py_REFCNT(Py_None), before);
}

// The test expects each count to stay fixed after 1000 increments and 1000 decrements. That holds
// only for immortal objects, whose stored count the interpreter never changes.
TEST(PyObjApiCallbacks, ImmortalObjectsKeepTheirCount) {
    for (PyObject* immortal : {Py_None, Py_True, Py_False}) {
        const Py_ssize_t before = Py_REFCNT(immortal);
        for (int i = 0; i < 1000; ++i) {
            table_xinc()(immortal);
        }
        EXPECT_EQ(Py_REFCNT(immortal), before);
        for (int i = 0; i < 1000; ++i) {
            table_xdec()(immortal);
        }
        EXPECT_EQ(Py_REFCNT(immortal), before);
    }
}

// Both callbacks accept null the way Py_XINCREF and Py_XDECREF do, and they set no error.
TEST(PyObjApiCallbacks, NullIsIgnored) {
    table_xinc()(nullptr);
    table_xdec()(nullptr);
    EXPECT_FALSE(PyErr_Occurred());
}

TEST(PyObjApiCallbacks, OrdinaryObjectGoesUpAndDownByOne) {
    // A fresh empty list has one owner, the Ref, so each call moves its count by exactly one. The
    // paired loop then checks that increments and decrements balance.
    Ref list(PyList_New(0));
    ASSERT_TRUE(list);
    const Py_ssize_t before = Py_REFCNT(list.get());
    table_xinc()(list.get());
    EXPECT_EQ(Py_REFCNT(list.get()), before + 1);
    table_xdec()(list.get());
    EXPECT_EQ(Py_REFCNT(list.get()), before);
    for (int i = 0; i < 1000; ++i) {
        table_xinc()(list.get());
        table_xdec()(list.get());
    }
    EXPECT_EQ(Py_REFCNT(list.get()), before);
}

// ---- on_clr_exception ------------------------------------------------------

TEST(OnClrException, MessagesWithMissingParts) {
    // Either argument may be null. Each missing part is written as <unknown> inside 'Proxy
    // error(type): message', and every case is raised as RuntimeError.
    struct Case {
        const char* type_text;
        const char* message;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "Proxy error(<unknown>): <unknown>"},
        {"System.InvalidOperationException", nullptr, "Proxy error(System.InvalidOperationException): <unknown>"},
        {nullptr, "it went wrong", "Proxy error(<unknown>): it went wrong"},
        {"System.Exception", "it went wrong", "Proxy error(System.Exception): it went wrong"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The new strings are not released here because on_clr_exception takes ownership of both
        // references, as the next test shows.
        PyObject* type_text = c.type_text ? PyUnicode_FromString(c.type_text) : nullptr;
        PyObject* message = c.message ? PyUnicode_FromString(c.message) : nullptr;
        on_clr_exception(type_text, message);
        ASSERT_TRUE(PyErr_Occurred());
        EXPECT_EQ(support::pending_error(), std::string("RuntimeError: ") + c.expected);
    }
}

// Shows that the callback consumes both references. Each string starts at count 1 and is given one
// extra reference. It must be back at 1 after the call, so exactly one reference of each was
// released.
TEST(OnClrException, ReleasesTheGivenReferences) {
    PyObject* type_text = PyUnicode_FromString("System.Exception");
    PyObject* message = PyUnicode_FromString("message text");
    ASSERT_EQ(Py_REFCNT(type_text), 1);
    ASSERT_EQ(Py_REFCNT(message), 1);
    Py_INCREF(type_text);
    Py_INCREF(message);
    on_clr_exception(type_text, message);
    Ref exc(pytest::take_error());
    ASSERT_TRUE(exc);
    EXPECT_EQ(Py_REFCNT(type_text), 1);
    EXPECT_EQ(Py_REFCNT(message), 1);
    // These release the extra references added above, which frees the strings.
    Py_DECREF(type_text);
    Py_DECREF(message);
}

// An older pending KeyError is replaced rather than chained. The new RuntimeError has no
// __context__, so the CLR error is reported without the Python error that was pending before it.
TEST(OnClrException, ReplacesPendingError) {
    PyErr_SetString(PyExc_KeyError, "older");
    on_clr_exception(PyUnicode_FromString("T"), PyUnicode_FromString("newer"));
    Ref exc(pytest::take_error());
    ASSERT_TRUE(exc);
    EXPECT_TRUE(PyErr_GivenExceptionMatches(exc.get(), PyExc_RuntimeError));
    EXPECT_EQ(pytest::str_of(exc.get()), "Proxy error(T): newer");
    Ref context(PyException_GetContext(exc.get()));
    EXPECT_FALSE(context);
}

// ---- fn_catch_and_clear_py_error ---------------------------------------------

TEST(CatchAndClear, NoPendingErrorLeavesOutputsUntouched) {
    ASSERT_FALSE(PyErr_Occurred());
    // 0x1234 is never dereferenced. It and -7 only show whether the callback wrote to an output.
    PyObject* sentinel = reinterpret_cast<PyObject*>(0x1234);
    PyObject* text = sentinel;
    PyStringArg view{-7, -7, sentinel};
    // A result of -1 means no error was pending, and then neither output is written.
    EXPECT_EQ(fn_catch_and_clear_py_error(&text, &view), -1);
    EXPECT_EQ(text, sentinel);
    EXPECT_EQ(view.length, -7);
    EXPECT_EQ(view.unit_width, -7);
    EXPECT_EQ(view.data, sentinel);
}

// An error raised by executed Python code carries a traceback, so the text is the full
// traceback-module output, from the 'Traceback' header down to the final exception line.
TEST(CatchAndClear, ErrorRaisedFromPythonGivesFullTraceback) {
    pytest::UnraisableRecorder hook;
    ASSERT_TRUE(hook.ok());
    ASSERT_FALSE(pytest::run("raise ValueError('boom')\n"));
    CaughtText caught = catch_and_clear();
    EXPECT_FALSE(PyErr_Occurred());
    ASSERT_EQ(caught.rc, 0);
    ASSERT_TRUE(caught.text);
    const std::string text = caught.utf8();
    EXPECT_TRUE(starts_with(text, "Traceback (most recent call last):\n")) << text;
    EXPECT_TRUE(ends_with(text, "ValueError: boom\n")) << text;
    // The view points into the returned string's own storage: length in code points, unit_width
    // equal to the string's kind and data at its buffer. It is therefore valid only while text is
    // alive. ASCII-only text gives width 1.
    EXPECT_EQ(caught.view.length, PyUnicode_GET_LENGTH(caught.text.get()));
    EXPECT_EQ(caught.view.unit_width, PyUnicode_KIND(caught.text.get()));
    EXPECT_EQ(caught.view.unit_width, 1);
    EXPECT_EQ(caught.view.data, PyUnicode_DATA(caught.text.get()));
    // A count of 1 means the Ref is the only owner and the callback kept no reference of its own.
    EXPECT_EQ(Py_REFCNT(caught.text.get()), 1);
    EXPECT_EQ(hook.count(), 0);
}

// An error set from C has no traceback, so only the exception line is produced. 'ValueError:
// boom\n' is 17 one-byte units, counting the trailing newline.
TEST(CatchAndClear, ErrorWithoutTracebackGivesExceptionOnly) {
    pytest::UnraisableRecorder hook;
    ASSERT_TRUE(hook.ok());
    PyErr_SetString(PyExc_ValueError, "boom");
    CaughtText caught = catch_and_clear();
    EXPECT_FALSE(PyErr_Occurred());
    ASSERT_EQ(caught.rc, 0);
    EXPECT_EQ(caught.utf8(), "ValueError: boom\n");
    EXPECT_EQ(caught.view.length, 17);
    EXPECT_EQ(caught.view.unit_width, 1);
    EXPECT_EQ(std::memcmp(caught.view.data, "ValueError: boom\n", 17), 0);
    EXPECT_EQ(hook.count(), 0);
}

// unit_width is the string's storage kind, which the widest code point decides. ü fits Latin-1
// (width 1), € needs two bytes (width 2), and an emoji outside the BMP needs four (width 4).
TEST(CatchAndClear, ViewUnitWidthFollowsTheWidestCharacter) {
    struct Case {
        const char* message;  // UTF-8
        int expected_width;
    };
    const Case cases[] = {
        {"boom \xC3\xBC", 1},                           // ü: Latin-1
        {"boom \xC3\xBC\xE2\x82\xAC", 2},               // €: BMP
        {"boom \xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80", 4}, // 😀: astral
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        PyErr_SetString(PyExc_ValueError, c.message);
        CaughtText caught = catch_and_clear();
        EXPECT_FALSE(PyErr_Occurred());
        ASSERT_EQ(caught.rc, 0);
        EXPECT_EQ(caught.utf8(), std::string("ValueError: ") + c.message + "\n");
        EXPECT_EQ(caught.view.unit_width, c.expected_width);
        EXPECT_EQ(caught.view.length, PyUnicode_GET_LENGTH(caught.text.get()));
        EXPECT_EQ(caught.view.data, PyUnicode_DATA(caught.text.get()));
    }
}

// Without the traceback module, the callback falls back to the exception's str. That gives
// 'ValueError: boom' with no newline, 16 units. The ImportError goes to the unraisable hook, and
// field 2 of the entry must be the interned warning object itself, not just equal text.
TEST(CatchAndClear, WithoutTracebackModuleFallsBackAndReportsTheImportError) {
    pytest::UnraisableRecorder hook;
    ASSERT_TRUE(hook.ok());
    CaughtText caught;
    {
        // The blocker is scoped, so leaving the braces restores the traceback module before the
        // checks below run.
        pytest::TracebackModuleBlocked blocked;
        ASSERT_TRUE(blocked.ok());
        PyErr_SetString(PyExc_ValueError, "boom");
        caught = catch_and_clear();
        EXPECT_FALSE(PyErr_Occurred());
    }
    ASSERT_EQ(caught.rc, 0);
    EXPECT_EQ(caught.utf8(), "ValueError: boom");
    EXPECT_EQ(caught.view.length, 16);
    ASSERT_EQ(hook.count(), 1);
    EXPECT_TRUE(PyErr_GivenExceptionMatches(hook.field(0, 0), PyExc_ImportError));
    EXPECT_EQ(pytest::str_of(hook.field(0, 2)), "FormatCallbackException");
    EXPECT_EQ(hook.field(0, 2), PyWrpIdTraceBack_FormatExceptionWarning);
}

// In the fallback, when the exception has a traceback, the str of the traceback object is appended
// after the newline. The result is 'ValueError: boom\n' followed by '<traceback object at ...>'.
TEST(CatchAndClear, WithoutTracebackModuleAppendsTheTracebackObjectText) {
    pytest::UnraisableRecorder hook;
    ASSERT_TRUE(hook.ok());
    CaughtText caught;
    std::string tb_text;
    {
        pytest::TracebackModuleBlocked blocked;
        ASSERT_TRUE(blocked.ok());
        ASSERT_FALSE(pytest::run("raise ValueError('boom')\n"));
        // The exception is taken out to read its traceback text. It is then raised again
        // unchanged, and PyErr_SetRaisedException takes the reference released from the Ref.
        Ref exc(pytest::take_error());
        Ref tb(PyException_GetTraceback(exc.get()));
        ASSERT_TRUE(tb);
        tb_text = pytest::str_of(tb.get());
        tb.reset();
        PyErr_SetRaisedException(exc.release());
        caught = catch_and_clear();
        EXPECT_FALSE(PyErr_Occurred());
    }
    ASSERT_EQ(caught.rc, 0);
    EXPECT_TRUE(starts_with(tb_text, "<traceback object at ")) << tb_text;
    EXPECT_EQ(caught.utf8(), "ValueError: boom\n" + tb_text);
    EXPECT_EQ(hook.count(), 1);
}

// When str of the exception value itself fails, no text can be built: rc is -1 and text is left as
// it was. Only the error from __str__ reaches the hook; it replaces the ImportError from the
// blocked module.
TEST(CatchAndClear, ValueWhoseStrFailsGivesNoText) {
    ASSERT_TRUE(pytest::run("class _BadStrError(Exception):\n"
                            "    def __str__(self):\n"
                            "        raise RuntimeError('no text')\n"));
    pytest::UnraisableRecorder hook;
    ASSERT_TRUE(hook.ok());
    int rc = 0;
    PyObject* sentinel = reinterpret_cast<PyObject*>(0x1234);
    PyObject* text = sentinel;
    {
        pytest::TracebackModuleBlocked blocked;
        ASSERT_TRUE(blocked.ok());
        ASSERT_FALSE(pytest::run("raise _BadStrError()\n"));
        PyStringArg view{};
        rc = fn_catch_and_clear_py_error(&text, &view);
        EXPECT_FALSE(PyErr_Occurred());
    }
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(text, sentinel);
    ASSERT_EQ(hook.count(), 1);
    // The import error is dropped in favour of the error of str(value).
    EXPECT_EQ(hook.field(0, 0), PyExc_RuntimeError);
    EXPECT_EQ(pytest::str_of(hook.field(0, 1)), "no text");
    EXPECT_EQ(hook.field(0, 2), PyWrpIdTraceBack_FormatExceptionWarning);
    // The class is removed so later tests in the same interpreter do not see it.
    ASSERT_TRUE(pytest::run("del _BadStrError\n"));
}

// Both outputs may be null. The error is still formatted and cleared, and the result is 0.
TEST(CatchAndClear, NullOutputsAreTolerated) {
    PyErr_SetString(PyExc_ValueError, "boom");
    EXPECT_EQ(fn_catch_and_clear_py_error(nullptr, nullptr), 0);
    EXPECT_FALSE(PyErr_Occurred());
}

// The same exception object is raised 200 times. Afterwards it and its traceback must be back at
// their starting counts, so neither formatting route keeps a reference. The fallback reports one
// ImportError per call, which gives 200 hook entries, while the traceback-module route reports
// none.
TEST(CatchAndClear, RepeatedUseKeepsTheExceptionCountSteady) {
    // Both routes: formatted by the traceback module and by the fallback.
    for (bool blocked_module : {false, true}) {
        SCOPED_TRACE(blocked_module ? "fallback" : "traceback module");
        pytest::UnraisableRecorder hook;
        ASSERT_TRUE(hook.ok());
        ASSERT_FALSE(pytest::run("raise ValueError('boom')\n"));
        Ref exc(pytest::take_error());
        ASSERT_TRUE(exc);
        Ref tb(PyException_GetTraceback(exc.get()));
        ASSERT_TRUE(tb);
        const Py_ssize_t exc_before = Py_REFCNT(exc.get());
        const Py_ssize_t tb_before = Py_REFCNT(tb.get());
        {
            // The blocker is made with new so it exists only on the fallback round. It is deleted
            // before the counts are compared.
            pytest::TracebackModuleBlocked* blocked = nullptr;
            if (blocked_module) {
                blocked = new pytest::TracebackModuleBlocked;
                ASSERT_TRUE(blocked->ok());
            }
            for (int i = 0; i < 200; ++i) {
                // Py_NewRef supplies the reference that PyErr_SetRaisedException consumes, so exc
                // keeps its own.
                PyErr_SetRaisedException(Py_NewRef(exc.get()));
                CaughtText caught = catch_and_clear();
                ASSERT_EQ(caught.rc, 0);
                ASSERT_EQ(Py_REFCNT(caught.text.get()), 1);
            }
            delete blocked;
        }
        EXPECT_EQ(Py_REFCNT(exc.get()), exc_before);
        EXPECT_EQ(Py_REFCNT(tb.get()), tb_before);
        EXPECT_EQ(hook.count(), blocked_module ? 200 : 0);
    }
}

// ---- UTF-16 strings ------------------------------------------------------------

TEST(ClrStringToPyString, DecodesUnits) {
    // Covers the empty string, ASCII, BMP characters, a surrogate pair that decodes to one astral
    // code point, and an embedded NUL. The NUL must survive because the length, not a terminator,
    // bounds the input.
    struct Case {
        std::u16string units;
        std::string expected_utf8;
    };
    const Case cases[] = {
        {u"", ""},
        {u"abc", "abc"},
        {u"\u00fc\u20ac", "\xC3\xBC\xE2\x82\xAC"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        Ref str(fn_conv_clr_string_to_py_string(c.units.data(), static_cast<int32_t>(c.units.size())));
        ASSERT_TRUE(str) << support::pending_error();
        EXPECT_EQ(pytest::utf8(str.get()), c.expected_utf8);
    }
}

// A null pointer with length 0 yields an empty str instead of failing.
TEST(ClrStringToPyString, EmptyFromNullPointer) {
    Ref str(fn_conv_clr_string_to_py_string(nullptr, 0));
    ASSERT_TRUE(str);
    EXPECT_TRUE(PyUnicode_Check(str.get()));
    EXPECT_EQ(PyUnicode_GET_LENGTH(str.get()), 0);
}

// A leading U+FEFF or U+FFFE is kept as an ordinary character and not taken as a byte-order mark.
// Mark plus 'abc' therefore decodes to 4 code points, with the mark at index 0.
TEST(ClrStringToPyString, KeepsLeadingByteOrderMark) {
    for (const std::u16string& units : {std::u16string(u"\uFEFFabc"), std::u16string(u"\uFFFEabc")}) {
        Ref str(fn_conv_clr_string_to_py_string(units.data(), static_cast<int32_t>(units.size())));
        ASSERT_TRUE(str) << support::pending_error();
        ASSERT_EQ(PyUnicode_GET_LENGTH(str.get()), 4);
        EXPECT_EQ(PyUnicode_READ_CHAR(str.get(), 0), static_cast<Py_UCS4>(units[0]));
        EXPECT_EQ(PyUnicode_READ_CHAR(str.get(), 1), static_cast<Py_UCS4>('a'));
    }
}

// Each malformed case returns null with a pending error that matches LookupError. The cases are a
// lone high surrogate, a high surrogate cut off at the end, and a lone low surrogate.
TEST(ClrStringToPyString, InvalidUtf16FailsWithLookupError) {
    const std::u16string cases[] = {
        std::u16string(1, char16_t(0xD800)),      // lone high surrogate
        u"ab" + std::u16string(1, char16_t(0xD83D)), // truncated pair at the end
        std::u16string(1, char16_t(0xDC00)) + u"x", // lone low surrogate
    };
    for (const std::u16string& units : cases) {
        PyObject* str = fn_conv_clr_string_to_py_string(units.data(), static_cast<int32_t>(units.size()));
        EXPECT_EQ(str, nullptr);
        // Py_XDECREF keeps the test from leaking if a string does come back.
        Py_XDECREF(str);
        Ref exc(pytest::take_error());
        ASSERT_TRUE(exc);
        EXPECT_TRUE(PyErr_GivenExceptionMatches(exc.get(), PyExc_LookupError)) << Py_TYPE(exc.get())->tp_name;
    }
}

// The unraisable variant does not leave a conversion failure pending. It reports the failure to
// the hook with the interned warning object and returns null with no error set.
TEST(ClrStringToPyUnraisable, FailureGoesToTheHook) {
    pytest::UnraisableRecorder hook;
    ASSERT_TRUE(hook.ok());
    const char16_t lone[] = {u'a', char16_t(0xD800)};
    PyObject* str = fn_conv_clr_string_to_py_unraisable(lone, 2);
    EXPECT_EQ(str, nullptr);
    Py_XDECREF(str);
    EXPECT_FALSE(PyErr_Occurred());
    ASSERT_EQ(hook.count(), 1);
    EXPECT_TRUE(PyErr_GivenExceptionMatches(hook.field(0, 0), PyExc_LookupError));
    EXPECT_EQ(hook.field(0, 2), PyWrpIdTraceBack_FormatExceptionWarning);
}

// A successful conversion leaves the hook untouched, and the leading U+FEFF is kept, as in the
// strict variant.
TEST(ClrStringToPyUnraisable, SuccessIsQuiet) {
    pytest::UnraisableRecorder hook;
    ASSERT_TRUE(hook.ok());
    const std::u16string units = u"\uFEFFok";
    Ref str(fn_conv_clr_string_to_py_unraisable(units.data(), 3));
    ASSERT_TRUE(str);
    EXPECT_EQ(PyUnicode_READ_CHAR(str.get(), 0), 0xFEFFu);
    EXPECT_EQ(hook.count(), 0);
}

// The buffer owns a copy: its data pointer differs from the source, and changing the source
// afterwards does not change the buffer. Each buffer is released with fn_release_u16_buffer.
TEST(CreateU16Buffer, CopiesTheUnits) {
    std::u16string source = u"h\u00e9llo \U0001F600";
    auto* buffer = static_cast<ClrU16String*>(
        fn_create_u16_buffer(source.data(), static_cast<int32_t>(source.size())));
    ASSERT_NE(buffer, nullptr);
    EXPECT_NE(buffer->data(), source.data());
    source[0] = u'X';
    EXPECT_EQ(*buffer, u"h\u00e9llo \U0001F600");
    fn_release_u16_buffer(buffer);
}

// Null with length 0 gives an empty buffer, and releasing null is allowed.
TEST(CreateU16Buffer, EmptyFromNullPointer) {
    auto* buffer = static_cast<ClrU16String*>(fn_create_u16_buffer(nullptr, 0));
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(buffer->empty());
    fn_release_u16_buffer(buffer);
    fn_release_u16_buffer(nullptr);
}

// A null pointer with a positive length, or any negative length, gives null instead of a buffer.
TEST(CreateU16Buffer, BadArgumentsGiveNull) {
    EXPECT_EQ(fn_create_u16_buffer(nullptr, 3), nullptr);
    const char16_t unit = u'a';
    EXPECT_EQ(fn_create_u16_buffer(&unit, -1), nullptr);
}

// ---- bytes ------------------------------------------------------------------

TEST(ClrBytesToPyBytes, CopiesIntoANewBytearray) {
    // The data holds a NUL and 0xFF to show that the copy is bounded by the length and exact byte
    // for byte. The result is an exact bytearray, not bytes, with its own storage and a single
    // owner.
    char data[] = {'a', '\0', 'b', '\xff'};
    Ref bytes(fn_conv_clr_bytes_to_py_bytes(data, 4));
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(PyByteArray_CheckExact(bytes.get()));
    ASSERT_EQ(PyByteArray_GET_SIZE(bytes.get()), 4);
    EXPECT_NE(PyByteArray_AS_STRING(bytes.get()), data);
    data[0] = 'z';
    EXPECT_EQ(std::memcmp(PyByteArray_AS_STRING(bytes.get()), "a\0b\xff", 4), 0);
    EXPECT_EQ(Py_REFCNT(bytes.get()), 1);
}

// A null pointer with length 0 gives an empty bytearray.
TEST(ClrBytesToPyBytes, EmptyFromNullPointer) {
    Ref bytes(fn_conv_clr_bytes_to_py_bytes(nullptr, 0));
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(PyByteArray_CheckExact(bytes.get()));
    EXPECT_EQ(PyByteArray_GET_SIZE(bytes.get()), 0);
}
