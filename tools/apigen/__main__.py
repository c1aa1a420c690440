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

from . import model
from .emit_cpp import HEADER, CppEmitter, shard_source
from .emit_csharp import CSharpEmitter

TYPES_PER_SHARD = 12


def planned_files(api: model.Api, out: pathlib.Path) -> dict[pathlib.Path, callable]:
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
    return files


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(prog="apigen", description=__doc__.splitlines()[0])
    parser.add_argument("--api", type=pathlib.Path, required=True, help="folder of the API description")
    parser.add_argument("--out", type=pathlib.Path, required=True, help="folder of the generated sources")
    parser.add_argument("--list", action="store_true", help="print the output files and write nothing")
    args = parser.parse_args(argv)
    try:
        api = model.load(args.api)
    except model.DescriptionError as error:
        print(f"apigen: {error}", file=sys.stderr)
        return 1
    files = planned_files(api, args.out)
    if args.list:
        print("\n".join(str(path) for path in files))
        return 0
    for path, make in files.items():
        content = make()
        path.parent.mkdir(parents=True, exist_ok=True)
        if not path.exists() or path.read_text(encoding="utf-8") != content:
            path.write_text(content, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
