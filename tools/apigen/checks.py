"""Consistency checks of the description, run by every generator call."""

from __future__ import annotations

from . import entries, valuetypes
from .emit_cpp import added_members
from .model import HEX_ID, Api, Borrowed, DescriptionError, Enumeration, WrappedType

# The generic wrappers whose validity a type's record may fold in.
GENERIC_CHECK_KINDS = ("iterable", "icol", "ilist")


def check(api: Api) -> None:
    problems: list[str] = []
    _unique_ids(api, problems)
    for module in api.modules:
        for name in module.ready_first:
            if name not in api.adapters and api.resolve(name, module) is None:
                problems.append(f"{module.name}: ready_first names {name!r}, which is not declared")
    for t in api.types:
        try:
            _check_type(api, t, problems)
            derived = entries.type_entries(t, api)  # resolves every parameter and result type
            _check_entry_count(t, derived, problems)
        except DescriptionError as error:
            problems.append(str(error))
    if problems:
        raise DescriptionError("the API description does not hold together:\n  " + "\n  ".join(problems))


def _unique_ids(api: Api, problems: list[str]) -> None:
    seen: dict[str, str] = {}
    for declared in [*api.types, *api.enums]:
        for label, value in (("type id", declared.id), ("wrapper id", declared.wrapper_id)):
            key = f"{label} {value}"
            if key in seen:
                problems.append(f"{declared.qualified}: {key} is already used by {seen[key]}")
            seen[key] = declared.qualified
    for module in api.modules:
        key = f"module id {module.id}"
        if key in seen:
            problems.append(f"{module.name}: {key} is already used by {seen[key]}")
        seen[key] = module.name


def _lists(t: WrappedType, declared: WrappedType) -> bool:
    """The type's validity record folds in `declared`, named plainly or in full."""
    return declared.name in t.validity or declared.qualified in t.validity


def _resolve_type(api: Api, t: WrappedType, name: str, what: str, problems: list[str]):
    declared = api.resolve(name, t.module)
    if declared is None:
        problems.append(f"{t.qualified}: {what} {name!r} is not declared")
    return declared


def _check_entry_count(t: WrappedType, derived: list[entries.Entry], problems: list[str]) -> None:
    """The derived binding list has as many entries as the tables say the host binds."""
    if t.entry_count is None:
        return
    if len(derived) != t.entry_count:
        listed = ", ".join(e.name for e in derived)
        problems.append(f"{t.qualified}: its host binds {t.entry_count} entries by its tables, but the description "
                        f"gives {len(derived)}: {listed}")


def _check_type(api: Api, t: WrappedType, problems: list[str]) -> None:
    if t.base:
        base = _resolve_type(api, t, t.base, "base", problems)
        if base is not None and (isinstance(base, Enumeration) or base.kind != "class"):
            problems.append(f"{t.qualified}: base {t.base!r} is not a class")
    for name in t.interfaces:
        if name in api.adapters:
            continue
        declared = _resolve_type(api, t, name, "interface", problems)
        if declared is not None and (isinstance(declared, Enumeration) or declared.kind != "interface"):
            problems.append(f"{t.qualified}: {name!r} in its interfaces is not an interface")
    for name in t.validity:
        if name in api.adapters:
            continue
        kind, sep, element = name.partition(":")
        if sep:
            if kind not in GENERIC_CHECK_KINDS or not HEX_ID.match(element):
                problems.append(f"{t.qualified}: validity dependency {name!r} is not <kind>:<element id> "
                                f"with a kind of {GENERIC_CHECK_KINDS}")
        else:
            _resolve_type(api, t, name, "validity dependency", problems)
    _check_member_names(api, t, problems)
    for member in [*t.methods, *t.properties]:
        if member.owner:
            _check_shared(api, t, member, problems)
    for method in t.methods:
        for alternative in method.alternatives:
            if isinstance(alternative, Borrowed):
                _check_borrowed(api, t, method, alternative, problems)
    for method in t.methods:
        if method.window and not method.owner:
            _check_window(t, method, problems)
    _check_slots(api, t, problems)
    _check_converters(api, t, problems)
    _check_by_reference(t, problems)
    if t.kind == "interface" and t.constructors:
        problems.append(f"{t.qualified}: an interface has no constructors")


def _check_member_names(api: Api, t: WrappedType, problems: list[str]) -> None:
    """Each Python name once among a type's methods, properties and static
    fields, own or shared, and the members the generator adds to the type:
    the type's dictionary keeps one member per name."""
    rows: dict[str, list[str]] = {name: [what] for name, what in added_members(api, t).items()}
    for kind, members in (("method", t.methods), ("property", t.properties), ("static field", t.statics)):
        for member in members:
            owner = getattr(member, "owner", None)
            if owner:
                owner_type = api.resolve(owner, t.module)
                owner = owner_type.qualified if owner_type else owner
            rows.setdefault(member.name, []).append(f"a {kind} of {owner}" if owner else f"its own {kind}")
    for name, declared in rows.items():
        if len(declared) > 1:
            problems.append(f"{t.qualified}: {name!r} names {len(declared)} members: {', '.join(declared)}")


def _check_shared(api: Api, t: WrappedType, member, problems: list[str]) -> None:
    owner = api.resolve(member.owner, t.module)
    if owner is None or isinstance(owner, Enumeration):
        problems.append(f"{t.qualified}.{member.name}: owner {member.owner!r} is not a declared type")
        return
    own = [m for m in [*owner.methods, *owner.properties] if m.name == member.name and not m.owner]
    if not own:
        problems.append(f"{t.qualified}.{member.name}: {owner.qualified} does not declare {member.name!r}")
    if not _lists(t, owner):
        problems.append(f"{t.qualified}: validity does not list {owner.name}, owner of {member.name!r}")


def _check_borrowed(api: Api, t: WrappedType, method, borrowed: Borrowed, problems: list[str]) -> None:
    where = f"{t.qualified}.{method.name}"
    owner = api.resolve(borrowed.owner, t.module)
    if not isinstance(owner, WrappedType):
        problems.append(f"{where}: borrows from {borrowed.owner!r}, which is not a declared type")
        return
    own = [m for m in owner.methods if m.name == method.name and not m.owner]
    if not own:
        problems.append(f"{where}: {owner.qualified} has no method {method.name!r} of its own to borrow from")
    elif not 0 <= borrowed.overload < len(own[0].overloads):
        problems.append(f"{where}: {owner.qualified}.{method.name} has no overload {borrowed.overload}")
    elif own[0].static != method.static:
        problems.append(f"{where}: borrows a {'static' if own[0].static else 'instance'} overload")
    if not _lists(t, owner):
        problems.append(f"{t.qualified}: validity does not list {owner.name}, whose overload {method.name!r} borrows")


WINDOW_TYPES = (("bytes", "writable_bytes"), ("int32",), ("int32",))


def _check_window(t: WrappedType, method, problems: list[str]) -> None:
    """A buffer window names a buffer, an offset and a count parameter of every overload."""
    where = f"{t.qualified}.{method.name}"
    if len(method.window) != 3:
        problems.append(f"{where}: buffer_window names the buffer, offset and count parameters")
        return
    for k, overload in enumerate(method.overloads):
        types = {p.name: p.type for p in overload}
        for name, allowed in zip(method.window, WINDOW_TYPES):
            if types.get(name) not in allowed:
                problems.append(f"{where} overload {k}: buffer_window parameter {name!r} is not one of "
                                f"{' or '.join(allowed)}")


def _check_slots(api: Api, t: WrappedType, problems: list[str]) -> None:
    slots = t.slots or {}
    if slots.get("write_slice") and not slots.get("write"):
        problems.append(f"{t.qualified}: slice assignment (write_slice) needs item assignment (write)")
    source_name = slots.get("items_of")
    if not source_name:
        return
    source = api.resolve(source_name, t.module)
    if not isinstance(source, WrappedType):
        problems.append(f"{t.qualified}: items_of {source_name!r} is not a declared type")
        return
    if not entries.reads_items(source):
        problems.append(f"{t.qualified}: items_of {source.qualified}, which reads no items of its own")
    if not _lists(t, source):
        problems.append(f"{t.qualified}: validity does not list {source.name}, whose item functions it uses")
    if any(slots.get(k) for k in ("read", "write", "write_slice", "text_items", "element")):
        problems.append(f"{t.qualified}: a type with items_of has no item keys of its own")


def _is_by_reference(type_: str) -> bool:
    return type_.startswith("ref ")


def _check_by_reference(t: WrappedType, problems: list[str]) -> None:
    """By-reference parameters belong to methods, which then return nothing:
    the value read comes back in the caller's list."""
    for k, overload in enumerate(t.constructors):
        if any(_is_by_reference(p.type) for p in overload):
            problems.append(f"{t.qualified} constructor {k}: a constructor has no by-reference parameters")
    for method in t.methods:
        if method.owner or method.result == "none":
            continue
        if any(_is_by_reference(p.type) for overload in method.overloads for p in overload):
            problems.append(f"{t.qualified}.{method.name}: a method with by-reference parameters returns none, "
                            f"not {method.result!r}")
    for prop in t.properties:
        if _is_by_reference(prop.type):
            problems.append(f"{t.qualified}.{prop.name}: a property cannot be of a by-reference type")
    for field in t.statics:
        if _is_by_reference(field.type):
            problems.append(f"{t.qualified}.{field.name}: a static field cannot be of a by-reference type")


def _check_converters(api: Api, t: WrappedType, problems: list[str]) -> None:
    """Every converter a member uses is declared by its type."""
    def need(type_: str, direction: str, where: str) -> None:
        declared = valuetypes.referenced_converter(type_, api, t.module, direction, where)
        if declared is not None and direction not in declared.converters:
            problems.append(f"{where}: uses the {direction} converter of {declared.qualified}, "
                            f"which does not declare it")

    for k, overload in enumerate(t.constructors):
        for p in overload:
            need(p.type, "arg", f"{t.qualified} constructor {k}")
    for method in t.methods:
        if method.owner:
            continue
        for overload in method.overloads:
            for p in overload:
                need(p.type, "arg", f"{t.qualified}.{method.name}")
                if _is_by_reference(p.type):  # the value read comes back as a result would
                    need(p.type, "result", f"{t.qualified}.{method.name}")
        for k in range(len(method.overloads)):
            need(method.result_of(k), "result", f"{t.qualified}.{method.name}")
        if method.overload_results and len(method.overload_results) != len(method.overloads):
            problems.append(f"{t.qualified}.{method.name}: overload_results has {len(method.overload_results)} "
                            f"entries for {len(method.overloads)} overloads")
    for prop in t.properties:
        if prop.owner or api.view_adapter(prop.view):
            continue
        need(prop.view or prop.type, "result", f"{t.qualified}.{prop.name}")
        if prop.settable:
            need(prop.type, "arg", f"{t.qualified}.{prop.name}")
    for field in t.statics:
        need(field.type, "result", f"{t.qualified}.{field.name}")
    slots = t.slots or {}
    if slots.get("element"):
        if slots.get("read") or slots.get("pattern") == "indexed":
            need(slots["element"], "result", f"{t.qualified} items")
        if slots.get("write"):
            need(slots["element"], "arg", f"{t.qualified} items")
