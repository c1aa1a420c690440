"""Helpers of the generator suites: the generator (tools/apigen) imported from
the source tree, and small descriptions of one module loaded through it.
Nothing here needs the build, so these suites do not import ostrel_testing.
Import this before apigen: it puts tools/ on the module path."""

import pathlib
import shutil
import sys
import tempfile
import textwrap

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))

from apigen import loader  # noqa: E402

# The one module the descriptions declare their types in.
MODULES = """
[[modules]]
name = "ostrel.pagora"
id = "148E3D00"
package = "ostrel.pagora"
is_package = true
"""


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
