// The one source of cpp_test_pch, the object library that makes the tests'
// shared precompiled header (test_pch.h); it has no code of its own.
