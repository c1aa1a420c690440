// Wrapped objects, markers, validity records and the type registry against the
// real runtime, with small wrapper types defined here the way the generated
// types define theirs.
#include <gtest/gtest.h>

#include <string>

#include "clr_test_runtime.h"
#include "test_support.h"
#include "exchange_host.h"
#include "objects/py_clr_object.h"
#include "runtime/py_host_state.h"
#include "siblings/py_sibling_links.h"
#include "objects/py_type_markers.h"
#include "objects/py_types_map.h"

namespace {

using pytest::Ref;
using support::pending_error;

// Creation slot for the Refusing type. It always sets a TypeError and returns null, so wrapping a
// managed object as this type fails after the handle already exists.
// AFailedCreationReleasesTheHandle uses TearDown's live-handle check to see that the handle is
// freed anyway, and that the slot's own error is the one left pending.
PyObject* refusing_creation_slot(PyTypeObject*, PyObject*, PyObject*) {
    PyErr_SetString(PyExc_TypeError, "creation refused");
    return nullptr;
}

// The wrapper types are namespace-level statics because PyType_Ready and the marker setters change
// them in place, and the registry keeps pointers to them for the whole process. SamplePoint is the
// only one made with true, and SetUpTestSuite gives it the struct marker instead of the object
// marker.
PyTypeObject g_sample_type = support::make_wrapper_type("standin.Sample", false);
PyTypeObject g_isample_type = support::make_wrapper_type("standin.ISample", false);
PyTypeObject g_iother_type = support::make_wrapper_type("standin.IOther", false);
PyTypeObject g_point_type = support::make_wrapper_type("standin.SamplePoint", true);
PyTypeObject g_refusing_type = support::make_wrapper_type("standin.Refusing", false, refusing_creation_slot);
// Broken, Good and Bad are left out of SetUpTestSuite. Each is readied by the one test that uses
// it: Broken directly, Good and Bad through PyShModule_AddType.
PyTypeObject g_broken_type = support::make_wrapper_type("standin.Broken", false);
PyTypeObject g_good_type = support::make_wrapper_type("standin.Good", false);
PyTypeObject g_bad_type = support::make_wrapper_type("standin.Bad", false);

// A static type object is itself a PyObject. The cast lets it be stored in dicts and lists,
// compared by identity, and have its reference count read.
PyObject* as_object(PyTypeObject& type) { return reinterpret_cast<PyObject*>(&type); }

class ObjectModel : public ::testing::Test {
protected:
    // The fixture pointer is refreshed on every suite start. The static types_ready flag keeps the
    // process-wide types from being readied, marked and registered a second time when the suite
    // setup runs again.
    static void SetUpTestSuite() {
        fixture = &clrtest::start_runtime();
        static bool types_ready = false;
        if (types_ready) return;
        // Readying must come before the marker calls, because those calls write into each type's
        // dict.
        for (PyTypeObject* type : {&g_sample_type, &g_isample_type, &g_iother_type, &g_point_type, &g_refusing_type}) {
            ASSERT_EQ(PyType_Ready(type), 0);
        }
        // Every readied type except SamplePoint gets the reference-object marker. The kind that
        // ValueTypeWrappers reads back comes from which marker a type carries.
        for (PyTypeObject* type : {&g_sample_type, &g_isample_type, &g_iother_type, &g_refusing_type}) {
            ASSERT_TRUE(fn_set_obj_type_host_markattr(type));
        }
        ASSERT_TRUE(fn_set_stc_type_host_markattr(&g_point_type));
        // Sample lists ISample both as an implicit and as an additional interface, and IOther is
        // never listed. InterfaceMarkerMustBeASet and the interface-result test depend on this
        // split.
        ASSERT_TRUE(fn_set_implicit_ifcs_markattr(&g_sample_type, 1, &g_isample_type));
        ASSERT_TRUE(fn_set_additional_ifcs_markattr(&g_sample_type, 1, &g_isample_type));
        // The registry maps managed full type names to wrapper types. fn_write_py_tpo and the
        // interface converters look runtime types up here, so any name that is never added counts
        // as unregistered.
        PyWrpTypesMap::get_instance().add(u"Ostrel.StandIn.Testing.Sample", &g_sample_type);
        PyWrpTypesMap::get_instance().add(u"Ostrel.StandIn.Testing.SamplePoint", &g_point_type);
        PyObject* main = pytest::main_dict();
        // Binding Sample in __main__ lets the Python snippets run by pytest::run reach the wrapper
        // type by name.
        PyDict_SetItemString(main, "Sample", as_object(g_sample_type));
        types_ready = true;
    }

    // The live-handle snapshot taken here is compared in TearDown. Every test must therefore free
    // each managed handle it obtained, including handles on failure paths where no wrapper is ever
    // returned.
    void SetUp() override { live_before_ = fixture->live_handle_count(); }
    void TearDown() override {
        // A leftover error counts as a failure. take_error also clears it, so one test's error
        // cannot leak into the next.
        EXPECT_FALSE(PyErr_Occurred()) << pytest::str_of(Ref(pytest::take_error()).get());
        EXPECT_EQ(fixture->live_handle_count(), live_before_) << "every handle the test made is released";
    }

    // A new wrapper of a new managed Sample, made as the managed side would
    // ask for it through the write callback.
    Ref sample(const char* name) {
        void* handle = fixture->new_sample(name);
        // fn_write_py_tpo takes over the handle. The returned Ref owns the wrapper, and releasing
        // the wrapper frees the handle.
        return Ref(fn_write_py_tpo(handle, fixture->type_id_of(handle)));
    }

    // Declared inline so the static member can be initialised inside the class.
    static inline clrtest::ObjectFixture* fixture = nullptr;
    int32_t live_before_ = 0;
};

TEST_F(ObjectModel, WrapperGivesManagedTextHashAndEquality) {
    Ref a = sample("abc");
    Ref b = sample("abc");
    Ref c = sample("xyz");
    ASSERT_NE(a.get(), nullptr) << pending_error();
    EXPECT_EQ(Py_TYPE(a.get()), &g_sample_type);
    EXPECT_EQ(pytest::str_of(a.get()), "Sample(abc)");
    EXPECT_EQ(pytest::utf8(Ref(PyObject_Repr(a.get())).get()), "Sample(abc)");
    // Worked number: the expected hash is (97 + 98 + 99) * 31 + 3 = 294 * 31 + 3 = 9117. The
    // wrapper passes this managed value through unchanged.
    EXPECT_EQ(PyObject_Hash(a.get()), ('a' + 'b' + 'c') * 31 + 3);
    // The managed side decides equality by content, so two distinct wrappers of "abc" compare
    // equal while "abc" and "xyz" do not.
    EXPECT_EQ(PyObject_RichCompareBool(a.get(), b.get(), Py_EQ), 1);
    EXPECT_EQ(PyObject_RichCompareBool(a.get(), c.get(), Py_EQ), 0);
    EXPECT_EQ(PyObject_RichCompareBool(a.get(), c.get(), Py_NE), 1);
}

TEST_F(ObjectModel, EqualityWithItselfNoneAndForeignObjects) {
    Ref a = sample("abc");
    // The journal counts managed calls. Comparing a wrapper with itself must be answered from
    // identity alone, for both Py_EQ and Py_NE.
    const int asked = support::journal_count("ObjectHost.IsEqualsOfObj");
    PyObject* same = PyObject_RichCompare(a.get(), a.get(), Py_EQ);
    EXPECT_EQ(same, Py_True);
    EXPECT_EQ(PyObject_RichCompare(a.get(), a.get(), Py_NE), Py_False);
    EXPECT_EQ(support::journal_count("ObjectHost.IsEqualsOfObj"), asked) << "identity needs no managed call";

    EXPECT_EQ(PyObject_RichCompareBool(a.get(), Py_None, Py_EQ), 0);
    // The journal line shows None reaching managed equality as a null other handle, and the
    // comparison still yields 0.
    EXPECT_EQ(support::journal_count("ObjectHost.IsEqualsOfObj handle=<Ostrel.StandIn.Testing.Sample> other=<null>"),
              1)
        << "None is asked as a null handle";

    Ref five(PyLong_FromLong(5));
    // A non-wrapper operand gives Py_False for Py_EQ. Ordering operators are unsupported, so
    // RichCompareBool returns -1 and leaves the interpreter's own TypeError pending.
    EXPECT_EQ(PyObject_RichCompare(a.get(), five.get(), Py_EQ), Py_False);
    EXPECT_EQ(PyObject_RichCompareBool(a.get(), a.get(), Py_LT), -1);
    EXPECT_EQ(pending_error().rfind("TypeError: '<' not supported", 0), 0u);
}

TEST_F(ObjectModel, HashMinusOneBecomesMinusTwo) {
    // Python reserves -1 as the error result of a hash slot. A managed hash of -1 is therefore
    // mapped to -2, while every other value, including -5 and 0, passes through.
    for (const auto& [managed, python] : {std::pair{-1, -2}, {-5, -5}, {0, 0}, {7, 7}}) {
        void* handle = fixture->new_fixed_hash(managed);
        // FixedHash objects are registered under the Sample wrapper type so that the conversion
        // finds a Python type for them.
        PyWrpTypesMap::get_instance().add(u"Ostrel.StandIn.Testing.FixedHash", &g_sample_type);
        Ref wrapper(fn_conv_clr_clsobj_to_py_clsobj(handle, &g_sample_type));
        EXPECT_EQ(PyObject_Hash(wrapper.get()), python) << managed;
    }
}

TEST_F(ObjectModel, ManagedFailuresSurfaceAsProxyErrors) {
    // The faulty managed object throws InvalidOperationException from its overrides. Repr, hash
    // and equality must each turn that throw into a RuntimeError naming the exception type and its
    // message.
    Ref faulty(fn_conv_clr_clsobj_to_py_clsobj(fixture->new_faulty(), &g_sample_type));
    const std::string proxy = "RuntimeError: Proxy error(System.InvalidOperationException): faulty stand-in object";
    EXPECT_EQ(PyObject_Repr(faulty.get()), nullptr);
    EXPECT_EQ(pending_error(), proxy);
    // -1 is the hash error result here, backed by the pending proxy error.
    EXPECT_EQ(PyObject_Hash(faulty.get()), -1);
    EXPECT_EQ(pending_error(), proxy);
    Ref other = sample("x");
    EXPECT_EQ(PyObject_RichCompare(faulty.get(), other.get(), Py_EQ), nullptr);
    EXPECT_EQ(pending_error(), proxy);
}

TEST_F(ObjectModel, TextKeepsAnExceptionPendingOnEntry) {
    Ref a = sample("abc");
    Ref faulty(fn_conv_clr_clsobj_to_py_clsobj(fixture->new_faulty(), &g_sample_type));
    // An error set before the call must survive it. wrapClrObject_str still produces the managed
    // text and leaves the original ValueError pending.
    PyErr_SetString(PyExc_ValueError, "pending");
    // Called directly: the interpreter's own entry points refuse to run with an error set.
    Ref text(wrapClrObject_str(a.get()));
    ASSERT_TRUE(PyErr_Occurred());
    EXPECT_EQ(pytest::utf8(text.get()), "Sample(abc)");
    EXPECT_EQ(pending_error(), "ValueError: pending");

    // If the managed call fails while another error is pending, the new failure goes to the
    // unraisable hook rather than replacing the pending ValueError. The recorder counts exactly
    // one such report.
    pytest::UnraisableRecorder unraisable;
    PyErr_SetString(PyExc_ValueError, "pending");
    EXPECT_EQ(wrapClrObject_str(faulty.get()), nullptr);
    EXPECT_EQ(pending_error(), "ValueError: pending");
    EXPECT_EQ(unraisable.count(), 1);
}

TEST_F(ObjectModel, InterfaceTypesRefuseConstruction) {
    // Sample is reached through the __main__ binding, and calling it from Python is refused with
    // the message below.
    ASSERT_FALSE(pytest::run("Sample()"));
    EXPECT_EQ(pending_error(), "TypeError: type has no available constructor");
}

TEST_F(ObjectModel, ReleaseFreesTheHandleOnceAndNullHandlesNotAtAll) {
    const int freed = support::journal_count("ExchangeHost.FreeInstance");
    {
        Ref a = sample("abc");
        EXPECT_EQ(fixture->live_handle_count(), live_before_ + 1);
    }
    EXPECT_EQ(support::journal_count("ExchangeHost.FreeInstance"), freed + 1);
    // Calling tp_new directly yields a wrapper that holds no managed object. Releasing it must not
    // call FreeInstance, so the count stays at freed + 1.
    Ref empty(g_sample_type.tp_new(&g_sample_type, nullptr, nullptr));
    empty = Ref();
    EXPECT_EQ(support::journal_count("ExchangeHost.FreeInstance"), freed + 1);
}

TEST_F(ObjectModel, AWrapperWithoutAManagedObjectNeverPassesANullHandle) {
    const int managed_calls = support::journal_count("ObjectHost.");
    Ref empty(g_sample_type.tp_new(&g_sample_type, nullptr, nullptr));
    Ref other = sample("abc");
    // With no handle, str falls back to the default object text. Hash and get_type raise
    // ValueError, equality is plain False, and the final journal check shows that none of this
    // reached ObjectHost.
    EXPECT_EQ(pytest::str_of(empty.get()).rfind("<standin.Sample object at ", 0), 0u);
    EXPECT_EQ(PyObject_Hash(empty.get()), -1);
    EXPECT_EQ(pending_error(), "ValueError: the wrapper holds no managed object");
    EXPECT_EQ(PyObject_RichCompare(empty.get(), other.get(), Py_EQ), Py_False);
    EXPECT_EQ(wrapClrObject_get_type(empty.get(), nullptr), nullptr);
    EXPECT_EQ(pending_error(), "ValueError: the wrapper holds no managed object");
    EXPECT_EQ(support::journal_count("ObjectHost."), managed_calls) << "nothing reached the managed side";
}

TEST_F(ObjectModel, ValueTypeWrappers) {
    void* handle = fixture->new_point(3, 4);
    Ref point(fn_write_py_tpo(handle, fixture->type_id_of(handle)));
    ASSERT_EQ(Py_TYPE(point.get()), &g_point_type) << pending_error();
    EXPECT_EQ(pytest::str_of(point.get()), "SamplePoint(3, 4)");
    int kind = -1;
    // Kind 1 is reported for the struct-marked type, both by the module-instance check and by the
    // marker check. The two reference-object checks both reject a value-type wrapper.
    EXPECT_TRUE(fn_is_this_module_clr_instance(point.get(), &kind));
    EXPECT_EQ(kind, 1);
    kind = -1;
    EXPECT_TRUE(fn_is_instance_has_host_markattr(point.get(), &kind));
    EXPECT_EQ(kind, 1);
    EXPECT_FALSE(fn_is_refobj_has_host_markattr(point.get()));
    EXPECT_FALSE(fn_is_this_module_clr_object(point.get()));
}

TEST_F(ObjectModel, HandleTests) {
    Ref a = sample("abc");
    // arg is preloaded with kind 9 and a non-null value so the test can see the converter
    // overwrite both fields. For None, the nullable variant returns 1 with kind 0 and a null
    // value, while the not-null variants return 0.
    VariantArg arg{9, reinterpret_cast<void*>(1)};
    EXPECT_EQ(fn_conv_py_obj_to_clr_gen_handle(Py_None, &arg), 1);
    EXPECT_EQ(arg.kind, 0u);
    EXPECT_EQ(arg.value, nullptr);
    EXPECT_EQ(fn_conv_py_obj_to_clr_gen_not_null_handle(Py_None, &arg), 0);
    EXPECT_EQ(fn_conv_py_obj_to_clr_gen_not_null_handle(a.get(), &arg), 1);
    EXPECT_EQ(arg.value, reinterpret_cast<PyClrObject*>(a.get())->handle);
    void* handle = nullptr;
    EXPECT_EQ(fn_conv_py_obj_to_clr_refobj_not_null_handle(Py_None, &handle), 0);
    EXPECT_EQ(fn_conv_py_obj_to_clr_refobj_not_null_handle(a.get(), &handle), 1);
    EXPECT_EQ(handle, arg.value);
    // Refusing None in the not-null variants returns 0 without leaving an error pending.
    EXPECT_FALSE(PyErr_Occurred());
}

TEST_F(ObjectModel, AForgedMarkerIsNotTrusted) {
    // A plain Python class that carries the marker attribute name. The marker check does not
    // accept it, leaving kind at -1, and the generic handle conversion returns 0.
    ASSERT_TRUE(pytest::run("class Forged:\n"
                            "    _ostrel_clr_host = None\n"
                            "forged = Forged()\n"));
    Ref forged(pytest::eval("forged"));
    int kind = -1;
    EXPECT_FALSE(fn_is_instance_has_host_markattr(forged.get(), &kind));
    EXPECT_EQ(kind, -1);
    VariantArg arg{};
    EXPECT_EQ(fn_conv_py_obj_to_clr_gen_handle(forged.get(), &arg), 0);
    Ref a = sample("abc");
    // Equality with a non-wrapper falls back to identity, so the result is False and no handle is
    // read from the Python object.
    EXPECT_EQ(PyObject_RichCompare(a.get(), forged.get(), Py_EQ), Py_False) << "compared by identity, not by handle";
}

TEST_F(ObjectModel, InterfaceMarkerMustBeASet) {
    // Broken's _implicit_interfaces is a list rather than a set. The containment check therefore
    // reports false even though ISample is an element of that list.
    ASSERT_EQ(PyType_Ready(&g_broken_type), 0);
    Ref list(Py_BuildValue("[O]", as_object(g_isample_type)));
    ASSERT_EQ(PyDict_SetItemString(g_broken_type.tp_dict, "_implicit_interfaces", list.get()), 0);
    EXPECT_FALSE(fn_contains_implicit_ifc_markattr(&g_broken_type, &g_isample_type));
    EXPECT_TRUE(fn_contains_implicit_ifc_markattr(&g_sample_type, &g_isample_type));
    EXPECT_FALSE(fn_contains_implicit_ifc_markattr(&g_sample_type, &g_iother_type));
    Ref a = sample("abc");
    // The additional-interface check takes an instance and consults its type's marker, which for
    // Sample lists ISample.
    EXPECT_TRUE(fn_contains_additional_ifc_markattr(a.get(), &g_isample_type));
}

TEST_F(ObjectModel, InterfaceResultsUseTheRuntimeTypeWhenItImplementsTheInterface) {
    void* handle = fixture->new_sample("abc");
    // A Sample handle asked for as ISample comes back as Sample, because Sample's wrapper lists
    // ISample. Asked for as IOther, it stays IOther, and a null handle gives None.
    Ref as_isample(fn_conv_clr_ifcimpl_to_py_ifcimpl({handle, fixture->type_id_of(handle)}, &g_isample_type));
    EXPECT_EQ(Py_TYPE(as_isample.get()), &g_sample_type);

    handle = fixture->new_sample("abc");
    Ref as_iother(fn_conv_clr_ifcimpl_to_py_ifcimpl({handle, fixture->type_id_of(handle)}, &g_iother_type));
    EXPECT_EQ(Py_TYPE(as_iother.get()), &g_iother_type) << "the runtime type does not list IOther";

    Ref none(fn_conv_clr_ifcimpl_to_py_ifcimpl({nullptr, 0}, &g_isample_type));
    EXPECT_EQ(none.get(), Py_None);
}

TEST_F(ObjectModel, UnregisteredRuntimeTypesAreAskedForOnce) {
    // An unregistered runtime type falls back to the requested interface type. GetTypeName is
    // asked only once across three conversions because the miss is cached.
    const int asked = support::journal_count("ExchangeHost.GetTypeName");
    for (int i = 0; i < 3; ++i) {
        void* handle = fixture->new_unregistered();
        Ref result(fn_conv_clr_ifcimpl_to_py_ifcimpl({handle, fixture->type_id_of(handle)}, &g_isample_type));
        EXPECT_EQ(Py_TYPE(result.get()), &g_isample_type);
    }
    EXPECT_EQ(support::journal_count("ExchangeHost.GetTypeName"), asked + 1) << "the weak cache remembers the miss";
}

TEST_F(ObjectModel, CollectionResults) {
    Ref list(PyList_New(0));
    const Py_ssize_t references = Py_REFCNT(list.get());
    PyCollectionArg python_object{2, {list.get(), 0}};
    Ref same(fn_conv_clr_ifcimpl_to_py_ifcimpl_wps(python_object, &g_isample_type));
    EXPECT_EQ(same.get(), list.get());
    EXPECT_EQ(Py_REFCNT(list.get()), references + 1);
    Ref same_stream(fn_conv_clr_absobj_to_py_absobj(python_object, &g_isample_type));
    EXPECT_EQ(same_stream.get(), list.get());
    Ref same_collection(fn_conv_clr_btpobj_to_py_btpobj(python_object, &g_isample_type));
    EXPECT_EQ(same_collection.get(), list.get()) << "a Python object handed back is never wrapped as a handle";

    // A value-type result of an unregistered runtime type is boxed first.
    PyWrpTypesMap::get_instance().add(u"Ostrel.StandIn.Testing.SamplePoint", nullptr);
    const int boxed = support::journal_count("ExchangeHost.BoxStcTarget");
    void* point = fixture->new_point(1, 2);
    Ref wrapped(fn_conv_clr_ifcimpl_to_py_ifcimpl_wps({1, {point, fixture->type_id_of(point) + 1}}, &g_isample_type));
    EXPECT_EQ(Py_TYPE(wrapped.get()), &g_isample_type);
    EXPECT_EQ(support::journal_count("ExchangeHost.BoxStcTarget"), boxed + 1);
    EXPECT_EQ(pytest::str_of(wrapped.get()), "SamplePoint(1, 2)");
    PyWrpTypesMap::get_instance().add(u"Ostrel.StandIn.Testing.SamplePoint", &g_point_type);

    void* sample_handle = fixture->new_sample("s");
    // Kind 0 keeps the type the caller passes, here IOther. A null handle under kind 0 gives None
    // from every converter, and a null class handle does the same.
    Ref by_class(fn_conv_clr_btpobj_to_py_btpobj({0, {sample_handle, 0}}, &g_iother_type));
    EXPECT_EQ(Py_TYPE(by_class.get()), &g_iother_type) << "kind 0 keeps the given type";
    for (auto* convert : {fn_conv_clr_ifcimpl_to_py_ifcimpl_wps, fn_conv_clr_btpobj_to_py_btpobj,
                          fn_conv_clr_absobj_to_py_absobj}) {
        EXPECT_EQ(Ref(convert({0, {nullptr, 0}}, &g_isample_type)).get(), Py_None);
    }
    EXPECT_EQ(Ref(fn_conv_clr_clsobj_to_py_clsobj(nullptr, &g_sample_type)).get(), Py_None);
}

TEST_F(ObjectModel, WriteCallbacksWithUnregisteredTypesReleaseTheHandle) {
    void* handle = fixture->new_unregistered();
    // For an unregistered runtime type, fn_write_py_tpo raises TypeError and the try variant
    // returns 0 with no error. TearDown's handle check confirms that both variants free the
    // handle.
    EXPECT_EQ(fn_write_py_tpo(handle, fixture->type_id_of(handle)), nullptr);
    EXPECT_EQ(pending_error(), "TypeError: unknown wrapper type");

    handle = fixture->new_unregistered();
    PyObject* out = Py_True;
    EXPECT_EQ(fn_try_write_py_tpo(handle, fixture->type_id_of(handle), &out), 0);
    // On failure the out parameter keeps whatever it held before, so a caller must check the 0
    // result before reading it.
    EXPECT_EQ(out, Py_True) << "left untouched";
    EXPECT_FALSE(PyErr_Occurred());

    handle = fixture->new_sample("x");
    EXPECT_EQ(fn_try_write_py_tpo(handle, fixture->type_id_of(handle), &out), 1);
    // On success, out holds a new reference that Ref takes over.
    Ref owned(out);
    EXPECT_EQ(Py_TYPE(out), &g_sample_type);
}

TEST_F(ObjectModel, AFailedCreationReleasesTheHandle) {
    EXPECT_EQ(fn_conv_clr_clsobj_to_py_clsobj(fixture->new_sample("x"), &g_refusing_type), nullptr);
    EXPECT_EQ(pending_error(), "TypeError: creation refused");
}

TEST_F(ObjectModel, RepeatedWrappingKeepsNothingAlive) {
    // After 1000 rounds of wrapping, repr and hash, the type's reference count must be back where
    // it started. Any reference a wrapper takes on its type must be dropped when the wrapper goes.
    const Py_ssize_t type_references = Py_REFCNT(as_object(g_sample_type));
    for (int i = 0; i < 1000; ++i) {
        Ref a = sample("loop");
        ASSERT_NE(a.get(), nullptr);
        Ref text(PyObject_Repr(a.get()));
        ASSERT_EQ(PyObject_Hash(a.get()) == -1, false);
    }
    EXPECT_EQ(Py_REFCNT(as_object(g_sample_type)), type_references);
}

PyObject* type_name_of_handle(void* handle) {
    // Stands in for the reflection module's converter: takes over the handle.
    PyObject* text = wrapClrObject_str(Ref(fn_conv_clr_clsobj_to_py_clsobj(handle, &g_iother_type)).get());
    return text;
}

TEST_F(ObjectModel, GetTypeHandsTheManagedTypeToTheReflectionConverter) {
    Ref a = sample("abc");
    wrpPyl_convcaps_clr_to_py_C08ECFAB_Type = nullptr;
    EXPECT_EQ(wrapClrObject_get_type(a.get(), nullptr), nullptr);
    EXPECT_EQ(pending_error(), "TypeError: the reflection types of ostrel.morvel are not available");
    wrpPyl_convcaps_clr_to_py_C08ECFAB_Type = type_name_of_handle;
    Ref type(wrapClrObject_get_type(a.get(), nullptr));
    EXPECT_EQ(pytest::utf8(type.get()), "Ostrel.StandIn.Testing.Sample");
    void* point = fixture->new_point(1, 1);
    Ref point_wrapper(fn_conv_clr_clsobj_to_py_clsobj(point, &g_point_type));
    // Struct wrappers have their own get_type, which feeds the same converter and yields the
    // point's full type name.
    Ref point_type(wrapClrStruct_get_type(point_wrapper.get(), nullptr));
    EXPECT_EQ(pytest::utf8(point_type.get()), "Ostrel.StandIn.Testing.SamplePoint");
    wrpPyl_convcaps_clr_to_py_C08ECFAB_Type = nullptr;
}

TEST(HostState, RaisesItsMessageAndChainsDependencyFailures) {
    // A default PyHostState is valid: raise_if_invalid returns false and sets nothing. An own
    // failure raises the stored message with no cause. A dependency failure raises a fixed message
    // instead and chains a TypeError carrying the stored message as its cause.
    PyHostState valid;
    EXPECT_FALSE(valid.raise_if_invalid());
    EXPECT_FALSE(PyErr_Occurred());

    PyHostState own{true, false, "binding failed"};
    EXPECT_TRUE(own.raise_if_invalid());
    Ref error(pytest::take_error());
    EXPECT_EQ(pytest::str_of(error.get()), "binding failed");
    EXPECT_EQ(PyException_GetCause(error.get()), nullptr);

    PyHostState dependency{true, true, "base binding failed"};
    EXPECT_TRUE(dependency.raise_if_invalid());
    Ref chained(pytest::take_error());
    EXPECT_EQ(pytest::str_of(chained.get()), "one or more refereced type is not initialized");
    Ref cause(PyException_GetCause(chained.get()));
    ASSERT_NE(cause.get(), nullptr);
    EXPECT_EQ(Py_TYPE(cause.get()), reinterpret_cast<PyTypeObject*>(PyExc_TypeError));
    EXPECT_EQ(pytest::str_of(cause.get()), "base binding failed");
}

TEST(AddType, ReportsReadyAndAddFailuresWithTheirCodes) {
    Ref module(PyModule_New("standin_module"));
    // A successful add returns 0 and leaves the type object itself as the module attribute.
    EXPECT_EQ(PyShModule_AddType(module.get(), &g_good_type, "Good"), 0);
    Ref attribute(PyObject_GetAttrString(module.get(), "Good"));
    EXPECT_EQ(attribute.get(), as_object(g_good_type));

    static PyMethodDef both_kinds[] = {{"both", reinterpret_cast<PyCFunction>(support::allocating_creation),
                                        METH_VARARGS | METH_CLASS | METH_STATIC, nullptr},
                                       {nullptr, nullptr, 0, nullptr}};
    // A method flagged as both class and static makes readying fail. PyShModule_AddType then
    // returns -1 with an error that names a code and the type, chains the readying error as its
    // cause, and leaves the module without the attribute.
    g_bad_type.tp_methods = both_kinds;  // a method both static and of the class: readying fails
    EXPECT_EQ(PyShModule_AddType(module.get(), &g_bad_type, "Bad"), -1);
    Ref error(pytest::take_error());
    EXPECT_EQ(pytest::str_of(error.get()), "Type initialization internal error (-1015) <standin.Bad>");
    Ref cause(PyException_GetCause(error.get()));
    ASSERT_NE(cause.get(), nullptr);
    EXPECT_FALSE(PyObject_HasAttrString(module.get(), "Bad"));
}

}  // namespace
