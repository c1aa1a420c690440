/*
 * Reads the test switches from the environment, where unset and empty variables alike count as
 * absent. value_for joins prefix and short name into one variable name, and list_contains compares
 * an item with each comma-separated entry exactly.
 */
#include "sibling_switches.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sibling_switches {

const char* value(const char* variable) {
    const char* text = std::getenv(variable);
    return (text != nullptr && *text != '\0') ? text : nullptr;
}

const char* value_for(const char* prefix, const char* short_name) {
    char variable[128];
    const int length = std::snprintf(variable, sizeof variable, "%s%s", prefix, short_name);
    // A joined name too long for the 128-byte buffer counts as an absent switch rather than being
    // looked up truncated.
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof variable) return nullptr;
    return value(variable);
}

bool list_contains(const char* variable, const char* item) {
    const char* entry = value(variable);
    if (entry == nullptr) return false;
    const std::size_t item_length = std::strlen(item);
    while (true) {
        const char* comma = std::strchr(entry, ',');
        const std::size_t entry_length = comma != nullptr ? static_cast<std::size_t>(comma - entry) : std::strlen(entry);
        // Lengths must match too, so "sol" never matches the entry "solenx".
        if (entry_length == item_length && std::strncmp(entry, item, item_length) == 0) return true;
        if (comma == nullptr) return false;
        entry = comma + 1;
    }
}

}  // namespace sibling_switches
