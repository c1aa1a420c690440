#include "adapters/py_adapter_stream.h"

#include "adapters/py_adapter_disposable.h"
#include "adapters/py_adapter_instances.h"
#include "adapters/py_adapter_stream_host.h"
#include "adapters/py_adapter_stream_members.h"
#include "objects/py_clr_object.h"

const PyHostState& wrpPye_uafn_stream_get_aggregate_host_state() {
    // The stream adapter uses no other adapter's host.
    static const PyHostState state = fn_build_host_state(PyHost_ph_Stream::get_instance(), {});
    return state;
}

bool wrpPye_uafn_stream_invalidate() { return wrpPye_uafn_stream_get_aggregate_host_state().raise_if_invalid(); }

bool wrpPye_bltp_stream_is_not_valid(std::string& message) {
    const PyHostState& state = wrpPye_uafn_stream_get_aggregate_host_state();
    if (!state.invalid) return false;
    message = state.message;
    return true;
}

PyObject* wrpPye_tpsb_stream_tp_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    return fn_adapter_tp_new<wrpPye_uafn_stream_invalidate>(type, args, kwargs);
}

void wrpPye_init_fields_stream(PyObject* self) { as_stream_object(self)->closed = 0; }

using StreamCasts = PyAdapterCasts<PyHost_ph_Stream, &wrpPye_tyds_StreamWrapper, wrpPye_uafn_stream_invalidate,
                                   PyAdapterFamily::Class>;
WRPPYE_DEFINE_ADAPTER_CASTS(stream, StreamCasts)

namespace {

PyMethodDef wrpPye_tymd_StreamWrapper[] = {
    {"close", wrpPye_bltp_stream_close, METH_NOARGS, nullptr},
    {"flush", wrpPye_bltp_stream_flush, METH_NOARGS, nullptr},
    {"readable", wrpPye_bltp_stream_readable, METH_NOARGS, nullptr},
    {"seekable", wrpPye_bltp_stream_seekable, METH_NOARGS, nullptr},
    {"writable", wrpPye_bltp_stream_writable, METH_NOARGS, nullptr},
    {"tell", wrpPye_bltp_stream_tell, METH_NOARGS, nullptr},
    {"seek", wrpPye_bltp_stream_seek, METH_VARARGS, nullptr},
    {"truncate", wrpPye_bltp_stream_truncate, METH_VARARGS, nullptr},
    {"write", wrpPye_bltp_stream_write, METH_O, nullptr},
    {"writelines", wrpPye_bltp_stream_writelines, METH_O, nullptr},
    {"readline", wrpPye_bltp_stream_readline, METH_VARARGS, nullptr},
    {"readlines", wrpPye_bltp_stream_readlines, METH_VARARGS, nullptr},
    {"readinto", wrpPye_bltp_stream_readinto, METH_O, nullptr},
    {"read", wrpPye_bltp_stream_read, METH_VARARGS, nullptr},
    {"readall", wrpPye_bltp_stream_readall, METH_NOARGS, nullptr},
    {"fileno", wrpPye_bltp_stream_fileno, METH_NOARGS, nullptr},
    {"isatty", wrpPye_bltp_stream_isatty, METH_NOARGS, nullptr},
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
    {"__enter__", wrpPye_bltp_idisposable_enter, METH_NOARGS, nullptr},
    {"__exit__", wrpPye_bltp_stream_exit, METH_VARARGS, nullptr},
    WRPPYE_ADAPTER_CAST_METHODS(stream),
    {nullptr, nullptr, 0, nullptr},
};

PyGetSetDef wrpPye_tygs_StreamWrapper[] = {
    {"closed", wrpPye_bltp_stream_closed, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

}  // namespace

PyTypeObject wrpPye_tyds_StreamWrapper = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "ostrel.pagora._wrpgen._interop._StreamWrapper",
    .tp_basicsize = sizeof(PyShStreamObject),
    .tp_itemsize = 0,
    .tp_dealloc = wrapClrObject_tp_dealloc,
    .tp_hash = wrapClrObject_hash,
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_richcompare = wrapClrObject_tp_richcompare,
    .tp_iter = wrpPye_bltp_stream_iter,
    .tp_iternext = wrpPye_bltp_stream_iternext,
    .tp_methods = wrpPye_tymd_StreamWrapper,
    .tp_getset = wrpPye_tygs_StreamWrapper,
    .tp_init = wrapClrObject_tp_init_fault,
    .tp_new = wrpPye_tpsb_stream_tp_new,
};
