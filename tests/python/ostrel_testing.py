"""Helpers shared by the Python test suites: paths of the built layout,
subprocess runs of Python code against it (with the call journal on, or
reporting what each expression or object made raised), the texts of failed
bindings, the entry points of the stand-in's test fixtures, temporary folders
and documents saved into memory."""

import ctypes
import glob
import io
import json
import os
import subprocess
import sys
import tempfile

BUILD_DIR = os.environ["OSTREL_TESTS_BUILD_DIR"]
RUNTIME_ROOT = os.path.join(BUILD_DIR, "runtime")
# The folder whose sub-folders hold the managed assemblies the host loads:
# the build's assemblies/, or the checked stand-in's for a checked suite.
ASSEMBLY_ROOT = os.environ["NETCORE_WRAPPER_ASSEMBLY_DIR_ostrel"]
# Whether that stand-in is built checked: its assertions end the process where
# the bridge breaks what it takes for granted.
CHECKED_STANDIN = os.environ["OSTREL_TESTS_CHECKED_STANDIN"] == "1"
RUNTIME_DIR = sorted(glob.glob(os.path.join(RUNTIME_ROOT, "netcore*")))[-1]
WRAPPER_PATH = os.path.join(RUNTIME_DIR, "libostrel.embed.coreclrwrap.so")
INTEROP_ASSEMBLY = "WrpInterop.Ostrel.Pagora"
# The code the runtime wrapper answers for a refused entry point.
REFUSED = -2146233054
# The text of the TypeError raised when a type this one depends on failed to
# bind; its cause holds that binding's text (the runtime wrapper's own
# wording, misspelling included).
NOT_INITIALIZED = "one or more refereced type is not initialized"
# The prefixes of the managed hosts' full names: the generated wrappers of
# the root module and of its charts module, the generic and the interop adapters.
PAGORA = "WrpNs_Ostrel.WrpNs_Pagora."
CHARTS = PAGORA + "WrpNs_Charts."
GENERIC = "Ostrel.WrpGen.Generic."
INTEROP = "Ostrel.WrpGen.Interop."


def binding_text(managed_class, entry):
    """The text of a failed binding: the host of the managed class (its full
    name, "WrpNs_Ostrel.WrpNs_Pagora.WrpCs_...") found no entry point `entry`."""
    return (f"While initializing the host for the '{managed_class} (Assembly={INTEROP_ASSEMBLY})' type, "
            f"an error occurred - Method '{entry}' not found (error={REFUSED})")


def bind_entry(managed_class, method):
    """The runtime wrapper's result of binding the entry point `method` of the
    interop assembly's class `managed_class` (its full name), 0 when bound, and
    the entry's address (the runtime already started)."""
    wrapper = ctypes.CDLL(WRAPPER_PATH)
    wrapper.coreclr_wrap_create_delegate.argtypes = [ctypes.c_char_p] * 3 + [ctypes.POINTER(ctypes.c_void_p)]
    delegate = ctypes.c_void_p()
    result = wrapper.coreclr_wrap_create_delegate(INTEROP_ASSEMBLY.encode(), managed_class.encode(), method.encode(),
                                                  ctypes.byref(delegate))
    return result, delegate.value


def fixture(name, method, prototype):
    """The entry point `method` of the stand-in's test fixture
    Ostrel.StandIn.Testing.`name`, as a function of the ctypes `prototype`
    (the runtime already started)."""
    result, address = bind_entry(f"Ostrel.StandIn.Testing.{name}", method)
    assert result == 0, f"{name}.{method} not bound ({result})"
    return prototype(address)


def fixture_report(name, method):
    """What a fixture's entry point that hands back a JSON text reports, read."""
    return json.loads(fixture(name, method, ctypes.PYFUNCTYPE(ctypes.py_object))())


def is_test_switch(name):
    """The stand-ins' test switches, and host tracing: a child process starts
    with none of them unless a test sets them."""
    return name.startswith("OSTREL_TEST_") or name == "COREHOST_TRACE"


def child_env(**overrides):
    """The environment of a child interpreter: the test environment without
    test switches, plus the given variables (None removes one)."""
    env = {k: v for k, v in os.environ.items() if not is_test_switch(k)}
    for name, value in overrides.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = str(value)
    return env


def run_python(code, **env):
    """Runs code in a fresh interpreter; returns the completed process with
    bytes stdout and stderr."""
    return subprocess.run([sys.executable, "-c", code], env=child_env(**env),
                          capture_output=True, timeout=300)


def saved_bytes(deck, *args):
    """The bytes deck.save writes to a stream with the further arguments (a
    save format; slide numbers or options where an overload takes them),
    every owner its document names checked to be one of its nodes
    (owners_outside)."""
    stream = io.BytesIO()
    deck.save(stream, *args)
    data = stream.getvalue()
    stray = owners_outside(data)
    if stray:
        raise AssertionError(f"the saved document names owners that are none of its nodes: {stray}")
    return data


# The header a stand-in document starts with.
STANDIN_DOCUMENT = b'{"format":"ostrel.pagora stand-in presentation"'


def owners_outside(data):
    """The nodes of a saved stand-in document whose "owner" names no node of the document, as (type, owner): none
    when every owner it names lies in it; none for data of another format."""
    if not data.startswith(STANDIN_DOCUMENT):
        return []
    nodes = list(document_nodes(json.loads(data)))
    ids = {node["id"] for node in nodes if "id" in node}
    return [(node["type"], node["owner"]) for node in nodes if "owner" in node and node["owner"] not in ids]


def worded_deck(count, words):
    """A new deck of `count` blank slides (the first emptied), each holding one
    box whose text is words(k) for its slide number k."""
    import ostrel.pagora as p
    deck = p.Presentation()
    deck.slides[0].shapes.clear()
    blank = deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK)
    for _ in range(count - 1):
        deck.slides.add_empty_slide(blank)
    for k, slide in enumerate(deck.slides, 1):
        slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 9, 9).text_frame.text = words(k)
    return deck


def reopened(deck):
    """The deck saved as PPTX into memory and opened again (the package is
    imported here: suites that only run child interpreters never load it)."""
    import ostrel.pagora as p
    return p.Presentation(io.BytesIO(saved_bytes(deck, p.export.SaveFormat.PPTX)))


def shapes_of(shapes):
    """The shapes of a collection and, after each group, those in it."""
    import ostrel.pagora as p
    for shape in shapes:
        yield shape
        if isinstance(shape, p.GroupShape):
            yield from shapes_of(shape.shapes)


def document_nodes(document):
    """Every object node (a dict with a "type") of a saved document's JSON, outermost first, without recursion."""
    pending = [document]
    while pending:
        value = pending.pop()
        if isinstance(value, dict):
            if "type" in value:
                yield value
            pending.extend(reversed(list(value.values())))
        elif isinstance(value, list):
            pending.extend(reversed(value))


def first_node(document, type_name):
    """The first object node of exactly the type `type_name` in a saved document's JSON (document_nodes)."""
    return next(node for node in document_nodes(document) if node["type"] == type_name)


class Trickle(io.RawIOBase):
    """A stream of `data` that gives at most `most` bytes a read (all it is asked for when None), and notes the
    bytes each read asked for (`asks`)."""

    def __init__(self, data, most=None):
        super().__init__()
        self._data, self._at, self._most = memoryview(data), 0, most
        self.asks = []

    def readable(self):
        return True

    def readinto(self, buffer):
        with memoryview(buffer) as view:
            self.asks.append(view.nbytes)
            count = min(view.nbytes, self._most or view.nbytes, len(self._data) - self._at)
            view.cast("B")[:count] = self._data[self._at:self._at + count]
        self._at += count
        return count


class CallingStream(io.RawIOBase):
    """A stream whose first write runs `inside` (Python code called back inside a save), then takes the bytes
    (`written`), or raises OSError when `failing`."""

    def __init__(self, inside, failing):
        super().__init__()
        self.inside, self.failing, self.written = inside, failing, bytearray()

    def writable(self):
        return True

    def write(self, data):
        if self.inside is not None:
            inside, self.inside = self.inside, None
            inside()
        if self.failing:
            raise OSError("the disk is full")
        view = memoryview(data)
        self.written += view
        return view.nbytes


class Folder:
    """A temporary folder for one test's files, removed when the test ends;
    folder / name is the path of a file in it."""

    def __init__(self, test):
        holder = tempfile.TemporaryDirectory()
        test.addCleanup(holder.cleanup)
        self.path = holder.name

    def __truediv__(self, name):
        return os.path.join(self.path, name)

    def write(self, name, data):
        """Writes the bytes to a file of the folder; the file's path."""
        with open(self / name, "wb") as f:
            f.write(data)
        return self / name


class Journal:
    """A call journal file written by the managed stand-in for one child run."""

    def __init__(self):
        handle, self.path = tempfile.mkstemp(prefix="ostrel-journal-", suffix=".txt")
        os.close(handle)

    def lines(self):
        with open(self.path, encoding="utf-8") as f:
            return f.read().splitlines()

    def close(self):
        os.unlink(self.path)


def run_journaled(code, prefixes=("WrpCs_",), **env):
    """Runs code in a fresh interpreter with the call journal on; asserts it
    ended well and returns its printed lines and the journal lines starting
    with one of the prefixes (every journal line for prefixes=None)."""
    journal = Journal()
    try:
        process = run_python(code, OSTREL_TEST_JOURNAL=journal.path, **env)
        assert process.returncode == 0, process.stderr.decode()
        lines = journal.lines()
        if prefixes is not None:
            lines = [line for line in lines if line.startswith(tuple(prefixes))]
        return process.stdout.decode().splitlines(), lines
    finally:
        journal.close()


# The start of a child scenario that works in a folder of its own, where the
# files it saves land, with the package imported as p.
SCENARIO_PRELUDE = "import io, os, tempfile\nos.chdir(tempfile.mkdtemp())\nimport ostrel.pagora as p\n"


def scenario(code, **env):
    """run_journaled of code after SCENARIO_PRELUDE."""
    return run_journaled(SCENARIO_PRELUDE + code, **env)


def reached(calls, entry, receiver):
    """True when a journal line shows entry point `entry` called on an object
    of the managed type `receiver` (its full name)."""
    return any(f".{entry} self=<{receiver}>" in line for line in calls)


def entries(calls, wrapper):
    """The entry points of one wrapper class the journal lines name, in order."""
    return [line.split(" ", 1)[0].split(".", 1)[1] for line in calls if line.startswith(wrapper + ".")]


# Prints how an import ended: "ok", or the exception chain as
# "<type>: <text>" lines, the import error first and its cause after it.
IMPORT_REPORT = r"""
import sys
def report():
    try:
        import ostrel.pagora
    except BaseException as error:
        while error is not None:
            print(f"{type(error).__name__}: {error}")
            error = error.__cause__
    else:
        print("ok")
report()
"""


# Prints, for each expression of EXPRESSIONS, "ok" or its exception chain as
# [type name, text] pairs, cause after effect, all in one JSON object. It runs
# after a suite's setup code, whose names the expressions can use.
OUTCOME_REPORT = r"""
import json

def outcome(expression):
    try:
        eval(expression)
    except BaseException as error:
        chain = []
        while error is not None:
            chain.append([type(error).__name__, str(error)])
            error = error.__cause__
        return chain
    return "ok"

print(json.dumps({expression: outcome(expression) for expression in EXPRESSIONS}))
"""


def outcomes(setup, expressions, refused):
    """Runs setup and then each expression in a child interpreter whose runtime
    wrapper refuses the given entry points ("<managed class>:<entry>", "*" for
    all of a class); each expression's outcome as OUTCOME_REPORT prints it."""
    code = f"EXPRESSIONS = {list(expressions)!r}\n" + setup + OUTCOME_REPORT
    done = run_python(code, OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=";".join(refused))
    if done.returncode != 0:
        raise AssertionError(done.stderr.decode(errors="replace"))
    return json.loads(done.stdout.decode().splitlines()[-1])


def refusal(call):
    """The kind and text of what a call raises, None when it raises nothing."""
    try:
        call()
    except Exception as error:  # noqa: BLE001 - the kind and text are what is compared
        return type(error), str(error)
    return None


def raised(test, cases):
    """For a unittest.TestCase: each (action, error type, exact text or None)
    raises that error, with that text where one is given."""
    for action, error, text in cases:
        with test.subTest(text or error.__name__):
            with test.assertRaises(error) as caught:
                action()
            if text is not None:
                test.assertEqual(str(caught.exception), text)


class BindingCheckMixin:
    """For unittest.TestCase: self.check(refused, expected) refuses one entry
    point ("<managed class>:<entry>") in a child interpreter that runs SETUP,
    then compares the outcome of each expression in expected with its value
    there: "own" stands for the class's own binding text, "dependency" for
    the dependency error chained onto it, any other value is compared as is;
    self.check_cases() checks each row of CASES so."""

    SETUP = ""
    CASES = ()  # (what the case shows, refused "<managed class>:<entry>", expected)

    def check_cases(self):
        """self.check of each row of CASES."""
        for label, refused, expected in self.CASES:
            with self.subTest(label):
                self.check(refused, expected)

    def check(self, refused, expected):
        managed_class, entry = refused.rsplit(":", 1)
        got = outcomes(self.SETUP, list(expected), [refused])
        for expression, result in expected.items():
            with self.subTest(expression):
                if result == "own":
                    result = [["TypeError", binding_text(managed_class, entry)]]
                elif result == "dependency":
                    result = [["TypeError", NOT_INITIALIZED], ["TypeError", binding_text(managed_class, entry)]]
                self.assertEqual(got[expression], result)


# Makes one object and prints "made <class name>", or, when making it raises
# TypeError, the error's text and its cause's on two lines. A str.format
# template: MAKE_REPORT.format(make="<expression>").
MAKE_REPORT = ("try:\n    made = {make}\nexcept TypeError as e:\n    print(e)\n    print(e.__cause__)\n"
               "else:\n    print('made', type(made).__name__)\n")


class RefusedCasesMixin:
    """For unittest.TestCase: self.check_refused_cases() checks each row of
    CASES, (refused "<managed class>:<entry>", expression that makes an
    object, expected[, expression made first]), in a child interpreter that
    refuses that entry point, runs self.prelude(expression) and then
    MAKE_REPORT. Expected "own" stands for the class's own binding text with
    no cause; "dependency" for NOT_INITIALIZED caused by exactly the refused
    entry point's binding text; any other value is a text the cause holds,
    under NOT_INITIALIZED. An expression made first must still be made with
    that entry point refused."""

    CASES = ()

    def prelude(self, make):
        """The code run before the object is made."""
        return "import ostrel.pagora as p\n"

    def check_refused_cases(self):
        for refused, make, expected, *made_first in self.CASES:
            with self.subTest(refused, make=make):
                code = self.prelude(make) + "".join(f"print('made', type({first}).__name__)\n" for first in made_first)
                process = run_python(code + MAKE_REPORT.format(make=make), OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=refused)
                self.assertEqual(process.returncode, 0, process.stderr.decode())
                lines = process.stdout.decode().splitlines()
                for line in lines[:len(made_first)]:
                    self.assertTrue(line.startswith("made "), line)
                lines = lines[len(made_first):]
                own = binding_text(*refused.split(":"))
                if expected == "own":
                    self.assertEqual(lines, [own, "None"])
                elif expected == "dependency":
                    self.assertEqual(lines, [NOT_INITIALIZED, own])
                else:
                    self.assertEqual(lines[0], NOT_INITIALIZED)
                    self.assertIn(expected, lines[1])
