"""The API description (api/*.toml) read with the standard library, for tests
that check the built module tree against it."""

import os
import pathlib
import tomllib

API_DIR = pathlib.Path(__file__).resolve().parents[2] / "api"



def adapters():
    """The names of the adapter types that interface lists may name."""
    with open(API_DIR / "adapters.toml", "rb") as f:
        return tuple(entry["name"] for entry in tomllib.load(f)["adapters"])


ADAPTERS = adapters()


def found(items, what):
    """The items as a list; an AssertionError naming what was looked for when
    there are none, so that a loop over them cannot pass by checking nothing."""
    items = list(items)
    if not items:
        raise AssertionError(f"no {what} found")
    return items


def modules():
    with open(API_DIR / "modules.toml", "rb") as f:
        return found(tomllib.load(f)["modules"], f"modules in {API_DIR / 'modules.toml'}")


def declarations(kind=None, where=lambda entry: True):
    """(module name, "type" or "enum", entry) for every declaration, or for
    those of one kind that `where` accepts; never empty (see found)."""
    listed = []
    for path in sorted(API_DIR.rglob("*.toml")):
        if path.name in ("modules.toml", "adapters.toml"):
            continue
        with open(path, "rb") as f:
            data = tomllib.load(f)
        for entry in data.get("types", []):
            listed.append((data["module"], "type", entry))
        for entry in data.get("enums", []):
            listed.append((data["module"], "enum", entry))
    return found(((m, k, e) for m, k, e in listed if kind in (None, k) and where(e)),
                 f"{kind or 'type or enum'} declarations in {API_DIR}")


def module_object(root, dotted_name):
    """The module object reached by attributes from the root package."""
    module = root
    for part in dotted_name.split(".")[2:]:
        module = getattr(module, part)
    return module
