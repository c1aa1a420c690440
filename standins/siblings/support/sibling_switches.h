// Test switches of the sibling stand-ins: environment variables, read at
// module initialisation, that make a stand-in misbehave on purpose so that
// the failure paths of the modules importing it can be exercised.
//
//   OSTREL_TEST_SIBLING_VERSION_<name>=a.b.c.d     reported VERSION
//   OSTREL_TEST_SIBLING_THRESHOLD_<name>=a.b.c.d   reported _BACKWARD_COMPATIBILITY_THRESHOLD
//   OSTREL_TEST_SIBLING_BAD_VERSION_TYPE_<name>=1  VERSION is a plain str
//   OSTREL_TEST_SIBLING_MISSING_CAPSULES=<full capsule name>,...   capsules not created
//   OSTREL_TEST_SIBLING_FAIL_IMPORT=<name>,...     the module's initialisation raises ImportError
//
// <name> is the module's short name (solenx, morvel, ...). Unset and empty
// variables count as absent.
#pragma once

#include <cstddef>

namespace sibling_switches {

// The value of a switch, or null when it is unset or empty.
const char* value(const char* variable);

// The value of the switch named prefix + short_name; null as above.
const char* value_for(const char* prefix, const char* short_name);

// True when item is one of the comma-separated entries of the switch.
bool list_contains(const char* variable, const char* item);

}  // namespace sibling_switches
