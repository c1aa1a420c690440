// Runtime-wrapper library: loads libcoreclr.so, starts one runtime domain and
// hands out delegates to managed entry points.
//
// Test switches (environment variables, read on each call):
//   OSTREL_TEST_COREWRAP_LOAD_FAIL=1            coreclr_wrap_load fails
//   OSTREL_TEST_COREWRAP_INIT_FAIL_CODE=<int>   coreclr_wrap_initialize returns <int>
//   OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=T:M;T:*
//                                               coreclr_wrap_create_delegate refuses
//                                               those type/method pairs
//   OSTREL_TEST_COREWRAP_LOG_DELEGATES=<path>   coreclr_wrap_create_delegate appends
//                                               a line "type:method" to <path>

#include "coreclr_hosting.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Gives the exported entry points C linkage and default visibility, so dlsym can find them by
// their plain names.
#define COREWRAP_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// HRESULT-style codes returned when the wrapper itself refuses a call.
constexpr int kTypeLoadFailure = static_cast<int>(0x80131522u);
constexpr int kNotLoaded = static_cast<int>(0x80004005u);
constexpr int kNoDomain = static_cast<int>(0x8000FFFFu);

// libcoreclr once loaded: the library and its hosting entry points.
struct Coreclr {
  void* library = nullptr;
  coreclr_hosting::InitializeFn initialize = nullptr;
  coreclr_hosting::CreateDelegateFn create_delegate = nullptr;
  coreclr_hosting::ShutdownFn shutdown = nullptr;
};

// The runtime domain while it runs.
struct Domain {
  void* host_handle = nullptr;
  unsigned int id = 0;
  bool initialized = false;
};

// State shared by all calls. coreclr_wrap_load fills g_coreclr and coreclr_wrap_initialize fills
// g_domain. create_delegate and shutdown need both to be filled first.
Coreclr g_coreclr;
Domain g_domain;

const char* test_switch(const char* name) {
  const char* value = std::getenv(name);
  // An empty value counts as unset.
  return (value != nullptr && *value != '\0') ? value : nullptr;
}

// True when "type:method" or "type:*" appears in the ';'-separated refuse list.
bool delegate_refused(const char* type_name, const char* method) {
  const char* list = test_switch("OSTREL_TEST_COREWRAP_REFUSE_DELEGATES");
  // Null names are never refused.
  if (list == nullptr || type_name == nullptr || method == nullptr) return false;
  const std::string exact = std::string(type_name) + ":" + method;
  const std::string any = std::string(type_name) + ":*";
  std::string entries(list);
  std::size_t start = 0;
  // Using <= lets a trailing empty entry be examined. With "A:*;B:Run" and B/Run, "A:*" misses and
  // "B:Run" matches. After the last entry, start becomes size+1 and the loop ends.
  while (start <= entries.size()) {
    std::size_t end = entries.find(';', start);
    if (end == std::string::npos) end = entries.size();
    const std::string entry = entries.substr(start, end - start);
    if (entry == exact || entry == any) return true;
    start = end + 1;
  }
  return false;
}

void log_delegate(const char* type_name, const char* method) {
  const char* path = test_switch("OSTREL_TEST_COREWRAP_LOG_DELEGATES");
  if (path == nullptr) return;
  // The log file is opened in append mode on each call and closed at once; if opening fails,
  // nothing is logged and no error is reported.
  if (std::FILE* log = std::fopen(path, "a")) {
    // Null names are written as empty text.
    std::fprintf(log, "%s:%s\n", type_name != nullptr ? type_name : "", method != nullptr ? method : "");
    std::fclose(log);
  }
}

}  // namespace

COREWRAP_EXPORT int coreclr_wrap_load(const char* libcoreclr_path) {
  // The failure switch is read before the loaded check, so it also fails after an earlier
  // successful load.
  if (const char* fail = test_switch("OSTREL_TEST_COREWRAP_LOAD_FAIL");
      fail != nullptr && std::strcmp(fail, "1") == 0) {
    return 0;
  }
  // A second load returns 1 without reopening, and ignores the new path.
  if (g_coreclr.library != nullptr) return 1;
  if (libcoreclr_path == nullptr) return 0;

  // RTLD_NOW resolves all symbols at once, so a library with missing symbols fails here, not at a
  // later call.
  void* library = dlopen(libcoreclr_path, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return 0;
  const Coreclr loaded{
      library,
      reinterpret_cast<coreclr_hosting::InitializeFn>(dlsym(library, "coreclr_initialize")),
      reinterpret_cast<coreclr_hosting::CreateDelegateFn>(dlsym(library, "coreclr_create_delegate")),
      reinterpret_cast<coreclr_hosting::ShutdownFn>(dlsym(library, "coreclr_shutdown")),
  };
  // All three entry points are required; otherwise the library is closed and g_coreclr is left as
  // it was.
  if (loaded.initialize == nullptr || loaded.create_delegate == nullptr || loaded.shutdown == nullptr) {
    dlclose(library);
    return 0;
  }
  // g_coreclr is assigned only once all three entry points were found.
  g_coreclr = loaded;
  return 1;
}

COREWRAP_EXPORT int coreclr_wrap_initialize(const char* exe_path,
                                            const char* domain_name,
                                            int property_count,
                                            const char** keys,
                                            const char** values) {
  if (const char* code = test_switch("OSTREL_TEST_COREWRAP_INIT_FAIL_CODE")) {
    // strtoll with base 0 accepts decimal, 0x-hex or octal text; the value 0 reports success
    // without starting a domain.
    return static_cast<int>(std::strtoll(code, nullptr, 0));
  }
  if (g_coreclr.initialize == nullptr) return kNotLoaded;

  // Built locally, so a failed initialize leaves the previous g_domain untouched.
  Domain domain;
  const int rc = g_coreclr.initialize(exe_path, domain_name, property_count, keys, values,
                                      &domain.host_handle, &domain.id);
  if (rc != 0) return rc;
  domain.initialized = true;
  g_domain = domain;
  return 0;
}

COREWRAP_EXPORT int coreclr_wrap_create_delegate(const char* assembly,
                                                 const char* type_name,
                                                 const char* method,
                                                 void** out) {
  // Every request is logged, even one that is then refused or has no domain.
  log_delegate(type_name, method);
  // Refusal is checked before the domain, so it works even when no runtime is running.
  if (delegate_refused(type_name, method)) return kTypeLoadFailure;
  if (!g_domain.initialized || g_coreclr.create_delegate == nullptr) return kNoDomain;
  return g_coreclr.create_delegate(g_domain.host_handle, g_domain.id, assembly, type_name, method, out);
}

COREWRAP_EXPORT int coreclr_wrap_shutdown() {
  if (!g_domain.initialized || g_coreclr.shutdown == nullptr) return kNoDomain;
  const int rc = g_coreclr.shutdown(g_domain.host_handle, g_domain.id);
  // The domain is cleared whatever shutdown returned; the library stays loaded.
  g_domain = Domain{};
  return rc;
}

COREWRAP_EXPORT int coreclr_wrap_is_domain_initialized() {
  return g_domain.initialized ? 1 : 0;
}
