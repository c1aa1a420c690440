"""The interpreters the import of every module of the package admits, by one
rule for ostrel.pagora and its five sibling modules: the main interpreter only,
with the GIL on. A sub-interpreter that shares the GIL is refused with an
ImportError that names the module, whether it imports before the main
interpreter or after; the main interpreter's modules then work whole (every
enumeration of every module with its members, a shape added, saved and
reopened on the .NET runtime). An interpreter without the GIL is refused too.
Each scenario runs in a child interpreter, which prints what it saw as JSON.

An isolated sub-interpreter is refused as well, by CPython itself or first by
the module: Python 3.13 runs the init function of a module of one-phase
initialisation in the main interpreter and then refuses the isolated one the
module itself, and so does Python 3.12 once the main interpreter has the
module; before that, Python 3.12 runs the init function in the isolated
interpreter, and only the module's own refusal keeps the main interpreter's
modules whole after it (without it the child dies freeing what the isolated
interpreter made). Its row asserts what the main interpreter has after it,
whichever refused."""

import importlib.machinery
import importlib.util
import json
import os
import pathlib
import tempfile
import textwrap
import unittest

import interpreter_testing
from ostrel_testing import run_python

# What each module of the package keeps once per process, which its refusal
# of a sub-interpreter names.
KEPT_ONCE = {
    "ostrel.pagora": "its types, enumerations and .NET runtime",
    "ostrel.dravik": "its types and enumerations",
    "ostrel.kembro": "its types",
    "ostrel.morvel": "its types",
    "ostrel.solenx": "its types",
    "ostrel.ulvasa": "its types",
}


def refused_in_a_sub_interpreter(module):
    return (f"ImportError: {module} cannot be imported in a sub-interpreter: {KEPT_ONCE[module]} exist once per "
            "process, for the main interpreter. Import it in the main interpreter.")


def refused_without_the_gil(module):
    return (f"ImportError: {module} cannot be imported while the GIL is disabled: its calls rely on the GIL to run "
            "one at a time. Run Python with the GIL enabled (PYTHON_GIL=1 or -X gil=1).")


def package_modules():
    """Every extension module the package folder holds, by its full name ("ostrel.dravik")."""
    folders = importlib.util.find_spec("ostrel").submodule_search_locations
    suffixes = tuple(importlib.machinery.EXTENSION_SUFFIXES)
    return sorted(f"ostrel.{path.name.partition('.')[0]}" for folder in folders
                  for path in pathlib.Path(folder).iterdir() if path.name.endswith(suffixes))


def has_sub_interpreters():
    return any(importlib.util.find_spec(name) is not None for name in ("_interpreters", "_xxsubinterpreters"))


def child_report(scenario):
    """The `report` a child interpreter that runs `scenario` makes, read as JSON. Before the scenario the child
    imports interpreter_testing alone, and has `sys`, sub_import, whole, MODULES (every module of the package) and
    OUTCOME (a file for a sub-interpreter's outcome)."""
    with tempfile.TemporaryDirectory() as folder:
        tools = textwrap.dedent(f'''
            import sys
            sys.path.insert(0, {os.path.dirname(os.path.abspath(__file__))!r})
            from interpreter_testing import sub_import, whole
            MODULES, OUTCOME = {package_modules()!r}, {os.path.join(folder, "outcome")!r}
        ''')
        process = run_python(tools + textwrap.dedent(scenario) + "import json\nprint(json.dumps(report))\n")
    assert process.returncode == 0, process.stderr.decode()
    return json.loads(process.stdout.decode().splitlines()[-1])


def members():
    """Every enumeration of every module of the package, with its members, read in this process."""
    return interpreter_testing.members(package_modules())


def unlike(read, expected):
    """What a child read of the enumerations (or the text of its failure) unlike what they are expected to hold:
    each enumeration read otherwise or missing, with what was read."""
    if not isinstance(read, dict):
        return read
    return {name: read.get(name, "missing") for name in expected.keys() | read.keys()
            if read.get(name) != expected.get(name)}


class ModuleTableTest(unittest.TestCase):
    def test_the_table_names_every_module_the_package_builds(self):
        self.assertEqual(sorted(KEPT_ONCE), package_modules())


class WholeAfterRefusals:
    """What the main interpreter has after sub-interpreters sharing the GIL were
    refused the modules and destroyed: `reports`, by row, from the children of
    `scenarios`, each of which reports "sub", the refusals by module, beside
    what whole() gives."""

    @classmethod
    def scenarios(cls):
        raise NotImplementedError

    @classmethod
    def setUpClass(cls):
        cls.reports = {row: child_report(scenario) for row, scenario in cls.scenarios().items()}

    def test_each_module_refuses_the_sub_interpreter_naming_itself(self):
        for row, report in self.reports.items():
            for module, refusal in report["sub"].items():
                with self.subTest(row, module=module):
                    self.assertEqual(refusal, refused_in_a_sub_interpreter(module))

    def test_the_main_interpreter_has_every_enumeration_whole(self):
        expected = members()
        for row, report in self.reports.items():
            with self.subTest(row):
                self.assertEqual(unlike(report["members"], expected), {})

    def test_the_main_interpreter_adds_saves_and_reopens_a_shape(self):
        for row, report in self.reports.items():
            with self.subTest(row):
                self.assertEqual(report["round trip"], "RECTANGLE")


@unittest.skipUnless(has_sub_interpreters(), "this interpreter offers no sub-interpreters")
class SubInterpreterFirstTest(WholeAfterRefusals, unittest.TestCase):
    """A child per module and order: its main interpreter has imported enum
    (with interpreter_testing); a sub-interpreter that shares the GIL imports
    the module, with enum imported there before the module or after it, lists
    its enumerations and is destroyed; then the main interpreter reads the
    module's enumerations, then every other enumeration of the package."""

    @classmethod
    def scenarios(cls):
        return {(module, f"enum imported {order} the module"): f'''
                    sub = {{{module!r}: sub_import({module!r}, OUTCOME, enum_first={order == "before"})}}
                    report = {{"sub": sub, **whole([{module!r}] + MODULES)}}
                '''
                for module in package_modules() for order in ("before", "after")}


@unittest.skipUnless(has_sub_interpreters(), "this interpreter offers no sub-interpreters")
class MainInterpreterFirstTest(WholeAfterRefusals, unittest.TestCase):
    """The main interpreter imports the package and makes a deck; then a
    sub-interpreter sharing the GIL tries each module in turn, each destroyed."""

    @classmethod
    def scenarios(cls):
        return {"every module in turn": '''
            import ostrel.pagora
            ostrel.pagora.Presentation()
            sub = {module: sub_import(module, OUTCOME) for module in MODULES}
            report = {"sub": sub, **whole(MODULES)}
        '''}


@unittest.skipUnless(has_sub_interpreters(), "this interpreter offers no sub-interpreters")
class IsolatedSubInterpreterFirstTest(unittest.TestCase):
    def test_after_an_isolated_sub_interpreter_tried_each_module_the_main_interpreter_has_them_whole(self):
        report = child_report('''
            for module in MODULES:
                sub_import(module, OUTCOME, isolated=True)
            report = whole(MODULES)
        ''')
        self.assertEqual((unlike(report["members"], members()), report["round trip"]), ({}, "RECTANGLE"))


class GilOffTest(unittest.TestCase):
    """sys._is_gil_enabled answers False, as in a free-threaded interpreter
    started with the GIL off, while each module is imported; then answers as
    this interpreter does."""

    @classmethod
    def setUpClass(cls):
        cls.report = child_report('''
            import importlib
            answer = getattr(sys, "_is_gil_enabled", None)
            sys._is_gil_enabled = lambda: False
            refused = {}
            for module in MODULES:
                try:
                    importlib.import_module(module)
                except ImportError as error:
                    refused[module] = f"ImportError: {error}"
                else:
                    refused[module] = "imported"
            if answer is None:
                del sys._is_gil_enabled
            else:
                sys._is_gil_enabled = answer
            report = {"refused": refused, **whole(MODULES)}
        ''')

    def test_each_module_refuses_the_import_naming_itself(self):
        for module, refusal in self.report["refused"].items():
            with self.subTest(module):
                self.assertEqual(refusal, refused_without_the_gil(module))

    def test_the_import_with_the_gil_on_after_the_refusals_is_whole(self):
        self.assertEqual(self.report["round trip"], "RECTANGLE")


class ImportAgainTest(unittest.TestCase):
    def test_an_import_after_the_entry_left_sys_modules_gives_the_same_working_module(self):
        report = child_report('''
            import importlib
            first = {module: importlib.import_module(module) for module in MODULES}
            for module in first:
                del sys.modules[module]
            same = {module: importlib.import_module(module) is first[module] for module in first}
            report = {"same": same, **whole(MODULES)}
        ''')
        self.assertEqual((report["same"], report["round trip"]), (dict.fromkeys(package_modules(), True), "RECTANGLE"))


if __name__ == "__main__":
    unittest.main()
