// A temporary folder tree for tests, removed with everything in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempFolder {
public:
    // mkdtemp rewrites the trailing XXXXXX of the buffer in place and creates the folder, which is
    // why the mutable data() of pattern is passed.
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    // remove_all deletes the whole tree. Copying is deleted so that no two objects remove the same
    // folder.
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string folder(const std::string& relative) const {
        std::filesystem::create_directories(path_ + "/" + relative);
        return path_ + "/" + relative;
    }
    // Missing parent folders are made first. The file gets the single byte "x", so it exists and
    // is not empty, and its full path is returned.
    std::string file(const std::string& relative) const {
        std::filesystem::path full = path_ + "/" + relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full) << "x";
        return full.string();
    }

private:
    std::string path_;
};

// Sets an environment variable for one scope, restoring the old state after.
class ScopedEnv {
public:
    // The old value is copied before setenv or unsetenv can replace it, and a null value unsets
    // the variable for the scope.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = ::getenv(name)) {
            had_old_ = true;
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that did not exist before is unset again, even if the scope set it.
    ~ScopedEnv() {
        if (had_old_) {
            ::setenv(name_.c_str(), old_.c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }

private:
    std::string name_;
    bool had_old_ = false;
    std::string old_;
};
