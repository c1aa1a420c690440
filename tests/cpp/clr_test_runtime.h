// Starts the real runtime for a test binary (once) and binds the managed
// stand-in's test fixture, which hands out managed objects before any API
// type exists.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "modules/clr_host_start.h"
#include "embedded_python.h"
#include "host_environment.h"

namespace clrtest {

constexpr const char* kAssembly = "WrpInterop.Ostrel.Pagora";

struct ObjectFixture {
    void* (*new_sample)(const char* name) = nullptr;
    void* (*new_faulty)() = nullptr;
    void* (*new_disposable)() = nullptr;
    int32_t (*tracked_dispose_count)() = nullptr;
    void* (*new_point)(int32_t x, int32_t y) = nullptr;
    int32_t (*live_handle_count)() = nullptr;
    void (*throw_through_callback)() = nullptr;
    int64_t (*type_id_of)(void* handle) = nullptr;
    void* (*new_unregistered)() = nullptr;
    void* (*new_fixed_hash)(int32_t hash) = nullptr;
    void* (*new_py_backed)(PyObject* sequence) = nullptr;
};

// Binds one static entry point of the stand-in assembly into `slot`.
template <typename Fn>
void bind(const char* type_name, const char* method, Fn& slot) {
    ASSERT_EQ(HostEnvironment::instance().try_create_delegate(kAssembly, type_name, method,
                                                              reinterpret_cast<void**>(&slot)),
              0)
        << type_name << "." << method;
}

// The journal file of this process, named before the runtime starts.
inline const std::string& journal_path() {
    static const std::string path = std::string(::testing::TempDir()) + "ostrel-journal-" +
                                    std::to_string(::getpid()) + ".txt";
    return path;
}

// Starts the runtime with the built layout and the journal switched on, and
// binds the object fixture. Safe to call from every test suite of a binary.
inline ObjectFixture& start_runtime() {
    static ObjectFixture fixture;
    static bool started = false;
    if (!started) {
        ::setenv("NETCORE_WRAPPER_NETCORE_DIR_ostrel", OSTREL_TEST_RUNTIME_ROOT, 0);
        ::setenv("NETCORE_WRAPPER_ASSEMBLY_DIR_ostrel", OSTREL_TEST_ASSEMBLY_ROOT, 0);
        // A journal left by an earlier process of the same id would count in this one's.
        std::remove(journal_path().c_str());
        std::atexit([] { std::remove(journal_path().c_str()); });
        ::setenv("OSTREL_TEST_JOURNAL", journal_path().c_str(), 1);
        EXPECT_EQ(initialize_clr_host("", kAssembly, false, "ostrel", "pagora"), 0);
        const char* type = "Ostrel.StandIn.Testing.ObjectFixture";
        bind(type, "NewSample", fixture.new_sample);
        bind(type, "NewFaulty", fixture.new_faulty);
        bind(type, "NewDisposable", fixture.new_disposable);
        bind(type, "TrackedDisposeCount", fixture.tracked_dispose_count);
        bind(type, "NewPoint", fixture.new_point);
        bind(type, "LiveHandleCount", fixture.live_handle_count);
        bind(type, "ThrowThroughCallback", fixture.throw_through_callback);
        bind(type, "TypeIdOf", fixture.type_id_of);
        bind(type, "NewUnregistered", fixture.new_unregistered);
        bind(type, "NewFixedHash", fixture.new_fixed_hash);
        bind(type, "NewPyBacked", fixture.new_py_backed);
        started = true;
    }
    return fixture;
}

}  // namespace clrtest
