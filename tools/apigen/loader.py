"""Loads the API description from the TOML files of api/: the module tree,
the adapter table, the types and enumerations of every module, their share rows expanded; then
checks the whole."""

from __future__ import annotations

import pathlib
import tomllib
import zlib
from dataclasses import replace

from . import checks
from .model import (ENUM_BASES, ENUM_WIDTHS, HEX_ID, TYPE_KINDS, Adapter, AdapterMethod, Api, Borrowed, DescriptionError,
                    Enumeration, Forward, Method, Module, Param, Property, Refusal, Share, StaticField, WrappedType)


def _check_id(value: str, where: str) -> str:
    if not isinstance(value, str) or not HEX_ID.match(value):
        raise DescriptionError(f"{where}: {value!r} is not 8 upper-case hexadecimal digits")
    return value


def _params(values, where: str) -> list[Param]:
    if not isinstance(values, list):
        raise DescriptionError(f"{where}: an overload is a list of 'name: type' texts")
    return [Param.parse(v, where) for v in values]


def _load_modules(path: pathlib.Path) -> tuple[list[Module], list[str]]:
    """The module tree, and the sibling packages."""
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
    return modules, list(data.get("siblings", []))


ADAPTERS_FILE = "adapters.toml"
CALLBACKS_FILE = "callbacks.toml"
VIEW_RECORDS = ("collection", "interface")
CAST_FORMS = ("interface", "class")


def _refusals(rows: list[dict], where: str) -> list[Refusal]:
    refuses = []
    for row in rows:
        if ("what" in row) == ("message" in row):
            raise DescriptionError(f"{where}: a refusal gives either what or message")
        refuses.append(Refusal(row["entry"], row["parameter"], row.get("what", ""), row.get("message", "")))
    return refuses


def _forwards(rows: list[dict]) -> list[Forward]:
    return [Forward(row["entry"], row.get("python", ""), row["result"], row["parameters"], row["body"]) for row in rows]


def _load_adapters(path: pathlib.Path) -> list[Adapter]:
    data = tomllib.loads(path.read_text(encoding="utf-8"))
    sets = data.get("entry_sets", {})
    adapters = []
    for entry in data.get("adapters", []):
        where = f"{path.name}: {entry.get('name')}"
        shared: dict = {}
        if "entries" in entry:
            if entry["entries"] not in sets:
                raise DescriptionError(f"{where}: no entry set {entry['entries']!r}")
            shared = sets[entry["entries"]]
        refuses = _refusals(shared.get("refuses", []) + entry.get("refuses", []), where)
        forwards = _forwards(shared.get("forwards", []) + entry.get("forwards", []))
        adapter = Adapter(name=entry["name"], type_object=entry["type_object"], host_check=entry["host_check"],
                          interface=entry["interface"], view=entry.get("view"), managed=entry.get("managed"),
                          casts=entry.get("casts", "interface"), refuses=tuple(refuses), forwards=tuple(forwards),
                          methods=tuple(AdapterMethod(m["name"], m["function"], m["flags"])
                                        for m in entry.get("methods", [])),
                          properties=tuple((p["name"], p["getter"]) for p in entry.get("properties", [])),
                          sequence=tuple(entry.get("sequence", {}).items()), iterate=entry.get("iterate"),
                          arg_converter=entry.get("arg_converter"))
        if adapter.view is not None and adapter.view not in VIEW_RECORDS:
            raise DescriptionError(f"{where}: view {adapter.view!r} is not one of {VIEW_RECORDS}")
        if adapter.casts not in CAST_FORMS:
            raise DescriptionError(f"{where}: casts {adapter.casts!r} is not one of {CAST_FORMS}")
        adapters.append(adapter)
    return adapters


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
    modules, siblings = _load_modules(root / "modules.toml")
    by_name = {m.name: m for m in modules}
    types, enums = [], []
    for path in sorted(root.rglob("*.toml")):
        if path.name in ("modules.toml", ADAPTERS_FILE, CALLBACKS_FILE) or path.parent.name == "generic":
            continue  # the module tree, the adapters, the callback tables (contract.py) and the element table of
            # the generic wrappers (elements.py)
        data = tomllib.loads(path.read_text(encoding="utf-8"))
        module = by_name.get(data.get("module"))
        if module is None:
            raise DescriptionError(f"{path}: module {data.get('module')!r} is not in modules.toml")
        for entry in data.get("types", []):
            types.append(_load_type(entry, module, f"{path.name}: {entry.get('name')}"))
        for entry in data.get("enums", []):
            enums.append(_load_enum(entry, module, f"{path.name}: {entry.get('name')}"))
    api = Api(modules, types, enums, _load_adapters(root / ADAPTERS_FILE), siblings)
    expand_shares(api)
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
