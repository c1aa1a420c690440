"""The API description as objects: modules, wrapper types, enumerations and
their members, loaded from the TOML files of api/ and checked."""

from __future__ import annotations

import pathlib
import re
import tomllib
import zlib
from dataclasses import dataclass, field, replace

TYPE_KINDS = ("class", "interface", "struct", "static")
ENUM_BASES = ("IntFlag", "IntEnum")
ENUM_WIDTHS = ("int32", "int8", "uint8", "uint16")
HEX_ID = re.compile(r"^[0-9A-F]{8}$")

# The adapter types of _wrpgen._interop that interface lists may name.
ADAPTERS = ("_IDisposableWrapper", "_IterWrapper", "_IterableWrapper", "_IColWrapper", "_IListWrapper")


class DescriptionError(Exception):
    """A description file that does not hold together."""


@dataclass
class Param:
    name: str
    type: str

    @staticmethod
    def parse(text: str, where: str) -> "Param":
        name, sep, type_ = text.partition(":")
        if not sep or not name.strip() or not type_.strip():
            raise DescriptionError(f"{where}: parameter {text!r} is not 'name: type'")
        return Param(name.strip(), " ".join(type_.split()))


@dataclass(frozen=True)
class Borrowed:
    """An overload of another type's method of the same name, tried in this
    type's group as a reusable alternative; it runs on that type's host."""
    owner: str
    overload: int


@dataclass
class Method:
    name: str
    managed: str
    result: str
    overloads: list[list[Param]]  # the type's own overloads, numbered 000, 001, ...
    static: bool = False
    owner: str | None = None  # qualified name of the type whose table defines it
    overload_results: list[str] = field(default_factory=list)  # where overloads return different types
    # The group's trial order where it borrows overloads: own overload numbers and Borrowed entries.
    trial: list[int | Borrowed] | None = None
    # Buffer, offset and count parameters: the count bytes from offset must lie inside the buffer.
    window: list[str] | None = None

    def result_of(self, overload: int) -> str:
        return self.overload_results[overload] if self.overload_results else self.result

    @property
    def alternatives(self) -> list[int | Borrowed]:
        """What the group tries, in order."""
        return self.trial if self.trial is not None else list(range(len(self.overloads)))

    @property
    def takes_no_arguments(self) -> bool:
        """A single overload without parameters: the method is called without arguments (METH_NOARGS)."""
        return self.trial is None and len(self.overloads) == 1 and not self.overloads[0]


@dataclass
class Share:
    """A row that puts all (or some) of another type's rows into a table, at its place."""
    owner: str
    only: list[str] | None = None
    except_: list[str] = field(default_factory=list)


@dataclass
class Property:
    name: str
    managed: str
    type: str
    settable: bool = False
    owner: str | None = None
    view: str | None = None  # the interface an "as_i_" view shows


@dataclass
class StaticField:
    name: str
    managed: str
    type: str


@dataclass
class Module:
    name: str  # "ostrel.pagora.charts"
    id: str
    namespace: str  # managed namespace below Ostrel.Pagora ("Charts", "DOM.Ole", "" for the root)
    package: str  # the value of __package__
    is_package: bool
    ready_first: list[str] = field(default_factory=list)
    type_order: list[str] = field(default_factory=list)  # when the builder does not use name order
    children: list["Module"] = field(default_factory=list)

    @property
    def short(self) -> str:
        return self.name.rsplit(".", 1)[-1]


@dataclass
class WrappedType:
    name: str
    kind: str
    id: str
    wrapper_id: str
    module: Module
    base: str | None = None
    interfaces: list[str] = field(default_factory=list)
    validity: list[str] = field(default_factory=list)
    converters: set[str] = field(default_factory=set)
    protocols: list[str] = field(default_factory=list)
    slots: dict | None = None
    constructors: list[list[Param]] = field(default_factory=list)
    methods: list[Method | Share] = field(default_factory=list)
    properties: list[Property | Share] = field(default_factory=list)
    statics: list[StaticField] = field(default_factory=list)
    entry_count: int | None = None  # the number of entry points its host binds, where the tables state it

    @property
    def qualified(self) -> str:
        return f"{self.module.name}.{self.name}"


@dataclass
class Enumeration:
    name: str
    id: str
    wrapper_id: str
    module: Module
    base: str
    width: str
    members: list[tuple[str, int]]
    converters: set[str] = field(default_factory=set)

    @property
    def qualified(self) -> str:
        return f"{self.module.name}.{self.name}"


class Api:
    """Everything declared, with lookups by name from a module's point of view."""

    def __init__(self, modules: list[Module], types: list[WrappedType], enums: list[Enumeration]):
        self.modules = modules
        self.types = types
        self.enums = enums
        self.by_qualified: dict[str, WrappedType | Enumeration] = {}
        self.by_name: dict[str, list[WrappedType | Enumeration]] = {}
        for declared in [*types, *enums]:
            if declared.qualified in self.by_qualified:
                raise DescriptionError(f"{declared.qualified} is declared twice")
            self.by_qualified[declared.qualified] = declared
            self.by_name.setdefault(declared.name, []).append(declared)

    def resolve(self, reference: str, module: Module) -> WrappedType | Enumeration | None:
        """The declared type a reference names: qualified, in the same module, or unique by name."""
        if reference in self.by_qualified:
            return self.by_qualified[reference]
        local = self.by_qualified.get(f"{module.name}.{reference}")
        if local is not None:
            return local
        candidates = self.by_name.get(reference, [])
        if len(candidates) == 1:
            return candidates[0]
        if len(candidates) > 1:
            raise DescriptionError(f"{reference!r} is ambiguous from {module.name}: qualify it")
        return None

    def module_types(self, module: Module) -> list[WrappedType]:
        """The module's types in the order its builder readies and adds them:
        name order, unless the module gives its own."""
        types = [t for t in self.types if t.module is module]
        if module.type_order:
            position = {name: k for k, name in enumerate(module.type_order)}
            return sorted(types, key=lambda t: (position.get(t.name, len(position)), t.name))
        return sorted(types, key=lambda t: t.name)

    def module_enums(self, module: Module) -> list[Enumeration]:
        return sorted((e for e in self.enums if e.module is module), key=lambda e: e.name)


def _check_id(value: str, where: str) -> str:
    if not isinstance(value, str) or not HEX_ID.match(value):
        raise DescriptionError(f"{where}: {value!r} is not 8 upper-case hexadecimal digits")
    return value


def _params(values, where: str) -> list[Param]:
    if not isinstance(values, list):
        raise DescriptionError(f"{where}: an overload is a list of 'name: type' texts")
    return [Param.parse(v, where) for v in values]


def _load_modules(path: pathlib.Path) -> list[Module]:
    data = tomllib.loads(path.read_text(encoding="utf-8"))
    modules = []
    by_name = {}
    for entry in data.get("modules", []):
        module = Module(name=entry["name"], id=_check_id(entry["id"], entry["name"]),
                        namespace=entry.get("namespace", ""), package=entry["package"],
                        is_package=entry.get("is_package", False), ready_first=entry.get("ready_first", []),
                        type_order=entry.get("type_order", []))
        modules.append(module)
        by_name[module.name] = module
    for module in modules:
        parent_name = module.name.rsplit(".", 1)[0]
        if parent_name in by_name and module.name != "ostrel.pagora":
            by_name[parent_name].children.append(module)
    for module in modules:
        module.children.sort(key=lambda m: m.short)
    return modules


def derived_id(module: Module, name: str) -> str:
    """The stable id of a type whose table gives none: a hash of its full name."""
    return f"{zlib.crc32(f'{module.name}.{name}'.encode()):08X}"


def _type_id(entry: dict, module: Module, where: str) -> str:
    return _check_id(entry["id"], where) if "id" in entry else derived_id(module, entry["name"])


def _share(row: dict, where: str) -> Share:
    unknown = set(row) - {"share", "only", "except"}
    if unknown:
        raise DescriptionError(f"{where}: a share row has only share, only and except, not {sorted(unknown)}")
    only = row.get("only")
    return Share(owner=row["share"], only=list(only) if only is not None else None,
                 except_=list(row.get("except", [])))


def _method(m: dict, where: str) -> Method:
    own, trial = [], []
    for overload in m.get("overloads", [[]]):
        if isinstance(overload, dict):
            if set(overload) != {"from", "overload"} or not isinstance(overload["overload"], int):
                raise DescriptionError(f"{where}: a borrowed overload is {{ from = \"Type\", overload = N }}")
            trial.append(Borrowed(overload["from"], overload["overload"]))
        else:
            trial.append(len(own))
            own.append(_params(overload, where))
    borrows = any(isinstance(x, Borrowed) for x in trial)
    return Method(name=m["name"], managed=m["managed"], result=m.get("result", "none"), overloads=own,
                  static=m.get("static", False), owner=m.get("owner"),
                  overload_results=list(m.get("overload_results", [])), trial=trial if borrows else None,
                  window=list(m["buffer_window"]) if "buffer_window" in m else None)


def _load_type(entry: dict, module: Module, where: str) -> WrappedType:
    kind = entry.get("kind")
    if kind not in TYPE_KINDS:
        raise DescriptionError(f"{where}: kind {kind!r} is not one of {TYPE_KINDS}")
    t = WrappedType(name=entry["name"], kind=kind, id=_type_id(entry, module, where),
                    wrapper_id=_check_id(entry["wrapper_id"], where), module=module,
                    base=entry.get("base"), interfaces=list(entry.get("interfaces", [])),
                    validity=list(entry.get("validity", [])), converters=set(entry.get("converters", [])),
                    protocols=list(entry.get("protocols", [])), slots=entry.get("slots"))
    t.constructors = [_params(o, f"{where} constructor") for o in entry.get("constructors", [])]
    if "entries" in entry:
        t.entry_count = entry["entries"]
    for m in entry.get("methods", []):
        mwhere = f"{where}.{m.get('name', m.get('share'))}"
        t.methods.append(_share(m, mwhere) if "share" in m else _method(m, mwhere))
    for p in entry.get("properties", []):
        if "share" in p:
            t.properties.append(_share(p, f"{where}.{p['share']}"))
            continue
        t.properties.append(Property(name=p["name"], managed=p.get("managed", ""), type=p.get("type", ""),
                                     settable=p.get("set", False), owner=p.get("owner"), view=p.get("view")))
    for s in entry.get("statics", []):
        t.statics.append(StaticField(name=s["name"], managed=s["managed"], type=s["type"]))
    return t


def _load_enum(entry: dict, module: Module, where: str) -> Enumeration:
    members = entry.get("members", {})
    if not isinstance(members, dict):
        raise DescriptionError(f"{where}: members is a table of NAME = value")
    enum = Enumeration(name=entry["name"], id=_check_id(entry["id"], where),
                       wrapper_id=_check_id(entry["wrapper_id"], where), module=module,
                       base=entry.get("base", "IntFlag"), width=entry.get("width", "int32"),
                       members=list(members.items()), converters=set(entry.get("converters", [])))
    if enum.base not in ENUM_BASES:
        raise DescriptionError(f"{where}: base {enum.base!r} is not one of {ENUM_BASES}")
    if enum.width not in ENUM_WIDTHS:
        raise DescriptionError(f"{where}: width {enum.width!r} is not one of {ENUM_WIDTHS}")
    return enum


def load(root: pathlib.Path) -> Api:
    """Reads modules.toml and every module's files below `root`."""
    modules = _load_modules(root / "modules.toml")
    by_name = {m.name: m for m in modules}
    types, enums = [], []
    for path in sorted(root.rglob("*.toml")):
        if path.name == "modules.toml" or path.parent.name == "generic":
            continue  # the module tree, and the element table of the generic wrappers (elements.py)
        data = tomllib.loads(path.read_text(encoding="utf-8"))
        module = by_name.get(data.get("module"))
        if module is None:
            raise DescriptionError(f"{path}: module {data.get('module')!r} is not in modules.toml")
        for entry in data.get("types", []):
            types.append(_load_type(entry, module, f"{path.name}: {entry.get('name')}"))
        for entry in data.get("enums", []):
            enums.append(_load_enum(entry, module, f"{path.name}: {entry.get('name')}"))
    api = Api(modules, types, enums)
    expand_shares(api)
    from . import checks  # the checks need the whole Api
    checks.check(api)
    return api


def expand_shares(api: Api) -> None:
    """Replaces every share row by the shared type's rows, in its table order:
    its own rows as shared members of it, the rows its table shares from a
    third type with their owner kept. Shared types are expanded first."""
    done: set[str] = set()
    active: list[str] = []

    def expand(t: WrappedType) -> None:
        if t.qualified in done:
            return
        if t.qualified in active:
            raise DescriptionError(f"{t.qualified}: its table shares itself through {' -> '.join(active)}")
        active.append(t.qualified)
        t.methods = _expanded(t, t.methods)
        t.properties = _expanded(t, t.properties)
        active.pop()
        done.add(t.qualified)

    def _expanded(t: WrappedType, rows: list) -> list:
        out = []
        for row in rows:
            if not isinstance(row, Share):
                out.append(row)
                continue
            owner = api.resolve(row.owner, t.module)
            if not isinstance(owner, WrappedType):
                raise DescriptionError(f"{t.qualified}: share {row.owner!r} is not a declared type")
            expand(owner)
            table = owner.methods if rows is t.methods else owner.properties
            names = [r.name for r in table]
            for name in [*(row.only or []), *row.except_]:
                if name not in names:
                    raise DescriptionError(f"{t.qualified}: share of {owner.qualified} names {name!r}, "
                                           f"which its table does not list")
            for shared in table:
                if (row.only is not None and shared.name not in row.only) or shared.name in row.except_:
                    continue
                if shared.owner:  # the third type, named as the shared type's module would
                    third = api.resolve(shared.owner, owner.module)
                    out.append(replace(shared, owner=third.qualified if third else shared.owner))
                else:
                    out.append(replace(shared, owner=owner.qualified))
        return out

    for t in api.types:
        expand(t)
