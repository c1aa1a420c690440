"""The managed entry points of a type in binding order, with their C forms."""

from __future__ import annotations

from dataclasses import dataclass

from . import valuetypes
from .model import Api, Enumeration, Property, WrappedType
from .valuetypes import ENUM_CTYPES


@dataclass
class Entry:
    name: str  # managed name, also the host member's name
    c_return: str
    c_params: list[str]
    cs_return: str
    cs_params: list[str]


TYPE_OPERATIONS = {
    "class": ["btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_CastAs", "btp_IsAssignable"],
    "interface": ["btp_TypeOf", "btp_CastTo", "btp_CastAs", "btp_IsAssignable"],
    "struct": ["btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_CastAs", "btp_IsAssignable"],
    "static": ["btp_TypeOf"],
    "enum": ["btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_AsUniEnum", "btp_CastAs", "btp_IsAssignable",
             "btp_GetType"],
}


# The name Python calls each type operation and indexer entry by: the method, or the slot's method, it serves
# (the name its StandInEntry gives its call, which a busy deck's refusal names the call by).
OPERATION_NAMES = {
    "btp_TypeOf": "_type_of", "btp_CastTo": "_cast_to", "btp_ReInterpretObj": "_reinterpret_obj",
    "btp_CastAs": "_cast_as", "btp_IsAssignable": "_is_assignable", "btp_AsUniEnum": "_as_uni_enum",
    "btp_GetType": "get_type",
    "btp_SqGetItem": "__getitem__", "btp_SqGetItemNoCheck": "__getitem__",
    "btp_SqSetItem": "__setitem__", "btp_SqSetItemNoChek": "__setitem__", "btp_MpSetItemsSizable": "__setitem__",
}


def view_managed(prop: Property, api: Api) -> str:
    """The managed name of an interface view: "AsI" and the interface ("AsICollection" for _IColWrapper)."""
    adapter = api.adapters.get(prop.view)
    return "As" + (adapter.interface_name if adapter else prop.view.rsplit(".", 1)[-1])


def property_result(prop: Property, api: Api, t: WrappedType, where: str) -> valuetypes.ResultForm:
    return valuetypes.result_form(prop.view or prop.type, api, t.module, where)


def _call(name, params, result, handle: bool) -> Entry:
    c_params = (["void*"] if handle else []) + [c for p in params for c in p.c_types]
    cs_params = (["IntPtr"] if handle else []) + [cs for p in params for cs in p.cs_types]
    if result.out_c_type:
        c_params.append(result.out_c_type)
        cs_params.append(result.cs_out)
    return Entry(name, result.c_return, c_params, result.cs_return, cs_params)


def type_entries(t: WrappedType, api: Api) -> list[Entry]:
    """Constructors, own methods, own properties (views among them), static
    fields, indexer operations and the kind's type operations, in this order."""
    entries = []
    where = t.qualified
    for k, overload in enumerate(t.constructors):
        params = [valuetypes.param_form(p.type, api, t.module, where) for p in overload]
        entries.append(Entry(f"ctor_{k:03d}_{t.name}", "void*", [c for p in params for c in p.c_types], "IntPtr",
                             [cs for p in params for cs in p.cs_types]))
    for method in t.methods:
        if method.owner:
            continue
        for k, overload in enumerate(method.overloads):
            result = valuetypes.result_form(method.result_of(k), api, t.module, f"{where}.{method.name}")
            params = [valuetypes.param_form(p.type, api, t.module, f"{where}.{method.name}") for p in overload]
            entries.append(_call(f"call_{k:03d}_{method.managed}", params, result, not method.static))
    for prop in t.properties:
        if prop.owner:
            continue
        pwhere = f"{where}.{prop.name}"
        managed = view_managed(prop, api) if prop.view else prop.managed
        entries.append(_call(f"get_{managed}", [], property_result(prop, api, t, pwhere), True))
        if prop.settable:
            param = valuetypes.param_form(prop.type, api, t.module, pwhere)
            entries.append(_call(f"set_{managed}", [param], valuetypes.result_form("none", api, t.module, pwhere),
                                 True))
    for field in t.statics:
        result = valuetypes.result_form(field.type, api, t.module, f"{where}.{field.name}")
        entries.append(_call(f"getsa_{field.managed}", [], result, False))
    entries.extend(indexer_entries(t))
    entries.extend(type_operation_entries(t.kind))
    return entries


def item_source(t: WrappedType, api: Api) -> WrappedType:
    """The type whose item functions serve t's items: t, or the type its items_of names."""
    return api.resolve(t.slots["items_of"], t.module) if (t.slots or {}).get("items_of") else t


def reads_items(t: WrappedType) -> bool:
    """The type reads its elements by index itself (an item slot of its own, not another type's)."""
    slots = t.slots or {}
    if slots.get("items_of"):
        return False
    return bool(slots.get("read")) or slots.get("pattern") == "indexed"


def reads_slices(t: WrappedType) -> bool:
    """A counted collection that reads elements by index also reads slices."""
    return reads_items(t) and (t.slots or {}).get("pattern") in ("counted", "generic_collection")


# The host entry that assigns a slice of elements.
SLICE_WRITE = "btp_MpSetItemsSizable"


def item_reads(t: WrappedType) -> tuple[str, ...]:
    """The host entries that read an element: the checked read and, for a type
    that reads slices, the unchecked read of a slice's items."""
    if not reads_items(t):
        return ()
    return ("btp_SqGetItem", "btp_SqGetItemNoCheck") if reads_slices(t) else ("btp_SqGetItem",)


def item_writes(t: WrappedType) -> tuple[str, ...]:
    """The host entries that write an element: the checked write and, for a type
    that assigns slices, the unchecked write of a slice's items."""
    slots = t.slots or {}
    if not slots.get("write"):
        return ()
    return ("btp_SqSetItem", "btp_SqSetItemNoChek") if slots.get("write_slice") else ("btp_SqSetItem",)


def indexer_entries(t: WrappedType) -> list[Entry]:
    slots = t.slots or {}
    out = ["void**"] if slots.get("text_items") else ["PyObjectOutArg*"]
    cs_out = ["IntPtr*"] if slots.get("text_items") else ["PyObjectOutArg*"]
    entries = [Entry(name, "int32_t", ["void*", "int32_t", *out], "int", ["IntPtr", "int", *cs_out])
               for name in item_reads(t)]
    entries += [Entry(name, "int32_t", ["void*", "int32_t", "const VariantArg*"], "int", ["IntPtr", "int", "VariantArg*"])
                for name in item_writes(t)]
    if slots.get("write_slice"):
        entries.append(Entry(SLICE_WRITE, "int32_t",
                             ["void*", "VariantArg*", "int32_t", "int32_t", "int32_t", "int32_t"], "int",
                             ["IntPtr", "VariantArg*", "int", "int", "int", "int"]))
    return entries


def type_operation_entries(kind: str, enum: Enumeration | None = None) -> list[Entry]:
    value_c, value_cs = ENUM_CTYPES[enum.width] if enum else ("", "")
    by_handle = kind in ("class", "enum")
    handle_c, handle_cs = ("void*", "IntPtr") if by_handle else ("const VariantArg*", "VariantArg*")
    out_c, out_cs = (f"{value_c}*", f"{value_cs}*") if enum else ("void**", "IntPtr*")
    forms = {
        "btp_TypeOf": (["void**"], ["IntPtr*"]),
        "btp_CastTo": (["const VariantArg*", out_c], ["VariantArg*", out_cs]),
        "btp_ReInterpretObj": (["void*", out_c], ["IntPtr", out_cs]),
        "btp_CastAs": ([handle_c, out_c], [handle_cs, out_cs]),
        "btp_IsAssignable": ([handle_c], [handle_cs]),
        "btp_AsUniEnum": ([value_c, "void**"], [value_cs, "IntPtr*"]),
        "btp_GetType": ([value_c, "void**"], [value_cs, "IntPtr*"]),
    }
    return [Entry(name, "int32_t", forms[name][0], "int", forms[name][1]) for name in TYPE_OPERATIONS[kind]]


def enum_entries(e: Enumeration) -> list[Entry]:
    return type_operation_entries("enum", e)
