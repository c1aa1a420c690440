/*
 * Runs the managed side's start sequence in a fixed order: the host environment is set up from the
 * application settings, the exchange service is initialized from the named assembly, the native
 * callbacks and callback tables are handed to it as untyped pointers, its services are started,
 * and only then is the object service checked. A failure of either service becomes a Python
 * TypeError carrying that service's own message.
 */
#include "modules/clr_host_start.h"

#include <Python.h>

#include "callback_tables.h"
#include "exchange_host.h"
#include "host_environment.h"
#include "object_host.h"
#include "convert/py_bytes_builder.h"
#include "convert/py_string_conv.h"
#include "runtime/clr_u16_string.h"
#include "callbacks/py_clr_callbacks.h"
#include "generic/pygn_generic_callbacks.h"

namespace {

// Turns a function pointer into the untyped `void*` form that each exchange callback setter takes.
template <typename Fn>
void* as_pointer(Fn fn) {
    return reinterpret_cast<void*>(fn);
}

}  // namespace

int initialize_clr_host(const std::string& app_name, const char* assembly_name, bool debug,
                        const std::string& env_suffix, const std::string& product_name) {
    HostEnvironment::instance(app_name.c_str(), debug, env_suffix.c_str(), product_name.c_str(), nullptr, nullptr);

    ExchangeHost& exchange = ExchangeHost::get_instance();
    if (!exchange.initialize(assembly_name)) {
        // The exchange's message becomes the TypeError text, and nothing after this point runs: no
        // callback is registered.
        PyErr_SetString(PyExc_TypeError, exchange.error_msg().c_str());
        return -1;
    }
    exchange.set_exception_callback(as_pointer(&on_clr_exception));
    exchange.set_catch_and_clear_error_callback(as_pointer(&fn_catch_and_clear_py_error));
    exchange.set_u16_bytes_builder_callback(as_pointer(&fn_create_u16_buffer));
    exchange.set_py_str_builder_callback(as_pointer(&fn_conv_clr_string_to_py_string));
    exchange.set_py_unraisable_str_builder(as_pointer(&fn_conv_clr_string_to_py_unraisable));
    exchange.set_py_obj_api_callbacks(static_cast<void*>(&m_py_obj_api_callbacks));
    exchange.set_py_static_callbacks(get_all_py_wrapper_callbacks());
    exchange.set_py_generic_callbacks(get_all_pygn_generic_callbacks());
    exchange.set_py_bytes_builder_callback(as_pointer(&fn_conv_clr_bytes_to_py_bytes));
    // Runs only after every callback setter above has been called.
    exchange.init_services();

    // The object service is only checked here for validity, after the managed services were
    // started.
    const ObjectHost& objects = ObjectHost::get_instance();
    if (objects.is_not_valid()) {
        PyErr_SetString(PyExc_TypeError, objects.error_msg().c_str());
        return -1;
    }
    return 0;
}
