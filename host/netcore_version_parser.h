// Parsing of runtime folder names of the form netcore<major>.<minor>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "netcore_version.h"

// True for a non-empty text made of the characters 0 to 9 only.
bool cxxaw_isdigitstr(const std::string& text);

// The part of `text` from `start`, `count` clipped to what is left
// (std::string::npos meaning up to the end).
std::string cxxaw_substr(const std::string& text, std::size_t start, std::size_t count);

// True when `text` holds exactly one '.'; the parts before and after it.
bool split(const std::string& text, std::string& before, std::string& after);

// True for a non-empty run of ASCII digits that fits a signed 32-bit integer.
bool try_parse_int(const std::string& text, int32_t& value);

// True for names "netcore" + digits + "." + digits (case-sensitive).
bool try_parse(const std::string& folder_name, NetcoreVersion& version);
