// Platform layer: environment, paths, folder listing and the dynamic loader.
// All paths are byte strings.
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

namespace pal {

using string_t = std::string;

// True when the variable is set and not empty. `value` receives the value when
// the variable is set (also when empty) and is cleared when it is not.
bool getenv(const char* name, string_t& value);

// The target of /proc/self/exe, or the empty string when it cannot be read.
string_t get_entry_point_exe();

// Everything before the last '/'; empty when there is none or when the only
// '/' is the first character.
string_t path_get_directory(const string_t& path);

void path_append(string_t& path, const string_t& part);

template <typename... Parts>
string_t build_path(string_t base, const Parts&... parts) {
    (path_append(base, string_t(parts)), ...);
    return base;
}

string_t join(const std::vector<string_t>& items, char separator);

// True when the path can be opened for reading (a folder opens too).
bool is_file_exists(const string_t& path);

// Base-10 reading with strtol's leniency, cut to its low 32 bits.
int to_int(const string_t& text);

void* load_library(const string_t& path);
// Opens the library only if it is already loaded in the process.
bool get_module(const string_t& path, void*& handle);
void* get_symbol(void* handle, const char* name);
void free_library(void* handle);

// Picks the highest netcore<major>.<minor> sub-folder of `root` that holds
// `library_name`; false (and `folder` untouched) when none does.
bool get_major_netcore_path(const string_t& root, const string_t& library_name, string_t& folder);

// Adds the assembly folders found under `root` to `folders`.
void get_app_folders(const string_t& root, bool debug, std::vector<string_t>& folders);

// Formats to standard output, then writes "\r\n".
void out_vprintf(const char* format, va_list args);

}  // namespace pal
