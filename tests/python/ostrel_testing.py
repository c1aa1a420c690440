"""Helpers shared by the Python test suites: paths of the built layout and
subprocess runs of Python code against it."""

import glob
import os
import subprocess
import sys
import tempfile

BUILD_DIR = os.environ["OSTREL_TESTS_BUILD_DIR"]
RUNTIME_ROOT = os.path.join(BUILD_DIR, "runtime")
ASSEMBLY_ROOT = os.path.join(BUILD_DIR, "assemblies")
RUNTIME_DIR = sorted(glob.glob(os.path.join(RUNTIME_ROOT, "netcore*")))[-1]
WRAPPER_PATH = os.path.join(RUNTIME_DIR, "libostrel.embed.coreclrwrap.so")
INTEROP_ASSEMBLY = "WrpInterop.Ostrel.Pagora"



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
