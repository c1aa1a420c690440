"""A setting handed from one object to another is the holder's own.

Library/handed_over.txt lists every settable property and constructor
parameter of the API whose type is a library class or interface or object,
and every method parameter typed object, with the rule by which a holder
takes an object of that kind that another owns: a setting is copied, a
part of the document referred to, a shared list and an acting object held
as they are, and a value given as an object by its own kind. The list names
exactly those members of the API description, the store follows it, and
each setting handed over from an object on another slide stays with its
holder whatever the giver does later, live, after a save and reopen, and in
a document of chosen slides; an edit through the holder leaves the giver
alone. A setting row that no such behaviour can run says why in the list.
So does a setting from anywhere else: a removed object's, another deck's
(closed afterwards too), one made in Python whose first holder went; only a
copy that would name a part of another deck is refused, and so is such a
setting that no object holds (let go, made in Python), which stays as it
was, its own deck's next holder taking it as it is. A holder's own
setting given to another of its properties is a copy too, one it lies
under is referred to, a token handed on still acts and a slide named is
referred to. Documents that landed builds wrote with such a setting held
by reference open with a copy of the holder's own.
"""

import io
import json
import pathlib
import re
import unittest
from operator import attrgetter

import ostrel.pagora as p
from api_description import declarations, modules
from ostrel.solenx import PointF
from media_samples import WAV
from vba_testing import project_with
from ostrel_testing import fixture_report, saved_bytes

A, M = p.animation, p.mathtext
SaveFormat = p.export.SaveFormat
LIST = pathlib.Path(__file__).parents[2] / "standins" / "managed" / "WrpInterop.Ostrel.Pagora" / "Library" / "handed_over.txt"
FIXTURES = pathlib.Path(__file__).parent / "fixtures"
LINE = re.compile(r"^(?P<member>\w+(\.\w+|\(\w+\)|\.\w+\(\w+\))): (?P<kind>\w+): "
                  r"(?P<rule>setting|part of the document|shared list|acting|by the value's kind|not kept)"
                  r"(  # (?P<note>.+))?$")
RULES = {"Setting": "setting", "PartOfTheDocument": "part of the document", "SharedList": "shared list",
         "Acting": "acting"}


def rows_of_the_list():
    with open(LIST, encoding="utf-8") as f:
        rows = [LINE.match(line.rstrip("\n")) for line in f if line.strip() and not line.startswith("#")]
    assert all(rows), "every line of handed_over.txt has the form the head of the file gives"
    return rows


def listed():
    """The list's rows: member -> (kind, rule)."""
    return {row["member"]: (row["kind"], row["rule"]) for row in rows_of_the_list()}


def noted():
    """The rows whose note says why the API hands no holder such a setting that another object owns: member -> note."""
    return {row["member"]: row["note"] for row in rows_of_the_list() if row["note"]}


def described():
    """From the API description: member -> (kind, the kind's managed full name (None for "object"), the property's
    managed holder and name, or None for a parameter). The members: every settable property, constructor parameter
    and method parameter that can hold a library object: typed as a library class or interface, or as "object" (a
    method's parameter of a library type is taken by the rule of the store or list it goes to, as its type says)."""
    namespaces = {module["name"]: module["namespace"] for module in modules()}
    types = {entry["name"]: (entry, module) for module, _, entry in declarations("type")}

    def full(name):
        if name == "object":
            return None
        namespace = namespaces[types[name][1]]
        return "Ostrel.Pagora" + ("." + namespace if namespace else "") + "." + name

    def library(name):
        return name == "object" or name in types and types[name][0]["kind"] in ("class", "interface")

    def parameters(overloads):
        for overload in overloads:
            for parameter in overload if isinstance(overload, list) else ():  # not another member's overload reused
                if isinstance(parameter, str):
                    named, held = (part.strip() for part in parameter.split(":")[:2])
                    yield named, held.split()[0].split("=")[0]

    rows = {}
    for name, (kind, _) in types.items():
        for prop in kind.get("properties", []):
            if "share" not in prop and "owner" not in prop and prop.get("set") and library(prop["type"]):
                rows[f"{name}.{prop['name']}"] = (prop["type"], full(prop["type"]), (full(name), prop["managed"]))
        for named, held in parameters(kind.get("constructors", [])):
            if library(held):
                rows[f"{name}({named})"] = (held, full(held), None)
        for method in kind.get("methods", []):
            for named, held in parameters(method.get("overloads", [])):
                if held == "object":
                    rows[f"{name}.{method['name']}({named})"] = (held, None, None)
    return rows


class TheListTest(unittest.TestCase):
    def test_the_list_names_every_settable_property_and_constructor_parameter_of_a_library_kind(self):
        self.assertEqual({member: kind for member, (kind, _) in listed().items()},
                         {member: kind for member, (kind, _, _) in described().items()})

    def test_each_member_is_classed_as_the_list_says(self):
        report = fixture_report("HandOverFixture", "Report")
        settings = set(report["settings"])
        rows = described()
        # A property that takes any value keeps each by its kind (the method parameters' rows: ValueKindTest).
        self.assertEqual({".".join(rows[member][2]) for member, (_, rule) in listed().items()
                          if rule in ("by the value's kind", "not kept") and rows[member][2] is not None},
                         set(report["by_kind"]))
        for member, (_, rule) in listed().items():
            _, kind, prop = rows[member]
            if rule in ("by the value's kind", "not kept"):
                continue
            with self.subTest(member):
                if prop is not None and rule == "setting":
                    self.assertIn(".".join(prop), settings)
                else:
                    if prop is not None:
                        self.assertNotIn(".".join(prop), settings)
                    self.assertEqual(RULES[report["kinds"][kind]], rule)


# ----- the settings, each handed over from an object on another slide ------------------------------------------

def build(deck, k):
    """On slide k: a box with text and a bullet, an effect on it with a rotation, a motion and a colour behaviour,
    and a chart with a trend line."""
    slide = deck.slides[k]
    box = slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 10, 100, 30)
    box.name = f"box{k}"
    box.text_frame.text = f"text {k}"
    effect = slide.timeline.main_sequence.add_effect(box, A.EffectType.FADE, A.EffectSubtype.NONE,
                                                     A.EffectTriggerType.ON_CLICK)
    for behaviour in (A.RotationEffect(), A.MotionEffect(), A.ColorEffect(), A.PropertyEffect()):
        effect.behaviors.add(behaviour)
    effect.behaviors[0].timing = effect.timing  # a copy of the rotation's own
    chart = slide.shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 200, 20, 300, 200)
    chart.name = f"chart{k}"
    chart.chart_data.series[0].trend_lines.add(p.charts.TrendlineType.LINEAR)


def named(deck, k, name):
    return next(shape for shape in deck.slides[k].shapes if shape.name == name)


def box(deck, k):
    return named(deck, k, f"box{k}")


def chart(deck, k):
    return named(deck, k, f"chart{k}")


def theme_fonts(deck, k):
    """The major fonts of the font scheme of slide k's override theme (made on the first read)."""
    theme = deck.slides[k].theme_manager.override_theme
    if theme.font_scheme is None:
        theme.init_font_scheme()
    return theme.font_scheme.major


def scheme(holder, prop, tag):
    """A slide's override theme given a font scheme named after `tag`."""
    theme = getattr(holder, prop)
    if theme.font_scheme is None:
        theme.init_font_scheme()
    theme.font_scheme.name = f"Scheme {tag}"


def math_of(shape):
    return shape.text_frame.paragraphs[0].portions[0].math_paragraph


def effect(deck, k):
    return deck.slides[k].timeline.main_sequence[0]


def behaviour(kind):
    return lambda deck, k: next(b for b in effect(deck, k).behaviors if isinstance(b, kind))


def portion_format(deck, k):
    return box(deck, k).text_frame.paragraphs[0].portions[0].portion_format


def series(deck, k):
    return chart(deck, k).chart_data.series[0]


# Each kind of setting: how a giver is given one that `tag` tells apart, what the holder reads of it, and how it is
# edited in place (None where its values are fixed).
def link(tag):
    made = p.Hyperlink(f"https://example.org/{tag}")
    made.tooltip = f"tip {tag}"
    return made


def made(make, attribute, value=float):
    """A maker of settings: a new object from `make` whose `attribute` is `value(tag)`."""
    def making(tag):
        setting = make()
        setattr(setting, attribute, value(tag))
        return setting
    return making


def given(make):
    return lambda holder, prop, tag: setattr(holder, prop, make(tag))


def child(attribute):
    """A setting the giver reads as a child of its own, given `tag` through `attribute`."""
    return lambda holder, prop, tag: setattr(getattr(holder, prop), attribute, float(tag))


def path(tag):
    made = A.MotionPath()
    for _ in range(tag % 7 + 1):
        made.add(A.MotionCommandPathType.LINE_TO, [PointF(1, 2)], A.MotionPathPointsType.AUTO, False)
    return made


def sets(attribute, value=float):
    """An edit in place: `attribute` set to `value(tag)`."""
    return lambda setting, tag: setattr(setting, attribute, value(tag))


def enabled(enable, attribute):
    """A giver given an effect of its effect format: enabled, then its `attribute` set to the tag."""
    def give(holder, prop, tag):
        enable(holder)
        setattr(getattr(holder, prop), attribute, float(tag))
    return give


BLENDS = {tag: list(p.FillBlendMode)[k % len(p.FillBlendMode)] for k, tag in enumerate((33, 44, 55), 1)}
FILLS = {33: p.FillType.SOLID, 44: p.FillType.PATTERN, 55: p.FillType.GRADIENT}
KINDS = {
    "IHyperlink": (given(link), lambda v: (v.external_url, v.tooltip), sets("tooltip", lambda tag: f"tip {tag}")),
    "IFontData": (given(lambda tag: p.FontData(f"Font {tag}")), attrgetter("font_name"), None),
    "IPortionFormat": (given(made(p.PortionFormat, "font_height")), attrgetter("font_height"), sets("font_height")),
    "ITiming": (child("duration"), attrgetter("duration"), sets("duration")),
    "IMotionPath": (given(path), attrgetter("count"),
                    lambda v, tag: v.add(A.MotionCommandPathType.END, None, A.MotionPathPointsType.NONE, False)),
    "IColorOffset": (given(made(A.ColorOffset, "value0")), attrgetter("value0"), sets("value0")),
    # A colour no deck holds (a format's own, the format on its own), which its first holder takes as it is.
    "IColorFormat": (given(made(lambda: p.PortionFormat().fill_format.solid_fill_color, "r", int)), attrgetter("r"),
                     sets("r", int)),
    "IFormat": (lambda holder, prop, tag: setattr(getattr(holder, prop).fill, "fill_type", FILLS[tag]),
                lambda v: v.fill.fill_type, lambda v, tag: setattr(v.fill, "fill_type", FILLS[tag])),
    "IBlur": (lambda holder, prop, tag: holder.set_blur_effect(float(tag), True), attrgetter("radius"), sets("radius")),
    "IGlow": (enabled(lambda f: f.enable_glow_effect(), "radius"), attrgetter("radius"), sets("radius")),
    "ISoftEdge": (enabled(lambda f: f.enable_soft_edge_effect(), "radius"), attrgetter("radius"), sets("radius")),
    "IInnerShadow": (enabled(lambda f: f.enable_inner_shadow_effect(), "blur_radius"), attrgetter("blur_radius"),
                     sets("blur_radius")),
    "IOuterShadow": (enabled(lambda f: f.enable_outer_shadow_effect(), "blur_radius"), attrgetter("blur_radius"),
                     sets("blur_radius")),
    "IPresetShadow": (enabled(lambda f: f.enable_preset_shadow_effect(), "distance"), attrgetter("distance"),
                      sets("distance")),
    "IReflection": (enabled(lambda f: f.enable_reflection_effect(), "distance"), attrgetter("distance"),
                    sets("distance")),
    "IFillOverlay": (lambda holder, prop, tag: (holder.enable_fill_overlay_effect(),
                                               setattr(getattr(holder, prop), "blend", BLENDS[tag])),
                     attrgetter("blend"), sets("blend", BLENDS.get)),
    "IOverrideTheme": (scheme, lambda v: v.font_scheme and v.font_scheme.name,
                       lambda v, tag: setattr(v.font_scheme, "name", f"Scheme {tag}")),
}

# Where each setting lies on a slide (the class whose property it is; an interface's row is served by the same
# objects), and whether the giver's text holds it (its text replaced applies).
PLACES = {
    "Shape": (box, False), "PortionFormat": (portion_format, True), "BasePortionFormat": (portion_format, True),
    "Paragraph": (lambda d, k: box(d, k).text_frame.paragraphs[0], True),
    "BulletFormat": (lambda d, k: box(d, k).text_frame.paragraphs[0].paragraph_format.bullet, True),
    "Effect": (effect, False), "Behavior": (behaviour(A.RotationEffect), False),
    "MotionEffect": (behaviour(A.MotionEffect), False), "ColorEffect": (behaviour(A.ColorEffect), False),
    "EffectFormat": (lambda d, k: box(d, k).effect_format, False),
    "Fonts": (theme_fonts, False),
    "BaseOverrideThemeManager": (lambda d, k: d.slides[k].theme_manager, False),
    "ChartDataPoint": (lambda d, k: series(d, k).data_points[0], False),
    "Trendline": (lambda d, k: series(d, k).trend_lines[0], False),
    "ErrorBarsFormat": (lambda d, k: series(d, k).error_bars_y_format, False),
}
INTERFACES = {"IShape": "Shape", "IHyperlinkContainer": "Shape", "IBasePortionFormat": "BasePortionFormat",
              "IParagraph": "Paragraph", "IBulletFormat": "BulletFormat", "IEffect": "Effect", "IBehavior": "Behavior",
              "IMotionEffect": "MotionEffect", "IColorEffect": "ColorEffect", "IEffectFormat": "EffectFormat",
              "IChartDataPoint": "ChartDataPoint", "IFonts": "Fonts",
              "IOverrideThemeManager": "BaseOverrideThemeManager",
              "ITrendline": "Trendline", "IErrorBarsFormat": "ErrorBarsFormat", "IControl": "Control",
              "IField": "Field", "IPropertyEffect": "PropertyEffect", "IPresentation": "Presentation",
              "IPPImage": "PPImage", "IMasterThemeManager": "MasterThemeManager"}

# The settings of options, which lie in no deck: the kind of each, made with a value `tag` tells apart, what the holder
# reads of it, and how it is edited in place (None where it has no value to edit).
def valued(factory, attribute, value):
    """A kind of setting of one value: made by `factory` with `attribute` at `value(tag)`, read and edited there."""
    return made(factory, attribute, value), lambda setting: plain(getattr(setting, attribute)), sets(attribute, value)


def plain(value):
    """A value as Python compares it: a managed list as a list."""
    return value if isinstance(value, (str, bytes, int, float)) else list(value)


OPTION_KINDS = {
    "ISlidesLayoutOptions": valued(p.export.NotesCommentsLayoutingOptions, "comments_area_width", int),
    "IBlobManagementOptions": valued(p.BlobManagementOptions, "max_blobs_bytes_in_memory", int),
    "IFontSources": valued(p.FontSources, "font_folders", lambda tag: [f"fonts/{tag}"]),
    "ISpreadsheetOptions": valued(p.SpreadsheetOptions, "recover_workbook_from_chart_cache", lambda tag: bool(tag % 2)),
    "ISlideImageFormat": (lambda tag: p.export.SlideImageFormat.bitmap(float(tag), p.ImageFormat.PNG),
                          lambda v: type(v).__name__, None),
}
OPTIONS = {"LoadOptions": p.LoadOptions}
for _name in ("HtmlOptions", "Html5Options", "PdfOptions", "RenderingOptions", "SwfOptions", "TiffOptions"):
    OPTIONS[_name] = getattr(p.export, _name)
INTERFACES.update({"I" + name: name for name in OPTIONS})

# The settings that lie in no place above, each with a behaviour of its own on a deck of two slides: the holder keeps
# what it was handed, whatever the giver does later.
def property_effect_points(test, deck):
    holder = behaviour(A.PropertyEffect)(deck, 0)
    holder.points = behaviour(A.PropertyEffect)(deck, 1).points
    deck.slides[1].remove()
    test.assertEqual(holder.points.count, 0)
    test.assertEqual(behaviour(A.PropertyEffect)(reopen(saved_bytes(deck, SaveFormat.PPTX)), 0).points.count, 0)


def image_svg(test, deck):
    svg = b'<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>'
    first, second = (deck.images.add_image(p.SvgImage(svg.replace(b'"4"', size))) for size in (b'"4"', b'"8"'))
    second.svg_image = first.svg_image
    test.assertNotEqual(second.svg_image, first.svg_image)
    again = reopen(saved_bytes(deck, SaveFormat.PPTX))
    test.assertEqual([image.svg_image.svg_content for image in again.images][-2:], [svg.decode()] * 2)


def master_theme(test, deck):
    holder = deck.masters[0].theme_manager
    holder.override_theme = deck.master_theme
    deck.master_theme.name = "the deck's"
    test.assertEqual(holder.override_theme.name, "Office Theme")
    holder.override_theme.name = "the master's"
    test.assertEqual(deck.master_theme.name, "the deck's")
    again = reopen(saved_bytes(deck, SaveFormat.PPTX))
    test.assertEqual((again.masters[0].theme_manager.override_theme.name, again.master_theme.name),
                     ("the master's", "the deck's"))


def font_rule(font):
    """A font substitution rule made with the fonts of a box's portion format: `font` is the one it reads."""
    def check(test, deck):
        portion_format(deck, 1).latin_font = p.FontData("Source")
        portion_format(deck, 1).east_asian_font = p.FontData("Destination")
        rules = p.FontSubstRuleCollection()
        rules.add(p.FontSubstRule(portion_format(deck, 1).latin_font, portion_format(deck, 1).east_asian_font))
        deck.fonts_manager.font_subst_rule_list = rules
        deck.slides[1].remove()
        for read in (deck, reopen(saved_bytes(deck, SaveFormat.PPTX))):
            rule = read.fonts_manager.font_subst_rule_list[0]
            test.assertEqual(getattr(rule, font).font_name, {"source_font": "Source", "dest_font": "Destination"}[font])
    return check


ELSEWHERE = {"PropertyEffect.points": property_effect_points, "PPImage.svg_image": image_svg,
             "MasterThemeManager.override_theme": master_theme, "FontSubstRule(source_font)": font_rule("source_font"),
             "FontSubstRule(dest_font)": font_rule("dest_font")}


def holder_class(member):
    owner = member.split(".")[0].split("(")[0]
    return INTERFACES.get(owner, owner)


def class_row(member):
    """The row an interface's row stands for: the class's that serves it (the same objects), else its own."""
    if "." not in member:
        return member
    return f"{holder_class(member)}.{member.split('.')[1]}"


def settings(where):
    """The setting rows, one per class and property, whose class `where` holds: (member, class, property, kind)."""
    rows = {}
    for member, (kind, rule) in sorted(listed().items(), key=lambda row: class_row(row[0]) != row[0]):
        owner = holder_class(member)
        if rule == "setting" and "." in member and owner in where:
            rows.setdefault(class_row(member), (member, owner, member.split(".")[1], kind))
    return list(rows.values())


def settings_on_slides():
    """The setting rows that lie on a slide: (member, class, property, kind)."""
    return [row for row in settings(PLACES) if row[3] in KINDS]


def two_slides():
    deck = p.Presentation()
    deck.slides.add_empty_slide(deck.layout_slides[0])
    build(deck, 0)
    build(deck, 1)
    return deck


def reopen(data):
    return p.Presentation(io.BytesIO(data))


def reopen_with(data, options):
    return p.Presentation(io.BytesIO(data), options)


EDITS = {
    "nothing": lambda deck, edit_giver: None,
    "the giver removed": lambda deck, edit_giver: deck.slides[1].shapes.remove(box(deck, 1)),
    "the giver's chart removed": lambda deck, edit_giver: deck.slides[1].shapes.remove(chart(deck, 1)),
    "its slide removed": lambda deck, edit_giver: deck.slides[1].remove(),
    "its text replaced": lambda deck, edit_giver: setattr(box(deck, 1).text_frame, "text", "replaced"),
    "the giver edited": lambda deck, edit_giver: edit_giver(),
}


class HandedSettingTest(unittest.TestCase):
    def test_every_setting_row_has_a_behaviour_here_or_a_note_why_none_can_be_handed(self):
        explained = noted()
        for member, (kind, rule) in listed().items():
            if rule == "setting":
                with self.subTest(member):
                    on_a_slide = holder_class(member) in PLACES and kind in KINDS
                    of_options = holder_class(member) in OPTIONS and kind in OPTION_KINDS
                    self.assertTrue(on_a_slide or of_options or class_row(member) in ELSEWHERE or
                                    class_row(member) in TESTED_APART or class_row(member) in explained)

    def test_a_setting_handed_over_from_another_slide_stays_with_its_holder(self):
        for member, owner, prop, kind in settings_on_slides():
            place, in_text = PLACES[owner]
            give, read, edit = KINDS[kind]
            on_a_chart = owner in ("ChartDataPoint", "Trendline", "ErrorBarsFormat")
            edits = ["nothing", "the giver's chart removed" if on_a_chart else "the giver removed", "its slide removed"]
            edits += (["the giver edited"] if edit else []) + (["its text replaced"] if in_text else [])
            for edit_name in edits:
                with self.subTest(member, edit=edit_name):
                    deck = two_slides()
                    giver, holder = place(deck, 1), place(deck, 0)
                    give(giver, prop, 33)
                    expected = read(getattr(giver, prop))
                    setattr(holder, prop, getattr(giver, prop))
                    EDITS[edit_name](deck, lambda: edit(getattr(giver, prop), 44))
                    self.assertEqual(read(getattr(place(deck, 0), prop)), expected)
                    again = reopen(saved_bytes(deck, SaveFormat.PPTX))
                    self.assertEqual(read(getattr(place(again, 0), prop)), expected)
                    if len(deck.slides) > 1:
                        chosen = reopen(saved_bytes(deck, [1], SaveFormat.PPTX))
                        self.assertEqual(len(chosen.slides), 1)
                        self.assertEqual(read(getattr(place(chosen, 0), prop)), expected)

    def test_an_edit_through_the_holder_leaves_the_giver_alone(self):
        for member, owner, prop, kind in settings_on_slides():
            place, _ = PLACES[owner]
            give, read, edit = KINDS[kind]
            if edit is None:
                continue  # its values are fixed: no edit through the holder can reach the giver
            with self.subTest(member):
                deck = two_slides()
                giver, holder = place(deck, 1), place(deck, 0)
                give(giver, prop, 33)
                expected = read(getattr(giver, prop))
                setattr(holder, prop, getattr(giver, prop))
                edit(getattr(holder, prop), 55)
                self.assertNotEqual(read(getattr(holder, prop)), expected)
                self.assertEqual(read(getattr(giver, prop)), expected)
                self.assertEqual(read(getattr(place(reopen(saved_bytes(deck, SaveFormat.PPTX)), 1), prop)), expected)

    def test_a_setting_held_elsewhere_stays_with_its_holder(self):
        for member, check in ELSEWHERE.items():
            with self.subTest(member):
                check(self, two_slides())

    def test_a_holders_own_setting_given_to_another_of_its_properties_is_a_copy(self):
        # Each holder with two properties of one kind of setting: the second given the first's, then either edited.
        # Each property keeps its own values, live and after a save and reopen.
        by_kind = {}
        for _, owner, prop, kind in settings_on_slides():
            by_kind.setdefault((owner, kind), []).append(prop)
        for (owner, kind), props in by_kind.items():
            place, _ = PLACES[owner]
            give, read, edit = KINDS[kind]
            if len(props) < 2 or edit is None:
                continue
            first, second = props[:2]
            for edited in (first, second):
                with self.subTest(f"{owner}.{second} = {owner}.{first}", edited=edited):
                    deck = two_slides()
                    holder = place(deck, 0)
                    give(holder, first, 33)
                    setattr(holder, second, getattr(holder, first))
                    edit(getattr(holder, edited), 55)
                    expected = {first: read(getattr(holder, first)), second: read(getattr(holder, second))}
                    self.assertNotEqual(expected[first], expected[second])
                    for again in (deck, reopen(saved_bytes(deck, SaveFormat.PPTX))):
                        self.assertEqual({prop: read(getattr(place(again, 0), prop)) for prop in expected}, expected)

    def test_an_options_setting_handed_over_is_its_holders_own(self):
        for member, owner, prop, kind in settings(OPTIONS):
            if kind not in OPTION_KINDS:
                continue
            make, read, edit = OPTION_KINDS[kind]
            with self.subTest(member):
                giver, holder = OPTIONS[owner](), OPTIONS[owner]()
                setattr(giver, prop, make(33))
                expected = read(getattr(giver, prop))
                setattr(holder, prop, getattr(giver, prop))
                self.assertNotEqual(getattr(holder, prop), getattr(giver, prop))
                self.assertEqual(read(getattr(holder, prop)), expected)
                if edit is not None:
                    edit(getattr(giver, prop), 44)
                    self.assertEqual(read(getattr(holder, prop)), expected)
                    edit(getattr(holder, prop), 55)
                    self.assertEqual(read(getattr(giver, prop)), read(make(44)))

    def test_an_interruption_token_handed_to_other_options_still_stops_a_load(self):
        data = saved_bytes(two_slides(), SaveFormat.PPTX)
        source = p.InterruptionTokenSource()
        first, second = p.LoadOptions(), p.LoadOptions()
        first.interruption_token = source.token
        second.interruption_token = first.interruption_token
        self.assertEqual(len(reopen_with(data, second).slides), 2)
        source.interrupt()
        with self.assertRaisesRegex(RuntimeError, "interrupted through its interruption token"):
            reopen_with(data, second)

    def test_a_setting_made_in_python_is_its_first_holders_and_a_second_holder_gets_a_copy(self):
        deck = two_slides()
        made = link(33)
        box(deck, 0).hyperlink_click = made
        box(deck, 1).hyperlink_click = made
        made.tooltip = "through the first holder"
        self.assertEqual(box(deck, 0).hyperlink_click.tooltip, "through the first holder")
        self.assertEqual(box(deck, 1).hyperlink_click.tooltip, "tip 33")
        deck.slides[0].remove()
        second = next(shape for shape in deck.slides[0].shapes if shape.name == "box1")
        self.assertEqual((second.hyperlink_click.external_url, second.hyperlink_click.tooltip),
                         ("https://example.org/33", "tip 33"))

    def test_a_reference_to_a_part_of_the_document_goes_with_what_it_names(self):
        deck = two_slides()
        zoom = deck.slides[0].shapes.add_zoom_frame(0, 0, 9, 9, deck.slides[0])
        zoom.target_slide = deck.slides[1]
        box(deck, 0).hyperlink_click = p.Hyperlink(deck.slides[1])
        deck.slides[1].name = "renamed"  # an edit of the slide is seen through the reference: no copy
        self.assertEqual((zoom.target_slide.name, box(deck, 0).hyperlink_click.target_slide.name), ("renamed",) * 2)
        deck.slides[1].remove()
        self.assertIsNone(zoom.target_slide)
        self.assertIsNone(box(deck, 0).hyperlink_click)



class MathTextTest(unittest.TestCase):
    """A mathematical text made with a box's portion format keeps a copy of its own, before and after it lies in a
    formula, whatever becomes of the box."""

    EDITS = {
        "nothing": lambda deck: None,
        "the box removed": lambda deck: deck.slides[1].shapes.remove(box(deck, 1)),
        "its slide removed": lambda deck: deck.slides[1].remove(),
        "its text replaced": lambda deck: setattr(box(deck, 1).text_frame, "text", "replaced"),
        "its paragraphs cleared": lambda deck: box(deck, 1).text_frame.paragraphs.clear(),
    }

    def test_a_text_made_with_a_boxs_format_keeps_it(self):
        for when in ("before it lies in a formula", "after it lies in a formula"):
            for edit_name, edit in self.EDITS.items():
                with self.subTest(edit_name, when=when):
                    deck = two_slides()
                    portion_format(deck, 1).font_height = 31
                    text = M.MathematicalText("x", portion_format(deck, 1))
                    text.format.font_height = 12  # through the text: the box keeps its own
                    self.assertEqual(portion_format(deck, 1).font_height, 31)
                    formula = deck.slides[0].shapes.add_math_shape(0, 0, 50, 50)
                    paragraph = math_of(formula)
                    if when.startswith("after"):
                        paragraph.add(M.MathBlock(text))
                    edit(deck)
                    self.assertEqual(text.format.font_height, 12)
                    if when.startswith("before"):
                        paragraph.add(M.MathBlock(text))
                    again = reopen(saved_bytes(deck, SaveFormat.PPTX))
                    element = next(iter(next(iter(math_of(named(again, 0, formula.name))))))
                    self.assertEqual(element.format.font_height, 12)


# ----- documents landed builds wrote with settings held by reference -----------------------------------------------

def relabelled(data, version):
    document = json.loads(data)
    document["version"] = version
    return json.dumps(document).encode()


class WrittenDocumentTest(unittest.TestCase):
    GIVEN = {"link": "https://example.org/giver", "portion link": "https://example.org/portion", "font": "Courier New",
             "end of paragraph": 33.0, "duration": 7.0}

    @staticmethod
    def holder_reads(deck):
        holder = next(s for s in deck.slides[0].shapes if s.name == "holder")
        paragraph = holder.text_frame.paragraphs[0]
        fmt = paragraph.portions[0].portion_format
        return {"link": holder.hyperlink_click and holder.hyperlink_click.external_url,
                "portion link": fmt.hyperlink_click and fmt.hyperlink_click.external_url,
                "font": fmt.latin_font and fmt.latin_font.font_name,
                "end of paragraph": paragraph.end_paragraph_portion_format and
                paragraph.end_paragraph_portion_format.font_height,
                "duration": deck.slides[0].timeline.main_sequence[0].timing.duration}

    def test_settings_a_holder_was_given_by_reference_are_its_own(self):
        written = (FIXTURES / "settings_by_reference" / "version6-by-6f9a261-settings-given-by-another-shape.json")\
            .read_bytes()
        for version in (6, 5, 4):
            with self.subTest(version=version):
                deck = reopen(relabelled(written, version))
                self.assertEqual(self.holder_reads(deck), self.GIVEN)
                deck.slides[1].remove()
                self.assertEqual(self.holder_reads(deck), self.GIVEN)
                again = reopen(saved_bytes(deck, SaveFormat.PPTX))
                self.assertEqual(self.holder_reads(again), self.GIVEN)
                self.assertEqual(saved_bytes(again, SaveFormat.PPTX), saved_bytes(deck, SaveFormat.PPTX))

    def test_a_link_a_landed_build_wrote_under_two_properties_of_its_holder_is_two(self):
        # 6d16b58 wrote `holder.hyperlink_mouse_over = holder.hyperlink_click` as a reference to the click link.
        written = (FIXTURES / "settings_by_reference" /
                   "version6-by-6d16b58-a-link-held-under-two-properties.json").read_bytes()
        holders = {"a box": (lambda deck: next(s for s in deck.slides[0].shapes if s.name == "holder"), "box tip"),
                   "a portion format": (lambda deck: next(s for s in deck.slides[0].shapes if s.name == "holder")
                                        .text_frame.paragraphs[0].portions[0].portion_format, "portion tip")}
        for name, (holder, tip) in holders.items():
            with self.subTest(name):
                deck = reopen(written)
                holder(deck).hyperlink_mouse_over.tooltip = "edited"
                for read in (deck, reopen(saved_bytes(deck, SaveFormat.PPTX))):
                    self.assertEqual((holder(read).hyperlink_click.tooltip, holder(read).hyperlink_mouse_over.tooltip),
                                     (tip, "edited"))

    @staticmethod
    def linked_slide_outside(deck):
        """The box on slide 1, whose link targets a slide that lies outside the deck, held by the link alone, and the
        paragraphs of the box on that slide: the second one's end format holds the link too."""
        linked = next(s for s in deck.slides[0].shapes if s.name == "box")
        target = linked.hyperlink_click.target_slide
        return linked, target, list(next(s for s in target.shapes if s.name == "box").text_frame.paragraphs)

    def test_a_link_a_box_and_an_end_of_paragraph_format_both_name(self):
        # The end format lies under the link (on the slide the link's node holds): it refers to the link it lies
        # in, and the box owns it; the box keeps it when the end format's text goes.
        deck = reopen((FIXTURES / "earlier_builds" / "version4-linked-slide-outside.json").read_bytes())
        linked, target, paragraphs = self.linked_slide_outside(deck)
        self.assertEqual(paragraphs[1].end_paragraph_portion_format.hyperlink_click.target_slide, target)
        for shape in target.shapes:
            if isinstance(shape, p.AutoShape):
                shape.text_frame.text = "replaced"
        self.assertEqual(linked.hyperlink_click.target_slide, target)
        again = reopen(saved_bytes(deck, SaveFormat.PPTX))
        self.assertIsNotNone(next(s for s in again.slides[0].shapes if s.name == "box").hyperlink_click)

    def test_a_setting_given_to_a_holder_that_lies_under_it_is_referred_to(self):
        # A portion format on the slide the link holds, given that link: a copy would hold a copy of its holder's
        # slide, so the holder refers to the link it lies in, and reads what the box's link reads.
        deck = reopen((FIXTURES / "earlier_builds" / "version4-linked-slide-outside.json").read_bytes())
        linked, target, paragraphs = self.linked_slide_outside(deck)
        holder = paragraphs[2].portions[0].portion_format
        holder.hyperlink_click = linked.hyperlink_click
        linked.hyperlink_click.tooltip = "through the box"
        for read in (deck, reopen(saved_bytes(deck, SaveFormat.PPTX))):
            linked, target, paragraphs = self.linked_slide_outside(read)
            held = paragraphs[2].portions[0].portion_format.hyperlink_click
            self.assertEqual((held.target_slide, held.tooltip), (target, "through the box"))



# ----- properties and parameters that take any value: each value by its kind ---------------------------------------

C = p.charts


def value_deck():
    """Two slides: on the first, the holders of the members that take any value (a set effect of an effect on a box,
    a chart's data with a category whose cell has a cell on its left, a scatter chart); on the second, the giver, a
    box named "giver" filled with a colour whose red is 33."""
    deck = p.Presentation()
    deck.slides.add_empty_slide(deck.layout_slides[0])
    shapes = deck.slides[0].shapes
    holder = shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10)
    deck.slides[0].timeline.main_sequence.add_effect(holder, A.EffectType.FADE, A.EffectSubtype.NONE,
                                                     A.EffectTriggerType.ON_CLICK).behaviors.add(A.SetEffect())
    data = shapes.add_chart(C.ChartType.CLUSTERED_COLUMN, 0, 0, 300, 200).chart_data
    data.categories.add(data.chart_data_workbook.get_cell(0, "C10", "grouped"))
    shapes.add_chart(C.ChartType.SCATTER_WITH_MARKERS, 0, 0, 300, 200).chart_data.series[0].data_points[0]\
        .x_value.as_cell = data.chart_data_workbook.get_cell(0, "H1", 1.0)
    giver = deck.slides[1].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10)
    giver.name = "giver"
    giver.fill_format.fill_type = p.FillType.SOLID
    giver.fill_format.solid_fill_color.r = 33
    giver.line_format.width = 3.0
    giver.text_frame.text = "giver"
    giver.text_frame.paragraphs[0].paragraph_format.alignment = p.TextAlignment.RIGHT
    giver.text_frame.text_frame_format.margin_left = 7.0
    return deck


def chart_data(deck, rank=0):
    return [shape for shape in deck.slides[0].shapes if isinstance(shape, C.Chart)][rank].chart_data


def workbook(deck):
    return chart_data(deck).chart_data_workbook


def last(items):
    return items[len(items) - 1]


def set_effect(deck):
    return A.SetEffect._cast_to(deck.slides[0].timeline.main_sequence[0].behaviors[0]).value


# Each member of the list that takes any value, by class (an interface's row is served by the same objects): how
# the holder on the first slide of a value_deck() is handed a value, and how the value is read back from the deck (a
# point lies in no deck: it is made with the value, or given it, and read back from the point itself).
VALUE_TAKERS = {
    "SetEffect.to": (lambda deck, value: setattr(set_effect(deck), "to", value), lambda deck: set_effect(deck).to),
    "Point(value)": (lambda deck, value: A.Point(0.5, value, ""), lambda point: point.value),
    "Point.value": (lambda deck, value: (point := A.Point()) and setattr(point, "value", value) or point,
                    lambda point: point.value),
    "ChartDataCell.value": (lambda deck, value: setattr(workbook(deck).get_cell(0, "F1"), "value", value),
                            lambda deck: workbook(deck).get_cell(0, "F1").value),
    "ChartDataWorkbook.get_cell(value)": (lambda deck, value: workbook(deck).get_cell(0, "F2", value),
                                          lambda deck: workbook(deck).get_cell(0, "F2").value),
    "ChartCellCollection.add(value)": (
        lambda deck, value: workbook(deck).get_cell_collection("Sheet1!$F$3:$F$3", False).add(value),
        lambda deck: workbook(deck).get_cell(0, "F4").value),
    "ChartCategoryCollection.add(value)": (lambda deck, value: chart_data(deck).categories.add(value),
                                           lambda deck: last(chart_data(deck).categories).value),
    "ChartCategory.as_literal": (lambda deck, value: setattr(chart_data(deck).categories[0], "as_literal", value),
                                 lambda deck: chart_data(deck).categories[0].as_literal),
    "ChartCategory.value": (lambda deck, value: setattr(chart_data(deck).categories[1], "value", value),
                            lambda deck: chart_data(deck).categories[1].value),
    "ChartCategoryLevelsManager.set_grouping_item(value)": (
        lambda deck, value: last(chart_data(deck).categories).grouping_levels.set_grouping_item(0, value),
        lambda deck: last(chart_data(deck).categories).grouping_levels[0].value),
    "DoubleChartValue.data": (
        lambda deck, value: setattr(chart_data(deck).series[0].data_points[0].value, "data", value),
        lambda deck: chart_data(deck).series[0].data_points[0].value.data),
    "StringOrDoubleChartValue.data": (
        lambda deck, value: setattr(chart_data(deck, 1).series[0].data_points[0].x_value, "data", value),
        lambda deck: chart_data(deck, 1).series[0].data_points[0].x_value.data),
}
# The members served by another row's objects: a base class's by a class of it.
SERVED_BY = {"BaseChartValue.data": "DoubleChartValue.data"}
# The members that hold no library object, each with how it is handed one (refused): (deck) -> the call.
NOT_KEPT = {
    "Tab.compare_to(obj)": lambda deck, value: p.Tab(1.0, p.TabAlignment.LEFT).compare_to(value),
    "StringChartValue.data": lambda deck, value: setattr(chart_data(deck).series[0].name, "data", value),
}


def taker(member):
    """The row of VALUE_TAKERS that serves a member of the list (an interface's by its class's)."""
    member = member[1:] if member.startswith("I") and member[1:] in VALUE_TAKERS | SERVED_BY else member
    return SERVED_BY.get(member, member)


def giver_of(deck):
    return next(shape for shape in deck.slides[1].shapes if shape.name == "giver")


# The values handed: a setting (the giver's colour, copied), a part of the document (the giver itself, referred to),
# and a list of values holding both (each by its kind). How each is read: a colour by its red, a shape by its name.
HANDED = {
    "a colour": lambda giver: giver.fill_format.solid_fill_color,
    "a shape": lambda giver: giver,
    "a list of both": lambda giver: [giver.fill_format.solid_fill_color, [1.5, giver]],
}
# What the holder reads of each after the giver's slide is removed, and after the giver is edited.
EXPECTED = {
    "its slide removed": {"a colour": 33, "a shape": None, "a list of both": [33, [1.5]]},
    "the giver edited": {"a colour": 33, "a shape": "edited", "a list of both": [33, [1.5, "edited"]]},
}
VALUE_EDITS = {
    "its slide removed": lambda deck: deck.slides[1].remove(),
    "the giver edited": lambda deck: (setattr(giver_of(deck).fill_format.solid_fill_color, "r", 44),
                                      setattr(giver_of(deck), "name", "edited")),
}


# The formats the API only reads of a shape, each a setting whatever a setter takes: how it is found on the giver, how
# the rows read it, and an edit of it.
FORMATS = {
    "a paragraph format": (lambda giver: giver.text_frame.paragraphs[0].paragraph_format, attrgetter("alignment"),
                           lambda made: setattr(made, "alignment", p.TextAlignment.CENTER)),
    "a fill format": (attrgetter("fill_format"), lambda made: made.solid_fill_color.r,
                      lambda made: setattr(made.solid_fill_color, "r", 44)),
    "a line format": (attrgetter("line_format"), attrgetter("width"), lambda made: setattr(made, "width", 9.0)),
    "a text frame format": (lambda giver: giver.text_frame.text_frame_format, attrgetter("margin_left"),
                            lambda made: setattr(made, "margin_left", 1.0)),
}


def shown(value):
    """A value as the rows compare it: a colour by its red, a shape by its name, a list item by item."""
    if isinstance(value, list):
        return [shown(each) for each in value]
    if isinstance(value, p.ColorFormat):
        return value.r
    return value.name if isinstance(value, p.Shape) else value


class ValueKindTest(unittest.TestCase):
    def test_every_member_that_takes_any_value_has_a_row(self):
        for member, (_, rule) in listed().items():
            if rule == "by the value's kind":
                with self.subTest(member):
                    self.assertIn(taker(member), VALUE_TAKERS)
            elif rule == "not kept":
                with self.subTest(member):
                    self.assertIn(member, NOT_KEPT)

    def test_a_member_that_takes_any_value_copies_a_setting_and_refers_to_a_part(self):
        for member, (hand, read) in VALUE_TAKERS.items():
            for handed, value in HANDED.items():
                for edit_name, edit in VALUE_EDITS.items():
                    with self.subTest(member, value=handed, edit=edit_name):
                        deck = value_deck()
                        holder = hand(deck, value(giver_of(deck)))
                        place = holder if member.startswith("Point") else deck
                        edit(deck)
                        expected = EXPECTED[edit_name][handed]
                        self.assertEqual(shown(read(place)), expected)
                        if place is deck:
                            self.assertEqual(shown(read(reopen(saved_bytes(deck, SaveFormat.PPTX)))), expected)

    def test_a_decks_signature_is_a_copy_of_the_holders_and_saves_into_what_opens(self):
        # The document keeps the deck's signatures in a member of its own, outside the object graph: a holder in the
        # graph refers to none of them, and a save wrote one naming as its owner a list no node of the file gave.
        for member, (hand, read) in VALUE_TAKERS.items():
            if member.startswith("Point"):
                continue
            with self.subTest(member):
                deck = value_deck()
                signature = p.DigitalSignature(b"CERT")
                signature.comments = "approved"
                deck.digital_signatures.add(signature)
                hand(deck, deck.digital_signatures[0])
                held = read(deck)
                self.assertNotEqual(held, deck.digital_signatures[0])
                held = read(reopen(saved_bytes(deck, SaveFormat.PPTX)))
                self.assertEqual((type(held), bytes(held.certificate), held.comments),
                                 (p.DigitalSignature, b"CERT", "approved"))

    def test_an_edit_through_the_holder_leaves_the_giver_alone(self):
        for member, (hand, read) in VALUE_TAKERS.items():
            with self.subTest(member):
                deck = value_deck()
                holder = hand(deck, giver_of(deck).fill_format.solid_fill_color)
                read(holder if member.startswith("Point") else deck).r = 55
                self.assertEqual(giver_of(deck).fill_format.solid_fill_color.r, 33)

    def test_a_format_the_api_only_reads_is_the_holders_copy(self):
        for member, (hand, read) in VALUE_TAKERS.items():
            for name, (format_of, show, edit) in FORMATS.items():
                with self.subTest(member, value=name):
                    deck = value_deck()
                    expected = show(format_of(giver_of(deck)))
                    holder = hand(deck, format_of(giver_of(deck)))
                    place = holder if member.startswith("Point") else deck
                    edit(format_of(giver_of(deck)))
                    self.assertEqual(show(read(place)), expected)
                    if place is deck:
                        self.assertEqual(show(read(reopen(saved_bytes(deck, [1], SaveFormat.PPTX)))), expected)
                    deck.slides[1].remove()
                    self.assertEqual(show(read(place)), expected)
                    if place is deck:
                        self.assertEqual(show(read(reopen(saved_bytes(deck, SaveFormat.PPTX)))), expected)

    def test_a_shared_list_is_held_as_a_list_and_stays_with_the_holder_left(self):
        def count(value):
            return None if value is None else A.BehaviorCollection._cast_to(value).value.count

        for member, (hand, read) in VALUE_TAKERS.items():
            if member.startswith("Point"):
                continue
            with self.subTest(member):
                deck = value_deck()
                owner = deck.slides[1].timeline.main_sequence.add_effect(
                    giver_of(deck), A.EffectType.FADE, A.EffectSubtype.NONE, A.EffectTriggerType.ON_CLICK)
                owner.behaviors.add(A.SetEffect())
                hand(deck, owner.behaviors)
                self.assertEqual(read(deck), owner.behaviors, "one list while both hold it")
                owner.behaviors.add(A.SetEffect())
                self.assertEqual(count(read(deck)), 2, "an add through the owner is seen by the holder")
                alone = reopen(saved_bytes(deck, [1], SaveFormat.PPTX))
                self.assertEqual(count(read(alone)), 2, "its slide saved alone, the owner still there")
                deck.slides[1].remove()
                self.assertEqual(count(read(deck)), 2, "live, the owner gone")
                self.assertEqual(count(read(reopen(saved_bytes(deck, SaveFormat.PPTX)))), 2, "reopened")

    def test_a_list_the_api_only_reads_is_referred_to_as_the_part_it_stands_for(self):
        # The deck's layouts and a slide's shapes are no setting: a cell names them, and the document opens.
        deck = value_deck()
        cell = workbook(deck).get_cell(0, "F1")
        cell.value = [deck.layout_slides, deck.slides[1].shapes]
        again = reopen(saved_bytes(deck, SaveFormat.PPTX))
        self.assertEqual(workbook(again).get_cell(0, "F1").value, [again.layout_slides, again.slides[1].shapes])
        deck.slides[1].remove()
        self.assertEqual(cell.value, [deck.layout_slides])

    def test_a_member_that_holds_no_library_object_refuses_one_and_changes_nothing(self):
        for member, call in NOT_KEPT.items():
            with self.subTest(member):
                deck = value_deck()
                before = saved_bytes(deck, SaveFormat.PPTX)
                with self.assertRaises(RuntimeError):
                    call(deck, giver_of(deck).fill_format.solid_fill_color)
                self.assertEqual(saved_bytes(deck, SaveFormat.PPTX), before)



# ----- a setting from anywhere: the holder keeps a copy ------------------------------------------------------------

def boxed_deck():
    """Two slides, each with a box whose text is its name: "holder" on the first, with an effect, "giver" on the
    second."""
    deck = p.Presentation()
    deck.slides.add_empty_slide(deck.layout_slides[0])
    for k, name in enumerate(("holder", "giver")):
        shape = deck.slides[k].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10)
        shape.name = shape.text_frame.text = name
    deck.slides[0].timeline.main_sequence.add_effect(holder_of(deck), A.EffectType.FADE, A.EffectSubtype.NONE,
                                                     A.EffectTriggerType.ON_CLICK)
    return deck


def holder_of(deck):
    return named(deck, 0, "holder")


def giver_box(deck):
    return named(deck, 1, "giver")


def font_of(shape):
    return shape.text_frame.paragraphs[0].portions[0].portion_format


def closed(deck):
    deck.__exit__(None, None, None)


def reused_font(ours, theirs):
    made = p.FontData("Reused")
    font_of(giver_box(ours)).latin_font = made  # its first holder, which takes it as it is
    ours.slides[1].remove()
    font_of(holder_of(ours)).latin_font = made


def removed_link(ours, theirs):
    giver = giver_box(ours)
    giver.hyperlink_click = link(33)
    ours.slides[1].shapes.remove(giver)
    holder_of(ours).hyperlink_click = giver.hyperlink_click


def slides_range(tag):
    made = p.SlidesRange()
    made.start, made.end = tag % 5, tag % 5 + 1
    return made


# The settings only another deck hands over here (its VBA project, its slide-show type and range), as KINDS gives
# the others: how a holder is given one that `tag` tells apart, what the holder reads of it, and how it is edited in
# place (None where its values are fixed).
DECK_KINDS = {
    "IVbaProject": (given(lambda tag: project_with([(f"Theirs{tag}", "Sub A()\r\nEnd Sub")])),
                    lambda v: [(m.name, m.source_code) for m in v.modules], None),
    "SlideShowType": (given(lambda tag: p.BrowsedAtKiosk()), lambda v: str(v.get_type()), None),
    "SlidesRange": (given(slides_range), lambda v: (v.start, v.end), sets("start", lambda tag: tag % 5)),
}


def that_deck_closed(theirs, setting, edit):
    closed(theirs)


def edited_there(theirs, setting, edit):
    edit(setting, 44)


def from_their_deck(place, prop, kind, then, expected):
    """A case from another deck: their object at `place` given a setting of `kind` (33) under `prop`, ours at that
    place handed their setting, and then `then`: their deck closed, or the setting edited there (44). Gives the case,
    what the holder reads and what it must read."""
    give, read, edit = {**KINDS, **DECK_KINDS}[kind]

    def hand(ours, theirs):
        give(place(theirs), prop, 33)
        setting = getattr(place(theirs), prop)
        setattr(place(ours), prop, setting)
        then(theirs, setting, edit)
    return hand, lambda deck: read(getattr(place(deck), prop)), expected


# Each case to a setting from elsewhere (the deck given another deck is `ours`; `theirs` is closed where it says),
# and what the holder then reads, live and in its deck saved and opened again.
READ_LINK = lambda deck: (holder_of(deck).hyperlink_click.external_url, holder_of(deck).hyperlink_click.tooltip)
READ_FONT = lambda deck: font_of(holder_of(deck)).latin_font.font_name
FROM_ANYWHERE = {
    "a font made in Python, its first holder's slide removed": (reused_font, READ_FONT, "Reused"),
    "a removed shape's link": (removed_link, READ_LINK, ("https://example.org/33", "tip 33")),
    "another deck's font, that deck closed":
        from_their_deck(lambda deck: font_of(holder_of(deck)), "latin_font", "IFontData", that_deck_closed, "Font 33"),
    "another deck's link, that deck closed":
        from_their_deck(holder_of, "hyperlink_click", "IHyperlink", that_deck_closed,
                        ("https://example.org/33", "tip 33")),
    "another deck's link, edited there":
        from_their_deck(holder_of, "hyperlink_click", "IHyperlink", edited_there, ("https://example.org/33", "tip 33")),
    "another deck's timing, that deck closed":
        from_their_deck(lambda deck: effect(deck, 0), "timing", "ITiming", that_deck_closed, 33.0),
    "another deck's VBA project, that deck closed":
        from_their_deck(lambda deck: deck, "vba_project", "IVbaProject", that_deck_closed,
                        [("Theirs33", "Sub A()\r\nEnd Sub")]),
    "another deck's slide-show type, that deck closed":
        from_their_deck(attrgetter("slide_show_settings"), "slide_show_type", "SlideShowType", that_deck_closed,
                        "Ostrel.Pagora.BrowsedAtKiosk"),
    "another deck's slide-show range, edited there":
        from_their_deck(attrgetter("slide_show_settings"), "slides", "SlidesRange", edited_there, (3, 4)),
}


def let_go(place, prop, make):
    """Their holder given `make(theirs)` under `prop` of its object at `place`, which then lets it go (set to None)."""
    def letting_go(theirs):
        setattr(place(holder_of(theirs)), prop, make(theirs))
        setting = getattr(place(holder_of(theirs)), prop)
        setattr(place(holder_of(theirs)), prop, None)
        return setting
    return letting_go


def first_paragraph(box):
    return box.text_frame.paragraphs[0]


def linking_end_format(theirs):
    """A new portion format holding a link to their second slide."""
    made = p.PortionFormat()
    made.hyperlink_click = p.Hyperlink(theirs.slides[1])
    return made


# The settings no object holds that name a slide of their deck: how their deck makes one, which object of a box holds
# it and under which property, what is read of it (where it lies too), and how it is edited in place.
READ_END_FORMAT = attrgetter("presentation", "slide", "hyperlink_click.target_slide", "font_height")
REFUSED_AS_IT_IS = {
    "an end-of-paragraph format their holder let go, holding a link to their slide":
        (let_go(first_paragraph, "end_paragraph_portion_format", linking_end_format), first_paragraph,
         "end_paragraph_portion_format", READ_END_FORMAT, sets("font_height")),
    "a link to their slide their holder let go":
        (let_go(lambda box: box, "hyperlink_click", lambda theirs: p.Hyperlink(theirs.slides[1])), lambda box: box,
         "hyperlink_click", attrgetter("target_slide", "tooltip"), sets("tooltip", lambda tag: f"tip {tag}")),
    "a link to their slide made in Python":
        (lambda theirs: p.Hyperlink(theirs.slides[1]), lambda box: box, "hyperlink_click",
         attrgetter("target_slide", "tooltip"), sets("tooltip", lambda tag: f"tip {tag}")),
}


class SettingFromAnywhereTest(unittest.TestCase):
    def test_the_holder_keeps_a_copy_of_a_setting_from_anywhere(self):
        for case, (hand, read, expected) in FROM_ANYWHERE.items():
            with self.subTest(case):
                ours, theirs = boxed_deck(), boxed_deck()
                hand(ours, theirs)
                self.assertEqual(read(ours), expected)
                self.assertEqual(read(reopen(saved_bytes(ours, SaveFormat.PPTX))), expected)

    def test_a_setting_its_holder_let_go_is_its_next_holders_as_it_is(self):
        deck = boxed_deck()
        giver_box(deck).hyperlink_click = link(33)
        let_go = giver_box(deck).hyperlink_click
        giver_box(deck).hyperlink_click = None
        holder_of(deck).hyperlink_click = let_go
        let_go.tooltip = "through the Python object"
        self.assertEqual(READ_LINK(reopen(saved_bytes(deck, SaveFormat.PPTX))),
                         ("https://example.org/33", "through the Python object"))

    def test_a_math_text_made_with_a_closed_decks_format_goes_into_another_deck(self):
        ours, theirs = boxed_deck(), boxed_deck()
        font_of(giver_box(theirs)).font_height = 31
        text = M.MathematicalText("x", font_of(giver_box(theirs)))
        closed(theirs)
        formula = ours.slides[0].shapes.add_math_shape(0, 0, 50, 50)
        math_of(formula).add(M.MathBlock(text))
        again = reopen(saved_bytes(ours, SaveFormat.PPTX))
        element = next(iter(next(iter(math_of(named(again, 0, formula.name))))))
        self.assertEqual(element.format.font_height, 31)

    def test_a_copy_that_would_name_a_part_of_another_deck_is_refused_and_nothing_changes(self):
        refusal = ("Proxy error(System.ArgumentException): The {} belongs to another presentation; {}. "
                   "(Parameter 'value')")
        rows = [  # their setting that names a part of theirs, and how our holder is handed it
            ("a link to their slide",
             lambda theirs: setattr(giver_box(theirs), "hyperlink_click", p.Hyperlink(theirs.slides[1])) or
             giver_box(theirs).hyperlink_click,
             lambda holder, given: setattr(holder, "hyperlink_click", given),
             refusal.format("slide", "link to a slide of this one instead")),
            ("a portion format holding a link to their slide",
             lambda theirs: setattr(font_of(giver_box(theirs)), "hyperlink_click", p.Hyperlink(theirs.slides[1])) or
             font_of(giver_box(theirs)),
             lambda holder, given: setattr(holder.text_frame.paragraphs[0], "end_paragraph_portion_format", given),
             refusal.format("slide", "link to a slide of this one instead")),
        ]
        for what, give, hand, refused in rows:
            with self.subTest(what):
                ours, theirs = boxed_deck(), boxed_deck()
                giver_box(theirs).hyperlink_click = link(33)
                holder_of(ours).hyperlink_click = link(44)
                given, before = give(theirs), saved_bytes(ours, SaveFormat.PPTX)
                with self.assertRaises(RuntimeError) as raised:
                    hand(holder_of(ours), given)
                self.assertEqual(str(raised.exception), refused)
                self.assertEqual(READ_LINK(ours), ("https://example.org/44", "tip 44"))
                self.assertEqual(saved_bytes(ours, SaveFormat.PPTX), before)

    def test_a_copy_of_their_link_brings_its_sound_along_into_our_media(self):
        ours, theirs = boxed_deck(), boxed_deck()
        giver_box(theirs).hyperlink_click = link(33)
        giver_box(theirs).hyperlink_click.sound = theirs.audios.add_audio(WAV)
        before = saved_bytes(theirs, SaveFormat.PPTX)
        holder_of(ours).hyperlink_click = giver_box(theirs).hyperlink_click
        again = reopen(saved_bytes(ours, SaveFormat.PPTX))
        for held in (ours, again):
            with self.subTest(reopened=held is again):
                sound = holder_of(held).hyperlink_click.sound
                self.assertEqual((bytes(sound.binary_data), list(held.audios)), (WAV, [sound]))
        self.assertEqual(saved_bytes(theirs, SaveFormat.PPTX), before)

    def test_a_refused_hand_over_leaves_the_setting_given_as_it_was(self):
        # A setting no object holds is taken as it is, unless it names a part of another deck: refused, it stays as it
        # was, where it lies and what it reads, and its own deck's next holder takes it as it is.
        for what, (make, place, prop, read, edit) in REFUSED_AS_IT_IS.items():
            with self.subTest(what):
                ours, theirs = boxed_deck(), boxed_deck()
                given = make(theirs)
                before, saved = read(given), saved_bytes(ours, SaveFormat.PPTX)
                with self.assertRaisesRegex(RuntimeError, "The slide belongs to another presentation"):
                    setattr(place(holder_of(ours)), prop, given)
                self.assertEqual(read(given), before)
                self.assertEqual(saved_bytes(ours, SaveFormat.PPTX), saved)
                taker = place(giver_box(theirs))
                setattr(taker, prop, given)
                edit(given, 55)
                self.assertNotEqual(read(given), before)
                self.assertEqual(read(getattr(taker, prop)), read(given))

    def test_within_one_deck_a_copy_refers_to_the_part_its_setting_names(self):
        deck = boxed_deck()
        third = deck.slides.add_empty_slide(deck.layout_slides[0])
        giver_box(deck).hyperlink_click = p.Hyperlink(third)
        holder_of(deck).hyperlink_click = giver_box(deck).hyperlink_click
        deck.slides[1].remove()  # the giver goes: the holder's copy still names the third slide
        self.assertEqual(holder_of(deck).hyperlink_click.target_slide, third)
        again = reopen(saved_bytes(deck, SaveFormat.PPTX))
        self.assertEqual(holder_of(again).hyperlink_click.target_slide.slide_number, 2)
        third.remove()  # and goes with it
        self.assertIsNone(holder_of(deck).hyperlink_click)


# The settings whose behaviour a test class of its own holds: a math text's format, and those a deck alone holds,
# which only another deck can hand over (FROM_ANYWHERE has their rows).
TESTED_APART = {"MathematicalText(portion_format)": MathTextTest,
                **dict.fromkeys(("Presentation.vba_project", "SlideShowSettings.slide_show_type",
                                 "SlideShowSettings.slides"), SettingFromAnywhereTest)}


if __name__ == "__main__":
    unittest.main()
