// The exchange and object services against the real runtime and the managed
// stand-in, with managed test objects from the stand-in's fixture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "modules/clr_host_start.h"
#include "clr_test_runtime.h"
#include "test_support.h"
#include "exchange_host.h"
#include "object_host.h"
#include "objects/py_arg_records.h"
#include "callbacks/py_clr_callbacks.h"
#include "runtime/clr_u16_string.h"

namespace {

using support::pending_error;
using clrtest::ObjectFixture;

// The runtime starts once for the suite. After each test, no Python error may be left pending and
// the count of live managed handles must equal its value when the test began, so every test frees
// each handle it makes.
class ClrServices : public ::testing::Test {
protected:
    // start_runtime hands back a reference kept in the static fixture, which all the tests of the
    // suite share.
    static void SetUpTestSuite() { fixture = &clrtest::start_runtime(); }

    void SetUp() override { live_before_ = fixture->live_handle_count(); }
    void TearDown() override {
        EXPECT_FALSE(PyErr_Occurred());
        EXPECT_EQ(fixture->live_handle_count(), live_before_) << "every handle the test made is released";
    }

    // The text of a managed object or value type, or what went wrong.
    std::string text_of(void* handle, bool value_type = false) const {
        // The value-type or object service is picked by the flag. A result other than 1, or a null
        // text, turns into a string that carries the pending error, so the failure shows in the
        // EXPECT message instead of as a crash.
        void* text = nullptr;
        const int32_t result =
            value_type ? objects_.to_string_of_stc(handle, &text) : objects_.to_string_of_obj(handle, &text);
        if (result != 1 || text == nullptr) return "<no text: " + pending_error() + ">";
        pytest::Ref owned(static_cast<PyObject*>(text));
        // A reference count of 1 shows that the service kept no reference of its own to the str it
        // returned.
        EXPECT_EQ(Py_REFCNT(owned.get()), 1) << "the text arrives as the only reference";
        return pytest::utf8(owned.get());
    }

    static inline ObjectFixture* fixture = nullptr;
    int32_t live_before_ = 0;
    const ExchangeHost& exchange_ = ExchangeHost::get_instance();
    const ObjectHost& objects_ = ObjectHost::get_instance();
};

TEST_F(ClrServices, ObjectTextHashAndEquality) {
    void* a = fixture->new_sample("abc");
    void* b = fixture->new_sample("abc");
    void* c = fixture->new_sample("xyz");
    EXPECT_EQ(text_of(a), "Sample(abc)");
    EXPECT_EQ(objects_.get_hash_code_of_obj(a), ('a' + 'b' + 'c') * 31 + 3);

    // The tag 0 goes with object handles here, as 1 goes with the value-type handle q below; a
    // null value stands for None.
    VariantArg other{0, b};
    EXPECT_TRUE(objects_.equals_of_obj(a, &other));
    other.value = c;
    EXPECT_FALSE(objects_.equals_of_obj(a, &other));
    other.value = nullptr;  // None
    EXPECT_FALSE(objects_.equals_of_obj(a, &other));
    for (void* handle : {a, b, c}) exchange_.free_instance(handle);
}

TEST_F(ClrServices, ValueTypeTextHashEqualityAndBoxing) {
    void* p = fixture->new_point(3, 4);
    void* q = fixture->new_point(3, 4);
    EXPECT_EQ(text_of(p, true), "SamplePoint(3, 4)");
    VariantArg other{1, q};
    EXPECT_TRUE(objects_.equals_of_stc(p, &other));
    EXPECT_EQ(objects_.get_hash_code_of_stc(p), objects_.get_hash_code_of_stc(q));

    // Boxing consumes p, so only boxed and q are freed at the end; freeing p as well would break
    // the handle count.
    void* boxed = exchange_.box_stc_target(p);  // p is dead from here on
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(text_of(boxed), "SamplePoint(3, 4)");
    exchange_.free_instance(boxed);
    // q is a value-type handle, so it goes through free_struct, not free_instance.
    exchange_.free_struct(q);
}

TEST_F(ClrServices, RuntimeTypeNameAndTypeObject) {
    void* a = fixture->new_sample("abc");
    // The type name arrives as a UTF-16 buffer that the caller owns and gives back through
    // fn_release_u16_buffer.
    auto* name = static_cast<ClrU16String*>(exchange_.get_type_name(a));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(*name, u"Ostrel.StandIn.Testing.Sample");
    fn_release_u16_buffer(name);

    void* type = nullptr;
    // get_obj_type returns 1 and writes a new handle for the type object, which is itself a
    // managed object with its own text and is freed below.
    EXPECT_EQ(objects_.get_obj_type(a, &type), 1);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(text_of(type), "Ostrel.StandIn.Testing.Sample");

    VariantArg type_arg{0, type};
    EXPECT_EQ(objects_.is_type_of(a, &type_arg), 1);
    exchange_.free_instance(type);
    exchange_.free_instance(a);
}

// Each managed exception surfaces as a RuntimeError whose text is "Proxy error(" + exception type
// + "): " + message, for calls that return a status, for calls that return a value and for a throw
// inside a callback.
TEST_F(ClrServices, ManagedExceptionsArriveAsProxyErrors) {
    void* faulty = fixture->new_faulty();
    void* text = nullptr;
    EXPECT_NE(objects_.to_string_of_obj(faulty, &text), 1);
    EXPECT_EQ(pending_error(), "RuntimeError: Proxy error(System.InvalidOperationException): faulty stand-in object");
    objects_.get_hash_code_of_obj(faulty);
    EXPECT_EQ(pending_error(), "RuntimeError: Proxy error(System.InvalidOperationException): faulty stand-in object");
    objects_.dispose(faulty);
    EXPECT_EQ(pending_error(), "RuntimeError: Proxy error(System.InvalidOperationException): dispose failed");
    fixture->throw_through_callback();
    EXPECT_EQ(pending_error(), "RuntimeError: Proxy error(System.InvalidOperationException): thrown by the stand-in");
    exchange_.free_instance(faulty);
}

// A Python exception raised while the managed side calls back into Python stays the KeyError it
// was, not a proxy error, and to_string then returns 0.
TEST_F(ClrServices, APythonErrorLeftPendingInsideAnEntryStaysAsItIs) {
    ASSERT_TRUE(pytest::run("class Raising:\n"
                            "    def __len__(self): return 1\n"
                            "    def __getitem__(self, index): raise KeyError('raised by Python')\n"
                            "raising = Raising()\n"));
    pytest::Ref items(pytest::eval("raising"));
    // The count is taken before new_py_backed, so the check at the end proves that freeing the
    // backed object gives back the reference it took.
    const Py_ssize_t references = Py_REFCNT(items.get());
    void* backed = fixture->new_py_backed(items.get());
    ASSERT_NE(backed, nullptr) << pending_error();
    void* sample = fixture->new_sample("abc");
    const std::string raised = "KeyError: 'raised by Python'";

    void* text = nullptr;
    EXPECT_EQ(objects_.to_string_of_obj(backed, &text), 0);
    EXPECT_EQ(pending_error(), raised);
    objects_.get_hash_code_of_obj(backed);
    EXPECT_EQ(pending_error(), raised);
    VariantArg other{0, sample};
    EXPECT_FALSE(objects_.equals_of_obj(backed, &other));
    EXPECT_EQ(pending_error(), raised);
    objects_.dispose(backed);
    EXPECT_EQ(pending_error(), raised);

    exchange_.free_instance(sample);
    exchange_.free_instance(backed);
    EXPECT_EQ(Py_REFCNT(items.get()), references) << "the disposal released the sequence";
    // The names are deleted so that the class and its instance do not stay in the interpreter's
    // globals for later tests.
    ASSERT_TRUE(pytest::run("del raising, Raising\n"));
}

TEST_F(ClrServices, DisposeReachesTheManagedObject) {
    const int32_t before = fixture->tracked_dispose_count();
    void* tracked = fixture->new_disposable();
    objects_.dispose(tracked);
    EXPECT_EQ(fixture->tracked_dispose_count(), before + 1);
    exchange_.free_instance(tracked);
}

// Over 2000 rounds, a text, a type handle and a name buffer are each made and released every
// round, so only the handle of a may be live at the end.
TEST_F(ClrServices, RepeatedCallsKeepNoHandlesOrReferences) {
    void* a = fixture->new_sample("loop");
    for (int i = 0; i < 2000; ++i) {
        void* text = nullptr;
        ASSERT_EQ(objects_.to_string_of_obj(a, &text), 1);
        Py_DECREF(static_cast<PyObject*>(text));
        void* type = nullptr;
        ASSERT_EQ(objects_.get_obj_type(a, &type), 1);
        exchange_.free_instance(type);
        fn_release_u16_buffer(static_cast<ClrU16String*>(exchange_.get_type_name(a)));
    }
    EXPECT_EQ(fixture->live_handle_count(), live_before_ + 1);
    exchange_.free_instance(a);
}

TEST_F(ClrServices, ASecondStartRebindsAndRegistersAgain) {
    // A second call to initialize_clr_host on a running runtime returns 0, and the objects made
    // afterwards still work.
    EXPECT_EQ(initialize_clr_host("", clrtest::kAssembly, false, "ostrel", "pagora"), 0);
    void* a = fixture->new_sample("again");
    EXPECT_EQ(text_of(a), "Sample(again)");
    exchange_.free_instance(a);
}

}  // namespace
