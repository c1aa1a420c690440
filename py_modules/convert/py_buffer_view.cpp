#include "convert/py_buffer_view.h"

#include <cstring>

#include "runtime/py_static_type.h"

namespace {

PyShlBufferView* as_view(PyObject* o) {
    return reinterpret_cast<PyShlBufferView*>(o);
}

// Makes the view's own copy of the managed bytes. 0, or -1 with MemoryError.
int make_copy(PyShlBufferView* self) {
    self->copy = static_cast<char*>(PyMem_Malloc(self->length > 0 ? static_cast<size_t>(self->length) : 1));
    if (self->copy == nullptr) {
        PyErr_NoMemory();
        return -1;
    }
    if (self->length > 0) {
        std::memcpy(self->copy, self->data, static_cast<size_t>(self->length));
    }
    return 0;
}

int shl_buffer_getbuffer(PyObject* o, Py_buffer* view, int flags) {
    PyShlBufferView* self = as_view(o);
    if (self->released != 0) {
        view->obj = nullptr;
        PyErr_SetString(PyExc_ValueError, "operation forbidden on a released buffer view");
        return -1;
    }
    if (self->copy == nullptr && make_copy(self) < 0) {
        view->obj = nullptr;
        return -1;
    }
    return PyBuffer_FillInfo(view, o, self->copy, self->length, self->read_only != 0 ? 1 : 0, flags);
}

void shl_buffer_tp_dealloc(PyObject* o) {
    // Every export holds a reference to the view, so none is left here.
    PyMem_Free(as_view(o)->copy);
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
    self->copy = nullptr;
    return reinterpret_cast<PyObject*>(self);
}

int fn_release_shlbuffer_view(PyObject* view) {
    if (view == nullptr || !Py_IS_TYPE(view, &wrpPye_tyds_ShlBufferView)) {
        PyErr_Format(PyExc_TypeError, "a buffer view is required, not '%.200s'",
                     view != nullptr ? Py_TYPE(view)->tp_name : "NULL");
        return -1;
    }
    PyShlBufferView* self = as_view(view);
    if (self->released != 0) {
        return 0;
    }
    if (self->copy != nullptr && self->read_only == 0 && self->length > 0) {
        std::memcpy(self->data, self->copy, static_cast<size_t>(self->length));
    }
    self->data = nullptr;
    self->released = 1;
    return 0;
}
