"""Creates a presentation, gives it document properties, custom properties,
tags and a custom XML part, and the content of each step in demo_steps/
(slides, shapes, text, ...), saves it to a file and to an in-memory stream,
opens both again (through the Presentation constructor and through
PresentationFactory) and prints what came back.

Run with: scripts/build && scripts/python examples/presentation_demo.py
"""

import datetime
import io
import os
import tempfile

import ostrel.pagora as pagora
from demo_steps import steps

SaveFormat = pagora.export.SaveFormat  # sub-modules are attributes of the package, not importable by name

XML = "<order xmlns='urn:example:orders'><item sku='A-1' quantity='3'/></order>"


def build():
    deck = pagora.Presentation()
    properties = deck.document_properties
    properties.title = "Quarterly review"
    properties.author = "Finance team"
    properties.created_time = datetime.datetime(2024, 4, 2, 9, 30)
    properties.set_custom_property_value("Reviewed", True)
    properties.set_custom_property_value("Revision", 7)
    properties.set_custom_property_value("Owner", "Ada")
    deck.custom_data.tags.add("stage", "draft")
    deck.custom_data.tags.add("audience", "board")
    deck.custom_data.custom_xml_parts.add(XML)
    for step in steps():
        step.build(deck)
    return deck


def custom_value(properties, name, example):
    """Reads a custom property; the example value selects the type read."""
    value = [example]
    properties.get_custom_property_value(name, value)
    return value[0]


def show(origin, deck):
    properties = deck.document_properties
    tags = deck.custom_data.tags
    print(f"{origin}:")
    print(f"  type and source format  {type(deck).__name__}, {deck.source_format!r}")
    print(f"  title, author, created  {properties.title!r}, {properties.author!r}, {properties.created_time}")
    print(f"  custom properties       Reviewed={custom_value(properties, 'Reviewed', False)}, "
          f"Revision={custom_value(properties, 'Revision', 0)}, Owner={custom_value(properties, 'Owner', '')!r}")
    print(f"  tags                    {[(name, tags.get_value_by_index(k)) for k, name in enumerate(tags)]}")
    for part in deck.all_custom_xml_parts:
        print(f"  custom XML part         {part.item_id} {list(part.namespace_schemas)}")
        print(f"                          {part.xml_as_string}")
    for step in steps():
        step.show(deck)


def main():
    with build() as deck, tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "review.pptx")
        deck.save(path, SaveFormat.PPTX)
        memory = io.BytesIO()
        deck.save(memory, SaveFormat.PPTX)
        print(f"saved {os.path.getsize(path)} bytes to {os.path.basename(path)} and {len(memory.getvalue())} bytes to memory\n")

        with pagora.Presentation(path) as reopened:
            show("Presentation(file)", reopened)
        memory.seek(0)
        with pagora.Presentation(memory) as reopened:
            show("Presentation(stream)", reopened)

        factory = pagora.PresentationFactory.instance
        info = factory.get_presentation_info(path)
        print(f"PresentationFactory.get_presentation_info: load format {info.load_format!r}, "
              f"encrypted {info.is_encrypted}, write protected {info.is_write_protected!r}")
        with factory.read_presentation(path) as reopened:
            show("PresentationFactory.read_presentation(file)", reopened)
        with factory.read_presentation(memory.getvalue()) as reopened:
            show("PresentationFactory.read_presentation(bytes)", reopened)


if __name__ == "__main__":
    main()
