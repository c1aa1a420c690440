/*
 * Tests the parsing of runtime folder names of the form "netcore<major>.<minor>". try_parse needs
 * the lowercase prefix, and split needs exactly one point in the rest. Each side must be a
 * nonempty run of decimal digits that fits int32 through try_parse_int. A refused name leaves the
 * output version as it was, and NetcoreVersion orders by major first, then by minor.
 */
#include <gtest/gtest.h>

#include <string>

#include "netcore_version_parser.h"

namespace {

struct NameCase {
    const char* name;
    bool accepted;
    int32_t major;
    int32_t minor;
};

class FolderNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(FolderNameTest, ParsesOnlyTheVersionedForm) {
    const NameCase& c = GetParam();
    // The -7 sentinel shows whether a refused name wrote anything into the version.
    NetcoreVersion version(-7, -7);
    EXPECT_EQ(try_parse(c.name, version), c.accepted) << c.name;
    if (c.accepted) {
        EXPECT_EQ(version.major, c.major);
        EXPECT_EQ(version.minor, c.minor);
    } else {
        EXPECT_EQ(version.major, -7) << "a refused name leaves the version untouched";
    }
}

// Leading zeros are allowed, so "netcore08.00" gives 8.0. A sign or space before the digits is
// refused. 99999999999 overflows int32 and is refused, while 2147483647, the int32 maximum, is
// still accepted.
INSTANTIATE_TEST_SUITE_P(Names, FolderNameTest,
                         ::testing::Values(NameCase{"netcore8.0", true, 8, 0}, NameCase{"netcore10.12", true, 10, 12},
                                           NameCase{"netcore08.00", true, 8, 0},
                                           NameCase{"netcore0.0", true, 0, 0}, NameCase{"netcore8", false},
                                           NameCase{"netcore8.0.1", false}, NameCase{"netcore8.x", false},
                                           NameCase{"netcore.0", false}, NameCase{"netcore8.", false},
                                           NameCase{"NetCore8.0", false}, NameCase{"netcore-8.0", false},
                                           NameCase{"netcore+8.0", false}, NameCase{"netcore 8.0", false},
                                           NameCase{"netcore", false}, NameCase{"", false},
                                           NameCase{"netcore99999999999.0", false},
                                           NameCase{"netcore2147483647.1", true, 2147483647, 1}));

TEST(NetcoreVersion, OrdersByMajorThenMinor) {
    EXPECT_TRUE(NetcoreVersion(9, 9) < NetcoreVersion(10, 0));
    EXPECT_TRUE(NetcoreVersion(8, 0) < NetcoreVersion(8, 1));
    EXPECT_FALSE(NetcoreVersion(8, 1) < NetcoreVersion(8, 1));
    EXPECT_FALSE(NetcoreVersion(10, 0) < NetcoreVersion(9, 9));
}

TEST(NameHelpers, SplitNeedsExactlyOnePoint) {
    std::string before = "x", after = "y";
    EXPECT_TRUE(split("8.0", before, after));
    EXPECT_EQ(before, "8");
    EXPECT_EQ(after, "0");
    // split itself accepts two empty sides; it is the digit check that refuses names like
    // "netcore.0" and "netcore8.".
    EXPECT_TRUE(split(".", before, after));
    EXPECT_EQ(before, "");
    EXPECT_EQ(after, "");
    EXPECT_FALSE(split("80", before, after));
    EXPECT_FALSE(split("8.0.1", before, after));
}

TEST(NameHelpers, DigitsAndSubstrings) {
    EXPECT_TRUE(cxxaw_isdigitstr("0123"));
    EXPECT_FALSE(cxxaw_isdigitstr(""));
    EXPECT_FALSE(cxxaw_isdigitstr("-1"));
    EXPECT_FALSE(cxxaw_isdigitstr(" 1"));
    // cxxaw_substr clamps instead of throwing: a length past the end takes the rest, and a start
    // past the end gives an empty string.
    EXPECT_EQ(cxxaw_substr("netcore8.0", 7, std::string::npos), "8.0");
    EXPECT_EQ(cxxaw_substr("abc", 1, 99), "bc");
    EXPECT_EQ(cxxaw_substr("abc", 5, 1), "");
    int32_t value = 5;
    EXPECT_FALSE(try_parse_int("", value));
    // A sign is not a digit, so "+1" is refused.
    EXPECT_FALSE(try_parse_int("+1", value));
    // Leading zeros are read as decimal: "007" gives 7.
    EXPECT_TRUE(try_parse_int("007", value));
    EXPECT_EQ(value, 7);
}

}  // namespace
