// The root module ostrel.pagora.
#pragma once

#include <Python.h>

// A new reference to the root module, or NULL with an ImportError set.
PyObject* wrpPy_mlit_148E3D00_pagora();
