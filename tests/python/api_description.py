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


def modules():
    with open(API_DIR / "modules.toml", "rb") as f:
        return tomllib.load(f)["modules"]


def declarations():
    """(module name, "type" or "enum", entry) for every declaration."""
    found = []
    for path in sorted(API_DIR.rglob("*.toml")):
        if path.name in ("modules.toml", "adapters.toml"):
            continue
        with open(path, "rb") as f:
            data = tomllib.load(f)
        for entry in data.get("types", []):
            found.append((data["module"], "type", entry))
        for entry in data.get("enums", []):
            found.append((data["module"], "enum", entry))
    return found


def module_object(root, dotted_name):
    """The module object reached by attributes from the root package."""
    module = root
    for part in dotted_name.split(".")[2:]:
        module = getattr(module, part)
    return module
