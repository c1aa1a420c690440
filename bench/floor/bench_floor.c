/* The floor of the bridge's figures: the least a C extension can do to reach
 * a managed entry point. `Floor(getter, method)` takes the addresses of two
 * no-op entry points (int getter(void* self), void* method(void* self,
 * uint32_t value)) and offers them as a getset and as methods, once with
 * METH_VARARGS | METH_KEYWORDS and PyArg_ParseTupleAndKeywords, once with
 * METH_FASTCALL and the argument read from the vector. */
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <stdint.h>

typedef int32_t (*getter_fn)(void*);
typedef void* (*method_fn)(void*, uint32_t);

typedef struct {
    PyObject_HEAD
    getter_fn getter;
    method_fn method;
} Floor;

static int floor_init(Floor* self, PyObject* args, PyObject* kwargs) {
    static char* keywords[] = {"getter", "method", NULL};
    unsigned long long getter = 0, method = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "KK", keywords, &getter, &method)) return -1;
    self->getter = (getter_fn)(uintptr_t)getter;
    self->method = (method_fn)(uintptr_t)method;
    return 0;
}

static PyObject* floor_value(Floor* self, void* closure) {
    (void)closure;
    return PyLong_FromLong(self->getter(self));
}

static PyObject* floor_call_varargs(Floor* self, PyObject* args, PyObject* kwargs) {
    static char* keywords[] = {"id", NULL};
    unsigned int id = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "I", keywords, &id)) return NULL;
    if (self->method(self, id) != NULL) return PyLong_FromLong(1);
    Py_RETURN_NONE;
}

static PyObject* floor_call_fastcall(Floor* self, PyObject* const* args, Py_ssize_t count) {
    if (count != 1) {
        PyErr_SetString(PyExc_TypeError, "call_fastcall() takes exactly one argument");
        return NULL;
    }
    unsigned long id = PyLong_AsUnsignedLong(args[0]);
    if (id == (unsigned long)-1 && PyErr_Occurred()) return NULL;
    if (id > UINT32_MAX) {
        PyErr_SetString(PyExc_OverflowError, "id out of range");
        return NULL;
    }
    if (self->method(self, (uint32_t)id) != NULL) return PyLong_FromLong(1);
    Py_RETURN_NONE;
}

static PyGetSetDef floor_getset[] = {
    {"value", (getter)floor_value, NULL, NULL, NULL},
    {NULL},
};

static PyMethodDef floor_methods[] = {
    {"call_varargs", (PyCFunction)(void (*)(void))floor_call_varargs, METH_VARARGS | METH_KEYWORDS, NULL},
    {"call_fastcall", (PyCFunction)(void (*)(void))floor_call_fastcall, METH_FASTCALL, NULL},
    {NULL},
};

static PyTypeObject FloorType = {
    PyVarObject_HEAD_INIT(NULL, 0)
    .tp_name = "bench_floor.Floor",
    .tp_basicsize = sizeof(Floor),
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_new = PyType_GenericNew,
    .tp_init = (initproc)floor_init,
    .tp_getset = floor_getset,
    .tp_methods = floor_methods,
};

static struct PyModuleDef floor_module = {
    PyModuleDef_HEAD_INIT, .m_name = "bench_floor", .m_size = -1,
};

PyMODINIT_FUNC PyInit_bench_floor(void) {
    if (PyType_Ready(&FloorType) < 0) return NULL;
    PyObject* module = PyModule_Create(&floor_module);
    if (module == NULL) return NULL;
    if (PyModule_AddObjectRef(module, "Floor", (PyObject*)&FloorType) < 0) {
        Py_DECREF(module);
        return NULL;
    }
    return module;
}
