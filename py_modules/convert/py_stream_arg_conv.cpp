#include "convert/py_stream_arg_conv.h"

#include "adapters/py_adapter_stream.h"
#include "adapters/py_adapter_stream_host.h"
#include "objects/py_clr_object.h"
#include "modules/py_dependency_import.h"
#include "runtime/py_interned_ids.h"

namespace {

int set_handle(VariantArg* arg, void* handle) {
    arg->kind = 0;
    arg->value = handle;
    return 1;
}

// 1 when `object` is an instance of the type `name` of `module`, 0 when not,
// -1 with the error of the import or of the instance test.
int is_instance_of(PyObject* object, const char* module, PyObject* name) {
    PyObject* type = PyShImport_ImportType(module, name);
    if (type == nullptr) return -1;
    const int result = PyObject_IsInstance(object, type);
    Py_DECREF(type);
    return result;
}

// A Python byte stream: 1 yes, 0 no, -1 with the error set. The kembro
// module is imported only when the io tests fail.
int is_python_stream(PyObject* object) {
    int result = is_instance_of(object, "io", PyWrpIdTypeName_RawIOBase);
    if (result == 0) result = is_instance_of(object, "io", PyWrpIdTypeName_BufferedIOBase);
    if (result == 0) result = is_instance_of(object, "ostrel.kembro", PyWrpIdTypeName_BytesAsStream);
    return result;
}

}  // namespace

int wrpPye_conv_py_to_clr_stream(PyObject* object, VariantArg* arg) noexcept {
    if (object == Py_None) return set_handle(arg, nullptr);

    if (PyObject_TypeCheck(object, &wrpPye_tyds_StreamWrapper)) {
        void* handle = fn_require_handle(object);
        return handle != nullptr ? set_handle(arg, handle) : 0;
    }

    void* handle = nullptr;
    if (fn_conv_py_obj_to_clr_refobj_not_null_handle(object, &handle)) {
        if (fn_require_handle(object) == nullptr || wrpPye_uafn_stream_invalidate()) return 0;
        const int32_t assignable = PyHost_ph_Stream::get_instance().btp_IsAssignable(handle);
        if (PyErr_Occurred()) return 0;
        if (assignable != 0) return set_handle(arg, handle);
    } else {
        const int stream = is_python_stream(object);
        if (stream < 0) return 0;
        if (stream > 0) {
            arg->kind = 2;
            arg->value = object;
            return 1;
        }
    }
    PyErr_Format(PyExc_TypeError, "can't build Stream from '%s'", Py_TYPE(object)->tp_name);
    return 0;
}
