"""How each parameter and result type of the description crosses the bridge:
the C++ target and converter of a parameter, the C form of the entry point's
argument or result, the C# form the managed side declares, and how a result
becomes a Python object."""

from __future__ import annotations

import re
from dataclasses import dataclass, replace

from . import names
from .model import STREAM_ADAPTER, Adapter, Api, DescriptionError, Enumeration, Module, WrappedType

ENUM_CTYPES = {"int32": ("int32_t", "int"), "int8": ("int8_t", "sbyte"),
               "uint8": ("uint8_t", "byte"), "uint16": ("uint16_t", "ushort")}


@dataclass
class OutValue:
    """The out-value of a by-reference parameter: a slot on the frame that the
    entry point writes, and how its content becomes a Python object."""
    decl: str  # declaration of the slot, "{n}" standing for the parameter's name
    passed: str  # the slot's address, as the entry point receives it
    c_type: str
    cs_type: str
    convert: str  # the new Python value made from the slot
    release: str | None = None  # releases what the slot holds after a failed call


@dataclass
class ParamForm:
    decl: str  # declaration of the target (one or more lines), "{n}" standing for its name
    converter: str  # the "O&" converter
    target: str  # what the parser receives beside the converter
    passed: str  # what the entry point receives
    c_type: str  # the entry point's C parameter type
    cs_type: str  # the same on the managed side
    out: OutValue | None = None  # by-reference parameters: the out-value passed after the in-value

    @property
    def c_types(self) -> list[str]:
        """The entry point's C parameters for this parameter: the value, and the out slot of a by-reference one."""
        return [self.c_type] + ([self.out.c_type] if self.out else [])

    @property
    def cs_types(self) -> list[str]:
        return [self.cs_type] + ([self.out.cs_type] if self.out else [])


@dataclass
class ResultForm:
    c_return: str  # the entry point's C return type
    out_decl: str | None  # out record, when the entry point fills one
    out_c_type: str | None
    cs_return: str
    cs_out: str | None
    convert: str  # the Python result, from "r" (returned) or "out"
    returns_object: bool = False  # the entry point returns a new Python object

    def convert_from(self, slot: str) -> str:
        """The conversion of a value the entry point stored in `slot` instead of returning it or filling "out"."""
        return re.sub(r"\b(r|out)\b", slot, self.convert)


def _scalar(ctype: str, cs: str, converter: str, make: str):
    return (ParamForm(f"{ctype} {{n}} = 0;", converter, "&{n}", "{n}", ctype, cs),
            ResultForm(ctype, None, None, cs, None, make))


_INTEGERS = {
    "int8": ("int8_t", "sbyte", "fn_conv_py_long_to_clr_int8", "PyLong_FromLong(r)"),
    "int16": ("int16_t", "short", "fn_conv_py_long_to_clr_int16", "PyLong_FromLong(r)"),
    "int32": ("int32_t", "int", "fn_conv_py_long_to_clr_int32", "PyLong_FromLong(r)"),
    "int64": ("int64_t", "long", "fn_conv_py_long_to_clr_int64", "PyLong_FromLongLong(r)"),
    "uint8": ("uint8_t", "byte", "fn_conv_py_ulong_to_clr_uint8", "PyLong_FromUnsignedLong(r)"),
    "uint16": ("uint16_t", "ushort", "fn_conv_py_ulong_to_clr_uint16", "PyLong_FromUnsignedLong(r)"),
    "uint32": ("uint32_t", "uint", "fn_conv_py_ulong_to_clr_uint32", "PyLong_FromUnsignedLong(r)"),
    "uint64": ("uint64_t", "ulong", "fn_conv_py_ulong_to_clr_uint64", "PyLong_FromUnsignedLongLong(r)"),
    "float32": ("float", "float", "fn_conv_py_float_to_clr_float", "PyFloat_FromDouble(r)"),
    "double": ("double", "double", "fn_conv_py_float_to_clr_double", "PyFloat_FromDouble(r)"),
}

_OBJECT_RESULT = ResultForm("PyObject*", None, None, "IntPtr", None, "r", returns_object=True)

# The drawing values of ostrel.solenx: record type and converter suffix.
_DRAWING = {
    "color": ("ShlColorObject", "52DA2AC5_Color"),
    "pointf": ("ShlPointFObject", "EDE1485C_PointF"),
    "size": ("ShlSizeObject", "9AEB81BC_Size"),
    "sizef": ("ShlSizeFObject", "3C9568BB_SizeF"),
    "rectanglef": ("ShlRectangleFObject", "9003D9E4_RectangleF"),
}
_STREAM_ENUMS = {"filemode": "54938D61_FileMode", "fileaccess": "8B64AC59_FileAccess",
                 "seekorigin": "D5FD382E_SeekOrigin"}


def _variant_param(converter: str) -> ParamForm:
    return ParamForm("VariantArg {n}{};", converter, "&{n}", "&{n}", "const VariantArg*", "VariantArg*")


def _collection_result(convert: str) -> ResultForm:
    return ResultForm("void", "PyCollectionArg out{};", "PyCollectionArg*", "void", "PyCollectionArg*", convert)


def _bytes_param(converter: str) -> ParamForm:
    return ParamForm("PyBytesArgBuilder {n};", converter, "&{n}", "{n}.get_info()", "const PyBytesArg*", "PyBytesView*")


# The parameter forms of the value types that name nothing of the API.
_BUILT_IN_PARAMS = {
    **{name: _scalar(ctype, cs, converter, "")[0] for name, (ctype, cs, converter, _) in _INTEGERS.items()},
    "bool": ParamForm("bool {n} = false;", "fn_conv_py_bool_to_clr_bool", "&{n}", "{n}", "bool", "byte"),
    "char": _scalar("uint16_t", "ushort", "fn_conv_py_string_to_clr_char", "")[0],
    "string": ParamForm("PyStringArg {n}{-1, 0, nullptr};", "fn_conv_py_string_to_clr_string", "&{n}", "&{n}",
                        "const PyStringArg*", "PyStringArg*"),
    "bytes": _bytes_param("fn_conv_py_bytes_to_clr_bytes"),
    "writable_bytes": _bytes_param("fn_conv_py_writable_bytes_to_clr_bytes"),
    "datetime": _scalar("int64_t", "long", "fn_conv_py_datetime_to_clr_datetime", "")[0],
    "timespan": _scalar("int64_t", "long", "fn_conv_py_datetimedelta_to_clr_timespan", "")[0],
    "guid": ParamForm("unsigned char {n}[16] = {};", "fn_conv_py_uuid_to_clr_guid", "{n}", "{n}",
                      "const unsigned char*", "byte*"),
    "object": _variant_param("fn_conv_py_variant_to_clr_variant"),
    # The drawing values but the rectangle, which is only a result.
    **{name: ParamForm(f"{record} {{n}}{{}};", f"wrpPyl_convcaps_py_to_clr_{suffix}", "&{n}", "&{n}",
                       f"const {record}*", f"{record}*")
       for name, (record, suffix) in _DRAWING.items() if name != "rectanglef"},
    **{name: _scalar("int32_t", "int", f"wrpPyl_convcaps_py_to_clr_{suffix}", "")[0]
       for name, suffix in _STREAM_ENUMS.items()},
}


def param_form(type_: str, api: Api, module: Module, where: str) -> ParamForm:
    if type_.startswith("ref "):
        return _by_reference(type_[4:], api, module, where)
    if type_ in _BUILT_IN_PARAMS:
        return replace(_BUILT_IN_PARAMS[type_])  # a copy: the table stays as it is
    if type_ == "stream":
        return _variant_param(api.adapters[STREAM_ADAPTER].arg_converter)
    kind, sep, element = type_.partition(":")
    if sep and kind in ("array", "iterable"):
        return _variant_param(f"wrpPygn_conv_py_to_clr_{kind}_{_element_id(element, where)}")
    declared = _declared(type_, api, module, where)
    if isinstance(declared, Enumeration):
        ctype, cs = ENUM_CTYPES[declared.width]
        return ParamForm(f"{ctype} {{n}} = 0;", names.arg_converter(declared), "&{n}", "{n}", ctype, cs)
    if declared.kind in ("class", "static"):
        return ParamForm("void* {n} = nullptr;", names.arg_converter(declared), "&{n}", "{n}", "void*", "IntPtr")
    return _variant_param(names.arg_converter(declared))


def result_form(type_: str, api: Api, module: Module, where: str) -> ResultForm:
    adapter = api.view_adapter(type_)
    if adapter is not None:  # a result wrapped as one of the adapters
        return adapter_view_result(adapter)
    if type_ == "none":
        return ResultForm("void", None, None, "void", None, "Py_NewRef(Py_None)")
    if type_ in _INTEGERS:
        ctype, cs, _, make = _INTEGERS[type_]
        return ResultForm(ctype, None, None, cs, None, make)
    if type_ == "bool":
        return ResultForm("bool", None, None, "byte", None, "PyBool_FromLong(r)")
    if type_ == "char":
        return ResultForm("uint16_t", None, None, "ushort", None, "fn_conv_clr_char_to_py_string(r)")
    if type_ in ("string", "bytes", "object"):
        return _OBJECT_RESULT
    if type_ == "datetime":
        return ResultForm("void", "int64_t out[2] = {};", "int64_t*", "void", "long*",
                          "fn_conv_clr_datetime_to_py_datetime(out)")
    if type_ == "timespan":
        return ResultForm("int64_t", None, None, "long", None, "fn_conv_clr_timespan_to_py_datetimedelta(r)")
    if type_ == "guid":
        return ResultForm("void", "unsigned char out[16] = {};", "void*", "void", "byte*",
                          "fn_conv_clr_guid_to_py_uuid(out)")
    if type_ == "stream":
        return _collection_result(f"fn_conv_clr_absobj_to_py_absobj(out, &{api.adapters[STREAM_ADAPTER].type_object})")
    if type_ in _DRAWING:
        record, suffix = _DRAWING[type_]
        return ResultForm("void", f"{record} out{{}};", f"{record}*", "void", f"{record}*",
                          f"wrpPyl_convcaps_clr_to_py_{suffix}(&out)")
    kind, sep, element = type_.partition(":")
    if sep:
        element = _element_id(element, where)
        if kind == "array":
            return ResultForm("void*", None, None, "IntPtr", None,
                              f"fn_conv_clr_clsobj_to_py_clsobj(r, &wrpPygn_tyds_{element}_ArrayWrapper)")
        if kind == "list":
            return _collection_result(
                f"fn_conv_clr_ifcimpl_to_py_ifcimpl_wps(out, &wrpPygn_tyds_{element}_IListWrapper)")
        if kind == "iterable":
            return _collection_result(
                f"fn_conv_clr_ifcimpl_to_py_ifcimpl_wps(out, &wrpPygn_tyds_{element}_IterableWrapper)")
        if kind == "rocol":
            return _collection_result(
                f"fn_conv_clr_btpobj_to_py_btpobj(out, &wrpPygn_tyds_{element}_ReadOnlyColWrapper)")
        raise DescriptionError(f"{where}: unknown collection result {type_!r}")
    declared = _declared(type_, api, module, where)
    if isinstance(declared, Enumeration):
        ctype, cs = ENUM_CTYPES[declared.width]
        return ResultForm(ctype, None, None, cs, None, f"{names.result_converter(declared)}(r)")
    if declared.kind == "interface":
        return ResultForm("void", "PyObjectOutArg out{};", "PyObjectOutArg*", "void", "PyObjectOutArg*",
                          f"{names.result_converter(declared)}(out)")
    return ResultForm("void*", None, None, "IntPtr", None, f"{names.result_converter(declared)}(r)")


def _by_reference(element: str, api: Api, module: Module, where: str) -> ParamForm:
    """A by-reference parameter: a PyParamByRef over the element's in-value,
    which the entry point receives followed by the address of an out-value
    slot; the slot's content is converted as a result of the element type."""
    if element.startswith("ref ") or element == "none" or element in _DRAWING or element in _STREAM_ENUMS:
        # The sibling converters are pointers set at start-up, which cannot
        # be instantiated into an element converter.
        raise DescriptionError(f"{where}: a by-reference parameter cannot be of type {element!r}")
    inner = param_form(element, api, module, where)
    result = result_form(element, api, module, where)
    value = "{n}_in"
    decl = "\n".join([
        inner.decl.replace("{n}", value),
        f"PyParamByRef {{n}}{{nullptr, fn_element_converter<{inner.converter}>, "
        f"{inner.target.replace('{n}', value)}}};",
    ])
    return ParamForm(decl, "fn_conv_py_parbyref_to_clr_parbyref", "&{n}", inner.passed.replace("{n}", value),
                     inner.c_type, inner.cs_type, _out_value(result))


def _out_value(result: ResultForm) -> OutValue:
    slot = "{n}_out"
    if result.returns_object:
        return OutValue(f"PyObject* {slot} = nullptr;", f"&{slot}", "PyObject**", "IntPtr*",
                        f"fn_object_result({slot})", f"Py_XDECREF({slot});")
    if result.out_decl:
        decl = re.sub(r"\bout\b", slot, result.out_decl)
        return OutValue(decl, slot if "[" in decl else f"&{slot}", result.out_c_type, result.cs_out,
                        result.convert_from(slot))
    return OutValue(f"{result.c_return} {slot}{{}};", f"&{slot}", f"{result.c_return}*", f"{result.cs_return}*",
                    result.convert_from(slot))


def referenced_converter(type_: str, api: Api, module: Module, direction: str, where: str):
    """The declared type whose converter of `direction` ("arg" or "result") the use needs, if any."""
    if type_.startswith("ref "):
        type_ = type_[4:]
    if ":" in type_ or type_ in _INTEGERS or type_ in _DRAWING or type_ in _STREAM_ENUMS or \
            api.view_adapter(type_) or type_ in (
            "none", "bool", "char", "string", "bytes", "writable_bytes", "object", "stream", "datetime", "timespan",
            "guid"):
        return None
    return _declared(type_, api, module, where)


def _declared(type_: str, api: Api, module: Module, where: str) -> WrappedType | Enumeration:
    declared = api.resolve(type_, module)
    if declared is None:
        raise DescriptionError(f"{where}: unknown type {type_!r}")
    return declared


def _element_id(element: str, where: str) -> str:
    if len(element) != 8 or any(c not in "0123456789ABCDEF" for c in element):
        raise DescriptionError(f"{where}: element id {element!r} is not 8 upper-case hexadecimal digits")
    return element


def adapter_view_result(adapter: Adapter) -> ResultForm:
    """The result of an interface view as one of the adapters ("as_i_collection" and the like)."""
    if adapter.view == "collection":
        return _collection_result(f"fn_conv_clr_ifcimpl_to_py_ifcimpl_wps(out, &{adapter.type_object})")
    return ResultForm("void", "PyObjectOutArg out{};", "PyObjectOutArg*", "void", "PyObjectOutArg*",
                      f"fn_conv_clr_ifcimpl_to_py_ifcimpl(out, &{adapter.type_object})")
