// What the generated sources name of the array adapter _ArrayWrapper: its
// type object (the base of the generic array wrappers) and its host check
// (part of their validity records). Its host and list operations are in
// py_adapter_array.h, which the generated sources do not include, so that
// a change of those templates rebuilds the runtime alone.
#pragma once

#include <Python.h>

#include <string>

extern PyTypeObject wrpPye_tyds_ArrayWrapper;

bool wrpPye_bltp_array_is_not_valid(std::string& message);
