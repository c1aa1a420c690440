"""The presentation services through the bridge: the callback fixture in every
role it plays, a failed binding of each validity chain, and save and load
loops (failing loads among them) that must not leak."""

import io
import unittest

import ostrel.pagora as p
from leak_check import LeakCheckMixin
from ostrel_testing import MAKE_REPORT, NOT_INITIALIZED, binding_text, saved_bytes
from presentation_testing import sample_deck, scenario, summary

SaveFormat = p.export.SaveFormat


class CallbackFixtureTest(unittest.TestCase):
    def test_the_fixture_plays_every_callback_role(self):
        lines, calls = scenario(
            "o = p.LoadOptions()\n"
            "print(type(o.warning_callback).__name__, type(o.resource_loading_callback).__name__)\n"
            "callback = o.resource_loading_callback\n"
            "args = p.IResourceLoadingArgs._cast_to(callback).value\n"
            "print(args.original_uri)\n"
            "for uri in ('skip:a', 'https://x', None):\n"
            "    args.uri = uri\n"
            "    print(callback.resource_loading(args).name)\n"
            "p.IProgressCallback._cast_to(callback).value.reporting(50)\n"
            "print(p.LoadOptions().warning_callback is None)\n",
            OSTREL_TEST_STANDIN_CALLBACKS="1")
        self.assertEqual(lines, ["IWarningCallback IResourceLoadingCallback", "fixture:original", "SKIP", "USER_PROVIDED",
                                 "DEFAULT", "False"])
        fixture = [line for line in calls if line.startswith("CallbackFixture.")]
        self.assertEqual(fixture, ["CallbackFixture.ResourceLoading uri=skip:a",
                                   "CallbackFixture.ResourceLoading uri=https://x",
                                   "CallbackFixture.SetData data=68747470733A2F2F78",
                                   "CallbackFixture.ResourceLoading uri=<null>",
                                   "CallbackFixture.Reporting progress_value=50"])

    def test_without_the_switch_options_have_no_callbacks(self):
        options = p.LoadOptions()
        self.assertEqual((options.warning_callback, options.resource_loading_callback), (None, None))

    def test_the_warning_callback_hears_of_content_left_out(self):
        lines, calls = scenario(
            "import json\n"
            "d = p.Presentation()\nd.first_slide_number = 2\ns = io.BytesIO()\nd.save(s, p.export.SaveFormat.PPTX)\n"
            "doc = json.loads(s.getvalue())\n"
            "doc['presentation']['properties']['Outside'] = {'id': 9, 'type': 'System.IO.FileInfo'}\n"
            "doc['presentation']['properties']['Odd'] = {'quaternion': '1'}\n"
            "e = p.Presentation(io.BytesIO(json.dumps(doc).encode()), p.LoadOptions())\n"
            "print(e.first_slide_number)\n",
            OSTREL_TEST_STANDIN_CALLBACKS="1")
        self.assertEqual(lines, ["2"])
        self.assertEqual([line for line in calls if line.startswith("CallbackFixture.")], [
            "CallbackFixture.Warning type=UNEXPECTED_CONTENT description=The stand-in could not restore "
            "'presentation.Outside' and left it out.",
            "CallbackFixture.Warning type=UNEXPECTED_CONTENT description=The stand-in could not restore "
            "'presentation.Odd' and left it out."])


class BindingFailureTest(unittest.TestCase):
    """One type of each validity chain, its binding or a binding it depends on refused."""

    CASES = [
        # (refused type:entry, code that makes an instance, messages expected)
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_Presenta_7812BF55:getsa_Instance", "p.PresentationFactory.instance",
         [binding_text("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_Presenta_7812BF55", "getsa_Instance"), "None"]),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_IPresent_E2607843:get_Presentation", "p.Presentation()",
         [NOT_INITIALIZED, binding_text("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_IPresent_E2607843", "get_Presentation")]),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_OOXMLExc_1C2B514D:ctor_001_OOXMLException", "p.PptxUnsupportedFormatException()",
         [NOT_INITIALIZED,
          binding_text("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_OOXMLExc_1C2B514D", "ctor_001_OOXMLException")]),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_SlideSho_B6619729:btp_TypeOf", "p.BrowsedByIndividual()",
         [NOT_INITIALIZED, binding_text("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_SlideSho_B6619729", "btp_TypeOf")]),
        ("Ostrel.WrpGen.Generic.SiApiEnumerable_6EFC3F25:*", "p.Presentation().custom_data.custom_xml_parts",
         [NOT_INITIALIZED, "GetEnumerator"]),
        ("Ostrel.WrpGen.Generic.SiApiEnumerable_21C93DB7:*",
         "p.Presentation().view_properties.slide_view_properties.drawing_guides",
         [NOT_INITIALIZED, "GetEnumerator"]),
    ]

    def test_each_chain_refuses_with_the_binding_text(self):
        for refused, make, expected in self.CASES:
            with self.subTest(refused):
                lines, _ = scenario(MAKE_REPORT.format(make=make), OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=refused)
                self.assertEqual(lines[0], expected[0])
                self.assertIn(expected[1], lines[1])


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_save_and_load_loops_do_not_leak(self):
        deck = sample_deck()
        deck.digital_signatures.add(p.DigitalSignature(b"CERT"))
        data = saved_bytes(deck, SaveFormat.PPTX)
        factory = p.PresentationFactory.instance

        def round_trip():
            stream = io.BytesIO()
            deck.save(stream, [1], SaveFormat.PPTX)
            stream.seek(0)
            with p.Presentation(stream) as reopened:
                summary(reopened)
            factory.read_presentation(data).digital_signatures[0].is_valid
            factory.get_presentation_info(io.BytesIO(data)).read_document_properties().title

        self.assertNoLeak(round_trip, rounds=500, warmup=100)

    def test_failing_loads_do_not_leak(self):
        def refused():
            for data in (b"{}", b"not json"):
                try:
                    p.Presentation(io.BytesIO(data))
                except RuntimeError:
                    pass

        self.assertNoLeak(refused, rounds=500, warmup=100)


if __name__ == "__main__":
    unittest.main()
