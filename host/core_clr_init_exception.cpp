/*
 * Builds the whole message once, at construction, from the failure code, the domain name, the
 * executable path and each key/value property pair, so what() only returns stored text.
 */
#include "core_clr_init_exception.h"

#include <cstdio>

CoreClrInitException::CoreClrInitException(int32_t error_code, const char* exe_path, const char* domain_name,
                                           int property_count, const char** keys, const char** values) {
    char code[16];
    // The code is cast to unsigned, so -1 prints as ffffffff.
    std::snprintf(code, sizeof(code), "%x", static_cast<uint32_t>(error_code));
    message_ = std::string("coreclr_initialize failed (0x") + code + ")";
    message_ += std::string(" [<APP_DOMAIN_NAME>='") + domain_name + "',<HOST_EXE_PATH>='" + exe_path + "'";
    for (int i = 0; i < property_count; ++i) {
        message_ += std::string(",<") + keys[i] + ">='" + values[i] + "'";
    }
    message_ += "]";
}
