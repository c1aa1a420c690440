"""Helpers of the presentation-service suites: a child interpreter run with
the journal on, document properties holding a custom property of each kind,
and a sample deck with something set in each service that the document keeps,
with what it must show again once reopened."""

import datetime

import ostrel.pagora as p
from ostrel_testing import run_journaled


def scenario(code, **env):
    """Runs code in a child interpreter with the journal on; its printed lines
    and the journal lines of the generated wrappers and the callback fixture."""
    return run_journaled("import io, uuid\nimport ostrel.pagora as p\n" + code,
                         prefixes=("WrpCs_", "CallbackFixture."), **env)


MOMENT = datetime.datetime(2024, 1, 2, 3, 4, 5)
# One custom property of each kind the accessors read and write.
STORED = [("flag", True), ("count", 5), ("when", MOMENT), ("label", "x"), ("ratio", 0.5)]


def filled_properties():
    """New document properties holding the STORED custom properties in order."""
    properties = p.DocumentProperties()
    for name, value in STORED:
        properties.set_custom_property_value(name, value)
    return properties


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
