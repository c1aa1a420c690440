#include "py_interned_ids.h"

PyObject* PyWrpIdTraceBack_Unknown = nullptr;
PyObject* PyWrpIdTraceBack_FormatException = nullptr;
PyObject* PyWrpIdTraceBack_FormatExceptionOnly = nullptr;
PyObject* PyWrpIdTraceBack_FormatExceptionWarning = nullptr;
PyObject* PyWrpId_EmptyString = nullptr;
PyObject* PyWrpId_QualName = nullptr;

namespace {

struct InternedId {
    PyObject** slot;
    const char* text;
};

// Every interned identifier of the runtime: add new ones here.
const InternedId k_interned_ids[] = {
    {&PyWrpIdTraceBack_Unknown, "<unknown>"},
    {&PyWrpIdTraceBack_FormatException, "format_exception"},
    {&PyWrpIdTraceBack_FormatExceptionOnly, "format_exception_only"},
    {&PyWrpIdTraceBack_FormatExceptionWarning, "FormatCallbackException"},
    {&PyWrpId_EmptyString, ""},
    {&PyWrpId_QualName, "__qualname__"},
};

} // namespace

int fn_intern_identifiers() noexcept {
    for (const InternedId& id : k_interned_ids) {
        if (*id.slot != nullptr) {
            continue;
        }
        // The reference is owned by the slot for the rest of the process.
        PyObject* str = PyUnicode_InternFromString(id.text);
        if (str == nullptr) {
            return -1;
        }
        *id.slot = str;
    }
    return 0;
}
