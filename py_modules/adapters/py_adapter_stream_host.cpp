/*
 * A function-local static holds the only instance, built on the first get_instance call; its
 * constructor names the managed class and hands bind one entry per pointer field, pairing each
 * managed member name with the field its forwarding method calls.
 */
#include "adapters/py_adapter_stream_host.h"

PyHost_ph_Stream& PyHost_ph_Stream::get_instance() {
    static PyHost_ph_Stream instance;
    return instance;
}

PyHost_ph_Stream::PyHost_ph_Stream() : PyManagedHost("Ostrel.WrpGen.Interop.SiApiStream") {
    bind({
        entry("CanRead", can_read_),
        entry("CanSeek", can_seek_),
        entry("CanWrite", can_write_),
        entry("Length", length_),
        entry("Position", position_),
        entry("Close", close_),
        entry("Flush", flush_),
        entry("Read", read_),
        entry("Seek", seek_),
        entry("SetLength", set_length_),
        entry("Write", write_),
        entry("btp_IsAssignable", btp_IsAssignable_),
        entry("btp_TypeOf", btp_TypeOf_),
        entry("btp_CastTo", btp_CastTo_),
        entry("btp_ReInterpretObj", btp_ReInterpretObj_),
        entry("btp_CastAs", btp_CastAs_),
    });
}
