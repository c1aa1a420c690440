// The host of the stream adapter: binds the entry points of the managed class
// Ostrel.WrpGen.Interop.SiApiStream on first use and forwards calls to them.
#pragma once

#include <cstdint>

#include "objects/py_arg_records.h"
#include "runtime/py_managed_host.h"

class PyHost_ph_Stream : public PyManagedHost {
public:
    static PyHost_ph_Stream& get_instance();

    uint8_t can_read(void* handle) const { return can_read_(handle); }
    uint8_t can_seek(void* handle) const { return can_seek_(handle); }
    uint8_t can_write(void* handle) const { return can_write_(handle); }
    int64_t length(void* handle) const { return length_(handle); }
    int64_t position(void* handle) const { return position_(handle); }
    void close(void* handle) const { close_(handle); }
    void flush(void* handle) const { flush_(handle); }
    // The count of bytes read into `buffer`, 0 at the end of the stream.
    int32_t read(void* handle, void* buffer, int32_t count) const { return read_(handle, buffer, count); }
    // origin: 0 begin, 1 current, 2 end. The new position.
    int64_t seek(void* handle, int64_t offset, int32_t origin) const { return seek_(handle, offset, origin); }
    // no_size: 1 when no size was given (size is then 0), 0 otherwise.
    int64_t set_length(void* handle, int32_t no_size, int64_t size) const { return set_length_(handle, no_size, size); }
    void write(void* handle, const void* buffer, int32_t count) const { write_(handle, buffer, count); }
    int32_t btp_IsAssignable(void* handle) const { return btp_IsAssignable_(handle); }
    int32_t btp_TypeOf(void** out) const { return btp_TypeOf_(out); }
    int32_t btp_CastTo(const VariantArg* source, void** out) const { return btp_CastTo_(source, out); }
    int32_t btp_ReInterpretObj(void* handle, void** out) const { return btp_ReInterpretObj_(handle, out); }
    int32_t btp_CastAs(const VariantArg* source, void** out) const { return btp_CastAs_(source, out); }

private:
    PyHost_ph_Stream();

    uint8_t (*can_read_)(void*) = nullptr;
    uint8_t (*can_seek_)(void*) = nullptr;
    uint8_t (*can_write_)(void*) = nullptr;
    int64_t (*length_)(void*) = nullptr;
    int64_t (*position_)(void*) = nullptr;
    void (*close_)(void*) = nullptr;
    void (*flush_)(void*) = nullptr;
    int32_t (*read_)(void*, void*, int32_t) = nullptr;
    int64_t (*seek_)(void*, int64_t, int32_t) = nullptr;
    int64_t (*set_length_)(void*, int32_t, int64_t) = nullptr;
    void (*write_)(void*, const void*, int32_t) = nullptr;
    int32_t (*btp_IsAssignable_)(void*) = nullptr;
    int32_t (*btp_TypeOf_)(void**) = nullptr;
    int32_t (*btp_CastTo_)(const VariantArg*, void**) = nullptr;
    int32_t (*btp_ReInterpretObj_)(void*, void**) = nullptr;
    int32_t (*btp_CastAs_)(const VariantArg*, void**) = nullptr;
};
