/*
 * Owns one dynamic-loader handle. try_load first reuses a module already in the process, otherwise
 * loads it and marks it as a first load. free releases the handle only while freeing is allowed,
 * and move assignment hands the handle over so that one owner holds it.
 */
#include "dynamic_library.h"

#include <stdexcept>

#include "host_trace.h"
#include "pal.h"

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
    if (this != &other) {
        free();
        handle_ = other.handle_;
        first_load_ = other.first_load_;
        other.handle_ = nullptr;
    }
    return *this;
}

DynamicLibrary DynamicLibrary::load(const std::string& path) {
    DynamicLibrary library;
    if (!try_load(path, library)) throw std::runtime_error("DynamicLibrary::load");
    return library;
}

bool DynamicLibrary::try_load(const std::string& path, DynamicLibrary& target) {
    target.free();
    trace::info("Try get module...");
    void* handle = nullptr;
    if (pal::get_module(path, handle)) {
        target.handle_ = handle;
        trace::info("Using existed module...");
        return true;
    }
    trace::info("No existed module...");
    handle = pal::load_library(path);
    if (handle == nullptr) {
        trace::info("No module...");
        trace::verbose("No: '%s'", path.c_str());
        return false;
    }
    target.handle_ = handle;
    target.first_load_ = true;
    return true;
}

bool DynamicLibrary::free() {
    // Returns false only when there was no handle. With freeing off, the handle is kept but true
    // is still returned.
    if (handle_ == nullptr) return false;
    if (can_free_) {
        pal::free_library(handle_);
        handle_ = nullptr;
    }
    return true;
}
