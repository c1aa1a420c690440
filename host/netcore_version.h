// The version a runtime folder named netcore<major>.<minor> stands for.
#pragma once

#include <cstdint>
#include <string>

// Ordered by major and then minor, comparing numbers rather than text, so 3.10 sorts after 3.9.
struct NetcoreVersion {
    int32_t major = 0;
    int32_t minor = 0;

    NetcoreVersion() = default;
    NetcoreVersion(int32_t major_, int32_t minor_) : major(major_), minor(minor_) {}

    bool operator<(const NetcoreVersion& other) const {
        return major != other.major ? major < other.major : minor < other.minor;
    }
};

// Folders compare by version alone, so two names with equal versions are equivalent when ordering.
struct NetcoreFolder {
    NetcoreVersion version;
    std::string name;

    bool operator<(const NetcoreFolder& other) const { return version < other.version; }
};
