"""The interpreters the import admits: the main interpreter only, with the GIL
on. A sub-interpreter is refused with an ImportError, whether it shares the GIL
or is isolated, and whether it imports before the main interpreter or after;
the main interpreter's module then works whole (every enumeration with its
members, a shape added, saved and reopened on the .NET runtime). An interpreter
without the GIL is refused too. Each scenario runs in a child interpreter, which
prints what it saw as JSON."""

import io
import json
import os
import textwrap
import unittest

from ostrel_testing import run_python

SUB_INTERPRETER = ("ImportError: ostrel.pagora cannot be imported in a sub-interpreter: its types, enumerations and "
                   ".NET runtime exist once per process, for the main interpreter. Import it in the main interpreter.")
GIL_OFF = ("ImportError: ostrel.pagora cannot be imported while the GIL is disabled: its calls rely on the GIL to run "
           "one at a time. Run Python with the GIL enabled (PYTHON_GIL=1 or -X gil=1).")

# What the child has: the outcome of a sub-interpreter's import, and what the
# main interpreter's module does (whole, below; importing this file imports
# nothing of the package).
CHILD_TOOLS = textwrap.dedent('''
    import io, json, os, sys, tempfile
    sys.path.insert(0, {tests!r})

    def sub_import(isolated):
        """What importing the package in a new sub-interpreter (destroyed after) gave."""
        try:
            import _interpreters as si
            interp, run = si.create("isolated" if isolated else "legacy"), si.exec
        except ModuleNotFoundError:
            import _xxsubinterpreters as si
            interp, run = si.create(isolated=isolated), si.run_string
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "outcome")
            # Imported, a member is read as a user reads it.
            code = ("try:\\n    import ostrel.pagora\\n"
                    "except ImportError as error:\\n    outcome = f'ImportError: {{error}}'\\n"
                    "else:\\n    outcome = 'imported'\\n    ostrel.pagora.ShapeType.RECTANGLE\\n"
                    f"with open({{path!r}}, 'w') as file:\\n    file.write(outcome)\\n")
            try:
                run(interp, code)
            finally:
                si.destroy(interp)
            with open(path) as file:
                return file.read()

    from test_interpreter_admission import whole
''')


def child_report(scenario):
    """What a child interpreter that runs `scenario` (after CHILD_TOOLS) prints."""
    tools = CHILD_TOOLS.format(tests=os.path.dirname(os.path.abspath(__file__)))
    process = run_python(tools + textwrap.dedent(scenario))
    assert process.returncode == 0, process.stderr.decode()
    return json.loads(process.stdout.decode().splitlines()[-1])


def has_sub_interpreters():
    import importlib.util
    return any(importlib.util.find_spec(name) is not None for name in ("_interpreters", "_xxsubinterpreters"))


def outcome(action):
    """What action returned, or the text of what it raised."""
    try:
        return action()
    except Exception as error:
        return f"{type(error).__name__}: {error}"


def members():
    """Every enumeration of the module tree, with the members its names reach (all of them, imported plainly)."""
    import ostrel.pagora as p
    from test_enumeration_classes import enumerations
    return {f"{e.__module__}.{e.__qualname__}": [name for name in e.__members__
                                                 if getattr(e, name, None) is e.__members__[name]]
            for e in enumerations(p, set())}


def round_trip():
    """The shape type of a rectangle added, saved and reopened on the runtime."""
    import ostrel.pagora as p
    deck = p.Presentation()
    shapes = deck.slides[0].shapes
    position = len(shapes)
    shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 20, 100, 40)
    data = io.BytesIO()
    deck.save(data, p.export.SaveFormat.PPTX)
    reopened = p.Presentation(io.BytesIO(data.getvalue()))
    return reopened.slides[0].shapes[position].shape_type.name


def whole():
    """What the main interpreter's module does, in the child."""
    return {"members": outcome(members), "round trip": outcome(round_trip)}


class WholeAfterARefusal:
    """What the main interpreter has after a sub-interpreter sharing the GIL
    was refused the package and destroyed, the child run by CHILD."""

    CHILD = ""

    @classmethod
    def setUpClass(cls):
        cls.report = child_report(cls.CHILD)

    def test_the_sub_interpreter_is_refused(self):
        self.assertEqual(self.report["sub"], SUB_INTERPRETER)

    def test_the_main_interpreter_has_every_enumeration_whole(self):
        self.assertEqual(self.report["members"], members())

    def test_the_main_interpreter_adds_saves_and_reopens_a_shape(self):
        self.assertEqual(self.report["round trip"], "RECTANGLE")


@unittest.skipUnless(has_sub_interpreters(), "this interpreter offers no sub-interpreters")
class SubInterpreterFirstTest(WholeAfterARefusal, unittest.TestCase):
    """A sub-interpreter that shares the GIL imports the package first and is
    destroyed; then the main interpreter imports it."""

    CHILD = '''
        sub = sub_import(isolated=False)
        import ostrel.pagora
        print(json.dumps({"sub": sub, **whole()}))
    '''


@unittest.skipUnless(has_sub_interpreters(), "this interpreter offers no sub-interpreters")
class MainInterpreterFirstTest(WholeAfterARefusal, unittest.TestCase):
    """The main interpreter imports the package; then a sub-interpreter sharing
    the GIL tries, and is destroyed."""

    CHILD = '''
        import ostrel.pagora
        sub = sub_import(isolated=False)
        print(json.dumps({"sub": sub, **whole()}))
    '''


@unittest.skipUnless(has_sub_interpreters(), "this interpreter offers no sub-interpreters")
class IsolatedSubInterpreterTest(unittest.TestCase):
    def test_an_isolated_sub_interpreter_is_refused_before_and_after_the_main_import(self):
        report = child_report('''
            before = sub_import(isolated=True)
            import ostrel.pagora
            print(json.dumps([before, sub_import(isolated=True)]))
        ''')
        self.assertEqual([text.partition(":")[0] for text in report], ["ImportError", "ImportError"])


class GilOffTest(unittest.TestCase):
    """sys._is_gil_enabled answers False, as in a free-threaded interpreter
    started with the GIL off; then answers as this interpreter does."""

    @classmethod
    def setUpClass(cls):
        cls.report = child_report('''
            answer = getattr(sys, "_is_gil_enabled", None)
            sys._is_gil_enabled = lambda: False
            try:
                import ostrel.pagora
            except ImportError as error:
                refused = f"ImportError: {error}"
            else:
                refused = "imported"
            if answer is None:
                del sys._is_gil_enabled
            else:
                sys._is_gil_enabled = answer
            print(json.dumps({"refused": refused, **whole()}))
        ''')

    def test_the_import_is_refused(self):
        self.assertEqual(self.report["refused"], GIL_OFF)

    def test_the_import_with_the_gil_on_after_the_refusal_is_whole(self):
        self.assertEqual(self.report["round trip"], "RECTANGLE")


class ImportAgainTest(unittest.TestCase):
    def test_an_import_after_the_entry_left_sys_modules_gives_the_same_working_module(self):
        report = child_report('''
            import ostrel.pagora as first
            del sys.modules["ostrel.pagora"]
            import ostrel.pagora as second
            print(json.dumps({"same": first is second, **whole()}))
        ''')
        self.assertEqual((report["same"], report["round trip"]), (True, "RECTANGLE"))


if __name__ == "__main__":
    unittest.main()
