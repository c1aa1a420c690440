// The process-wide runtime host: finds the runtime, loads the runtime-wrapper
// library, starts or adopts the default application domain and creates
// delegates for managed static methods by name.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "dynamic_library.h"

extern const char* OstrelDomainName;

class HostEnvironment {
public:
    using coreclr_wrap_load_fn = int32_t (*)(const char* libcoreclr_path);
    using coreclr_wrap_initialize_fn = int32_t (*)(const char* exe_path, const char* domain_name, int32_t property_count,
                                                   const char** keys, const char** values);
    using coreclr_wrap_create_delegate_fn = int32_t (*)(const char* assembly, const char* type_name, const char* method,
                                                        void** delegate);
    using coreclr_wrap_shutdown_fn = int32_t (*)();
    using coreclr_wrap_is_domain_initialized_fn = int32_t (*)();

    static constexpr const char* kWrapperName = "libostrel.embed.coreclrwrap.so";
    static constexpr const char* kDebugWrapperName = "libostrel.embed.coreclrwrap.debug.so";

    // The first call creates and starts the host; later calls ignore their
    // arguments. Start failures are thrown as native exceptions, and a host
    // whose start failed throws the same failure to every later caller.
    static HostEnvironment& instance(const char* app_name = nullptr, bool debug = false, const char* env_suffix = nullptr,
                                     const char* product_name = nullptr, const char* runtime_folder = nullptr,
                                     const char* assembly_folder = nullptr);

    // The runtime-wrapper library's delegate creation, called directly: 0 with
    // the delegate's address stored in `delegate`, otherwise the failure code.
    // It keeps no state.
    coreclr_wrap_create_delegate_fn try_create_delegate = nullptr;

    const char* get_libcoreclr_wrap_name() const;

    void initialize(const char* app_name, bool debug, const char* env_suffix, const char* product_name,
                    const char* runtime_folder, const char* assembly_folder);
    int create_default_app_domain();
    int try_shutdown_default_app_domain();
    static void complete_app_folders(std::vector<std::string>& folders, const std::string& runtime_folder);

    const std::string& host_exe_path() const { return host_exe_path_; }
    const std::string& runtime_folder() const { return runtime_folder_; }
    const std::string& assembly_search_path() const { return assembly_search_path_; }
    bool is_domain_ready() const { return domain_ready_; }

    ~HostEnvironment();

private:
    HostEnvironment() = default;
    void* resolve(const char* symbol) const;

    std::string host_exe_path_;
    std::string runtime_folder_;
    std::string assembly_search_path_;
    DynamicLibrary library_;
    coreclr_wrap_initialize_fn initialize_ = nullptr;
    coreclr_wrap_shutdown_fn shutdown_ = nullptr;
    coreclr_wrap_is_domain_initialized_fn is_domain_initialized_ = nullptr;
    bool domain_ready_ = false;
    bool debug_ = false;
    std::exception_ptr start_failure_;
};

// Folder discovery, driven by NETCORE_WRAPPER_NETCORE_DIR_<suffix> and
// NETCORE_WRAPPER_ASSEMBLY_DIR_<suffix> with the executable's folder as fall-back.
std::string resolve_runtime_folder(const char* runtime_folder, const char* env_suffix, const std::string& exe_path);
std::string resolve_assembly_search_path(const char* assembly_folder, const char* env_suffix, bool debug,
                                         const std::string& exe_path, const std::string& runtime_folder);
