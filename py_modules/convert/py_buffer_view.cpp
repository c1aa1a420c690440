#include "convert/py_buffer_view.h"

#include <sys/mman.h>

#include <cstring>

#include "runtime/py_static_type.h"

namespace {

PyShlBufferView* as_view(PyObject* o) {
    return reinterpret_cast<PyShlBufferView*>(o);
}

// Room to fill of this size or more is mapped afresh: its pages come zeroed
// from the system, and only the pages a read touches cost anything. Smaller
// room is zeroed by the allocator, which costs less than a mapping there.
constexpr Py_ssize_t kMappedRoom = Py_ssize_t{1} << 20;

bool is_mapped(const PyShlBufferView* self) {
    return self->read_only == 0 && self->length >= kMappedRoom;
}

// Makes the view's own buffer: a copy of the managed bytes for a read-only
// view, zeros for a writable one (the room a read fills). 0, or -1 with
// MemoryError.
int make_own(PyShlBufferView* self) {
    const size_t size = self->length > 0 ? static_cast<size_t>(self->length) : 1;
    if (is_mapped(self)) {
        void* room = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        self->own = room != MAP_FAILED ? static_cast<char*>(room) : nullptr;
    } else {
        self->own = static_cast<char*>(self->read_only != 0 ? PyMem_Malloc(size) : PyMem_Calloc(size, 1));
    }
    if (self->own == nullptr) {
        PyErr_NoMemory();
        return -1;
    }
    if (self->read_only != 0 && self->length > 0) {
        std::memcpy(self->own, self->data, static_cast<size_t>(self->length));
    }
    return 0;
}

void free_own(PyShlBufferView* self) {
    if (self->own == nullptr) return;
    if (is_mapped(self)) {
        munmap(self->own, static_cast<size_t>(self->length));
    } else {
        PyMem_Free(self->own);
    }
}

int shl_buffer_getbuffer(PyObject* o, Py_buffer* view, int flags) {
    PyShlBufferView* self = as_view(o);
    if (self->released != 0) {
        view->obj = nullptr;
        PyErr_SetString(PyExc_ValueError, "operation forbidden on a released buffer view");
        return -1;
    }
    if (self->own == nullptr && make_own(self) < 0) {
        view->obj = nullptr;
        return -1;
    }
    return PyBuffer_FillInfo(view, o, self->own, self->length, self->read_only != 0 ? 1 : 0, flags);
}

void shl_buffer_tp_dealloc(PyObject* o) {
    // Every export holds a reference to the view, so none is left here.
    free_own(as_view(o));
    Py_TYPE(o)->tp_free(o);
}

} // namespace

PyBufferProcs wrpPye_tybp_ShlBufferView = {
    .bf_getbuffer = shl_buffer_getbuffer,
    .bf_releasebuffer = nullptr,
};

PyTypeObject wrpPye_tyds_ShlBufferView = {
    .ob_base = PyVarObject_HEAD_INIT(nullptr, 0)
    .tp_name = "ostrel.pagora._wrpgen._interop._ShlBufferView",
    .tp_basicsize = sizeof(PyShlBufferView),
    .tp_itemsize = 0,
    .tp_dealloc = shl_buffer_tp_dealloc,
    .tp_as_buffer = &wrpPye_tybp_ShlBufferView,
    .tp_flags = Py_TPFLAGS_DEFAULT,
};

PyObject* fn_create_shlbuffer_view(void* data, Py_ssize_t length, int32_t read_only) {
    if (length < 0 || (data == nullptr && length > 0)) {
        PyErr_Format(PyExc_ValueError, "can't make a buffer view of %zd bytes at %p", length, data);
        return nullptr;
    }
    PyShlBufferView* self = fn_new_static_type_instance<PyShlBufferView>(&wrpPye_tyds_ShlBufferView);
    if (self == nullptr) {
        return nullptr;
    }
    self->data = data;
    self->length = length;
    self->read_only = read_only;
    self->released = 0;
    self->own = nullptr;
    return reinterpret_cast<PyObject*>(self);
}

int fn_release_shlbuffer_view(PyObject* view, Py_ssize_t filled) {
    if (view == nullptr || !Py_IS_TYPE(view, &wrpPye_tyds_ShlBufferView)) {
        PyErr_Format(PyExc_TypeError, "a buffer view is required, not '%.200s'",
                     view != nullptr ? Py_TYPE(view)->tp_name : "NULL");
        return -1;
    }
    PyShlBufferView* self = as_view(view);
    if (self->released != 0) {
        return 0;
    }
    void* const data = self->data;
    self->data = nullptr;
    self->released = 1;
    if (self->read_only != 0) {
        return 0;
    }
    if (filled < 0 || filled > self->length) {
        PyErr_Format(PyExc_ValueError, "%zd bytes can't be filled in a buffer view of %zd", filled, self->length);
        return -1;
    }
    if (filled > 0) {
        if (self->own != nullptr) {
            std::memcpy(data, self->own, static_cast<size_t>(filled));
        } else {
            std::memset(data, 0, static_cast<size_t>(filled));
        }
    }
    return 0;
}
