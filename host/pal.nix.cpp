/*
 * Implements the platform layer on POSIX systems: environment lookup, path helpers, file probing,
 * the dlopen loader and two folder scans. Both scans share one listing helper that reports
 * sub-folders by name. get_major_netcore_path keeps the names that parse as netcore versions,
 * sorts them and tries them from the highest down. get_app_folders builds the ordered list of
 * assembly folders.
 */
#include "pal.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "netcore_version_parser.h"

namespace pal {

namespace {

// Calls `visit(name)` for every entry the listing reports as a folder,
// "." and ".." excepted; false when the folder cannot be listed.
template <typename Visit>
bool for_each_subfolder(const string_t& root, Visit visit) {
    DIR* dir = ::opendir(root.c_str());
    if (dir == nullptr) return false;
    while (const dirent* entry = ::readdir(dir)) {
        // Entries of any other reported type are skipped as well, including DT_UNKNOWN and
        // symbolic links, so on file systems that leave d_type unset no folder is visited.
        if (entry->d_type != DT_DIR) continue;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        visit(string_t(entry->d_name));
    }
    ::closedir(dir);
    return true;
}

string_t child_path(const string_t& root, const string_t& name) {
    string_t path = root;
    // A separator is added only when root lacks a trailing one, so "/opt" and "/opt/" both give
    // "/opt/name", and an empty root gives "/name".
    if (path.empty() || path.back() != '/') path += '/';
    return path + name;
}

}  // namespace

bool getenv(const char* name, string_t& value) {
    const char* found = ::getenv(name);
    if (found == nullptr) {
        value.clear();
        return false;
    }
    value = found;
    // A variable that is set but empty still leaves value as "" yet reports false, so callers
    // treat it like an unset one.
    return !value.empty();
}

string_t get_entry_point_exe() {
    char buffer[4096];
    // readlink writes no terminating NUL, so the returned length builds the string; one byte is
    // held back, which caps a target at 4095 bytes.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    // Both -1 (error) and 0 give the empty string.
    if (length <= 0) return {};
    return string_t(buffer, static_cast<std::size_t>(length));
}

string_t path_get_directory(const string_t& path) {
    const std::size_t slash = path.rfind('/');
    // Examples: "/a/b" gives "/a"; "/a", "a" and "" all give "".
    if (slash == string_t::npos || slash == 0) return {};
    return path.substr(0, slash);
}

void path_append(string_t& path, const string_t& part) {
    // An empty path takes the part as is, with no leading '/'. No trailing separator is checked,
    // so "a/" plus "b" gives "a//b".
    if (path.empty()) {
        path = part;
    } else {
        path += '/';
        path += part;
    }
}

string_t join(const std::vector<string_t>& items, char separator) {
    string_t joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i != 0) joined += separator;
        joined += items[i];
    }
    return joined;
}

bool is_file_exists(const string_t& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

int to_int(const string_t& text) {
    // The long passes through unsigned long so the int keeps the low 32 bits. For example,
    // "4294967297" gives 1 with a 64-bit long, and text with no leading digits gives 0.
    return static_cast<int>(static_cast<unsigned long>(std::strtol(text.c_str(), nullptr, 10)));
}

// RTLD_NOW resolves every symbol at load, so a missing one fails here and not at first call.
// RTLD_GLOBAL exposes the symbols to libraries loaded later.
void* load_library(const string_t& path) { return ::dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL); }

bool get_module(const string_t& path, void*& handle) {
    // RTLD_NOLOAD never loads. It yields a handle only for a library already resident and null
    // otherwise.
    handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    return handle != nullptr;
}

void* get_symbol(void* handle, const char* name) { return ::dlsym(handle, name); }

void free_library(void* handle) { ::dlclose(handle); }

bool get_major_netcore_path(const string_t& root, const string_t& library_name, string_t& folder) {
    std::vector<NetcoreFolder> candidates;
    const bool listed = for_each_subfolder(root, [&](const string_t& name) {
        NetcoreVersion version;
        if (try_parse(name, version)) candidates.push_back({version, name});
    });
    // An unlistable root gives false before folder is touched.
    if (!listed) return false;

    // Ascending order walked backwards tries the highest version first. stable_sort keeps listing
    // order among equal versions, so the later-listed of two equal ones is tried first.
    std::stable_sort(candidates.begin(), candidates.end());
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        const string_t candidate = child_path(root, it->name);
        // Only the library file decides: a higher version without it is passed over for a lower
        // one that has it.
        if (is_file_exists(candidate + "/" + library_name)) {
            folder = candidate;
            return true;
        }
    }
    return false;
}

void get_app_folders(const string_t& root, bool debug, std::vector<string_t>& folders) {
    // Other folders go to the front in listing order (so they end up reversed);
    // the drawing module's own folder "solenx" goes last.
    for_each_subfolder(root, [&](const string_t& name) {
        string_t path = child_path(root, name);
        if (debug) {
            path += "/debug";
            // In debug mode only folders with a debug sub-folder count, and it is that sub-folder
            // which is added.
            if (!is_file_exists(path)) return;
        }
        // The test uses the bare folder name, so in debug mode "solenx/debug" is the path
        // appended.
        if (name == "solenx") {
            folders.push_back(path);
        } else {
            folders.insert(folders.begin(), path);
        }
    });
}

void out_vprintf(const char* format, va_list args) {
    // The caller's va_list is consumed here and cannot be read again afterwards.
    std::vfprintf(stdout, format, args);
    std::fputs("\r\n", stdout);
}

}  // namespace pal
