/*
 * Checks the two error texts the host builds. The first is the failure message of a runtime start,
 * which lists the failing code, the domain name, the host executable and then each property pair
 * in order. The second is the message for a method not found on a managed type.
 */
#include <gtest/gtest.h>

#include <string>

#include "core_clr_init_exception.h"
#include "missing_method_error.h"

namespace {

// The five keys pair by index with kValues, and the tests below pass all five with a count of 5.
const char* kKeys[] = {"TRUSTED_PLATFORM_ASSEMBLIES", "APP_PATHS", "APP_NI_PATHS", "NATIVE_DLL_SEARCH_DIRECTORIES",
                       "AppDomainCompatSwitch"};
const char* kValues[] = {"", "/a:/rt", "/a:/rt", "/a:/rt", "UseLatestBehaviorWhenTFMNotSpecified"};

TEST(CoreClrInitException, ListsCodeDomainExecutableAndProperties) {
    // The int code -1 appears as 0xffffffff, its 32 bits written as unsigned hex.
    CoreClrInitException failure(-1, "/usr/bin/python3", "OstrelCLRHostDomain", 5, kKeys, kValues);
    EXPECT_STREQ(failure.what(),
                 "coreclr_initialize failed (0xffffffff) [<APP_DOMAIN_NAME>='OstrelCLRHostDomain',"
                 "<HOST_EXE_PATH>='/usr/bin/python3',<TRUSTED_PLATFORM_ASSEMBLIES>='',<APP_PATHS>='/a:/rt',"
                 "<APP_NI_PATHS>='/a:/rt',<NATIVE_DLL_SEARCH_DIRECTORIES>='/a:/rt',"
                 "<AppDomainCompatSwitch>='UseLatestBehaviorWhenTFMNotSpecified']");
}

TEST(CoreClrInitException, WritesTheCodeInLowercaseHexWithoutLeadingZeros) {
    // With a count of 0 and null arrays, the message ends right after the host executable entry.
    CoreClrInitException failure(0x80004005, "", "D", 0, nullptr, nullptr);
    EXPECT_STREQ(failure.what(), "coreclr_initialize failed (0x80004005) [<APP_DOMAIN_NAME>='D',<HOST_EXE_PATH>='']");
    CoreClrInitException small(0xab, "x", "D", 0, nullptr, nullptr);
    // rfind at position 0 checks only the prefix, showing that 0xab gets no zero padding up to
    // eight digits.
    EXPECT_EQ(std::string(small.what()).rfind("coreclr_initialize failed (0xab) ", 0), 0u);
}

TEST(MissingMethodErrorMessage, NamesTypeAssemblyMethodAndSignedCode) {
    EXPECT_EQ(missing_method_error_message("WrpInterop.Ostrel.Pagora", "Ostrel.WrpGen.Interop.ObjectHost", "Dispose", -1),
              "While initializing the host for the 'Ostrel.WrpGen.Interop.ObjectHost (Assembly=WrpInterop.Ostrel.Pagora)'"
              " type, an error occurred - Method 'Dispose' not found (error=-1)");
    // Here the code is written as signed decimal, unlike the hex in the runtime start message.
    EXPECT_EQ(missing_method_error_message("A", "T", "M", -2146233054),
              "While initializing the host for the 'T (Assembly=A)' type, an error occurred - Method 'M' not found "
              "(error=-2146233054)");
}

}  // namespace
