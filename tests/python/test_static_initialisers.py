"""Loading the extension runs no static constructor: its type objects and
method tables, the adapters' among them, are constant data. The compiler
gives each source that needs code at load a function named
_GLOBAL__sub_I_<source>; the test reads the built extension's symbol table
with nm (skipped where nm is missing) and finds none."""

import importlib.util
import shutil
import subprocess
import unittest

STATIC_INITIALISER = "_GLOBAL__sub_I_"


def static_initialisers(symbol_table):
    """The static initialisers that nm's output names, by the source they initialise."""
    found = set()
    for line in symbol_table.splitlines():
        name = line.split()[-1] if line.split() else ""
        if name.startswith(STATIC_INITIALISER):
            found.add(name.removeprefix(STATIC_INITIALISER))
    return sorted(found)


class StaticInitialiserTest(unittest.TestCase):
    def test_the_reader_finds_initialisers_by_source(self):
        symbol_table = "\n".join([
            "0000000000012340 t _GLOBAL__sub_I_py_adapter_array.cpp",
            "0000000000012350 t _GLOBAL__sub_I_types_07.cpp",
            "0000000000012360 T wrpPye_conv_py_to_clr_array",
            "0000000000012370 d array_methods_GLOBAL__sub_I_lookalike",
            "                 U PyType_Ready",
            "",
        ])
        self.assertEqual(static_initialisers(symbol_table), ["py_adapter_array.cpp", "types_07.cpp"])

    def test_the_extension_has_no_static_initialiser(self):
        nm = shutil.which("nm")
        if nm is None:
            self.skipTest("nm is missing")
        extension = importlib.util.find_spec("ostrel.pagora").origin
        symbol_table = subprocess.run([nm, extension], capture_output=True, text=True, check=True).stdout
        self.assertIn("wrpPye_conv_py_to_clr_array", symbol_table, "nm read no symbols")
        self.assertEqual(static_initialisers(symbol_table), [])


if __name__ == "__main__":
    unittest.main()
