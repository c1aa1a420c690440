"""Everything in a deck belongs to it, against the managed stand-in: every
member that makes an object of a presentation refer to another (every
settable property of a document object, derived from the API description;
the builders and methods that take one) refuses an object of another
presentation by one rule, saying what works for its kind instead (a clone of
a kind a clone call takes, its value for a kind that holds any value, a new
object with the same values of a kind the API makes, new items in one of its
own for a collection it adds to, else one of its own; no other presentation
is a value of this one's objects), and one removed from
its presentation as removed, and changes nothing, also when an object on its
own holds it however deep; one hyperlink object belongs to the first deck that
takes it; a copy a copy constructor makes belongs to no deck until one takes
it, and any deck takes it; a clone from another deck goes on a layout
of its new deck and keeps no reference into its source deck, before and after
a save and reopen, and the media its frames share stay one medium there, found
again by every later clone; every collection's remove refuses an item it does
not hold (another deck's, one removed already) with one text, or answers False
where it answers, and changes nothing; so does an object's own remove() of an
object removed already."""

import datetime
import io
import json
import re
import unittest
import uuid

import ostrel.pagora as p
import ostrel.solenx as sx
from api_description import declarations, module_object
from media_samples import MP4, WAV
from ostrel_testing import document_nodes, reopened, saved_bytes
from test_handed_settings import listed as handed_over_rows

c = p.charts
T = c.ChartType


# What works instead of another deck's object, for its kind: a clone for a kind a clone call takes (api_cloned), its
# value for a chart cell, a new one for a kind the API makes, new items for a collection the API adds to (clones of
# them where a clone call takes its items), else one of this deck's.
CLONE_IT, MAKE_IT_ANEW = "clone it into this one first", "make a new one with the same values"
PUT_ITS_VALUE, USE_OURS = "put its value instead", "use one of this one's instead"
ADD_NEW_ITEMS, CLONE_ITS_ITEMS = "add new items with the same values to one of this one's", \
    "clone its items into one of this one's"
# What works instead of another deck's object that what was handed over names: one of this deck's named in its place,
# in a copy of the paragraph or portion it lies in.
LINK_TO_OURS, NAME_OURS = "link to a slide of this one instead", "make the {} name one of this one's instead"
COPY_AND_LINK = "copy the {} and link the copy to a slide of this one, or to none, instead"
ADVICE = dict.fromkeys(["slide", "layout", "master", "shape"], CLONE_IT) | {"cell": PUT_ITS_VALUE}


def refusal(what, parameter, advice=None):
    """The refusal of another deck's object as a refusal calls it (None for a member that names no parameter), with
    what works instead: `advice`, else what works for the kinds of most rows (ADVICE), else a new one."""
    advice = advice or ADVICE.get(what, MAKE_IT_ANEW)
    named = "" if parameter is None else f" (Parameter '{parameter}')"
    return f"Proxy error(System.ArgumentException): The {what} belongs to another presentation; {advice}.{named}"


def presentation_refusal(holder, parameter):
    """The refusal of another presentation as a value of `holder`, an object of this one."""
    return (f"Proxy error(System.ArgumentException): Another presentation cannot be {holder}'s value. "
            f"(Parameter '{parameter}')")


def chart_deck():
    deck = p.Presentation()
    chart = deck.slides[0].shapes.add_chart(T.CLUSTERED_COLUMN, 0, 0, 400, 300)
    return deck, chart.chart_data


def state(deck):
    """What a refused change could have touched: the slides and their layouts, the layouts of each master, links, charts."""
    def chart_state(slide):
        return [(len(shape.chart_data.series), len(shape.chart_data.categories),
                 [len(series.data_points) for series in shape.chart_data.series],
                 [series.name.data_source_type for series in shape.chart_data.series])
                for shape in slide.shapes if isinstance(shape, c.Chart)]
    return ([(slide.layout_slide.name, [shape.hyperlink_click for shape in slide.shapes], chart_state(slide))
             for slide in deck.slides],
            [[layout.name for layout in master.layout_slides] for master in deck.masters],
            [layout.master_slide.name for layout in deck.layout_slides])


a = p.animation
PNG = b"\x89PNG\r\n\x1a\n" + bytes(16)
WHEN = datetime.datetime(2024, 1, 1)
FADE = (a.EffectType.FADE, a.EffectSubtype.NONE, a.EffectTriggerType.ON_CLICK)
FOREIGN = re.compile(r"^Proxy error\(System\.ArgumentException\): The [a-z ]+ belongs to another presentation; "
                     rf"({'|'.join(map(re.escape, [CLONE_IT, MAKE_IT_ANEW, PUT_ITS_VALUE, USE_OURS, ADD_NEW_ITEMS, CLONE_ITS_ITEMS]))})"
                     r"\. \(Parameter '\w+'\)$")


def kept(receiver, name, value):
    """`value` set as the receiver's property and read back: from then on an object of the receiver's deck."""
    setattr(receiver, name, value)
    return getattr(receiver, name)


def rich_deck():
    """A deck with an object of each kind a member may take, by name: slides, a layout, a master, a section,
    shapes, a connector, zoom frames, a picture of its own image, audio and video, a chart's cells and values,
    comments, a hyperlink, effects and their parts; and the deck itself, a shape's effect format and its effects,
    colours, fonts and fields, chart formats, themes and their managers, the slide show's settings."""
    deck = p.Presentation()
    blank = deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK)
    first, second = deck.slides[0], deck.slides.add_empty_slide(blank)
    shapes = first.shapes
    box = shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 10, 50, 50)
    box.text_frame.text = "words"
    box.hyperlink_click = p.Hyperlink(second)
    section = deck.sections.add_section("Second", second)
    image, audio = deck.images.add_image(PNG), deck.audios.add_audio(b"RIFF" + bytes(40))
    video = deck.videos.add_video(b"\x00\x00\x00\x18ftypmp42" + bytes(20))
    chart = shapes.add_chart(T.CLUSTERED_COLUMN, 0, 0, 400, 300)
    scatter = shapes.add_chart(T.SCATTER_WITH_MARKERS, 0, 0, 400, 300)
    series = chart.chart_data.series[0]
    author = deck.comment_authors.add_author("Ann", "A")
    effect = first.timeline.main_sequence.add_effect(box, *FADE)
    factory = a.BehaviorFactory()
    command, motion = factory.create_command_effect(), factory.create_motion_effect()
    motion.path = a.MotionPath()
    effect.behaviors.add(command)
    effect.behaviors.add(motion)
    pool = dict(
        deck=deck, slide=first, second=second, layout=blank, master=deck.masters[0], box=box, link=box.hyperlink_click,
        connector=shapes.add_connector(p.ShapeType.BENT_CONNECTOR3, 0, 0, 10, 10),
        zoom=shapes.add_zoom_frame(0, 0, 50, 50, second), section=section,
        section_zoom=shapes.add_section_zoom_frame(0, 0, 50, 50, section), image=image,
        picture=shapes.add_picture_frame(p.ShapeType.RECTANGLE, 0, 0, 10, 10, image).picture_format.picture,
        audio=audio, audio_frame=shapes.add_audio_frame_embedded(0, 0, 10, 10, audio), video=video,
        video_frame=shapes.add_video_frame(0, 0, 10, 10, video), chart=chart,
        cell=chart.chart_data.chart_data_workbook.get_cell(0, "F1", 5), category=chart.chart_data.categories[0],
        point_value=series.data_points[0].value, x_value=scatter.chart_data.series[0].data_points[0].x_value,
        series_name=series.name, label=series.data_points[0].label,
        comment=author.comments.add_comment("remark", first, sx.PointF(1, 1), WHEN),
        paragraph=box.text_frame.paragraphs[0],
        portion_format=box.text_frame.paragraphs[0].portions[0].portion_format, effect=effect,
        timing=effect.timing, text_animation=first.timeline.text_animation_collection.add(), behaviors=effect.behaviors, command=command,
        motion=motion, path=motion.path, sequence=first.timeline.interactive_sequences.add(box),
        transition=first.slide_show_transition)
    effects = box.effect_format
    effects.set_blur_effect(2.0, True)
    for name in ("fill_overlay", "glow", "inner_shadow", "outer_shadow", "preset_shadow", "reflection", "soft_edge"):
        getattr(effects, f"enable_{name}_effect")()
    color_effect, property_effect = factory.create_color_effect(), factory.create_property_effect()
    effect.behaviors.add(color_effect)
    effect.behaviors.add(property_effect)
    box.text_frame.paragraphs[0].portions[0].add_field("datetime")
    field = box.text_frame.paragraphs[0].portions[0].field
    fonts_manager, show = deck.fonts_manager, deck.slide_show_settings
    pool.update(
        presentation=deck, effects=effects, blur=effects.blur_effect, fill_overlay=effects.fill_overlay_effect,
        glow=effects.glow_effect, inner_shadow=effects.inner_shadow_effect, outer_shadow=effects.outer_shadow_effect,
        preset_shadow=effects.preset_shadow_effect, reflection=effects.reflection_effect,
        soft_edge=effects.soft_edge_effect, color_effect=color_effect, property_effect=property_effect,
        color_offset=kept(color_effect, "by", a.ColorOffset()), points=kept(property_effect, "points", a.PointCollection()),
        fill_color=box.fill_format.solid_fill_color, font=kept(pool["portion_format"], "latin_font", p.FontData("Arial")),
        data_point=series.data_points[0], chart_format=series.format, error_bars=series.error_bars_x_format,
        trendline=series.trend_lines.add(c.TrendlineType.LINEAR), bullet=pool["paragraph"].paragraph_format.bullet,
        field=field, field_type=field.type, fonts=deck.master_theme.font_scheme.major, fonts_manager=fonts_manager,
        substitutions=kept(fonts_manager, "font_subst_rule_list", p.FontSubstRuleCollection()),
        fallbacks=kept(fonts_manager, "font_fall_back_rules_collection", p.FontFallBackRulesCollection()),
        master_themes=deck.masters[0].theme_manager, master_theme=deck.master_theme,
        layout_themes=blank.theme_manager, override_theme=blank.theme_manager.override_theme,
        svg=kept(image, "svg_image", p.SvgImage("<svg/>")), vba=kept(deck, "vba_project", p.vba.VbaProject()),
        show=show, show_range=kept(show, "slides", p.SlidesRange()),
        show_type=kept(show, "slide_show_type", p.PresentedBySpeaker()), name_cells=series.name.as_cells)
    return pool


def documents(*decks):
    """What each deck's document holds, as its save writes it: what a refused change must leave as it was."""
    return [saved_bytes(deck, p.export.SaveFormat.PPTX) for deck in decks]


def written_slides(deck):
    """How many slides the deck's saved document holds, wherever it holds them."""
    document = json.loads(documents(deck)[0])
    return sum(1 for node in document_nodes(document) if node["type"] == "Slide")


def handed_over():
    """The rule each member of Library/handed_over.txt follows, by member ("Shape.hyperlink_click": "setting")."""
    return {member: rule for member, (_, rule) in handed_over_rows().items()}


def first_property(kind, _first={}):
    """The name of the first property the API declares for an API class or interface; None when it declares none."""
    if not _first:
        _first.update({entry["name"]: next((prop["name"] for prop in entry.get("properties", [])
                                            if "name" in prop and "owner" not in prop and "view" not in prop), None)
                       for _, _, entry in declarations("type")})
    return _first[kind.__name__]


def api_class(name, _classes={}):
    """The Python class of an API type or interface by its name (None for a name the API does not declare)."""
    if not _classes:
        _classes.update({entry["name"]: module for module, _, entry in declarations("type")})
    return getattr(module_object(p, _classes[name]), name) if name in _classes else None


def document_setters(pool):
    """(declaring class, property, value class) of every settable property of the API whose value is an
    object of a kind the deck of `pool` holds: derived from the API description, for the table below."""
    rows = []
    for _, _, entry in declarations("type"):
        for prop in entry.get("properties", []):
            kind = api_class(prop["type"]) if prop.get("set") else None
            if kind is not None and any(kind._is_assignable(held) for held in pool.values()):
                rows.append((api_class(entry["name"]), prop["name"], kind))
    return rows


def first_of(pool, kind):
    """The first object of the pool of that API class or interface, None when it has none."""
    return next((held for name, held in pool.items() if name != "deck" and kind._is_assignable(held)), None)


# The settable properties of an object type that take no object of a presentation, by the type they take.
OPTIONS = "held by options a caller makes for a load, a save or an export, which no presentation holds"
NOT_DOCUMENT_OBJECTS = {
    "IShapeFrame": "a value: a read makes a new frame of the shape's numbers, a set copies the numbers in",
    **dict.fromkeys(["IBlobManagementOptions", "IFontSources", "IHtmlFormatter", "IInterruptionToken",
                     "ILinkEmbedController", "IProgressCallback", "IResourceLoadingCallback", "ISlideImageFormat",
                     "ISlidesLayoutOptions", "ISpreadsheetOptions", "ISvgShapeFormattingController",
                     "IWarningCallback", "IXamlOutputSaver"], OPTIONS),
}


def settable_object_properties():
    """(declaring type's name, property) of every settable property of the API whose value is an object of an
    API class or interface, but those NOT_DOCUMENT_OBJECTS names."""
    types = declarations("type")
    objects = {entry["name"] for _, _, entry in types} - set(NOT_DOCUMENT_OBJECTS)
    return {(entry["name"], prop["name"]) for _, _, entry in types
            for prop in entry.get("properties", []) if prop.get("set") and prop.get("type") in objects}


def api_cloned():
    """The API classes a clone call takes from another deck: the source of every add_clone and insert_clone (its
    first parameter but an index), and every type with a clone of its own; but a table's rows and columns, whose
    add_clone takes only a row or column of its own table."""
    names = set()
    for _, _, entry in declarations("type"):
        for method in entry.get("methods", []):
            if method.get("name") == "clone":
                names.add(entry["name"])
            elif method.get("name") in ("add_clone", "insert_clone"):
                names.update(next(param.split(": ")[1] for param in overload if not param.endswith(": int32"))
                             for overload in method["overloads"])
    return [api_class(name) for name in sorted(names - {"IRow", "IColumn"})]


# The members whose own check answers first, before the deck's: what they refuse with instead.
NARROWER_REFUSALS = {
    "trigger_shape": "Proxy error(System.ArgumentException): The shape is no shape of this slide. (Parameter 'value')",
}


# The settings of the pool that name a part of their deck, which a copy of them would name too: the part, and what
# works instead.
NAMING_A_PART = {"IHyperlink": ("slide", LINK_TO_OURS)}  # the box's link, to the deck's second slide


class EveryDocumentMemberTest(unittest.TestCase):
    def test_every_setter_of_a_document_object_refuses_another_decks_part_and_copies_its_setting(self):
        # A part of another deck is refused, and nothing changes; a setting is taken as a copy of the holder's own
        # (Library/handed_over.txt), unless the copy would name a part of the other deck, which is refused so.
        ours, theirs = rich_deck(), rich_deck()
        rows, cloned, rules = document_setters(theirs), api_cloned(), handed_over()
        self.assertEqual(sorted((owner.__name__, name) for owner, name, _ in rows), sorted(settable_object_properties()))
        copied = []
        for owner, name, kind in rows:
            with self.subTest(f"{owner.__name__}.{name}"):
                receiver, value = first_of(ours, owner), first_of(theirs, kind)
                self.assertIsNotNone(receiver, "the pool holds no object that has the property")
                before = documents(ours["deck"], theirs["deck"])
                holder = owner._cast_to(receiver).value
                if rules[f"{owner.__name__}.{name}"] == "setting" and kind.__name__ not in NAMING_A_PART:
                    setattr(holder, name, value)
                    self.assertEqual(documents(theirs["deck"]), before[1:])
                    if first_property(kind) is not None:  # a member to read once their deck is closed
                        copied.append((f"{owner.__name__}.{name}", holder, name, kind))
                    continue
                with self.assertRaises(RuntimeError) as raised:
                    setattr(holder, name, value)
                if name in NARROWER_REFUSALS:
                    self.assertEqual(str(raised.exception), NARROWER_REFUSALS[name])
                elif kind.__name__ in NAMING_A_PART:
                    part, advice = NAMING_A_PART[kind.__name__]
                    self.assertEqual(str(raised.exception), refusal(part, "value", advice))
                else:  # what works instead: a clone of a kind a clone call takes, else what works for its kind
                    self.assertRegex(str(raised.exception), FOREIGN)
                    self.assertEqual(FOREIGN.match(str(raised.exception)).group(1) == CLONE_IT,
                                     any(kind._is_assignable(value) for kind in cloned))
                self.assertEqual(documents(ours["deck"], theirs["deck"]), before)
        theirs["deck"].__exit__(None, None, None)  # their objects refuse every member from now on; our copies read
        for member, holder, name, kind in copied:
            with self.subTest(member, their_deck="closed"):
                getattr(kind._cast_to(getattr(holder, name)).value, first_property(kind))

    def test_every_builder_and_method_that_takes_a_document_object_refuses_another_decks(self):
        ours, theirs = rich_deck(), rich_deck()
        shapes, comments = ours["slide"].shapes, ours["deck"].comment_authors[0].comments
        data = ours["chart"].chart_data
        on_its_own = p.PortionFormat()  # a holder in no deck, holding a link to their slide
        on_its_own.hyperlink_click = p.Hyperlink(theirs["second"])
        deep = p.Paragraph()  # a link held under a portion under a paragraph in no deck
        deep.portions.add(p.Portion("loose"))
        deep.portions[0].portion_format.hyperlink_click = p.Hyperlink(theirs["second"])
        theirs["portion_format"].hyperlink_click = p.Hyperlink(theirs["second"])
        listing = a.BehaviorFactory().create_set_effect()  # a behaviour in no deck, holding their shape in a list only
        listing.to = [1.5, [theirs["box"]]]
        cases = [
            ("add_zoom_frame", lambda: shapes.add_zoom_frame(0, 0, 9, 9, theirs["second"]), "slide", "slide"),
            ("insert_zoom_frame", lambda: shapes.insert_zoom_frame(0, 0, 0, 9, 9, theirs["second"]), "slide", "slide"),
            ("add_zoom_frame with an image",
             lambda: shapes.add_zoom_frame(0, 0, 9, 9, ours["second"], theirs["image"]), "image", "image"),
            ("add_section_zoom_frame",
             lambda: shapes.add_section_zoom_frame(0, 0, 9, 9, theirs["section"]), "section", "section"),
            ("add_picture_frame",
             lambda: shapes.add_picture_frame(p.ShapeType.RECTANGLE, 0, 0, 9, 9, theirs["image"]), "image", "image"),
            ("insert_picture_frame",
             lambda: shapes.insert_picture_frame(0, p.ShapeType.RECTANGLE, 0, 0, 9, 9, theirs["image"]), "image", "image"),
            ("add_audio_frame_embedded",
             lambda: shapes.add_audio_frame_embedded(0, 0, 9, 9, theirs["audio"]), "audio", "audio"),
            ("add_video_frame", lambda: shapes.add_video_frame(0, 0, 9, 9, theirs["video"]), "video", "video"),
            ("add_comment", lambda: comments.add_comment("t", theirs["slide"], sx.PointF(0, 0), WHEN), "slide", "slide"),
            ("insert_comment",
             lambda: comments.insert_comment(0, "t", theirs["slide"], sx.PointF(0, 0), WHEN), "slide", "slide"),
            ("add_modern_comment on a shape",
             lambda: comments.add_modern_comment("t", ours["slide"], theirs["box"], sx.PointF(0, 0), WHEN),
             "shape", "shape"),
            ("set_internal_hyperlink_click",
             lambda: ours["box"].hyperlink_manager.set_internal_hyperlink_click(theirs["second"]), "slide",
             "targetSlide", LINK_TO_OURS),
            ("a behaviour of another deck's effect", lambda: ours["effect"].behaviors.add(theirs["command"]),
             "command effect", "item"),
            ("a behaviour on its own that lists their shape", lambda: ours["effect"].behaviors.add(listing), "shape",
             "item", NAME_OURS.format("set effect")),
            ("a category of a cell", lambda: data.categories.add(theirs["cell"]), "cell", "chartDataCell"),
            ("a series named by a cell", lambda: data.series.add(theirs["cell"], T.CLUSTERED_COLUMN), "cell",
             "cellWithSeriesName"),
            ("add_empty_slide", lambda: ours["deck"].slides.add_empty_slide(theirs["layout"]), "layout", "layout"),
            ("a link held by a format on its own",
             lambda: setattr(ours["box"], "hyperlink_click", on_its_own.hyperlink_click), "slide", "value",
             LINK_TO_OURS),
            ("a link held deep under a paragraph on its own",
             lambda: setattr(ours["portion_format"], "hyperlink_click",
                             deep.portions[0].portion_format.hyperlink_click), "slide", "value", LINK_TO_OURS),
            ("a copy of their paragraph that links to their slide",
             lambda: ours["box"].text_frame.paragraphs.add(p.Paragraph(theirs["paragraph"])), "slide", "value",
             COPY_AND_LINK.format("paragraph")),
            ("a copy of their hyperlink to their slide",
             lambda: setattr(ours["box"], "hyperlink_click", p.Hyperlink(theirs["link"], None, "t", False, False, False)),
             "slide", "value", LINK_TO_OURS),
            ("a list holding their shape as a cell's value", lambda: setattr(ours["cell"], "value", [theirs["box"]]),
             "shape", "value"),
            ("their shape deep in lists after a link of ours",
             lambda: setattr(ours["cell"], "value", [p.Hyperlink(ours["second"]), ["plain", [theirs["box"]]]]),
             "shape", "value"),
            ("a list holding a link on its own to their slide",
             lambda: setattr(ours["cell"], "value", [1.5, p.Hyperlink(theirs["second"])]), "slide", "value",
             LINK_TO_OURS),
        ]
        for what, call, kind, parameter, *advice in cases:
            with self.subTest(what):
                before = documents(ours["deck"], theirs["deck"])
                with self.assertRaises(RuntimeError) as raised:
                    call()
                self.assertEqual(str(raised.exception), refusal(kind, parameter, *advice))
                self.assertEqual(documents(ours["deck"], theirs["deck"]), before)

    def test_an_object_removed_from_its_deck_is_refused_as_removed(self):
        ours = rich_deck()
        deck, shapes = ours["deck"], ours["slide"].shapes
        removed = deck.slides.add_empty_slide(ours["layout"])
        gone = removed.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 1, 1)
        left = shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 1, 1)
        deck.slides.remove(removed)
        shapes.remove(left)
        cases = [
            ("a link to it", lambda: setattr(ours["box"], "hyperlink_click", p.Hyperlink(removed)), "slide", "value"),
            ("set_internal_hyperlink_click",
             lambda: ours["box"].hyperlink_manager.set_internal_hyperlink_click(removed), "slide", "targetSlide"),
            ("a zoom frame's target", lambda: setattr(ours["zoom"], "target_slide", removed), "slide", "value"),
            ("add_zoom_frame", lambda: shapes.add_zoom_frame(0, 0, 9, 9, removed), "slide", "slide"),
            ("a comment on it",
             lambda: deck.comment_authors[0].comments.add_comment("t", removed, sx.PointF(0, 0), WHEN), "slide", "slide"),
            ("a connector to a shape on it",
             lambda: setattr(ours["connector"], "start_shape_connected_to", gone), "shape", "value"),
            ("a connector to a removed shape",
             lambda: setattr(ours["connector"], "end_shape_connected_to", left), "shape", "value"),
            ("a list holding a removed shape as a cell's value", lambda: setattr(ours["cell"], "value", [left]),
             "shape", "value"),
        ]
        for what, call, kind, parameter in cases:
            with self.subTest(what):
                before = documents(deck)
                with self.assertRaises(RuntimeError) as raised:
                    call()
                self.assertEqual(str(raised.exception), "Proxy error(System.ArgumentException): "
                                 f"The {kind} was removed from its presentation. (Parameter '{parameter}')")
                self.assertEqual(documents(deck), before)

    def test_a_hyperlink_made_in_python_is_its_first_holders_and_every_other_holder_gets_a_copy(self):
        ours, theirs = rich_deck(), rich_deck()
        link = p.Hyperlink("https://example.invalid/")
        ours["box"].hyperlink_click = link
        ours["connector"].hyperlink_mouse_over = link  # another shape of the same deck gets a copy of its own
        theirs["box"].hyperlink_click = link  # and so does a shape of another deck
        link.tooltip = "set through our deck"
        self.assertEqual((theirs["box"].hyperlink_click.external_url, theirs["box"].hyperlink_click.tooltip),
                         ("https://example.invalid/", None))
        again = {shape.name: shape for shape in reopened(ours["deck"]).slides[0].shapes}
        self.assertEqual([again[ours["box"].name].hyperlink_click.tooltip,
                          again[ours["connector"].name].hyperlink_mouse_over.tooltip], ["set through our deck", None])
        self.assertEqual(again[ours["connector"].name].hyperlink_mouse_over.external_url, "https://example.invalid/")
        listed_link = p.Hyperlink("https://example.invalid/listed")  # taken in a list of values, it is taken as well
        ours["cell"].value = [1.5, [listed_link]]
        theirs["cell"].value = [listed_link]
        listed_link.tooltip = "set through our cell"
        self.assertEqual([held.tooltip for held in (ours["cell"].value[1][0], theirs["cell"].value[0])],
                         ["set through our cell", None])


def worded_box():
    """A deck whose box holds two paragraphs, the second bold and linked to an address: (deck, box)."""
    deck = p.Presentation()
    box = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 100, 50)
    box.text_frame.text = "plain\nbold"
    formatted = box.text_frame.paragraphs[1].portions[0].portion_format
    formatted.font_bold = p.NullableBool.TRUE
    formatted.hyperlink_click = p.Hyperlink("https://example.invalid/")
    return deck, box


def portion_facts(portion):
    return (portion.text, portion.portion_format.font_bold, portion.portion_format.hyperlink_click.external_url)


# Every constructor that copies an object of its own kind: the copy it makes of an object of a worded box,
# how a worded box takes the copy, what that box then reads, and what it must read.
COPY_CONSTRUCTORS = [
    ("Paragraph", lambda box: p.Paragraph(box.text_frame.paragraphs[1]),
     lambda box, copy: box.text_frame.paragraphs.add(copy),
     lambda box: portion_facts(list(box.text_frame.paragraphs)[-1].portions[0]),
     ("bold", p.NullableBool.TRUE, "https://example.invalid/")),
    ("Portion", lambda box: p.Portion(box.text_frame.paragraphs[1].portions[0]),
     lambda box, copy: box.text_frame.paragraphs[0].portions.add(copy),
     lambda box: portion_facts(list(box.text_frame.paragraphs[0].portions)[-1]),
     ("bold", p.NullableBool.TRUE, "https://example.invalid/")),
    ("Hyperlink", lambda box: p.Hyperlink(box.text_frame.paragraphs[1].portions[0].portion_format.hyperlink_click,
                                          None, "copied", False, False, False),
     lambda box, copy: setattr(box, "hyperlink_click", copy),
     lambda box: (box.hyperlink_click.external_url, box.hyperlink_click.tooltip),
     ("https://example.invalid/", "copied")),
]


class CopyConstructorsTest(unittest.TestCase):
    def test_a_copy_belongs_to_no_deck_until_one_takes_it(self):
        for what, copy_of, take, read, expected in COPY_CONSTRUCTORS:
            for taker in ("its source's deck", "another deck"):
                with self.subTest(what, taken_by=taker):
                    deck, box = worded_box()
                    held, holder = (deck, box) if taker == "its source's deck" else worded_box()
                    source_before = documents(deck)
                    copy = copy_of(box)
                    if held is not deck:
                        self.assertEqual(documents(deck), source_before)
                    take(holder, copy)
                    self.assertEqual(read(holder), expected)
                    again = {shape.name: shape for shape in reopened(held).slides[0].shapes}[holder.name]
                    self.assertEqual(read(again), expected)
                    if held is not deck:
                        self.assertEqual(documents(deck), source_before)


class ForeignObjectsTest(unittest.TestCase):
    def test_objects_of_another_deck_are_refused_by_one_rule(self):
        deck, data = chart_deck()
        other, other_data = chart_deck()
        slide, shape = deck.slides[0], deck.slides[0].shapes[0]
        layout, master = other.layout_slides[1], other.masters[0]
        cell = other_data.chart_data_workbook.get_cell(0, "F1", 5)
        series = data.series[0]
        shape.text_frame.text = "linked"
        portion_format = shape.text_frame.paragraphs[0].portions[0].portion_format
        cases = [
            ("add_empty_slide", lambda: deck.slides.add_empty_slide(layout), "layout", "layout"),
            ("add_clone on a layout", lambda: deck.slides.add_clone(slide, layout), "layout", "layout"),
            ("insert_clone on a layout", lambda: deck.slides.insert_clone(0, slide, layout), "layout", "layout"),
            ("add_clone on a master", lambda: deck.slides.add_clone(slide, master, True), "master", "master"),
            ("insert_clone on a master", lambda: deck.slides.insert_clone(1, slide, master, False), "master", "master"),
            ("add_clone into a section",
             lambda: deck.slides.add_clone(slide, other.sections.add_section("S", other.slides[0])), "section", "section"),
            ("slide.layout_slide", lambda: setattr(slide, "layout_slide", layout), "layout", "value"),
            ("layout.master_slide", lambda: setattr(deck.layout_slides[0], "master_slide", master), "master", "value"),
            ("hyperlink_click", lambda: setattr(shape, "hyperlink_click", p.Hyperlink(other.slides[0])), "slide", "value",
             LINK_TO_OURS),
            ("hyperlink_mouse_over", lambda: setattr(shape, "hyperlink_mouse_over", p.Hyperlink(other.slides[0])),
             "slide", "value", LINK_TO_OURS),
            ("a portion's hyperlink", lambda: setattr(portion_format, "hyperlink_click", p.Hyperlink(other.slides[0])),
             "slide", "value", LINK_TO_OURS),
            ("set_internal_hyperlink_click",
             lambda: shape.hyperlink_manager.set_internal_hyperlink_click(other.slides[0]), "slide", "targetSlide",
             LINK_TO_OURS),
            ("set_internal_hyperlink_mouse_over",
             lambda: shape.hyperlink_manager.set_internal_hyperlink_mouse_over(other.slides[0]), "slide", "targetSlide",
             LINK_TO_OURS),
            ("a series named by a cell", lambda: data.series.add(cell, T.CLUSTERED_COLUMN), "cell", "cellWithSeriesName"),
            ("a series name set from a cell", lambda: series.name.set_from_one_cell(cell), "cell", "cell"),
            ("a category of a cell", lambda: data.categories.add(cell), "cell", "chartDataCell"),
            ("a category's cell", lambda: setattr(data.categories[0], "as_cell", cell), "cell", "cell"),
            ("a data point of a cell", lambda: series.data_points.add_data_point_for_bar_series(cell), "cell", "cell"),
            ("a scatter point of cells",
             lambda: series.data_points.add_data_point_for_scatter_series(cell, 2.0), "cell", "cell"),
            ("a data point's value", lambda: setattr(series.data_points[0].value, "as_cell", cell), "cell", "cell"),
        ]
        before, other_before = state(deck), state(other)
        for what, call, kind, parameter, *advice in cases:
            with self.subTest(what):
                with self.assertRaises(RuntimeError) as raised:
                    call()
                self.assertEqual(str(raised.exception), refusal(kind, parameter, *advice))
                self.assertEqual(state(deck), before)
        self.assertEqual(state(other), other_before)

    def test_another_decks_object_is_refused_saying_what_works_instead(self):
        # Each row: what is handed over, the call, its refusal, and what the refusal says to do instead, which works.
        (deck, data), (other, their_data) = chart_deck(), chart_deck()
        our_rules, their_rules = new_substitution(deck)[0], new_substitution(other)[0]
        our_fall_backs, their_fall_backs = new_fall_back(deck)[0], new_fall_back(other)[0]
        their_label = other.sensitivity_labels.add("label", uuid.UUID(int=1), True,
                                                   p.SensitivityLabelAssignmentType.STANDARD)
        cell, their_cell = (held.chart_data_workbook.get_cell(0, "F1", 5) for held in (data, their_data))
        given = data.chart_data_workbook.get_cell(0, "G1")
        rule, fall_back = their_rules[0], their_fall_backs[0]
        ours, theirs = (d.slides[0].shapes.add_table(0, 0, [50, 50], [20, 20]) for d in (deck, other))
        our_effect, (their_behaviors, their_behavior) = new_effect(deck), new_behavior(other)
        their_behavior.type = a.CommandEffectType.CALL

        def like_theirs():
            """A new behaviour with the values of their behaviour."""
            made = a.CommandEffect()
            made.type = their_behavior.type
            return made
        cases = [
            ("a font substitution rule", lambda: our_rules.add(rule), refusal("font subst rule", "value"),
             lambda: our_rules.add(p.FontSubstRule(p.FontData(rule.source_font.font_name),
                                                   p.FontData(rule.dest_font.font_name)))),
            ("a font fall-back rule", lambda: our_fall_backs.add(fall_back), refusal("font fall back rule", "sourceRule"),
             lambda: our_fall_backs.add(p.FontFallBackRule(fall_back.range_start_index, fall_back.range_end_index, "Alpha"))),
            ("a font substitution rule list", lambda: setattr(deck.fonts_manager, "font_subst_rule_list", their_rules),
             refusal("font subst rule collection", "value"),
             lambda: setattr(deck.fonts_manager, "font_subst_rule_list", p.FontSubstRuleCollection())),
            ("a font fall-back rule list",
             lambda: setattr(deck.fonts_manager, "font_fall_back_rules_collection", their_fall_backs),
             refusal("font fall back rules collection", "value"),
             lambda: setattr(deck.fonts_manager, "font_fall_back_rules_collection", p.FontFallBackRulesCollection())),
            ("a sensitivity label", lambda: deck.sensitivity_labels.add(their_label), refusal("sensitivity label", "label"),
             lambda: deck.sensitivity_labels.add(their_label.id, their_label.site_id, their_label.is_enabled,
                                                 their_label.assignment_method_type)),
            ("a slide, which a clone call takes",
             lambda: deck.slides[0].shapes.add_zoom_frame(0, 0, 9, 9, other.slides[0]), refusal("slide", "slide"),
             lambda: deck.slides[0].shapes.add_zoom_frame(0, 0, 9, 9, deck.slides.add_clone(other.slides[0]))),
            ("a table's row, which no clone call takes from another table, nor any member makes",
             lambda: setattr(cell, "value", theirs.rows[0]), refusal("row", "value", USE_OURS),
             lambda: setattr(cell, "value", ours.rows[0])),
            ("a table's column", lambda: setattr(cell, "value", theirs.columns[1]), refusal("column", "value", USE_OURS),
             lambda: setattr(cell, "value", ours.columns[1])),
            ("a table's cell", lambda: setattr(cell, "value", theirs.rows[1][0]), refusal("cell", "value", USE_OURS),
             lambda: setattr(cell, "value", ours.rows[1][0])),
            ("a chart cell, which no member makes, as a cell's value", lambda: setattr(given, "value", their_cell),
             refusal("cell", "value"), lambda: setattr(given, "value", their_cell.value)),
            ("a chart cell as a category", lambda: data.categories.add(their_cell), refusal("cell", "chartDataCell"),
             lambda: data.categories.add(their_cell.value)),
            ("a chart cell naming a series", lambda: data.series.add(their_cell, T.CLUSTERED_COLUMN),
             refusal("cell", "cellWithSeriesName"), lambda: data.series.add(str(their_cell.value), T.CLUSTERED_COLUMN)),
            ("a behaviour list, which no member makes",
             lambda: setattr(our_effect, "behaviors", their_behaviors),
             refusal("behavior collection", "value", ADD_NEW_ITEMS), lambda: our_effect.behaviors.add(like_theirs())),
            ("a slide's shapes as a cell's value", lambda: setattr(cell, "value", other.slides[0].shapes),
             refusal("shape collection", "value", CLONE_ITS_ITEMS),
             lambda: [deck.slides[0].shapes.add_clone(shape) for shape in other.slides[0].shapes]),
            ("a presentation as a cell's value", lambda: setattr(cell, "value", other),
             presentation_refusal("a cell", "value"), lambda: setattr(cell, "value", deck)),
            ("a presentation in a list as a cell's value", lambda: setattr(cell, "value", [1.5, [other]]),
             presentation_refusal("a cell", "value"), lambda: setattr(cell, "value", [1.5, [deck]])),
        ]
        for what, call, refused, instead in cases:
            with self.subTest(what):
                before = documents(deck, other)
                with self.assertRaises(RuntimeError) as raised:
                    call()
                self.assertEqual(str(raised.exception), refused)
                self.assertEqual(documents(deck, other), before)
                instead()
        self.assertEqual((given.value, data.categories[-1].value, data.series[-1].name.as_literal_string),
                         (5, 5, "5"))
        self.assertEqual([a.CommandEffect._cast_to(held).value.type for held in our_effect.behaviors],
                         [a.CommandEffectType.CALL])
        for clones, template in ((ours.rows, theirs.rows[0]), (ours.columns, theirs.columns[0])):
            with self.subTest(template=type(template).__name__):  # the call a clone advice would send a user to
                with self.assertRaisesRegex(RuntimeError, "The template is no"):
                    clones.add_clone(template, False)

    def test_a_presentation_given_as_a_value_is_named_never_taken(self):
        # A deck stays at the top of its own objects: an object on its own that names another deck does not bring
        # that deck along (the save would hold two decks' ids), it is refused as the other deck's objects are.
        deck, other = p.Presentation(), p.Presentation()
        effect = new_effect(deck)
        stranger = a.SetEffect()
        stranger.to = other
        with self.assertRaises(RuntimeError) as raised:
            effect.behaviors.add(stranger)
        self.assertEqual(str(raised.exception), presentation_refusal("a set effect", "item"))
        self.assertEqual(effect.behaviors.count, 0)
        own = a.SetEffect()
        effect.behaviors.add(own)
        own.to = deck
        again = reopened(deck)
        self.assertEqual(a.SetEffect._cast_to(again.slides[0].timeline.main_sequence[0].behaviors[0]).value.to, again)
        # Named, the other deck still refuses every member once disposed, as the top of its own objects.
        other.__exit__(None, None, None)
        with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System\.ObjectDisposedException\)"):
            len(other.slides)

    def test_the_same_members_take_objects_of_their_own_deck(self):
        deck, data = chart_deck()
        slide, shape = deck.slides[0], deck.slides[0].shapes[0]
        blank = deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK)
        second = deck.slides.add_clone(slide, blank)
        slide.layout_slide = blank
        shape.hyperlink_click = p.Hyperlink(second)
        cell = data.chart_data_workbook.get_cell(0, "F1", "Named")
        data.series.add(cell, T.CLUSTERED_COLUMN)
        extra = deck.masters.add_clone(deck.masters[0])
        followed = deck.masters[0].layout_slides[-1]
        followed.master_slide = extra
        listed = data.chart_data_workbook.get_cell(0, "G1")
        listed.value = [shape, [1.5, "plain"], p.Hyperlink(second)]  # a list of values holds our objects
        again = reopened(deck).slides[0]
        self.assertEqual(again.layout_slide.name, "Blank")
        self.assertEqual(again.shapes[0].hyperlink_click.target_slide.slide_id, second.slide_id)
        self.assertEqual(again.shapes[-1].chart_data.series[-1].name.data, "Named")
        held = again.shapes[-1].chart_data.chart_data_workbook.get_cell(0, "G1").value
        self.assertEqual((held[0], held[1], held[2].target_slide.slide_id),
                         (again.shapes[0], [1.5, "plain"], second.slide_id))
        self.assertEqual(followed.master_slide, extra)

    def test_a_clone_from_another_deck_goes_on_a_layout_of_its_new_deck(self):
        deck, other = p.Presentation(), p.Presentation()
        custom = other.masters[0].layout_slides.add(p.SlideLayoutType.CUSTOM, "Custom")
        other.slides.add_empty_slide(custom)
        own = set(map(id, deck.layout_slides))
        for what, clone in [
            ("add_clone", lambda source: deck.slides.add_clone(source)),
            ("insert_clone", lambda source: deck.slides.insert_clone(0, source)),
            ("add_clone with no section", lambda source: deck.slides.add_clone(source, None)),
        ]:
            for source in other.slides:
                with self.subTest(what, layout=source.layout_slide.name):
                    copy = clone(source)
                    self.assertEqual(copy.layout_slide.name, source.layout_slide.name)
                    self.assertIn(copy.layout_slide, list(deck.layout_slides))
                    self.assertNotIn(copy.layout_slide, list(other.layout_slides))
                    self.assertEqual(copy.layout_slide.presentation, deck)
        self.assertEqual([layout.name for layout in deck.layout_slides if id(layout) not in own].count("Custom"), 1)


def linked_slide(deck):
    """The first slide of a deck, whose objects refer to each other and to the deck's second slide, section and image;
    a chart's cell and a grouped chart's cell list such objects as their values, in lists in lists too; a set effect
    and another cell of the chart name the slide's layout and its master."""
    pool = rich_deck()
    slide, box = pool["slide"], pool["box"]
    box.text_frame.paragraphs[0].portions[0].portion_format.hyperlink_click = p.Hyperlink(pool["second"])
    pool["connector"].start_shape_connected_to = box
    pool["connector"].end_shape_connected_to = pool["second"].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 1, 1)
    pool["chart"].name = LISTING
    listing_cell(pool["chart"]).value = [box, [1.5, pool["second"], pool["image"], p.Hyperlink(pool["second"])]]
    group = pool["group"] = slide.shapes.add_group_shape()
    grouped = group.shapes.add_chart(T.CLUSTERED_COLUMN, 0, 0, 40, 30)
    grouped.name = LISTING
    listing_cell(grouped).value = [group.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 1, 1), [box, pool["second"]]]
    naming = a.BehaviorFactory().create_set_effect()
    pool["effect"].behaviors.add(naming)
    naming.to = slide.layout_slide
    naming_cell(pool["chart"]).value = [1.5, [slide.layout_slide, slide.layout_slide.master_slide]]
    return pool


LISTING = "listing chart"


def listing_cell(chart):
    return chart.chart_data.chart_data_workbook.get_cell(0, "B2")


def naming_cell(chart):
    """The cell of a listing chart that names the slide's layout and master."""
    return chart.chart_data.chart_data_workbook.get_cell(0, "B3")


def named(slide, kind):
    """The objects of `kind` a slide's set effects name, and those the naming cells of its listing charts list."""
    found = [a.SetEffect._cast_to(behavior).value.to for effect in slide.timeline.main_sequence
             for behavior in effect.behaviors if isinstance(behavior, a.SetEffect)]
    for shape in slide.shapes:
        if shape.name == LISTING:
            value = naming_cell(shape).value
            found += value[1] if isinstance(value, list) else [value]
    return [held for held in found if isinstance(held, kind)]


def listed(shapes):
    """The objects the cells of the listing charts among `shapes` hold in their lists of values, however deep."""
    found, pending = [], [listing_cell(shape).value for shape in shapes if shape.name == LISTING]
    while pending:
        value = pending.pop(0)
        if isinstance(value, list):
            pending[:0] = value
        elif not isinstance(value, (float, int, str, type(None))):
            found.append(value)
    return found


# What a slide's objects refer to, and where each must lie: in the slide itself, or in its deck (holders).
REFERENCES = [
    ("shape links", lambda slide: [shape.hyperlink_click.target_slide for shape in slide.shapes
                                   if shape.hyperlink_click is not None], "deck"),
    ("portion links", lambda slide: [portion.portion_format.hyperlink_click.target_slide
                                     for shape in slide.shapes if isinstance(shape, p.AutoShape)
                                     for paragraph in shape.text_frame.paragraphs for portion in paragraph.portions
                                     if portion.portion_format.hyperlink_click is not None], "deck"),
    ("zoom targets", lambda slide: [shape.target_slide for shape in slide.shapes if isinstance(shape, p.ZoomFrame)],
     "deck"),
    ("section zoom targets", lambda slide: [shape.target_section for shape in slide.shapes
                                            if isinstance(shape, p.SectionZoomFrame)], "sections"),
    ("effect targets", lambda slide: [effect.target_shape for effect in slide.timeline.main_sequence], "slide"),
    ("sequence triggers", lambda slide: [sequence.trigger_shape for sequence in slide.timeline.interactive_sequences],
     "slide"),
    ("connector ends", lambda slide: [end for shape in slide.shapes if isinstance(shape, p.Connector)
                                      for end in (shape.start_shape_connected_to, shape.end_shape_connected_to)],
     "shapes"),
    ("pictures", lambda slide: [shape.picture_format.picture.image for shape in slide.shapes
                                if isinstance(shape, p.PictureFrame) and not isinstance(shape, (p.AudioFrame, p.VideoFrame))],
     "images"),
    ("sounds", lambda slide: [shape.embedded_audio for shape in slide.shapes if isinstance(shape, p.AudioFrame)], "audios"),
    ("films", lambda slide: [shape.embedded_video for shape in slide.shapes if isinstance(shape, p.VideoFrame)], "videos"),
    ("listed shapes", lambda slide: [held for held in listed(slide.shapes) if isinstance(held, p.Shape)], "slide"),
    ("listed slides", lambda slide: [held for held in listed(slide.shapes) if isinstance(held, p.Slide)], "deck"),
    ("listed images", lambda slide: [held for held in listed(slide.shapes) if isinstance(held, p.PPImage)], "images"),
    # a link to no slide stands for itself, which lies nowhere: a list keeps no link that lost its target
    ("listed links", lambda slide: [held.target_slide or held for held in listed(slide.shapes)
                                    if isinstance(held, p.Hyperlink)], "deck"),
    # its layout and master, which a clone into another deck brings along as those it lands on there
    ("named layouts", lambda slide: named(slide, p.LayoutSlide), "layout"),
    ("named masters", lambda slide: named(slide, p.MasterSlide), "master"),
]

# The media a slide's frames show, by the deck collection that holds them (a key of holders).
MEDIA = [(where, read) for what, read, where in REFERENCES if what in ("pictures", "sounds", "films")]


# Each medium a deck keeps in a collection of its own: the collection, sample bytes, how a deck adds
# them, and how a slide's shapes show the medium in a frame.
MEDIA_FRAMES = [
    ("images", PNG, lambda deck, data: deck.images.add_image(data),
     lambda shapes, medium: shapes.add_picture_frame(p.ShapeType.RECTANGLE, 0, 0, 10, 10, medium)),
    ("audios", WAV, lambda deck, data: deck.audios.add_audio(data),
     lambda shapes, medium: shapes.add_audio_frame_embedded(0, 0, 10, 10, medium)),
    ("videos", MP4, lambda deck, data: deck.videos.add_video(data),
     lambda shapes, medium: shapes.add_video_frame(0, 0, 10, 10, medium)),
]


def holders(deck, slide):
    """Where each kind of reference of REFERENCES may lie."""
    return {"deck": list(deck.slides), "slide": list(slide.shapes), "sections": list(deck.sections),
            "images": list(deck.images), "audios": list(deck.audios), "videos": list(deck.videos),
            "shapes": [shape for each in deck.slides for shape in each.shapes], "layout": [slide.layout_slide],
            "master": [slide.layout_slide.master_slide]}


class ClonesAcrossDecksTest(unittest.TestCase):
    def assert_inside(self, deck, slide, kept):
        places = holders(deck, slide)
        for what, read, where in REFERENCES:
            with self.subTest(what):
                found = [target for target in read(slide) if target is not None]
                self.assertEqual([target for target in found if target not in places[where]], [])
                self.assertEqual(len(found), kept[what])

    def test_a_clone_from_another_deck_keeps_no_reference_into_it(self):
        source = linked_slide(p.Presentation())
        inside = {what: len([t for t in read(source["slide"]) if t is not None]) for what, read, _ in REFERENCES}
        self.assertEqual(inside, {"shape links": 1, "portion links": 1, "zoom targets": 1, "section zoom targets": 1,
                                  "effect targets": 1, "sequence triggers": 1, "connector ends": 2, "pictures": 1,
                                  "sounds": 1, "films": 1, "listed shapes": 1, "listed slides": 1, "listed images": 1,
                                  "listed links": 1, "named layouts": 2, "named masters": 1})
        source_before = documents(source["deck"])
        # what the clone keeps: its references to its own objects, which follow it, its media, which come along
        # into its new deck, its layout and master, which name those it lands on there, and nothing else of the
        # source deck
        kept = dict.fromkeys(inside, 0) | {"effect targets": 1, "sequence triggers": 1, "connector ends": 1,
                                           "pictures": 1, "sounds": 1, "films": 1, "listed shapes": 1,
                                           "listed images": 1, "named layouts": 2, "named masters": 1}
        for what, clone in [
            ("add_clone", lambda deck: deck.slides.add_clone(source["slide"])),
            ("insert_clone", lambda deck: deck.slides.insert_clone(0, source["slide"])),
            ("add_clone on a layout", lambda deck: deck.slides.add_clone(source["slide"], deck.layout_slides[0])),
            ("add_clone on a master", lambda deck: deck.slides.add_clone(source["slide"], deck.masters[0], True)),
        ]:
            with self.subTest(what):
                deck = p.Presentation()
                copy = clone(deck)
                self.assert_inside(deck, copy, kept)
                again = reopened(deck)
                self.assert_inside(again, again.slides[list(deck.slides).index(copy)], kept)
                alone = p.Presentation(io.BytesIO(saved_bytes(deck, [copy.slide_number], p.export.SaveFormat.PPTX)))
                self.assert_inside(alone, alone.slides[0], kept)
                self.assertEqual([slide.slide_number for slide in again.slides], [1, 2])
                self.assertEqual(written_slides(deck), 2)
        self.assertEqual(documents(source["deck"]), source_before)

    def test_a_clone_from_another_deck_brings_its_media_along(self):
        source = linked_slide(p.Presentation())
        deck = p.Presentation()
        first, second = deck.slides.add_clone(source["slide"]), deck.slides.add_clone(source["slide"])
        source_bytes = {what: [m.binary_data for m in read(source["slide"])] for what, read in MEDIA}
        source["image"].replace_image(PNG + b"changed")  # the source deck's media are its own
        for held, copies in [(deck, (first, second)), (reopened(deck), None)]:
            copies = copies or (held.slides[1], held.slides[2])
            for what, read in MEDIA:
                for copy in copies:
                    with self.subTest(what, reopened=held is not deck):
                        self.assertEqual([m.binary_data for m in read(copy)], source_bytes[what])
                        self.assertEqual([m for m in read(copy) if m not in holders(held, copy)[what]], [])
            self.assertEqual(len(held.images), 1)  # equal images are stored once

    def test_media_shared_by_frames_stay_shared_in_clones_from_another_deck(self):
        source = p.Presentation()
        for _, data, add, show in MEDIA_FRAMES:
            medium = add(source, data)
            for _ in range(2):
                show(source.slides[0].shapes, medium)
        deck = p.Presentation()
        copies = [deck.slides.add_clone(source.slides[0]) for _ in range(2)]
        for held, slides in [(deck, copies), (reopened(deck), None)]:
            slides = slides or list(held.slides)[1:]
            for what, read in MEDIA:
                with self.subTest(what, reopened=held is not deck):
                    shown = [medium for slide in slides for medium in read(slide)]
                    self.assertEqual(len(shown), 4)
                    self.assertEqual(len(holders(held, slides[0])[what]), 1)
                    self.assertEqual([medium for medium in shown if medium != shown[0]], [])
        self.assertEqual((len(source.images), len(source.audios), len(source.videos)), (1, 1, 1))

    def test_cloning_a_medium_across_and_removing_it_again_and_again_keeps_one(self):
        big = bytes(100_000)
        for what, data, add, show in MEDIA_FRAMES:
            with self.subTest(what):
                source, deck = p.Presentation(), p.Presentation()
                show(source.slides[0].shapes, add(source, data + big))
                for _ in range(50):
                    deck.slides.remove(deck.slides.add_clone(source.slides[0]))
                self.assertEqual((len(deck.slides), len(getattr(deck, what))), (1, 1))
                self.assertLess(len(documents(deck)[0]), 2 * len(big))

    def test_media_are_found_again_by_their_bytes_however_alike_and_after_the_deck_changes_them(self):
        for what, data, add, show in MEDIA_FRAMES:
            with self.subTest(what):  # media of one length told apart by their last bytes
                source, deck = p.Presentation(), p.Presentation()
                kept = [add(deck, data + bytes([k]) * 64) for k in range(3)]
                show(source.slides[0].shapes, add(source, data + bytes([1]) * 64))
                copy = deck.slides.add_clone(source.slides[0])
                self.assertEqual((dict(MEDIA)[what](copy), len(getattr(deck, what))), ([kept[1]], 3))
        deck, source = p.Presentation(), p.Presentation()
        image = deck.images.add_image(PNG)
        self.assertEqual(deck.images.add_image(PNG), image)
        image.replace_image(PNG + b"replaced")  # found by its new bytes only
        source.slides[0].shapes.add_picture_frame(p.ShapeType.RECTANGLE, 0, 0, 10, 10,
                                                  source.images.add_image(PNG + b"replaced"))
        copy = deck.slides.add_clone(source.slides[0])
        self.assertEqual((dict(MEDIA)["images"](copy), len(deck.images)), ([image], 1))
        self.assertNotEqual(deck.images.add_image(PNG), image)

    def test_a_shape_cloned_from_another_deck_keeps_no_reference_into_it(self):
        source = linked_slide(p.Presentation())
        deck = p.Presentation()
        shapes = deck.slides[0].shapes
        copies = {name: shapes.add_clone(source[name]).name
                  for name in ("box", "connector", "zoom", "section_zoom", "chart", "group")}
        reads = [
            ("box", lambda shape: shape.hyperlink_click),
            ("box", lambda shape: shape.text_frame.paragraphs[0].portions[0].portion_format.hyperlink_click),
            ("connector", lambda shape: shape.start_shape_connected_to),
            ("connector", lambda shape: shape.end_shape_connected_to),
            ("zoom", lambda shape: shape.target_slide),
            ("section_zoom", lambda shape: shape.target_section),
            ("chart", lambda shape: [held for held in listed([shape]) if held not in list(shape.presentation.images)] or None),
            ("group", lambda shape: [held for held in listed(shape.shapes) if held not in list(shape.shapes)] or None),
        ]
        for when, held in [("cloned", deck), ("reopened", reopened(deck))]:
            by_name = {shape.name: shape for shape in held.slides[0].shapes}
            for name, read in reads:
                with self.subTest(when, shape=name):
                    self.assertIsNone(read(by_name[copies[name]]))
        self.assertIsNotNone(source["box"].hyperlink_click)

    def test_a_clone_within_its_deck_keeps_every_reference(self):
        source = linked_slide(p.Presentation())
        deck = source["deck"]
        copy = deck.slides.add_clone(source["slide"])
        inside = {what: len([t for t in read(source["slide"]) if t is not None]) for what, read, _ in REFERENCES}
        self.assert_inside(deck, copy, inside)
        again = reopened(deck)
        self.assert_inside(again, again.slides[-1], inside)
        # a shape's clone lists what its source lists, but its own objects, which follow it
        shapes = source["slide"].shapes
        chart, group = shapes.add_clone(source["chart"]), shapes.add_clone(source["group"])
        self.assertEqual([held.target_slide if isinstance(held, p.Hyperlink) else held for held in listed([chart])],
                         [source["box"], source["second"], source["image"], source["second"]])
        own, *others = listed(group.shapes)
        self.assertEqual((own in list(group.shapes), others), (True, [source["box"], source["second"]]))


def new_box(deck):
    return deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 1, 1)


def new_effect(deck):
    return deck.slides[0].timeline.main_sequence.add_effect(new_box(deck), *FADE)


def set_effect(deck):
    """A set effect of a new effect of the deck."""
    setter = a.BehaviorFactory().create_set_effect()
    new_effect(deck).behaviors.add(setter)
    return setter


def new_paragraph(deck):
    frame = new_box(deck).text_frame
    frame.text = "words"
    return frame.paragraphs, frame.paragraphs[0]


def new_behavior(deck):
    behaviors, behavior = new_effect(deck).behaviors, a.BehaviorFactory().create_command_effect()
    behaviors.add(behavior)
    return behaviors, behavior


def new_module(deck):
    modules = kept(deck, "vba_project", p.vba.VbaProject()).modules
    return modules, modules.add_empty_module("Module")


def new_caption_track(deck):
    tracks = deck.slides[0].shapes.add_audio_frame_embedded(0, 0, 10, 10, io.BytesIO(WAV)).caption_tracks
    return tracks, tracks.add("English", io.BytesIO(b"WEBVTT"))


def new_substitution(deck):
    rules = kept(deck.fonts_manager, "font_subst_rule_list", p.FontSubstRuleCollection())
    rule = p.FontSubstRule(p.FontData("Alpha"), p.FontData("Beta"))
    rules.add(rule)
    return rules, rule


def new_fall_back(deck):
    rules = kept(deck.fonts_manager, "font_fall_back_rules_collection", p.FontFallBackRulesCollection())
    rule = p.FontFallBackRule(0x400, 0x4FF, "Alpha")
    rules.add(rule)
    return rules, rule


def new_summary_section(deck):
    """A summary zoom's entries and the section of a new entry (they are removed by their section)."""
    entries = deck.slides[0].shapes.add_summary_zoom_frame(1, 2, 3, 4).summary_zoom_collection
    section = deck.sections.add_section("S", deck.slides[0])
    entries.add_summary_zoom_section(section)
    return entries, section


def new_chart_data(deck):
    return deck.slides[0].shapes.add_chart(T.CLUSTERED_COLUMN, 0, 0, 400, 300).chart_data


def new_diagram(deck):
    return deck.slides[0].shapes.add_smart_art(0, 0, 400, 300, p.smartart.SmartArtLayoutType.BASIC_BLOCK_LIST)


def new_comment(deck):
    author = deck.comment_authors.add_author("Ann", "A")
    return author.comments, author.comments.add_comment("remark", deck.slides[0], sx.PointF(1, 1), WHEN)


# Every collection whose remove names an item: (collection, remove, what it answers for an item it does not hold,
# (collection, a new item of it) of a deck). A remove that answers nothing refuses, by one rule; one that answers
# whether it removed something answers True for its item and False from then on.
REMOVALS = [
    ("slides", "remove", "Slide 'value'", lambda d: (d.slides, d.slides.add_empty_slide(d.layout_slides[0]))),
    ("shapes", "remove", "Shape 'shape'", lambda d: (d.slides[0].shapes, new_box(d))),
    ("sections", "remove_section", "Section 'section'",
     lambda d: (d.sections, d.sections.add_section("S", d.slides[0]))),
    ("masters", "remove", "MasterSlide 'value'", lambda d: (d.masters, d.masters.add_clone(d.masters[0]))),
    ("layout_slides", "remove", "LayoutSlide 'value'",
     lambda d: (d.layout_slides, d.masters[0].layout_slides.add(p.SlideLayoutType.CUSTOM, "X"))),
    ("a master's layout_slides", "remove", "LayoutSlide 'value'",
     lambda d: (d.masters[0].layout_slides, d.masters[0].layout_slides.add(p.SlideLayoutType.CUSTOM, "X"))),
    ("comment_authors", "remove", "CommentAuthor 'author'",
     lambda d: (d.comment_authors, d.comment_authors.add_author("Ann", "A"))),
    ("comments", "remove", "Comment 'comment'", new_comment),
    ("main_sequence", "remove", "Effect 'item'",
     lambda d: (d.slides[0].timeline.main_sequence, new_effect(d))),
    ("interactive_sequences", "remove", "Sequence 'item'",
     lambda d: (d.slides[0].timeline.interactive_sequences, d.slides[0].timeline.interactive_sequences.add(new_box(d)))),
    ("controls", "remove", "Control 'item'",
     lambda d: (d.slides[0].controls, d.slides[0].controls.add_control(p.ControlType.WINDOWS_MEDIA_PLAYER, 0, 0, 1, 1))),
    ("chart series", "remove", "ChartSeries 'value'", lambda d: (lambda data: (data.series, data.series[1]))(new_chart_data(d))),
    ("chart categories", "remove", "ChartCategory 'value'",
     lambda d: (lambda data: (data.categories, data.categories[1]))(new_chart_data(d))),
    ("data points", "remove", "ChartDataPoint 'value'",
     lambda d: (lambda points: (points, points[1]))(new_chart_data(d).series[0].data_points)),
    ("trend lines", "remove", "Trendline 'value'",
     lambda d: (lambda lines: (lines, lines.add(c.TrendlineType.LINEAR)))(new_chart_data(d).series[0].trend_lines)),
    ("summary zoom sections", "remove_summary_zoom_section", "SummaryZoomSection 'section'", new_summary_section),
    ("VBA modules", "remove", "VbaModule 'value'", new_module),
    ("caption tracks", "remove", "Captions 'captions'", new_caption_track),
    ("font substitution rules", "remove", "FontSubstRule 'value'", new_substitution),
    ("font fall-back rules", "remove", "FontFallBackRule 'targetRule'", new_fall_back),
    ("diagram nodes", "remove_node", "SmartArtNode 'node'", lambda d: (lambda nodes: (nodes, nodes.add_node()))(new_diagram(d).nodes)),
    ("a node's child nodes", "remove_node", "SmartArtNode 'node'",
     lambda d: (lambda nodes: (nodes, nodes.add_node()))(new_diagram(d).nodes[0].child_nodes)),
    ("a diagram's every node", "remove_node", "SmartArtNode 'node'",
     lambda d: (lambda diagram: (lambda node: (diagram.all_nodes, node))(diagram.nodes.add_node()))(new_diagram(d))),
    ("paragraphs", "remove", False, new_paragraph),
    ("behaviours", "remove", False, new_behavior),
]

# Every object with a remove() of its own: (kind, what a second remove() answers, a new one of a deck). A remove that
# answers nothing refuses, by one rule; one that answers whether it removed something answers False.
OWN_REMOVALS = [
    ("slide", "Slide", lambda d: d.slides.add_empty_slide(d.layout_slides[0])),
    ("layout", "LayoutSlide", lambda d: d.masters[0].layout_slides.add(p.SlideLayoutType.CUSTOM, "X")),
    ("comment author", "CommentAuthor", lambda d: d.comment_authors.add_author("Ann", "A")),
    ("comment", "Comment", lambda d: new_comment(d)[1]),
    ("modern comment", "ModernComment", lambda d: d.comment_authors.add_author("Ann", "A").comments.add_modern_comment(
        "remark", d.slides[0], None, sx.PointF(1, 1), WHEN)),
    ("custom XML part", "CustomXmlPart", lambda d: d.custom_data.custom_xml_parts.add("<x/>")),
    ("chart category", "ChartCategory", lambda d: new_chart_data(d).categories[1]),
    ("data point", "ChartDataPoint", lambda d: new_chart_data(d).series[0].data_points[1]),
    ("diagram node", False, lambda d: new_diagram(d).nodes.add_node()),
]


class RemovingWhatIsNotThereTest(unittest.TestCase):
    def test_removing_an_item_a_collection_does_not_hold_is_refused_and_changes_nothing(self):
        for name, method, answer, made in REMOVALS:
            deck, other = p.Presentation(), p.Presentation()
            collection, removed = made(deck)
            with self.subTest(name, item="its own"):
                self.assertIs(getattr(collection, method)(removed), True if answer is False else None)
            for foreign, item in [("another deck's", made(other)[1]), ("removed already", removed)]:
                with self.subTest(name, item=foreign):
                    before = documents(deck, other)
                    if answer is False:
                        self.assertIs(getattr(collection, method)(item), False)
                    else:
                        kind, parameter = answer.split()
                        with self.assertRaises(RuntimeError) as raised:
                            getattr(collection, method)(item)
                        self.assertEqual(str(raised.exception), "Proxy error(System.ArgumentException): "
                                         f"The {kind} is not an item of this collection. (Parameter {parameter})")
                    self.assertEqual(documents(deck, other), before)

    def test_removing_an_object_a_second_time_is_refused_and_changes_nothing(self):
        for name, answer, made in OWN_REMOVALS:
            with self.subTest(name):
                deck = p.Presentation()
                removed = made(deck)
                removed.remove()
                before = documents(deck)
                if answer is False:
                    self.assertIs(removed.remove(), False)
                else:
                    with self.assertRaises(RuntimeError) as raised:
                        removed.remove()
                    self.assertEqual(str(raised.exception), "Proxy error(System.InvalidOperationException): "
                                     f"The {answer} is not an item of any collection.")
                self.assertEqual(documents(deck), before)


if __name__ == "__main__":
    unittest.main()
