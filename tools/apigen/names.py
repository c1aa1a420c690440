"""Names the generated pattern derives from a type's declaration."""

from __future__ import annotations

from .model import Enumeration, Module, WrappedType

PRODUCT_NAMESPACE = "Ostrel.Pagora"

# The members the generator puts into every wrapper type's method table beside
# the description's: the managed type, and the casts of the type's casts class
# (Python name, the casts class's function, call flags).
TYPE_QUERY = "get_type"
CAST_MEMBERS = (
    ("_type_of", "type_of", "METH_NOARGS | METH_STATIC"),
    ("_cast_to", "cast_to", "METH_O | METH_STATIC"),
    ("_cast_from", "cast_from", "METH_O"),
    ("_reinterpret_obj", "reinterpret_obj", "METH_O | METH_STATIC"),
    ("_cast_as", "cast_as", "METH_O | METH_STATIC"),
    ("_is_assignable", "is_assignable", "METH_O | METH_STATIC"),
)


def cast_rows(casts: str) -> list[str]:
    """The method table rows of CAST_MEMBERS over the casts class `casts`."""
    return [f'    {{"{name}", {casts}::{function}, {flags}, nullptr}},' for name, function, flags in CAST_MEMBERS]


def managed_wrapper_class(t: WrappedType | Enumeration) -> str:
    """"WrpNs_Ostrel.WrpNs_Pagora[.WrpNs_<ns>...].WrpCs_<first 8 letters>_<wrapper id>"."""
    namespaces = ["Ostrel", "Pagora"] + ([c for c in t.module.namespace.split(".")] if t.module.namespace else [])
    return ".".join(f"WrpNs_{c}" for c in namespaces) + f".WrpCs_{t.name[:8]}_{t.wrapper_id}"


def managed_namespace(module: Module) -> str:
    return PRODUCT_NAMESPACE + (f".{module.namespace}" if module.namespace else "")


def registration_name(t: WrappedType) -> str:
    return f"{managed_namespace(t.module)}.{t.name}"


def host_class(t: WrappedType | Enumeration) -> str:
    return f"PyHost_cs_{t.id}_{t.name}"


def symbol(kind: str, t: WrappedType | Enumeration, suffix: str = "") -> str:
    """wrpPy_<kind>_<id>_<Name>[_<suffix>]."""
    return f"wrpPy_{kind}_{t.id}_{t.name}" + (f"_{suffix}" if suffix else "")


def member_symbol(kind: str, t: WrappedType | Enumeration, python_name: str) -> str:
    """wrpPy_<kind>_<id>_<Name>_000_<python name>."""
    return f"wrpPy_{kind}_{t.id}_{t.name}_000_{python_name}"


def type_object(t: WrappedType | Enumeration) -> str:
    return symbol("tyds", t)


def arg_converter(t: WrappedType | Enumeration) -> str:
    return symbol("conv_py_to_clr", t)


def result_converter(t: WrappedType | Enumeration) -> str:
    return symbol("conv_clr_to_py", t)


def is_not_valid(t: WrappedType) -> str:
    return symbol("bltp", t, "is_not_valid")


def module_builder(module: Module) -> str:
    return f"wrpPy_mlit_{module.id}_{module.short}"


def module_definition(module: Module) -> str:
    return f"wrpPy_mlds_{module.id}_{module.short}"


def enum_builder(e: Enumeration) -> str:
    return symbol("eypi", e)


def static_initialiser(t: WrappedType) -> str:
    return symbol("eypi", t)


def python_full_name(t: WrappedType | Enumeration) -> str:
    return f"{t.module.name}.{t.name}"
