// Owner of one dynamic-loader handle.
#pragma once

#include <string>

class DynamicLibrary {
public:
    DynamicLibrary() = default;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    DynamicLibrary(DynamicLibrary&& other) noexcept { *this = std::move(other); }
    // Frees the own handle, then takes the other's handle and first-load flag;
    // the own can-free flag stays.
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    ~DynamicLibrary() { free(); }

    // Throws std::runtime_error "DynamicLibrary::load" when the library can
    // neither be found loaded nor be loaded.
    static DynamicLibrary load(const std::string& path);
    static bool try_load(const std::string& path, DynamicLibrary& target);

    bool free();
    void set_can_free(bool can_free) { can_free_ = can_free; }
    bool is_first_load() const { return first_load_; }
    void* handle() const { return handle_; }

private:
    bool can_free_ = true;
    void* handle_ = nullptr;
    bool first_load_ = false;
};
