"""How the generic wrappers of one element id take shape on both sides: the
managed entry points of each kind in binding order with their C and C#
signatures, the Python-side functions of each kind with their C signatures,
and the names everything gets."""

from __future__ import annotations

from dataclasses import dataclass

from .elements import Element

GENERIC_NAMESPACE = "Ostrel.WrpGen.Generic"

# Kind (as in the host class name) -> the kind word of the managed adapter type
# and the kind tag of the Python-side names.
KIND_WORDS = {"Iterable": "Enumerable", "Iter": "Enumerator", "IList": "CntList", "ICol": "CntCollection",
              "RoCol": "ReadOnlyCollection", "Array": "Array"}
KIND_TAGS = {"Iterable": "iterable", "Iter": "iter", "IList": "ilist", "ICol": "icol", "RoCol": "rocol",
             "Array": "array"}
# The Python type of a kind: its attribute name stem and type-object suffix.
TYPE_STEMS = {"Iter": "IterWrapper", "Iterable": "IterableWrapper", "IList": "IListWrapper",
              "RoCol": "ReadOnlyColWrapper", "Array": "ArrayWrapper"}

# Categories whose unchecked item read fills an out record instead of returning the element.
FILLING_CATEGORIES = ("interface", "PointF")


def host_class(kind: str, element_id: str) -> str:
    return f"PyHost_gn_{kind}_{element_id}"


def adapter_type(kind: str, element_id: str) -> str:
    return f"{GENERIC_NAMESPACE}.SiApi{KIND_WORDS[kind]}_{element_id}"


def function(element_id: str, kind: str, member: str) -> str:
    return f"wrpPygn_bltp_{element_id}_{KIND_TAGS[kind]}_{member}"


def type_object(element_id: str, kind: str) -> str:
    return f"wrpPygn_tyds_{element_id}_{TYPE_STEMS[kind]}"


def type_attribute(element_id: str, kind: str) -> str:
    return f"_{TYPE_STEMS[kind]}_{element_id}"


def record_getter(element_id: str, kind: str) -> str:
    return f"wrpPygn_uafn_{element_id}_{KIND_TAGS[kind]}_get_aggregate_host_state"


def invalidate(element_id: str, kind: str) -> str:
    return f"wrpPygn_uafn_{element_id}_{KIND_TAGS[kind]}_invalidate"


def is_not_valid(element_id: str, kind: str) -> str:
    return function(element_id, kind, "is_not_valid")


def array_converter(element_id: str) -> str:
    return f"wrpPygn_conv_py_to_clr_array_{element_id}"


def iterable_converter(element_id: str) -> str:
    return f"wrpPygn_conv_py_to_clr_iterable_{element_id}"


def callback(form: str, element_id: str) -> str:
    tag = {"list": "pylist", "sequence": "pyseq", "iterator": "pyiter"}[form]
    member = "iter_next" if form == "iterator" else "get_item"
    return f"fn_clbk_{tag}_{element_id}_{member}"


def callback_table(form: str, element_id: str) -> str:
    tag = {"list": "pylist", "sequence": "pyseq", "iterator": "pyiter"}[form]
    return f"m_pygn_{tag}_{element_id}_callbacks"


# ----- managed entry points -------------------------------------------------------

@dataclass
class HostEntry:
    member: str  # host member (the slot), e.g. "sq_item"
    name: str  # managed entry-point name, e.g. "SqGetItem"
    c_return: str
    c_params: list[str]  # in C++ terms; "Element::InArg" and "Element::Out" stand for the category's records
    # The name Python calls a collection entry that may write by ("__setitem__"), which the entry hands its body:
    # what a busy deck's refusal names the call by. A read (an item read, a length, a search, an iteration step) holds
    # nothing a refusal would name, and the type operations (btp_...) make no call: neither has one.
    python: str = ""


_INTERFACE_CASTS = [
    HostEntry("btp_TypeOf", "btp_TypeOf", "int32_t", ["void**"]),
    HostEntry("btp_CastTo", "btp_CastTo", "int32_t", ["const VariantArg*", "void**"]),
    HostEntry("btp_CastAs", "btp_CastAs", "int32_t", ["const VariantArg*", "void**"]),
    HostEntry("btp_IsAssignable", "btp_IsAssignable", "int32_t", ["const VariantArg*"]),
]
_CLASS_CASTS = [
    HostEntry("btp_TypeOf", "btp_TypeOf", "int32_t", ["void**"]),
    HostEntry("btp_CastTo", "btp_CastTo", "int32_t", ["const VariantArg*", "void**"]),
    HostEntry("btp_ReInterpretObj", "btp_ReInterpretObj", "int32_t", ["void*", "void**"]),
    HostEntry("btp_CastAs", "btp_CastAs", "int32_t", ["void*", "void**"]),
    HostEntry("btp_IsAssignable", "btp_IsAssignable", "int32_t", ["void*"]),
]

IN = "Element::InArg"
OUT = "Element::Out"


def _nocheck(e: Element) -> HostEntry:
    if e.category in FILLING_CATEGORIES:
        return HostEntry("sq_item_nocheck", "SqGetItemNoCheck", "void", ["void*", "int32_t", f"{OUT}*"])
    return HostEntry("sq_item_nocheck", "SqGetItemNoCheck", OUT, ["void*", "int32_t"])


def _sq_item() -> HostEntry:
    return HostEntry("sq_item", "SqGetItem", "int32_t", ["void*", "int32_t", f"{OUT}*"])


def _shared(member: str) -> HostEntry:
    forms = {
        "sq_length": HostEntry("sq_length", "SqLength", "int32_t", ["void*"]),
        "sq_contains": HostEntry("sq_contains", "SqContains", "int32_t", ["void*", IN]),
        "sq_ssitem": HostEntry("sq_ssitem", "SqSetItem", "int32_t", ["void*", "int32_t", IN], python="__setitem__"),
        "sq_ssitem_nocheck": HostEntry("sq_ssitem_nocheck", "SqSetItemNoChek", "void", ["void*", "int32_t", IN],
                                       python="__setitem__"),
        "sq_inplace_concat": HostEntry("sq_inplace_concat", "SqInplaceConcat", "int32_t",
                                       ["void*", "const VariantArg*"], python="__iadd__"),
        "sq_inplace_repeat": HostEntry("sq_inplace_repeat", "SqInplaceRepeat", "void", ["void*", "int32_t"],
                                       python="__imul__"),
        "mp_subscript": HostEntry("mp_subscript", "MpSetItems", "int32_t",
                                  ["void*", "const VariantArg*", "int32_t", "int32_t", "int32_t"],
                                  python="__setitem__"),
        "reverse": HostEntry("reverse", "Reverse", "void", ["void*"], python="reverse"),
        "sort": HostEntry("sort", "Sort", "void", ["void*", "int32_t"], python="sort"),
        "index_by": HostEntry("index_by", "IndexBy", "int32_t",
                              ["void*", "int32_t", "int32_t", "int32_t", "int32_t", IN]),
        "count_of": HostEntry("count_of", "CountOf", "int32_t", ["void*", IN]),
    }
    return forms[member]


def host_entries(e: Element, kind: str) -> list[HostEntry]:
    """The entry points a host binds, in binding order."""
    if kind == "Iterable":
        entries = [HostEntry("get_enumerator", "GetEnumerator", "int32_t", ["void*", "PyObjectOutArg*"])]
        if e.iterable == "mixin, converter":
            entries.append(_INTERFACE_CASTS[3])
        elif e.iterable == "type":
            entries += _INTERFACE_CASTS
        return entries
    if kind == "Iter":
        return [HostEntry("move_next", "MoveNext", "int32_t", ["void*", f"{OUT}*"]),
                *_INTERFACE_CASTS]
    if kind == "IList":
        entries = [
            _sq_item(), _nocheck(e), _shared("sq_ssitem"), _shared("sq_ssitem_nocheck"),
            HostEntry("insert", "Insert", "void", ["void*", "int32_t", IN], python="insert"),
            HostEntry("remove_at", "RemoveAt", "int32_t", ["void*", "int32_t"], python="__delitem__"),
            HostEntry("pop", "Pop", "int32_t", ["void*", "int32_t", "int32_t", f"{OUT}*"], python="pop"),
            _shared("sq_inplace_concat"), _shared("sq_inplace_repeat"), _shared("mp_subscript"),
            HostEntry("mp_remove", "MpRemoveItems", "void", ["void*", "int32_t", "int32_t", "int32_t"],
                      python="__delitem__"),
            _shared("reverse"), _shared("sort"), _shared("index_by"), _shared("count_of"),
        ]
        return entries + (_INTERFACE_CASTS if e.ilist == "type" else [])
    if kind == "ICol":
        return [
            _shared("sq_length"),
            HostEntry("add", "Add", "void", ["void*", IN], python="append"),
            HostEntry("remove", "Remove", "int32_t", ["void*", IN], python="remove"),
            HostEntry("clear", "Clear", "void", ["void*"], python="clear"),
            _shared("sq_inplace_concat"), _shared("sq_inplace_repeat"), _shared("sq_contains"), _shared("count_of"),
        ]
    if kind == "RoCol":
        return [_shared("sq_length"), _shared("sq_contains"), _sq_item(), _nocheck(e), _shared("index_by"),
                _shared("count_of"), *_CLASS_CASTS]
    if kind == "Array":
        if e.array == "converter only":
            return [_CLASS_CASTS[4]]
        return [_shared("sq_length"), _shared("sq_contains"), _sq_item(), _nocheck(e), _shared("sq_ssitem"),
                _shared("sq_ssitem_nocheck"), _shared("mp_subscript"), _shared("reverse"), _shared("sort"),
                _shared("index_by"), _shared("count_of"), *_CLASS_CASTS]
    raise ValueError(kind)


# ----- Python-side functions --------------------------------------------------------

# (C return type, parameters) -> the members of that signature.
_MEMBERS_BY_SIGNATURE = {
    ("Py_ssize_t", "PyObject* self"): ("sq_length",),
    ("PyObject*", "PyObject* self"): ("iter", "iternext"),
    ("PyObject*", "PyObject* self, void* closure"): ("length",),
    ("PyObject*", "PyObject* self, Py_ssize_t index"): ("sq_item",),
    ("PyObject*", "PyObject* self, Py_ssize_t count"): ("sq_repeat", "sq_inplace_repeat"),
    ("PyObject*", "PyObject* self, PyObject* key"): ("mp_subscript",),
    ("PyObject*", "PyObject* self, PyObject* value"): ("append", "remove", "contains", "count"),
    ("PyObject*", "PyObject* self, PyObject* other"): ("extend", "sq_inplace_concat", "sq_concat"),
    ("PyObject*", "PyObject* self, PyObject* unused"): ("clear", "reverse", "copy"),
    ("PyObject*", "PyObject* self, PyObject* args"): ("insert", "pop", "index"),
    ("PyObject*", "PyObject* self, PyObject* args, PyObject* kwds"): ("sort",),
    ("int", "PyObject* self, PyObject* value"): ("sq_contains",),
    ("int", "PyObject* self, Py_ssize_t index, PyObject* value"): ("sq_ssitem",),
    ("int", "PyObject* self, PyObject* key, PyObject* value"): ("mp_ssubscript",),
}
# Member -> (C return type, parameters).
SIGNATURES = {member: signature for signature, members in _MEMBERS_BY_SIGNATURE.items() for member in members}

# The functions of each kind (the template's static members, exported under the
# kind's names).
KIND_FUNCTIONS = {
    "Iterable": ["iter"],
    "Iter": ["iter", "iternext"],
    "ICol": ["sq_length", "length", "append", "remove", "clear", "contains", "sq_contains", "count", "extend",
             "sq_inplace_concat", "sq_inplace_repeat", "sq_concat", "sq_repeat", "copy"],
    "IList": ["sq_item", "sq_ssitem", "insert", "pop", "index", "count", "sort", "reverse", "extend",
              "sq_inplace_concat", "sq_inplace_repeat", "mp_subscript", "mp_ssubscript", "sq_concat", "sq_repeat",
              "copy"],
    "RoCol": ["sq_length", "length", "sq_item", "mp_subscript", "sq_contains", "contains", "index", "count",
              "sq_concat", "sq_repeat", "copy"],
    "Array": ["sq_length", "length", "sq_item", "sq_ssitem", "sq_contains", "contains", "index", "count", "sort",
              "reverse", "copy", "mp_subscript", "mp_ssubscript", "sq_concat", "sq_repeat"],
}

# The member behind each sequence and mapping slot and the `length` property.
SLOT_MEMBERS = {"sq_length": "sq_length", "sq_concat": "sq_concat", "sq_repeat": "sq_repeat", "sq_item": "sq_item",
                "sq_ass_item": "sq_ssitem", "sq_contains": "sq_contains", "sq_inplace_concat": "sq_inplace_concat",
                "sq_inplace_repeat": "sq_inplace_repeat", "mp_length": "sq_length", "mp_subscript": "mp_subscript",
                "mp_ass_subscript": "mp_ssubscript", "length": "length"}

# The kinds whose types have those slots, each with the kind whose member fills
# a slot the kind has no member for (None: the slot stays empty).
SLOT_FALLBACKS = {"IList": "ICol", "RoCol": "IList", "Array": None}

# Method flags of the kinds' table rows.
METHOD_FLAGS = {"extend": "METH_O", "insert": "METH_VARARGS", "pop": "METH_VARARGS", "index": "METH_VARARGS",
                "count": "METH_O", "sort": "METH_VARARGS | METH_KEYWORDS", "reverse": "METH_NOARGS",
                "copy": "METH_NOARGS", "append": "METH_O", "remove": "METH_O", "clear": "METH_NOARGS",
                "contains": "METH_O"}


def declaration(element_id: str, kind: str, member: str) -> str:
    result, params = SIGNATURES[member]
    return f"{result} {function(element_id, kind, member)}({params})"


# ----- callbacks -----------------------------------------------------------------

def callback_signature(e: Element, form: str, record: str) -> str:
    """The C parameters of a callback; `record` is the element's callback record type."""
    out = "Py_buffer* view, PyBytesArg* out" if e.category == "bytes" else f"{record}* out"
    if form == "list":
        return f"PyObject* list, int32_t index, {out}"
    if form == "sequence":
        return f"PyObject* sequence, int32_t index, PyObject** item, {out}"
    return f"PyObject* iterator, PyObject** item, {out}"

