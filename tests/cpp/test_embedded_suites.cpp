// Runs the Python unittest suites of tests/embedded inside this process, next
// to the real runtime, one GoogleTest case per suite file. The suites reach
// managed test objects through the "_probe" module; they run with the
// runtime's own Python-side code linked into this binary, before any API type
// exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "clr_test_runtime.h"
#include "temp_folder.h"
#include "probe_module.h"
#include "modules/py_wrpgen_module.h"

namespace {

std::vector<std::string> suite_names(const std::string& folder = OSTREL_TEST_EMBEDDED_DIR) {
    std::vector<std::string> names;
    if (!std::filesystem::is_directory(folder)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".py" && name.rfind("test_", 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Runs the suite of the folder with unittest; the text of its report when it
// fails, ran no test, or skipped every test it has (a suite that checks
// nothing does not pass).
std::string run_suite(const std::string& name, const std::string& folder = OSTREL_TEST_EMBEDDED_DIR) {
    const std::string code = "import sys, io, unittest\n"
                             "if sys.path[0] != '" + folder + "':\n"
                             "    sys.path.insert(0, '" + folder + "')\n"
                             "class _CountingResult(unittest.TextTestResult):\n"
                             "    checked = 0\n"
                             "    def addSuccess(self, test):\n"
                             "        super().addSuccess(test)\n"
                             "        self.checked += 1\n"
                             "    def addExpectedFailure(self, test, err):\n"
                             "        super().addExpectedFailure(test, err)\n"
                             "        self.checked += 1\n"
                             "_stream = io.StringIO()\n"
                             "_suite = unittest.defaultTestLoader.loadTestsFromName('" + name + "')\n"
                             "_result = unittest.TextTestRunner(stream=_stream, verbosity=2, resultclass=_CountingResult)"
                             ".run(_suite)\n"
                             "_all_skipped = _result.wasSuccessful() and not _result.checked and bool(_result.skipped)\n"
                             "_report = '' if _result.wasSuccessful() and _result.checked \\\n"
                             "    else _stream.getvalue() + ('every test of the suite was skipped\\n' if _all_skipped else '')\n";
    if (!pytest::run(code.c_str())) return "the suite could not run: " + pytest::str_of(pytest::Ref(pytest::take_error()).get());
    pytest::Ref report(pytest::eval("_report or ''"));
    return pytest::utf8(report.get());
}

class EmbeddedSuite : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() {
        clrtest::start_runtime();
        // The adapter types live in _wrpgen._interop: building it readies them.
        pytest::Ref interop(wrpPye_mlit_FFFFFFFF_interop_wrappers());
        ASSERT_TRUE(interop) << pytest::str_of(pytest::Ref(pytest::take_error()).get());
        PyDict_SetItemString(PyImport_GetModuleDict(), "_interop", interop.get());
        pytest::Ref probe(probe_module());
        ASSERT_TRUE(probe);
    }
};

TEST_P(EmbeddedSuite, Passes) {
    const std::string report = run_suite(GetParam());
    EXPECT_EQ(report, "") << report;
}

TEST(EmbeddedSuites, TheFolderHoldsSuites) { EXPECT_FALSE(suite_names().empty()) << OSTREL_TEST_EMBEDDED_DIR; }

// The runner itself, over suites written for the purpose.
TEST(EmbeddedSuiteRunner, PassesOnlySuitesThatRanAndPassedSomething) {
    TempFolder folder;
    const struct {
        const char* name;
        const char* body;
        bool passes;
    } cases[] = {
        {"test_runner_case_passing", "    def test_a(self):\n        pass\n"
                                     "    @unittest.skip('not here')\n    def test_b(self):\n        pass\n", true},
        {"test_runner_case_all_skipped", "    @unittest.skip('not here')\n    def test_a(self):\n        pass\n"
                                         "    def test_b(self):\n        self.skipTest('nor here')\n", false},
        {"test_runner_case_failing", "    def test_a(self):\n        self.fail('wrong')\n", false},
        {"test_runner_case_empty", "    pass\n", false},
    };
    for (const auto& c : cases) {
        std::ofstream(folder.path() + "/" + c.name + ".py")
            << "import unittest\n\nclass Case(unittest.TestCase):\n" << c.body;
    }
    for (const auto& c : cases) {
        const std::string report = run_suite(c.name, folder.path());
        EXPECT_EQ(report.empty(), c.passes) << c.name << ": " << report;
    }
    EXPECT_NE(run_suite("test_runner_case_all_skipped", folder.path()).find("every test of the suite was skipped"),
              std::string::npos);
    ASSERT_TRUE(pytest::run("import sys\nsys.path.remove(sys.path[0])\n"));
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EmbeddedSuite);
INSTANTIATE_TEST_SUITE_P(Suites, EmbeddedSuite, ::testing::ValuesIn(suite_names()),
                         [](const auto& info) { return info.param; });

}  // namespace
