// The PyInstaller hook-folder query, for a module registered under its
// definition the way the import registers a single-phase module.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "embedded_python.h"
#include "modules/py_pyinstaller_hook.h"

using pytest::Ref;

namespace {

// Both definitions use an m_size of -1, as a single-phase module does. SetUp registers only the
// root one with PyState_AddModule; the unloaded one is never added, so a query for it fails with
// the ImportError that ModuleNotLoaded checks.
PyModuleDef g_root_definition = {PyModuleDef_HEAD_INIT, "fake_root", nullptr, -1, nullptr};
PyModuleDef g_unloaded_definition = {PyModuleDef_HEAD_INIT, "fake_unloaded", nullptr, -1, nullptr};

const char* const k_packages[] = {"pagora", "solenx", "morvel", "dravik", "ulvasa", "kembro"};

PyObject* package_query(PyModuleDef* definition) {
    // The count 6 must match the length of k_packages. Each name gets its own folder under the
    // module's directory, with "__pyinstaller" as the last path part.
    return fn_get_pyinstaller_hook_dirs(definition, k_packages, 6, "__pyinstaller");
}

class HookDirs : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder the query reports comes from the directory of this module's __file__. So
        // "/opt/site/ostrel/pagora.cpython-312-x86_64-linux-gnu.so" gives "/opt/site/ostrel", and
        // the expected paths below are built from that.
        module_ = Ref(PyModule_Create(&g_root_definition));
        ASSERT_TRUE(module_);
        // The module must be registered under its definition before the query runs, because the
        // query finds the module through that definition.
        ASSERT_EQ(PyState_AddModule(module_.get(), &g_root_definition), 0);
        ASSERT_EQ(PyModule_AddStringConstant(module_.get(), "__file__",
                                             "/opt/site/ostrel/pagora.cpython-312-x86_64-linux-gnu.so"),
                  0);
    }
    void TearDown() override {
        // The registration is removed so that the next test's SetUp can add it again. PyErr_Clear
        // drops any error a failing query left pending.
        PyState_RemoveModule(&g_root_definition);
        PyErr_Clear();
        module_.reset();
    }

    // TearDown drops the references; a fixture's destructor is noexcept.
    ~HookDirs() noexcept override = default;

    Ref module_;
};

// The unchecked PyList_GET_* macros need a real list of str; tests call this only after checking
// the result.
std::vector<std::string> strings_of(PyObject* list) {
    std::vector<std::string> items;
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(list); ++i) {
        items.push_back(pytest::utf8(PyList_GET_ITEM(list, i)));
    }
    return items;
}

} // namespace

TEST_F(HookDirs, PackageQueryListsTheOwnFolderThenEachPackage) {
    Ref dirs(package_query(&g_root_definition));
    ASSERT_TRUE(dirs && PyList_CheckExact(dirs.get()));
    // The module's own folder comes first, then one folder per name, in the order of k_packages.
    const std::vector<std::string> expected = {
        "/opt/site/ostrel/__pyinstaller",        "/opt/site/ostrel/pagora/__pyinstaller",
        "/opt/site/ostrel/solenx/__pyinstaller", "/opt/site/ostrel/morvel/__pyinstaller",
        "/opt/site/ostrel/dravik/__pyinstaller", "/opt/site/ostrel/ulvasa/__pyinstaller",
        "/opt/site/ostrel/kembro/__pyinstaller",
    };
    EXPECT_EQ(strings_of(dirs.get()), expected);
}

TEST_F(HookDirs, NoNamesGiveTheOwnFolderOnly) {
    // A null name array with a count of 0 gives a one-item list: the module's folder joined with
    // the suffix given, here "hooks".
    Ref dirs(fn_get_pyinstaller_hook_dirs(&g_root_definition, nullptr, 0, "hooks"));
    ASSERT_TRUE(dirs);
    EXPECT_EQ(strings_of(dirs.get()), std::vector<std::string>{"/opt/site/ostrel/hooks"});
}

// Runs the package query and takes its error (null when it succeeded).
Ref failure_of_query(PyModuleDef* definition) {
    // A successful result is dropped here and null is returned. A failed query leaves a pending
    // error, and take_error hands it over.
    Ref dirs(package_query(definition));
    return Ref(dirs ? nullptr : pytest::take_error());
}

TEST_F(HookDirs, ModuleNotLoaded) {
    Ref error(failure_of_query(&g_unloaded_definition));
    ASSERT_TRUE(error);
    EXPECT_TRUE(PyErr_GivenExceptionMatches(error.get(), PyExc_ImportError));
    // The message names the m_name of the definition that was queried.
    EXPECT_EQ(pytest::str_of(error.get()), "The module fake_unloaded is not loaded; its hook folders are unknown.");
}

TEST_F(HookDirs, ModuleWithoutFileName) {
    // Without __file__ the folder cannot be derived; the query is expected to raise SystemError.
    ASSERT_EQ(PyObject_DelAttrString(module_.get(), "__file__"), 0);
    Ref error(failure_of_query(&g_root_definition));
    ASSERT_TRUE(error);
    EXPECT_TRUE(PyErr_GivenExceptionMatches(error.get(), PyExc_SystemError));
}

TEST_F(HookDirs, PathModuleNotImportable) {
    // Setting a sys.modules entry to None makes importing it raise ModuleNotFoundError. The old
    // entry is saved so it can be put back.
    ASSERT_TRUE(pytest::run("import sys\n"
                            "saved_os_path = sys.modules['os.path']\n"
                            "sys.modules['os.path'] = None\n"));
    Ref error(failure_of_query(&g_root_definition));
    // The entry is restored before any assertion, so a failing check cannot leave os.path
    // unimportable for later tests.
    ASSERT_TRUE(pytest::run("sys.modules['os.path'] = saved_os_path\n"
                            "del saved_os_path\n"));
    ASSERT_TRUE(error);
    EXPECT_TRUE(PyErr_GivenExceptionMatches(error.get(), PyExc_ImportError));
    EXPECT_EQ(pytest::str_of(error.get()),
              "Unable to import the specified module os.path. The module not found or errors occurred while "
              "initializing it.");
    // The ModuleNotFoundError from the import is chained as the cause of the ImportError the query
    // raises.
    Ref cause(PyException_GetCause(error.get()));
    ASSERT_TRUE(cause);
    EXPECT_TRUE(PyErr_GivenExceptionMatches(cause.get(), PyExc_ModuleNotFoundError));
}
