// Support for tests that send converted values through the echo entry points
// of the stand-in's ValueFixture: binding them and reading what the managed
// side wrote to the journal.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "clr_test_runtime.h"

namespace valueecho {

constexpr const char* kValueFixture = "Ostrel.StandIn.Testing.ValueFixture";

// Starts the runtime (once per process) and binds one ValueFixture entry point.
template <typename Fn>
void bind(const char* method, Fn& slot) {
    clrtest::start_runtime();
    clrtest::bind(kValueFixture, method, slot);
}

// The rest of the last journal line that starts with "ValueFixture.<entry> ",
// such as "value=1.500 scale=3"; empty when there is none.
inline std::string last_entry(const std::string& entry) {
    const std::string prefix = "ValueFixture." + entry + " ";
    std::ifstream journal(clrtest::journal_path());
    std::string last;
    for (std::string line; std::getline(journal, line);) {
        if (line.rfind(prefix, 0) == 0) last = line.substr(prefix.size());
    }
    return last;
}

} // namespace valueecho
