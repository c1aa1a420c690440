// Runs the Python unittest suites of tests/embedded inside this process, next
// to the real runtime, one GoogleTest case per suite file. The suites reach
// managed test objects through the "_probe" module; they run with the
// runtime's own Python-side code linked into this binary, before any API type
// exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "clr_test_runtime.h"
#include "probe_module.h"
#include "modules/py_wrpgen_module.h"

namespace {

std::vector<std::string> suite_names() {
    std::vector<std::string> names;
    if (!std::filesystem::is_directory(OSTREL_TEST_EMBEDDED_DIR)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(OSTREL_TEST_EMBEDDED_DIR)) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".py" && name.rfind("test_", 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Runs the suite with unittest; the text of its report when it fails.
std::string run_suite(const std::string& name) {
    const std::string code = "import sys, io, unittest\n"
                             "sys.path.insert(0, " "'" OSTREL_TEST_EMBEDDED_DIR "')\n"
                             "_stream = io.StringIO()\n"
                             "_suite = unittest.defaultTestLoader.loadTestsFromName('" + name + "')\n"
                             "_result = unittest.TextTestRunner(stream=_stream, verbosity=2).run(_suite)\n"
                             "_report = '' if _result.wasSuccessful() and _result.testsRun else _stream.getvalue()\n";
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

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EmbeddedSuite);
INSTANTIATE_TEST_SUITE_P(Suites, EmbeddedSuite, ::testing::ValuesIn(suite_names()),
                         [](const auto& info) { return info.param; });

}  // namespace
