"""Helpers of the generator suites: the generator (tools/apigen) imported from
the source tree, small descriptions of one module written from Python values
and loaded through it, and the check that broken ones are refused.
Nothing here needs the build, so these suites do not import ostrel_testing.
Import this before apigen: it puts tools/ on the module path."""

import json
import os
import pathlib
import shutil
import sys
import tempfile
import textwrap

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))

from apigen import loader, model  # noqa: E402

# The one module the descriptions declare their types in.
MODULES = """
[[modules]]
name = "ostrel.pagora"
id = "148E3D00"
package = "ostrel.pagora"
is_package = true
"""


def compiler():
    """The build's C++ compiler (the test environment names it), else the one on the path."""
    return os.environ.get("OSTREL_CXX") or shutil.which("c++") or shutil.which("g++")


def load_types(text):
    """The model of a description of MODULES, with the adapters of api/, whose
    pagora/types.toml is `text` (dedented)."""
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        (root / "modules.toml").write_text(MODULES)
        shutil.copy(ROOT / "api" / loader.ADAPTERS_FILE, root)
        (root / "pagora").mkdir()
        (root / "pagora" / "types.toml").write_text(textwrap.dedent(text))
        return loader.load(root)


def toml(value):
    """A Python value written as TOML: a string, whole number, boolean, list or inline table."""
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, (int, str)):
        return json.dumps(value)
    if isinstance(value, list):
        return "[" + ", ".join(toml(item) for item in value) + "]"
    if isinstance(value, dict):
        return "{ " + ", ".join(f"{key} = {toml(item)}" for key, item in value.items()) + " }"
    raise TypeError(f"no TOML for {value!r}")


def table(header, **rows):
    """One table of a description: `[[header]]` and a `key = value` line per row, in order."""
    return f"[[{header}]]\n" + "".join(f"{key} = {toml(value)}\n" for key, value in rows.items())


def declared(name, kind, type_id, wrapper_id, **rows):
    """A [[types]] table: the type's name, kind and ids, then the further rows."""
    return table("types", name=name, kind=kind, id=type_id, wrapper_id=wrapper_id, **rows)


def description(*tables):
    """The types.toml of the ostrel.pagora module holding these tables, a blank line apart."""
    return '\nmodule = "ostrel.pagora"\n\n' + "\n".join(tables)


def check_refused(test, cases):
    """For a unittest.TestCase: each (label, description text, expected) is
    refused by the loader with a DescriptionError whose text holds expected."""
    for label, text, expected in cases:
        with test.subTest(label), test.assertRaises(model.DescriptionError) as caught:
            load_types(text)
        test.assertIn(expected, str(caught.exception))
