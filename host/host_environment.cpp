/*
 * Starts the process-wide .NET runtime host. It finds the folders from arguments, environment
 * variables or the executable's folder, loads the runtime-wrapper library and resolves its entry
 * points. It then starts the default application domain, or adopts one that another module's load
 * already set up. instance() runs initialize and then the domain step once, stores any failure and
 * rethrows it. The destructor shuts the domain down only when this module loaded the wrapper
 * first.
 */
#include "host_environment.h"

#include <algorithm>
#include <stdexcept>

#include "core_clr_init_exception.h"
#include "failure_boundary.h"
#include "host_trace.h"
#include "pal.h"

const char* OstrelDomainName = "OstrelCLRHostDomain";

namespace {

// env_name("NETCORE_WRAPPER_NETCORE_DIR", "DEV") gives NETCORE_WRAPPER_NETCORE_DIR_DEV; a null
// suffix still leaves the trailing '_'.
std::string env_name(const char* prefix, const char* suffix) {
    return std::string(prefix) + "_" + (suffix != nullptr ? suffix : "");
}

template <typename Fn>
Fn as_function(void* symbol) {
    return reinterpret_cast<Fn>(symbol);
}

}  // namespace

// An explicit folder wins. Next comes the folder that pal::get_major_netcore_path finds under the
// environment root for the wrapper name. The executable's folder is the fall-back.
std::string resolve_runtime_folder(const char* runtime_folder, const char* env_suffix, const std::string& exe_path) {
    if (runtime_folder != nullptr) return runtime_folder;
    std::string root;
    if (pal::getenv(env_name("NETCORE_WRAPPER_NETCORE_DIR", env_suffix).c_str(), root)) {
        std::string found;
        if (pal::get_major_netcore_path(root, HostEnvironment::kWrapperName, found)) return found;
    }
    return pal::path_get_directory(exe_path);
}

// Follows the same precedence as the runtime folder, except that the environment root may yield
// several folders. The runtime folder is then appended unless already listed, and all are joined
// with ':'; assembly folder "/app" with runtime "/rt" gives "/app:/rt".
std::string resolve_assembly_search_path(const char* assembly_folder, const char* env_suffix, bool debug,
                                         const std::string& exe_path, const std::string& runtime_folder) {
    std::vector<std::string> folders;
    std::string root;
    if (assembly_folder != nullptr) {
        folders.push_back(assembly_folder);
    } else if (pal::getenv(env_name("NETCORE_WRAPPER_ASSEMBLY_DIR", env_suffix).c_str(), root)) {
        pal::get_app_folders(root, debug, folders);
    } else {
        folders.push_back(pal::path_get_directory(exe_path));
    }
    HostEnvironment::complete_app_folders(folders, runtime_folder);
    return pal::join(folders, ':');
}

HostEnvironment& HostEnvironment::instance(const char* app_name, bool debug, const char* env_suffix,
                                           const char* product_name, const char* runtime_folder,
                                           const char* assembly_folder) {
    // A function-local static: built on the first call and destroyed at process exit, which runs
    // the shutdown.
    static HostEnvironment host;
    // Checked before the handle test, because a start can fail after the library has loaded; a
    // failed start is never retried.
    if (host.start_failure_) std::rethrow_exception(host.start_failure_);
    if (host.library_.handle() != nullptr) return host;

    catch_failures(
        [&] {
            trace::initialize();
            host.initialize(app_name, debug, env_suffix, product_name, runtime_folder, assembly_folder);
            // Only a first load owns the runtime and starts the domain. A wrapper that was already
            // loaded has its domain state queried instead.
            if (host.library_.is_first_load()) {
                host.create_default_app_domain();
            } else {
                host.domain_ready_ = host.is_domain_initialized_() != 0;
            }
        },
        [&](const char*) {
            // A half-started host is never handed out as started.
            host.start_failure_ = std::current_exception();
            // Rethrowing inside the handler gives the caller the original exception with its type.
            throw;
        });
    return host;
}

const char* HostEnvironment::get_libcoreclr_wrap_name() const { return debug_ ? kDebugWrapperName : kWrapperName; }

// Throws instead of returning null, so a missing symbol stops initialize before any entry point
// after it is assigned.
void* HostEnvironment::resolve(const char* symbol) const {
    if (library_.handle() == nullptr) throw std::logic_error("Library was not opened!");
    void* address = pal::get_symbol(library_.handle(), symbol);
    if (address == nullptr) throw std::runtime_error(std::string("No such symbol: ") + symbol);
    return address;
}

void HostEnvironment::initialize(const char* /*app_name*/, bool debug, const char* env_suffix,
                                 const char* /*product_name*/, const char* runtime_folder,
                                 const char* assembly_folder) {
    trace::info("Initializing .NET Core host...");
    host_exe_path_ = pal::get_entry_point_exe();
    debug_ = debug;

    // Resolved before the assembly path, which appends the runtime folder.
    runtime_folder_ = resolve_runtime_folder(runtime_folder, env_suffix, host_exe_path_);
    trace::info("NETCORE_DIR: '%s'", runtime_folder_.c_str());
    assembly_search_path_ =
        resolve_assembly_search_path(assembly_folder, env_suffix, debug, host_exe_path_, runtime_folder_);
    trace::info("PRODUCT_ASSEMBLY_DIR: '%s'", assembly_search_path_.c_str());

    const std::string wrapper_path = pal::build_path(runtime_folder_, get_libcoreclr_wrap_name());
    trace::verbose("Loading: '%s'", wrapper_path.c_str());
    // Throws when the wrapper can neither be found nor loaded; instance() stores that as the start
    // failure.
    library_ = DynamicLibrary::load(wrapper_path);
    trace::info("wrap dll loaded");
    // Must follow the move assignment, which keeps library_'s own can-free flag. After this the
    // handle is never freed, not even by the destructor.
    library_.set_can_free(false);  // the wrapper stays loaded until the process ends

    initialize_ = as_function<coreclr_wrap_initialize_fn>(resolve("coreclr_wrap_initialize"));
    try_create_delegate = as_function<coreclr_wrap_create_delegate_fn>(resolve("coreclr_wrap_create_delegate"));
    shutdown_ = as_function<coreclr_wrap_shutdown_fn>(resolve("coreclr_wrap_shutdown"));
    is_domain_initialized_ =
        as_function<coreclr_wrap_is_domain_initialized_fn>(resolve("coreclr_wrap_is_domain_initialized"));

    // Only the first loader points the wrapper at libcoreclr.so. A result of 0 from load means
    // failure.
    if (library_.is_first_load()) {
        auto load = as_function<coreclr_wrap_load_fn>(resolve("coreclr_wrap_load"));
        const std::string coreclr_path = pal::build_path(runtime_folder_, "libcoreclr.so");
        trace::verbose("Loading2: '%s'", coreclr_path.c_str());
        if (load(coreclr_path.c_str()) == 0) throw std::runtime_error("init coreclr wap");
    }
    trace::info(".NET Core host ready.");
}

int HostEnvironment::create_default_app_domain() {
    // Returns 0 when the domain is already up and 1 when it is created here; a failure throws.
    if (domain_ready_) return 0;
    trace::info("Creating default AppDomain...");
    const char* path = assembly_search_path_.c_str();
    trace::verbose("APP_PATH: '%s'", path);
    trace::verbose("APP_NI_PATHS: '%s'", path);
    trace::verbose("NATIVE_DLL_SEARCH_DIRECTORIES: '%s'", path);

    // APP_PATHS, APP_NI_PATHS and NATIVE_DLL_SEARCH_DIRECTORIES all receive the same search-path
    // string.
    const char* keys[] = {"TRUSTED_PLATFORM_ASSEMBLIES", "APP_PATHS", "APP_NI_PATHS", "NATIVE_DLL_SEARCH_DIRECTORIES",
                          "AppDomainCompatSwitch"};
    const char* values[] = {"", path, path, path, "UseLatestBehaviorWhenTFMNotSpecified"};
    // Must equal the length of both arrays, which initialize_ and the exception read entry by
    // entry.
    constexpr int32_t kPropertyCount = 5;

    trace::verbose("HOST_EXE_PATH: '%s'", host_exe_path_.c_str());
    const int32_t result = initialize_(host_exe_path_.c_str(), OstrelDomainName, kPropertyCount, keys, values);
    if (result != 0) {
        throw CoreClrInitException(result, host_exe_path_.c_str(), OstrelDomainName, kPropertyCount, keys, values);
    }
    domain_ready_ = true;
    trace::info("Default AppDomain ready.");
    return 1;
}

int HostEnvironment::try_shutdown_default_app_domain() {
    // Returns -1 when no domain is up or shutdown was never resolved, and 0 after a shutdown this
    // module performed.
    if (shutdown_ == nullptr || !domain_ready_) return -1;
    if (library_.handle() != nullptr && library_.is_first_load()) {
        trace::info("Shutdowning .NET Core host...");
        const int32_t result = shutdown_();
        trace::info(".NET Core host is down: %d", result);
        domain_ready_ = false;
        return 0;
    }
    domain_ready_ = false;  // adopted from another module: not ours to shut down
    return -1;
}

void HostEnvironment::complete_app_folders(std::vector<std::string>& folders, const std::string& runtime_folder) {
    // An exact string match, so "/rt/" does not count as "/rt" and both would be listed.
    if (std::find(folders.begin(), folders.end(), runtime_folder) == folders.end()) folders.push_back(runtime_folder);
}

// Runs at process exit through the static in instance().
HostEnvironment::~HostEnvironment() { try_shutdown_default_app_domain(); }
