"""The API description as objects: modules, wrapper types, enumerations and
their members. The loader (loader.py) makes them from the TOML files of api/."""

from __future__ import annotations

import re
from dataclasses import dataclass, field

TYPE_KINDS = ("class", "interface", "struct", "static")
ENUM_BASES = ("IntFlag", "IntEnum")
ENUM_WIDTHS = ("int32", "int8", "uint8", "uint16")
HEX_ID = re.compile(r"^[0-9A-F]{8}$")


class DescriptionError(Exception):
    """A description file that does not hold together."""


# The adapters whose members and types the generator puts into generated tables
# by rule: the protocols, the counted pattern and the plain iteration, the base
# and check of the generic arrays, the stream parameter and result.
DISPOSABLE_ADAPTER = "_IDisposableWrapper"
COLLECTION_ADAPTER = "_IColWrapper"
ITERABLE_ADAPTER = "_IterableWrapper"
ARRAY_ADAPTER = "_ArrayWrapper"
STREAM_ADAPTER = "_StreamWrapper"


@dataclass(frozen=True)
class AdapterMethod:
    """A method row of an adapter that generated types put into their own tables."""
    name: str  # the Python name
    function: str  # the runtime's C++ function
    flags: str  # the call flags ("METH_O")

    def row(self, function: str | None = None) -> str:
        return f'    {{"{self.name}", {function or self.function}, {self.flags}, nullptr}},'


@dataclass(frozen=True)
class Refusal:
    """An entry point the stand-in refuses: NotSupportedException raised in Python."""
    entry: str  # "CreateInstanceFromPyList"
    parameter: str  # the name of its one parameter
    what: str = ""  # what the managed side makes no instance of ("lists over Python lists")
    message: str = ""  # or the whole message


@dataclass(frozen=True)
class Forward:
    """An entry point of the stand-in whose body is one call of its body (one
    the adapters share, or one of the class's own part), with the class's
    name, the name Python calls the entry by (but for a read) and the entry's
    own arguments."""
    entry: str  # "SqContains"
    python: str  # the name Python calls a writing entry by ("__setitem__"): what a busy deck's refusal names its call
    # by; "" for a read, which names none
    result: str  # its C# result type ("int", "void", "IntPtr")
    parameters: str  # its C# parameters ("IntPtr handle, VariantArg* value")
    body: str  # the body it calls ("ArrayAdapterEntries.SqContains", "SetItem")

    def arguments(self) -> str:
        return ", ".join(p.split()[-1] for p in self.parameters.split(","))


@dataclass(frozen=True)
class Adapter:
    """An adapter type of _wrpgen._interop (api/adapters.toml), which interface,
    validity and ready_first lists and interface views may name, with the
    runtime functions generated types borrow from it and the stand-in's class
    of its entry points."""
    name: str  # "_IColWrapper"
    type_object: str  # the C++ type object
    host_check: str  # the host check other types' validity records consult
    interface: str  # the .NET type it stands for (an interface, or the class of a class adapter)
    view: str | None = None  # the record a view as the adapter fills: "collection" or "interface"
    managed: str | None = None  # the stand-in's class of its entry points ("SiApiCntCollection")
    casts: str = "interface"  # the form of its type operations: "interface" or "class"
    refuses: tuple[Refusal, ...] = ()
    forwards: tuple[Forward, ...] = ()
    methods: tuple[AdapterMethod, ...] = ()  # method rows for generated types' tables
    properties: tuple[tuple[str, str], ...] = ()  # (Python name, getter) for generated types' tables
    sequence: tuple[tuple[str, str], ...] = ()  # (slot, function): the sequence slots of a counted collection
    iterate: str | None = None  # its iteration slot
    arg_converter: str | None = None  # the argument converter of a parameter of its type

    def slot(self, name: str) -> str:
        return dict(self.sequence)[name]

    def getter(self, name: str) -> str:
        return dict(self.properties)[name]

    @property
    def interface_name(self) -> str:
        return self.interface.rsplit(".", 1)[-1]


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

    def __init__(self, modules: list[Module], types: list[WrappedType], enums: list[Enumeration],
                 adapters: list[Adapter], siblings: list[str]):
        self.modules = modules
        self.siblings = siblings  # the sibling packages of ostrel beside pagora
        self.types = types
        self.enums = enums
        self.adapters = {a.name: a for a in adapters}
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

    def view_adapter(self, name: str) -> Adapter | None:
        """The adapter a view of that name returns, if it is one that views can return."""
        adapter = self.adapters.get(name)
        return adapter if adapter is not None and adapter.view else None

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
