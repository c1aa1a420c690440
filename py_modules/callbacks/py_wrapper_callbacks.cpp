#include "callbacks/py_wrapper_callbacks.h"

#include "objects/py_types_map.h"
#include "callbacks/py_reverse_callbacks_iter.h"
#include "callbacks/py_reverse_callbacks_olist.h"
#include "callbacks/py_reverse_callbacks_oseq.h"
#include "callbacks/py_reverse_callbacks_rawio.h"
#include "callbacks/py_reverse_callbacks_ucol.h"
#include "callbacks/py_value_callback_tables.h"

// An empty slot tells the managed side that the table is not available.
void* m_all_py_wrapper_callbacks[9] = {
    m_py_read_callbacks,     // read callbacks
    m_py_write_callbacks,    // write callbacks
    m_py_buffer_callbacks,   // buffer callbacks
    m_py_tpo_api_callbacks,  // type-object callbacks
    m_py_iter_callbacks,     // iterator callbacks
    m_py_ucol_callbacks,     // collection callbacks
    m_py_olist_callbacks,    // list callbacks
    m_py_oseq_callbacks,     // sequence callbacks
    m_py_rawio_callbacks,    // raw-stream callbacks
};

void* get_all_py_wrapper_callbacks() { return static_cast<void*>(m_all_py_wrapper_callbacks); }
