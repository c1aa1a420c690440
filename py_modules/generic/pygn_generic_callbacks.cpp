#include "generic/pygn_generic_callbacks.h"

// Stands in for the generated table (a strong definition) when it is not linked.
[[gnu::weak]] void* get_all_pygn_generic_callbacks() {
    static void* const empty[34] = {};
    return const_cast<void**>(empty);
}
