/*
 * Reads the text of a managed handle into a Python str. The entry first gets a 256-byte stack
 * buffer; when the reported length is larger, a heap buffer of exactly that length is tried, and
 * this repeats while the text keeps outgrowing the buffer. On failure, an error the entry already
 * set is kept; otherwise a RuntimeError names what was being read.
 */
#include "managed_text.h"

namespace {

PyObject* text_failure(const char* what) {
    if (!PyErr_Occurred()) PyErr_Format(PyExc_RuntimeError, "could not read the %s of the managed object", what);
    return nullptr;
}

}  // namespace

PyObject* managed_text(managed_runtime::TextFn entry, void* handle, const char* what) {
    if (entry == nullptr) {
        PyErr_Format(PyExc_RuntimeError, "the .NET runtime is not available to read the %s", what);
        return nullptr;
    }
    uint8_t small[256];
    int32_t length = entry(handle, small, static_cast<int32_t>(sizeof small));
    if (length < 0) return text_failure(what);
    // A reported length of at most 256 means the whole text is already in small.
    if (static_cast<size_t>(length) <= sizeof small) {
        return PyUnicode_DecodeUTF8(reinterpret_cast<const char*>(small), length, "strict");
    }
    // Longer texts: ask again with a buffer of the length reported, until it fits.
    while (true) {
        auto* buffer = static_cast<uint8_t*>(PyMem_Malloc(static_cast<size_t>(length)));
        if (buffer == nullptr) return PyErr_NoMemory();
        const int32_t written = entry(handle, buffer, length);
        if (written < 0) {
            PyMem_Free(buffer);
            return text_failure(what);
        }
        // Example: a 300-byte text gives 300 from the first call, then a 300-byte buffer; the
        // second call returns 300, which fits and is decoded.
        if (written <= length) {
            PyObject* text = PyUnicode_DecodeUTF8(reinterpret_cast<const char*>(buffer), written, "strict");
            PyMem_Free(buffer);
            return text;
        }
        PyMem_Free(buffer);
        // If the text grew between calls, the next buffer takes the newly reported length.
        length = written;
    }
}
