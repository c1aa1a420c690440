"""The element table of the generic collection wrappers (api/generic/elements.toml):
one row per element id with its category, the wrapper kinds it has and the API
type whose converters carry one element across; the order of the generic
module's types and of the generic callback table; and, against the API
description, which rows can be generated now."""

from __future__ import annotations

import pathlib
import re
import tomllib
from dataclasses import dataclass, field

from .model import Api, DescriptionError, Enumeration, WrappedType

ELEMENTS_FILE = pathlib.Path("generic") / "elements.toml"

# Categories, and the ones whose elements are API types.
CATEGORIES = ("interface", "class", "value type", "enumeration", "float", "string", "bytes", "PointF", "double",
              "int32", "char")
API_CATEGORIES = ("interface", "class", "value type", "enumeration")
# The API type kind each API category stands for.
CATEGORY_KINDS = {"interface": ("interface",), "class": ("class",), "value type": ("struct",)}
NON_API_TYPES = {"float": "Single", "string": "String", "bytes": "Byte[]", "PointF": "PointF", "double": "Double",
                 "int32": "Int32", "char": "Char"}

FORMS = {
    "iterable": ("mixin", "mixin, converter", "type"),
    "iter": ("type",),
    "ilist": ("type", "mixin"),
    "icol": ("mixin",),
    "rocol": ("type",),
    "array": ("type", "type, converter", "converter only"),
}
CALLBACK_FORMS = ("list", "sequence", "iterator")

# Kinds of the module order and their attribute names in _wrpgen._generic.
MODULE_KINDS = {"Iter": "iter", "Iterable": "iterable", "IList": "ilist", "RoCol": "rocol", "Array": "array"}

# A use of a generic wrapper in the API description: "array:1C5264A8" and the like.
GENERIC_USE = re.compile(r"\b(array|iterable|list|rocol|ilist|icol):([0-9A-F]{8})\b")


@dataclass
class Element:
    id: str
    type: str
    category: str
    converters: str | None = None
    iterable: str | None = None
    iter: str | None = None
    ilist: str | None = None
    icol: str | None = None
    rocol: str | None = None
    array: str | None = None
    callbacks: list[str] = field(default_factory=list)
    # Filled against the API description:
    declared: WrappedType | Enumeration | None = None
    # "ready", "provisional" (used by the API, converters not all declared yet) or "pending".
    status: str = "pending"
    missing: list[str] = field(default_factory=list)  # the converter directions not declared

    @property
    def is_api(self) -> bool:
        return self.category in API_CATEGORIES

    @property
    def has_iterable_type(self) -> bool:
        return self.iterable == "type"

    @property
    def has_array_type(self) -> bool:
        return self.array in ("type", "type, converter")

    @property
    def has_array_converter(self) -> bool:
        return self.array in ("type, converter", "converter only")

    @property
    def has_iterable_converter(self) -> bool:
        return self.iterable == "mixin, converter"

    def needs(self) -> list[str]:
        """The converter directions the element's kinds use ("result", "arg")."""
        needed = []
        if self.iter or self.ilist or self.rocol or self.has_array_type:
            needed.append("result")
        if self.ilist or self.icol or self.array or self.callbacks:
            needed.append("arg")
        return needed

    def module_types(self) -> list[str]:
        """The kinds of the element's types in _wrpgen._generic."""
        kinds = []
        if self.iter == "type":
            kinds.append("Iter")
        if self.iterable == "type":
            kinds.append("Iterable")
        if self.ilist == "type":
            kinds.append("IList")
        if self.rocol == "type":
            kinds.append("RoCol")
        if self.has_array_type:
            kinds.append("Array")
        return kinds

    def hosts(self) -> list[str]:
        kinds = [kind for kind, present in (("Iterable", self.iterable), ("Iter", self.iter), ("IList", self.ilist),
                                            ("ICol", self.icol), ("RoCol", self.rocol), ("Array", self.array))
                 if present]
        return kinds


@dataclass
class ElementTable:
    elements: list[Element]
    module_order: list[tuple[str, str]]  # (kind, element id)
    callback_order: list[tuple[str, str]]  # (form, element id)
    totals: dict[str, int] = field(default_factory=dict)  # what the table says it holds

    def __post_init__(self):
        self.by_id = {e.id: e for e in self.elements}

    def generated(self) -> list[Element]:
        return [e for e in self.elements if e.status != "pending"]

    def pending(self) -> list[Element]:
        return [e for e in self.elements if e.status == "pending"]


def load(api_root: pathlib.Path, api: Api) -> ElementTable:
    path = api_root / ELEMENTS_FILE
    data = tomllib.loads(path.read_text(encoding="utf-8"))
    where = str(ELEMENTS_FILE)
    elements = []
    for row in data.get("elements", []):
        unknown = set(row) - {"id", "type", "category", "converters", *FORMS, "callbacks"}
        if unknown:
            raise DescriptionError(f"{where}: row {row.get('id')}: unknown columns {sorted(unknown)}")
        elements.append(Element(**row))
    table = ElementTable(elements, _pairs(data.get("module_order", []), where, "module_order"),
                         _pairs(data.get("callback_order", []), where, "callback_order"),
                         dict(data.get("totals", {})))
    check(table)
    resolve(table, api)
    return table


def _pairs(items: list[str], where: str, name: str) -> list[tuple[str, str]]:
    pairs = []
    for item in items:
        kind, _, element_id = item.partition(" ")
        if not element_id:
            raise DescriptionError(f"{where}: {name} entry {item!r} is not '<kind> <element id>'")
        pairs.append((kind, element_id))
    return pairs


def check(table: ElementTable) -> None:
    """The table's own consistency: ids, columns, totals, and the two orders."""
    problems: list[str] = []
    seen: set[str] = set()
    for e in table.elements:
        label = f"element {e.id}"
        if not re.fullmatch(r"[0-9A-F]{8}", e.id):
            problems.append(f"{label}: the id is not 8 upper-case hexadecimal digits")
        if e.id in seen:
            problems.append(f"{label}: listed twice")
        seen.add(e.id)
        if e.category not in CATEGORIES:
            problems.append(f"{label}: unknown category {e.category!r}")
        elif e.is_api and not (e.converters and re.fullmatch(r"[0-9A-F]{8}", e.converters)):
            problems.append(f"{label}: an API element needs the type id of its converters")
        elif not e.is_api and (e.converters or e.type != NON_API_TYPES[e.category]):
            problems.append(f"{label}: a {e.category} element is {NON_API_TYPES[e.category]} and has no converters")
        for kind, forms in FORMS.items():
            value = getattr(e, kind)
            if value is not None and value not in forms:
                problems.append(f"{label}: {kind} is {value!r}, not one of {forms}")
        for form in e.callbacks:
            if form not in CALLBACK_FORMS:
                problems.append(f"{label}: unknown callback form {form!r}")
        if ("list" in e.callbacks) != e.has_array_converter or ("sequence" in e.callbacks) != e.has_array_converter:
            problems.append(f"{label}: list and sequence callbacks go with an array converter")
        if ("iterator" in e.callbacks) != e.has_iterable_converter:
            problems.append(f"{label}: an iterator callback goes with an enumerable converter")
        if e.category == "class" and (e.ilist or e.icol or e.rocol or e.array or e.callbacks):
            problems.append(f"{label}: class elements have only enumerables and enumerators")
        if (e.ilist or e.rocol) and not e.icol:
            problems.append(f"{label}: a list or read-only collection needs the collection kind of its element")
        if (e.ilist or e.icol or e.rocol or e.has_array_type) and not (e.iterable and e.iter):
            problems.append(f"{label}: its wrappers iterate through the enumerable and enumerator kinds")
    _check_totals(table, problems)
    _check_module_order(table, problems)
    _check_callback_order(table, problems)
    if problems:
        raise DescriptionError(f"{ELEMENTS_FILE} does not hold together:\n  " + "\n  ".join(problems))


def _check_totals(table: ElementTable, problems: list[str]) -> None:
    counts = {"elements": len(table.elements)}
    for e in table.elements:
        for kind in e.hosts():
            counts[kind] = counts.get(kind, 0) + 1
        counts["types"] = counts.get("types", 0) + len(e.module_types())
        for form in e.callbacks:
            counts[form] = counts.get(form, 0) + 1
    if not table.totals:
        problems.append("the table states no totals")
    for name, expected in table.totals.items():
        if counts.get(name, 0) != expected:
            problems.append(f"the table has {counts.get(name, 0)} {name}, not {expected}")


def _check_module_order(table: ElementTable, problems: list[str]) -> None:
    declared = {(kind, e.id) for e in table.elements for kind in e.module_types()}
    _check_order("module_order", "type", declared, table.module_order, problems, kinds=MODULE_KINDS)


def _check_callback_order(table: ElementTable, problems: list[str]) -> None:
    declared = {(form, e.id) for e in table.elements for form in e.callbacks}
    _check_order("callback_order", "callback", declared, table.callback_order, problems)


def _check_order(name: str, noun: str, declared: set, listed: list, problems: list[str], kinds=None) -> None:
    """An order list names each declared entry once, and nothing else."""
    for kind, element_id in listed:
        if kinds is not None and kind not in kinds:
            problems.append(f"{name}: unknown kind {kind!r}")
        elif (kind, element_id) not in declared:
            problems.append(f"{name}: {kind} {element_id} is no {noun} of the table")
    if len(set(listed)) != len(listed):
        problems.append(f"{name} lists a {noun} twice")
    for missing in sorted(declared - set(listed)):
        problems.append(f"{name} does not list {missing[0]} {missing[1]}")


def api_uses(api: Api) -> set[str]:
    """The element ids the declared API types use (results, parameters,
    validity dependencies and collection slots)."""
    used: set[str] = set()

    def scan(value) -> None:
        if isinstance(value, str):
            used.update(match.group(2) for match in GENERIC_USE.finditer(value))
        elif isinstance(value, dict):
            for key, item in value.items():
                if key in ("iterable", "ilist", "icol") and isinstance(item, str):
                    used.add(item)
                scan(item)
        elif isinstance(value, (list, tuple)):
            for item in value:
                scan(item)
        elif hasattr(value, "__dataclass_fields__"):
            for name in value.__dataclass_fields__:
                if name != "module":
                    scan(getattr(value, name))

    for t in api.types:
        scan(t)
    return used


def resolve(table: ElementTable, api: Api) -> None:
    """Ties each API element to its declared type and decides its status."""
    root = next(m for m in api.modules if m.name == "ostrel.pagora")
    used = api_uses(api)
    problems = []
    for element_id in sorted(used - set(table.by_id)):
        problems.append(f"the API description uses the generic element {element_id}, which the table lacks")
    for e in table.elements:
        if not e.is_api:
            e.status = "ready"
            continue
        e.declared = api.resolve(e.type, root)
        if e.declared is not None:
            _check_declared(e, problems)
            e.missing = [d for d in ("result", "arg") if d not in e.declared.converters]
        else:
            e.missing = ["result", "arg"]
        needed_missing = [d for d in e.needs() if d in e.missing]
        if not needed_missing:
            e.status = "ready"
        elif e.id in used and e.category == "interface":
            e.status = "provisional"
        elif e.id in used:
            problems.append(f"element {e.id}: the API uses it, but {e.type} does not declare its "
                            f"{' and '.join(needed_missing)} converters")
        else:
            e.status = "pending"
    if problems:
        raise DescriptionError(f"{ELEMENTS_FILE} and the API description disagree:\n  " + "\n  ".join(problems))


def _check_declared(e: Element, problems: list[str]) -> None:
    d = e.declared
    if d.id != e.converters:
        problems.append(f"element {e.id}: {d.qualified} has the type id {d.id}, not {e.converters}")
    if e.category == "enumeration":
        if not isinstance(d, Enumeration):
            problems.append(f"element {e.id}: {d.qualified} is no enumeration")
        elif d.width != "int32":
            problems.append(f"element {e.id}: the enumeration {d.qualified} is not 32 bits wide")
    elif isinstance(d, Enumeration) or d.kind not in CATEGORY_KINDS[e.category]:
        problems.append(f"element {e.id}: {d.qualified} is not of the category {e.category}")
    if e.id != d.wrapper_id:
        problems.append(f"element {e.id}: {d.qualified} has the wrapper id {d.wrapper_id}, not the element id")
