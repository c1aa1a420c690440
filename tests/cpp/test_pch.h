// The third-party and standard headers the C++ tests use, compiled once for
// all test binaries (the precompiled header they share).
#pragma once

#include <Python.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>
