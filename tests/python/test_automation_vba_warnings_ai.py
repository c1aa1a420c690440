"""VBA projects, modules and references, warnings and the AI clients and
agent through the module: constructor and argument checks, module and
reference collections against Python lists, the factories' shared
instances, warning information obtained from the callback fixture and sent
to it, the warning enumerations, keys that are never shown in the journal,
the overloads in the journal, a failed binding per validity chain and loops
that must not leak (what the stand-in does with projects, clients and the
agent is in tests/standin/test_automation_behaviour.py)."""

import os
import unittest

os.environ["OSTREL_TEST_STANDIN_CALLBACKS"] = "1"  # before the runtime starts: load options carry the callback fixture

import ostrel.pagora as p  # noqa: E402
from leak_check import LeakCheckMixin  # noqa: E402
from ostrel_testing import RefusedCasesMixin, run_journaled  # noqa: E402
from vba_testing import project_with  # noqa: E402

vba = p.vba
warnings = p.warnings
ai = p.ai


def scenario(code, **env):
    return run_journaled("import io, json\nimport ostrel.pagora as p\n" + code, prefixes=None, **env)


class VbaProjectTest(unittest.TestCase):
    def test_constructor_and_binary_failures(self):
        with self.assertRaises(TypeError) as caught:
            vba.VbaProject(1)
        texts = caught.exception.args[0]
        self.assertEqual((len(texts), texts[1]), (2, "can't build byte[] from 'int'"))
        with self.assertRaises(TypeError) as caught:
            vba.VbaProject(memoryview(b"abcd")[::2])
        self.assertEqual(caught.exception.args[0][1], "can't get internal buffer")
        with self.assertRaises(TypeError):
            vba.VbaProjectFactory(1)
        for name in ("IVbaProject", "IVbaProjectFactory", "IVbaModule", "VbaModule", "VbaModuleCollection", "IVbaReference",
                     "IVbaReferenceProject", "VbaReferenceCollection"):
            with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
                getattr(vba, name)()
        with self.assertRaisesRegex(TypeError, "^cannot convert from  'int' to 'ostrel.pagora.vba.IVbaProject'$"):
            vba.IVbaProject._reinterpret_obj(1)

    def test_a_presentation_takes_only_a_project(self):
        with self.assertRaisesRegex(TypeError, "^can't build IVbaProject value from 'str'$"):
            p.Presentation().vba_project = "Sub X()"

    def test_the_factories_shared_instances(self):
        first, second = vba.VbaProjectFactory.instance, vba.VbaProjectFactory.instance
        self.assertIs(type(first), vba.VbaProjectFactory)
        self.assertTrue(first == second and first is not second)
        self.assertNotEqual(vba.VbaProjectFactory(), first)
        with self.assertRaises((AttributeError, TypeError)):
            vba.VbaProjectFactory.instance = None
        references = vba.VbaReferenceFactory.instance
        made = references.create_ole_type_lib_reference("lib", "*\\G{1}")
        self.assertEqual((type(made), made.name, made.libid), (vba.VbaReferenceOleTypeLib, "lib", "*\\G{1}"))
        self.assertIs(type(vba.IVbaReferenceFactory._cast_to(references).value.create_ole_type_lib_reference(None, None)),
                      vba.VbaReferenceOleTypeLib)
        self.assertFalse(hasattr(vba.IVbaReferenceFactory, "instance"))

class VbaCollectionTest(unittest.TestCase):
    def test_the_module_collection_reads_like_a_list(self):
        project = project_with([(f"M{k}", f"' {k}") for k in range(3)])
        modules = project.modules
        self.assertIs(type(modules), vba.VbaModuleCollection)
        names = ["M0", "M1", "M2"]
        name = lambda items: [m.name for m in items]
        self.assertEqual((len(modules), modules.length, name(modules)), (3, 3, names))
        for key in (0, -1, True, slice(None, None, -1), slice(5, 2), slice(1, None)):
            got = modules[key]
            self.assertEqual(name(got) if isinstance(key, slice) else got.name, names[key])
        self.assertEqual((name(modules.copy()), name(modules * 1), modules * 0, name(2 * modules)), (names, names, [], names * 2))
        for key, error, text in [(3, IndexError, "list index out of range"),
                                 (2**31, OverflowError, "the index (2147483648) is out of the INT32 range"),
                                 (1.5, TypeError, "list indices must be integers or slices, not float")]:
            with self.assertRaisesRegex(error, text.replace("(", r"\(").replace(")", r"\)")):
                modules[key]
        self.assertTrue(modules[1] in modules and modules.count(modules[1]) == 1)
        self.assertIs(type(modules.as_i_collection), vba.VbaModuleCollection)
        modules.remove(modules[1])
        self.assertEqual(name(modules), ["M0", "M2"])
        with self.assertRaisesRegex(TypeError, "^can't build IVbaModule value from 'int'$"):
            modules.remove(1)
        with self.assertRaisesRegex(RuntimeError, "ArgumentException"):
            modules.add_empty_module("m0")
        with self.assertRaisesRegex(RuntimeError, "ArgumentNullException"):
            modules.add_empty_module(None)
        module = modules[0]
        module.source_code = None
        self.assertIsNone(module.source_code)
        with self.assertRaises(AttributeError):
            module.name = "x"
        with self.assertRaises(TypeError):
            modules[0] = module

    def test_interface_and_class_order_their_members_differently(self):
        self.assertEqual([n for n in vars(vba.IVbaModuleCollection) if n in ("add_empty_module", "remove")],
                         ["add_empty_module", "remove"])
        self.assertEqual([n for n in vars(vba.VbaModuleCollection) if n in ("add_empty_module", "remove")],
                         ["remove", "add_empty_module"])
        _, journal = scenario("m = p.vba.VbaProject().modules\nv = p.vba.IVbaModuleCollection._cast_to(m).value\n"
                              "x = m.add_empty_module(name='A')\nm.remove(value=x)\ny = v.add_empty_module('B')\nv.remove(y)\n")
        entries = [line.split(" ", 1)[0] for line in journal if "AddEmptyModule" in line or "_Remove" in line]
        self.assertEqual(entries, ["WrpCs_VbaModul_F81D4E18.call_000_AddEmptyModule", "WrpCs_VbaModul_F81D4E18.call_000_Remove",
                                   "WrpCs_IVbaModu_898F103F.call_000_AddEmptyModule", "WrpCs_IVbaModu_898F103F.call_000_Remove"])

    def test_the_reference_collection(self):
        project = vba.VbaProject()
        references = project.references
        self.assertEqual((len(references), references[:], references.copy()), (0, [], []))
        self.assertFalse(references)
        with self.assertRaisesRegex(IndexError, "list index out of range"):
            references[0]
        ole = vba.VbaReferenceOleTypeLib(None, None)
        references.add(ole)
        references.add(vba.VbaReferenceOleTypeLib("b", "lib-b"))
        self.assertEqual([r.name for r in references[::-1]], ["b", None])
        with self.assertRaisesRegex(TypeError, "^can't build IVbaReference value from 'int'$"):
            references.add(1)
        references.add(ole)  # its own reference again: the list owns its items, so it takes a copy there
        self.assertEqual([(r == ole, r.name) for r in references], [(True, None), (False, "b"), (False, None)])
        with self.assertRaisesRegex(RuntimeError, "ArgumentNullException"):
            references.add(None)
        self.assertNotIsInstance(ole, vba.IVbaReference)
        ole.name = "renamed"
        self.assertEqual(references[0].as_i_vba_reference.name, "renamed")
        with self.assertRaisesRegex(TypeError, "^can't build String from 'int'$"):
            ole.name = 1
        with self.assertRaises(TypeError):
            vba.VbaReferenceOleTypeLib("only a name")
        with self.assertRaisesRegex(TypeError, "cannot convert from  'int' to 'ostrel.pagora.vba.IVbaReferenceProject'"):
            vba.IVbaReferenceProject._reinterpret_obj(1)


def fixture():
    """The callback fixture the load options hold under the test switch."""
    return p.LoadOptions().warning_callback


class WarningTest(unittest.TestCase):
    def test_warning_information_from_the_fixture(self):
        callback = fixture()
        self.assertIs(type(callback), warnings.IWarningCallback)
        info = warnings.IKnownIssueWarningInfo._cast_to(callback).value
        self.assertIs(type(info), warnings.IKnownIssueWarningInfo)
        self.assertNotIsInstance(info, warnings.IWarningInfo)
        self.assertEqual((info.warning_type, info.description), (warnings.WarningType.COMPATIBILITY_ISSUE,
                                                                 "Warning of the callback fixture"))
        self.assertIs(type(info.as_i_warning_info), warnings.IWarningInfo)
        self.assertIs(callback.warning(info), warnings.ReturnAction.CONTINUE)
        self.assertIsNone(info.send_warning(callback))
        with self.assertRaisesRegex(TypeError, "^can't build IWarningInfo value from 'int'$"):
            callback.warning(1)
        with self.assertRaisesRegex(RuntimeError, "ArgumentNullException"):
            info.send_warning(None)

    def test_members_reach_the_warning_info_host(self):
        _, journal = scenario(
            "cb = p.LoadOptions().warning_callback\n"
            "info = p.warnings.INotImplementedWarningInfo._cast_to(cb).value\n"
            "info.description\ninfo.warning_type\ninfo.send_warning(receiver=cb)\ncb.warning(warning=info)\n"
            "info.as_i_warning_info\n", OSTREL_TEST_STANDIN_CALLBACKS="1")
        found = [line.split(" self=")[0] for line in journal if "Warning" in line and ".btp_" not in line
                 and (line.startswith("WrpCs_IWarning") or line.startswith("WrpCs_INotImpl") or line.startswith("CallbackFixture"))]
        self.assertEqual(found, [
            "WrpCs_IWarning_C87ECC6C.get_Description", "WrpCs_IWarning_C87ECC6C.get_WarningType",
            "WrpCs_IWarning_C87ECC6C.call_000_SendWarning",
            "CallbackFixture.Warning type=COMPATIBILITY_ISSUE description=Warning of the callback fixture",
            "WrpCs_IWarning_BF082805.call_000_Warning",
            "CallbackFixture.Warning type=COMPATIBILITY_ISSUE description=Warning of the callback fixture",
            "WrpCs_INotImpl_0BBA38D2.get_AsIWarningInfo"])
        self.assertFalse([line for line in journal if "IWarning_C87ECC6C.btp_IsAssignable" in line])

    def test_only_managed_callbacks_pass(self):
        class Callback:
            def warning(self, info):
                return 0

        options = p.LoadOptions()
        kept = options.warning_callback
        with self.assertRaisesRegex(TypeError, "^can't build IWarningCallback value from 'Callback'$"):
            options.warning_callback = Callback()
        self.assertEqual(options.warning_callback, kept)
        options.warning_callback = None
        self.assertIsNone(options.warning_callback)
        for name in ("IWarningInfo", "IWarningCallback", "IKnownIssueWarningInfo"):
            with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
                getattr(warnings, name)()
        with self.assertRaises(TypeError):
            warnings.IWarningInfo._reinterpret_obj(kept)
        self.assertEqual(warnings.IWarningInfo._cast_to(kept).value._cast_from(1).code, 0)

    def test_the_warning_enumerations(self):
        W = warnings.WarningType
        self.assertEqual(list(W), [W.DATA_LOSS, W.MAJOR_FORMATTING_LOSS, W.COMPATIBILITY_ISSUE])
        self.assertEqual((W(3), W(99), W(0)), (W.MINOR_FORMATTING_LOSS, W.UNEXPECTED_CONTENT, W.SOURCE_FILE_CORRUPTION))
        self.assertFalse(W.SOURCE_FILE_CORRUPTION)
        self.assertEqual(W(5), W.DATA_LOSS | W.COMPATIBILITY_ISSUE)
        self.assertEqual((warnings.ReturnAction.CONTINUE, list(warnings.ReturnAction)), (0, [warnings.ReturnAction.ABORT]))
        self.assertFalse(warnings.ReturnAction.CONTINUE)


class AIClientTest(unittest.TestCase):
    def test_client_arguments_are_checked_before_the_call(self):
        with self.assertRaises(TypeError) as caught:
            ai.OstrelAIWebClient(5)
        self.assertEqual(caught.exception.args[0][1], "can't build String from 'int'")
        with self.assertRaisesRegex(TypeError, "organization_id"):
            ai.OpenAIWebClient("m", "k")
        for name in ("IAIWebClient", "IAIConversation"):
            with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
                getattr(ai, name)()

    def test_keys_are_masked_in_the_journal_and_dispose_runs_once(self):
        _, journal = scenario(
            "c = p.ai.OpenAIWebClient('gpt-x', 'sk-very-secret', 'org-1')\n"
            "d = p.ai.OpenAICompatibleWebClient('m', api_key='sk-other-secret', base_url='https://x.invalid/')\n"
            "with c:\n    pass\nc.__exit__()\n")
        self.assertFalse([line for line in journal if "secret" in line])
        ctor = next(line for line in journal if "ctor_000_OpenAIWebClient" in line)
        self.assertIn("api_key=*** organization_id=org-1", ctor)
        self.assertEqual(len([line for line in journal if line.startswith("ObjectHost.Dispose")]), 2)

    def test_the_content_amount_enumeration(self):
        C = ai.PresentationContentAmountType
        self.assertEqual((C.MEDIUM, C(2)), (1, C.DETAILED))
        with self.assertRaisesRegex(TypeError, "can't build PresentationContentAmountType value from 'int'"):
            ai.PagoraAIAgent().generate_presentation("x", 1)


class AgentTest(unittest.TestCase):
    def test_agent_arguments_are_checked_before_the_call(self):
        with self.assertRaisesRegex(TypeError, "^can't build IPresentation value from 'str'$"):
            ai.PagoraAIAgent().translate("deck", "fr")
        with self.assertRaises(TypeError) as caught:
            ai.PagoraAIAgent("client")
        self.assertEqual(caught.exception.args[0][0], "can't build IAIWebClient value from 'str'")
        error = ai.PagoraAIAgentException("failed")
        self.assertNotIsInstance(error, BaseException)
        with self.assertRaises(TypeError):
            ai.PagoraAIAgentException()

    def test_overloads_in_the_journal(self):
        _, journal = scenario(
            "c = p.ai.OstrelAIWebClient()\na = p.ai.PagoraAIAgent(c)\nb = p.ai.PagoraAIAgent()\n"
            "a.generate_presentation('x', p.ai.PresentationContentAmountType.BRIEF)\n"
            "a.generate_presentation('x', p.ai.PresentationContentAmountType.BRIEF, None)\n"
            "a.generate_presentation(description='x', presentation_content_amount=p.ai.PresentationContentAmountType.BRIEF,"
            " presentation_template=p.Presentation())\n")
        agent = [line.split(" ", 1)[0].split(".", 1)[1] for line in journal if line.startswith("WrpCs_PagoraAI_01998E33.")
                 and ".btp_" not in line]
        self.assertEqual(agent, ["ctor_000_PagoraAIAgent", "ctor_001_PagoraAIAgent", "call_000_GeneratePresentation",
                                 "call_001_GeneratePresentation", "call_001_GeneratePresentation"])
        self.assertFalse([line for line in journal if "IAIWebCl_C4AE6FA4.btp_IsAssignable" in line])


class BindingFailureTest(RefusedCasesMixin, unittest.TestCase):
    NS = "WrpNs_Ostrel.WrpNs_Pagora."
    CASES = [
        (NS + "WrpNs_Vba.WrpCs_VbaProje_11017903:get_References", "p.vba.VbaProject()", "own"),
        (NS + "WrpNs_Vba.WrpCs_VbaProje_3503A44A:getsa_Instance", "p.vba.VbaProjectFactory.instance", "own"),
        ("Ostrel.WrpGen.Generic.SiApiEnumerable_275C4254:*", "p.vba.VbaProject().modules", "GetEnumerator"),
        (NS + "WrpNs_Vba.WrpCs_IVbaModu_898F103F:get_AsICollection", "p.vba.VbaProject().modules", "get_AsICollection"),
        (NS + "WrpNs_Vba.WrpCs_IVbaRefe_BEC351F5:set_Name", "p.vba.IVbaReferenceProject._type_of()", "set_Name"),
        (NS + "WrpNs_Vba.WrpCs_IVbaRefe_D7E2C606:set_Libid", "p.vba.VbaReferenceOleTypeLib(None, None)", "set_Libid"),
        ("Ostrel.WrpGen.Generic.SiApiEnumerable_BEC351F5:*", "p.vba.VbaProject().references", "GetEnumerator"),
        (NS + "WrpNs_Warnings.WrpCs_IWarning_C87ECC6C:get_Description", "p.warnings.IKnownIssueWarningInfo._type_of()",
         "get_Description"),
        (NS + "WrpNs_Warnings.WrpCs_WarningT_97C7E6C1:btp_AsUniEnum", "p.warnings.WarningType.DATA_LOSS.get_type()", "own"),
        ("Ostrel.WrpGen.Interop.SiApiDisposable:*", "p.ai.OstrelAIWebClient()", "SiApiDisposable"),
        (NS + "WrpNs_AI.WrpCs_PagoraAI_01998E33:call_000_Translate", "p.ai.PagoraAIAgent()", "own"),
    ]

    def test_each_chain_refuses_with_the_binding_text(self):
        self.check_refused_cases()


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_automation_loops_do_not_leak(self):
        project = project_with([("A", "x")], [("r", "l")])
        callback = fixture()
        info = warnings.IPresentationSignedWarningInfo._cast_to(callback).value

        def round_trip():
            data = project.to_binary()
            again = vba.VbaProject(data)
            list(again.modules), again.references[0].libid, again.modules[::-1]
            info.description, callback.warning(info)
            with ai.OpenAIWebClient("m", "k", None) as client:
                client.create_conversation()
            try:
                vba.VbaProject(b"bad")
            except RuntimeError:
                pass

        self.assertNoLeak(round_trip, rounds=200, warmup=60, max_rss_kib=16384)


if __name__ == "__main__":
    unittest.main()
