/*
 * Maps managed runtime types to Python wrapper types and wraps returned managed handles in
 * instances of them. A process-wide PyWrpTypesMap holds a name map filled at module initialisation
 * and two caches keyed by runtime type id. A lookup checks a cache first. On a miss it asks the
 * managed side for the object's full type name, looks that name up in the name map and stores the
 * answer. The converters choose a wrapper type for a handle, or pass back a Python object or None,
 * and build wrappers with fn_new_wrapper_instance. The write callbacks free the handle when no
 * type is registered.
 */
#include "objects/py_types_map.h"

#include <new>

#include "exchange_host.h"
#include "runtime/clr_u16_string.h"
#include "objects/py_clr_object.h"
#include "objects/py_type_markers.h"

PyWrpTypesMap& PyWrpTypesMap::get_instance() {
    // A function-local static, built on first use with thread-safe initialisation.
    static PyWrpTypesMap registry;
    return registry;
}

// A second add under the same name replaces the earlier type.
void PyWrpTypesMap::add(const std::u16string& name, PyTypeObject* type) { names_[name] = type; }

bool PyWrpTypesMap::find(const std::u16string& name, PyTypeObject*& type) const {
    const auto found = names_.find(name);
    if (found == names_.end()) return false;
    type = found->second;
    return true;
}

// A cache entry that cannot be stored (out of memory) is only a lost shortcut:
// the next lookup asks the managed side again.
void PyWrpTypesMap::TypeIdCache::add(int64_t type_id, PyTypeObject* type) {
    // The lock covers only map access; the managed name query runs outside it.
    std::lock_guard<std::mutex> lock(mutex_);
    try {
        types_[type_id] = type;
    } catch (const std::bad_alloc&) {
    }
}

bool PyWrpTypesMap::TypeIdCache::find(int64_t type_id, PyTypeObject*& type) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = types_.find(type_id);
    if (found == types_.end()) return false;
    type = found->second;
    return true;
}

void PyWrpTypesMap::add(int64_t type_id, PyTypeObject* type) { exact_.add(type_id, type); }
bool PyWrpTypesMap::find(int64_t type_id, PyTypeObject*& type) { return exact_.find(type_id, type); }
void PyWrpTypesMap::add_weak(int64_t type_id, PyTypeObject* type) { weak_.add(type_id, type); }
bool PyWrpTypesMap::find_weak(int64_t type_id, PyTypeObject*& type) { return weak_.find(type_id, type); }

namespace {

// The registered type of the object's managed full type name, or null. The
// name query is a managed call: no cache mutex is held around it.
PyTypeObject* find_by_managed_name(void* handle) {
    // The managed side returns a UTF-16 buffer that is released here after the lookup, whether or
    // not the name was found.
    auto* name = static_cast<ClrU16String*>(ExchangeHost::get_instance().get_type_name(handle));
    if (name == nullptr) return nullptr;
    // find leaves type untouched on a miss, so it stays null.
    PyTypeObject* type = nullptr;
    PyWrpTypesMap::get_instance().find(*name, type);
    fn_release_u16_buffer(name);
    return type;
}

PyTypeObject* implementing_type(const PyObjectOutArg& arg, PyTypeObject* interface_type) {
    // Goes through the weak cache, so a type id already seen without a wrapper costs no managed
    // call.
    PyTypeObject* runtime_type = get_py_type_weak_object_by_arg(arg);
    // The runtime type wins only if its own dictionary lists interface_type as an implicit
    // interface; otherwise the caller falls back to the interface wrapper.
    if (runtime_type != nullptr && fn_contains_implicit_ifc_markattr(runtime_type, interface_type)) {
        return runtime_type;
    }
    return nullptr;
}

// Values of PyCollectionArg::kind tested below; any other kind takes the plain managed-handle
// path.
constexpr uint32_t kValueTypeObject = 1;
constexpr uint32_t kPythonObject = 2;

}  // namespace

PyTypeObject* get_py_type_object_by_obj(void* handle, int64_t type_id) {
    PyWrpTypesMap& registry = PyWrpTypesMap::get_instance();
    PyTypeObject* type = nullptr;
    // Only found types are cached, so an unregistered type id repeats the managed name query on
    // each call.
    if (registry.find(type_id, type)) return type;
    type = find_by_managed_name(handle);
    if (type != nullptr) registry.add(type_id, type);
    return type;
}

PyTypeObject* get_py_type_weak_object_by_arg(const PyObjectOutArg& arg) {
    PyWrpTypesMap& registry = PyWrpTypesMap::get_instance();
    PyTypeObject* type = nullptr;
    if (registry.find_weak(arg.type_id, type)) return type;
    type = find_by_managed_name(arg.handle);
    // Stored even when null, so a later find_weak returns true with a null type and skips the name
    // query.
    registry.add_weak(arg.type_id, type);
    return type;
}

PyObject* fn_conv_clr_clsobj_to_py_clsobj(void* handle, PyTypeObject* type) {
    if (handle == nullptr) Py_RETURN_NONE;
    return fn_new_wrapper_instance(type, handle);
}

PyObject* fn_conv_clr_ifcimpl_to_py_ifcimpl(const PyObjectOutArg& arg, PyTypeObject* interface_type) {
    if (arg.handle == nullptr) Py_RETURN_NONE;
    PyTypeObject* type = implementing_type(arg, interface_type);
    // For example, an interface result whose runtime class has a wrapper listing the interface as
    // implicit is wrapped in that class's type; otherwise it is wrapped in the interface type.
    return fn_new_wrapper_instance(type != nullptr ? type : interface_type, arg.handle);
}

PyObject* fn_conv_clr_ifcimpl_to_py_ifcimpl_wps(const PyCollectionArg& arg, PyTypeObject* interface_type) {
    if (arg.arg.handle == nullptr) Py_RETURN_NONE;
    // For this kind the handle field carries a PyObject*, returned as a new reference.
    if (arg.kind == kPythonObject) return Py_NewRef(static_cast<PyObject*>(arg.arg.handle));
    if (PyTypeObject* type = implementing_type(arg.arg, interface_type)) return fn_new_wrapper_instance(type, arg.arg.handle);
    void* handle = arg.arg.handle;
    // A value-type object without a matching runtime wrapper is boxed by the managed side, and the
    // box handle is wrapped instead of the raw handle.
    if (arg.kind == kValueTypeObject) handle = ExchangeHost::get_instance().box_stc_target(handle);
    return fn_new_wrapper_instance(interface_type, handle);
}

PyObject* fn_conv_clr_btpobj_to_py_btpobj(const PyCollectionArg& arg, PyTypeObject* type) {
    if (arg.arg.handle == nullptr) Py_RETURN_NONE;
    // A Python object handed back is that object, never a handle to wrap.
    if (arg.kind == kPythonObject) return Py_NewRef(static_cast<PyObject*>(arg.arg.handle));
    PyTypeObject* chosen = type;
    // Only value-type objects look up their runtime wrapper; other managed handles keep the
    // declared type.
    if (arg.kind == kValueTypeObject) {
        if (PyTypeObject* runtime_type = get_py_type_weak_object_by_arg(arg.arg)) chosen = runtime_type;
    }
    return fn_new_wrapper_instance(chosen, arg.arg.handle);
}

PyObject* fn_conv_clr_absobj_to_py_absobj(const PyCollectionArg& arg, PyTypeObject* type) {
    if (arg.arg.handle == nullptr) Py_RETURN_NONE;
    if (arg.kind == kPythonObject) return Py_NewRef(static_cast<PyObject*>(arg.arg.handle));
    PyTypeObject* runtime_type = get_py_type_weak_object_by_arg(arg.arg);
    // Prefers the wrapper of the runtime type and falls back to the declared type when none is
    // registered.
    return fn_new_wrapper_instance(runtime_type != nullptr ? runtime_type : type, arg.arg.handle);
}

PyObject* fn_write_py_tpo(void* handle, int64_t type_id) {
    PyTypeObject* type = get_py_type_object_by_obj(handle, type_id);
    if (type == nullptr) {
        // No wrapper can own the handle, so it is freed before raising.
        ExchangeHost::get_instance().free_instance(handle);
        PyErr_SetString(PyExc_TypeError, "unknown wrapper type");
        return nullptr;
    }
    return fn_new_wrapper_instance(type, handle);
}

int fn_try_write_py_tpo(void* handle, int64_t type_id, PyObject** out) {
    PyTypeObject* type = get_py_type_object_by_obj(handle, type_id);
    if (type == nullptr) {
        // An unregistered type frees the handle and returns 0 without setting an exception.
        ExchangeHost::get_instance().free_instance(handle);
        return 0;
    }
    PyObject* object = fn_new_wrapper_instance(type, handle);
    *out = object;
    return object != nullptr ? 1 : -1;
}
