/*
 * Formats one line naming the type, its assembly, the method and the failure code, printed in
 * decimal.
 */
#include "missing_method_error.h"

std::string missing_method_error_message(const char* assembly, const char* type_name, const char* method,
                                         int32_t error_code) {
    return std::string("While initializing the host for the '") + type_name + " (Assembly=" + assembly +
           ")' type, an error occurred - Method '" + method + "' not found (error=" + std::to_string(error_code) + ")";
}
