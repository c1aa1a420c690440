/*
 * Holds the interned Python strings that the runtime uses as identifiers. Each global slot starts
 * null. k_interned_ids pairs each slot with its text, and fn_intern_identifiers walks that table
 * in order, creating an interned string for every empty slot. Code that reads a slot needs
 * fn_intern_identifiers to have returned 0 first; otherwise it finds NULL.
 */
#include "runtime/py_interned_ids.h"

// Once filled, a slot keeps its reference; this file releases none of them.
PyObject* PyWrpIdStr_Empty = nullptr;
PyObject* PyWrpIdRawIo_Write = nullptr;
PyObject* PyWrpIdRawIo_ReadInto = nullptr;
PyObject* PyWrpIdRawIo_Seek = nullptr;
PyObject* PyWrpIdRawIo_Flush = nullptr;
PyObject* PyWrpIdRawIo_Close = nullptr;
PyObject* PyWrpIdRawIo_Closed = nullptr;
PyObject* PyWrpIdRawIo_Readable = nullptr;
PyObject* PyWrpIdRawIo_Writable = nullptr;
PyObject* PyWrpIdRawIo_Seekable = nullptr;
PyObject* PyWrpIdRawIo_Tell = nullptr;
PyObject* PyWrpIdRawIo_Truncate = nullptr;
PyObject* PyWrpIdMarkattr_OstrelClrHost = nullptr;
PyObject* PyWrpIdMarkattr_OstrelClrCastableObj = nullptr;
PyObject* PyWrpIdMarkattr_ExternalAncestor = nullptr;
PyObject* PyWrpIdMarkattr_AdditionalInterfaces = nullptr;
PyObject* PyWrpIdMarkattr_ImplicitInterfaces = nullptr;
PyObject* PyWrpIdTypeName_EnumType = nullptr;
PyObject* PyWrpIdTypeName_IntEnum = nullptr;
PyObject* PyWrpIdTypeName_IntFlag = nullptr;
PyObject* PyWrpIdFuncName_SimpleEnum = nullptr;
PyObject* PyWrpIdTypeName_Uuid = nullptr;
PyObject* PyWrpIdTypeName_Decimal = nullptr;
PyObject* PyWrpIdTypeName_DecimalTuple = nullptr;
PyObject* PyWrpIdTypeName_RawIOBase = nullptr;
PyObject* PyWrpIdTypeName_BufferedIOBase = nullptr;
PyObject* PyWrpIdTypeName_BytesAsStream = nullptr;
PyObject* PyWrpIdTypeName_DateTime = nullptr;
PyObject* PyWrpIdTypeName_TimeZone = nullptr;
PyObject* PyWrpIdUuid_BytesLe = nullptr;
PyObject* PyWrpIdDecimal_Exponent = nullptr;
PyObject* PyWrpIdDecimal_Sign = nullptr;
PyObject* PyWrpIdDecimal_Digits = nullptr;
PyObject* PyWrpIdDecimal_AsTuple = nullptr;
PyObject* PyWrpIdDateTime_Tzinfo = nullptr;
PyObject* PyWrpIdDateTime_UtcOffset = nullptr;
PyObject* PyWrpIdDateTime_Utc = nullptr;
PyObject* PyWrpIdList_Extend = nullptr;
PyObject* PyWrpIdList_Pop = nullptr;
PyObject* PyWrpIdList_Clear = nullptr;
PyObject* PyWrpIdList_Remove = nullptr;
PyObject* PyWrpIdList_Index = nullptr;
PyObject* PyWrpIdTraceBack_FormatException = nullptr;
PyObject* PyWrpIdTraceBack_FormatExceptionOnly = nullptr;
PyObject* PyWrpIdTraceBack_FormatExceptionWarning = nullptr;
PyObject* PyWrpIdTraceBack_Unknown = nullptr;
PyObject* PyWrpIdType_Qualname = nullptr;
PyObject* PyWrpIdWeakref_Finalize = nullptr;
PyObject* PyWrpIdOwn_Version = nullptr;
PyObject* PyWrpIdOwn_BackwardCompatibilityThreshold = nullptr;
PyObject* PyWrpIdCastMeth_TypeOf = nullptr;
PyObject* PyWrpIdCastMeth_AsUniEnum = nullptr;
PyObject* PyWrpIdTypeName_PurePath = nullptr;
PyObject* PyWrpIdOsPath_DirName = nullptr;
PyObject* PyWrpIdOsPath_Join = nullptr;

namespace {

// Pairs the address of a global slot with the text to intern into it, so that one loop can fill
// every slot.
struct InternedId {
    PyObject** slot;
    const char* text;
};

// Every interned identifier of the runtime, in the order they are made.
const InternedId k_interned_ids[] = {
    {&PyWrpIdStr_Empty, ""},
    {&PyWrpIdRawIo_Write, "write"},
    {&PyWrpIdRawIo_ReadInto, "readinto"},
    {&PyWrpIdRawIo_Seek, "seek"},
    {&PyWrpIdRawIo_Flush, "flush"},
    {&PyWrpIdRawIo_Close, "close"},
    {&PyWrpIdRawIo_Closed, "closed"},
    {&PyWrpIdRawIo_Readable, "readable"},
    {&PyWrpIdRawIo_Writable, "writable"},
    {&PyWrpIdRawIo_Seekable, "seekable"},
    {&PyWrpIdRawIo_Tell, "tell"},
    {&PyWrpIdRawIo_Truncate, "truncate"},
    {&PyWrpIdMarkattr_OstrelClrHost, "_ostrel_clr_host"},
    {&PyWrpIdMarkattr_OstrelClrCastableObj, "_ostrel_clr_castable_obj"},
    {&PyWrpIdMarkattr_ExternalAncestor, "_external_ancestor"},
    {&PyWrpIdMarkattr_AdditionalInterfaces, "_additional_interfaces"},
    {&PyWrpIdMarkattr_ImplicitInterfaces, "_implicit_interfaces"},
    {&PyWrpIdTypeName_EnumType, "EnumType"},
    {&PyWrpIdTypeName_IntEnum, "IntEnum"},
    {&PyWrpIdTypeName_IntFlag, "IntFlag"},
    {&PyWrpIdFuncName_SimpleEnum, "_simple_enum"},
    {&PyWrpIdTypeName_Uuid, "UUID"},
    {&PyWrpIdTypeName_Decimal, "Decimal"},
    {&PyWrpIdTypeName_DecimalTuple, "DecimalTuple"},
    {&PyWrpIdTypeName_RawIOBase, "RawIOBase"},
    {&PyWrpIdTypeName_BufferedIOBase, "BufferedIOBase"},
    {&PyWrpIdTypeName_BytesAsStream, "BytesAsStream"},
    {&PyWrpIdTypeName_DateTime, "datetime"},
    {&PyWrpIdTypeName_TimeZone, "timezone"},
    {&PyWrpIdUuid_BytesLe, "bytes_le"},
    {&PyWrpIdDecimal_Exponent, "exponent"},
    {&PyWrpIdDecimal_Sign, "sign"},
    {&PyWrpIdDecimal_Digits, "digits"},
    {&PyWrpIdDecimal_AsTuple, "as_tuple"},
    {&PyWrpIdDateTime_Tzinfo, "tzinfo"},
    {&PyWrpIdDateTime_UtcOffset, "utcoffset"},
    {&PyWrpIdDateTime_Utc, "utc"},
    {&PyWrpIdList_Extend, "extend"},
    {&PyWrpIdList_Pop, "pop"},
    {&PyWrpIdList_Clear, "clear"},
    {&PyWrpIdList_Remove, "remove"},
    {&PyWrpIdList_Index, "index"},
    {&PyWrpIdTraceBack_FormatException, "format_exception"},
    {&PyWrpIdTraceBack_FormatExceptionOnly, "format_exception_only"},
    {&PyWrpIdTraceBack_FormatExceptionWarning, "FormatCallbackException"},
    {&PyWrpIdTraceBack_Unknown, "<unknown>"},
    {&PyWrpIdType_Qualname, "__qualname__"},
    {&PyWrpIdWeakref_Finalize, "finalize"},
    {&PyWrpIdOwn_Version, "VERSION"},
    {&PyWrpIdOwn_BackwardCompatibilityThreshold, "_BACKWARD_COMPATIBILITY_THRESHOLD"},
    {&PyWrpIdCastMeth_TypeOf, "_type_of"},
    {&PyWrpIdCastMeth_AsUniEnum, "_as_uni_enum"},
    {&PyWrpIdTypeName_PurePath, "PurePath"},
    {&PyWrpIdOsPath_DirName, "dirname"},
    {&PyWrpIdOsPath_Join, "join"},
};

}  // namespace

// Returns 0 when every slot is filled, or -1 with the error of PyUnicode_InternFromString pending.
int fn_intern_identifiers() {
    for (const InternedId& id : k_interned_ids) {
        // Slots filled by an earlier call are skipped. Calling again after a failure therefore
        // makes only the missing strings, and a further call after success creates nothing.
        if (*id.slot != nullptr) continue;
        // The reference is owned by the slot for the rest of the process.
        PyObject* str = PyUnicode_InternFromString(id.text);
        // Stopping here leaves the slots earlier in the table filled and the later ones null.
        if (str == nullptr) return -1;
        *id.slot = str;
    }
    return 0;
}
