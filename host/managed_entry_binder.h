// Binds the static entry points of one managed class by name into function
// pointer slots, through the runtime's delegate creation. The exchange and
// object services and every host of the Python-side runtime bind this way.
#pragma once

#include <initializer_list>
#include <string>

class ManagedEntryBinder {
public:
    // One entry point: its managed name and the slot it is bound into.
    struct Entry {
        const char* name;
        void** slot;
    };

    template <typename Fn>
    static Entry entry(const char* name, Fn& slot) {
        return Entry{name, reinterpret_cast<void**>(&slot)};
    }

    ManagedEntryBinder(const char* assembly, const char* managed_type)
        : assembly_(assembly), managed_type_(managed_type) {}

    // Binds the entries in order, after those of earlier calls, and stops at
    // the first that fails: the later ones, this call's and the next calls',
    // stay null and are never asked for. False, with the binding message kept
    // and the binder marked invalid, when one failed now or before.
    bool bind(std::initializer_list<Entry> entries);

    bool is_not_valid() const { return not_valid_; }
    const std::string& error_msg() const { return message_; }

private:
    const char* assembly_;
    const char* managed_type_;
    bool not_valid_ = false;
    std::string message_;
};
