"""The internal modules _wrpgen and _wrpgen._interop after a real import, and
the adapters' validity checks when an adapter host cannot bind (each in a
child interpreter whose runtime wrapper refuses some entry points)."""

import sys
import unittest

import ostrel.pagora as pagora
from ostrel_testing import INTEROP, NOT_INITIALIZED, binding_text, outcomes, run_python

DEPENDENCY = ["TypeError", NOT_INITIALIZED]
NO_CONSTRUCTOR = [["TypeError", "type has no available constructor"]]


# The names the expressions use.
SETUP = "import ostrel.pagora as pagora\ninterop = pagora._wrpgen._interop\n"


class WrpgenModuleTest(unittest.TestCase):
    def test_internal_modules_are_attributes_only(self):
        wrpgen = pagora._wrpgen
        self.assertEqual(wrpgen.__name__, "ostrel.pagora._wrpgen")
        self.assertEqual(wrpgen._interop.__name__, "ostrel.pagora._wrpgen._interop")
        self.assertEqual(wrpgen._generic.__name__, "ostrel.pagora._wrpgen._generic")
        self.assertFalse(hasattr(wrpgen, "__path__"))
        for name in ("ostrel.pagora._wrpgen", "ostrel.pagora._wrpgen._interop"):
            with self.subTest(name):
                self.assertNotIn(name, sys.modules)

    def test_adapters_are_not_constructed_while_their_hosts_are_bound(self):
        with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
            pagora._wrpgen._interop._IListWrapper()


class BindingFailureTest(unittest.TestCase):
    def test_a_host_reports_its_first_missing_entry_point_on_every_use(self):
        # The third entry point and a later one are refused: only the third is named.
        text = binding_text(INTEROP + "SiApiEnumerator", "btp_TypeOf")
        expressions = ["interop._IterWrapper()", "interop._IterWrapper()", "interop._IterWrapper._type_of()",
                       "interop._IterWrapper._cast_to(None)", "interop._IterWrapper._cast_as(None)",
                       "interop._IterWrapper._is_assignable(None)", "interop._IterWrapper._reinterpret_obj(5)",
                       "interop._IterableWrapper()"]
        got = outcomes(SETUP, expressions,
                       [INTEROP + "SiApiEnumerator:btp_TypeOf", INTEROP + "SiApiEnumerator:btp_CastAs"])
        for expression in expressions[:6]:
            with self.subTest(expression):
                self.assertEqual(got[expression], [["TypeError", text]])
        self.assertEqual(got["interop._IterWrapper._reinterpret_obj(5)"],
                         [["TypeError", "cannot convert from  'int' to 'ostrel.pagora._wrpgen._interop._IterWrapper'"]])
        self.assertEqual(got["interop._IterableWrapper()"], NO_CONSTRUCTOR)

    def test_a_list_host_that_fails_reports_its_own_binding(self):
        got = outcomes(SETUP, ["interop._IListWrapper()", "interop._IColWrapper()"],
                       [INTEROP + "SiApiCntList:btp_TypeOf"])
        self.assertEqual(got["interop._IListWrapper()"],
                         [["TypeError", binding_text(INTEROP + "SiApiCntList", "btp_TypeOf")]])
        self.assertEqual(got["interop._IColWrapper()"], NO_CONSTRUCTOR)

    def test_a_failed_dependency_is_chained_under_its_own_error(self):
        chained = [DEPENDENCY, ["TypeError", binding_text(INTEROP + "SiApiCntCollection", "btp_TypeOf")]]
        failing = ["interop._IListWrapper()", "interop._IListWrapper._type_of()",
                   "interop._IListWrapper._cast_to(None)", "interop._IListWrapper._cast_as(None)",
                   "interop._IListWrapper._is_assignable(None)"]
        unaffected = ["interop._IterableWrapper()", "interop._IDisposableWrapper()"]
        got = outcomes(SETUP, failing + unaffected + ["interop._IListWrapper._reinterpret_obj(5)"],
                       [INTEROP + "SiApiCntCollection:btp_TypeOf"])
        for expression in failing:
            with self.subTest(expression):
                self.assertEqual(got[expression], chained)
        for expression in unaffected:
            with self.subTest(expression):
                self.assertEqual(got[expression], NO_CONSTRUCTOR)
        self.assertEqual(got["interop._IListWrapper._reinterpret_obj(5)"],
                         [["TypeError", "cannot convert from  'int' to 'ostrel.pagora._wrpgen._interop._IListWrapper'"]])

    def test_the_chained_error_keeps_the_binding_error_as_cause_and_context(self):
        code = (
            "import ostrel.pagora as pagora\n"
            "try:\n"
            "    pagora._wrpgen._interop._IListWrapper()\n"
            "except TypeError as error:\n"
            "    cause = error.__cause__\n"
            "    print(cause is not None and cause is error.__context__, error.__suppress_context__)\n")
        done = run_python(code, OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=INTEROP + "SiApiCntCollection:btp_TypeOf")
        self.assertEqual(done.stdout.decode().split(), ["True", "True"], done.stderr.decode(errors="replace"))


if __name__ == "__main__":
    unittest.main()
