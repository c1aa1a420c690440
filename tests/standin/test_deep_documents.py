"""Documents of any depth and hostile documents in the stand-in: a document in
which an object is its own ancestor is refused as a corrupt file; one whose
groups or diagram nodes nest deeper than any call stack or quadratic walk could
bear opens, and every walker, owner lookup, clone and save handles it. The
documents are made from a small document of the format's first version
(fixtures/version1_deck.json: groups in a group over a rectangle "core" with a
hyperlink to its own slide, a table, a diagram with a child node "leaf"), by
editing its JSON; the first version must keep opening."""

import copy
import io
import json
import pathlib
import unittest

import ostrel.pagora as p
from ostrel_testing import document_nodes, saved_bytes

util = p.util
SaveFormat = p.export.SaveFormat
FIXTURE = json.loads((pathlib.Path(__file__).parent / "fixtures" / "version1_deck.json").read_bytes())

# Deep enough that a walk quadratic in the depth, or one owner-chain limit of
# 10,000 links, could not give the right answer in the test's time.
DEPTH = 20_000


def node(document, type_name, **properties):
    """The first node of a type (by the end of its name) whose properties hold the given values."""
    return next(n for n in document_nodes(document) if n["type"].endswith(type_name) and
                all(n.get("properties", {}).get(k) == v for k, v in properties.items()))


def groups(document):
    """The outer group and the inner group of the first slide, and the rectangle "core" under them."""
    outer = node(document, ".GroupShape")
    inner = outer["properties"]["Shapes"]["items"][0]
    return outer, inner, inner["properties"]["Shapes"]["items"][0]


def opened(document):
    return p.Presentation(io.BytesIO(json.dumps(document).encode()))


def deepened(depth):
    """The fixture with `depth` more groups between its inner group and "core", each in the "deferred" list."""
    document = copy.deepcopy(FIXTURE)
    _, inner, core = groups(document)
    del node(core, ".PortionCollection")["items"][1:]  # "héllo 😀" only
    next_id = max(n["id"] for n in document_nodes(document)) + 1
    deferred = document["presentation"].setdefault("deferred", [])
    holder = inner["properties"]["Shapes"]
    for level in range(depth):
        group = {"id": next_id, "type": "Ostrel.Pagora.GroupShape", "owner": holder["id"],
                 "properties": {"Name": f"level {level}", "Shapes": {
                     "id": next_id + 1, "type": "Ostrel.Pagora.ShapeCollection", "owner": next_id, "items": []}}}
        holder["items"] = [{"ref": next_id}]
        deferred.append(group)
        holder = group["properties"]["Shapes"]
        next_id += 2
    holder["items"] = [core]
    core["owner"] = holder["id"]
    return document


def linked_at_every_level(document):
    """The document with a link to the first slide on every group and on the second slide's shape "second"."""
    slide = node(document, ".Slide")["id"]
    next_id = max(n["id"] for n in document_nodes(document)) + 1
    holders = [n for n in document_nodes(document) if n["type"].endswith(".GroupShape")] + [node(document, ".AutoShape", Name="second")]
    for holder in holders:
        holder["properties"]["HyperlinkClick"] = {
            "id": next_id, "type": "Ostrel.Pagora.Hyperlink", "owner": holder["id"], "properties": {
                "ActionType": {"enum": "Ostrel.Pagora.HyperlinkActionType", "value": 8}, "TargetSlide": {"ref": slide}}}
        next_id += 1
    return document


def deep_diagram(depth):
    """The fixture whose diagram's node "leaf" has children `depth` levels deep, the deepest named "bottom"."""
    document = copy.deepcopy(FIXTURE)
    leaf = next(n for n in document_nodes(document) if n["type"].endswith(".SmartArtNode") and "TextFrame" in n.get("properties", {}))
    next_id = max(n["id"] for n in document_nodes(document)) + 1
    deferred = document["presentation"].setdefault("deferred", [])
    holder = leaf
    for level in range(depth):
        children = {"id": next_id, "type": "Ostrel.Pagora.SmartArt.SmartArtNodeCollection", "owner": holder["id"],
                    "items": [{"ref": next_id + 1}]}
        child = {"id": next_id + 1, "type": "Ostrel.Pagora.SmartArt.SmartArtNode", "owner": next_id, "properties": {}}
        holder.setdefault("properties", {})["ChildNodes"] = children
        deferred.append(child)
        holder = child
        next_id += 2
    holder["properties"]["IsAssistant"] = True
    return document


def deepest_shape(group):
    while isinstance(group, p.GroupShape):
        group = group.shapes[0]
    return group


class LoopingDocumentTest(unittest.TestCase):
    def test_a_document_in_which_an_object_is_its_own_ancestor_is_refused(self):
        def lists_itself(outer, inner, core):
            inner["properties"]["Shapes"]["items"].append({"ref": inner["id"]})

        def lists_its_owner(outer, inner, core):
            inner["properties"]["Shapes"]["items"].append({"ref": outer["id"]})

        def owners_in_a_loop(outer, inner, core):
            # The outer group owned by the inner: a shape list that does not list the outer, named its owner, would be
            # mended in this version instead, the outer keeping the list it lies in.
            outer["owner"] = inner["id"]

        def holds_its_own_collection(outer, inner, core):
            inner["properties"]["Shapes"] = {"ref": outer["properties"]["Shapes"]["id"]}

        def refers_to_itself(outer, inner, core):
            core["properties"]["AlternativeText"] = {"ref": core["id"]}

        for edit in (lists_itself, lists_its_owner, owners_in_a_loop, holds_its_own_collection, refers_to_itself):
            with self.subTest(edit=edit.__name__):
                document = copy.deepcopy(FIXTURE)
                edit(*groups(document))
                with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.IO.InvalidDataException\).*corrupt"):
                    opened(document)
        # The deepest group's shapes listing the outer group: under chains this long the check numbers the owner tree.
        document = deepened(DEPTH)
        outer, _, _ = groups(document)
        document["presentation"]["deferred"][-1]["properties"]["Shapes"]["items"].append({"ref": outer["id"]})
        with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.IO.InvalidDataException\).*corrupt at 'presentation\.Slides"
                                    r"[^']*\.Shapes\.items\[\d+\]': the GroupShape is held by a ShapeCollection that lies under it\.$"):
            opened(document)

    def test_the_first_version_opens_with_its_links_to_owners(self):
        deck = opened(FIXTURE)
        slide = deck.slides[0]
        core = deepest_shape(slide.shapes[2])
        self.assertEqual((core.alternative_text, core.slide, core.hyperlink_click.target_slide), ("core", slide, slide))
        portions = list(core.text_frame.paragraphs[0].portions)
        self.assertEqual((len(portions), portions[0].text), (2, "héllo \U0001F600"))


class DeepDocumentTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.deck = opened(deepened(DEPTH))
        cls.slide = cls.deck.slides[0]

    def test_owner_lookups_reach_the_top(self):
        core = deepest_shape(self.slide.shapes[2])
        self.assertEqual((core.alternative_text, core.slide, core.presentation), ("core", self.slide, self.deck))
        self.assertEqual(core.parent_group.name, f"level {DEPTH - 1}")

    def test_every_walker_reaches_the_bottom(self):
        slide, deck = self.slide, self.deck
        self.assertEqual(util.SlideUtil.find_shape(slide, "core").alternative_text, "core")
        self.assertEqual(util.SlideUtil.find_shape(deck, "core").alternative_text, "core")
        self.assertIsNone(util.SlideUtil.find_shape(slide, "nowhere"))
        texts = [f.text for f in util.SlideUtil.get_all_text_boxes(slide)]
        self.assertIn("héllo \U0001F600", texts)
        self.assertEqual(len(util.SlideUtil.get_text_boxes_contains_text(slide, "héllo", True)), 1)
        self.assertIn(texts[texts.index("héllo \U0001F600")],
                      [f.text for f in util.SlideUtil.get_all_text_frames(deck, False)])
        # Slide 1: two placeholders, two groups, the deep groups, "core" and a table; slide 2: four shapes.
        self.assertEqual(sum(1 for _ in p.lowcode.Collect.shapes(deck)), 2 + 2 + DEPTH + 1 + 1 + 4)
        deck.replace_text("héllo", "hello", p.TextSearchOptions(), None)
        util.SlideUtil.find_and_replace_text(deck, True, "hello", "howdy", None)
        deck.join_portions_with_same_formatting()
        core = util.SlideUtil.find_shape(slide, "core")
        self.assertEqual(core.text_frame.text, "howdy \U0001F600")
        self.assertEqual(len(util.SlideUtil.find_shapes_by_placeholder_type(slide, p.PlaceholderType.CENTERED_TITLE)), 1)

    def test_a_clone_of_the_deep_slide_shares_nothing(self):
        original = deepest_shape(self.slide.shapes[2])
        text = original.text_frame.text
        clone = self.deck.slides.add_clone(self.slide)
        copied = deepest_shape(clone.shapes[2])
        self.assertEqual((copied.alternative_text, copied.slide, copied.text_frame.text), ("core", clone, text))
        copied.alternative_text = "changed"
        copied.text_frame.paragraphs[0].portions[0].text = "changed"
        self.assertEqual((original.alternative_text, original.text_frame.text), ("core", text))
        self.deck.slides.remove(clone)

    def test_the_deep_document_survives_a_save(self):
        stream = io.BytesIO()
        self.deck.save(stream, SaveFormat.PPTX)
        again = p.Presentation(io.BytesIO(stream.getvalue()))
        core = util.SlideUtil.find_shape(again.slides[0], "core")
        self.assertEqual((core.slide, core.parent_group.name), (again.slides[0], f"level {DEPTH - 1}"))
        text = p.PresentationFactory.instance.get_presentation_text(io.BytesIO(stream.getvalue()),
                                                                    p.TextExtractionArrangingMode.UNARRANGED)
        self.assertIn(core.text_frame.text, text.slides_text[0].text)

    def test_every_node_of_a_deep_diagram(self):
        depth = 100_000
        deck = opened(deep_diagram(depth))
        diagram = deck.slides[1].shapes[3]
        nodes_now = diagram.all_nodes
        self.assertEqual(len(nodes_now), depth + 6)
        bottom = nodes_now[depth + 1]
        self.assertEqual((bottom.is_assistant, bottom.level), (True, depth + 2))
        self.assertEqual(bottom.shapes[0].slide if len(bottom.shapes) else deck.slides[1], deck.slides[1])



class DeepRemovalTest(unittest.TestCase):
    def test_removing_a_deep_slide_drops_the_links_to_it_from_outside_only(self):
        # Every group level links to its own slide: the removal tells, for each
        # of those links, whether it left with the slide, and does not walk up
        # from each link to find out.
        depth = 100_000
        deck = opened(linked_at_every_level(deepened(depth)))
        removed, second = deck.slides[0], deck.slides[1].shapes[2]
        self.assertEqual(second.hyperlink_click.target_slide, removed)
        deck.slides.remove(removed)
        self.assertEqual((len(deck.slides), second.name, second.hyperlink_click), (1, "second", None))
        deep = removed.shapes[2]
        while isinstance(deep.shapes[0], p.GroupShape):
            deep = deep.shapes[0]
        self.assertEqual((deep.name, deep.hyperlink_click.target_slide), (f"level {depth - 1}", removed))
        again = p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX)))
        self.assertEqual((len(again.slides), again.slides[0].shapes[2].hyperlink_click), (1, None))


if __name__ == "__main__":
    unittest.main()
