// Host tracing, switched on by COREHOST_TRACE holding an integer above 0.
// Lines go to standard output, each ending "\r\n".
#pragma once

namespace trace {

extern bool g_enabled;

void initialize();
void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
void verbose(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace trace
