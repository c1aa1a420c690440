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


class StaticInitialiserTest(unittest.TestCase):
    def test_the_extension_has_no_static_initialiser(self):
        nm = shutil.which("nm")
        if nm is None:
            self.skipTest("nm is missing")
        extension = importlib.util.find_spec("ostrel.pagora").origin
        symbols = [line.split()[-1] for line in
                   subprocess.run([nm, extension], capture_output=True, text=True, check=True).stdout.splitlines()
                   if line.strip()]
        self.assertTrue(any("wrpPye_conv_py_to_clr_array" in name for name in symbols), "nm read no symbols")
        self.assertEqual([name.removeprefix(STATIC_INITIALISER) for name in symbols
                          if name.startswith(STATIC_INITIALISER)], [])


if __name__ == "__main__":
    unittest.main()
