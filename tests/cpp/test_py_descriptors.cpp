// The descriptor and method-object types, driven from Python code: the
// descriptors are put into small classes made by Python, the way module
// builders put them into wrapper and enumeration types.
#include <gtest/gtest.h>

#include <string>

#include "embedded_python.h"
#include "objects/py_descriptors.h"
#include "test_support.h"

using pytest::Ref;
using support::is_true;

namespace {

// Maps a missing self to None, so tests can tell static calls, which show None, from bound ones.
PyObject* self_or_none(PyObject* self) {
    return self != nullptr ? self : Py_None;
}

// The test functions answer with what they were called with.
PyObject* echo_no_args(PyObject* self, PyObject*) {
    // Returns a one-item tuple of self, for example (o,) when bound to o and (None,) when static.
    return Py_BuildValue("(O)", self_or_none(self));
}

PyObject* echo_one_arg(PyObject* self, PyObject* arg) {
    return Py_BuildValue("(OO)", self_or_none(self), arg);
}

PyObject* echo_args_and_keywords(PyObject* self, PyObject* args, PyObject* kwargs) {
    // A missing keyword dict is reported as None, so the tuple always has three items.
    return Py_BuildValue("(OOO)", self_or_none(self), args, kwargs != nullptr ? kwargs : Py_None);
}

PyObject* echo_args(PyObject* self, PyObject* args) {
    return Py_BuildValue("(OO)", self_or_none(self), args);
}

// This function is not called through a descriptor: METH_FASTCALL definitions are refused when the
// descriptor is made.
PyObject* echo_fast(PyObject* self, PyObject* const*, Py_ssize_t) {
    return Py_NewRef(self_or_none(self));
}

// Definitions shared by several descriptors. METH_STATIC ones are called with no self and the
// others with the receiver. The NOARGS, O and VARARGS flags decide the argument checks shown in
// CallChecks.
PyMethodDef get_type_def = {"get_type", echo_no_args, METH_NOARGS, "Gets the type."};
PyMethodDef cast_from_def = {"_cast_from", echo_one_arg, METH_O, nullptr};
PyMethodDef type_of_def = {"_type_of", echo_no_args, METH_NOARGS | METH_STATIC, ""};
PyMethodDef cast_to_def = {"_cast_to", echo_one_arg, METH_O | METH_STATIC, nullptr};
// The double cast through a generic function pointer stores the three-argument function in the
// PyCFunction slot. METH_KEYWORDS tells the caller its real signature.
PyMethodDef collect_def = {"collect", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(echo_args_and_keywords)),
                           METH_VARARGS | METH_KEYWORDS, nullptr};
PyMethodDef plain_def = {"plain", echo_args, METH_VARARGS, nullptr};
PyMethodDef fast_def = {"fast", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(echo_fast)), METH_FASTCALL,
                        nullptr};
// Two definitions under one name: the static one serves reads on the class and the instance one
// serves reads on an instance.
PyMethodDef mixed_static_def = {"describe", echo_no_args, METH_NOARGS | METH_STATIC, nullptr};
PyMethodDef mixed_instance_def = {"describe", echo_no_args, METH_NOARGS, "Describes."};

// A static field whose getter counts its calls and reports its instance.
long g_answer_reads = 0;
bool g_answer_saw_instance = false;

// Adds the read count to the base in the closure, so from base 40 successive reads give 41, 42 and
// 43. Also records whether any read passed an instance.
PyObject* read_answer(PyObject* instance, void* closure) {
    ++g_answer_reads;
    g_answer_saw_instance = g_answer_saw_instance || instance != nullptr;
    return PyLong_FromLong(*static_cast<long*>(closure) + g_answer_reads);
}

long g_answer_base = 40;
PyGetSetDef answer_def = {"answer", read_answer, nullptr, "The answer.", &g_answer_base};

PyTypeObject* as_type(PyObject* o) {
    return reinterpret_cast<PyTypeObject*>(o);
}

// Stores the descriptor on the class and drops the reference from creation, which leaves the class
// as the holder. A null descriptor means creation failed with an error pending.
bool install(PyObject* owner, const char* name, PyObject* descriptor) {
    if (descriptor == nullptr) {
        return false;
    }
    const int stored = PyObject_SetAttrString(owner, name, descriptor);
    Py_DECREF(descriptor);
    return stored == 0;
}

// Builds Owner, a subclass Sub, an unrelated Other, instances of each and an IntFlag enum in
// Python. It then installs the descriptors under test on Owner and Flags. Each descriptor is given
// its owning type so it can reject receivers of other types.
class Descriptors : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pytest::run("import enum, gc, weakref\n"
                                "class Owner: pass\n"
                                "class Sub(Owner): pass\n"
                                "class Other: pass\n"
                                "o, o2, s, other = Owner(), Owner(), Sub(), Other()\n"
                                "Flags = enum.IntFlag('Flags', [('A', 1), ('B', 2)])\n"));
        owner_ = Ref(pytest::eval("Owner"));
        flags_ = Ref(pytest::eval("Flags"));
        ASSERT_TRUE(owner_ && flags_);
        PyTypeObject* owner = as_type(owner_.get());
        ASSERT_TRUE(install(owner_.get(), "get_type", PyShDescr_NewInstanceMethod(owner, &get_type_def)));
        ASSERT_TRUE(install(owner_.get(), "_cast_from", PyShDescr_NewInstanceMethod(owner, &cast_from_def)));
        ASSERT_TRUE(install(owner_.get(), "_type_of", PyShDescr_NewStaticMethod(owner, &type_of_def)));
        ASSERT_TRUE(install(owner_.get(), "_cast_to", PyShDescr_NewStaticMethod(owner, &cast_to_def)));
        ASSERT_TRUE(install(owner_.get(), "collect", PyShDescr_NewInstanceMethod(owner, &collect_def)));
        ASSERT_TRUE(install(owner_.get(), "plain", PyShDescr_NewInstanceMethod(owner, &plain_def)));
        // An instance-method descriptor wrapping a static definition: reading it on the class
        // gives a function linked to no object.
        ASSERT_TRUE(install(owner_.get(), "static_type_of", PyShDescr_NewInstanceMethod(owner, &type_of_def)));
        ASSERT_TRUE(install(owner_.get(), "answer", PyShDescr_NewStaticField(owner, &answer_def)));
        ASSERT_TRUE(install(owner_.get(), "describe",
                            PyShDescr_NewMixedMethod(owner, &mixed_static_def, &mixed_instance_def)));
        PyTypeObject* flags = as_type(flags_.get());
        ASSERT_TRUE(install(flags_.get(), "_cast_to", PyShDescr_NewStaticMethod(flags, &cast_to_def)));
        ASSERT_TRUE(install(flags_.get(), "get_type", PyShDescr_NewInstanceMethod(flags, &get_type_def)));
    }
    // The C-side references are dropped before the Python names are deleted so the classes can be
    // freed. An error left pending would fail the next test.
    void TearDown() override {
        owner_.reset();
        flags_.reset();
        ASSERT_TRUE(pytest::run("del Owner, Sub, Other, o, o2, s, other, Flags\n"));
        ASSERT_FALSE(PyErr_Occurred());
    }

    // TearDown drops the references; a fixture's destructor is noexcept.
    ~Descriptors() noexcept override = default;

    Ref owner_;
    Ref flags_;
};

// Evaluates an expression that must raise `type`; returns its message.
std::string error_of(const char* expression, PyObject* type) {
    // Returns the message when the expected type was raised. Otherwise it returns a bracketed
    // marker with the actual result or error, so a mismatch prints something readable.
    Ref result(pytest::eval(expression));
    if (result) {
        return "<no error: " + pytest::str_of(result.get()) + ">";
    }
    Ref error(pytest::take_error());
    if (!PyErr_GivenExceptionMatches(error.get(), type)) {
        return "<" + std::string(Py_TYPE(error.get())->tp_name) + ": " + pytest::str_of(error.get()) + ">";
    }
    return pytest::str_of(error.get());
}

} // namespace

// ---- reads ------------------------------------------------------------------------

TEST_F(Descriptors, StaticMethodGivesTheSameObjectOnClassAndInstance) {
    // A static-method descriptor returns the same method object from every read, on the class or
    // on an instance, and that object's self is None. Flags.A, an enum member, reads the same
    // object as Flags.
    EXPECT_TRUE(is_true("Flags._cast_to is Flags.A._cast_to is Flags._cast_to"));
    EXPECT_TRUE(is_true("Owner._type_of is o._type_of"));
    EXPECT_TRUE(is_true("Owner._cast_to(5) == (None, 5) and o._type_of() == (None,)"));
    EXPECT_TRUE(is_true("type(Owner._cast_to).__name__ == '_MethodObjectType'"));
}

TEST_F(Descriptors, InstanceMethodReadOnAnInstanceIsBoundToIt) {
    // Reading on an instance binds it as self, and a subclass instance is accepted too.
    EXPECT_TRUE(is_true("o.get_type() == (o,) and s.get_type() == (s,)"));
    EXPECT_TRUE(is_true("Flags.A.get_type() == (Flags.A,)"));
    EXPECT_TRUE(is_true("o._cast_from(7) == (o, 7)"));
    EXPECT_TRUE(is_true("o.collect(1, k=2) == (o, (1,), {'k': 2})"));
}

TEST_F(Descriptors, InstanceMethodReadOnTheClassTakesTheReceiverFirst) {
    // On the class, the method takes the receiver as the first call argument. A collect call with
    // no extras may pass keywords as None or as an empty dict, so both are accepted.
    EXPECT_TRUE(is_true("Owner.get_type(s) == (s,)"));
    EXPECT_TRUE(is_true("Owner._cast_from(o, 3) == (o, 3)"));
    EXPECT_TRUE(is_true("Owner.collect(o, 1, 2, k=3) == (o, (1, 2), {'k': 3})"));
    EXPECT_TRUE(is_true("Owner.collect(o) == (o, (), None) or Owner.collect(o) == (o, (), {})"));
    // A static definition read through an instance-method descriptor is linked to no object.
    EXPECT_TRUE(is_true("Owner.static_type_of() == (None,)"));
}

// The getter runs on each read, so the value changes each time. It receives a null instance even
// when read through o.
TEST_F(Descriptors, StaticFieldCallsItsGetterOnEveryReadWithoutInstance) {
    g_answer_reads = 0;
    g_answer_saw_instance = false;
    EXPECT_TRUE(is_true("Owner.answer == 41"));
    EXPECT_TRUE(is_true("Owner.answer == 42"));
    EXPECT_TRUE(is_true("o.answer == 43"));
    EXPECT_EQ(g_answer_reads, 3);
    EXPECT_FALSE(g_answer_saw_instance);
}

// Each class read returns the same static object, while each instance read makes a new bound
// object.
TEST_F(Descriptors, MixedMemberIsStaticOnTheClassAndBoundOnAnInstance) {
    EXPECT_TRUE(is_true("Owner.describe is Owner.describe and Owner.describe() == (None,)"));
    EXPECT_TRUE(is_true("o.describe() == (o,) and o.describe is not o.describe"));
}

// __get__ requires a given owner to be a type and a given instance to be of the owner type. The
// static field ignores the instance, so an Other instance can read it.
TEST_F(Descriptors, ReadFailures) {
    struct Case {
        const char* expression;
        const char* message;
    };
    const Case cases[] = {
        {"Owner.__dict__['answer'].__get__(None, 5)", "descriptor 'answer' needs a type, not 'int', as arg 2"},
        {"Owner.__dict__['_cast_to'].__get__(None, 5)", "descriptor '_cast_to' needs a type, not 'int', as arg 2"},
        {"Owner.__dict__['get_type'].__get__(None, 'x')", "descriptor 'get_type' needs a type, not 'str', as arg 2"},
        {"Owner.__dict__['describe'].__get__(None, 1.5)",
         "descriptor 'describe' needs a type, not 'float', as arg 2"},
        {"Owner.__dict__['get_type'].__get__(other)",
         "descriptor 'get_type' for 'Owner' objects doesn't apply to a 'Other' object"},
        {"Owner.__dict__['describe'].__get__(other, Owner)",
         "descriptor 'describe' for 'Owner' objects doesn't apply to a 'Other' object"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(error_of(c.expression, PyExc_TypeError), c.message) << c.expression;
    }
    // The instance is not used by a static field, so any instance reads it.
    EXPECT_TRUE(is_true("isinstance(Owner.__dict__['answer'].__get__(other), int)"));
}

// ---- calls --------------------------------------------------------------------------

TEST_F(Descriptors, CallChecks) {
    // After the receiver is taken, bound and unbound calls count arguments the same way:
    // Owner.get_type(o, 1, 2) reports 2 and Owner._cast_from(o) reports 0. An unbound call with no
    // receiver, or with a receiver of another type, fails before the function runs. METH_VARARGS
    // without METH_KEYWORDS rejects keywords.
    struct Case {
        const char* expression;
        const char* message;
    };
    const Case cases[] = {
        {"Flags.get_type()", "unbound method get_type() needs a 'self' argument"},
        {"Flags.get_type(o)", "descriptor 'get_type' for 'Flags' objects doesn't apply to a 'Owner' object"},
        {"Owner._cast_from(other, 1)",
         "descriptor '_cast_from' for 'Owner' objects doesn't apply to a 'Other' object"},
        {"Owner.collect()", "unbound method collect() needs a 'self' argument"},
        {"Flags.A.get_type(1)", "get_type() takes no arguments (1 given)"},
        {"Owner.get_type(o, 1, 2)", "get_type() takes no arguments (2 given)"},
        {"o._cast_from(1, 2)", "_cast_from() takes exactly one argument (2 given)"},
        {"o._cast_from()", "_cast_from() takes exactly one argument (0 given)"},
        {"Owner._cast_from(o)", "_cast_from() takes exactly one argument (0 given)"},
        {"Owner._cast_to(1, 2)", "_cast_to() takes exactly one argument (2 given)"},
        {"o.get_type(k=1)", "get_type() takes no keyword arguments"},
        {"Owner.get_type(o, k=1)", "get_type() takes no keyword arguments"},
        {"o._cast_from(1, k=1)", "_cast_from() takes no keyword arguments"},
        {"Owner._type_of(k=1)", "_type_of() takes no keyword arguments"},
        {"o.plain(1, k=2)", "plain() takes no keyword arguments"},
        {"Owner.plain(o, k=2)", "plain() takes no keyword arguments"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(error_of(c.expression, PyExc_TypeError), c.message) << c.expression;
    }
}

// An empty ** dict is treated as no keywords, so functions that refuse keywords still accept it.
TEST_F(Descriptors, EmptyKeywordDictionaryCountsAsNone) {
    EXPECT_TRUE(is_true("o.get_type(**{}) == (o,)"));
    EXPECT_TRUE(is_true("Owner._cast_from(o, 1, **{}) == (o, 1)"));
    EXPECT_TRUE(is_true("o.plain(1, **{}) == (o, (1,))"));
}

// ---- method objects -----------------------------------------------------------------

TEST_F(Descriptors, TwoReadsOfABoundMethodAreDistinctButEqual) {
    // Each read makes a new method object. Objects with the same instance and function still
    // compare equal and hash alike, and ordering them raises TypeError.
    EXPECT_TRUE(is_true("o.get_type is not o.get_type"));
    // The same binding made through the descriptor protocol directly.
    EXPECT_TRUE(is_true("o.get_type == Owner.__dict__['get_type'].__get__(o, Owner)"
                        " and hash(o.get_type) == hash(Owner.__dict__['get_type'].__get__(o, Owner))"));
    EXPECT_TRUE(is_true("o.get_type != o2.get_type and o.get_type != o._cast_from"));
    EXPECT_TRUE(is_true("Owner.get_type == Owner.__dict__['get_type'].__get__(None, Owner)"));
    // Comparing with a non-method gives False for == and True for != rather than raising.
    EXPECT_TRUE(is_true("(o.get_type == 1) is False and (o.get_type != 1) is True"));
    EXPECT_EQ(error_of("o.get_type < o.get_type", PyExc_TypeError),
              "'<' not supported between instances of 'ostrel.pagora._MethodObjectType' and "
              "'ostrel.pagora._MethodObjectType'");
}

// The hash comes from the instance and the function, so equal bindings collapse in a set: five
// reads give four distinct entries.
TEST_F(Descriptors, MethodObjectHashFollowsItsInstanceAndFunction) {
    EXPECT_TRUE(is_true("hash(o.get_type) == hash(Owner.__dict__['get_type'].__get__(o, Owner))"));
    EXPECT_TRUE(is_true("hash(o.get_type) != hash(o2.get_type) and hash(o.get_type) != hash(o._cast_from)"));
    EXPECT_TRUE(is_true("len({o.get_type, o.get_type, o2.get_type, o._cast_from, o2._cast_from}) == 4"));
    EXPECT_TRUE(is_true("{o.get_type: 'found'}[o.get_type] == 'found'"));
}

// Descriptors show as an attribute or method of the owner. Method objects show 'extension method',
// with 'objects' for class reads and the instance's address for bound reads; either address format
// is accepted.
TEST_F(Descriptors, Texts) {
    EXPECT_EQ(pytest::str_of(Ref(pytest::eval("repr(Owner.__dict__['answer'])")).get()),
              "<attribute 'answer' of 'Owner' objects>");
    EXPECT_EQ(pytest::str_of(Ref(pytest::eval("repr(Owner.__dict__['get_type'])")).get()),
              "<method 'get_type' of 'Owner' objects>");
    EXPECT_EQ(pytest::str_of(Ref(pytest::eval("repr(Owner.__dict__['_cast_to'])")).get()),
              "<method '_cast_to' of 'Owner' objects>");
    EXPECT_EQ(pytest::str_of(Ref(pytest::eval("repr(Owner.__dict__['describe'])")).get()),
              "<method 'describe' of 'Owner' objects>");
    EXPECT_EQ(pytest::str_of(Ref(pytest::eval("repr(Flags._cast_to)")).get()),
              "<extension method _cast_to of Flags objects>");
    EXPECT_EQ(pytest::str_of(Ref(pytest::eval("repr(Owner.get_type)")).get()),
              "<extension method get_type of Owner objects>");
    EXPECT_TRUE(is_true("repr(o.get_type) == '<extension method get_type of Owner object at %#x>' % id(o)"
                        " or repr(o.get_type) == '<extension method get_type of Owner object at 0x%x>' % id(o)"));
}

// The mixed descriptor takes its doc from the instance definition. _type_of's definition has an
// empty doc text and _cast_from's has none, and both read as None.
TEST_F(Descriptors, DocIsTheDefinitionsTextOrNone) {
    EXPECT_TRUE(is_true("Owner.__dict__['answer'].__doc__ == 'The answer.'"));
    EXPECT_TRUE(is_true("Owner.__dict__['get_type'].__doc__ == 'Gets the type.'"));
    EXPECT_TRUE(is_true("o.get_type.__doc__ == 'Gets the type.'"));
    EXPECT_TRUE(is_true("Owner.__dict__['describe'].__doc__ == 'Describes.'"));
    EXPECT_TRUE(is_true("Owner.__dict__['_type_of'].__doc__ is None and Owner._type_of.__doc__ is None"));
    EXPECT_TRUE(is_true("Owner.__dict__['_cast_from'].__doc__ is None"));
}

// None of the five types can be made by calling them from Python.
TEST_F(Descriptors, TypesCannotBeInstantiatedFromPython) {
    const char* const expressions[] = {
        "type(Owner.__dict__['answer'])()",   "type(Owner.__dict__['get_type'])()",
        "type(Owner.__dict__['_cast_to'])()", "type(Owner.__dict__['describe'])()",
        "type(o.get_type)()",
    };
    for (const char* expression : expressions) {
        Ref result(pytest::eval(expression));
        EXPECT_FALSE(result) << expression;
        Ref error(pytest::take_error());
        EXPECT_TRUE(PyErr_GivenExceptionMatches(error.get(), PyExc_TypeError)) << expression;
    }
    EXPECT_STREQ(PyShFieldDescr_Type.tp_name, "ostrel.pagora._FieldDescrType");
    EXPECT_STREQ(PyShMixMethodDescr_Type.tp_name, "ostrel.pagora._MixMethodDescrType");
    EXPECT_STREQ(PyShInstanceMethodDescr_Type.tp_name, "ostrel.pagora._InstanceMethodDescrType");
    EXPECT_STREQ(PyShStaticMethodDescr_Type.tp_name, "ostrel.pagora._StaticMethodDescrType");
    EXPECT_STREQ(PyShCMethod_Type.tp_name, "ostrel.pagora._MethodObjectType");
    // Readying the types again returns 0, so the call can be repeated.
    EXPECT_EQ(fn_ready_descriptor_types(), 0);
}

// A METH_FASTCALL definition makes creation fail with SystemError, for both instance and static
// methods.
TEST_F(Descriptors, UncallableDefinitionIsRefused) {
    Ref descriptor(PyShDescr_NewInstanceMethod(as_type(owner_.get()), &fast_def));
    EXPECT_FALSE(descriptor);
    Ref error(pytest::take_error());
    EXPECT_TRUE(PyErr_GivenExceptionMatches(error.get(), PyExc_SystemError));
    EXPECT_FALSE(Ref(PyShDescr_NewStaticMethod(as_type(owner_.get()), &fast_def)));
    error.reset(pytest::take_error());
    EXPECT_TRUE(PyErr_GivenExceptionMatches(error.get(), PyExc_SystemError));
}

// ---- lifetime -----------------------------------------------------------------------

TEST_F(Descriptors, ReadsAndCallsDoNotLeak) {
    // Calls every kind of member 1000 times, including a failing call. The instance and class
    // counts must return to their starting values.
    Ref instance(pytest::eval("o"));
    const Py_ssize_t instance_refs = Py_REFCNT(instance.get());
    const Py_ssize_t owner_refs = Py_REFCNT(owner_.get());
    ASSERT_TRUE(pytest::run("for i in range(1000):\n"
                            "    o.get_type(); Owner.get_type(o); o._cast_from(i); Owner.collect(o, i, k=i)\n"
                            "    Owner._cast_to(i); o.describe(); Owner.describe(); o.answer\n"
                            "    try:\n"
                            "        Owner.get_type(other)\n"
                            "    except TypeError:\n"
                            "        pass\n"
                            "del i\n"));
    EXPECT_EQ(Py_REFCNT(instance.get()), instance_refs);
    EXPECT_EQ(Py_REFCNT(owner_.get()), owner_refs);
}

// Each round makes four descriptors, and two of them also make a method object. Each of the six
// holds one owner reference, and all are released when the Refs end with the round.
TEST_F(Descriptors, DescriptorsHoldTheirOwnerUntilReleased) {
    PyTypeObject* owner = as_type(owner_.get());
    const Py_ssize_t owner_refs = Py_REFCNT(owner_.get());
    for (int i = 0; i < 100; ++i) {
        Ref field(PyShDescr_NewStaticField(owner, &answer_def));
        Ref static_method(PyShDescr_NewStaticMethod(owner, &cast_to_def));
        Ref mixed(PyShDescr_NewMixedMethod(owner, &mixed_static_def, &mixed_instance_def));
        Ref instance_method(PyShDescr_NewInstanceMethod(owner, &get_type_def));
        ASSERT_TRUE(field && static_method && mixed && instance_method);
        EXPECT_EQ(Py_REFCNT(owner_.get()), owner_refs + 6); // the two method objects made too
    }
    EXPECT_EQ(Py_REFCNT(owner_.get()), owner_refs);
}

// A bound method stored on its own receiver forms a cycle. Both objects are gone after gc.collect,
// which requires the method object to take part in garbage collection; descriptors and method
// objects are also checked as tracked.
TEST_F(Descriptors, BoundMethodKeptByItsReceiverIsCollected) {
    ASSERT_TRUE(pytest::run("class Keeper(Owner): pass\n"
                            "k = Keeper()\n"
                            "k.kept = k.get_type\n"
                            "k_ref = weakref.ref(k)\n"
                            "m_ref = weakref.ref(k.kept)\n"
                            "del k\n"
                            "gc.collect()\n"));
    EXPECT_TRUE(is_true("k_ref() is None and m_ref() is None"));
    EXPECT_TRUE(is_true("gc.is_tracked(Owner.__dict__['answer']) and gc.is_tracked(o.get_type)"));
    ASSERT_TRUE(pytest::run("del Keeper, k_ref, m_ref\n"));
}
