"""Helpers of the presentation-service suites: a child interpreter run with
the journal on, and a sample deck with something set in each service that the
document keeps, with what it must show again once reopened."""

import ostrel.pagora as p
from ostrel_testing import run_journaled


def scenario(code, **env):
    """Runs code in a child interpreter with the journal on; its printed lines
    and the journal lines of the generated wrappers and the callback fixture."""
    return run_journaled("import io, uuid\nimport ostrel.pagora as p\n" + code,
                         prefixes=("WrpCs_", "CallbackFixture."), **env)


def sample_deck():
    """A presentation with something set in each service that the document keeps."""
    deck = p.Presentation()
    deck.first_slide_number = 4
    deck.document_properties.title = "Review"
    deck.document_properties.set_custom_property_value("Revision", 7)
    deck.custom_data.tags.add("stage", "draft")
    deck.custom_data.custom_xml_parts.add("<order xmlns='urn:orders'/>")
    return deck


def summary(deck):
    """What a reopened sample deck must show again."""
    data = deck.custom_data
    revision = [0]
    deck.document_properties.get_custom_property_value("Revision", revision)
    return (deck.first_slide_number, deck.document_properties.title, revision[0], list(data.tags),
            data.tags.get_value_by_index(0), [part.xml_as_string for part in data.custom_xml_parts])


EXPECTED_SUMMARY = (4, "Review", 7, ["stage"], "draft", ["<order xmlns='urn:orders'/>"])
