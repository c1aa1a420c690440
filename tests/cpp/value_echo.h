// Helpers of the tests that run values through the echo entry points of the
// stand-in's Ostrel.StandIn.Testing.ValueFixture: binding them (with the
// runtime started, see clr_test_runtime.h) and reading what the managed side
// wrote to the journal.
#pragma once

#include <string>

#include "clr_test_runtime.h"
#include "test_support.h"

namespace echo {

constexpr const char* kValueFixture = "Ostrel.StandIn.Testing.ValueFixture";

// Starts the runtime (once per process) and binds one ValueFixture entry point into `slot`.
template <typename Fn>
void bind(const char* method, Fn& slot) {
    clrtest::start_runtime();
    clrtest::bind(kValueFixture, method, slot);
}

// The rest of the last journal line that starts with "ValueFixture.<entry> ",
// such as "value=1.500 scale=3"; empty when there is none.
inline std::string last_entry(const std::string& entry) {
    const std::string prefix = "ValueFixture." + entry + " ";
    const std::string line = support::last_journal_line(prefix);
    return line.empty() ? line : line.substr(prefix.size());
}

} // namespace echo
