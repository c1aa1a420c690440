"""Start of the .NET runtime by the import: tracing, start failures of the host
loader and failures to bind the exchange and object services."""

import os
import shutil
import tempfile
import unittest

from ostrel_testing import ASSEMBLY_ROOT, IMPORT_REPORT, RUNTIME_DIR, WRAPPER_PATH, Journal, binding_text, run_python

IMPORT_ERROR = "ImportError: One or more errors occurred while loading the module 'ostrel.pagora' (-1007)"


def child_executable():
    """The executable path a child interpreter sees as /proc/self/exe."""
    return run_python("import os; print(os.readlink('/proc/self/exe'))").stdout.decode().strip()


def report_lines(process):
    return process.stdout.decode().splitlines()


class TraceTest(unittest.TestCase):
    def test_import_traces_every_step_in_order_on_standard_output(self):
        process = run_python("import ostrel.pagora", COREHOST_TRACE="1")
        self.assertEqual(process.returncode, 0, process.stderr)
        self.assertEqual(process.stderr, b"")
        self.assertTrue(process.stdout.endswith(b"\r\n"))
        lines = process.stdout.decode().split("\r\n")[:-1]
        self.assertNotIn("\n", "".join(lines))
        search_path = f"{ASSEMBLY_ROOT}/pagora:{RUNTIME_DIR}"
        self.assertEqual(lines[:12], [
            "CLR host tracing enabled",
            "Initializing .NET Core host...",
            f"NETCORE_DIR: '{RUNTIME_DIR}'",
            f"PRODUCT_ASSEMBLY_DIR: '{search_path}'",
            f"Loading: '{WRAPPER_PATH}'",
            "Try get module...",
            "No existed module...",
            "wrap dll loaded",
            f"Loading2: '{RUNTIME_DIR}/libcoreclr.so'",
            ".NET Core host ready.",
            "Creating default AppDomain...",
            f"APP_PATH: '{search_path}'",
        ])
        self.assertEqual(lines[12:15], [f"APP_NI_PATHS: '{search_path}'",
                                        f"NATIVE_DLL_SEARCH_DIRECTORIES: '{search_path}'",
                                        f"HOST_EXE_PATH: '{child_executable()}'"])
        self.assertEqual(lines[15:], ["Default AppDomain ready.", "Shutdowning .NET Core host...",
                                      ".NET Core host is down: 0"])

    def test_no_trace_unless_switched_on(self):
        for value in (None, "", "0", "-3", "abc"):
            with self.subTest(COREHOST_TRACE=value):
                process = run_python("import ostrel.pagora", COREHOST_TRACE=value)
                self.assertEqual(process.returncode, 0, process.stderr)
                self.assertEqual(process.stdout, b"")


class HostLoaderFailureTest(unittest.TestCase):
    """A failed start ends the import with an ImportError whose cause carries the
    native text; the process goes on, and a second import fails the same way."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="ostrel-runtime-")

    def tearDown(self):
        shutil.rmtree(self.root)

    def import_twice(self, **env):
        process = run_python(IMPORT_REPORT + "report()\nprint('alive')", **env)
        self.assertEqual(process.returncode, 0, process.stderr)
        lines = report_lines(process)
        self.assertEqual(lines[-1], "alive")
        half = (len(lines) - 1) // 2
        self.assertEqual(lines[:half], lines[half:-1], "a second import must fail the same way")
        return lines[:half]

    def test_runtime_folder_without_wrapper(self):
        os.mkdir(os.path.join(self.root, "netcore8.0"))
        lines = self.import_twice(NETCORE_WRAPPER_NETCORE_DIR_ostrel=self.root)
        self.assertEqual(lines, [IMPORT_ERROR, "RuntimeError: DynamicLibrary::load"])

    def test_wrapper_missing_an_entry_point(self):
        folder = os.path.join(self.root, os.path.basename(RUNTIME_DIR))
        os.mkdir(folder)
        # Any loadable library that lacks the wrapper's entry points.
        os.symlink(self.find_libz(), os.path.join(folder, os.path.basename(WRAPPER_PATH)))
        lines = self.import_twice(NETCORE_WRAPPER_NETCORE_DIR_ostrel=self.root)
        self.assertEqual(lines, [IMPORT_ERROR, "RuntimeError: No such symbol: coreclr_wrap_initialize"])

    @staticmethod
    def find_libz():
        for folder in ("/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/lib64", "/usr/lib"):
            path = os.path.join(folder, "libz.so.1")
            if os.path.exists(path):
                return path
        raise unittest.SkipTest("libz.so.1 not found")

    def test_runtime_library_not_loaded(self):
        lines = self.import_twice(OSTREL_TEST_COREWRAP_LOAD_FAIL="1")
        self.assertEqual(lines, [IMPORT_ERROR, "RuntimeError: init coreclr wap"])

    def test_domain_not_created(self):
        lines = self.import_twice(OSTREL_TEST_COREWRAP_INIT_FAIL_CODE="-1")
        self.assertEqual(lines[0], IMPORT_ERROR)
        executable = child_executable()
        search_path = f"{ASSEMBLY_ROOT}/pagora:{RUNTIME_DIR}"
        self.assertEqual(lines[1], (
            "RuntimeError: coreclr_initialize failed (0xffffffff) [<APP_DOMAIN_NAME>='OstrelCLRHostDomain',"
            f"<HOST_EXE_PATH>='{executable}',<TRUSTED_PLATFORM_ASSEMBLIES>='',<APP_PATHS>='{search_path}',"
            f"<APP_NI_PATHS>='{search_path}',<NATIVE_DLL_SEARCH_DIRECTORIES>='{search_path}',"
            "<AppDomainCompatSwitch>='UseLatestBehaviorWhenTFMNotSpecified']"))


EXCHANGE = "Ostrel.WrpGen.Interop.ExchangeHost"
OBJECTS = "Ostrel.WrpGen.Interop.ObjectHost"

REGISTRATIONS = [
    "ExchangeHost.SetExceptionCallback",
    "ExchangeHost.SetCatchAndClearErrorCallback",
    "ExchangeHost.SetU16StrBuilderCallback",
    "ExchangeHost.SetPyStrBuilderCallback",
    "ExchangeHost.SetPyUnraisableStrBuilderCallback",
    "ExchangeHost.SetPyObjApiCallbacks",
    "ExchangeHost.SetPyStaticCallbacks",
    "ExchangeHost.SetPyGenericCallbacks",
    "ExchangeHost.SetPyBytesBuilderCallback",
    "ExchangeHost.InitServices",
]


class ServiceBindingTest(unittest.TestCase):
    def import_with_journal(self, refused=None):
        journal = Journal()
        self.addCleanup(journal.close)
        process = run_python(IMPORT_REPORT, OSTREL_TEST_JOURNAL=journal.path,
                             OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=refused)
        self.assertEqual(process.returncode, 0, process.stderr)
        calls = [line.split(" ")[0] for line in journal.lines()]
        return report_lines(process), calls

    def test_callbacks_are_registered_in_order_then_services_start(self):
        lines, calls = self.import_with_journal()
        self.assertEqual(lines, ["ok"])
        self.assertEqual(calls, REGISTRATIONS)

    def test_exchange_entry_point_missing(self):
        # FreeInstance fills two slots; refusing it fails at the first of them.
        for method in ("GetTypeName", "SetPyUnraisableStrBuilderCallback", "FreeInstance", "BoxStcTarget"):
            with self.subTest(method=method):
                lines, calls = self.import_with_journal(f"{EXCHANGE}:{method}")
                self.assertEqual(lines, [IMPORT_ERROR, "TypeError: " + binding_text(EXCHANGE, method)])
                self.assertEqual(calls, [], "nothing is registered when the exchange service cannot bind")

    def test_object_entry_point_missing(self):
        for method in ("ToStringOfObj", "GetTypeName", "Dispose"):
            with self.subTest(method=method):
                lines, calls = self.import_with_journal(f"{OBJECTS}:{method}")
                self.assertEqual(lines, [IMPORT_ERROR, "TypeError: " + binding_text(OBJECTS, method)])
                self.assertEqual(calls, REGISTRATIONS, "the callbacks are registered before the object service binds")


ADOPT_RUNTIME = r"""
import ctypes
wrapper = ctypes.CDLL({wrapper!r}, mode=ctypes.RTLD_GLOBAL)
assert wrapper.coreclr_wrap_load({coreclr!r}.encode())
keys = [b"TRUSTED_PLATFORM_ASSEMBLIES", b"APP_PATHS"]
values = [b"", {paths!r}.encode()]
Keys = ctypes.c_char_p * 2
assert wrapper.coreclr_wrap_initialize(b"/proc/self/exe", b"OtherModuleDomain", 2, Keys(*keys), Keys(*values)) == 0
import ostrel.pagora
print("imported")
"""


class AdoptedRuntimeTest(unittest.TestCase):
    def test_a_runtime_started_by_another_module_is_adopted_and_left_running(self):
        code = ADOPT_RUNTIME.format(wrapper=WRAPPER_PATH, coreclr=os.path.join(RUNTIME_DIR, "libcoreclr.so"),
                                    paths=f"{ASSEMBLY_ROOT}/pagora:{RUNTIME_DIR}")
        process = run_python(code, COREHOST_TRACE="1")
        self.assertEqual(process.returncode, 0, process.stderr)
        lines = process.stdout.decode().split("\r\n")
        self.assertIn("Using existed module...", lines)
        for absent in ("No existed module...", "Creating default AppDomain...", "Shutdowning .NET Core host..."):
            self.assertNotIn(absent, "\n".join(lines))
        self.assertIn("imported", process.stdout.decode())


if __name__ == "__main__":
    unittest.main()
