"""Generates the wrapper sources from the API description.

    python -m apigen --api api --out build/generated [--list]

--list prints the files it would write (one per line) and writes nothing; the
build uses it to know its sources. Files whose content is unchanged are not
rewritten, so a regeneration does not force a rebuild.
"""

from __future__ import annotations

import argparse
import pathlib
import sys

from . import elements, loader, model
from .emit_cpp import HEADER, CppEmitter, shard_source
from .emit_csharp import CSharpEmitter
from .emit_generic import HEADER as GENERIC_HEADER
from .emit_generic import GenericEmitter
from .emit_generic_csharp import GenericCSharpEmitter

TYPES_PER_SHARD = 12


def planned_files(api: model.Api, out: pathlib.Path,
                  table: elements.ElementTable | None = None) -> dict[pathlib.Path, callable]:
    """Every output file and the function that makes its content."""
    cpp = CppEmitter(api)
    cs = CSharpEmitter(api)
    files: dict[pathlib.Path, callable] = {out / "cpp" / HEADER: cpp.header}
    for module in api.modules:
        short = module.name.removeprefix("ostrel.pagora").strip(".").replace(".", "_") or "pagora"
        files[out / "cpp" / f"module_{short}.cpp"] = (lambda m=module: cpp.module_source(m))
        declared = [*api.module_types(module), *api.module_enums(module)]
        for k in range(0, len(declared), TYPES_PER_SHARD):
            shard = declared[k:k + TYPES_PER_SHARD]
            files[out / "cpp" / f"types_{short}_{k // TYPES_PER_SHARD:02d}.cpp"] = (
                lambda s=shard: shard_source(cpp, s))
            files[out / "csharp" / f"Wrappers_{short}_{k // TYPES_PER_SHARD:02d}.cs"] = (
                lambda s=shard: cs.wrappers_source(s))
        files[out / "csharp" / f"Library_{short}.cs"] = (lambda m=module: cs.library_source(m))
    if table is not None:
        files.update(generic_files(api, table, out))
    return files


def generic_files(api: model.Api, table: elements.ElementTable, out: pathlib.Path) -> dict[pathlib.Path, callable]:
    """The generic collection wrappers: per element id that can be generated, one
    C++ and one C# source; the module with the callback table; the header."""
    cpp = GenericEmitter(api, table)
    cs = GenericCSharpEmitter(api, table)
    files: dict[pathlib.Path, callable] = {out / "cpp" / GENERIC_HEADER: cpp.header,
                                           out / "cpp" / "generic_module.cpp": cpp.module_source}
    for element in table.generated():
        files[out / "cpp" / f"generic_{element.id}.cpp"] = (lambda e=element: cpp.element_source(e))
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
    except model.DescriptionError as error:
        print(f"apigen: {error}", file=sys.stderr)
        return 1
    files = planned_files(api, args.out, table)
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
    shards became fewer), so that no build globbing the folder compiles them."""
    for folder in (out / "cpp", out / "csharp"):
        if not folder.is_dir():
            continue
        for path in folder.iterdir():
            if path.suffix in (".cpp", ".h", ".cs") and path not in files:
                path.unlink()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
