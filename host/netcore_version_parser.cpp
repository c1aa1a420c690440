/*
 * Recognises runtime folder names of the form netcore<major>.<minor>. try_parse checks the prefix,
 * splits the rest at its single dot and parses both halves as 32-bit decimals. It fills the
 * version only when every step succeeds.
 */
#include "netcore_version_parser.h"

#include <charconv>

namespace {
constexpr const char kPrefix[] = "netcore";
constexpr std::size_t kPrefixLength = sizeof(kPrefix) - 1;
}  // namespace

bool cxxaw_isdigitstr(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::string cxxaw_substr(const std::string& text, std::size_t start, std::size_t count) {
    // Avoids substr's throw for a start past the end; such a start gives empty text.
    if (start >= text.size()) return {};
    return text.substr(start, count);
}

bool split(const std::string& text, std::string& before, std::string& after) {
    const std::size_t point = text.find('.');
    // Rejects text with no dot or a second dot, so "3.1.2" fails. "3." splits into "3" and an
    // empty text, which try_parse_int then rejects.
    if (point == std::string::npos || text.find('.', point + 1) != std::string::npos) return false;
    before = cxxaw_substr(text, 0, point);
    after = cxxaw_substr(text, point + 1, std::string::npos);
    return true;
}

bool try_parse_int(const std::string& text, int32_t& value) {
    if (!cxxaw_isdigitstr(text)) return false;
    int32_t parsed = 0;
    // After the digit check from_chars sees no sign, and leading zeros pass: "007" gives 7.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed, 10);
    // A number too large for 32 bits is not a version: the name is passed over.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

bool try_parse(const std::string& folder_name, NetcoreVersion& version) {
    // A name shorter than the prefix fails here. "netcore" alone passes but leaves an empty rest
    // that split rejects.
    if (folder_name.compare(0, kPrefixLength, kPrefix) != 0) return false;
    std::string major_text, minor_text;
    if (!split(cxxaw_substr(folder_name, kPrefixLength, std::string::npos), major_text, minor_text)) return false;
    int32_t major = 0, minor = 0;
    if (!try_parse_int(major_text, major) || !try_parse_int(minor_text, minor)) return false;
    // For example, "netcore6.0" gives 6 and 0; on any failure, version is left untouched.
    version = NetcoreVersion(major, minor);
    return true;
}
