"""The generated wrapper pattern on the first described types (Presentation,
IPresentation, SourceFormat, IPresentationComponent, PVIObject, Hyperlink,
IHyperlink): constructors and overload groups, properties, static fields,
casts, interface results, enumerations and validity records, with the call
journal of the managed stand-in showing which entry point got what."""

import pickle
import unittest

from ostrel_testing import NOT_INITIALIZED, PAGORA, SCENARIO_PRELUDE, Journal, binding_text, run_python, scenario

HYPERLINK = PAGORA + "WrpCs_Hyperlin_3C15586B"
PVIOBJECT = PAGORA + "WrpCs_PVIObjec_40CEE1FE"

# The scenarios (ostrel_testing.scenario) print what they observed, and the
# journal lines of the managed wrappers (those of the generated classes,
# "WrpCs_...") are returned after it.


class ConstructorTest(unittest.TestCase):
    def test_presentation_overloads_are_tried_in_order(self):
        cases = [
            ("p.Presentation()", "WrpCs_Presenta_041D11ED.ctor_000_Presentation"),
            ("p.Presentation(None)", "WrpCs_Presenta_041D11ED.ctor_001_Presentation load_options=<null>"),
            ("p.Presentation('deck.pptx')", "WrpCs_Presenta_041D11ED.ctor_004_Presentation file=deck.pptx"),
            ("p.Presentation(file='deck.pptx')", "WrpCs_Presenta_041D11ED.ctor_004_Presentation file=deck.pptx"),
        ]
        for call, entry in cases:
            with self.subTest(call):
                # The stand-in cannot open a file that does not exist: only the entry point matters here.
                _, calls = scenario(f"try:\n    {call}\nexcept RuntimeError:\n    pass\n")
                self.assertEqual(calls[:1], [entry])

    def test_no_fitting_overload_lists_every_failure_in_order(self):
        lines, calls = scenario(
            "try:\n    p.Presentation(1)\nexcept TypeError as e:\n    print(e.args[0])\n"
            "try:\n    p.Hyperlink(5)\nexcept TypeError as e:\n    print(e.args[0])\n")
        self.assertEqual(lines[0], str(["function takes at most 0 arguments (1 given)",
                                        "can't build LoadOptions value from 'int'", "can't build Stream from 'int'",
                                        "can't build Stream from 'int'", "can't build String from 'int'",
                                        "can't build String from 'int'"]))
        self.assertEqual(lines[1], str(["can't build String from 'int'", "can't build ISlide value from 'int'",
                                        "can't build Hyperlink value from 'int'"]))
        self.assertEqual(calls, [])

    def test_hyperlink_copy_constructor_takes_its_keywords_verbatim(self):
        lines, calls = scenario(
            "h = p.Hyperlink('http://x')\n"
            "c = p.Hyperlink(source=h, target_frame=None, tooltip=None, history=True, stop_sounds_on_click=False,"
            " highlight_click=True)\n"
            "try:\n    p.Hyperlink(source=h, target_frame=None, tooltip=None, history=True,"
            " stop_sound_on_click=False, highlight_click=True)\nexcept TypeError:\n    print('refused')\n")
        self.assertEqual(lines, ["refused"])
        self.assertEqual(calls[-1], f"WrpCs_Hyperlin_3C15586B.ctor_002_Hyperlink source=<Ostrel.Pagora.Hyperlink> "
                                    f"target_frame=<null> tooltip=<null> history=True stop_sounds_on_click=False "
                                    f"highlight_click=True")

    def test_interfaces_have_no_constructor(self):
        lines, _ = scenario("for t in (p.IPresentation, p.IHyperlink, p.IPresentationComponent, p.PVIObject):\n"
                            "    try:\n        t()\n    except TypeError as e:\n        print(e)\n")
        self.assertEqual(lines, ["type has no available constructor"] * 4)

    def test_running_init_again_releases_the_earlier_handle(self):
        _, calls = scenario("h = p.Hyperlink('a')\nh.__init__('b')\nprint(h.external_url)\n")
        self.assertEqual(calls[:2], ["WrpCs_Hyperlin_3C15586B.ctor_000_Hyperlink url=a",
                                     "WrpCs_Hyperlin_3C15586B.ctor_000_Hyperlink url=b"])
        journal = Journal()
        try:
            run_python(SCENARIO_PRELUDE + "h = p.Hyperlink('a')\nh.__init__('b')\nprint('done')\n", OSTREL_TEST_JOURNAL=journal.path)
            lines = journal.lines()
        finally:
            journal.close()
        second = lines.index("WrpCs_Hyperlin_3C15586B.ctor_000_Hyperlink url=b")
        self.assertEqual(lines[second + 1], "ExchangeHost.FreeInstance handle=<Ostrel.Pagora.Hyperlink>",
                         "the first handle is released as soon as the second is stored")


class MethodTest(unittest.TestCase):
    def test_save_overloads(self):
        cases = [
            ("d.save('x.pptx', p.export.SaveFormat.PPTX)", "call_000_Save self=<Ostrel.Pagora.Presentation> fname=x.pptx format=PPTX"),
            ("d.save('x.pptx', [1], p.export.SaveFormat.PPTX)", "call_005_Save self=<Ostrel.Pagora.Presentation> fname=x.pptx slides=<System.Int32[]> format=PPTX"),
        ]
        for call, entry in cases:
            with self.subTest(call):
                _, calls = scenario("d = p.Presentation()\n" + call)
                self.assertEqual(calls[-1], "WrpCs_Presenta_041D11ED." + entry)

    def test_save_with_a_plain_int_format_fails_all_nine_overloads(self):
        lines, _ = scenario("d = p.Presentation()\ntry:\n    d.save('x.pptx', 1)\n"
                            "except TypeError as e:\n    print(len(e.args[0]))\n")
        self.assertEqual(lines, ["9"])

    def test_equals_passes_none_as_a_null_reference(self):
        lines, calls = scenario("h = p.Hyperlink('a')\nprint(h.equals(None))\n")
        self.assertEqual(calls[-1], "WrpCs_Hyperlin_3C15586B.call_000_Equals self=<Ostrel.Pagora.Hyperlink> hlink=<null>")


class PropertyTest(unittest.TestCase):
    def test_get_set_and_refusals(self):
        lines, calls = scenario(
            "d = p.Presentation()\nd.first_slide_number = 7\nprint(d.first_slide_number)\n"
            "for value in (2**31, True):\n"
            "    try:\n        d.first_slide_number = value\n    except (OverflowError, TypeError) as e:\n"
            "        print(type(e).__name__, e)\n"
            "try:\n    del d.first_slide_number\nexcept TypeError:\n    print('delete refused')\n"
            "try:\n    d.source_format = p.SourceFormat.PPTX\nexcept AttributeError:\n    print('read-only')\n"
            "print(d.first_slide_number)\n")
        self.assertEqual(lines, ["7", "OverflowError value '2147483648' is out of the INT32 range",
                                 "TypeError integer argument expected, got 'bool'", "delete refused", "read-only", "7"])
        self.assertIn("WrpCs_Presenta_041D11ED.set_FirstSlideNumber self=<Ostrel.Pagora.Presentation> value=7", calls)

    def test_hyperlink_setters_take_only_their_types(self):
        lines, _ = scenario(
            "h = p.Hyperlink('a')\n"
            "for name, value in (('history', 1), ('color_source', 1), ('color_source', p.SourceFormat.PPTX)):\n"
            "    try:\n        setattr(h, name, value)\n    except TypeError as e:\n        print(e)\n"
            "h.tooltip = None\nprint(h.tooltip)\n"
            "try:\n    del h.tooltip\nexcept TypeError:\n    print('delete refused')\n")
        self.assertEqual(lines, ["can't build bool from 'int'", "can't build HyperlinkColorSource value from 'int'",
                                 "can't build HyperlinkColorSource value from 'SourceFormat'", "None",
                                 "delete refused"])


class StaticFieldTest(unittest.TestCase):
    def test_each_read_makes_a_new_wrapper(self):
        lines, calls = scenario(
            "a = p.Hyperlink.no_action\nb = p.Hyperlink('x').no_action\n"
            "print(type(a).__name__, a is b, hasattr(p.Hyperlink, 'last_vieved_slide'),"
            " hasattr(p.Hyperlink, 'last_viewed_slide'))\n"
            "try:\n    p.Hyperlink.no_action = None\nexcept (AttributeError, TypeError):\n    print('read-only')\n")
        self.assertEqual(lines[0], "Hyperlink False True False")
        self.assertEqual(calls.count("WrpCs_Hyperlin_3C15586B.getsa_NoAction"), 2)


class ResultWrappingTest(unittest.TestCase):
    def test_interface_results_come_back_as_the_registered_class(self):
        lines, calls = scenario(
            "d = p.Presentation()\nprint(type(d.presentation).__name__, type(d.as_i_presentation_component).__name__)\n"
            "print(isinstance(d, p.IPresentation), p.IPresentation._is_assignable(d))\n")
        self.assertEqual(lines, ["Presentation Presentation", "False True"])
        self.assertIn("WrpCs_IPresent_E2607843.get_Presentation self=<Ostrel.Pagora.Presentation>", calls)

    def test_context_manager_disposes_and_keeps_the_wrapper(self):
        lines, _ = scenario("with p.Presentation() as d:\n    print(d.first_slide_number)\nprint(type(d).__name__)\n"
                            "try:\n    d.first_slide_number\nexcept RuntimeError as e:\n    print(e)\n")
        self.assertEqual(lines, ["1", "Presentation",
                                 "Proxy error(System.ObjectDisposedException): The presentation has been disposed."])


class CastTest(unittest.TestCase):
    def test_cast_statics(self):
        lines, _ = scenario(
            "h = p.Hyperlink('a')\n"
            "print(p.Hyperlink._is_assignable(5), p.PVIObject._is_assignable(h))\n"
            "print(h._cast_from(123).code, p.IHyperlink._cast_as(h).code)\n"
            "print(type(p.IHyperlink._cast_to(h).value).__name__)\n"
            "try:\n    p.IPresentationComponent._reinterpret_obj(5)\nexcept TypeError as e:\n    print(e)\n")
        self.assertEqual(lines, ["False True", "0 1", "IHyperlink",
                                 "cannot convert from  'int' to 'ostrel.pagora.IPresentationComponent'"])


class EnumerationTest(unittest.TestCase):
    def test_members_flags_and_pickling(self):
        import ostrel.pagora as p  # noqa: imported here, the runtime stays in this process
        self.assertEqual([(n, m.value) for n, m in p.SourceFormat.__members__.items()][:3],
                         [("PPT", 0), ("PPTX", 1), ("ODP", 2)])
        self.assertEqual(p.SourceFormat.PPTX | p.SourceFormat.ODP, 3)
        self.assertEqual(p.export.SaveFormat.__module__, "ostrel.pagora.export")
        self.assertIs(pickle.loads(pickle.dumps(p.SourceFormat.PPTX)), p.SourceFormat.PPTX)


class ValidityTest(unittest.TestCase):
    def test_a_missing_entry_point_makes_the_type_refuse_every_instance(self):
        code = ("try:\n    p.Hyperlink('x')\nexcept TypeError as e:\n    print(e)\n"
                "try:\n    p.Hyperlink.no_action\nexcept TypeError as e:\n    print(e)\n")
        lines, _ = scenario(code, OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=f"{HYPERLINK}:set_Tooltip")
        text = binding_text(HYPERLINK, "set_Tooltip")
        self.assertEqual(lines, [text, text])

    def test_a_failed_base_makes_derived_classes_refuse_with_the_cause_chained(self):
        code = ("try:\n    p.Hyperlink('x')\nexcept TypeError as e:\n    print(e)\n    print(e.__cause__)\n"
                "    print(e.__context__ is e.__cause__)\n")
        lines, _ = scenario(code, OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=f"{PVIOBJECT}:btp_TypeOf")
        self.assertEqual(lines, [NOT_INITIALIZED, binding_text(PVIOBJECT, "btp_TypeOf"), "True"])


if __name__ == "__main__":
    unittest.main()
