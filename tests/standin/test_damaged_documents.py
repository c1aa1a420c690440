"""A damaged document is refused with the corrupt-file error a cut one gets
(InvalidDataException), whose message says what is wrong and where; it never
opens as an empty or partly empty deck. The reader reads a document once: a
signature is checked against the very bytes it parsed, whatever the source
gives when read again, and a stream is asked for a chunk at a time, never for
all the room of a buffer grown for a long text."""

import datetime
import io
import json
import pathlib
import subprocess
import sys
import tempfile
import unittest
import uuid

import ostrel.pagora as p
from ostrel.solenx import PointF
from ostrel_testing import Trickle, child_env, document_nodes, first_node, saved_bytes
from ostrel_testing import shapes_of as walked_shapes

FIXTURES = pathlib.Path(__file__).parent / "fixtures"
sys.path.insert(0, str(FIXTURES))
import earlier_decks  # noqa: E402
import links_let_go  # noqa: E402
from test_shared_items import misplaced_owners  # noqa: E402
import values_given  # noqa: E402
import vba_references_taken  # noqa: E402
import views_given  # noqa: E402

SaveFormat = p.export.SaveFormat
EARLIER_SIGNED = (FIXTURES / "earlier_builds" / "version4-deck.json").read_bytes()
# Documents of the versions before this build's, by the builds that wrote them: the first version, the second, the
# third (9dd7582), the fourth over the content alone (c2c8f66) and with its version (8efe3a1), the fifth (2a4d79b, and
# 8a1629f, whose writer named owners outside the document).
EARLIER_DOCUMENTS = {name: (FIXTURES / path).read_bytes() for name, path in [
    ("version 1", "version1_deck.json"), ("version 2", "version2_deck.json"),
    ("9dd7582", "earlier_builds/version3-deck.json"), ("c2c8f66", "earlier_builds/version4-deck.json"),
    ("9dd7582, its ids mended", "earlier_builds/version3-odd-ids.json"),
    ("c2c8f66, its ids mended", "earlier_builds/version4-odd-ids.json"),
    ("8efe3a1", "earlier_builds/version4-last-deck.json"), ("2a4d79b", "earlier_builds/version5-deck.json"),
    ("2a4d79b, from c2c8f66's ids mended", "earlier_builds/version5-from-version4-odd-ids.json"),
    ("8a1629f", "earlier_builds/version5-last-deck.json")]}
CORRUPT = r"^Proxy error\(System.IO.InvalidDataException\): The presentation is corrupt"
# The builds that wrote a VBA project rebuilt from the references of the project it replaced (fixtures/written_by_*).
REFERENCES_TAKEN_BY = ("d1bbfee", "cbd987f")
# The members a document starts with, which name its format before any content.
HEADER = ["format", "version", "savedAs"]


def without_lone_surrogates(data):
    """The document without the portions whose text holds a lone surrogate, whose read the module refuses (LookupError)."""
    document = json.loads(data)
    for node in document_nodes(document):
        if "items" in node:
            node["items"] = [q for q in node["items"] if "utf16" not in str(q.get("properties", {}).get("Text", ""))]
    return json.dumps(document).encode()


def signed_deck_bytes():
    """A signed deck with a shape's text and geometry and a reply to a comment on its first slide, a chart with a cell set
    on the master, a second slide, whose id is implied by the first's, with a chart whose cell B2 holds the first
    slide's first shape in a list, a third slide with a table in groups nested deep enough that the texts of its cells
    are deferred, sections starting at the first and the third, a custom XML part, notes on the first slide and a
    sensitivity label (an item of a list that holds what it is handed), and on the second slide a fade effect on its chart
    whose behaviour animates the predefined property ppt_x (a value of the whole process)."""
    deck = p.Presentation()
    shape = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 1, 1, 10, 10)
    shape.text_frame.text = "signed text"
    outline = p.GeometryPath()
    outline.move_to(0, 0)
    outline.line_to(10, 10)
    shape.set_geometry_path(outline)
    chart = deck.masters[0].shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 1, 2, 300, 200)
    chart.chart_data.chart_data_workbook.get_cell(0, "B2", 5.5)
    listing = deck.slides.add_empty_slide(deck.layout_slides[0]).shapes.add_chart(p.charts.ChartType.PIE, 0, 0, 90, 90)
    listing.chart_data.chart_data_workbook.get_cell(0, "B2").value = [deck.slides[0].shapes[0]]
    animated = p.animation.BehaviorFactory().create_property_effect()
    animated.properties.add("ppt_x")
    deck.slides[1].timeline.main_sequence.add_effect(listing, p.animation.EffectType.FADE, p.animation.EffectSubtype.NONE,
                                                     p.animation.EffectTriggerType.ON_CLICK).behaviors.add(animated)
    author = deck.comment_authors.add_author("Ada", "A")
    when = datetime.datetime(2024, 5, 1)
    question = author.comments.add_comment("question", deck.slides[0], PointF(0, 0), when)
    author.comments.add_comment("reply", deck.slides[0], PointF(0, 0), when).parent_comment = question
    deck.custom_data.tags.add("tag", "value")
    deck.document_properties.set_custom_property_value("count", 3)
    deck.sections.add_section("Start", deck.slides[0])
    third = deck.slides.add_empty_slide(deck.layout_slides[0])
    third.name = "third"
    nested = third.shapes
    for _ in range(3):
        nested = nested.add_group_shape().shapes
    table = nested.add_table(0, 0, [40, 40], [20, 20])
    for r, row in enumerate(table.rows):
        for c, cell in enumerate(row):
            cell.text_frame.text = f"{r}{c}"
    deck.sections.add_section("Later", third)
    deck.custom_data.custom_xml_parts.add("<part/>")
    deck.slides[0].notes_slide_manager.add_notes_slide().notes_text_frame.text = "notes"
    deck.sensitivity_labels.add("label", uuid.UUID(int=1), True, p.SensitivityLabelAssignmentType.STANDARD)
    deck.digital_signatures.add(p.DigitalSignature(b"CERT"))
    return saved_bytes(deck, SaveFormat.PPTX)


def nodes_holding(value, name):
    """The "properties" objects in `value` that hold `name`."""
    if isinstance(value, dict):
        if name in value.get("properties", {}):
            yield value["properties"]
        for each in value.values():
            yield from nodes_holding(each, name)
    elif isinstance(value, list):
        for each in value:
            yield from nodes_holding(each, name)


def set_parent_comment(document, value):
    next(nodes_holding(document, "ParentComment"))["ParentComment"] = value


FIRST_COMMENT = r"presentation\.CommentAuthors\.items\[0\]\.Comments\.items\[0\]"
REPLY_PARENT = r"presentation\.CommentAuthors\.items\[0\]\.Comments\.items\[1\]\.ParentComment"


def properties(document):
    return document["presentation"]["properties"]


def tags(document):
    return properties(document)["CustomData"]["properties"]["Tags"]


def custom_properties(document):
    return properties(document)["DocumentProperties"]["state"]


def slides(document):
    return properties(document)["Slides"]["items"]


def reference_to(document, kind):
    """A reference to the first object of type `kind` that has an id."""
    return {"ref": next(n["id"] for n in document_nodes(document) if n["type"] == kind and "id" in n)}


def popped(document, holder, name, owner=lambda d: None):
    """Takes property `name` out of `holder`; the nodes that named a node it held their owner name `owner(document)`
    instead, or none."""
    gone = {n["id"] for n in document_nodes(holder.pop(name)) if "id" in n}
    for node in document_nodes(document):
        if node.get("owner") in gone:
            node.pop("owner")
            if owner(document) is not None:
                node["owner"] = owner(document)


def layout_list(document):
    """The id of the presentation's list of every master's layouts."""
    return properties(document)["LayoutSlides"]["id"]


def master(document):
    return properties(document)["Masters"]["items"][0]["properties"]


def nested_lists(depth):
    """An Object value given as a list that holds one such list, `depth` lists deep (two levels of JSON a list)."""
    value = {"array": []}
    for _ in range(depth - 1):
        value = {"array": [value]}
    return value


def listed_again(node, items):
    """Gives the object `node` an id of its own and lists a reference to it among `items` too."""
    node["id"] = 99999
    items.append({"ref": 99999})


def shapes_of(node):
    return node["properties"]["Shapes"]["items"]


def with_items(document, kind):
    """The items of the first node of type `kind` that has items."""
    return next(n for n in document_nodes(document) if n["type"] == kind and "items" in n)["items"]


def move_to_end(document, member):
    document[member] = document.pop(member)


def set_first(document, name, value):
    next(nodes_holding(document, name))[name] = value


def first_of_type(document, kind):
    """The properties of the first node of type `kind` in the document."""
    return first_node(document, kind)["properties"]


def listed_value(document):
    """The list of values a chart cell holds (the second slide's chart's B2)."""
    return next(n["Value"]["array"] for n in nodes_holding(document, "Value") if isinstance(n["Value"], dict) and "array" in n["Value"])


def slide_shape(document, index):
    """The properties of a shape of the slide: the first written with its ids, the others implied one after the other."""
    return first_of_type(document, "Slide")["Shapes"]["items"][index]["properties"]


def first_with_text(document):
    """The node of the first slide's first shape that holds a text frame."""
    return next(n for n in first_of_type(document, "Slide")["Shapes"]["items"] if "TextFrame" in n.get("properties", {}))


def referred_before_its_node(document):
    """Lists a reference to the first slide's first shape before its node, in the same list."""
    items = first_of_type(document, "Slide")["Shapes"]["items"]
    items.insert(0, {"ref": items[0]["id"]})


def left_out_before(document, shape):
    """Puts an item of a type this build does not know, without ids of its own, before the shape after `shape`."""
    items = first_of_type(document, "Slide")["Shapes"]["items"]
    items.insert(items.index(next(n for n in items if n.get("properties") is shape)) + 1,
                 {"id": 99999, "type": "LaterShape", "properties": {"Name": "later"}})


def deferred_text_holding_its_frame_read_first(document):
    """Moves the text frame that refers to the first deferred paragraph list into a value of that list, and the deferred
    list into the first node: the list, read before any reference to it, belongs to the frame it holds, and the frame to
    the list it is read in, a loop of owners the document names none of."""
    text = document["presentation"]["deferred"][0]
    frame = next(n for n in document_nodes(document) if n.get("properties", {}).get("Paragraphs") == {"ref": text["id"]})
    moved_into(text, frame, document)
    next(n for n in document_nodes(document) if n is not document["presentation"])["deferred"] = document["presentation"].pop("deferred")


def shapes_held_by_another_slide(document):
    """The first slide's shape list names the next slide its owner, which holds it as a value."""
    first, second = [n for n in document_nodes(document) if n["type"] == "Slide" and "type" in n["properties"].get("Shapes", {})][:2]
    second["properties"]["Odd"] = {"ref": id_of(document, first["properties"]["Shapes"])}
    first["properties"]["Shapes"]["owner"] = id_of(document, second)


SLIDE_ID = r"presentation\.Slides\.items\[0\]\.SlideId"
SHAPE_ID = r"presentation\.Slides\.items\[0\]\.Shapes\.items\[{}\]\.UniqueId"


# Each row: (damage, change(document), the message's what and where).
DAMAGE = [
    ("no content", lambda d: d.pop("presentation"), r": its 'presentation' member is missing\.$"),
    ("null content", lambda d: d.update(presentation=None), r" at 'presentation': the content is no object\.$"),
    ("properties no object", lambda d: d["presentation"].update(properties=[]),
     r" at 'presentation\.properties': the properties are no object\.$"),
    ("items no list", lambda d: properties(d)["Slides"].update(items={}),
     r" at 'presentation\.Slides\.items': the items are no list\.$"),
    ("a reference to nothing", lambda d: set_parent_comment(d, {"ref": 4242}),
     rf" at '{REPLY_PARENT}': the reference to 4242 names no object\.$"),
    ("an int as text", lambda d: properties(d).update(FirstSlideNumber={"int": "3"}),
     r" at 'presentation\.FirstSlideNumber': the value is of the wrong kind for its tag 'int'\.$"),
    ("a float as a list", lambda d: properties(d).update(Odd={"float": [1]}),
     r" at 'presentation\.Odd': the value is of the wrong kind for its tag 'float'\.$"),
    ("a tag with more", lambda d: properties(d).update(FirstSlideNumber={"int": 3, "more": 1}),
     r" at 'presentation\.FirstSlideNumber': the value tagged 'int' has other members\.$"),
    ("a null item", lambda d: properties(d)["Slides"]["items"].insert(1, None),
     r" at 'presentation\.Slides\.items\[1\]': a null is among the items\.$"),
    ("a list as a value", lambda d: properties(d).update(Odd=[1]), r" at 'presentation\.Odd': a list is no value\.$"),
    ("an empty object as a value", lambda d: properties(d).update(Odd={}),
     r" at 'presentation\.Odd': an empty object is no value\.$"),
    ("a number no float holds", lambda d: properties(d).update(Odd=1e300),
     r" at 'presentation\.Odd': the number is no float\.$"),
    ("a reference with more", lambda d: set_parent_comment(d, {"ref": 1, "also": 2}),
     rf" at '{REPLY_PARENT}': the reference is malformed\.$"),
    ("an enumeration without its number", lambda d: properties(d).update(Odd={"enum": "ShapeType", "value": "five"}),
     r" at 'presentation\.Odd': the enumeration's 'value' is malformed\.$"),
    ("an array of no list", lambda d: properties(d).update(Odd={"array": 5}),
     r" at 'presentation\.Odd': the array is no list\.$"),
    ("a type that is no name", lambda d: properties(d).update(Odd={"id": 9999, "type": 5}),
     r" at 'presentation\.Odd': the type is no name\.$"),
    *[(f"an id given as {kind}", lambda d, id=id: properties(d).update(Odd={"id": id, "type": "Slide"}),
       r" at 'presentation\.Odd': the id is no whole number\.$")
      for kind, id in [("a list", [9999]), ("an object", {"int": 9999}), ("text", "9999"), ("a fraction", 9999.5)]],
    ("lists nested past the reader's depth", lambda d: properties(d).update(Odd=nested_lists(150)),
     r": the document nests deeper than 256 levels\.$"),
    ("content before the type", lambda d: properties(d).update(Odd={"id": 9999, "properties": {}, "type": "Slide"}),
     r" at 'presentation\.Odd': the object has properties before its type\.$"),
    ("signatures no list", lambda d: d.update(signatures={}), r" at 'signatures': the signatures are no list\.$"),
    ("signatures after the header said none follow", lambda d: d.update(signed=False),
     r" at 'signatures': the document said it was not signed\.$"),
    ("a signed mark that is no flag", lambda d: d.update(signed="yes"), r" at 'signed': the value is no true or false\.$"),
    ("a signature without its certificate", lambda d: d["signatures"][0].pop("certificate"),
     r" at 'signatures\[0\]': the signature is malformed\.$"),
    ("a kept state no list", lambda d: tags(d).update(state={"tag": "value"}),
     r" at 'presentation\.CustomData\.Tags\.state': the state is no list\.$"),
    ("a tag without its value", lambda d: tags(d).update(state=[["tag"]]),
     r" at 'presentation\.CustomData\.Tags\.state\[0\]': the pair is no name and text\.$"),
    ("a custom property without its name", lambda d: custom_properties(d)[0].pop("name"),
     r" at 'presentation\.DocumentProperties\.state\[0\]': the custom property has no name\.$"),
    ("a custom property of no kind it takes", lambda d: custom_properties(d)[0].update(value={"guid": str(uuid.UUID(int=1))}),
     r" at 'presentation\.DocumentProperties\.state\[0\]': the value is of no custom property's kind\.$"),
    ("no slides", lambda d: popped(d, properties(d), "Slides") or properties(d).pop("Sections"),
     r" at 'presentation': the presentation has no 'Slides'\.$"),
    ("no masters", lambda d: popped(d, properties(d), "Masters", layout_list),
     r" at 'presentation': the presentation has no 'Masters'\.$"),
    ("a layout that is a comment", lambda d: set_first(d, "LayoutSlide", reference_to(d, "Comment")),
     r" at '[^']*\.LayoutSlide': the property holds no Comment\.$"),
    ("one slide listed twice", lambda d: slides(d).insert(1, reference_to(d, "Slide")),
     r" at 'presentation\.Slides\.items\[1\]': the Slide is listed twice\.$"),
    # Whichever of the two lists is read first, the object lies in the one it is read in first.
    ("a master's shape among a slide's shapes", lambda d: listed_again(shapes_of(first_node(d, "MasterSlide"))[0],
                                                                       shapes_of(first_node(d, "Slide"))),
     r" at '[^']*\.Shapes\.items\[\d\]': the AutoShape is listed in two ShapeCollections\.$"),
    ("a slide's shape among the master's shapes", lambda d: listed_again(shapes_of(first_node(d, "Slide"))[2],
                                                                         shapes_of(first_node(d, "MasterSlide"))),
     r" at '[^']*\.Shapes\.items\[\d\]': the AutoShape is listed in two ShapeCollections\.$"),
    ("a text among a geometry path's segments", lambda d: with_items(d, "GeometryPath").append("line"),
     r" at '[^']*\.items\[2\]': the GeometryPath holds no String\.$"),
    ("a stranger among an auto shape's geometry paths", lambda d: with_items(d, "AutoShape").append({"type": "Comment"}),
     r" at '[^']*\.items\[1\]': the AutoShape holds no Comment\.$"),
    ("a stranger among a worksheet's cells", lambda d: with_items(d, "Charts.ChartDataWorksheet").insert(0, {"type": "Comment"}),
     r" at '[^']*\.items\[0\]': the ChartDataWorksheet holds no Comment\.$"),
    ("a tag's name given twice", lambda d: tags(d)["state"].append(["TAG", "other"]),
     r" at 'presentation\.CustomData\.Tags\.state\[1\]': the name 'TAG' is given twice\.$"),
    ("a shape among the slides", lambda d: slides(d).insert(1, reference_to(d, "AutoShape")),
     r" at 'presentation\.Slides\.items\[1\]': the SlideCollection holds no AutoShape\.$"),
    ("a slide among a slide's shapes", lambda d: first_of_type(d, "Slide")["Shapes"]["items"].append({"type": "Slide"}),
     r" at '[^']*\.Shapes\.items\[3\]': the ShapeCollection holds no Slide\.$"),
    ("a master read later among a slide's shapes",
     lambda d: first_of_type(d, "Slide")["Shapes"]["items"].append(reference_to(d, "MasterSlide")),
     r" at '[^']*\.Shapes\.items\[3\]': the ShapeCollection holds no MasterSlide\.$"),
    ("a comment among a master's layouts", lambda d: master(d)["LayoutSlides"]["items"].insert(0, reference_to(d, "Comment")),
     r" at 'presentation\.Masters\.items\[0\]\.LayoutSlides\.items\[0\]': the MasterLayoutSlideCollection holds no Comment\.$"),
    ("a width that is text", lambda d: set_first(d, "Width", "wide"), r" at '[^']*\.Width': the property holds no String\.$"),
    ("a shape type of another enumeration", lambda d: set_first(d, "ShapeType", {"enum": "FillType", "value": 1}),
     r" at '[^']*\.ShapeType': the property holds no FillType\.$"),
    ("a master without its layouts", lambda d: popped(d, master(d), "LayoutSlides", layout_list),
     r" at 'presentation\.LayoutSlides\.items\[0\]': the layout lies in no master's layouts\.$"),
    ("a master's layouts under another name", lambda d: master(d).update(LayoutSlidez=master(d).pop("LayoutSlides")),
     r" at 'presentation\.LayoutSlides\.items\[0\]': the layout lies in no master's layouts\.$"),
    ("a slide collection's items under another name",
     lambda d: properties(d)["Slides"].update({"it:ms": properties(d)["Slides"].pop("items")}),
     r" at 'presentation\.Slides': the object has an unknown member 'it:ms'\.$"),
    ("an unknown member of an object's node", lambda d: properties(d)["Slides"].update(later=1),
     r" at 'presentation\.Slides': the object has an unknown member 'later'\.$"),
    # The first slide is written where a comment refers to it, naming the slide collection its owner.
    ("a slide its slide collection does not hold", lambda d: slides(d).pop(0),
     rf" at '{FIRST_COMMENT}\.Slide': the Slide's owner, a SlideCollection, does not hold it\.$"),
    ("a version that is text", lambda d: d.update(version="4"), r" at 'version': the version is no whole number\.$"),
    ("no version", lambda d: d.pop("version"), r": its 'version' member is missing\.$"),
    ("the version after the content", lambda d: move_to_end(d, "version"),
     r": its 'version' member is misplaced or given twice\.$"),
    ("the format after the content", lambda d: move_to_end(d, "format"),
     r": its 'format' member is misplaced or given twice\.$"),
    *[(f"a slide id given as {kind}", lambda d, id=id: first_of_type(d, "Slide").update(SlideId=id),
       rf" at '[^']*\.SlideId': the property holds no {name}\.$")
      for kind, id, name in [("text", "256", "String"), ("a guid", {"guid": str(uuid.UUID(int=256))}, "Guid"),
                             ("bytes", {"bytes": "AAE="}, r"Byte\[\]"), ("a bool", True, "Boolean")]],
    # A number another property could convert is still no id: an id is of its property's type.
    *[(f"a slide id given as {kind}", lambda d, id=id: first_of_type(d, "Slide").update(SlideId=id),
       rf" at '{SLIDE_ID}': the id is of the wrong kind \({name}, not UInt32\)\.$")
      for kind, id, name in [("a float", 256.0, "Single"), ("an int", {"int": 256}, "Int32")]],
    # A slide id out of its range is reported where it is written, not at the slide after it, whose id it implies.
    *[(f"a slide id of {id} before an implied one", lambda d, id=id: first_of_type(d, "Slide").update(SlideId={"uint": id}),
       rf" at '{SLIDE_ID}': the id {id} lies outside its range, 256 to 2147483647\.$") for id in (0, 100, 2 ** 31)],
    ("a slide id implied past its range", lambda d: first_of_type(d, "Slide").update(SlideId={"uint": 2 ** 31 - 1}),
     r" at 'presentation\.Slides\.items\[1\]\.SlideId': the id 2147483648, one more than the one before, lies outside its "
     r"range, 256 to 2147483647\.$"),
    ("a master's id in the slides' range", lambda d: first_of_type(d, "MasterSlide").update(SlideId={"uint": 256}),
     r" at 'presentation\.Masters\.items\[0\]\.SlideId': the id 256 lies outside its range, 2147483648 to 4294967295\.$"),
    ("an id implied past its range", lambda d: slide_shape(d, 0).update(UniqueId={"uint": 2 ** 32 - 1}),
     rf" at '{SHAPE_ID.format(1)}': the id 4294967296, one more than the one before, lies outside its range, 1 to 4294967295\.$"),
    ("an id written where another is implied", lambda d: slide_shape(d, 2).update(UniqueId={"uint": slide_shape(d, 0)["UniqueId"]["uint"] + 1}),
     rf" at '{SHAPE_ID.format(2)}': the id \d+ is held twice, also at '{SHAPE_ID.format(1)}'\.$"),
    ("an id held twice inside a value", lambda d: listed_value(d).__setitem__(0, {"type": "AutoShape", "properties": {
        "UniqueId": slide_shape(d, 0)["UniqueId"]}}),
     r" at 'presentation\.[^']*\.Value\[0\]\.UniqueId': the id \d+ is held twice, also at '" + SHAPE_ID.format(0) + r"'\.$"),
    ("a shape referred to before its node in the list that owns it", lambda d: referred_before_its_node(d),
     rf" at '{FIRST_COMMENT}\.Slide\.Shapes\.items\[1\]': the AutoShape is listed twice\.$"),
    *[(f"an owner given as {kind}", lambda d, owner=owner: first_with_text(d).update(owner=owner),
       r" at '[^']*\.Shapes\.items\[\d\]': the owner is no whole number\.$")
      for kind, owner in [("text", "5"), ("null", None), ("a fraction", 1.5), ("an object", {"int": 5})]],
    ("an owner before the type", lambda d: properties(d).update(Odd={"id": 9999, "owner": 1, "type": "Slide"}),
     r" at 'presentation\.Odd': the object has owner before its type\.$"),
    ("a shape naming its own text frame its owner", lambda d: first_with_text(d).update(
        owner=first_with_text(d)["properties"]["TextFrame"]["id"]),
     r" at '[^']*\.Shapes\.items\[\d\]': the AutoShape's owner, a TextFrame, lies under it\.$"),
    ("a shape naming itself its owner", lambda d: first_with_text(d).update(owner=id_of(d, first_with_text(d))),
     r" at '[^']*\.Shapes\.items\[\d\]': the AutoShape names itself as its owner\.$"),
    # Named where the first reference to the list, in the frame, gives it its owner.
    ("a deferred text read first holding the text frame that refers to it", deferred_text_holding_its_frame_read_first,
     r" at '[^']*\.deferred\[0\]\.Moved\.Paragraphs': the ParagraphCollection's owner, a TextFrame, lies under it\.$"),
    # An owner is an id, and no id is that large: it names no object, as an id no node has (the text frame is no item
    # of a list, which the list would own).
    *[(f"an owner of {owner}", lambda d, owner=owner: first_with_text(d)["properties"]["TextFrame"].update(owner=owner),
       rf" at '[^']*\.Shapes\.items\[\d\]\.TextFrame': the TextFrame's owner {owner} names no object\.$")
      for owner in (2 ** 31, 2 ** 53)],
    # The item left out has no id of its own: it takes 4294967296 from the shape before it, and gives the next one more.
    ("an id an item left out implies past its range",
     lambda d: slide_shape(d, 0).update(UniqueId={"uint": 2 ** 32 - 1}) or left_out_before(d, slide_shape(d, 0)),
     rf" at '{SHAPE_ID.format(1)}': the id 4294967297, one more than the one before, lies outside its range, 1 to 4294967295\.$"),
    ("no version and a header member after the content", lambda d: d.pop("version") and move_to_end(d, "savedAs"),
     r": its 'version' member is missing\.$"),
    # Its node lies under its slide and names another, which holds it as a value: the other slide holds it, so no
    # holder of such a list of its own kept it, and the text names which slide.
    ("a slide's shapes naming another slide, which holds them as a value", shapes_held_by_another_slide,
     r" at '[^']*\.Shapes': the ShapeCollection's owner, a Slide, cannot own it: another Slide holds it as its Shapes\.$"),
    ("an id written twice", lambda d: slide_shape(d, 2).update(OfficeInteropShapeId=slide_shape(d, 0)["OfficeInteropShapeId"]),
     r" at 'presentation\.Slides\.items\[0\]\.Shapes\.items\[2\]\.OfficeInteropShapeId': the id \d+ is held twice, also at "
     r"'presentation\.Slides\.items\[0\]\.Shapes\.items\[0\]\.OfficeInteropShapeId'\.$"),
]


def kind(node):
    """A node's type without its namespace (the first version wrote type names in full)."""
    return node["type"].rsplit(".", 1)[-1]


def nodes_of(document, type_name):
    return [n for n in document_nodes(document) if kind(n) == type_name]


def listed_shapes(document):
    """The item lists of the slides' shape collections that hold a shape's node, and that node, in document order."""
    for slide in nodes_of(document, "Slide"):
        items = slide.get("properties", {}).get("Shapes", {}).get("items", [])
        for node in items:
            if kind(node) == "AutoShape" and node.get("properties", {}).get("Name"):
                yield items, node


def named_once(document):
    """A slide's auto shape whose name no other shape of the document has, with the list that holds it."""
    names = [n.get("properties", {}).get("Name") for n in document_nodes(document)]
    return next((items, node) for items, node in listed_shapes(document) if names.count(node["properties"]["Name"]) == 1)


def with_text_frame(document):
    return next((items, node) for items, node in listed_shapes(document) if "TextFrame" in node["properties"])


def on_two_slides(document):
    items, node = named_once(document)
    other = next(i for i, _ in listed_shapes(document) if i is not items)
    other.append({"ref": node["id"]})
    return node["properties"]["Name"]


def in_a_group_too(document):
    """Lists a slide's shape in a group's shape list too."""
    items, node = named_once(document)
    group = next(n["properties"]["Shapes"]["items"] for n in nodes_of(document, "GroupShape") if "items" in n["properties"].get("Shapes", {}))
    group.append({"ref": node["id"]})
    return node["properties"]["Name"]


def twice_in_its_list(document, before=False):
    items, node = named_once(document)
    items.insert(0 if before else len(items), {"ref": node["id"]})
    return node["properties"]["Name"]


def text_frame_naming_the_shape_list(document):
    items, node = with_text_frame(document)
    shapes = next(s for s in nodes_of(document, "ShapeCollection") if s.get("items") is items)
    node["properties"]["TextFrame"]["owner"] = shapes["id"]
    return node["properties"]["Name"]


def shape_naming_its_text_frame(document):
    items, node = with_text_frame(document)
    node["owner"] = node["properties"]["TextFrame"]["id"]
    return node["properties"]["Name"]


def portions_with_text(document):
    """The nodes of the portion collections that hold a portion with a text of its own, and the first such portion."""
    lists = [n for n in nodes_of(document, "PortionCollection")
             if any("type" in q and q.get("properties", {}).get("Text") for q in n.get("items", []))]
    return lists, next(q for q in lists[0]["items"] if "type" in q)


def portion_in_two_paragraphs(document):
    """Lists the first portion with a text of its own in the next portion collection that holds one too."""
    lists, portion = portions_with_text(document)
    lists[1]["items"].append({"ref": portion["id"]})
    return portion["properties"]["Text"]


def portion_in_two_paragraphs_owned_by_the_second(document):
    """Lists the first portion with a text of its own in the next portion collection that holds one too, which its
    node, met first in the collection it lies in, names its owner."""
    lists, portion = portions_with_text(document)
    portion["owner"] = lists[1]["id"]
    lists[1]["items"].append({"ref": portion["id"]})
    return portion["properties"]["Text"]


def portion_twice_in_its_list(document):
    """Lists the first portion with a text of its own again at the end of its own collection."""
    lists, portion = portions_with_text(document)
    lists[0]["items"].append({"ref": portion["id"]})
    return portion["properties"]["Text"]


def series_twice(document):
    items = next(n["items"] for n in nodes_of(document, "ChartSeriesCollection") if n.get("items"))
    items.append({"ref": items[0]["id"]})


def slide_its_owner_does_not_list(document):
    """Takes out of the slide collection the slide whose node a comment holds."""
    slide = next(c["properties"]["Slide"] for c in nodes_of(document, "Comment") if "type" in c["properties"].get("Slide", {}))
    items = next(n["items"] for n in nodes_of(document, "SlideCollection"))
    items.remove({"ref": slide["id"]})


def shapes_named(deck, name):
    """Each slide or master that holds a shape named `name`, once for each time it does, and whether the shape lies on it."""
    return [(k, s == slide) for k, slide in enumerate([*deck.masters, *deck.slides])
            for s in slide.shapes if s.name == name for s in [s.slide]]


def portions_of(deck):
    """The portions of every text frame on the slides (in groups too), their notes and their tables."""
    frames = []
    for slide in deck.slides:
        notes = slide.notes_slide_manager.notes_slide
        frames += [] if notes is None else [notes.notes_text_frame]
        for shape in walked_shapes(slide.shapes):
            if isinstance(shape, p.AutoShape):
                frames.append(shape.text_frame)
            elif isinstance(shape, p.Table):
                frames += [c.text_frame for row in shape.rows for c in row]
    return [q for frame in frames for para in frame.paragraphs for q in para.portions]


def texts_of_portions(deck):
    """The texts of the portions of every text frame on the slides (in groups too), their notes and their tables."""
    return [q.text for q in portions_of(deck)]


def portions_each_their_own(deck, text):
    """How many places hold a portion reading `text`, and at how many of them an edit of the portion's text leaves
    every other place reading `text`: each edited in turn, and set back."""
    portions = [q for q in portions_of(deck) if q.text == text]
    alone = 0
    for k, portion in enumerate(portions):
        portion.text = text + " edited"
        alone += all(other.text == text for j, other in enumerate(portions) if j != k)
        portion.text = text
    return len(portions), alone


def repeats(items):
    """How many of the items are an item before them again."""
    items = list(items)
    return sum(any(item == other for other in items[:k]) for k, item in enumerate(items))


def series_counts(deck):
    return [len(s.chart_data.series) for slide in [*deck.masters, *deck.slides] for s in slide.shapes
            if isinstance(s, p.charts.Chart)]


def slide_off_the_list(deck, _):
    """What the comment's slide that no slide collection lists answers: its own removal."""
    slide = next(c.slide for a in deck.comment_authors for c in a.comments if c.slide not in list(deck.slides))
    try:
        slide.remove()
    except RuntimeError as error:
        return str(error).split(": ", 1)[-1]
    return "removed"


def section_start_owned(owner):
    """A change: the slide whose node a section's start holds names `owner(document)` its owner, or none when `owner` is
    None; gives the slide's name."""
    def change(document):
        start = next(s["properties"]["StartedFromSlide"] for s in nodes_of(document, "Section")
                     if "type" in s.get("properties", {}).get("StartedFromSlide", {}))
        if owner is None:
            start.pop("owner")
        else:
            start["owner"] = owner(document)
        return start["properties"]["Name"]
    return change


def id_of(document, node):
    """The id of a node, given one above every id of the document when it has none."""
    if "id" not in node:
        node["id"] = max(n.get("id", 0) for n in document_nodes(document)) + 1
    return node["id"]


def owner_no_node_names(document):
    """Names as a shape's owner an id that no node of the document has."""
    _, node = named_once(document)
    node["owner"] = max(n.get("id", 0) for n in document_nodes(document)) + 1000
    return node["properties"]["Name"]


def text_frame_owner_no_node_names(document):
    """Names as the owner of a shape's text frame, which its shape holds as a property, an id that no node has."""
    _, node = with_text_frame(document)
    node["properties"]["TextFrame"]["owner"] = max(n.get("id", 0) for n in document_nodes(document)) + 1000
    return node["properties"]["Name"]


def owner_given_as(owner):
    """A change: names as a shape's owner `owner`, as it stands (a whole number no id can be, ids being 32-bit; a text;
    a fraction)."""
    def change(document):
        _, node = named_once(document)
        node["owner"] = owner
        return node["properties"]["Name"]
    return change


def owner_before_the_type(document):
    """Gives a shape's node an owner, the document's first object, before its type."""
    items, node = named_once(document)
    items[next(k for k, item in enumerate(items) if item is node)] = {"id": id_of(document, node), "owner": 1, **node}
    return node["properties"]["Name"]


def document_properties_alone(document):
    """Leaves the presentation holding its document properties alone, as builds before version 5 saved a deck opened
    with only those; gives the name of the application they hold."""
    kept = properties(document)["DocumentProperties"]
    document["presentation"] = {"id": document["presentation"]["id"], "type": "Presentation",
                                "properties": {"DocumentProperties": kept}}
    return kept["properties"]["NameOfApplication"]


def shape_naming_itself(document):
    """Names a shape its own owner."""
    _, node = named_once(document)
    node["owner"] = id_of(document, node)
    return node["properties"]["Name"]


def portions_owned_by_a_chart_cell(document):
    """Names a chart cell the owner of the first paragraph's portions with a text of their own."""
    portions = next(n for n in nodes_of(document, "PortionCollection")
                    if any("type" in q and q.get("properties", {}).get("Text") for q in n.get("items", [])))
    portions["owner"] = id_of(document, next(iter(nodes_of(document, "ChartDataCell"))))
    return next(q for q in portions["items"] if "type" in q)["properties"]["Text"]


def placeholder_owned_by_a_chart_cell(document):
    """Names a chart cell the owner of the first shape's placeholder whose node a shape holds; gives the shape's name."""
    shape = next(n for n in nodes_of(document, "AutoShape") if "type" in n.get("properties", {}).get("Placeholder", {}))
    shape["properties"]["Placeholder"]["owner"] = id_of(document, nodes_of(document, "ChartDataCell")[-1])
    return shape["properties"]["Name"]


def placeholders_named(deck, name):
    """The placeholder types of the shapes named `name` on the masters, layouts and slides."""
    return [s.placeholder.type for slide in [*deck.masters, *deck.layout_slides, *deck.slides] for s in slide.shapes
            if s.name == name and s.placeholder is not None]


def layout_shape_ids(deck):
    return [[s.unique_id for s in layout.shapes] for layout in deck.layout_slides]


def masters_owned_by_a_chart(document):
    """Names a chart the owner of the presentation's master list; gives the layouts' shape ids as the document read."""
    ids = layout_shape_ids(p.Presentation(io.BytesIO(json.dumps(document).encode())))
    properties(document)["Masters"]["owner"] = id_of(document, nodes_of(document, "Chart")[-1])  # on a slide
    return ids


def layout_without_its_owner(document):
    """Drops the owner of the first layout whose node the presentation's layout list holds (its master's list owns it)."""
    next(n for n in properties(document)["LayoutSlides"]["items"] if "owner" in n).pop("owner")


def layout_holding_its_master_first(document, another=False):
    """Gives the first layout whose node the presentation's layout list holds a value that refers to its master, whose
    node comes later: the master is first met in the layout, which its master's list owns; with `another`, the next
    layout of that master there names no owner."""
    layouts = [n for n in properties(document)["LayoutSlides"]["items"] if "owner" in n]
    layout = layouts[0]
    master_node = next(m for m in nodes_of(document, "MasterSlide") if m["properties"]["LayoutSlides"].get("id") == layout["owner"])
    layout["properties"]["Odd"] = {"ref": master_node["id"]}
    if another:
        next(n for n in layouts[1:] if n["owner"] == layout["owner"]).pop("owner")


def moved_into(holder, node, document):
    """Moves a node that has an id into a value of `holder`, a reference to it left where it stood, without an owner."""
    for each in document_nodes(document):
        for place, value in [*each.get("properties", {}).items(), *enumerate(each.get("items", []))]:
            if value is node:
                (each["properties"] if isinstance(place, str) else each["items"])[place] = {"ref": id_of(document, node)}
                node.pop("owner", None)
                holder.setdefault("properties", {})["Moved"] = node
                return
    raise StopIteration


def timing_held_by_a_behaviour_property(document):
    """Moves the timing of the effect whose behaviour animates ppt_x into a value of that property's node, which the
    reader puts the process's value in place of; the effect, whose reference to it comes after the node, holds it."""
    effect = next(n for n in nodes_of(document, "Effect") if "type" in n["properties"].get("Timing", {}))
    moved_into(nodes_of(document, "BehaviorProperty")[0], effect["properties"]["Timing"], document)


def effects_read(deck, _):
    """Each slide's effects: their type, trigger and the properties their behaviours animate."""
    return [[(e.type, e.timing.trigger_type, [q.value for b in e.behaviors for q in b.properties]) for e in s.timeline.main_sequence]
            for s in deck.slides]


def series_held_by_a_category_cell(document):
    """Moves a chart's second series into a value of the cell of one of its categories."""
    chart = next(c for c in nodes_of(document, "ChartData") if len(c["properties"].get("Series", {}).get("items", [])) > 1
                 and "type" in c["properties"]["Series"]["items"][1])
    cell = next(c["properties"]["AsCell"] for c in chart["properties"]["Categories"]["items"] if "type" in c["properties"].get("AsCell", {}))
    moved_into(cell, chart["properties"]["Series"]["items"][1], document)


def sections_held_by_a_comment_author(document):
    """Moves the presentation's sections into a value of the first comment author, whose node comes first."""
    moved_into(nodes_of(document, "CommentAuthor")[0], properties(document)["Sections"], document)


def rows_held_by_the_text_of_a_cell(document):
    """Moves the rows of the table into a value of the deferred text of one of its cells (the documents hold one
    table), which a row owns: the node comes after the table's reference to it."""
    table = next(t for t in nodes_of(document, "Table") if "type" in t["properties"].get("Rows", {}))
    text = next(n for n in document["presentation"]["deferred"] if kind(n) in ("PortionCollection", "ParagraphCollection"))
    moved_into(text, table["properties"]["Rows"], document)


def deferred_portion_holding_its_list(document):
    """Moves the portion collection that lists the first deferred portion into a value of that portion."""
    portion = document["presentation"]["deferred"][0]
    listing = next(n for n in nodes_of(document, "PortionCollection") if {"ref": portion["id"]} in n.get("items", []))
    moved_into(portion, listing, document)


def deferred_portion_holding_its_paragraphs_read_first(document):
    """Moves the paragraph list that the first deferred portion lies under into a value of that portion, and the deferred
    list into the first node: the portion, read before any reference to it, holds the list it lies under once its
    holder takes it."""
    portion = document["presentation"]["deferred"][0]
    listing = next(n for n in nodes_of(document, "PortionCollection") if {"ref": portion["id"]} in n.get("items", []))
    paragraphs = next(n for n in nodes_of(document, "ParagraphCollection") if any(m is listing for m in document_nodes(n)))
    moved_into(portion, paragraphs, document)
    next(n for n in document_nodes(document) if n is not document["presentation"])["deferred"] = document["presentation"].pop("deferred")


def link_target_off_the_list(document):
    """Takes out of the slide list the slide that a shape's link targets and a section starts from; gives its node."""
    starts = {s["properties"]["StartedFromSlide"].get("ref") for s in nodes_of(document, "Section")}
    target = next(n["properties"]["TargetSlide"] for n in nodes_of(document, "Hyperlink")
                  if "type" in n.get("properties", {}).get("TargetSlide", {}) and n["properties"]["TargetSlide"]["id"] in starts)
    slides(document).remove({"ref": target["id"]})
    return target


def link_target_off_the_list_owned_by_a_comment(document):
    """Takes out of the slide list the slide that a shape's link targets and a section starts from, names a comment its
    owner and gives it the id of another slide, so that its id is checked where it stays."""
    target = link_target_off_the_list(document)
    target["owner"] = id_of(document, nodes_of(document, "Comment")[0])
    target["properties"]["SlideId"] = next(n["properties"]["SlideId"] for n in nodes_of(document, "Slide")
                                           if n is not target and "SlideId" in n.get("properties", {}))


def slides_held_by_a_paragraph_on_a_slide(document):
    """Moves the slide list into a value of a paragraph on a slide whose node lies outside it (the documents whose
    sections hold their first slides' nodes): the list, mended to the presentation, lies above the paragraph."""
    listing = properties(document)["Slides"]
    inside = {id(n) for n in document_nodes(listing)}
    paragraph = next(n for slide in nodes_of(document, "Slide") if id(slide) not in inside
                     for n in document_nodes(slide) if kind(n) == "Paragraph")
    moved_into(paragraph, listing, document)


def cell_value_naming(target):
    """A change: the value of the chart cell that holds a list of values (the second slide's chart's B2) names the node
    `target(document, cell)` gives instead."""
    def change(document):
        cell = next(n for n in document_nodes(document)
                    if isinstance(n.get("properties", {}).get("Value"), dict) and "array" in n["properties"]["Value"])
        cell["properties"]["Value"] = {"ref": id_of(document, target(document, cell))}
    return change


def listing_cell(deck):
    """Cell B2 of the second slide's chart."""
    chart = next(s for s in deck.slides[1].shapes if isinstance(s, p.charts.Chart))
    return chart.chart_data.chart_data_workbook.get_cell(0, "B2")


def section_ids_twice(document):
    """Gives the second section the first one's id."""
    sections = nodes_of(document, "Section")
    sections[1]["properties"]["SectionId"] = sections[0]["properties"]["SectionId"]


def renumbered(value, by):
    """A copy of a node whose ids, references and owners are `by` more."""
    if isinstance(value, dict):
        return {k: v + by if k in ("id", "ref", "owner") and isinstance(v, int) else renumbered(v, by) for k, v in value.items()}
    if isinstance(value, list):
        return [renumbered(v, by) for v in value]
    return value


def presentation_as_a_value(document):
    """Holds a renumbered copy of the presentation's node as a value of the presentation (builds before the sixth
    version wrote a deck a value named so: `SetEffect().to = deck`)."""
    top = max(n.get("id", 0) for n in document_nodes(document)) + 1
    properties(document)["Presentation"] = renumbered(document["presentation"], top)


def presentations_saved(deck, _):
    """How many presentation nodes the deck's save holds."""
    return len(nodes_of(json.loads(saved_bytes(deck, SaveFormat.PPTX)), "Presentation"))


def deferred_under_a_column(document):
    """Moves the deferred list of the presentation into the first table column's node."""
    next(iter(nodes_of(document, "Column")))["deferred"] = document["presentation"].pop("deferred")


def table_texts(deck, _):
    return [[[c.text_frame.text for c in row] for row in s.rows] for slide in deck.slides for s in walked_shapes(slide.shapes)
            if isinstance(s, p.Table)]


def custom_part_its_collection_does_not_hold(document):
    """Holds as a value of the presentation a custom XML part that names as its owner the collection of the parts,
    which does not hold it."""
    parts = next(iter(nodes_of(document, "CustomXmlPartCollection")))
    properties(document)["Odd"] = {"type": "CustomXmlPart", "owner": id_of(document, parts),
                                   "properties": {"XmlData": {"bytes": "PGEvPg=="}}}


def group_listed_in_its_own_shapes(document):
    """Writes a group's node as a connector's start, without an owner, and lists it in its own shape list too."""
    for slide in nodes_of(document, "Slide"):
        items = slide.get("properties", {}).get("Shapes", {}).get("items", [])
        group = next((n for n in items if kind(n) == "GroupShape"), None)
        connector = next((n for n in items if kind(n) == "Connector"), None)
        if group and connector:
            break
    else:
        raise StopIteration
    group.pop("owner", None)
    items[items.index(group)] = {"ref": id_of(document, group)}
    connector["properties"]["StartShapeConnectedTo"] = group
    group["properties"]["Shapes"]["items"].append({"ref": group["id"]})


def label_owned_by_the_tags(document):
    """Names the presentation's tag list the owner of its first sensitivity label."""
    first_node(document, "SensitivityLabel")["owner"] = id_of(document, first_node(document, "TagCollection"))


def notes_shapes_the_masters(document):
    """Gives the first notes slide, as its shapes, a reference to the first master's shape list."""
    first_of_type(document, "NotesSlide")["Shapes"] = {"ref": first_of_type(document, "MasterSlide")["Shapes"]["id"]}


def notes_and_master_shapes(deck, _):
    """Whether the first notes slide's shapes read as the first master's, and whether they are the master's very list."""
    notes = next(s.notes_slide_manager.notes_slide for s in deck.slides if s.notes_slide_manager.notes_slide is not None)
    return [s.name for s in notes.shapes] == [s.name for s in deck.masters[0].shapes], notes.shapes == deck.masters[0].shapes


def twin_deck_bytes():
    """A deck of two slides alike: each on the Title Slide layout, with a box named "twin" holding the same text and
    settings (a link, a font, an end-of-paragraph format), a fade effect on it of the same duration turning it by 90
    degrees whose set effect is given a font made in Python as its `to`, notes of the same text and, on the fonts
    manager, a font substitution rule."""
    deck = p.Presentation()
    deck.slides.add_empty_slide(deck.layout_slides[0])
    for slide in deck.slides:
        box = slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 1, 1, 10, 10)
        box.name = "twin"
        box.text_frame.text = "alike"
        box.hyperlink_click = p.Hyperlink("https://example.org/twin")
        paragraph = box.text_frame.paragraphs[0]
        paragraph.portions[0].portion_format.latin_font = p.FontData("Twin Font")
        paragraph.end_paragraph_portion_format = p.PortionFormat()
        paragraph.end_paragraph_portion_format.font_height = 33
        effect = slide.timeline.main_sequence.add_effect(box, p.animation.EffectType.FADE, p.animation.EffectSubtype.NONE,
                                                         p.animation.EffectTriggerType.ON_CLICK)
        effect.timing.duration = 7
        effect.behaviors.add(p.animation.BehaviorFactory().create_rotation_effect())
        effect.behaviors[0].by = 90
        setting = p.animation.SetEffect()
        setting.to = p.FontData("Twin Value")
        effect.behaviors.add(setting)
        slide.notes_slide_manager.add_notes_slide().notes_text_frame.text = "notes alike"
    deck.fonts_manager.font_subst_rule_list = p.FontSubstRuleCollection()
    deck.fonts_manager.font_subst_rule_list.add(p.FontSubstRule(p.FontData("Alpha"), p.FontData("Beta")))
    return saved_bytes(deck, SaveFormat.PPTX)


def twin_reading(deck):
    """What a user reads of each slide of a twin deck, ids aside: its shapes' names, the texts of its portions, its
    effects and its notes; and the font rules."""
    notes = [s.notes_slide_manager.notes_slide for s in deck.slides]
    return ([[[x.name for x in s.shapes], [q.text for x in s.shapes if isinstance(x, p.AutoShape)
                                           for para in x.text_frame.paragraphs for q in para.portions],
              [e.type for e in s.timeline.main_sequence]] for s in deck.slides],
            [None if n is None else n.notes_text_frame.text for n in notes],
            [r.source_font.font_name for r in deck.fonts_manager.font_subst_rule_list or []])


def twin_settings(slide):
    """What the twin box of a slide reads of the settings it was given: its link, its first portion's font and link, its
    first paragraph's end-of-paragraph height and font, its effect's duration and what the effect's behaviours turn
    by, or its set effect's `to` reads."""
    box = next(x for x in slide.shapes if x.name == "twin")
    paragraph = box.text_frame.paragraphs[0]
    end = paragraph.end_paragraph_portion_format
    fmt = paragraph.portions[0].portion_format
    return (box.hyperlink_click and box.hyperlink_click.external_url, fmt.latin_font and fmt.latin_font.font_name,
            fmt.hyperlink_click and fmt.hyperlink_click.external_url,
            end and (end.font_height, end.latin_font and end.latin_font.font_name),
            [e.timing and e.timing.duration for e in slide.timeline.main_sequence],
            [e.behaviors and [b.by if isinstance(b, p.animation.RotationEffect)
                              else value_read(p.animation.SetEffect._cast_to(b).value.to) for b in e.behaviors]
             for e in slide.timeline.main_sequence])


def value_read(value):
    """A value of a member that takes any value as a user reads it: a font by its name, a portion format by its latin
    font's, a list of values value by value."""
    if isinstance(value, list):
        return [value_read(each) for each in value]
    if isinstance(value, p.PortionFormat):
        value = value.latin_font
    return value.font_name if isinstance(value, p.FontData) else value


def twin_links_edited(deck):
    """Each link the twin boxes hold, edited through the property that holds it (its tooltip set to its place: the
    slide's number and the property), then read back: what each place reads, and what it was set to. Two places that
    hold one link read what was set last."""
    boxes = [next(x for x in s.shapes if x.name == "twin") for s in deck.slides]
    places = [(k, prop) for k, box in enumerate(boxes) for prop in ("hyperlink_click", "hyperlink_mouse_over")
              if getattr(box, prop) is not None]
    for k, prop in places:
        getattr(boxes[k], prop).tooltip = f"{k} {prop}"
    return [getattr(boxes[k], prop).tooltip for k, prop in places], [f"{k} {prop}" for k, prop in places]


def setting_held_by_another(holder, prop, placing):
    """A change: of two `holder` nodes of a twin deck, the second gives up its `prop` setting for a reference to the
    first's ("a reference", as a writer wrote a value a holder was handed from another), and that setting's node names
    the second its owner too ("named"); or the first gives up its own for a reference to the second's, whose node comes
    later ("the reference before its node")."""
    def change(document):
        first, second = twins(document, holder, prop)
        if placing == "the reference before its node":
            first, second = second, first
        second["properties"][prop] = {"ref": id_of(document, first["properties"][prop])}
        if placing == "named":
            first["properties"][prop]["owner"] = id_of(document, second)
    return change


def own_setting_held_twice(holder, prop, second, placing):
    """A change: each `holder` node of a twin deck gives its `second` property a reference to its own `prop` setting (as
    6d16b58 wrote `box.hyperlink_mouse_over = box.hyperlink_click`), the node staying where `prop` holds it ("after its
    node") or moving to `second`, which `prop` then refers to ("before its node"). Gives the document as it reads: the
    property that refers to it holding a copy of its own."""
    def change(document):
        holders = twins(document, holder, prop)
        read = json.loads(json.dumps(document))
        for node, as_read in zip(holders, twins(read, holder, prop)):
            setting, properties = node["properties"][prop], node["properties"]
            properties[second] = {"ref": id_of(document, setting)}
            as_read["properties"][second] = without_ids(setting)
            if placing == "before its node":
                properties[prop], properties[second] = properties[second], setting
        return read
    return change


def behaviours_let_go(placing):
    """A change: of the twin effects, one hands its behaviour list on to the other, whose own goes, and lets it go
    (null, as 6d16b58 wrote it): the list's node lies under the other, naming the one that let it go its owner, which
    comes first in the document ("the owner first") or after the list ("the owner after"). Gives the document as it
    reads: the list the other's."""
    def change(document):
        first, second = twins(document, "Effect", "Behaviors")
        gave, took = (first, second) if placing == "the owner first" else (second, first)
        behaviours = gave["properties"]["Behaviors"]
        took["properties"]["Behaviors"], gave["properties"]["Behaviors"] = behaviours, None
        read = json.loads(json.dumps(document))
        behaviours["owner"] = id_of(document, gave)
        return read
    return change


def setting_let_go(holder, prop, under=None):
    """A change: of two `holder` nodes of a twin deck, the second lets its `prop` setting go (null, as 6d16b58 wrote
    what a holder let go), and the first's, whose node lies under it, names the second its owner; with `under`, that
    node moves under the first box's first portion format (`under`, its property), the box keeping a link of its own.
    Gives the document as it reads: without that owner."""
    def change(document):
        first, second = twins(document, holder, prop)
        setting = first["properties"][prop]
        if under is not None:
            setting = without_ids(setting)
            twins(document, "PortionFormat", "LatinFont")[0]["properties"][under] = setting
        second["properties"][prop] = None
        read = json.loads(json.dumps(document))
        setting["owner"] = id_of(document, second)
        return read
    return change


VALUE_PLACINGS = ("a reference after its node", "the reference before its node", "its node naming the giver",
                  "its node naming a giver that replaced it")


def value_given_by_the_other_box(value, placing, listed=False):
    """A change, as a63965c wrote a value a member that takes any value was handed: a twin deck's set effect is given as
    its `to` (in a list of values, `listed`) the other twin box's font ("font": its first portion's latin font) or that
    portion's format ("format"). The holder refers to the giver's node, after it (the second slide's set effect) or
    before it (the first slide's), or the giver's node lies under the holder (the first slide's set effect) naming the
    giver its owner, the giver referring to it after, or naming a giver that replaced it since (a font: the giver holds
    another, "Replaced") (VALUE_PLACINGS). Gives the document as it reads: the holder holding a copy of its own of the
    value, the giver its own."""
    def located(document):
        before = placing != VALUE_PLACINGS[0]
        holder = twins(document, "SetEffect", "To")[0 if before else 1]
        portion = twins(document, "Paragraph", "Portions")[1 if before else 0]["properties"]["Portions"]["items"][0]
        giver, prop = (portion["properties"]["PortionFormat"], "LatinFont") if value == "font" else (portion, "PortionFormat")
        return holder["properties"], giver, prop

    def listed_if(node):
        return {"array": [node]} if listed else node

    def change(document):
        replaced = {"type": "FontData", "properties": {"FontName": "Replaced"}}
        read = json.loads(json.dumps(document))
        holder, read_giver, prop = located(read)
        holder["To"] = listed_if(without_ids(read_giver["properties"][prop]))
        holder, giver, prop = located(document)
        node = giver["properties"][prop]
        if placing in VALUE_PLACINGS[:2]:
            holder["To"] = listed_if({"ref": id_of(document, node)})
            return read
        holder["To"] = listed_if(node)
        node["owner"] = id_of(document, giver)
        if placing == VALUE_PLACINGS[3]:
            giver["properties"][prop] = read_giver["properties"][prop] = replaced
        else:
            giver["properties"][prop] = {"ref": id_of(document, node)}
        return read
    return change


def without_ids(value):
    """A copy of a node without its ids, nor those of the nodes in it."""
    if isinstance(value, dict):
        return {k: without_ids(v) for k, v in value.items() if k != "id"}
    return [without_ids(v) for v in value] if isinstance(value, list) else value


def end_format_referring_to_a_portion_format(document):
    """A change: the first twin box's first paragraph refers, as its end-of-paragraph format, to the second box's first
    portion format, whose node comes later. Gives the document as it reads: that paragraph holding a copy of the
    format."""
    paragraph = twins(document, "Paragraph", "EndParagraphPortionFormat")[0]
    portion_format = twins(document, "PortionFormat", "LatinFont")[1]
    copy = without_ids(portion_format)
    paragraph["properties"]["EndParagraphPortionFormat"] = {"ref": id_of(document, portion_format)}
    read = json.loads(json.dumps(document))
    next(n for n in document_nodes(read) if n.get("properties", {}).get("EndParagraphPortionFormat") ==
         {"ref": portion_format["id"]})["properties"]["EndParagraphPortionFormat"] = copy
    return read


def twins(document, holder, prop):
    """The two nodes of type `holder` of a twin deck's slides that hold the node of `prop`, in document order: the twin
    boxes, their text frames, their first paragraphs or those paragraphs' first portions' formats, or any two."""
    boxes = [n for n in document_nodes(document) if kind(n) == "AutoShape" and n["properties"].get("Name") == "twin"]
    nodes = {"AutoShape": lambda: boxes,
             "TextFrame": lambda: [b["properties"]["TextFrame"] for b in boxes],
             "Paragraph": lambda: [b["properties"]["TextFrame"]["properties"]["Paragraphs"]["items"][0] for b in boxes],
             "PortionFormat": lambda: [b["properties"]["TextFrame"]["properties"]["Paragraphs"]["items"][0]["properties"]
                                       ["Portions"]["items"][0]["properties"]["PortionFormat"] for b in boxes],
             }.get(holder, lambda: nodes_of(document, holder))()
    found = [n for n in nodes if "type" in n.get("properties", {}).get(prop, {})]
    if len(found) < 2:
        raise StopIteration
    return found[:2]


def own_child_naming_the_other_holder(holder, prop):
    """A change: of two `holder` nodes of a twin deck, each holding its `prop` child, the second's child names the first
    its owner, which holds a child of its own there and nothing of that one (as 6f9a261 wrote a child whose first holder
    it had given a copy)."""
    def change(document):
        first, second = twins(document, holder, prop)
        second["properties"][prop]["owner"] = id_of(document, first)
    return change


def own_child_held_twice(holder, prop, placing):
    """A change: of two `holder` nodes of a twin deck, one gives up its `prop` child for the other's, which names the
    other its owner: the node stays where the other holds it and the reference to it comes after it ("after") or before
    it ("before"), or the node moves to where the reference was, before the holder it names, which holds the
    reference ("moved", as a writer writes a node where it meets it first)."""
    def change(document):
        first, second = twins(document, holder, prop)
        keeper, sharer = (first, second) if placing == "after" else (second, first)
        child = keeper["properties"][prop]
        child["owner"] = id_of(document, keeper)
        # What referred into the child given up refers to its twin in the child kept (an effect to a shape).
        twin = {n["id"]: id_of(document, k) for n, k in zip(document_nodes(sharer["properties"][prop]), document_nodes(child))
                if "id" in n}
        sharer["properties"][prop] = {"ref": id_of(document, child)}
        if placing == "moved":
            keeper["properties"][prop], sharer["properties"][prop] = sharer["properties"][prop], child
        for node in document_nodes(document):
            for value in [*node.get("properties", {}).values(), *node.get("items", [])]:
                if isinstance(value, dict) and value.get("ref") in twin:
                    value["ref"] = twin[value["ref"]]
    return change


# The children of an object's own alone that the placings give to two holders: (holder, property, its child in a deck
# of each slide, by the slide).
OWN_CHILDREN = [
    ("AutoShape", "TextFrame", lambda s: next(x for x in s.shapes if x.name == "twin").text_frame),
    ("TextFrame", "Paragraphs", lambda s: next(x for x in s.shapes if x.name == "twin").text_frame.paragraphs),
    ("Paragraph", "Portions", lambda s: next(x for x in s.shapes if x.name == "twin").text_frame.paragraphs[0].portions),
    ("Slide", "Shapes", lambda s: s.shapes),
    ("Slide", "Timeline", lambda s: s.timeline),
    ("Slide", "NotesSlideManager", lambda s: s.notes_slide_manager),
    # Its notes slide is one the manager has only sometimes, but a notes slide is no list's: one each.
    ("NotesSlideManager", "NotesSlide", lambda s: s.notes_slide_manager.notes_slide),
]


def saves_after_edits(test, deck):
    """Checks that `deck` still saves into a document that opens and reads the same after each of two ordinary edits:
    its first slide removed (where it has one), and every slide cloned into a new deck."""
    edits = {"the first slide removed": lambda d: len(d.slides) and d.slides[0].remove(),
             "every slide cloned into a new deck": None}
    for edit, change in edits.items():
        with test.subTest(edit=edit):
            edited = p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX)))
            if change is None:
                clones = p.Presentation()
                for slide in edited.slides:
                    clones.slides.add_clone(slide)
                edited = clones
            else:
                change(edited)
            again = p.Presentation(io.BytesIO(saved_bytes(edited, SaveFormat.PPTX)))
            test.assertEqual(read_back(again), read_back(edited))


def read_back(deck):
    """What a user reads of a deck, as JSON gives it back: the walk of the earlier builds' decks, the charts' series and
    every slide's id and shape's unique id."""
    slides = [*deck.masters, *deck.layout_slides, *deck.slides]
    slides += [n for n in (s.notes_slide_manager.notes_slide for s in deck.slides) if n is not None]
    ids = [[s.slide_id, [x.unique_id for x in walked_shapes(s.shapes)]] for s in slides]
    return json.loads(json.dumps([earlier_decks.walk(deck), series_counts(deck), ids]))


# The documents the table of earlier damage runs over, by the build that wrote them (EARLIER_DOCUMENTS) and this build's
# own, as it writes it and relabelled as the fifth and the fourth version.
THIS_BUILD = "this build's"
AS_VERSION = {THIS_BUILD: 6, "this build's, as version 5": 5, "this build's, as version 4": 4}
THIS_BUILDS = frozenset(AS_VERSION)
EARLIER = frozenset(EARLIER_DOCUMENTS)
EVERY = EARLIER | THIS_BUILDS
CHARTS = THIS_BUILDS | {"version 2"}
EARLIER_DECKS = frozenset(["9dd7582", "c2c8f66", "9dd7582, its ids mended", "c2c8f66, its ids mended", "8efe3a1", "2a4d79b",
                           "2a4d79b, from c2c8f66's ids mended", "8a1629f"])
ANY = r"[^']*"


def refused_from(version, where, what):
    """The refusal of a document of `version` on: the damage `what` at `where`, or where it names no place (regular
    expressions)."""
    return version, (rf" at '{where}'" if where is not None else "") + rf": {what}\.$"


# Each row: (damage an earlier writer may have left, change(document) -> a name it touched, outcome(deck, name), what the
# outcome must be once the document opens mended (...: what the undamaged document reads), the documents the change
# finds something to change in (a fixture that no longer holds what a row changes fails the row), and the version from
# which the damage is refused with the message, or None where every version opens it mended).
EARLIER_DAMAGE = [
    ("a shape listed on two slides", on_two_slides, lambda d, name: len(shapes_named(d, name)), 1, EVERY - {"version 2"},
     refused_from(5, ANY, "the AutoShape is listed in two ShapeCollections")),
    # The slide's list that owns it keeps it, though a group's answers its parent group too.
    ("a shape listed in a group's shapes too", in_a_group_too,
     lambda d, name: [s.name for slide in d.slides for s in walked_shapes(slide.shapes)].count(name), 1, EVERY - {"version 2"},
     refused_from(5, ANY, "the AutoShape is listed in two ShapeCollections")),
    ("a shape listed twice in its own list", twice_in_its_list, lambda d, name: [on for _, on in shapes_named(d, name)],
     [True], EVERY, refused_from(5, ANY, "the AutoShape is listed twice")),
    ("a shape referred to before its node in its own list", lambda d: twice_in_its_list(d, before=True),
     lambda d, name: [on for _, on in shapes_named(d, name)], [True], EVERY, refused_from(5, ANY, "the AutoShape is listed twice")),
    ("a text frame naming its slide's shape list its owner", text_frame_naming_the_shape_list,
     lambda d, name: [on for _, on in shapes_named(d, name)], [True], EVERY - {"version 1"},
     refused_from(5, ANY, "the TextFrame's owner, a ShapeCollection, does not hold it")),
    ("a shape naming its own text frame its owner", shape_naming_its_text_frame,
     lambda d, name: [on for _, on in shapes_named(d, name)], [True], EVERY - {"version 1"},
     refused_from(6, ANY, "the AutoShape's owner, a TextFrame, lies under it")),
    # A list that owns its items holds a copy of its own where it lists one again, in every version: builds before such
    # a list took copies wrote one item in two places into the newest version. Both places read the text, and an edit
    # of either leaves the other.
    ("a portion in two portion collections", portion_in_two_paragraphs, portions_each_their_own, (2, 2), EVERY, None),
    ("a portion in two portion collections, its node in the one that does not own it",
     portion_in_two_paragraphs_owned_by_the_second, portions_each_their_own, (2, 2), EVERY, None),
    ("a portion listed twice in its own list", portion_twice_in_its_list, portions_each_their_own, (2, 2), EVERY, None),
    ("a chart series listed twice", series_twice,
     lambda d, _: [repeats(s.chart_data.series) for slide in [*d.masters, *d.slides] for s in slide.shapes
                   if isinstance(s, p.charts.Chart)], [0, 0], CHARTS, refused_from(5, ANY, "the ChartSeries is listed twice")),
    ("a slide whose owner does not list it", slide_its_owner_does_not_list, slide_off_the_list,
     "The Slide is not an item of any collection.", EVERY - {"version 1", "version 2"},
     refused_from(5, ANY, "the Slide's owner, a SlideCollection, does not hold it")),
    # The slide collection that lists it owns it, not the section that names it first.
    ("a section's first slide naming a shape its owner", section_start_owned(lambda d: reference_to(d, "AutoShape")["ref"]),
     lambda d, name: ([s.slide_number for s in d.slides if s.name == name], len({s.slide_id for s in d.slides}) == len(d.slides)),
     ..., EARLIER_DECKS | THIS_BUILDS, refused_from(5, r"presentation\.Sections\.items\[\d\]\.StartedFromSlide",
                                                                "the Slide's owner, an AutoShape, does not hold it")),
    ("a section's first slide naming no owner", section_start_owned(None),
     lambda d, name: ([s.slide_number for s in d.slides if s.name == name], len({s.slide_id for s in d.slides}) == len(d.slides)),
     ..., EARLIER_DECKS | THIS_BUILDS,
     refused_from(6, r"presentation\.Sections\.items\[\d\]\.StartedFromSlide",
                  "the Slide's owner, a Section, cannot own it: a SlideCollection lists it")),
    ("one slide listed twice", lambda d: slides(d).insert(1, reference_to(d, "Slide")),
     lambda d, _: len({s.slide_id for s in d.slides}) == len(d.slides), True, EVERY - {"version 1"},
     refused_from(5, r"presentation\.Slides\.items\[\d\]", "the Slide is listed twice")),
    ("a master's shape among a slide's shapes", lambda d: listed_again(shapes_of(first_node(d, "MasterSlide"))[0],
                                                                        shapes_of(first_node(d, "Slide"))),
     lambda d, _: [s.name for s in d.slides[0].shapes if s.name in {x.name for x in d.masters[0].shapes}], [],
     EVERY - {"version 1"}, refused_from(5, ANY, "the AutoShape is listed in two ShapeCollections")),
    # Read as the earlier readers read it: the last value.
    ("a tag's name given twice", lambda d: tags(d)["state"].append(["TAG", "other"]),
     lambda d, _: d.custom_data.tags.get_value_by_index(0), "other", THIS_BUILDS,
     refused_from(5, ANY, "the name 'TAG' is given twice")),
    ("an unknown member of an object's node", lambda d: properties(d)["Slides"].update(later=1),
     lambda d, _: len(d.slides) > 0, True, EVERY, refused_from(5, r"presentation\.Slides", "the object has an unknown member 'later'")),
    # An owner that is not in the document: the object keeps the owner it was read in, which holds it, and no save names
    # such an owner (saved_bytes checks each save). An item of a list is owned by the list that holds it in every
    # version (d1bbfee and cbd987f wrote a VBA project's references naming the list of the project it replaced); any
    # other object is refused from the version whose writers named only objects they wrote.
    ("an owner that names no object", owner_no_node_names, lambda d, name: [on for _, on in shapes_named(d, name)], [True],
     EVERY, None),
    # No id is that large: the owner names no object either.
    *[(f"an owner of {owner}", owner_given_as(owner), lambda d, name: [on for _, on in shapes_named(d, name)], [True],
       EVERY, None) for owner in (2 ** 31, 2 ** 53)],
    ("a text frame's owner that names no object", text_frame_owner_no_node_names,
     lambda d, name: [on for _, on in shapes_named(d, name)], [True], EVERY - {"version 1"},
     refused_from(6, ANY, r"the TextFrame's owner \d+ names no object")),
    # Passed over: the object keeps the owner it was read in. The writers of version 5 wrote every owner as a whole
    # number after the type.
    *[(f"an owner given as {kind}", owner_given_as(owner), lambda d, name: [on for _, on in shapes_named(d, name)], [True],
       EVERY, refused_from(5, ANY, "the owner is no whole number")) for kind, owner in (("text", "5"), ("a fraction", 1.5))],
    ("an owner given before the type", owner_before_the_type, lambda d, name: [on for _, on in shapes_named(d, name)],
     [True], EVERY, refused_from(5, ANY, "the object has owner before its type")),
    # Builds before version 5 saved a deck opened with its document properties alone so: it opens with them, and with
    # no slides and no masters.
    ("a presentation holding its document properties alone", document_properties_alone,
     lambda d, name: (len(d.slides), len(d.masters), d.document_properties.name_of_application == name), (0, 0, True), EVERY,
     refused_from(5, "presentation", "the presentation has no 'Slides'")),
    # Refused in every version, where the shape stands.
    ("a shape naming itself its owner", shape_naming_itself, None, None, EVERY,
     refused_from(1, r"[^']*\.Shapes\.items\[\d+\]", "the AutoShape names itself as its owner")),
    ("a paragraph's portions naming a chart cell their owner", portions_owned_by_a_chart_cell,
     lambda d, text: texts_of_portions(d).count(text), 1, CHARTS,
     refused_from(6, ANY, "the PortionCollection's owner, a ChartDataCell, cannot own it: a Paragraph holds it as its Portions")),
    # A shape's placeholder is one the shape has only sometimes, and its own: written where the shape holds it.
    ("a shape's placeholder naming a chart cell its owner", placeholder_owned_by_a_chart_cell, placeholders_named, ...,
     CHARTS, refused_from(6, ANY, "the Placeholder's owner, a ChartDataCell, cannot own it: an AutoShape holds it as its Placeholder")),
    ("the masters naming a chart their owner", masters_owned_by_a_chart, lambda d, ids: layout_shape_ids(d) == ids, True,
     CHARTS, refused_from(6, r"presentation\.Masters",
                          "the MasterSlideCollection's owner, a Chart, cannot own it: a Presentation holds it as its Masters")),
    # Its master's list owns it, not the presentation's, which lists every master's layouts.
    ("a layout in the presentation's layouts naming no owner", layout_without_its_owner,
     lambda d, _: [layout.master_slide is not None for layout in d.layout_slides], ..., EVERY,
     refused_from(6, r"presentation\.LayoutSlides\.items\[\d\]",
                  "the LayoutSlide's owner, a GlobalLayoutSlideCollection, cannot own it: a MasterLayoutSlideCollection lists it")),
    # The master, first met in the layout, belongs to the master list, and the layout then to its master's layouts.
    ("a layout holding its master first as a value", layout_holding_its_master_first,
     lambda d, _: [layout.master_slide is not None for layout in d.layout_slides], ..., EVERY,
     refused_from(6, r"presentation\.LayoutSlides\.items\[\d\]", "the LayoutSlide's owner, a MasterLayoutSlideCollection, lies under it")),
    # While that layout waits, the other one goes to its master's layouts: no layout takes a list under it, which
    # would leave the owners in a loop that the walk up from the other layout's lists would never leave.
    ("a layout holding its master first as a value, another naming no owner", lambda d: layout_holding_its_master_first(d, True),
     lambda d, _: [layout.master_slide is not None for layout in d.layout_slides], ..., EVERY,
     refused_from(6, r"presentation\.LayoutSlides\.items\[\d\]", "the LayoutSlide's owner, a MasterLayoutSlideCollection, lies under it")),
    # The series goes back to its list, and then the cells of its name to their worksheet, which lay under it before.
    ("a chart series held first as a category cell's value", series_held_by_a_category_cell, lambda d, _: series_counts(d),
     ..., CHARTS, refused_from(6, ANY, "the ChartSeries's owner, a ChartDataCell, cannot own it: a ChartSeriesCollection lists it")),
    ("the sections held first as a comment author's value", sections_held_by_a_comment_author,
     lambda d, _: [[s.name, len(s.get_slides_list_of_section())] for s in d.sections], ..., EARLIER_DECKS | THIS_BUILDS,
     refused_from(6, ANY, "the SectionCollection's owner, a CommentAuthor, cannot own it: a Presentation holds it as its Sections")),
    # No damage: the rows belong to the table, the first to refer to them, and the value of the text refers to the list
    # it lies in, as a chart cell's value may; a reference holds nothing, and reads as it stands in every version.
    ("a table's rows held as a value of the text of its cells", rows_held_by_the_text_of_a_cell, table_texts, ...,
     EARLIER_DECKS | THIS_BUILDS, None),
    # The list goes home, and the portion's value refers to it.
    ("a deferred portion holding the list that lists it", deferred_portion_holding_its_list,
     lambda d, _: texts_of_portions(d), ..., EARLIER_DECKS, None),
    # The portion, whose owner the loop of default owners was broken at, gets it back once the list goes to its text
    # frame, and its value refers to that list.
    ("a deferred portion read first holding the paragraph list it lies under", deferred_portion_holding_its_paragraphs_read_first,
     lambda d, _: texts_of_portions(d), ..., EARLIER_DECKS, None),
    # The link keeps it, and its id is checked there.
    ("a slide a link targets and a section starts from, off the slide list", link_target_off_the_list,
     lambda d, _: len({s.slide_id for s in d.slides}) == len(d.slides), True, EARLIER_DECKS,
     refused_from(5, ANY, "the Slide's owner, a SlideCollection, does not hold it")),
    # Named a comment's, it stays with the link it was read in, where its id is checked, not with the section it
    # starts, which never keeps a slide of its own. Its id is mended in the fifth version too, as under every object
    # whose owner is mended: 2a4d79b saved such ids unchecked.
    ("a slide a link targets and a section starts from, off the slide list, naming a comment its owner",
     link_target_off_the_list_owned_by_a_comment, lambda d, _: len({s.slide_id for s in d.slides}) == len(d.slides), True,
     EARLIER_DECKS, None),
    # The list, met first in the paragraph's value, lies under the slide that names it its owner, which lies under the
    # paragraph: a loop of owners, refused where a loop a default owner closes is. Before, the list goes home, and the
    # paragraph's value refers to it.
    ("the slides held first as a value of a paragraph on a slide", slides_held_by_a_paragraph_on_a_slide,
     lambda d, _: [s.slide_id for s in d.slides], ..., EARLIER_DECKS | THIS_BUILDS,
     refused_from(6, ANY, "the Slide's owner, a SlideCollection, lies under it")),
    # No damage: a chart cell's value may name any object of its deck, the list it lies in and the cell itself too, and
    # refers to it; older documents keep it, as it was set.
    ("a chart cell's value naming the slide list it lies in", cell_value_naming(lambda d, _: properties(d)["Slides"]),
     lambda d, _: listing_cell(d).value == d.slides, True, THIS_BUILDS, None),
    ("a chart cell's value naming the cell itself", cell_value_naming(lambda _, cell: cell),
     lambda d, _: listing_cell(d).value == listing_cell(d), True, THIS_BUILDS, None),
    ("two sections of one id", section_ids_twice, lambda d, _: len({s.section_id for s in d.sections}) == len(d.sections), True,
     EARLIER_DECKS - {"9dd7582", "9dd7582, its ids mended"} | THIS_BUILDS,
     refused_from(5, r"presentation\.Sections\.items\[1\]\.SectionId", rf"the id {ANY} is held twice, also at '{ANY}'")),
    # A deck a value names is the deck itself: the presentation's own value of it goes, as its back-reference answers it.
    ("a presentation held as a value", presentation_as_a_value, presentations_saved, 1, EVERY,
     refused_from(6, r"presentation\.Presentation", "the Presentation lies in itself")),
    # Its objects belong where they are referred to first, as where the writer put the list.
    ("a deferred list under a table column", deferred_under_a_column, table_texts, [[["00", "01"], ["10", "11"]]],
     EARLIER_DECKS | THIS_BUILDS, None),
    ("a custom XML part its collection does not hold", custom_part_its_collection_does_not_hold,
     lambda d, _: len(d.custom_data.custom_xml_parts), 1, THIS_BUILDS,
     # 8a1629f, which did not check an owner keeping a state of its own, read it from version 4 and wrote it into 5.
     refused_from(6, r"presentation\.Odd", "the CustomXmlPart's owner, a CustomXmlPartCollection, does not hold it")),
    # An item of a list that holds what it is handed belongs to what took it and holds it, never to a tag list: the
    # label list gets it back, in every version (bf2a792 wrote it into version 6).
    ("a sensitivity label naming the tag list its owner", label_owned_by_the_tags,
     lambda d, _: [label.id for label in d.sensitivity_labels], ["label"], THIS_BUILDS, None),
    # A child of an object's own is its alone: the notes slide gets a copy of its own, which reads the same, in every
    # version (2a4d79b saved such a reference, and bf2a792 wrote it into version 6).
    ("a notes slide's shapes given as a reference to the master's", notes_shapes_the_masters, notes_and_master_shapes,
     (True, False), THIS_BUILDS | {"version 2", "9dd7582", "c2c8f66", "9dd7582, its ids mended", "c2c8f66, its ids mended",
                                   "8efe3a1", "2a4d79b", "2a4d79b, from c2c8f66's ids mended", "8a1629f"},
     None),
    # The process's value takes the node's place and holds nothing of the deck: what the node owned goes to what holds
    # it, as the owner rules place it, in every version (no rule of owners refused the node owning it).
    ("an effect's timing held as a value of a behaviour property's node", timing_held_by_a_behaviour_property, effects_read,
     ..., THIS_BUILDS, None),
    # Refused in every version: the group lies in itself; no list under it takes it first.
    ("a group held as a connector's end and listed in its own shapes", group_listed_in_its_own_shapes, None, None,
     EARLIER_DECKS, refused_from(1, rf"{ANY}\.Shapes\.items\[\d\]", "the GroupShape is held by a ShapeCollection that lies under it")),
]


def owned_by(kind_owned, kind_owner, under_a_twin=False):
    """A change: the last node of type `kind_owned` names as its owner the first node of type `kind_owner` (of the
    twin boxes' nodes, `under_a_twin`: on the first slide), which does not hold it."""
    def change(document):
        owners = [n for b in (twins(document, "AutoShape", "TextFrame") if under_a_twin else [document])
                  for n in document_nodes(b) if kind(n) == kind_owner]
        nodes_of(document, kind_owned)[-1]["owner"] = id_of(document, owners[0])
    return change


OWN_CHILD_HELD_TWICE = ("an own child two objects hold (a text frame, a paragraph or portion list, a slide's shapes, "
                       "timeline or notes manager, a notes slide), its reference before or after its node, or its node "
                       "naming the other holder")

SETTING_HELD_BY_ANOTHER = "a setting one object holds and another owns (a link, a font, a format, a timing)"
SETTING_LET_GO = ("a setting whose node lies under a holder that holds it, naming an object that may hold it but holds it "
                  "no longer (a link, a font, a format, a timing)")
BEHAVIOURS_LET_GO = "a behaviour list naming its owner an effect that let it go"
SETTINGS = [("AutoShape", "HyperlinkClick"), ("PortionFormat", "LatinFont"), ("Paragraph", "EndParagraphPortionFormat"),
            ("Effect", "Timing"), ("SetEffect", "To")]

# The damage a build that landed read unmended and wrote back in its own version, each row over a twin deck
# (twin_deck_bytes) as this build writes it and relabelled as versions 5 and 4, each mended in every version: (the
# damage, which case of it, the change). Each opens and reads as the twin deck does, gives every holder a child of its
# own, saves into what opens and reads the same, and still does once its first slide is removed and once every slide
# is cloned into a new deck.
TWIN_DAMAGE = [
    # Its holder keeps it, the other gets a copy, whatever the order and whichever holder the node names. (Not where
    # the slide's effects would then refer to its shapes before their nodes, which a writer writes where it meets them
    # first, naming their owner: a slide's shapes given before their node, a timeline moved before the shapes.)
    *((OWN_CHILD_HELD_TWICE, f"{holder}.{prop}, the reference {placing}", own_child_held_twice(holder, prop, placing))
      for holder, prop, _ in OWN_CHILDREN for placing in ("after", "before", "moved")
      if (prop, placing) not in {("Shapes", "before"), ("Timeline", "moved")}),
    # The node lies under one holder and names the other, which holds a child of its own there: each keeps its own, in
    # every version (6f9a261 wrote such nodes into version 6). A notes slide, which its manager has only sometimes, is
    # no child of its alone.
    *((OWN_CHILD_HELD_TWICE, f"{holder}.{prop}, its node naming the other holder", own_child_naming_the_other_holder(holder, prop))
      for holder, prop, _ in OWN_CHILDREN if prop != "NotesSlide"),
    # The list goes to the fonts manager and the behaviours to their effect, which hold them, so that no removal of
    # the portion's or the style's slide leaves them owned outside the deck (bf2a792 wrote both into version 6).
    ("a font substitution rule list naming a portion its owner", None, owned_by("FontSubstRuleCollection", "Portion", True)),
    ("a behaviour list naming a shape style its owner", None, owned_by("BehaviorCollection", "ShapeStyle", True)),
    # The effect that holds it: the one its node names let it go (6d16b58 wrote such lists into version 6).
    *((BEHAVIOURS_LET_GO, placing, behaviours_let_go(placing)) for placing in ("the owner first", "the owner after")),
    # Each holder gets a copy of its own, which keeps what it reads when the other goes (every landed build wrote a
    # value a holder was handed from another as a reference to the giver's).
    *((SETTING_HELD_BY_ANOTHER, f"{holder}.{prop}, {placing}", setting_held_by_another(holder, prop, placing))
      for holder, prop in SETTINGS for placing in ("a reference", "named", "the reference before its node")),
    (SETTING_HELD_BY_ANOTHER, "Paragraph.EndParagraphPortionFormat, the other box's portion format, the reference before "
     "its node", end_format_referring_to_a_portion_format),
    # The owner keeps it under the property that holds it first, and the other gets a copy (6d16b58 wrote a box's link
    # given as its mouse-over link so).
    *((SETTING_HELD_BY_ANOTHER,
       f"AutoShape.HyperlinkClick, its own, as its HyperlinkMouseOver, the reference {placing}",
       own_setting_held_twice("AutoShape", "HyperlinkClick", "HyperlinkMouseOver", placing))
      for placing in ("after its node", "before its node")),
    # A member that takes any value keeps a setting as a property of a setting kind does, alone or in a list of values:
    # a63965c wrote a value given from another slide as a reference to the giver's node, or as a node under the holder
    # naming the giver. (Before the node, the value belongs to what its node lies in, a portion its own format too.)
    *((SETTING_HELD_BY_ANOTHER, f"SetEffect.To{', in a list' if listed else ''}, the other box's {value}, {placing}",
       value_given_by_the_other_box(value, placing, listed))
      for value in ("font", "format") for placing in VALUE_PLACINGS[:3] for listed in (False, True)),
    # The holder keeps it as its own, in every version (6d16b58 wrote a link a box handed on and let go so).
    *((SETTING_LET_GO, f"{holder}.{prop}", setting_let_go(holder, prop)) for holder, prop in SETTINGS),
    (SETTING_LET_GO, "AutoShape.HyperlinkClick, its node under the first box's portion format",
     setting_let_go("AutoShape", "HyperlinkClick", under="HyperlinkClick")),
    # a63965c wrote a font a set effect was given, whose giver replaced it since, so.
    *((SETTING_LET_GO, f"SetEffect.To{', in a list' if listed else ''}, the other box's font, {VALUE_PLACINGS[3]}",
       value_given_by_the_other_box("font", VALUE_PLACINGS[3], listed)) for listed in (False, True)),
]


# The damage builds that landed wrote into their own version of a value given to a member that takes any value, each
# row over the documents those builds wrote (fixtures/written_by_<build>, written by fixtures/views_given.py): (the
# damage, the builds, the cases whose deck holds it). Before an effective view held copies of what its format owns,
# and a series group kept its series collection, 88bdfad and 85394e4 wrote a view holding its format's font, or a theme
# view its schemes' views owned by the schemes, and a series collection naming a group that does not hold it. Each opens
# and reads every value as its kind, showing what it showed when it was given, whatever its format holds since; its
# writer's reading, where it opened the document again (85394e4, a portion format's view whose format took another
# font since); and saves and reopens the same, and after edits.
VIEWS_WRITTEN_BY = ("88bdfad", "85394e4")
WRITTEN_DAMAGE = [
    ("an effective view holding what its format owns (a font, a scheme's view), given to a member typed object",
     VIEWS_WRITTEN_BY, [case for case, given in views_given.CASES.items() if any(k != "series-collection" for _, k in given)]),
    ("a series group's series collection the group does not hold, given to a member typed object",
     VIEWS_WRITTEN_BY, [case for case, given in views_given.CASES.items() if any(k == "series-collection" for _, k in given)]),
]

# Documents builds that landed saved from damaged older documents they opened mended, or read unmended and wrote back
# in their own version, and opened again themselves: the earlier builds' documents and this build's, damaged as the
# rows above and TWIN_DAMAGE damage them, run through the builds of 2a4d79b and 8a1629f (version 5) and bf2a792
# (version 6), each kept where its save still held damage (fixtures/resaved_by_<build>, named after the damage and the
# document it was made from), and a deck c2c8f66 wrote after a run of edits, as 2a4d79b saved it
# (fixtures/earlier_builds). Each opens, reads what its writer read of it (its .expected.json), saves and reopens the
# same, ids included, and still does once its first slide is removed and once every slide is cloned into a new deck.
# Where the mend reads back what its writer had lost, the row names the paths of the walk that differ. The saves of
# 6f9a261 (version 6), which it could not open again, are of documents whose own child two objects held, the reference
# before its node or the node moved (resaved_by_2a4d79b, and TWIN_DAMAGE's as versions 4 and 5,
# resaved_by_6f9a261/originals), one for each kind of child and placing: 6f9a261 gave one holder a copy and wrote the
# child under the other, naming the first its owner; their .expected.json holds what 6f9a261 read of the document it
# opened.
RESAVED = {
    **{str(path.relative_to(FIXTURES)): () for path in sorted(FIXTURES.glob("resaved_by_*/*.json"))
       if not path.name.endswith(".expected.json")},
    # Mended as in the older versions: the object keeps the owner it was read in, or the one its kind gives.
    "earlier_builds/version5-from-version4-linked-slide-outside.json": (),
    # The paragraphs go to their text frame, which lies under them only while the link keeps the format under it: the
    # link goes back to the box it was read in first. Before, the paragraphs kept the slide, and the save was refused.
    "resaved_by_2a4d79b/paragraphs-owned-by-a-slide-under-a-link-owned-under-itself.json": (),
    # The ids under an object whose owner is mended are mended too, as in the older versions: 2a4d79b never checked them.
    # Its layout, which 2a4d79b read without a master, is its master's again.
    "resaved_by_2a4d79b/layout-id-of-version-3.json": (".layouts[4].master",),
    # Layouts 2a4d79b read without their master, which the mend gives back to their master's layouts.
    "resaved_by_2a4d79b/layout-holding-its-master-first-as-a-value-another-naming-no-owner-from-version1-deck.json":
        (".layouts[1].master",),
    "resaved_by_2a4d79b/layout-holding-its-master-first-as-a-value-from-version2-deck.json":
        tuple(f".layouts[{k}].master" for k in range(5)),
    "resaved_by_2a4d79b/layout-in-the-presentation-s-layouts-naming-no-owner-from-version1-deck.json": (".layouts[0].master",),
}


def differences(walk, expected, at=""):
    """The paths at which `walk` reads otherwise than `expected`, field by field, None included."""
    if isinstance(walk, dict) and isinstance(expected, dict):
        return [d for k in sorted(set(walk) | set(expected), key=str)
                for d in differences(walk.get(k, "(absent)"), expected.get(k, "(absent)"), f"{at}.{k}")]
    if isinstance(walk, list) and isinstance(expected, list) and len(walk) == len(expected):
        return [d for k, (w, e) in enumerate(zip(walk, expected)) for d in differences(w, e, f"{at}[{k}]")]
    return [] if walk == expected else [at]


def a63965c_holders(name):
    """What the holders of the document fixtures/written_by_a63965c keeps under `name` read: a case's
    (values_given.CASES), or the shared document's."""
    if name not in values_given.CASES:
        return values_given.shared_holders_read
    place, _, _, holders = values_given.CASES[name]
    return lambda deck: values_given.holders_read(deck, place, holders)


def edit_the_giver(deck):
    """Edits the settings of the giver of a deck fixtures/values_given.py describes that can be edited: its colour and,
    where it has one, its end-of-paragraph format. (A font cannot be edited.)"""
    giver = values_given.giver(deck)
    giver.fill_format.solid_fill_color.r = 200
    end = giver.text_frame.paragraphs[0].end_paragraph_portion_format
    if end is not None:
        end.font_height = 99


def original_of(save):
    """The document 6f9a261 opened and saved as `save` (fixtures/resaved_by_6f9a261): kept beside it among its originals, or
    one of the fixtures 2a4d79b saved."""
    return next(o for o in (save.parent / "originals" / save.name, FIXTURES / "resaved_by_2a4d79b" / save.name) if o.exists())


def own_children(deck):
    """The children of their own alone of the masters, layouts, slides and notes slides and of their boxes and table
    cells, in order: shape lists, a slide's timeline and notes manager, text frames, paragraph and portion lists."""
    slides = [*deck.masters, *deck.layout_slides, *deck.slides]
    slides += [n for n in (s.notes_slide_manager.notes_slide for s in deck.slides) if n is not None]
    children = []
    for slide in slides:
        children.append(slide.shapes)
        if isinstance(slide, p.Slide):
            children += [slide.timeline, slide.notes_slide_manager]
        frames = []
        for shape in walked_shapes(slide.shapes):
            if isinstance(shape, p.AutoShape):
                frames.append(shape.text_frame)
            elif isinstance(shape, p.Table):
                frames += [c.text_frame for row in shape.rows for c in row]
        for frame in frames:
            children += [frame, frame.paragraphs, *(para.portions for para in frame.paragraphs)]
    return children


def reading(deck):
    """What a user reads of a deck, ids aside: the walk of the earlier builds' decks, each slide's effects and the charts'
    series."""
    return json.loads(json.dumps([earlier_decks.walk(deck), effects_read(deck, None), series_counts(deck)]))


class DamagedDocumentTest(unittest.TestCase):
    def test_what_6f9a261_saved_from_a_child_two_objects_hold_reads_as_the_document_it_opened(self):
        # Each holder keeps a child of its own: this build reads from the save what it reads from the document 6f9a261
        # opened, ids aside, and no object holds another's.
        saves = sorted(d for d in (FIXTURES / "resaved_by_6f9a261").glob("*.json") if not d.name.endswith(".expected.json"))
        for save in saves:
            with self.subTest(save.name):
                deck = p.Presentation(io.BytesIO(save.read_bytes()))
                self.assertEqual(reading(deck), reading(p.Presentation(io.BytesIO(original_of(save).read_bytes()))))
                self.assertEqual(repeats(own_children(deck)), 0)

    def test_what_6d16b58_wrote_after_a_box_handed_its_link_on_and_let_its_own_go_reads_as_it_read(self):
        # The link lies under the box or portion format it was handed on to, naming the box that let it go: the holder
        # keeps it as its own, and reads what it read before the save, and what the holder of that case built by this
        # build reads, after a save and reopen and once the giver's slide is gone. One save for each way of letting go
        # and kind of holder (fixtures/links_let_go.py). The one of the box given a link made in Python that the giver
        # set to None is, byte for byte, the file a user of 6d16b58 kept of that case.
        folder = FIXTURES / "written_by_6d16b58"
        saves = sorted(d for d in folder.glob("hyperlink-*.json") if not d.name.endswith(".expected.json"))
        for save in saves:
            prop, _, _, kind = links_let_go.CASES[save.stem]
            expected = json.loads(save.with_suffix(".expected.json").read_text())

            def held(deck):
                return links_let_go.link_of(links_let_go.holder_of(deck, kind), prop)

            with self.subTest(save.stem):
                deck = p.Presentation(io.BytesIO(save.read_bytes()))
                self.assertEqual((json.loads(json.dumps(earlier_decks.walk(deck))), held(deck)),
                                 (expected["walk"], expected["holder"]))
                self.assertEqual(held(deck), held(links_let_go.built(*links_let_go.CASES[save.stem])))
                again = p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX)))
                self.assertEqual((held(again), read_back(again)), (expected["holder"], read_back(deck)))
                saves_after_edits(self, deck)
                deck.slides[0].remove()  # the giver's
                alone = p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX)))
                self.assertEqual((held(deck), held(alone)), (expected["holder"], expected["holder"]))

    def test_what_d1bbfee_and_cbd987f_wrote_of_a_project_rebuilt_from_the_references_it_replaced_opens_with_them_its_own(self):
        # d1bbfee and cbd987f took the references themselves into the new project, and wrote each under the new
        # project's list naming the replaced project's list, which the document does not hold
        # (fixtures/vba_references_taken.py; each refused the file). The list that holds them owns them: the deck reads
        # what its writer read, and what the same steps read here; it saves, and saves the same bytes again; and it
        # saves after edits.
        for writer in REFERENCES_TAKEN_BY:
            save = FIXTURES / f"written_by_{writer}" / f"{vba_references_taken.NAME}.json"
            expected = json.loads(save.with_suffix(".expected.json").read_text())
            deck = p.Presentation(io.BytesIO(save.read_bytes()))
            with self.subTest("reads what its writer read", writer=writer):
                self.assertEqual((json.loads(json.dumps(earlier_decks.walk(deck))), vba_references_taken.references(deck)),
                                 (expected["walk"], expected["references"]))
            with self.subTest("reads what the same steps read here", writer=writer):
                self.assertEqual(vba_references_taken.references(deck),
                                 vba_references_taken.references(vba_references_taken.taken()))
            with self.subTest("saves the same bytes again", writer=writer):
                data = saved_bytes(deck, SaveFormat.PPTX)
                self.assertEqual(saved_bytes(p.Presentation(io.BytesIO(data)), SaveFormat.PPTX), data)
            with self.subTest(writer=writer):
                saves_after_edits(self, deck)

    def test_what_d1bbfee_and_cbd987f_wrote_changed_to_what_no_writer_wrote_is_refused(self):
        # The list that holds a reference naming no owner owns it, as a named owner: one that lies under the reference
        # (the list naming the reference its owner, a loop) or the reference itself is refused, as no landed writer
        # wrote either.
        place = r" at 'presentation\.VbaProject\.References\.items\[0\]': "
        rows = {
            "the list naming its reference its owner": (
                lambda refs: refs.update(owner=refs["items"][0]["id"]),
                place + r"the VbaReferenceOleTypeLib's owner, a VbaReferenceCollection, lies under it\.$"),
            "the reference naming itself its owner": (
                lambda refs: refs["items"][0].update(owner=refs["items"][0]["id"]),
                place + r"the VbaReferenceOleTypeLib names itself as its owner\.$"),
        }
        for writer in REFERENCES_TAKEN_BY:
            save = FIXTURES / f"written_by_{writer}" / f"{vba_references_taken.NAME}.json"
            for row, (change, message) in rows.items():
                with self.subTest(row, writer=writer):
                    document = json.loads(save.read_bytes())
                    change(document["presentation"]["properties"]["VbaProject"]["properties"]["References"])
                    with self.assertRaisesRegex(RuntimeError, CORRUPT + message):
                        p.Presentation(io.BytesIO(json.dumps(document).encode()))

    def test_what_a63965c_wrote_of_a_value_given_across_slides_is_the_holders_own(self):
        # a63965c kept a colour, a font or a portion format that a member taking any value was given from another slide
        # as the giver's, and wrote it as a node under the holder naming the giver, as a reference to another holder's
        # node, or as a node naming a giver that had replaced it since: one save for each place and way
        # (fixtures/values_given.py), and, byte for byte, the shared document of all three ways. Each holder reads what
        # a63965c read, is reached by no edit of the giver, and keeps its value once the giver's slide is gone, live and
        # after a save and reopen; this build's save writes each holder's own node, and the deck saves after edits.
        folder = FIXTURES / "written_by_a63965c"
        for save in sorted(d for d in folder.glob("*.json") if not d.name.endswith(".expected.json")):
            expected = json.loads(save.with_suffix(".expected.json").read_text())
            held = a63965c_holders(save.stem)
            with self.subTest(save.stem):
                deck = p.Presentation(io.BytesIO(save.read_bytes()))
                self.assertEqual((json.loads(json.dumps(earlier_decks.walk(deck))), held(deck)),
                                 (expected["walk"], expected["holders"]))
                edit_the_giver(deck)
                self.assertEqual(held(deck), expected["holders"])
                self.assertEqual(values_given.ways(json.loads(saved_bytes(deck, SaveFormat.PPTX))), [])
                saves_after_edits(self, deck)
                deck.slides[1].remove()  # the giver's
                alone = p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX)))
                self.assertEqual((held(deck), held(alone)), (expected["holders"], expected["holders"]))

    def test_a_view_or_a_series_collection_a_landed_build_wrote_as_a_value_reads_as_it_was_given(self):
        # Each holder reads its value as its kind, showing what it showed when it was given, also once the giver's
        # format and the master's theme took other fonts, and a series collection is its group's series, one list
        # however many times it was given; the deck reads as its writer read it where it opened it again,
        # writes every object where it is held, saves and reopens the same and saves after edits, and the holders of
        # its slides cloned into a new deck read the same.
        for damage, builds, cases in WRITTEN_DAMAGE:
            for build, case in ((build, case) for build in builds for case in cases):
                save = FIXTURES / f"written_by_{build}" / f"{case}.json"
                expected = json.loads(save.with_suffix(".expected.json").read_text())
                with self.subTest(damage, build=build, case=case):
                    deck = p.Presentation(io.BytesIO(save.read_bytes()))
                    self.assertEqual(views_given.holders_read(deck, case), expected["given"])
                    series = views_given.chart(deck).chart_data.series_groups[0].series
                    self.assertEqual([value() for kind, value in views_given.held(deck, case) if kind == "series-collection"],
                                     [series] * sum(1 for kind, _ in views_given.held(deck, case) if kind == "series-collection"))
                    if "opened" in expected["reopened"]:
                        self.assertEqual(json.loads(json.dumps(earlier_decks.walk(deck))), expected["reopened"]["walk"])
                    self.assertEqual(misplaced_owners(saved_bytes(deck, SaveFormat.PPTX)), [])
                    again = p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX)))
                    self.assertEqual((views_given.holders_read(again, case), read_back(again)),
                                     (expected["given"], read_back(deck)))
                    saves_after_edits(self, deck)
                    clones = p.Presentation()
                    for slide in deck.slides:
                        clones.slides.add_clone(slide)
                    clones.slides[0].remove()
                    cloned = p.Presentation(io.BytesIO(saved_bytes(clones, SaveFormat.PPTX)))
                    self.assertEqual([views_given.holders_read(d, case) for d in (clones, cloned)], [expected["given"]] * 2)
                    views_given.portion_format(deck).latin_font = p.FontData("Times")
                    deck.master_theme.font_scheme.minor.latin_font = p.FontData("Minor")
                    deck.master_theme.font_scheme.major.latin_font = p.FontData("Major")
                    edited = p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX)))
                    self.assertEqual([views_given.holders_read(d, case) for d in (deck, edited)], [expected["given"]] * 2)

    def test_a_part_of_the_document_and_a_shared_list_a_member_typed_object_holds_are_read_as_they_are_held(self):
        # The reader keeps as copies only what the store keeps so: a set effect's `to` given another slide's box in a
        # list beside that box's colour refers to the box and holds its own colour, and another's given that box's
        # effect's behaviour list holds that list by the rule of lists (written as a node under the set effect naming
        # the effect its owner, the set effect being met first), in every version. Once the box's slide goes, the box
        # goes from the list and the colour stays; the list, one with the effect's while that is there, stays.
        A = p.animation
        deck = p.Presentation()
        deck.slides.add_empty_slide(deck.layout_slides[0])
        holder = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10)
        effect = deck.slides[0].timeline.main_sequence.add_effect(holder, A.EffectType.FADE, A.EffectSubtype.NONE,
                                                                  A.EffectTriggerType.ON_CLICK)
        for _ in range(2):
            effect.behaviors.add(A.SetEffect())
        giver = deck.slides[1].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10)
        giver.name = "giver"
        giver.fill_format.fill_type = p.FillType.SOLID
        giver.fill_format.solid_fill_color.r = 123
        given = deck.slides[1].timeline.main_sequence.add_effect(giver, A.EffectType.FLY, A.EffectSubtype.NONE,
                                                                 A.EffectTriggerType.ON_CLICK)
        given.behaviors.add(A.BehaviorFactory().create_rotation_effect())
        sets = values_given.set_effects(deck)
        sets[0].to = [giver, giver.fill_format.solid_fill_color]
        sets[1].to = given.behaviors
        document = json.loads(saved_bytes(deck, SaveFormat.PPTX))
        for version in (6, 5, 4):
            with self.subTest(version=version):
                document["version"] = version
                read = p.Presentation(io.BytesIO(json.dumps(document).encode()))
                listed, behaviours = (s.to for s in values_given.set_effects(read))
                self.assertEqual(listed[0], values_given.giver(read))
                self.assertEqual(behaviours, read.slides[1].timeline.main_sequence[0].behaviors)
                behaviours.add(A.BehaviorFactory().create_rotation_effect())
                self.assertEqual(read.slides[1].timeline.main_sequence[0].behaviors.count, 2)
                read.slides[1].remove()
                for each in (read, p.Presentation(io.BytesIO(saved_bytes(read, SaveFormat.PPTX)))):
                    listed, behaviours = (s.to for s in values_given.set_effects(each))
                    self.assertEqual(([values_given.shown(v) for v in listed], behaviours.count), ([["colour", 123]], 2))

    def test_what_landed_builds_saved_from_damaged_documents_opens_as_they_read_it_and_saves_after_edits(self):
        for path, mended in RESAVED.items():
            with self.subTest(path):
                document = FIXTURES / path
                expected = json.loads(document.with_suffix(".expected.json").read_text())
                data = document.read_bytes()
                deck = p.Presentation(io.BytesIO(data))
                walk = json.loads(json.dumps(earlier_decks.walk(deck)))
                self.assertEqual(differences(walk, expected["walk"]), list(mended))
                ids = [s.slide_id for s in [*deck.slides, *deck.masters, *deck.layout_slides]]
                self.assertEqual(len(set(ids)), len(ids))
                again = p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX)))
                self.assertEqual(read_back(again), read_back(deck))
                saves_after_edits(self, deck)

    def test_each_kind_of_damage_is_refused_naming_what_and_where(self):
        data = signed_deck_bytes()
        intact = p.Presentation(io.BytesIO(data))
        self.assertTrue(intact.digital_signatures[0].is_valid)
        for damage, change, message in DAMAGE:
            with self.subTest(damage):
                document = json.loads(data)
                change(document)
                with self.assertRaisesRegex(RuntimeError, CORRUPT + message):
                    p.Presentation(io.BytesIO(json.dumps(document).encode()))

    def test_what_an_earlier_writer_may_have_left_opens_mended_before_the_version_that_refuses_it(self):
        # The rules an earlier writer could break hold from the version that refuses each; an older document opens
        # mended, each row over the documents it names: those the earlier builds wrote, and this build's own, as it is
        # and relabelled as an earlier version. Whatever opens saves into a document that opens and reads the same, ids
        # included; whatever is refused is refused naming what and where.
        documents = {name: without_lone_surrogates(data) for name, data in EARLIER_DOCUMENTS.items()}
        for name, version in AS_VERSION.items():
            current = json.loads(signed_deck_bytes())
            current.update(version=version, signed=False)
            current.pop("signatures")
            documents[name] = json.dumps(current).encode()
        for damage, change, outcome, expected, runs_on, (refused, message) in (
                (*row[:5], row[5] or (None, None)) for row in EARLIER_DAMAGE):
            changed = set()
            for source, data in documents.items():
                document = json.loads(data)
                try:
                    named = change(document)
                except (StopIteration, KeyError, IndexError):
                    continue  # the document holds nothing of the kind
                changed.add(source)
                with self.subTest(damage, document=source):
                    spoilt = json.dumps(document).encode()
                    if refused is not None and document["version"] >= refused:
                        with self.assertRaisesRegex(RuntimeError, CORRUPT + message):
                            p.Presentation(io.BytesIO(spoilt))
                        continue
                    deck = p.Presentation(io.BytesIO(spoilt))
                    wanted = outcome(p.Presentation(io.BytesIO(data)), named) if expected is ... else expected
                    self.assertEqual(outcome(deck, named), wanted)
                    again = p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX)))
                    self.assertEqual((read_back(again), outcome(again, named)), (read_back(deck), wanted))
                    saves_after_edits(self, deck)
            with self.subTest(damage, runs_on=sorted(runs_on)):
                self.assertEqual(changed, runs_on)

    def test_what_a_landed_build_wrote_unmended_opens_mended_and_saves_after_edits(self):
        intact = twin_deck_bytes()
        alike = twin_reading(p.Presentation(io.BytesIO(intact)))
        documents = {}
        for version in (6, 5, 4):
            document = json.loads(intact)
            document.update(version=version, signed=False)
            documents[version] = json.dumps(document)
        for damage, case, change in TWIN_DAMAGE:
            for version, data in documents.items():
                with self.subTest(damage, case=case, version=version):
                    document = json.loads(data)
                    read = change(document) or json.loads(data)  # the document as it reads, where a change says
                    spoilt = json.dumps(document).encode()
                    deck = p.Presentation(io.BytesIO(spoilt))
                    self.assertEqual(twin_reading(deck), alike)
                    for _, _, child in OWN_CHILDREN:
                        first, second = (child(s) for s in deck.slides)
                        self.assertNotEqual(first, second)
                    settings = [twin_settings(s) for s in p.Presentation(io.BytesIO(json.dumps(read).encode())).slides]
                    self.assertEqual([twin_settings(s) for s in deck.slides], settings)
                    held_apart = (SETTING_HELD_BY_ANOTHER, SETTING_LET_GO, BEHAVIOURS_LET_GO)
                    for gone in range(2) if damage in held_apart else ():
                        # Each keeps what it reads when the other goes, in the deck as read and in its save.
                        lone = p.Presentation(io.BytesIO(spoilt))
                        lone.slides[gone].remove()
                        alone = p.Presentation(io.BytesIO(saved_bytes(lone, SaveFormat.PPTX)))
                        self.assertEqual([twin_settings(d.slides[0]) for d in (lone, alone)], [settings[1 - gone]] * 2)
                    # An edit through one place that holds a link reaches no other.
                    self.assertEqual(*twin_links_edited(p.Presentation(io.BytesIO(spoilt))))
                    self.assertEqual(misplaced_owners(saved_bytes(deck, SaveFormat.PPTX)), [])
                    again = p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX)))
                    self.assertEqual((twin_reading(again), read_back(again)), (alike, read_back(deck)))
                    saves_after_edits(self, deck)

    def test_a_refusal_of_a_setting_referred_to_before_its_node_names_the_object_its_node_lies_in(self):
        # The first twin box's paragraph refers to the second's end-of-paragraph format before its node, which the
        # second's paragraph holds: that paragraph owns it and the first keeps a copy. The second box's first portion
        # holds it too, as its own format, which a paragraph cannot own: refused from the version whose writers name
        # every owner, naming the paragraph its node lies in (on the second slide), not the one that referred to it
        # first; mended before.
        for version in (6, 5, 4):
            with self.subTest(version=version):
                document = json.loads(twin_deck_bytes())
                document.update(version=version, signed=False)
                first, second = twins(document, "Paragraph", "EndParagraphPortionFormat")
                end = {"ref": id_of(document, second["properties"]["EndParagraphPortionFormat"])}
                first["properties"]["EndParagraphPortionFormat"] = end
                second["properties"]["Portions"]["items"][0]["properties"]["PortionFormat"] = dict(end)
                data = json.dumps(document).encode()
                if version == 6:
                    with self.assertRaisesRegex(RuntimeError, CORRUPT + r" at 'presentation\.Slides\.items\[1\][^']*\.Paragraphs\.items\[0\]"
                                                              r"\.EndParagraphPortionFormat': the PortionFormat's owner, a Paragraph, "
                                                              r"cannot own it: a Portion holds it as its PortionFormat\.$"):
                        p.Presentation(io.BytesIO(data))
                    continue
                deck = p.Presentation(io.BytesIO(data))
                self.assertEqual([twin_settings(s)[3] for s in deck.slides], [(33, None), (33, None)])
                again = p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX)))
                self.assertEqual(read_back(again), read_back(deck))

    def test_the_mends_stop_after_the_rounds_that_may_move(self):
        # A layout whose master's node a value of the layout holds first takes its master's list in the second round
        # that moves: with a cap of two rounds that move it opens; with a cap of one it is refused, naming the layout.
        document = json.loads(signed_deck_bytes())
        document.update(version=5, signed=False)
        document.pop("signatures")
        layout_holding_its_master_first(document)
        code = ("import io, sys, ostrel.pagora as p\n"
                "try:\n    p.Presentation(io.BytesIO(open(sys.argv[-1], 'rb').read()))\n"
                "    print('opens')\nexcept RuntimeError as error:\n    print(error)\n")
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / "deck.json"
            path.write_text(json.dumps(document))
            for cap, outcome in ((2, "^opens$"), (1, CORRUPT + rf" at '{ANY}LayoutSlides\.items\[\d\]': the LayoutSlide's owner "
                                                         r"is still moving after 1 rounds of mends: its objects are owned in a loop\.$")):
                with self.subTest(cap=cap):
                    run = subprocess.run([sys.executable, "-c", code, str(path)], capture_output=True, text=True, timeout=300,
                                         env=child_env(OSTREL_TEST_STANDIN_MENDING_ROUNDS=cap))
                    self.assertRegex(run.stdout.strip(), outcome, run.stderr)

    def test_a_mathematical_text_given_another_portions_format_keeps_a_copy_of_its_own(self):
        # A format is a portion's alone: the text stores a copy of the one handed over, which reads the values it was
        # given whatever becomes of the box, in every order and placing, and the deck saves into a document that opens
        # and reads the same.
        M = p.mathtext
        orders = {"the box first, on the formula's slide": (True, 0), "the formula first, the box on its slide": (False, 0),
                  "the box first, on another slide": (True, 1), "the formula first, the box on another slide": (False, 1)}
        for order, (box_first, box_slide) in orders.items():
            for removed in (None, "the box", "the box's slide")[:3 if box_slide else 2]:
                with self.subTest(order, removed=removed):
                    deck = p.Presentation()
                    deck.slides.add_empty_slide(deck.layout_slides[0])

                    def add_box():
                        box = deck.slides[box_slide].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 1, 1, 10, 10)
                        box.text_frame.text = "box"
                        box.text_frame.paragraphs[0].portions[0].portion_format.font_height = 31
                        return box

                    box = add_box() if box_first else None
                    math = deck.slides[0].shapes.add_math_shape(0, 0, 50, 50).text_frame.paragraphs[0].portions[0].math_paragraph
                    box = box or add_box()
                    given = box.text_frame.paragraphs[0].portions[0].portion_format
                    text = M.MathematicalText("y", given)
                    math.add(M.MathBlock(text))
                    self.assertNotEqual(text.format, given)
                    self.assertEqual(text.format.font_height, 31)
                    if removed == "the box":
                        deck.slides[box_slide].shapes.remove(box)
                    elif removed == "the box's slide":
                        deck.slides[box_slide].remove()
                    self.assertEqual(text.format.font_height, 31)
                    again = p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX)))
                    self.assertEqual(read_back(again), read_back(deck))
                    formats = [element.format.font_height for shape in again.slides[0].shapes if isinstance(shape, p.AutoShape)
                               for para in shape.text_frame.paragraphs for q in para.portions
                               if getattr(q, "math_paragraph", None) is not None for b in q.math_paragraph for element in b]
                    self.assertEqual(formats, [31])

    def test_an_item_two_shared_lists_hold_names_an_owner_that_does_not_hold_it(self):
        # The reader notes every list that holds what it is handed which holds an item: a text two blocks list, whose
        # node names the second slide's math portion its owner, goes to the first block that lists it, as a label owned
        # by the tag list goes to the label list, in every version; so once the portion's slide goes, the deck still
        # saves into a document that opens, with the text in the first block.
        deck = p.Presentation()
        deck.slides.add_empty_slide(deck.layout_slides[0])
        text = p.mathtext.MathematicalText("e")
        first, second = p.mathtext.MathBlock(text), p.mathtext.MathBlock(p.mathtext.MathematicalText("o"))
        for slide, block in zip(deck.slides, (first, second)):
            slide.shapes.add_math_shape(0, 0, 50, 50).text_frame.paragraphs[0].portions[0].math_paragraph.add(block)
        second.add(text)
        document = json.loads(saved_bytes(deck, SaveFormat.PPTX))
        self.assertEqual(document["version"], 6)
        portions = [n for n in document_nodes(document) if n["type"] == "MathText.MathPortion"]
        first_node(document, "MathText.MathematicalText")["owner"] = portions[1]["id"]
        for version in (6, 5):
            with self.subTest(version=version):
                document["version"] = version
                opened = p.Presentation(io.BytesIO(json.dumps(document).encode()))
                opened.slides[1].remove()
                again = p.Presentation(io.BytesIO(saved_bytes(opened, SaveFormat.PPTX)))
                formula = again.slides[0].shapes[-1].text_frame.paragraphs[0].portions[0].math_paragraph
                self.assertEqual([element.value for element in formula[0]], ["e"])

    def test_a_child_of_an_objects_own_naming_what_it_lies_in_is_refused_and_dropped_before_that(self):
        # A fraction's numerator naming the block the fraction lies in holds that block: a formula that holds itself,
        # refused from the version whose writer names every owner; an older document's numerator is dropped, and reads as
        # an unset one does.
        deck = p.Presentation()
        formula = deck.slides[0].shapes.add_math_shape(0, 0, 50, 50).text_frame.paragraphs[0].portions[0].math_paragraph
        formula.add(p.mathtext.MathBlock(p.mathtext.MathFraction(p.mathtext.MathBlock(p.mathtext.MathematicalText("x")),
                                                                 p.mathtext.MathBlock(p.mathtext.MathematicalText("y")))))
        document = json.loads(saved_bytes(deck, SaveFormat.PPTX))
        block, fraction = first_node(document, "MathText.MathBlock"), first_node(document, "MathText.MathFraction")
        fraction["properties"]["Numerator"] = {"ref": block["id"]}
        for version in (6, 5, 4):
            with self.subTest(version=version):
                document["version"] = version
                data = json.dumps(document).encode()
                if version == 6:
                    with self.assertRaisesRegex(RuntimeError, CORRUPT + r" at '[^']*\.Numerator': the MathBlock is held by a MathFraction that lies under it\.$"):
                        p.Presentation(io.BytesIO(data))
                    continue
                opened = p.Presentation(io.BytesIO(data))
                read = opened.slides[0].shapes[-1].text_frame.paragraphs[0].portions[0].math_paragraph[0][0]
                self.assertEqual((read.numerator, read.denominator[0].value), (None, "y"))
                again = p.Presentation(io.BytesIO(saved_bytes(opened, SaveFormat.PPTX)))
                self.assertEqual(read_back(again), read_back(opened))

    def test_a_list_that_lists_itself_is_refused_naming_where(self):
        # A value may name its own object (a chart cell itself); a list that lists itself would lie in itself.
        deck = p.Presentation()
        formula = deck.slides[0].shapes.add_math_shape(0, 0, 50, 50).text_frame.paragraphs[0].portions[0].math_paragraph
        formula.add(p.mathtext.MathBlock(p.mathtext.MathematicalText("x")))
        document = json.loads(saved_bytes(deck, SaveFormat.PPTX))
        block = first_node(document, "MathText.MathBlock")
        block["items"].append({"ref": block["id"]})
        with self.assertRaisesRegex(RuntimeError, CORRUPT + r" at 'presentation\.Slides\.items\[0\][^']*\.MathParagraph\.items\[0\]"
                                                  r"\.items\[1\]': the MathBlock refers to itself\.$"):
            p.Presentation(io.BytesIO(json.dumps(document).encode()))

    def test_the_stand_ins_readme_lists_each_row_with_the_version_that_refuses_it(self):
        # Its table of earlier damage names the rows above, in order, each with the version its row refuses it from.
        # What a mend does is said once for each kind, by the Damage summaries in Library/Documents/EarlierDamage.cs:
        # the table's last column is prose about the row and no test reads it.
        readme = (pathlib.Path(__file__).parents[2] / "standins" / "managed" / "WrpInterop.Ostrel.Pagora" / "StandIn" /
                  "README.md").read_text(encoding="utf-8")
        listed = [[cell.strip() for cell in line.strip("|").split("|")] for line in readme.splitlines()
                  if line.startswith("| ") and line.count("|") == 4]
        rows = [(name, str(version).split()[0]) for name, version, _ in listed[1:]]
        kinds = [(row[0], row[5] and row[5][0]) for row in EARLIER_DAMAGE]
        kinds += dict.fromkeys((row[0], None) for row in TWIN_DAMAGE)
        kinds += [(row[0], None) for row in WRITTEN_DAMAGE]
        self.assertEqual(rows, [(name, "never" if version is None else str(version)) for name, version in kinds])

    def test_what_a_later_library_may_write_is_left_out_and_the_rest_opens(self):
        document = json.loads(signed_deck_bytes())
        properties(document).update(Kind={"quaternion": "1"}, Member={"enum": "LaterEnumeration", "value": 1},
                                    Object={"id": 9999, "type": "LaterType", "properties": {"X": 1}})
        deck = p.Presentation(io.BytesIO(json.dumps(document).encode()))
        self.assertEqual(deck.slides[0].shapes[-1].text_frame.text, "signed text")

    def test_a_document_that_does_not_say_whether_it_is_signed_keeps_its_signatures(self):
        data = signed_deck_bytes()
        self.assertEqual(list(json.loads(data)), [*HEADER, "signed", "presentation", "signatures"])
        # An earlier build's document, whose signature covers its content alone, as one saved before the header said so.
        older = EARLIER_SIGNED.replace(b'"signed":true,', b"", 1)
        self.assertNotIn("signed", json.loads(older))
        self.assertTrue(p.Presentation(io.BytesIO(older)).digital_signatures[0].is_valid)
        forged = older.replace(b"notes of the first", b"forged notes")
        self.assertFalse(p.Presentation(io.BytesIO(forged)).digital_signatures[0].is_valid)
        # From the fifth version on, the header is signed too: the same edit is a change, seen as one.
        unsaid = p.Presentation(io.BytesIO(data.replace(b'"signed":true,', b"", 1))).digital_signatures
        self.assertEqual([s.is_valid for s in unsaid], [False])

    def test_text_after_the_end_is_refused_and_white_space_is_not(self):
        data = signed_deck_bytes()
        for name, spoilt in (("a byte", data + b"x"), ("the document twice", data + data), ("a value", data + b" 1")):
            with self.subTest(name):
                with self.assertRaisesRegex(RuntimeError, CORRUPT + r": text follows the end of the document\.$"):
                    p.Presentation(io.BytesIO(spoilt))
        self.assertTrue(p.Presentation(io.BytesIO(data + b" \r\n\t")).digital_signatures[0].is_valid)

    def test_a_name_or_text_that_is_no_valid_text_or_a_member_given_twice_is_refused(self):
        document = json.loads(signed_deck_bytes())
        properties(document)["Odd"] = "odd text"
        text = json.dumps(document)
        bad_utf8 = lambda old, new: text.replace(old, new, 1).encode().replace(b"#", b"\xff\xfe")
        lone = lambda old, new: text.replace(old, new.replace("#", "\\ud800"), 1).encode()
        anywhere = r": a text is no valid UTF-8 or UTF-16\.$"
        samples = [
            ("bad UTF-8 in a property's name", bad_utf8('"Odd"', '"O#dd"'), r" at 'presentation'" + anywhere),
            ("a lone surrogate in a property's name", lone('"Odd"', '"O#dd"'), r" at 'presentation'" + anywhere),
            ("bad UTF-8 in a text", bad_utf8('"odd text"', '"odd #"'), r" at 'presentation\.Odd'" + anywhere),
            ("a lone surrogate in a text", lone('"odd text"', '"odd #"'), r" at 'presentation\.Odd'" + anywhere),
            ("a lone surrogate in a type's name", lone('"type": "Slide"', '"type": "Sl#"'),
             rf" at '{FIRST_COMMENT}\.Slide'" + anywhere),
            ("bad UTF-8 in a header member's name", bad_utf8('"savedAs"', '"saved#"'), anywhere),
            ("a lone surrogate in a node kept whole", lone('"comments"', '"comm#"'), r" at 'signatures'" + anywhere),
            ("a member twice in a node kept whole", text.replace('"comments"', '"comments": "", "comments"', 1).encode(),
             r" at 'signatures': an object has a member twice\.$"),
            ("a property twice in an object", text.replace('"Width": ', '"Width": 5, "Width": ', 1).encode(),
             r" at '[^']*\.Width': the property is given twice\.$"),
            ("a property twice in the presentation", text.replace('"Odd": ', '"Odd": 5, "Odd": ', 1).encode(),
             r" at 'presentation\.Odd': the property is given twice\.$"),
            ("a property twice among many", text.replace('"Odd": ', "".join(f'"Many {k}": {k}, ' for k in range(40)) + '"Odd": 5, "Odd": ', 1).encode(),
             r" at 'presentation\.Odd': the property is given twice\.$"),
            ("a property twice far apart among many", text.replace('"Odd": ', '"Odd": 5, ' + "".join(f'"Many {k}": {k}, ' for k in range(40)) + '"Odd": ', 1).encode(),
             r" at 'presentation\.Odd': the property is given twice\.$"),
            ("an object's properties twice", text.replace('"properties": {', '"properties": {}, "properties": {', 1).encode(),
             r" at 'presentation': the object has 'properties' twice\.$"),
        ]
        for name, spoilt, message in samples:
            with self.subTest(name):
                with self.assertRaisesRegex(RuntimeError, CORRUPT + message):
                    p.Presentation(io.BytesIO(spoilt))


class ChangingStream(io.RawIOBase):
    """A stream that can seek, giving `first` until it is sought back to its start, and `then` from there on."""

    def __init__(self, first, then):
        super().__init__()
        self._data, self._then, self._at = first, then, 0

    def readable(self):
        return True

    def seekable(self):
        return True

    def seek(self, offset, whence=io.SEEK_SET):
        self._at = (0, self._at, len(self._data))[whence] + offset
        if self._at < len(self._data):
            self._data = self._then
        return self._at

    def tell(self):
        return self._at

    def readinto(self, buffer):
        with memoryview(buffer) as view:
            count = min(view.nbytes, len(self._data) - self._at)
            view.cast("B")[:count] = self._data[self._at:self._at + count]
        self._at += count
        return count


class ReadOnceTest(unittest.TestCase):
    def test_a_stream_is_asked_for_a_chunk_at_a_time_however_long_a_text(self):
        deck = p.Presentation()
        text = "long text " * 100_000
        deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 1, 1, 10, 10).text_frame.text = text
        stream = Trickle(saved_bytes(deck, SaveFormat.PPTX))
        self.assertEqual(p.Presentation(stream).slides[0].shapes[-1].text_frame.text, text)
        chunk = stream.asks[0]  # the first read fills the reader's buffer as it starts
        self.assertLess(chunk, len(text) // 4)
        self.assertLessEqual(max(stream.asks), chunk)  # however far the buffer grew for the long text

    def test_a_signature_is_checked_against_the_bytes_parsed_not_the_bytes_read_again(self):
        data = signed_deck_bytes()
        forged = data.replace(b"signed text", b"forged text")
        for name, stream, expected in (("changed, then signed", ChangingStream(forged, data), ("forged text", False)),
                                       ("signed, then changed", ChangingStream(data, forged), ("signed text", True))):
            with self.subTest(name):
                deck = p.Presentation(stream)
                self.assertEqual((deck.slides[0].shapes[-1].text_frame.text, deck.digital_signatures[0].is_valid), expected)


if __name__ == "__main__":
    unittest.main()
