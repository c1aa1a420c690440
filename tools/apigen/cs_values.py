"""How the C# entry points turn their C arguments into .NET values and .NET
results back into their C forms: the managed counterpart of the C columns of
valuetypes.py. The helpers named here (FromNative, ToNative) live in
standins/managed/WrpInterop.Ostrel.Pagora/StandIn/."""

from __future__ import annotations

from . import names, valuetypes
from .model import Adapter, Api, DescriptionError, Enumeration, Module, WrappedType

# The C# name of the out record a result fills, the last parameter of its entry point.
OUT = "outResult"

ENUM_UNDERLYING = {"int32": "int", "int8": "sbyte", "uint8": "byte", "uint16": "ushort"}

NUMBERS = {"int8": "sbyte", "int16": "short", "int32": "int", "int64": "long", "uint8": "byte", "uint16": "ushort",
           "uint32": "uint", "uint64": "ulong", "float32": "float", "double": "double"}

DRAWING = {"color": "Color", "pointf": "PointF", "size": "Size", "sizef": "SizeF", "rectanglef": "RectangleF"}

STREAM_ENUMS = {"filemode": "global::System.IO.FileMode", "fileaccess": "global::System.IO.FileAccess",
                "seekorigin": "global::System.IO.SeekOrigin"}

# Parameters whose value one FromNative helper reads.
_DECODERS = {"string": "Text", "bytes": "Bytes", "datetime": "DateTime", "guid": "Guid", "object": "Object",
             "stream": "Stream", "color": "Color", "pointf": "PointF", "size": "Size", "sizef": "SizeF"}

# Results returned by value, and results written to the out record.
_RETURNED = {"bool": "Bool", "char": "Char", "string": "Python", "bytes": "Python", "object": "Python",
             "timespan": "TimeSpan"}
_WRITTEN = {"datetime": "DateTime", "guid": "Guid", "stream": "Collection", **DRAWING}


def qualified(declared: WrappedType | Enumeration) -> str:
    """The library type's C# name: global::Ostrel.Pagora[.<namespace>].<Name>."""
    return f"global::{names.managed_namespace(declared.module)}.{declared.name}"


def declared_type(type_: str, api: Api, module: Module) -> WrappedType | Enumeration | None:
    """The API type or enumeration a value type names; None for the built-in kinds."""
    return valuetypes.referenced_converter(type_, api, module, "result", f"{module.name}: {type_}")


def element(type_: str) -> str:
    """The value type of a parameter: the element of a by-reference parameter ("ref bool"), else the type itself."""
    return type_[4:] if type_.startswith("ref ") else type_


# The full .NET names of the types of the values a property of a built-in kind holds (see held_type).
_HELD = {"bool": "System.Boolean", "char": "System.Char", "string": "System.String", "bytes": "System.Byte[]",
         "datetime": "System.DateTime", "guid": "System.Guid", "timespan": "System.TimeSpan",
         "int8": "System.SByte", "int16": "System.Int16", "int32": "System.Int32", "int64": "System.Int64",
         "uint8": "System.Byte", "uint16": "System.UInt16", "uint32": "System.UInt32", "uint64": "System.UInt64",
         "float32": "System.Single", "double": "System.Double",
         **{kind: f"System.Drawing.{name}" for kind, name in DRAWING.items()}}


def held_type(type_: str, api: Api, module: Module) -> str | None:
    """The full .NET name of the type whose values a property of type
    `type_` holds, as its setter stores them: a number at its own type, an
    enumeration's member, an API object; None for a property that may hold
    any value (an Object value, a stream, a list of an adapter's elements)."""
    if type_ in _HELD:
        return _HELD[type_]
    if type_ in ("object", "stream") or type_ in STREAM_ENUMS or ":" in type_ or type_ in api.adapters:
        return None
    declared = declared_type(type_, api, module)
    return full_name(declared) if declared is not None else None


def full_name(declared: WrappedType | Enumeration) -> str:
    """The library type's full .NET name: Ostrel.Pagora[.<namespace>].<Name>."""
    return f"{names.managed_namespace(declared.module)}.{declared.name}"


def reads_python_items(type_: str) -> bool:
    """Whether a parameter of type `type_` may be read item by item from a Python object
    (an array or an enumerable, which the generic adapters decode), running Python code."""
    return ":" in element(type_)


def takes_objects(type_: str, api: Api, module: Module) -> bool:
    """Whether a parameter of type `type_` may hand over an object of a deck (an object of
    the API, any value, or elements read from a Python object), which the entry resolves in
    its own call: the call is on that object's deck from then on."""
    if reads_python_items(type_):
        return True
    decoded = decode(type_, "value", api, module)
    return decoded.startswith(("FromNative.Argument(", "FromNative.Instance(", "FromNative.Object("))


def decode(type_: str, name: str, api: Api, module: Module) -> str:
    """The expression of the .NET value of parameter `name` of type `type_`
    (for a by-reference parameter, of its in-value)."""
    type_ = element(type_)
    if type_ in NUMBERS:
        return name
    if type_ == "bool":
        return f"{name} != 0"
    if type_ == "char":
        return f"(char){name}"
    if type_ == "timespan":
        return f"new global::System.TimeSpan({name})"
    if type_ in _DECODERS:
        return f"FromNative.{_DECODERS[type_]}({name})"
    if type_ == "writable_bytes":  # a copy that is written back into the caller's buffer when the call is over
        return f"global::Ostrel.WrpGen.Interop.WritableBytes.Argument({name})"
    if type_ in STREAM_ENUMS:
        return f"({STREAM_ENUMS[type_]}){name}"
    kind, sep, element_id = type_.partition(":")
    if sep:
        # The generic adapters decode an array or enumerable of their element,
        # writing back into a Python list what the call changed in the array;
        # they read a Python object's elements as part of the entry's call,
        # which the entry began before (reads_python_items).
        adapter = "SiApiArray" if kind == "array" else "SiApiEnumerable"
        return f"global::Ostrel.WrpGen.Generic.{adapter}_{element_id}.Argument({name})"
    declared = declared_type(type_, api, module)
    if declared is None:
        raise DescriptionError(f"{module.name}: no C# form for a parameter of type {type_!r}")
    if isinstance(declared, Enumeration):
        return f"({qualified(declared)}){name}"
    if declared.kind in ("class", "static"):
        return f"FromNative.Argument({name})"
    return f"FromNative.Instance({name})"


def _encoding(type_: str, api: Api, module: Module) -> tuple[str, bool]:
    """The ToNative call that gives a value of type `type_` its C form, "{}"
    standing for the .NET value and "{out}" for the record it fills; and
    whether it fills that record (otherwise it gives the C value)."""
    if type_ in NUMBERS:
        return f"ToNative.Scalar<{NUMBERS[type_]}>({{}})", False
    if type_ in _RETURNED:
        return f"ToNative.{_RETURNED[type_]}({{}})", False
    if type_ in _WRITTEN:
        return f"ToNative.{_WRITTEN[type_]}({{}}, {{out}})", True
    kind, sep, _ = type_.partition(":")
    if sep:
        return ("ToNative.Handle({})", False) if kind == "array" else ("ToNative.Collection({}, {out})", True)
    declared = declared_type(type_, api, module)
    if declared is None:
        raise DescriptionError(f"{module.name}: no C# form for a result of type {type_!r}")
    if isinstance(declared, Enumeration):
        return f"ToNative.Scalar<{ENUM_UNDERLYING[declared.width]}>({{}})", False
    if declared.kind == "interface":
        return "ToNative.Interface({}, {out})", True
    return "ToNative.Handle({})", False


def encode(type_: str, api: Api, module: Module) -> str:
    """The statement that hands a result back in its C form; "{}" stands for the .NET value."""
    if type_ == "none":
        return "{};"
    if type_ in api.adapters:
        return encode_adapter_view(api.adapters[type_])
    call, fills = _encoding(type_, api, module)
    return f"{call.replace('{out}', OUT)};" if fills else f"return {call};"


def encode_into(type_: str, slot: str, api: Api, module: Module) -> str:
    """The statement that writes the out-value of a by-reference parameter of
    type `type_` into its slot, the parameter named `slot`; "{}" stands for the
    .NET value."""
    call, fills = _encoding(element(type_), api, module)
    return f"{call.replace('{out}', slot)};" if fills else f"*{slot} = {call};"


def encode_adapter_view(adapter: Adapter) -> str:
    """The statement of a view as one of the adapters (as_i_collection and the like)."""
    record = "Interface" if adapter.view == "interface" else "Collection"
    return f"ToNative.{record}({{}}, {OUT});"
