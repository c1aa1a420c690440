/*
 * Holds the single tracing switch, set by initialize from COREHOST_TRACE. info and verbose print
 * only while it is on, so calls made before initialize print nothing.
 */
#include "host_trace.h"

#include <cstdarg>

#include "pal.h"

namespace trace {

bool g_enabled = false;

void initialize() {
    // Once on, the switch stays on and the variable is not read again.
    if (g_enabled) return;
    pal::string_t value;
    if (pal::getenv("COREHOST_TRACE", value) && pal::to_int(value) > 0) {
        g_enabled = true;
        info("%s", "CLR host tracing enabled");
    }
}

namespace {

// Either kind of line: the two share the one switch.
void write_line(const char* format, va_list args) {
    if (g_enabled) pal::out_vprintf(format, args);
}

}  // namespace

void info(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write_line(format, args);
    va_end(args);
}

void verbose(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write_line(format, args);
    va_end(args);
}

}  // namespace trace
