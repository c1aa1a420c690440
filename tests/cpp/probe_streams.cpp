// _probe functions for the suites of the stream adapter and of the Python
// objects driven by the managed side: managed streams of the stream fixture
// wrapped in _StreamWrapper, and fixture entry points that take Python
// streams, lists, sequences, iterables and iterators handed over and work on
// them through the managed proxies (and so through the callback tables).
#include <Python.h>

#include <cstdint>

#include "clr_test_runtime.h"
#include "adapters/py_adapter_stream.h"
#include "objects/py_clr_object.h"
#include "objects/py_types_map.h"
#include "convert/py_variant_conv.h"
#include "converter_probe.h"
#include "probe_module.h"

namespace {

struct StreamFixture {
    void* (*new_stream)(int32_t kind, const char* data, int32_t count) = nullptr;
    PyObject* (*stream_content)(void* handle) = nullptr;
    int32_t (*stream_dispose_count)(void* handle) = nullptr;
    int64_t (*copy_py_stream)(VariantArg* source, VariantArg* target) = nullptr;
    PyObject* (*read_py_stream)(VariantArg* stream, int32_t mode) = nullptr;
    int32_t (*write_py_stream)(VariantArg* stream, const char* data, int32_t count, int32_t mode) = nullptr;
    int64_t (*py_stream_query)(VariantArg* stream, int32_t op, int64_t a, int64_t b) = nullptr;
    int32_t (*echo_py_stream)(VariantArg* stream, PyCollectionArg* result) = nullptr;
    PyObject* (*join_py_items)(VariantArg* obj, int32_t view) = nullptr;
    int32_t (*count_py_items)(VariantArg* obj, int32_t view) = nullptr;
    PyObject* (*py_list_operation)(VariantArg* obj, int32_t view, int32_t op, int32_t index, VariantArg* value) = nullptr;
    PyObject* (*new_py_range_list)(int64_t count, int32_t long_form) = nullptr;
    PyObject* (*utf16_of)(PyObject* text) = nullptr;
    int32_t (*use_py_list_elsewhere)(VariantArg* obj, int32_t mode) = nullptr;
};

StreamFixture& fixture() {
    static StreamFixture bound;
    static bool ready = false;
    if (!ready) {
        const char* type = "Ostrel.StandIn.Testing.StreamFixture";
        clrtest::bind(type, "NewStream", bound.new_stream);
        clrtest::bind(type, "StreamContent", bound.stream_content);
        clrtest::bind(type, "StreamDisposeCount", bound.stream_dispose_count);
        clrtest::bind(type, "CopyPyStream", bound.copy_py_stream);
        clrtest::bind(type, "ReadPyStream", bound.read_py_stream);
        clrtest::bind(type, "WritePyStream", bound.write_py_stream);
        clrtest::bind(type, "PyStreamQuery", bound.py_stream_query);
        clrtest::bind(type, "EchoPyStream", bound.echo_py_stream);
        clrtest::bind(type, "JoinPyItems", bound.join_py_items);
        clrtest::bind(type, "CountPyItems", bound.count_py_items);
        clrtest::bind(type, "PyListOperation", bound.py_list_operation);
        clrtest::bind(type, "NewPyRangeList", bound.new_py_range_list);
        clrtest::bind(type, "Utf16Of", bound.utf16_of);
        clrtest::bind(type, "UsePyListElsewhere", bound.use_py_list_elsewhere);
        ready = true;
    }
    return bound;
}

// A Python object handed over as it is.
VariantArg handed_over(PyObject* object) { return VariantArg{2, object}; }

// The result of an entry point that returns a new reference.
PyObject* checked(PyObject* result) {
    if (result == nullptr && !PyErr_Occurred()) PyErr_SetString(PyExc_RuntimeError, "the fixture gave no object");
    return result;
}

PyObject* checked_long(int64_t value) { return PyErr_Occurred() ? nullptr : PyLong_FromLongLong(value); }

// The handle of a stream wrapper made by new_stream.
void* handle_of(PyObject* wrapper) {
    if (!PyObject_TypeCheck(wrapper, &wrpPye_tyds_StreamWrapper)) {
        PyErr_SetString(PyExc_TypeError, "a _StreamWrapper is expected");
        return nullptr;
    }
    return fn_require_handle(wrapper);
}

// new_stream(kind, data=b'', type=_StreamWrapper): a managed object of the
// fixture (a stream over a copy of data, or for kind 5 a plain object) in a
// wrapper of the type.
PyObject* new_stream(PyObject*, PyObject* args) {
    int kind = 0;
    Py_buffer data{};
    PyObject* type = reinterpret_cast<PyObject*>(&wrpPye_tyds_StreamWrapper);
    if (!PyArg_ParseTuple(args, "i|y*O!", &kind, &data, &PyType_Type, &type)) return nullptr;
    void* handle = fixture().new_stream(kind, static_cast<const char*>(data.buf), static_cast<int32_t>(data.len));
    if (data.obj != nullptr) PyBuffer_Release(&data);
    if (handle == nullptr) return checked(nullptr);
    return fn_conv_clr_clsobj_to_py_clsobj(handle, reinterpret_cast<PyTypeObject*>(type));
}

// stream_content(stream): every byte of the managed stream, whatever its position.
PyObject* stream_content(PyObject*, PyObject* wrapper) {
    void* handle = handle_of(wrapper);
    if (handle == nullptr) return nullptr;
    PyObject* content = checked(fixture().stream_content(handle));
    if (content == nullptr) return nullptr;
    PyObject* bytes = PyBytes_FromObject(content);
    Py_DECREF(content);
    return bytes;
}

PyObject* stream_dispose_count(PyObject*, PyObject* wrapper) {
    void* handle = handle_of(wrapper);
    if (handle == nullptr) return nullptr;
    return checked_long(fixture().stream_dispose_count(handle));
}

// stream_arg(object): what the stream converter hands over (see probe::handed_over).
PyObject* stream_arg(PyObject*, PyObject* object) {
    return probe::handed_over(wrpPye_conv_py_to_clr_stream, object);
}

// copy_stream(source, target): the managed side copies source into a
// MemoryStream and that into target; the count of bytes.
PyObject* copy_stream(PyObject*, PyObject* args) {
    VariantArg source{};
    VariantArg target{};
    if (!PyArg_ParseTuple(args, "O&O&", wrpPye_conv_py_to_clr_stream, &source, wrpPye_conv_py_to_clr_stream, &target)) {
        return nullptr;
    }
    return checked_long(fixture().copy_py_stream(&source, &target));
}

// read_stream(stream, mode=0): the rest of the stream read by the managed
// side, by blocks (0) or byte by byte (1); or (2) a block of 16 '.' bytes
// after one read into it.
PyObject* read_stream(PyObject*, PyObject* args) {
    VariantArg stream{};
    int mode = 0;
    if (!PyArg_ParseTuple(args, "O&|i", wrpPye_conv_py_to_clr_stream, &stream, &mode)) return nullptr;
    PyObject* content = checked(fixture().read_py_stream(&stream, mode));
    if (content == nullptr) return nullptr;
    PyObject* bytes = PyBytes_FromObject(content);
    Py_DECREF(content);
    return bytes;
}

// write_stream(stream, data, mode=0): the managed side writes data, in one
// Write (0) or byte by byte (1), then flushes.
PyObject* write_stream(PyObject*, PyObject* args) {
    VariantArg stream{};
    Py_buffer data{};
    int mode = 0;
    if (!PyArg_ParseTuple(args, "O&y*|i", wrpPye_conv_py_to_clr_stream, &stream, &data, &mode)) return nullptr;
    fixture().write_py_stream(&stream, static_cast<const char*>(data.buf), static_cast<int32_t>(data.len), mode);
    PyBuffer_Release(&data);
    if (PyErr_Occurred()) return nullptr;
    Py_RETURN_NONE;
}

// stream_query(stream, op, a=0, b=0): one member of the managed Stream (see
// StreamFixture.PyStreamQuery).
PyObject* stream_query(PyObject*, PyObject* args) {
    VariantArg stream{};
    int op = 0;
    long long a = 0;
    long long b = 0;
    if (!PyArg_ParseTuple(args, "O&i|LL", wrpPye_conv_py_to_clr_stream, &stream, &op, &a, &b)) return nullptr;
    return checked_long(fixture().py_stream_query(&stream, op, a, b));
}

// echo_stream(stream): the stream handed back by the managed side as a stream result.
PyObject* echo_stream(PyObject*, PyObject* object) {
    VariantArg stream{};
    if (!wrpPye_conv_py_to_clr_stream(object, &stream)) return nullptr;
    PyCollectionArg result{};
    fixture().echo_py_stream(&stream, &result);
    if (PyErr_Occurred()) return nullptr;
    return fn_conv_clr_absobj_to_py_absobj(result, &wrpPye_tyds_StreamWrapper);
}

// join_items(object, view): the items as the managed side saw them,
// "Type:value,..."; views 0 list, 1 sequence, 2 iterable, 3 iterator.
PyObject* join_items(PyObject*, PyObject* args) {
    PyObject* object = nullptr;
    int view = 0;
    if (!PyArg_ParseTuple(args, "Oi", &object, &view)) return nullptr;
    VariantArg arg = handed_over(object);
    return checked(fixture().join_py_items(&arg, view));
}

PyObject* count_items(PyObject*, PyObject* args) {
    PyObject* object = nullptr;
    int view = 0;
    if (!PyArg_ParseTuple(args, "Oi", &object, &view)) return nullptr;
    VariantArg arg = handed_over(object);
    return checked_long(fixture().count_py_items(&arg, view));
}

// list_op(object, view, op, index=0, value=None): one IList member of the
// list (view 0) or sequence (view 1) proxy; see StreamFixture.PyListOperation.
PyObject* list_op(PyObject*, PyObject* args) {
    PyObject* object = nullptr;
    int view = 0;
    int op = 0;
    int index = 0;
    VariantArg value{0, Py_None};
    if (!PyArg_ParseTuple(args, "Oii|iO&", &object, &view, &op, &index, fn_conv_py_variant_to_clr_variant, &value)) {
        return nullptr;
    }
    VariantArg arg = handed_over(object);
    return checked(fixture().py_list_operation(&arg, view, op, index, &value));
}

// range_list(count, long_form=0): [0, ..., count-1] made through the fast-list callbacks.
PyObject* range_list(PyObject*, PyObject* args) {
    long long count = 0;
    int long_form = 0;
    if (!PyArg_ParseTuple(args, "L|i", &count, &long_form)) return nullptr;
    return checked(fixture().new_py_range_list(count, long_form));
}

// utf16_of(text): "count|text" as the managed side read the str's UTF-16 units.
PyObject* utf16_of(PyObject*, PyObject* text) { return checked(fixture().utf16_of(text)); }

// use_list_elsewhere(list, mode): a list proxy used (0) or disposed (1) on another managed thread.
PyObject* use_list_elsewhere(PyObject*, PyObject* args) {
    PyObject* object = nullptr;
    int mode = 0;
    if (!PyArg_ParseTuple(args, "Oi", &object, &mode)) return nullptr;
    VariantArg arg = handed_over(object);
    return checked_long(fixture().use_py_list_elsewhere(&arg, mode));
}

// The journal file of the managed side: one line per entry-point call.
PyObject* stream_journal_path(PyObject*, PyObject*) { return PyUnicode_FromString(clrtest::journal_path().c_str()); }

// The folder that holds the ostrel package of the built layout (for ostrel.kembro).
PyObject* stream_python_root(PyObject*, PyObject*) { return PyUnicode_FromString(OSTREL_TEST_ASSEMBLY_ROOT "/../python"); }


const ProbeFunctions functions({
    {"new_stream", new_stream, METH_VARARGS, nullptr},
    {"stream_content", stream_content, METH_O, nullptr},
    {"stream_dispose_count", stream_dispose_count, METH_O, nullptr},
    {"stream_arg", stream_arg, METH_O, nullptr},
    {"copy_stream", copy_stream, METH_VARARGS, nullptr},
    {"read_stream", read_stream, METH_VARARGS, nullptr},
    {"write_stream", write_stream, METH_VARARGS, nullptr},
    {"stream_query", stream_query, METH_VARARGS, nullptr},
    {"echo_stream", echo_stream, METH_O, nullptr},
    {"join_items", join_items, METH_VARARGS, nullptr},
    {"count_items", count_items, METH_VARARGS, nullptr},
    {"list_op", list_op, METH_VARARGS, nullptr},
    {"range_list", range_list, METH_VARARGS, nullptr},
    {"utf16_of", utf16_of, METH_O, nullptr},
    {"use_list_elsewhere", use_list_elsewhere, METH_VARARGS, nullptr},
    {"stream_journal_path", stream_journal_path, METH_NOARGS, nullptr},
    {"stream_python_root", stream_python_root, METH_NOARGS, nullptr},
});

}  // namespace
