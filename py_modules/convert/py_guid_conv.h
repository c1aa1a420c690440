// Converters between Python uuid.UUID and the .NET Guid, which crosses as 16
// bytes in the .NET layout: a 32-bit, a 16-bit and a 16-bit field, each
// little-endian, then eight bytes in order; that is UUID.bytes_le.
//
// Every function needs the GIL. Converters return 1, or 0 with the Python
// error set; builders return a new reference, or null with the error set.
#pragma once

#include <Python.h>

// Argument converter of Guid parameters: an instance of uuid.UUID (subclasses
// included) gives its bytes_le; anything else, None included, raises
// TypeError "can't build Guid from '%s'". A bytes_le that is not 16 bytes
// raises ValueError.
int fn_conv_py_uuid_to_clr_guid(PyObject* object, unsigned char* guid);
// uuid.UUID(bytes_le=<the 16 bytes>).
PyObject* fn_conv_clr_guid_to_py_uuid(const void* guid);

// Entries of the read and write callback tables for Object-typed values.
extern "C" {

// Copies the bytes_le of a UUID, without testing the object's type. Has no
// result: on failure the 16 bytes are zero and the Python error is left set,
// for the managed side to collect when its call returns.
void fn_read_py_guid(PyObject* uuid, unsigned char* guid);
// As fn_conv_clr_guid_to_py_uuid.
PyObject* fn_write_py_guid(const void* guid);

} // extern "C"
