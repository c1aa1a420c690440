// The failure to create the default application domain.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

// Carries only the formatted text; the code and the properties are not kept apart.
class CoreClrInitException : public std::exception {
public:
    CoreClrInitException(int32_t error_code, const char* exe_path, const char* domain_name,
                         int property_count, const char** keys, const char** values);
    // The pointer stays valid for as long as the exception object lives.
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};
