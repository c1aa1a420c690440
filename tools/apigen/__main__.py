"""Generates the wrapper sources from the API description.

    python -m apigen --api api --out build/generated [--list]

--list prints the files it would write (one per line) and writes nothing; the
build uses it to know its sources. Files whose content is unchanged are not
rewritten, so a regeneration does not force a rebuild.
"""

from __future__ import annotations

import argparse
import math
import pathlib
import sys

from . import contract, elements, loader, model
from .emit_adapters_csharp import adapters_source
from .emit_cpp import HEADER, CppEmitter, types_source
from .emit_csharp import CSharpEmitter
from .emit_generic import HEADER as GENERIC_HEADER
from .emit_generic import GenericEmitter
from .emit_generic_csharp import GenericCSharpEmitter

# The generic wrappers' C++ sources are cut at about this many characters: few
# enough sources that the precompiled header's start-up cost is paid rarely,
# enough of them to keep a parallel build's jobs busy.
CPP_SOURCE_SIZE = 350_000
# The declared types and enumerations go into this many C++ sources, each into
# the one its id picks: an edit of a type rebuilds that type's source alone, and
# the ids, being hashes, spread the types evenly enough (from 154 to 396 KB).
CPP_TYPE_SOURCES = 40
# The managed wrappers (one compilation for all) are written a dozen types a file.
WRAPPERS_PER_CS_SOURCE = 12


def cut_by_size(sections: list[str], limit: int = CPP_SOURCE_SIZE) -> list[list[str]]:
    """The sections in order, in as few runs of about `limit` characters at
    most as there can be, of about even size: a section goes to the run in
    which its middle falls."""
    total = sum(len(section) for section in sections)
    count = max(1, math.ceil(total / limit))
    runs: list[list[str]] = [[] for _ in range(count)]
    start = 0
    for section in sections:
        runs[min(count - 1, int((start + len(section) / 2) * count / total))].append(section)
        start += len(section)
    return [run for run in runs if run]


def type_shard(declared: model.WrappedType | model.Enumeration) -> int:
    """The C++ source of a declared type or enumeration: fixed by its id alone,
    so that no other type's edit moves it."""
    return int(declared.id, 16) % CPP_TYPE_SOURCES


def planned_files(api: model.Api, out: pathlib.Path, table: elements.ElementTable | None = None,
                  callbacks: contract.Contract | None = None) -> dict[pathlib.Path, callable]:
    """Every output file and the function that makes its content. The C++
    sections of the types are sorted into their sources here."""
    cpp = CppEmitter(api)
    cs = CSharpEmitter(api)
    files: dict[pathlib.Path, callable] = {out / "cpp" / HEADER: cpp.header, out / "cpp" / "modules.cpp": cpp.modules_source}
    shards: list[list[model.WrappedType | model.Enumeration]] = [[] for _ in range(CPP_TYPE_SOURCES)]
    for module in api.modules:
        short = module.name.removeprefix("ostrel.pagora").strip(".").replace(".", "_") or "pagora"
        declared = [*api.module_types(module), *api.module_enums(module)]
        for d in declared:
            shards[type_shard(d)].append(d)
        for k in range(0, len(declared), WRAPPERS_PER_CS_SOURCE):
            files[out / "csharp" / f"Wrappers_{short}_{k // WRAPPERS_PER_CS_SOURCE:02d}.cs"] = (
                lambda s=declared[k:k + WRAPPERS_PER_CS_SOURCE]: cs.wrappers_source(s))
        files[out / "csharp" / f"Library_{short}.cs"] = (lambda m=module: cs.library_source(m))
    for k, shard in enumerate(shards):
        files[out / "cpp" / f"types_{k:02d}.cpp"] = (lambda r=shard: types_source(cpp, r))
    files[out / "csharp" / "AdapterEntries.cs"] = lambda: adapters_source(api)
    files[out / "csharp" / "ApiProperties.cs"] = cs.property_table_source
    if table is not None:
        files.update(generic_files(api, table, out))
    if callbacks is not None:
        files.update(callback_files(callbacks, out))
    return files


def callback_files(callbacks: contract.Contract, out: pathlib.Path) -> dict[pathlib.Path, callable]:
    """Both sides of the callback tables: the C++ arrays and the C# classes that read them."""
    return {out / "cpp" / contract.HEADER: lambda: contract.cpp_header(callbacks),
            out / "cpp" / contract.SOURCE: lambda: contract.cpp_source(callbacks),
            out / "csharp" / "CallbackTables.cs": lambda: contract.csharp_source(callbacks)}


def generic_files(api: model.Api, table: elements.ElementTable, out: pathlib.Path) -> dict[pathlib.Path, callable]:
    """The generic collection wrappers: the element ids that can be generated,
    several to a C++ source and one to a C# source; the module with the
    callback table; the header."""
    cpp = GenericEmitter(api, table)
    cs = GenericCSharpEmitter(api, table)
    files: dict[pathlib.Path, callable] = {out / "cpp" / GENERIC_HEADER: cpp.header,
                                           out / "cpp" / "generic_module.cpp": cpp.module_source}
    generated = table.generated()
    for k, run in enumerate(cut_by_size([cpp.element_section(e) for e in generated])):
        files[out / "cpp" / f"generic_{k:02d}.cpp"] = (lambda r=run: cpp.source(r))
    for element in generated:
        files[out / "csharp" / f"Generic_{element.id}.cs"] = (lambda e=element: cs.element_source(e))
    return files


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(prog="apigen", description=__doc__.splitlines()[0])
    parser.add_argument("--api", type=pathlib.Path, required=True, help="folder of the API description")
    parser.add_argument("--out", type=pathlib.Path, required=True, help="folder of the generated sources")
    parser.add_argument("--list", action="store_true", help="print the output files and write nothing")
    args = parser.parse_args(argv)
    try:
        api = loader.load(args.api)
        table = elements.load(args.api, api)
        callbacks = contract.load(args.api)
    except model.DescriptionError as error:
        print(f"apigen: {error}", file=sys.stderr)
        return 1
    files = planned_files(api, args.out, table, callbacks)
    if args.list:
        print("\n".join(str(path) for path in files))
        return 0
    for path, make in files.items():
        content = make()
        path.parent.mkdir(parents=True, exist_ok=True)
        if not path.exists() or path.read_text(encoding="utf-8") != content:
            path.write_text(content, encoding="utf-8")
    remove_stale(files, args.out)
    return 0


def remove_stale(files, out: pathlib.Path) -> None:
    """Deletes generated sources that are no longer planned (a module whose
    sources became fewer), so that no build globbing the folder compiles them."""
    for folder in (out / "cpp", out / "csharp"):
        if not folder.is_dir():
            continue
        for path in folder.iterdir():
            if path.suffix in (".cpp", ".h", ".cs") and path not in files:
                path.unlink()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
