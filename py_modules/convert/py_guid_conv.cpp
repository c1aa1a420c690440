/*
 * Turns a uuid.UUID into the 16 Guid bytes by copying its bytes_le, and turns the bytes back by
 * calling UUID(bytes_le=...). copy_bytes_le is shared by the type-checking converter and the
 * unchecked read callback. The two differ only in how they report a failure.
 */
#include "convert/py_guid_conv.h"

#include <cstring>

#include "runtime/py_interned_ids.h"
#include "runtime/py_dependency_import.h"
#include "runtime/py_ref.h"
#include "runtime/py_errors.h"

namespace {

constexpr const char* k_uuid_module = "uuid";
constexpr Py_ssize_t k_guid_size = 16;

// Copies the 16 bytes of the bytes_le attribute. False with the error set.
bool copy_bytes_le(PyObject* uuid, unsigned char* guid) {
    PyObject* bytes = PyObject_GetAttr(uuid, PyWrpIdUuid_BytesLe);
    if (bytes == nullptr) {
        return false;
    }
    // The exact size check guards the fixed 16-byte memcpy, which would otherwise read past a
    // shorter bytes object. A bytearray or other non-bytes value is refused as well.
    const bool ok = PyBytes_Check(bytes) && PyBytes_GET_SIZE(bytes) == k_guid_size;
    if (ok) {
        std::memcpy(guid, PyBytes_AS_STRING(bytes), k_guid_size);
    } else {
        PyErr_SetString(PyExc_ValueError, "bytes_le of a UUID must be 16 bytes");
    }
    // The attribute is released only after the copy, because PyBytes_AS_STRING points into it.
    Py_DECREF(bytes);
    return ok;
}

} // namespace

int fn_conv_py_uuid_to_clr_guid(PyObject* object, unsigned char* guid) {
    const int is_uuid = PyShImport_IsInstance(object, k_uuid_module, PyWrpIdTypeName_Uuid);
    // A negative result means the isinstance test against uuid.UUID failed with the error already
    // set. Zero means a plain refusal.
    if (is_uuid < 0) {
        return 0;
    }
    if (is_uuid == 0) {
        return fn_refuse_object(object, "can't build Guid from '%s'");
    }
    return copy_bytes_le(object, guid) ? 1 : 0;
}

PyObject* fn_conv_clr_guid_to_py_uuid(const void* guid) {
    const PyRef uuid_type(PyShImport_ImportType(k_uuid_module, PyWrpIdTypeName_Uuid));
    if (!uuid_type) {
        return nullptr;
    }
    const PyRef bytes(PyBytes_FromStringAndSize(static_cast<const char*>(guid), k_guid_size));
    if (!bytes) {
        return nullptr;
    }
    const PyRef kwargs(PyDict_New());
    if (!kwargs || PyDict_SetItem(kwargs.get(), PyWrpIdUuid_BytesLe, bytes.get()) < 0) {
        return nullptr;
    }
    // PyObject_Call needs a positional tuple even when it is empty; the bytes are passed by
    // keyword.
    const PyRef no_args(PyTuple_New(0));
    if (!no_args) {
        return nullptr;
    }
    return PyObject_Call(uuid_type.get(), no_args.get(), kwargs.get());
}

extern "C" {

void fn_read_py_guid(PyObject* uuid, unsigned char* guid) {
    if (!copy_bytes_le(uuid, guid)) {
        // Clears the buffer so a failed read never leaves earlier or partly written bytes behind.
        std::memset(guid, 0, k_guid_size);
    }
}

PyObject* fn_write_py_guid(const void* guid) {
    return fn_conv_clr_guid_to_py_uuid(guid);
}

} // extern "C"
