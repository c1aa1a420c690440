// The element-typed collection wrappers of _wrpgen._generic, written once as
// templates over the host class of one kind and element id and over the
// element's category. The generated sources (one set per element id) only
// instantiate these templates and give each instantiated function its
// exported name.
//
// ELEMENT CATEGORIES (pygn_elements.h): how one element crosses the boundary.
//
//   PyGnInterfaceElement<ToClr, ToPy>   ToClr: int (PyObject*, VariantArg*)
//                                       ToPy:  PyObject* (const PyObjectOutArg&)
//   PyGnClassElement<ToClr, ToPy>       ToClr: int (PyObject*, void**)
//                                       ToPy:  PyObject* (void* handle)
//   PyGnValueTypeElement<ToClr, ToPy>   ToClr: int (PyObject*, VariantArg*)
//                                       ToPy:  PyObject* (void* handle)
//   PyGnEnumElement<ToClr, ToPy>        ToClr: int (PyObject*, int32_t*)
//                                       ToPy:  PyObject* (int32_t)
//   PyGnFloat32Element, PyGnStringElement, PyGnBytesElement, PyGnPointFElement
//   PyGnDoubleElement, PyGnInt32Element, PyGnCharElement (callbacks only)
//
// Every category E names three record types used in the host signatures:
//   E::InArg  what a host operation takes for one element to write or find
//   E::Out    the out place in which a host operation delivers one element
//   E::Callback  the out record of the Python list/sequence/iterator callbacks
//
//   category    InArg             Out               E::nocheck_fills
//   interface   VariantArg*       PyObjectOutArg    true
//   class       void*             void*             false
//   value type  VariantArg*       void* (handle)    false
//   enumeration int32_t           int32_t           false
//   float32     float             float             false
//   string      PyStringArg*      PyObject* (new)   false
//   bytes       PyBytesArg*       PyObject* (new)   false
//   PointF      ShlPointFObject*  ShlPointFObject   true
//
// HOST MEMBERS the templates call (every host: static get_instance(), and
// the PyManagedHost members is_not_valid() / error_msg()), through a const
// host: const member functions, or function-pointer data members called the
// same way (the generated hosts' slots).
//
//   Iterable   int32_t get_enumerator(void* h, PyObjectOutArg* out)
//              int32_t btp_IsAssignable(VariantArg* arg)    (argument converters)
//   Iter       int32_t move_next(void* h, E::Out* out)      0 item, 1 end, else error
//   ICol       int32_t sq_length(void* h)
//              void    add(void* h, E::InArg v)
//              int32_t remove(void* h, E::InArg v)
//              void    clear(void* h)
//              int32_t sq_inplace_concat(void* h, VariantArg* source)
//              void    sq_inplace_repeat(void* h, int32_t count)
//              int32_t sq_contains(void* h, E::InArg v)
//              int32_t count_of(void* h, E::InArg v)
//   IList      int32_t sq_item(void* h, int32_t i, E::Out* out)
//              nocheck_fills: void or int32_t sq_item_nocheck(void* h, int32_t i, E::Out* out)
//                             (a status other than 0: the element was not
//                             written; IndexError, the out place unread)
//              otherwise:     E::Out sq_item_nocheck(void* h, int32_t i)
//              int32_t sq_ssitem(void* h, int32_t i, E::InArg v)
//              void    sq_ssitem_nocheck(void* h, int32_t i, E::InArg v)
//              void    insert(void* h, int32_t i, E::InArg v)
//              int32_t remove_at(void* h, int32_t i)
//              int32_t pop(void* h, int32_t argc, int32_t i, E::Out* out)
//              int32_t sq_inplace_concat(void* h, VariantArg* source)
//              void    sq_inplace_repeat(void* h, int32_t count)
//              int32_t mp_subscript(void* h, VariantArg* source, int32_t start, int32_t count, int32_t step)
//              void    mp_remove(void* h, int32_t start, int32_t count, int32_t step)
//              void    reverse(void* h)
//              void    sort(void* h, int32_t reverse)
//              int32_t index_by(void* h, int32_t has_start, int32_t start, int32_t has_stop, int32_t stop, E::InArg v)
//              int32_t count_of(void* h, E::InArg v)
//   RoCol      sq_length, sq_contains, sq_item, sq_item_nocheck, index_by,
//              count_of: as IList
//   Array      sq_length, sq_contains, sq_item, sq_item_nocheck, sq_ssitem,
//              sq_ssitem_nocheck, mp_subscript, reverse, sort, index_by,
//              count_of: as IList
//              int32_t btp_IsAssignable(void* h)            (argument converters)
//   (The cast entries btp_TypeOf, btp_CastTo, ... are the cast statics' own.)
//
// KINDS (every member is a static function with the C signature of its slot
// or method, usable directly in a type's tables):
//
//   PyGnIterable<IterableHost, &IterType>           iter
//   PyGnIterator<IterHost, E>                       iter, iternext
//   The list kinds are the managed-list methods' (adapters/py_managed_list_methods.h),
//   which the adapters of _wrpgen._interop use as well:
//   PyListCollection<ColHost, E>                    sq_length, length, append,
//       remove, clear, contains, sq_contains, count, extend, sq_inplace_concat,
//       sq_inplace_repeat, sq_concat, sq_repeat, copy
//   PyIndexedList<Kind, Host, E>                    sq_length, length,
//       sq_item, mp_subscript, sq_contains, contains, index, count, sort,
//       reverse, sq_concat, sq_repeat, copy: the base of the three below
//   PyMutableList<ListHost, ColHost, E>             the base's, with
//       sq_ssitem, insert, pop, extend, sq_inplace_concat, sq_inplace_repeat,
//       mp_ssubscript (length, contains and append come from ColHost)
//   PyReadOnlyList<RoColHost, E>                    the base's
//   PyFixedList<ArrayHost, E>                       the base's, with
//       sq_ssitem, mp_ssubscript and sq_ssitem_nocheck (the unchecked store;
//       the generator may export it as
//       wrpPygn_bltp_8A028265_array_sq_ssitem_nocheck)
//   PyGnArrayConverter<ArrayHost, ArrayType, &record, Text = Other>
//       convert: (PyObject*, VariantArg*) -> 1 / 0; ArrayType is the
//       _ArrayWrapper_<id> type object, or nullptr for a converter-only array;
//       record is the array's wrpPygn_uafn_<id>_array_get_aggregate_host_state
//       returning const PyHostState&; Text Char takes a str (kind 5), String
//       refuses a bare str or bytes
//   PyGnIterableConverter<IterableHost, Text = Other>  convert; Text String refuses
//       a bare str or bytes; its validity
//       record (own IEnumerable host only) lives inside the template, so no
//       wrpPygn_uafn_<id>_iterable_get_aggregate_host_state is needed
//   PyGnPyListCallback<E>::get_item   (list, int32_t i, E::Callback* out)
//   PyGnPySeqCallback<E>::get_item    (seq, int32_t i, PyObject** item, E::Callback* out)
//   PyGnPyIterCallback<E>::iter_next  (iterator, PyObject** item, E::Callback* out)
//       PyGnBytesElement takes (..., Py_buffer* view, PyBytesArg* out) in
//       place of the one out record.
//
// USAGE, for one element id (what the generator writes):
//
//   using Element_686AC273 = PyGnInterfaceElement<wrpPy_conv_py_to_clr_48E65CEF_IBehaviorProperty,
//                                                 wrpPy_conv_clr_to_py_48E65CEF_IBehaviorProperty>;
//   using IList_686AC273 = PyMutableList<PyHost_gn_IList_686AC273, PyHost_gn_ICol_686AC273, Element_686AC273>;
//   using ICol_686AC273 = PyListCollection<PyHost_gn_ICol_686AC273, Element_686AC273>;
//
//   PyObject* wrpPygn_bltp_686AC273_ilist_sq_item(PyObject* self, Py_ssize_t i) {
//       return IList_686AC273::sq_item(self, i);
//   }
//   int wrpPygn_bltp_686AC273_icol_sq_contains(PyObject* self, PyObject* value) {
//       return ICol_686AC273::sq_contains(self, value);
//   }
//   PyObject* wrpPygn_bltp_686AC273_iterable_iter(PyObject* self) {
//       return PyGnIterable<PyHost_gn_Iterable_686AC273, &wrpPygn_tyds_686AC273_IterWrapper>::iter(self);
//   }
//   PyObject* wrpPygn_bltp_686AC273_iter_iternext(PyObject* self) {
//       return PyGnIterator<PyHost_gn_Iter_686AC273, Element_686AC273>::iternext(self);
//   }
//   int wrpPygn_conv_py_to_clr_array_A4A29720(PyObject* object, VariantArg* arg) {
//       return PyGnArrayConverter<PyHost_gn_Array_A4A29720, nullptr,
//                                 wrpPygn_uafn_A4A29720_array_get_aggregate_host_state>::convert(object, arg);
//   }
//   int32_t fn_clbk_pylist_A4A29720_get_item(PyObject* list, int32_t i, int32_t* out) {
//       return PyGnPyListCallback<PyGnInt32Element>::get_item(list, i, out);
//   }
//
// Every function catches C++ exceptions at its boundary (MemoryError), and
// every instance member refuses a wrapper without a handle (ValueError) before
// any managed call. Out places are value-initialised ({}) before a host call;
// for string and Byte[] elements an object the host stores alongside a
// failed status is released.
#pragma once

#include "generic/pygn_elements.h"
#include "generic/pygn_iterable.h"
#include "generic/pygn_iterator.h"
#include "adapters/py_managed_list_methods.h"
#include "generic/pygn_arg_converters.h"
#include "generic/pygn_py_callbacks.h"
