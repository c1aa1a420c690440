"""The import's steps and their failure codes, driven by the sibling stand-ins'
test switches in child interpreters."""

import os
import tempfile
import unittest

from ostrel_testing import IMPORT_REPORT, run_python

DEPENDENCY = "ImportError: Unable to import module dependencies. Cannot import the {0} module. "


def import_error(code):
    return f"ImportError: One or more errors occurred while loading the module 'ostrel.pagora' ({code})"


def import_report(**env):
    process = run_python(IMPORT_REPORT, **env)
    assert process.returncode == 0, process.stderr
    return process.stdout.decode().splitlines()


class SiblingLinkTest(unittest.TestCase):
    def test_failures_of_each_sibling(self):
        cases = [
            # (switches, code, the cause's text)
            ({"OSTREL_TEST_SIBLING_FAIL_IMPORT": "solenx"}, -1009,
             DEPENDENCY.format("ostrel.solenx")
             + "The module not found or errors occurred while initializing it."),
            ({"OSTREL_TEST_SIBLING_FAIL_IMPORT": "dravik"}, -1009,
             DEPENDENCY.format("ostrel.dravik")
             + "The module not found or errors occurred while initializing it."),
            ({"OSTREL_TEST_SIBLING_VERSION_morvel": "24.5.2.9"}, -1009,
             DEPENDENCY.format("ostrel.morvel") + "The ostrel.morvel module found has a version ('24.5.2.9') that "
             "is lower than the referenced version of that module ('24.5.3.0')."),
            ({"OSTREL_TEST_SIBLING_THRESHOLD_solenx": "24.5.3.1"}, -1009,
             DEPENDENCY.format("ostrel.solenx") + "The installed version of the module ('24.5.3.0') is not "
             "compatible with the referenced vesion of the module ('24.5.3.0'). The installed version of the "
             "module is not compatible with the module versions < '24.5.3.1'. Update dendend module "
             "'ostrel.pagora' to a latest version."),
            ({"OSTREL_TEST_SIBLING_MISSING_CAPSULES": "ostrel.solenx._C_APITV1_RectangleF"}, -1009,
             "ImportError: can't import capsule 'ostrel.solenx._C_APITV1_RectangleF'"),
            ({"OSTREL_TEST_SIBLING_MISSING_CAPSULES": "ostrel.dravik._C_APIT_SeekOrigin"}, -1009,
             "ImportError: can't import capsule 'ostrel.dravik._C_APIT_SeekOrigin'"),
            ({"OSTREL_TEST_SIBLING_FAIL_IMPORT": "ulvasa"}, -1008,
             DEPENDENCY.format("ostrel.ulvasa")
             + "The module not found or errors occurred while initializing it."),
            ({"OSTREL_TEST_SIBLING_MISSING_CAPSULES": "ostrel.ulvasa._C_APIF"}, -1008,
             "ImportError: can't import capsule 'ostrel.ulvasa._C_APIF'"),
        ]
        for switches, code, cause in cases:
            with self.subTest(**switches):
                lines = import_report(**switches)
                self.assertEqual(lines[:2], [import_error(code), cause])

    def test_a_version_attribute_of_another_type_is_refused(self):
        lines = import_report(OSTREL_TEST_SIBLING_BAD_VERSION_TYPE_morvel="1")
        self.assertEqual(lines[0], import_error(-1009))
        self.assertTrue(lines[1].startswith(DEPENDENCY.format("ostrel.morvel")), lines[1])
        self.assertIn("unexpected type ('str')", lines[1])

    def test_versions_exactly_at_the_reference_are_accepted(self):
        lines = import_report(OSTREL_TEST_SIBLING_VERSION_solenx="24.5.3.0",
                              OSTREL_TEST_SIBLING_THRESHOLD_solenx="24.5.3.0")
        self.assertEqual(lines, ["ok"])


SUCCESS = r"""
import sys
import ostrel.pagora as p
print(str(p.VERSION), repr(str(p._BACKWARD_COMPATIBILITY_THRESHOLD)))
print(type(p.VERSION).__name__, type(p.VERSION) is p._ModuleVersionType)
print(p.VERSION.major, p.VERSION.minor, p.VERSION.patch, p.VERSION.sub, p.VERSION.view)
print(p.VERSION > p._BACKWARD_COMPATIBILITY_THRESHOLD)
print(p.__package__, p.__path__, p._wrpgen._generic.__name__, hasattr(p._wrpgen, "__package__") and p._wrpgen.__package__)
print(sorted(name for name in sys.modules if name.startswith("ostrel.pagora")))
"""


class SuccessfulImportTest(unittest.TestCase):
    def test_root_attributes(self):
        process = run_python(SUCCESS)
        self.assertEqual(process.returncode, 0, process.stderr)
        self.assertEqual(process.stdout.decode().splitlines(), [
            "26.7.0.0 '22.6.0.0'",
            "_ModuleVersionType True",
            "26 7 0 0 26.7.0.0",
            "True",
            "ostrel.pagora [] ostrel.pagora._wrpgen._generic None",
            "['ostrel.pagora']",
        ])


# The import pauses the cyclic garbage collector and gives it back the state
# it found, whether the import succeeds or fails.
GC_STATE = r"""
import gc, sys
if sys.argv[1] == "off":
    gc.disable()
try:
    import ostrel.pagora
except ImportError:
    print("failed", gc.isenabled())
else:
    print("imported", gc.isenabled())
"""


class CollectorStateTest(unittest.TestCase):
    def test_the_collector_state_is_given_back(self):
        cases = [
            # (state before, switches, what the child prints)
            ("on", {}, "imported True"),
            ("off", {}, "imported False"),
            ("on", {"OSTREL_TEST_SIBLING_FAIL_IMPORT": "dravik"}, "failed True"),
            ("off", {"OSTREL_TEST_SIBLING_FAIL_IMPORT": "dravik"}, "failed False"),
        ]
        for before, switches, expected in cases:
            with self.subTest(before=before, **switches):
                process = run_python(GC_STATE.replace("sys.argv[1]", repr(before)), **switches)
                self.assertEqual(process.returncode, 0, process.stderr)
                self.assertEqual(process.stdout.decode().split(), expected.split())

    def test_the_package_types_leave_the_collector_nothing_to_walk(self):
        process = run_python(PERMANENT_OBJECTS)
        self.assertEqual(process.returncode, 0, process.stderr)
        self.assertEqual(process.stdout.decode().split(), ["True", "True", "0", "True", "1"])


# The import hands the collector back its settings and the user's objects
# untouched, but takes out of its care what the package's own static types
# hold for good: nothing there can
# become garbage, and every later collection would otherwise walk it again.
PERMANENT_OBJECTS = r"""
import gc, types, weakref
gc.set_threshold(500, 7, 9)
users = gc.get_objects()
gc.freeze()  # so that no collection of the collector's own untracks any of them
settings = gc.isenabled(), gc.get_threshold()
import ostrel.pagora as pagora
print(settings == (gc.isenabled(), gc.get_threshold()) and all(map(gc.is_tracked, users)))

def package_types(module, seen):
    for value in vars(module).values():
        if isinstance(value, types.ModuleType) and value.__name__.startswith("ostrel.pagora"):
            if value not in seen:
                seen.add(value)
                yield from package_types(value, seen)
        elif isinstance(value, type) and not value.__flags__ & (1 << 9) and value not in seen:
            seen.add(value)
            yield value
            yield from package_types(value, seen)

held = [value for cls in package_types(pagora, set()) for value in vars(cls).values() if not isinstance(value, type)]
print(len(held) > 30000, sum(gc.is_tracked(value) for value in held))

# A garbage cycle that holds one of them is still found and freed, and what
# it held still works.
class Box:
    pass
box = Box()
box.method, box.me = vars(pagora.Presentation)["save"], box
gone = weakref.ref(box)
del box
gc.collect()
print(gone() is None, len(pagora.Presentation().slides))
"""


# The import binds the entry points of the two services alone; a type's entry
# points are bound when the type is first used.
BINDINGS = r"""
import os
import ostrel.pagora as p
with open(os.environ["OSTREL_TEST_COREWRAP_LOG_DELEGATES"], "a") as log:
    log.write("--\n")
p.Presentation().first_slide_number
"""

SERVICES = {"Ostrel.WrpGen.Interop.ExchangeHost", "Ostrel.WrpGen.Interop.ObjectHost"}
PRESENTATION = "WrpNs_Ostrel.WrpNs_Pagora.WrpCs_Presenta_041D11ED"


class LazyBindingTest(unittest.TestCase):
    def test_the_import_binds_only_the_services(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "delegates.log")
            process = run_python(BINDINGS, OSTREL_TEST_COREWRAP_LOG_DELEGATES=path)
            self.assertEqual(process.returncode, 0, process.stderr)
            with open(path) as log:
                at_import, _, on_use = log.read().partition("--\n")
        bound_types = lambda lines: {line.split(":")[0] for line in lines.splitlines()}
        self.assertEqual(bound_types(at_import), SERVICES)
        self.assertIn(f"{PRESENTATION}:get_FirstSlideNumber", on_use.splitlines())


if __name__ == "__main__":
    unittest.main()
