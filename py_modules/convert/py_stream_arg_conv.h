// The argument converter of every parameter typed as a managed stream.
#pragma once

#include <Python.h>

#include "objects/py_arg_records.h"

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
int wrpPye_conv_py_to_clr_stream(PyObject* object, VariantArg* arg) noexcept;
