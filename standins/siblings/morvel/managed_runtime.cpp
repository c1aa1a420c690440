/*
 * Binds managed entry points lazily. On each call, the runtime wrapper's functions are looked up
 * among the process's global symbols and the domain is checked for being initialised. On the first
 * success, a delegate is created and cached in a per-entry slot. The readiness check runs on every
 * call, so even a cached delegate is withheld while the domain is not initialised.
 */
#include "managed_runtime.h"

#include <dlfcn.h>

namespace managed_runtime {
namespace {

constexpr const char* kInteropAssembly = "WrpInterop.Ostrel.Pagora";
constexpr const char* kExchangeHost = "Ostrel.WrpGen.Interop.ExchangeHost";
constexpr const char* kReflectionHost = "Ostrel.WrpGen.Interop.ReflectionHost";

using CreateDelegateFn = int (*)(const char* assembly, const char* type_name, const char* method, void** delegate);
using DomainReadyFn = int (*)();
using ReleaseFn = void (*)(void* handle);

bool runtime_ready(CreateDelegateFn& create_delegate) {
    auto domain_ready = reinterpret_cast<DomainReadyFn>(dlsym(RTLD_DEFAULT, "coreclr_wrap_is_domain_initialized"));
    create_delegate = reinterpret_cast<CreateDelegateFn>(dlsym(RTLD_DEFAULT, "coreclr_wrap_create_delegate"));
    // domain_ready is called only when both symbols were found, because of short-circuit
    // evaluation.
    return domain_ready != nullptr && create_delegate != nullptr && domain_ready() != 0;
}

// The entry point, bound once it can be; null while the runtime is missing,
// shut down or refuses the binding.
template <typename Fn>
Fn entry(Fn& slot, const char* type_name, const char* method) {
    CreateDelegateFn create_delegate = nullptr;
    if (!runtime_ready(create_delegate)) return nullptr;
    // The slot is filled at most once. A failed binding leaves it null, so the next call tries
    // again.
    if (slot == nullptr) {
        void* delegate = nullptr;
        if (create_delegate(kInteropAssembly, type_name, method, &delegate) < 0) return nullptr;
        slot = reinterpret_cast<Fn>(delegate);
    }
    return slot;
}

TextFn type_full_name_slot = nullptr;
TextFn to_text_slot = nullptr;
ReleaseFn release_slot = nullptr;

}  // namespace

TextFn type_full_name_entry() { return entry(type_full_name_slot, kReflectionHost, "TypeFullName"); }

TextFn to_text_entry() { return entry(to_text_slot, kReflectionHost, "ToText"); }

void release(void* handle) {
    // A null handle never reaches the runtime, and no binding is attempted for it.
    if (handle == nullptr) return;
    if (ReleaseFn free_instance = entry(release_slot, kExchangeHost, "FreeInstance")) free_instance(handle);
}

}  // namespace managed_runtime
