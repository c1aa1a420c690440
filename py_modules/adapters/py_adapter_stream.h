// _StreamWrapper: a managed System.IO.Stream as a Python raw byte stream.
#pragma once

#include <Python.h>

#include <cstdint>
#include <string>

#include "adapters/py_adapter_casts.h"
#include "runtime/py_host_state.h"

// Instances are PyShStreamObject records (py_clr_object.h): the handle and a
// closed flag that close() and __exit__ set and nothing clears.
extern PyTypeObject wrpPye_tyds_StreamWrapper;

// Validity: the record (the stream host alone), the raising check (true with
// the TypeError set), the host check (true with the binding message copied)
// and the creation slot (null handle, closed flag clear).
const PyHostState& wrpPye_uafn_stream_get_aggregate_host_state();
bool wrpPye_uafn_stream_invalidate();
bool wrpPye_bltp_stream_is_not_valid(std::string& message);
PyObject* wrpPye_tpsb_stream_tp_new(PyTypeObject* type, PyObject* args, PyObject* kwargs);

// Clears the closed flag of a stream wrapper.
void wrpPye_init_fields_stream(PyObject* self);

WRPPYE_DECLARE_ADAPTER_CASTS(stream)
