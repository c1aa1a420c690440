// The runtime host started with the debug flag, in a process of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host_environment.h"
#include "host_trace.h"
#include "temp_folder.h"

namespace {

TEST(HostEnvironment, DebugStartLoadsTheDebugWrapperAndKeepsTheFirstArguments) {
    ScopedEnv runtime("NETCORE_WRAPPER_NETCORE_DIR_ostrel", OSTREL_TEST_RUNTIME_ROOT);
    ScopedEnv assemblies("NETCORE_WRAPPER_ASSEMBLY_DIR_ostrel", OSTREL_TEST_ASSEMBLY_ROOT);
    ScopedEnv tracing("COREHOST_TRACE", "1");

    ::testing::internal::CaptureStdout();
    HostEnvironment& host = HostEnvironment::instance("", true, "ostrel", "pagora", nullptr, nullptr);
    const std::string trace_text = ::testing::internal::GetCapturedStdout();

    EXPECT_STREQ(host.get_libcoreclr_wrap_name(), "libostrel.embed.coreclrwrap.debug.so");
    // The runtime folder is still chosen by the release file name; the
    // assembly folders without a debug sub-folder are passed over.
    EXPECT_NE(trace_text.find("Loading: '" + host.runtime_folder() + "/libostrel.embed.coreclrwrap.debug.so'\r\n"),
              std::string::npos)
        << trace_text;
    EXPECT_EQ(host.assembly_search_path(), host.runtime_folder());
    EXPECT_TRUE(host.is_domain_ready());

    HostEnvironment& again = HostEnvironment::instance("other", false, "other", "other", "/elsewhere", "/elsewhere");
    EXPECT_EQ(&again, &host);
    EXPECT_STREQ(again.get_libcoreclr_wrap_name(), "libostrel.embed.coreclrwrap.debug.so");
    trace::g_enabled = false;  // keep the shutdown at exit quiet
}

}  // namespace
