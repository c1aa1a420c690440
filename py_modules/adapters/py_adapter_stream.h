// _StreamWrapper: a managed System.IO.Stream as a Python raw byte stream.
#pragma once

#include <Python.h>

#include "adapters/py_adapter_casts.h"
#include "objects/py_arg_records.h"

// Instances are PyShStreamObject records (py_clr_object.h): the handle and a
// closed flag that close() and __exit__ set and nothing clears.
extern PyTypeObject wrpPye_tyds_StreamWrapper;

// The argument converter of every parameter typed as a managed stream.
// "O&" converter: 1 on success, 0 with the error set.
//   None                                 kind 0, null handle
//   a _StreamWrapper (closed or not)     kind 0, its handle
//   another wrapped managed object       kind 0, its handle, when the managed
//                                        side finds it is a Stream
//   io.RawIOBase, io.BufferedIOBase or   kind 2, the object itself (borrowed):
//   ostrel.kembro.BytesAsStream          the managed side drives it through
//                                        the raw-stream callbacks
// Anything else: TypeError "can't build Stream from '%s'". A wrapper that
// holds no managed object gives ValueError; a stream adapter that failed to
// bind gives its TypeError.
int wrpPye_conv_py_to_clr_stream(PyObject* object, VariantArg* arg);

// Validity (the stream host alone; its host check reports the whole record),
// creation (null handle, closed flag clear) and casts.
bool wrpPye_bltp_stream_is_not_valid(std::string& message);
