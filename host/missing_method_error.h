// The text every binding reports when a managed entry point cannot be bound.
#pragma once

#include <cstdint>
#include <string>

std::string missing_method_error_message(const char* assembly, const char* type_name, const char* method,
                                         int32_t error_code);
