"""What the managed stand-in does with VBA projects, web clients and the
agent: projects made empty or written to their binary form and read back,
binary forms it did not write refused, a presentation keeping its project
as data through a save, a project's references taken by the rule of every
list (a project may name a library twice); web clients that never reach the
network and refuse calls once disposed, and the agent's fixed local answer.

fixtures/written_by_d1bbfee/vba-project-referencing-one-library-twice.json is
a deck d1bbfee saved as PPTM whose project has a module and two references to
stdole, each added as a new reference."""

import io
import json
import pathlib
import unittest

import ostrel.pagora as p
from ostrel_testing import saved_bytes
from vba_testing import project_with

vba = p.vba
ai = p.ai
STDOLE = ("stdole", "*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#stdole2.tlb#OLE Automation")
LIBRARY_TWICE = (pathlib.Path(__file__).parent / "fixtures" / "written_by_d1bbfee" /
                 "vba-project-referencing-one-library-twice.json")


def libraries(deck):
    return [(reference.name, reference.libid) for reference in deck.vba_project.references]


def reopened(deck):
    return p.Presentation(io.BytesIO(saved_bytes(deck, p.export.SaveFormat.PPTM)))


class VbaProjectTest(unittest.TestCase):
    def test_a_project_round_trips_through_its_binary_form(self):
        project = project_with([("Module1", "Sub Hello()\r\n  MsgBox \"Hi\"\r\nEnd Sub"), ("Module2", "")], [STDOLE])
        self.assertEqual((project.name, project.is_password_protected), ("VBAProject", False))
        data = project.to_binary()
        self.assertIs(type(data), bytearray)
        for again in (vba.VbaProject(data), vba.VbaProject(data=bytes(data)), vba.VbaProject(memoryview(data)),
                      vba.VbaProjectFactory.instance.read_vba_project(data)):
            with self.subTest(type(again).__name__):
                self.assertIs(type(again), vba.VbaProject)
                self.assertEqual([(m.name, m.source_code) for m in again.modules],
                                 [(m.name, m.source_code) for m in project.modules])
                self.assertEqual([(r.name, r.libid) for r in again.references], [("stdole", project.references[0].libid)])
                self.assertIs(type(again.references[0]), vba.VbaReferenceOleTypeLib)
        empty = vba.VbaProjectFactory().create_vba_project()
        self.assertEqual((type(empty), empty.name, len(empty.modules), len(empty.references)), (vba.VbaProject, "VBAProject", 0, 0))

    def test_binary_forms_it_did_not_write_are_refused(self):
        for data, error in [(None, "ArgumentNullException"), (b"PK\x03\x04 not ours", "InvalidDataException"),
                            (json.dumps({"format": "ostrel.pagora stand-in VBA project", "version": 1, "modules": [{}]}).encode(),
                             "InvalidDataException"),
                            (json.dumps({"format": "ostrel.pagora stand-in VBA project", "version": 1,
                                         "modules": [{"name": 5}]}).encode(), "InvalidDataException")]:
            with self.subTest(data):
                with self.assertRaisesRegex(RuntimeError, error):
                    vba.VbaProject(data)
                with self.assertRaisesRegex(RuntimeError, error):
                    vba.VbaProjectFactory.instance.read_vba_project(data)

    def test_a_presentation_keeps_its_project_as_data(self):
        deck = p.Presentation()
        deck.vba_project = project_with([("Macros", "Sub AutoOpen()\r\n  Shell \"calc\"\r\nEnd Sub")])
        stream = io.BytesIO()
        deck.save(stream, p.export.SaveFormat.PPTM)
        stream.seek(0)
        project = p.Presentation(stream).vba_project
        self.assertIs(type(project), vba.VbaProject)
        self.assertEqual(project.modules[0].source_code, "Sub AutoOpen()\r\n  Shell \"calc\"\r\nEnd Sub")
        deck.vba_project = None
        self.assertIsNone(deck.vba_project)

    def test_a_reference_added_again_and_a_new_one_to_its_library_are_taken_alike(self):
        # The list's rule, as every list that owns its items: its own reference added again comes as a copy, a new
        # reference to the same library as itself; either way the project names the library twice, and keeps both.
        for way, again in (("its own reference", lambda references: references[0]),
                           ("a new reference to its library", lambda references: vba.VbaReferenceOleTypeLib(*STDOLE))):
            with self.subTest(way):
                deck = p.Presentation()
                deck.vba_project = project_with([], [STDOLE])
                deck.vba_project.references.add(again(deck.vba_project.references))
                self.assertEqual((libraries(deck), libraries(reopened(deck))), ([STDOLE, STDOLE], [STDOLE, STDOLE]))

    def test_a_file_whose_project_names_a_library_twice_opens_and_saves_with_both(self):
        deck = p.Presentation(str(LIBRARY_TWICE))
        again = reopened(deck)
        self.assertEqual((libraries(deck), libraries(again), saved_bytes(again, p.export.SaveFormat.PPTM)),
                         ([STDOLE, STDOLE], [STDOLE, STDOLE], saved_bytes(deck, p.export.SaveFormat.PPTM)))


class AIClientTest(unittest.TestCase):
    def test_clients_never_reach_the_network_and_refuse_calls_once_disposed(self):
        clients = [ai.OstrelAIWebClient(), ai.OstrelAIWebClient("https://example.invalid/ai"),
                   ai.OpenAIWebClient("gpt-x", "sk-secret-123", None),
                   ai.OpenAICompatibleWebClient(model="local", api_key=None, base_url="http://127.0.0.1:9/v1")]
        for client in clients:
            with self.subTest(type(client).__name__):
                with client as entered:
                    self.assertIs(entered, client)
                    conversation = client.create_conversation()
                    self.assertIs(type(conversation), ai.IAIConversation)
                with self.assertRaisesRegex(RuntimeError, "ObjectDisposedException"):
                    client.create_conversation()
                self.assertNotIn("secret", repr(client) + str(client))
        client = ai.OpenAIWebClient("gpt-x", "sk-k", "org")
        with self.assertRaises(ZeroDivisionError):
            with client:
                1 / 0
        with self.assertRaisesRegex(RuntimeError, "ObjectDisposedException"):
            ai.IAIWebClient._cast_to(client).value.create_conversation()
        for make, error in [(lambda: ai.OstrelAIWebClient("not an address"), "ArgumentException"),
                            (lambda: ai.OpenAIWebClient("m", None, None), "ArgumentException"),
                            (lambda: ai.OpenAICompatibleWebClient("m", "k", None), "ArgumentNullException")]:
            with self.assertRaisesRegex(RuntimeError, error):
                make()


class AgentTest(unittest.TestCase):
    def test_the_agent_answers_from_its_local_response(self):
        with ai.OpenAIWebClient("gpt-x", "sk-k", None) as client:
            agent = ai.PagoraAIAgent(client)
            brief = agent.generate_presentation("Solar power", ai.PresentationContentAmountType.BRIEF)
            self.assertIs(type(brief), p.Presentation)
            self.assertEqual(len(brief.slides), 3)
            self.assertEqual(brief.document_properties.title, "Solar power")
            self.assertEqual(brief.slides[0].shapes[0].text_frame.text, "Introduction\rSolar power")
            template = p.Presentation()
            template.masters[0].name = "Template master"
            detailed = agent.generate_presentation("Wind", ai.PresentationContentAmountType.DETAILED, template)
            self.assertEqual((len(detailed.slides), detailed.masters[0].name), (8, "Template master"))
            self.assertEqual(len(template.slides), 1)
            agent.translate(brief, "fr")
            agent.translate(brief, "fr")
            self.assertEqual(brief.slides[1].shapes[0].text_frame.paragraphs[1].text, "[fr] Solar power")
        with self.assertRaisesRegex(RuntimeError, "ObjectDisposedException"):
            agent.generate_presentation("x", ai.PresentationContentAmountType.MEDIUM)
        own = ai.PagoraAIAgent()
        self.assertEqual(len(own.generate_presentation("x", ai.PresentationContentAmountType.MEDIUM).slides), 5)
        with self.assertRaisesRegex(RuntimeError, "ArgumentNullException"):
            ai.PagoraAIAgent(None)


if __name__ == "__main__":
    unittest.main()
