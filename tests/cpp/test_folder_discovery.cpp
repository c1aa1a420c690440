/*
 * Checks the helpers that locate the runtime folder and build the assembly search path. Each test
 * lays out a temporary tree with TempFolder and sets or unsets the environment variables with
 * ScopedEnv; nullptr unsets a variable. The variable names end in the suffix that is passed to the
 * resolve functions. pal::get_major_netcore_path picks among netcore<major>.<minor> folders, and
 * pal::get_app_folders and HostEnvironment::complete_app_folders build the list that
 * resolve_assembly_search_path joins with ':'.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host_environment.h"
#include "pal.h"
#include "temp_folder.h"

namespace {

constexpr const char* kWrapper = "libostrel.embed.coreclrwrap.so";
constexpr const char* kRuntimeVar = "NETCORE_WRAPPER_NETCORE_DIR_ostrel";
constexpr const char* kAssemblyVar = "NETCORE_WRAPPER_ASSEMBLY_DIR_ostrel";

// netcore6.0 and netcore8.0 hold no wrapper, so 7.1 wins even though 8.0 is higher. found is
// overwritten, and a trailing '/' on the root is not doubled.
TEST(RuntimeFolderScan, PicksTheHighestVersionThatHoldsTheWrapper) {
    TempFolder root;
    root.folder("netcore6.0");
    root.folder("netcore8.0");
    root.file(std::string("netcore7.1/") + kWrapper);
    std::string found = "untouched";
    ASSERT_TRUE(pal::get_major_netcore_path(root.path(), kWrapper, found));
    EXPECT_EQ(found, root.path() + "/netcore7.1");
    ASSERT_TRUE(pal::get_major_netcore_path(root.path() + "/", kWrapper, found));
    EXPECT_EQ(found, root.path() + "/netcore7.1") << "a root ending in '/' gets no second '/'";
}

// A string comparison would rank 9.9 above 10.0; only a numeric one picks netcore10.0.
TEST(RuntimeFolderScan, ComparesVersionsNumerically) {
    TempFolder root;
    root.file(std::string("netcore9.9/") + kWrapper);
    root.file(std::string("netcore10.0/") + kWrapper);
    std::string found;
    ASSERT_TRUE(pal::get_major_netcore_path(root.path(), kWrapper, found));
    EXPECT_EQ(found, root.path() + "/netcore10.0");
}

// Each candidate fails: names not exactly netcore<major>.<minor>, a wrong case, a plain file, and
// a symlink to a folder that does hold the wrapper. On failure, found keeps its old value, and a
// missing root also returns false.
TEST(RuntimeFolderScan, PassesOverMalformedNamesFilesAndLinks) {
    TempFolder root;
    for (const char* name : {"netcore8", "netcore8.0.1", "netcore8.x", "netcore.0", "netcore8.", "NetCore8.0",
                             "netcore-8.0", "netcore99999999999.0"}) {
        root.file(std::string(name) + "/" + kWrapper);
    }
    root.file("netcore9.0");  // a plain file
    const std::string real = root.file(std::string("real/") + kWrapper);
    std::filesystem::create_directory_symlink(root.path() + "/real", root.path() + "/netcore11.0");
    std::string found = "untouched";
    EXPECT_FALSE(pal::get_major_netcore_path(root.path(), kWrapper, found));
    EXPECT_EQ(found, "untouched");
    EXPECT_FALSE(pal::get_major_netcore_path(root.path() + "/missing", kWrapper, found));
}

// The executable's folder is used when the variable names a folder with no match, a missing
// folder, or is empty. An executable in / gives "". An explicit folder is returned without being
// scanned.
TEST(RuntimeFolder, FallsBackToTheExecutableFolder) {
    TempFolder root;
    root.folder("netcore8.0");  // holds no wrapper
    const std::string exe = "/usr/bin/python3";
    {
        ScopedEnv env(kRuntimeVar, root.path().c_str());
        EXPECT_EQ(resolve_runtime_folder(nullptr, "ostrel", exe), "/usr/bin");
    }
    {
        ScopedEnv env(kRuntimeVar, (root.path() + "/does-not-exist").c_str());
        EXPECT_EQ(resolve_runtime_folder(nullptr, "ostrel", exe), "/usr/bin");
    }
    {
        ScopedEnv env(kRuntimeVar, "");
        EXPECT_EQ(resolve_runtime_folder(nullptr, "ostrel", exe), "/usr/bin");
    }
    {
        ScopedEnv env(kRuntimeVar, nullptr);
        EXPECT_EQ(resolve_runtime_folder(nullptr, "ostrel", "/python3"), "") << "an executable in / has no folder";
        EXPECT_EQ(resolve_runtime_folder("/given", "ostrel", exe), "/given") << "an explicit folder is not tested";
    }
}

// Only the variable whose suffix matches is read. With the ostrel variable unset, ostrel falls
// back to the executable folder.
TEST(RuntimeFolder, UsesTheVariableNamedByTheSuffix) {
    TempFolder root;
    root.file(std::string("netcore8.0/") + kWrapper);
    ScopedEnv env("NETCORE_WRAPPER_NETCORE_DIR_other", root.path().c_str());
    ScopedEnv unset(kRuntimeVar, nullptr);
    EXPECT_EQ(resolve_runtime_folder(nullptr, "other", "/usr/bin/python3"), root.path() + "/netcore8.0");
    EXPECT_EQ(resolve_runtime_folder(nullptr, "ostrel", "/usr/bin/python3"), "/usr/bin");
}

// The expectation is derived from this file system's own listing. Non-symlink directories appear
// in reverse listing order, solenx is moved to the end, and the plain file is left out. The
// runtime folder is appended last.
TEST(AssemblySearchPath, ReversesTheListingAndPutsSolenxLast) {
    TempFolder root;
    for (const char* name : {"a", "solenx", "b", "c"}) root.folder(name);
    root.file("plain-file");

    // A file system lists in an order of its own: state the rule against it.
    std::vector<std::string> listing;
    for (const auto& entry : std::filesystem::directory_iterator(root.path())) {
        if (entry.is_directory() && !entry.is_symlink()) listing.push_back(entry.path().filename().string());
    }
    std::vector<std::string> expected;
    for (const auto& name : listing) {
        if (name != "solenx") expected.insert(expected.begin(), root.path() + "/" + name);
    }
    expected.push_back(root.path() + "/solenx");
    std::vector<std::string> found;
    pal::get_app_folders(root.path(), false, found);
    EXPECT_EQ(found, expected);

    ScopedEnv env(kAssemblyVar, root.path().c_str());
    std::vector<std::string> with_runtime = expected;
    with_runtime.push_back("/rt");
    EXPECT_EQ(resolve_assembly_search_path(nullptr, "ostrel", false, "/usr/bin/python3", "/rt"),
              pal::join(with_runtime, ':'));
}

// In debug mode, only folders with a debug entry remain, and the path used is that debug
// subfolder; a, c and solenx drop out.
TEST(AssemblySearchPath, DebugKeepsOnlyFoldersWithADebugEntry) {
    TempFolder root;
    for (const char* name : {"a", "solenx", "c"}) root.folder(name);
    root.folder("b/debug");
    ScopedEnv env(kAssemblyVar, root.path().c_str());
    EXPECT_EQ(resolve_assembly_search_path(nullptr, "ostrel", true, "/usr/bin/python3", "/rt"),
              root.path() + "/b/debug:/rt");
}

// With the variable unset, the executable's folder comes first and the runtime folder follows
// unless it is the same folder. A variable naming a missing folder leaves only the runtime folder,
// with no executable fallback.
TEST(AssemblySearchPath, FallBacks) {
    {
        ScopedEnv env(kAssemblyVar, nullptr);
        EXPECT_EQ(resolve_assembly_search_path(nullptr, "ostrel", false, "/usr/bin/python3", "/usr/bin"), "/usr/bin")
            << "the runtime folder is not repeated";
        EXPECT_EQ(resolve_assembly_search_path(nullptr, "ostrel", false, "/usr/bin/python3", "/rt"), "/usr/bin:/rt");
        EXPECT_EQ(resolve_assembly_search_path("/given", "ostrel", false, "/usr/bin/python3", "/rt"), "/given:/rt");
    }
    {
        ScopedEnv env(kAssemblyVar, "/does/not/exist");
        EXPECT_EQ(resolve_assembly_search_path(nullptr, "ostrel", false, "/usr/bin/python3", "/rt"), "/rt");
    }
}

TEST(AssemblySearchPath, KeepsRepeatsOtherThanTheRuntimeFolder) {
    std::vector<std::string> folders{"/a", "/a"};
    // "/a" is already present, so the runtime folder is not added again, and the existing repeat
    // is kept.
    HostEnvironment::complete_app_folders(folders, "/a");
    EXPECT_EQ(pal::join(folders, ':'), "/a:/a");
    std::vector<std::string> empty;
    EXPECT_EQ(pal::join(empty, ':'), "");
}

TEST(PathHelpers, DirectoryAppendAndBuild) {
    EXPECT_EQ(pal::path_get_directory("/usr/bin/python3"), "/usr/bin");
    EXPECT_EQ(pal::path_get_directory("/python3"), "");
    EXPECT_EQ(pal::path_get_directory("python3"), "");
    EXPECT_EQ(pal::build_path("", "libcoreclr.so"), "libcoreclr.so");
    EXPECT_EQ(pal::build_path("/rt", "libcoreclr.so"), "/rt/libcoreclr.so");
    std::string value = "stale";
    ScopedEnv unset("OSTREL_TEST_UNSET_VARIABLE", nullptr);
    // An unset variable returns false and clears value to "".
    EXPECT_FALSE(pal::getenv("OSTREL_TEST_UNSET_VARIABLE", value));
    EXPECT_EQ(value, "");
    ScopedEnv empty("OSTREL_TEST_EMPTY_VARIABLE", "");
    // An empty variable also counts as absent.
    EXPECT_FALSE(pal::getenv("OSTREL_TEST_EMPTY_VARIABLE", value));
}

TEST(PathHelpers, ExecutablePathIsThisProcess) {
    const std::string exe = pal::get_entry_point_exe();
    // Holds only while the test binary keeps this file name.
    EXPECT_EQ(std::filesystem::path(exe).filename(), "test_folder_discovery");
}

}  // namespace
