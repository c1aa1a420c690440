// The base of every adapter host: the type operations that each adapter's
// managed class offers after its own entry points, for the cast members
// (py_adapter_casts.h) and the argument converter. A class adapter's managed
// class checks a bare handle for assignability and can reinterpret an
// object; an interface adapter's checks a variant record and cannot.
#pragma once

#include <cstdint>
#include <type_traits>

#include "convert/py_variant_conv.h"
#include "objects/py_arg_records.h"
#include "objects/py_clr_object.h"
#include "objects/py_wrapper_casts.h"
#include "runtime/py_managed_host.h"

template <PyWrapperKind Family>
class PyAdapterHost : public PyManagedHost {
public:
    // What btp_IsAssignable looks at: the bare handle (class adapters) or the
    // variant record (interface adapters).
    using AssignableSource = std::conditional_t<Family == PyWrapperKind::Class, void*, VariantArg*>;

    // Non-zero when the managed object can be used as the adapter's managed type.
    int32_t (*btp_IsAssignable)(AssignableSource source) = nullptr;
    int32_t (*btp_TypeOf)(void** out) = nullptr;
    int32_t (*btp_CastTo)(const VariantArg* source, void** out) = nullptr;
    int32_t (*btp_ReInterpretObj)(void* handle, void** out) = nullptr;
    int32_t (*btp_CastAs)(const VariantArg* source, void** out) = nullptr;

protected:
    explicit PyAdapterHost(const char* managed_type) : PyManagedHost(managed_type) {}
    ~PyAdapterHost() = default;

    // The adapter's constructor binds its own entries, then these.
    void bind_type_operations() {
        if constexpr (Family == PyWrapperKind::Class) {
            bind({
                entry("btp_IsAssignable", btp_IsAssignable),
                entry("btp_TypeOf", btp_TypeOf),
                entry("btp_CastTo", btp_CastTo),
                entry("btp_ReInterpretObj", btp_ReInterpretObj),
                entry("btp_CastAs", btp_CastAs),
            });
        } else {
            bind({
                entry("btp_IsAssignable", btp_IsAssignable),
                entry("btp_TypeOf", btp_TypeOf),
                entry("btp_CastTo", btp_CastTo),
                entry("btp_CastAs", btp_CastAs),
            });
        }
    }
};
