// Importing a sibling module with the version check, against small fake
// modules put into sys.modules by Python code.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "embedded_python.h"
#include "runtime/py_dependency_import.h"
#include "version_test_types.h"

using pytest::Ref;

namespace {

// The version the importing module was built against, as major, minor, patch and sub. The tests
// place the fake module's VERSION and threshold on either side of it.
constexpr int32_t k_referenced[4] = {24, 5, 3, 0};
// The module is looked up in sys.modules. Tests put it there with fake_module, so no real import
// happens.
constexpr char k_dependency[] = "fake_sibling";

// SetUp exposes the version makers to Python and defines fake_module. fake_module builds a bare
// module with optional VERSION and _BACKWARD_COMPATIBILITY_THRESHOLD attributes and registers it
// in sys.modules, where the import will find it. TearDown removes the module and the helper, so
// each test starts without a fake module.
class DependencyImport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(version_test::expose_makers());
        ASSERT_TRUE(pytest::run("import sys, types\n"
                                "def fake_module(name='fake_sibling', version=None, threshold=None):\n"
                                "    m = types.ModuleType(name)\n"
                                "    if version is not None:\n"
                                "        m.VERSION = version\n"
                                "    if threshold is not None:\n"
                                "        m._BACKWARD_COMPATIBILITY_THRESHOLD = threshold\n"
                                "    sys.modules[name] = m\n"
                                "    return m\n"));
    }
    void TearDown() override {
        ASSERT_TRUE(pytest::run("sys.modules.pop('fake_sibling', None)\n"
                                "del fake_module\n"));
    }
};

// Runs the check of fake_sibling; returns the module or takes the error.
Ref import_fake(Ref* error) {
    // The first argument names the importing module, which appears in the threshold refusal text.
    // On refusal, the pending error is moved into *error, so the next call starts with none
    // pending.
    Ref module(PyShImport_ImportRefModule("ostrel.pagora", k_dependency, k_referenced));
    if (!module) {
        error->reset(pytest::take_error());
    }
    return module;
}

// Reduces a refusal to plain values: the exception type name, the message, the __cause__ type name
// and whether a __context__ is set. Cases can then compare chaining without holding Python
// objects.
struct Refusal {
    std::string type;
    std::string message;
    std::string cause_type; // empty when there is no cause
    bool has_context = false;
};

// An accepted import is reported as the type '<accepted>', so a case that should fail shows a
// readable mismatch.
Refusal refusal_of_fake() {
    Ref error;
    Ref module(import_fake(&error));
    if (module) {
        return {"<accepted>", "", ""};
    }
    // The message is read with str; the cause and context are read separately below.
    Refusal refusal{Py_TYPE(error.get())->tp_name, pytest::str_of(error.get()), ""};
    Ref cause(PyException_GetCause(error.get()));
    if (cause) {
        refusal.cause_type = Py_TYPE(cause.get())->tp_name;
    }
    Ref context(PyException_GetContext(error.get()));
    refusal.has_context = static_cast<bool>(context);
    return refusal;
}

// Every refusal message starts with this text, trailing space included.
const std::string k_prefix = "Unable to import module dependencies. Cannot import the fake_sibling module. ";

} // namespace

TEST_F(DependencyImport, AcceptedWhenThresholdAtMostReferencedAtMostVersion) {
    const char* const setups[] = {
        "fake_module(version=make_version(26, 7, 0, 0, '26.7.0.0'), threshold=make_version(22, 6, 0, 0, '22.6.0.0'))",
        "fake_module(version=make_version(24, 5, 3, 0, '24.5.3.0'), threshold=make_version(24, 5, 3, 0, '24.5.3.0'))",
        "fake_module(version=make_version(24, 5, 3, 1), threshold=make_version(1, 0, 0, 0))",
        "fake_module(version=make_sibling_version(24, 5, 3, 0, 'x'), "
        "threshold=make_sibling_version(24, 0, 0, 0, 'y'))",
    };
    for (const char* setup : setups) {
        ASSERT_TRUE(pytest::run(setup)) << setup;
        Ref error;
        Ref module(import_fake(&error));
        ASSERT_TRUE(module) << setup << ": " << pytest::str_of(error.get());
        Ref expected(pytest::eval("sys.modules['fake_sibling']"));
        EXPECT_EQ(module.get(), expected.get());
    }
}

TEST_F(DependencyImport, RefusalTexts) {
    struct Case {
        const char* setup;
        std::string message;
    };
    const Case cases[] = {
        {"fake_module(version=make_version(24, 5, 2, 9, '24.5.2.9'), threshold=make_version(22, 0, 0, 0))",
         k_prefix + "The fake_sibling module found has a version ('24.5.2.9') that is lower than the referenced "
                    "version of that module ('24.5.3.0')."},
        {"fake_module(version=make_version(26, 7, 0, 0, '26.7.0.0'), threshold=make_version(24, 6, 0, 0, "
         "'24.6.0.0'))",
         k_prefix + "The installed version of the module ('26.7.0.0') is not compatible with the referenced vesion "
                    "of the module ('24.5.3.0'). The installed version of the module is not compatible with the "
                    "module versions < '24.6.0.0'. Update dendend module 'ostrel.pagora' to a latest version."},
        {"fake_module(threshold=make_version(22, 0, 0, 0))",
         k_prefix + "The fake_sibling module found does not have 'VERSION' attribute to check version "
                    "compatibility."},
        {"fake_module(version=make_version(26, 0, 0, 0))",
         k_prefix + "The fake_sibling module found does not have 'BACKWARD_COMPATIBILITY_THRESHOLD' attribute to "
                    "check version compatibility."},
        {"fake_module(version='24.5.3.0', threshold=make_version(22, 0, 0, 0))",
         k_prefix + "The fake_sibling module found has a 'VERSION' attribute of an unexpected type ('str') to check "
                    "version compatibility."},
        {"fake_module(version=make_version(26, 0, 0, 0), threshold=(22, 0, 0, 0))",
         k_prefix + "The fake_sibling module found has a 'BACKWARD_COMPATIBILITY_THRESHOLD' attribute of an "
                    "unexpected type ('tuple') to check version compatibility."},
        {"class _ModuleVersionType:\n"
         "    major, minor, patch, sub, view = 99, 0, 0, 0, '99.0.0.0'\n"
         "fake_module(version=_ModuleVersionType(), threshold=make_version(22, 0, 0, 0))\n"
         "del _ModuleVersionType",
         k_prefix + "The fake_sibling module found has a 'VERSION' attribute of an unexpected type "
                    "('_ModuleVersionType') to check version compatibility."},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(pytest::run(c.setup)) << c.setup;
        const Refusal refusal = refusal_of_fake();
        EXPECT_EQ(refusal.type, "ImportError") << c.setup;
        EXPECT_EQ(refusal.message, c.message) << c.setup;
        EXPECT_EQ(refusal.cause_type, "") << c.setup;
        EXPECT_FALSE(refusal.has_context) << c.setup;
    }
}

// When no module can be imported, the refusal chains the underlying ModuleNotFoundError as
// __cause__. A None entry in sys.modules counts as not found as well.
TEST_F(DependencyImport, ImportFailureIsChained) {
    ASSERT_TRUE(pytest::run("sys.modules.pop('fake_sibling', None)\n"));
    Refusal refusal = refusal_of_fake();
    EXPECT_EQ(refusal.type, "ImportError");
    EXPECT_EQ(refusal.message, k_prefix + "The module not found or errors occurred while initializing it.");
    EXPECT_EQ(refusal.cause_type, "ModuleNotFoundError");

    ASSERT_TRUE(pytest::run("sys.modules['fake_sibling'] = None\n"));
    refusal = refusal_of_fake();
    EXPECT_EQ(refusal.message, k_prefix + "The module not found or errors occurred while initializing it.");
    EXPECT_EQ(refusal.cause_type, "ModuleNotFoundError");
}

// The module-level __getattr__ runs only because VERSION is absent, and it raises RuntimeError
// instead of AttributeError. The text stays the missing-attribute one, but that RuntimeError
// becomes the cause instead of being dropped.
TEST_F(DependencyImport, FailingAttributeLookupOtherThanMissingIsChained) {
    ASSERT_TRUE(pytest::run("m = fake_module(threshold=make_version(22, 0, 0, 0))\n"
                            "def broken(name):\n"
                            "    raise RuntimeError('lookup failed')\n"
                            "m.__getattr__ = broken\n"
                            "del m, broken\n"));
    const Refusal refusal = refusal_of_fake();
    EXPECT_EQ(refusal.message, k_prefix + "The fake_sibling module found does not have 'VERSION' attribute to check "
                                          "version compatibility.");
    EXPECT_EQ(refusal.cause_type, "RuntimeError");
}

// Runs each outcome 200 times and requires the version objects and the module to end with the
// counts they started with. This shows that every path, success or refusal, releases what it
// takes. The objects are held in Refs so their counts can be read from C.
TEST_F(DependencyImport, NoReferenceIsLeftBehind) {
    ASSERT_TRUE(pytest::run("fake_version = make_version(26, 7, 0, 0, '26.7.0.0')\n"
                            "fake_threshold = make_version(24, 6, 0, 0, '24.6.0.0')\n"
                            "low_version = make_version(24, 0, 0, 0, '24.0.0.0')\n"
                            "ok_threshold = make_version(22, 0, 0, 0, '22.0.0.0')\n"));
    Ref objects[] = {Ref(pytest::eval("fake_version")), Ref(pytest::eval("fake_threshold")),
                     Ref(pytest::eval("low_version")), Ref(pytest::eval("ok_threshold"))};
    const char* const setups[] = {
        "fake_module(version=fake_version, threshold=ok_threshold)",   // accepted
        "fake_module(version=fake_version, threshold=fake_threshold)", // threshold too high
        "fake_module(version=low_version, threshold=ok_threshold)",    // version too low
        "fake_module(version=fake_version)",                           // no threshold
        "fake_module(version=fake_version, threshold='22')",           // threshold of another type
    };
    for (const char* setup : setups) {
        ASSERT_TRUE(pytest::run(setup)) << setup;
        Ref module(pytest::eval("sys.modules['fake_sibling']"));
        Py_ssize_t counts[4];
        for (int i = 0; i < 4; ++i) {
            counts[i] = Py_REFCNT(objects[i].get());
        }
        const Py_ssize_t module_count = Py_REFCNT(module.get());
        // The result and any error are dropped at the end of each round, so only leaked references
        // can change the counts.
        for (int round = 0; round < 200; ++round) {
            Ref error;
            Ref result(import_fake(&error));
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Py_REFCNT(objects[i].get()), counts[i]) << setup;
        }
        EXPECT_EQ(Py_REFCNT(module.get()), module_count) << setup;
    }
    // Removes the module-level names so later tests do not see them.
    ASSERT_TRUE(pytest::run("del fake_version, fake_threshold, low_version, ok_threshold\n"));
}

// ---- PyShImport_ImportType ----------------------------------------------------------

TEST(ImportType, ReturnsTheAttribute) {
    // The function returns the named attribute of the module, the same object Python's own import
    // yields.
    Ref name(PyUnicode_FromString("IntFlag"));
    Ref found(PyShImport_ImportType("enum", name.get()));
    Ref expected(pytest::eval("__import__('enum').IntFlag"));
    ASSERT_TRUE(found && expected);
    EXPECT_EQ(found.get(), expected.get());
}

// Both failures raise ImportError with the original error as __cause__: ModuleNotFoundError for a
// missing module and AttributeError for a missing type.
TEST(ImportType, FailuresAreChained) {
    struct Case {
        const char* module;
        const char* attribute;
        const char* message;
        const char* cause;
    };
    const Case cases[] = {
        {"no_such_module_here", "X",
         "Unable to import the specified module no_such_module_here. The module not found or errors occurred while "
         "initializing it.",
         "ModuleNotFoundError"},
        {"enum", "NoSuchType",
         "Unable to import the specified type NoSuchType from the module enum. The type not found or errors "
         "occurred while initializing it.",
         "AttributeError"},
    };
    for (const Case& c : cases) {
        Ref name(PyUnicode_FromString(c.attribute));
        Ref found(PyShImport_ImportType(c.module, name.get()));
        EXPECT_FALSE(found);
        Ref error(pytest::take_error());
        ASSERT_TRUE(error);
        EXPECT_STREQ(Py_TYPE(error.get())->tp_name, "ImportError");
        EXPECT_EQ(pytest::str_of(error.get()), c.message);
        Ref cause(PyException_GetCause(error.get()));
        ASSERT_TRUE(cause);
        EXPECT_STREQ(Py_TYPE(cause.get())->tp_name, c.cause);
    }
}

// ---- PyShImport_IsInstance ---------------------------------------------------------

TEST(ImportIsInstance, AnswersAndLeavesTheTypeAsItWas) {
    // The function answers 1 or 0 for instance or not. It answers -1, with an error pending, when
    // the type cannot be found or when the found attribute is not a type; uuid.getnode is a
    // function, so the instance test raises TypeError. The count of uuid.UUID is checked around
    // each call, so the lookup must leave no reference behind.
    struct Case {
        const char* object;
        const char* module;
        const char* type;
        int expected;
        const char* error;  // the error's type when the answer is -1
    };
    const Case cases[] = {
        {"__import__('uuid').UUID(int=5)", "uuid", "UUID", 1, nullptr},
        {"5", "uuid", "UUID", 0, nullptr},
        {"__import__('decimal').Decimal(1)", "decimal", "Decimal", 1, nullptr},
        {"5", "no_such_module_here", "X", -1, "ImportError"},
        {"5", "uuid", "NoSuchType", -1, "ImportError"},
        {"5", "uuid", "getnode", -1, "TypeError"},  // not a type: the instance test raises
    };
    Ref uuid_type(pytest::eval("__import__('uuid').UUID"));
    ASSERT_TRUE(uuid_type);
    for (const Case& c : cases) {
        Ref object(pytest::eval(c.object));
        Ref name(PyUnicode_FromString(c.type));
        ASSERT_TRUE(object && name) << c.object;
        const Py_ssize_t type_count = Py_REFCNT(uuid_type.get());
        EXPECT_EQ(PyShImport_IsInstance(object.get(), c.module, name.get()), c.expected) << c.object << " " << c.type;
        EXPECT_EQ(Py_REFCNT(uuid_type.get()), type_count) << c.type;
        // Taking the error clears it, so each case starts with nothing pending.
        Ref error(pytest::take_error());
        if (c.error == nullptr) {
            EXPECT_FALSE(error) << c.type;
        } else {
            ASSERT_TRUE(error) << c.type;
            EXPECT_STREQ(Py_TYPE(error.get())->tp_name, c.error);
        }
    }
}
