// ostrel.solenx: the drawing value types of the package family and the
// capsules that convert them to and from their value records.
#include <Python.h>

#include <cstddef>

#include "drawing_values.h"
#include "siblings/sibling_capsules.h"
#include "sibling_module.h"

namespace {

// The table behind "ostrel.solenx._C_APITV1_<Value>".
template <typename Value>
struct DrawingCapsuleTable {
    // Registers the five drawing value types on the ostrel.solenx module and publishes one capsule
    // per type. Each capsule points at a static two-entry table: a converter from a Python value
    // to its record, and one back. add_contents adds the types in a fixed order and stops at the
    // first failure. PyInit_solenx builds the module through sibling_module_import.
    PyToClrRecordFn<typename Value::Record> to_record;
    ClrRecordToPyFn<typename Value::Record> to_python;
};
// The capsule's entries are reached by index. These checks pin each function pointer to its index,
// so reordering the fields fails to compile.
static_assert(offsetof(DrawingCapsuleTable<ColorValue>, to_record) == capsule_entry::kValueToClr * sizeof(void*));
static_assert(offsetof(DrawingCapsuleTable<ColorValue>, to_python) == capsule_entry::kValueToPy * sizeof(void*));

// One table per value type with static storage, so the pointer stored in the capsule stays valid
// for the process.
template <typename Value>
DrawingCapsuleTable<Value> capsule_table = {drawing_value_to_record<Value>, drawing_value_from_record<Value>};

template <typename Value>
int add_value_type(PyObject* module, const char* capsule_name) {
    return sibling_module_add_type(module, &Value::type, capsule_name, &capsule_table<Value>);
}

int add_contents(PyObject* module) {
    // The || chain stops at the first failure, and the module already partly filled is released by
    // create.
    if (add_value_type<ColorValue>(module, "ostrel.solenx._C_APITV1_Color") < 0 ||
        add_value_type<PointFValue>(module, "ostrel.solenx._C_APITV1_PointF") < 0 ||
        add_value_type<SizeValue>(module, "ostrel.solenx._C_APITV1_Size") < 0 ||
        add_value_type<SizeFValue>(module, "ostrel.solenx._C_APITV1_SizeF") < 0 ||
        add_value_type<RectangleFValue>(module, "ostrel.solenx._C_APITV1_RectangleF") < 0) {
        return -1;
    }
    return 0;
}

// The third argument is passed as shown; its use depends on sibling_module.
SiblingModule solenx_module =
    sibling_module("ostrel.solenx", "Drawing value types of the package family.",
                   "its types", add_contents);

}  // namespace

// The module is built only through sibling_module_import, which passes create as the callback.
PyMODINIT_FUNC PyInit_solenx() { return sibling_module_import(solenx_module); }
