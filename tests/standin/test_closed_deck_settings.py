"""A setting outlives the deck it was used in.

A deck closed by its `with` block (`__exit__`, its disposal) leaves every
setting a user holds readable, whether it was made in Python and handed to
the deck (its first holder took it as it is) or read from the deck: a link,
a font, a portion format, a colour, a timing, a motion path, a chart
element's format, what lies under them and the effective views taken of
them. Any other deck takes a copy of such a setting, as it does from a deck
that is open: a property of its kind, a chart cell's value and a set
effect's `to`; a copy that would name a part of the closed deck (a link to
its slide, a sound among its media) is refused, naming that part. The
closed deck's parts (its slides, shapes, cells and their collections)
refuse every member, saying that their deck was closed; the deck itself
keeps its own refusal. A shape's text frame is its content and refuses
with its paragraphs, while the settings under them (a portion's format)
answer; so are the tags of the deck, a slide or a shape, which refuse reads
and writes alike; a link its holder let go before the close answers too. A setting
answers with everything it is made of. One the close did not meet (a path the
user held in another deck, which this one took once that one let it go) is
decided when a call first asks for it, and takes a write from that call's
code. A setting kept from a closed deck keeps only itself alive, with what it
is made of: the managed heap holds as much for it whether its deck had 4
slides or 40.
"""

import json
import unittest
from operator import attrgetter

import ostrel.pagora as p
from media_samples import WAV
from ostrel.solenx import Color, PointF
from ostrel_testing import Folder, reopened, run_python, saved_bytes
from test_sequence_arguments import Items

A, C = p.animation, p.charts
SaveFormat = p.export.SaveFormat
DISPOSED = "Proxy error(System.ObjectDisposedException): The presentation has been disposed."


def closed(part):
    """How a part of a closed deck refuses, `part` naming it as a refusal does ("slide")."""
    return f"Proxy error(System.ObjectDisposedException): The {part}'s presentation has been closed."


def refused_as_closed(part, parameter="value"):
    """How a deck refuses a copy that would name `part` of a closed deck."""
    return (f"Proxy error(System.ArgumentException): The {part} belongs to another presentation, which has been "
            f"closed. (Parameter '{parameter}')")


def new_box(deck):
    box = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 10, 100, 30)
    box.text_frame.text = "brand"
    return box


def box_of(deck):
    return next(shape for shape in deck.slides[0].shapes if isinstance(shape, p.AutoShape) and
                shape.text_frame.text == "brand")


def format_of(box):
    return box.text_frame.paragraphs[0].portions[0].portion_format


def effect_of(deck):
    return deck.slides[0].timeline.main_sequence[0]


def chart_of(deck):
    return next(shape for shape in deck.slides[0].shapes if isinstance(shape, C.Chart))


def point_of(deck):
    return chart_of(deck).chart_data.series[0].data_points[0]


def cell_of(deck):
    return chart_of(deck).chart_data.chart_data_workbook.get_cell(0, "F1")


def set_effect_of(deck):
    return A.SetEffect._cast_to(effect_of(deck).behaviors[0]).value


def template_deck():
    """A deck of two slides: on the first, a box with text, an effect on it holding a set effect, and a chart whose
    first point has a format of its own."""
    deck = p.Presentation()
    deck.slides.add_empty_slide(deck.layout_slides[0])
    box = new_box(deck)
    deck.slides[0].timeline.main_sequence.add_effect(box, A.EffectType.FADE, A.EffectSubtype.NONE,
                                                     A.EffectTriggerType.ON_CLICK).behaviors.add(A.SetEffect())
    deck.slides[0].shapes.add_chart(C.ChartType.CLUSTERED_COLUMN, 200, 20, 300, 200)
    return deck


def link(url):
    made = p.Hyperlink(url)
    made.tooltip = "tip of " + url
    return made


def branded(size):
    made = p.PortionFormat()
    made.font_height = size
    return made


# The brand kit: each setting made in Python, how a box is handed it, what the setting reads, and what the box reads
# of the one it holds (None when it holds none).
KIT = {
    "font": (lambda: p.FontData("Brand Sans"), lambda box, font: setattr(format_of(box), "latin_font", font),
             attrgetter("font_name"), lambda box: format_of(box).latin_font),
    "link": (lambda: link("https://brand.example/"), lambda box, made: setattr(box, "hyperlink_click", made),
             attrgetter("external_url", "tooltip"), attrgetter("hyperlink_click")),
    "portion format": (lambda: branded(21.0),
                       lambda box, made: setattr(box.text_frame.paragraphs[0], "end_paragraph_portion_format", made),
                       attrgetter("font_height"),
                       lambda box: box.text_frame.paragraphs[0].end_paragraph_portion_format),
}


def brand_kit():
    return {kind: make() for kind, (make, _, _, _) in KIT.items()}


def kit_decks(test, kit, count=3):
    """The batch loop: `count` decks saved from one template, each opened by its `with` block, handed the kit and
    saved again; their files."""
    folder, template = Folder(test), saved_bytes(p.Presentation(), SaveFormat.PPTX)
    paths = [folder / f"deck{k}.json" for k in range(count)]
    for path in paths:
        with open(path, "wb") as f:
            f.write(template)
    for path in paths:
        with p.Presentation(path) as deck:
            box = new_box(deck)
            for kind, (_, give, _, _) in KIT.items():
                give(box, kit[kind])
            deck.save(path, SaveFormat.PPTX)
    return paths


class BrandKitTest(unittest.TestCase):
    """A brand kit made in Python serves a batch of decks, each closed by its `with` block."""

    def test_every_deck_of_the_batch_reads_the_kit(self):
        kit = brand_kit()
        expected = {kind: read(kit[kind]) for kind, (_, _, read, _) in KIT.items()}
        for k, path in enumerate(kit_decks(self, kit)):
            again = p.Presentation(path)
            for kind, (_, _, read, held) in KIT.items():
                with self.subTest(kind, deck=k):
                    self.assertEqual(read(held(box_of(again))), expected[kind])

    def test_the_kit_stays_readable_and_its_first_holder_alone_saw_its_edits(self):
        # The first deck took each object as it is (edits through it reached that deck while it was open); the
        # others took copies. Once every deck is closed the kit still reads, is edited and gives its effective view.
        kit = brand_kit()
        edits = {"link": lambda made: setattr(made, "tooltip", "edited"),
                 "portion format": lambda made: setattr(made, "font_height", 30.0)}
        with p.Presentation() as first:
            box = new_box(first)
            for kind, (_, give, _, _) in KIT.items():
                give(box, kit[kind])
            for kind, edit in edits.items():
                edit(kit[kind])
            seen = {kind: read(held(box)) for kind, (_, _, read, held) in KIT.items()}
        self.assertEqual(seen, {kind: read(kit[kind]) for kind, (_, _, read, _) in KIT.items()})
        before = {kind: read(kit[kind]) for kind, (_, _, read, _) in KIT.items()}
        paths = kit_decks(self, kit)
        for kind, (_, _, read, _) in KIT.items():
            with self.subTest(kind):
                self.assertEqual(read(kit[kind]), before[kind])
        self.assertEqual(kit["portion format"].get_effective().font_height, 30.0)
        kit["link"].tooltip = "after every deck closed"
        self.assertEqual(kit["link"].tooltip, "after every deck closed")
        self.assertEqual(box_of(p.Presentation(paths[0])).hyperlink_click.tooltip, "edited")


# ----- a template's settings, read while it was open, given to a new deck once it is closed -------------------------

def give_template(template):
    """The template's settings given values the rows tell apart."""
    box = box_of(template)
    format_of(box).latin_font = p.FontData("Template Sans")
    box.hyperlink_click = link("https://template.example/")
    effect_of(template).timing.duration = 7.5
    fill = point_of(template).format.fill
    fill.fill_type = p.FillType.SOLID
    fill.solid_fill_color.color = Color.from_argb(255, 10, 20, 30)
    motion = A.MotionEffect()
    effect_of(template).behaviors.add(motion)
    motion.path = A.MotionPath()
    motion.path.add(A.MotionCommandPathType.LINE_TO, [PointF(1, 2)], A.MotionPathPointsType.AUTO, False)


def motion_of(deck):
    return next(b for b in effect_of(deck).behaviors if isinstance(b, A.MotionEffect))


def point_fill(fmt):
    return fmt.fill.fill_type, fmt.fill.solid_fill_color.color


# Each setting of the template: where a deck holds it (a property of an object of the deck), what it reads, and an
# edit through it.
TEMPLATE = {
    "font": (lambda deck: format_of(box_of(deck)), "latin_font", attrgetter("font_name"), None),
    "link": (box_of, "hyperlink_click", attrgetter("external_url", "tooltip"),
             lambda made: setattr(made, "tooltip", "edited in the template")),
    "timing": (effect_of, "timing", attrgetter("duration"), lambda made: setattr(made, "duration", 1.5)),
    "chart format": (point_of, "format", point_fill, lambda made: setattr(made.fill, "fill_type", p.FillType.NO_FILL)),
    "motion path": (motion_of, "path", attrgetter("count"),
                    lambda made: made.add(A.MotionCommandPathType.END, None, A.MotionPathPointsType.NONE, False)),
}


def closed_template():
    """The settings a template deck held, read while it was open, and what each read; the template then closed by its
    `with` block."""
    with template_deck() as template:
        give_template(template)
        taken = {kind: getattr(holder(template), prop) for kind, (holder, prop, _, _) in TEMPLATE.items()}
        expected = {kind: read(taken[kind]) for kind, (_, _, read, _) in TEMPLATE.items()}
    return taken, expected


class TemplateTest(unittest.TestCase):
    """A template's settings outlive it, and a new deck takes copies of its own."""

    def test_a_closed_templates_settings_read_as_they_did(self):
        taken, expected = closed_template()
        for kind, (_, _, read, _) in TEMPLATE.items():
            with self.subTest(kind):
                self.assertEqual(read(taken[kind]), expected[kind])

    def test_a_new_deck_takes_a_copy_that_an_edit_through_the_template_does_not_reach(self):
        taken, expected = closed_template()
        deck = template_deck()
        effect_of(deck).behaviors.add(A.MotionEffect())
        for kind, (holder, prop, read, edit) in TEMPLATE.items():
            with self.subTest(kind):
                setattr(holder(deck), prop, taken[kind])
                self.assertEqual(read(getattr(holder(deck), prop)), expected[kind])
                if edit is not None:
                    edit(taken[kind])
                    self.assertNotEqual(read(taken[kind]), expected[kind])
                self.assertEqual(read(getattr(holder(deck), prop)), expected[kind])
                self.assertEqual(read(getattr(holder(reopened(deck)), prop)), expected[kind])

    def test_an_edit_through_the_new_decks_copy_leaves_the_templates_alone(self):
        taken, expected = closed_template()
        deck = template_deck()
        box_of(deck).hyperlink_click = taken["link"]
        box_of(deck).hyperlink_click.tooltip = "the new deck's"
        self.assertEqual(taken["link"].tooltip, expected["link"][1])


# ----- a closed deck's setting given as a value of any kind ---------------------------------------------------------

# Each member that takes any value: the holder in a deck, and its property.
ANY_VALUE = {"a chart cell's value": (cell_of, "value"), "a set effect's to": (set_effect_of, "to")}


class AnyValueTest(unittest.TestCase):
    def test_a_closed_decks_font_is_the_holders_copy(self):
        for member, (holder, prop) in ANY_VALUE.items():
            with self.subTest(member):
                with template_deck() as theirs:
                    format_of(box_of(theirs)).latin_font = p.FontData("Theirs")
                    font = format_of(box_of(theirs)).latin_font
                ours = template_deck()
                setattr(holder(ours), prop, font)
                for deck in (ours, reopened(ours)):
                    self.assertEqual(p.FontData._cast_to(getattr(holder(deck), prop)).value.font_name, "Theirs")


# ----- what a closed deck's objects answer ----------------------------------------------------------------------------

def frame_margin():
    """The left margin a new box's text frame reads."""
    return p.Presentation().slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 1, 1).text_frame\
        .text_frame_format.margin_left


class ClosedDeckTest(unittest.TestCase):
    def test_its_parts_refuse_saying_that_it_was_closed_and_its_settings_answer(self):
        with template_deck() as deck:
            give_template(deck)
            slide, box, cell = deck.slides[0], box_of(deck), cell_of(deck)
            shapes, fmt, effect = slide.shapes, format_of(box), effect_of(deck)
            view = fmt.get_effective()
            fmt.font_height = 12
            target = deck.slides[1]
            box.hyperlink_mouse_over = p.Hyperlink(target)
            to_slide = box.hyperlink_mouse_over
            box.hyperlink_click = link("https://let-go.example/")
            let_go = box.hyperlink_click
            box.hyperlink_click = None  # the box lets its link go before the close
            frame, fill = box.text_frame, box.fill_format
            paragraph, frame_format = frame.paragraphs[0], frame.text_frame_format
            properties, theme, background = deck.document_properties, deck.master_theme, slide.background
            chart_data = chart_of(deck).chart_data
            tags, slide_tags, box_tags = deck.custom_data.tags, slide.custom_data.tags, box.custom_data.tags
            tags.add("kept", "1")
        # (what is read, and what it answers: a value, or the refusal of the part it reads)
        rows = [
            ("the deck", lambda: deck.slides, DISPOSED),
            ("its slide", lambda: slide.slide_number, closed("slide")),
            ("its slide's shapes", lambda: len(shapes), closed("shape collection")),
            ("its shape", lambda: box.name, closed("shape")),
            ("its cell", lambda: cell.value, closed("cell")),
            ("its effect", lambda: effect.preset_class_type, closed("effect")),
            ("its portion format", lambda: fmt.font_height, 12.0),
            ("its portion format's effective view, taken before", lambda: view.latin_font.font_name, "Template Sans"),
            ("its portion format's effective view, taken now", lambda: fmt.get_effective().font_height, 12.0),
            ("its portion format's fill", lambda: fmt.fill_format.fill_type, p.FillType.NOT_DEFINED),
            ("its shape's fill format", lambda: fill.fill_type, p.FillType.NOT_DEFINED),
            ("its shape's text frame, its content", lambda: frame.text, closed("text frame")),
            ("that text frame's paragraphs, read now", lambda: [each.text for each in frame.paragraphs],
             closed("text frame")),
            ("the paragraph of that text frame, read before", lambda: paragraph.text, closed("paragraph")),
            ("the format of that text frame", lambda: frame_format.margin_left, frame_margin()),
            ("its document properties", lambda: properties.title, closed("document properties")),
            ("its master's theme", lambda: theme.name, closed("master theme")),
            ("its slide's background", lambda: background.type, closed("background")),
            ("its chart's data", lambda: chart_data.chart_data_workbook, closed("chart data")),
            ("its tags", lambda: len(tags), closed("tag collection")),
            ("a tag added to its tags", lambda: tags.add("after", "1"), closed("tag collection")),
            ("its slide's tags", lambda: len(slide_tags), closed("tag collection")),
            ("a tag added to its shape's tags", lambda: box_tags.add("after", "1"), closed("tag collection")),
            ("a link to its slide", lambda: to_slide.target_slide == target, True),
            ("a link its shape let go before the close", lambda: let_go.external_url, "https://let-go.example/"),
            ("the slide a link of it names", lambda: to_slide.target_slide.slide_number, closed("slide")),
        ]
        for what, read, answer in rows:
            with self.subTest(what):
                if isinstance(answer, str) and answer.startswith("Proxy error"):
                    with self.assertRaises(RuntimeError) as raised:
                        read()
                    self.assertEqual(str(raised.exception), answer)
                else:
                    self.assertEqual(read(), answer)

    def test_a_copy_that_would_name_a_part_of_a_closed_deck_is_refused_and_nothing_changes(self):
        # (the closed deck's setting, the part it names, how our deck is handed it)
        def to_slide(deck):
            box_of(deck).hyperlink_click = p.Hyperlink(deck.slides[1])
            return box_of(deck).hyperlink_click

        def sounded(deck):
            box_of(deck).hyperlink_click = link("https://sound.example/")
            box_of(deck).hyperlink_click.sound = deck.audios.add_audio(WAV)
            return box_of(deck).hyperlink_click

        def format_linking(deck):
            format_of(box_of(deck)).hyperlink_click = p.Hyperlink(deck.slides[1])
            return format_of(box_of(deck))

        rows = [  # (what is handed, how the closed deck's is made, the part it names, our holder and its property)
            ("a link to its slide", to_slide, "slide", box_of, "hyperlink_click"),
            ("a link whose sound is among its media", sounded, "audio", box_of, "hyperlink_click"),
            ("a portion format holding a link to its slide", format_linking, "slide",
             lambda deck: box_of(deck).text_frame.paragraphs[0], "end_paragraph_portion_format"),
            ("a link to its slide as a chart cell's value", to_slide, "slide", *ANY_VALUE["a chart cell's value"]),
            ("a link to its slide as a set effect's to", to_slide, "slide", *ANY_VALUE["a set effect's to"]),
        ]
        for what, make, part, holder, prop in rows:
            with self.subTest(what):
                with template_deck() as theirs:
                    given = make(theirs)
                ours = template_deck()
                held = holder(ours)
                before = saved_bytes(ours, SaveFormat.PPTX)
                with self.assertRaises(RuntimeError) as raised:
                    setattr(held, prop, given)
                self.assertEqual(str(raised.exception), refused_as_closed(part))
                self.assertEqual(saved_bytes(ours, SaveFormat.PPTX), before)

    def test_an_edit_through_a_closed_decks_setting_stays_there(self):
        with template_deck() as theirs:
            give_template(theirs)
            fmt = format_of(box_of(theirs))
        ours = template_deck()
        fmt.font_height = 40  # the user's object: it takes the edit
        format_of(box_of(ours)).latin_font = p.FontData("Ours")
        fmt.latin_font = format_of(box_of(ours)).latin_font  # a live deck's font: a copy
        self.assertEqual((fmt.font_height, fmt.latin_font.font_name), (40.0, "Ours"))
        fmt.latin_font = p.FontData("Edited")
        self.assertEqual(format_of(box_of(ours)).latin_font.font_name, "Ours")
        with self.assertRaises(RuntimeError) as raised:  # nothing of a live deck comes to lie in a closed one
            fmt.hyperlink_click = p.Hyperlink(ours.slides[1])
        self.assertEqual(str(raised.exception), "Proxy error(System.ArgumentException): The slide belongs to another "
                                                "presentation, and this one has been closed. (Parameter 'value')")
        self.assertIsNone(fmt.hyperlink_click)

    def test_a_copy_that_names_a_live_decks_sound_brings_nothing_along_into_a_closed_decks_setting(self):
        # A live deck's link whose sound is among its media, handed to a closed deck's format: a live deck's copy
        # brings the sound along, a closed deck takes nothing along.
        with template_deck() as theirs:
            give_template(theirs)
            fmt = format_of(box_of(theirs))
        ours = template_deck()
        box_of(ours).hyperlink_click = link("https://ours.example/")
        box_of(ours).hyperlink_click.sound = ours.audios.add_audio(WAV)
        with self.assertRaises(RuntimeError) as raised:
            fmt.hyperlink_click = box_of(ours).hyperlink_click
        self.assertEqual((str(raised.exception), fmt.hyperlink_click, len(ours.audios)),
                         ("Proxy error(System.ArgumentException): The audio belongs to another presentation, and this "
                          "one has been closed. (Parameter 'value')", None, 1))

    def test_a_copy_that_names_a_live_decks_slide_is_refused_into_a_closed_decks_setting(self):
        # A live deck's link, handed to a closed deck's format, would be copied there naming the live deck's slide.
        with template_deck() as theirs:
            give_template(theirs)
            fmt = format_of(box_of(theirs))
        ours = template_deck()
        box_of(ours).hyperlink_click = p.Hyperlink(ours.slides[1])
        with self.assertRaises(RuntimeError) as raised:
            fmt.hyperlink_click = box_of(ours).hyperlink_click
        self.assertEqual(str(raised.exception), "Proxy error(System.ArgumentException): The slide belongs to another "
                                                "presentation, and this one has been closed. (Parameter 'value')")
        self.assertIsNone(fmt.hyperlink_click)


# ----- a setting the close did not meet -----------------------------------------------------------------------------

def path_another_deck_let_go():
    """A template deck whose motion effect took, as it is, the path the user held of another deck's effect, which
    that effect then let go: the path lies in the template, but the user held it while it lay in the other deck."""
    theirs, deck = template_deck(), template_deck()
    for each in (theirs, deck):
        give_template(each)
    path = motion_of(theirs).path
    motion_of(theirs).path = None
    motion_of(deck).path = path
    return deck, path


class UnmetSettingTest(unittest.TestCase):
    def test_a_setting_first_asked_for_by_a_call_after_the_close_takes_the_write_that_calls_code_makes(self):
        # The close does not meet the path, held under the other deck: the rule of the close decides it as the path's
        # `add` asks for it, and cuts it loose as no call's write, so the code reading the points may extend it.
        deck, path = path_another_deck_let_go()
        deck.__exit__(None, None, None)
        extend = TEMPLATE["motion path"][3]
        points = Items([PointF(3, 4), PointF(5, 6)], lambda: extend(path))
        path.add(A.MotionCommandPathType.LINE_TO, points, A.MotionPathPointsType.AUTO, False)
        self.assertEqual((points.seen, path.count), (["returned"], 3))


# ----- what a setting kept from a closed deck holds ---------------------------------------------------------------

# A child process: a batch of decks of each size, a sound of its own on each slide, each closed by its `with` block,
# from each of which one font and two links are kept (one naming the deck's last slide, one sounding its last sound);
# the managed heap's live bytes each kept trio holds, and what the kept settings answer then.
KEPT_CHILD = """
import ctypes, json
import ostrel.pagora as p
from media_samples import WAV
from ostrel_testing import fixture

live = fixture("BenchFixture", "LiveManagedBytes", ctypes.CFUNCTYPE(ctypes.c_int64))


def kept_from(slides):
    deck = p.Presentation()
    boxes = []
    for number in range(slides):
        slide = deck.slides[0] if number == 0 else deck.slides.add_empty_slide(deck.layout_slides[0])
        boxes.append(slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 10, 200, 40))
        boxes[-1].text_frame.text = f"slide {{number + 1}}"
        sound = deck.audios.add_audio(WAV + number.to_bytes(4, "little"))
    with deck:
        fmt = boxes[0].text_frame.paragraphs[0].portions[0].portion_format
        fmt.latin_font = p.FontData("Kept Sans")
        boxes[0].hyperlink_click = p.Hyperlink(deck.slides[slides - 1])
        boxes[0].hyperlink_mouse_over = p.Hyperlink("https://kept.example/")
        boxes[0].hyperlink_mouse_over.sound = sound
        return fmt.latin_font, boxes[0].hyperlink_click, boxes[0].hyperlink_mouse_over


held, answers = {{}}, {{}}
for slides in {sizes}:
    kept_from(slides)  # what the first deck of each size makes once for the process (compiled code, caches)
for slides in {sizes}:
    before = live()
    kept = [kept_from(slides) for _ in range({decks})]
    held[slides] = (live() - before) / {decks}
    font, to_slide, to_page = kept[-1]
    to_page.tooltip = "edited"
    ours = p.Presentation()
    box = ours.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 9, 9)
    box.text_frame.text = "ours"
    box.text_frame.paragraphs[0].portions[0].portion_format.latin_font = font
    refused = []
    for link, prop in ((to_slide, "hyperlink_click"), (to_page, "hyperlink_mouse_over")):
        try:
            setattr(box, prop, link)
        except RuntimeError as error:
            refused.append(str(error))
    answers[slides] = [font.font_name, to_page.external_url, to_page.tooltip,
                       box.text_frame.paragraphs[0].portions[0].portion_format.latin_font.font_name, refused]
    del kept, font, to_slide, to_page, ours, box
print(json.dumps({{"held": held, "answers": answers}}))
"""

FEW_SLIDES, MANY_SLIDES, DECKS = 4, 40, 100


class KeptSettingMemoryTest(unittest.TestCase):
    def test_a_kept_setting_holds_as_much_whatever_the_size_of_its_closed_deck(self):
        run = run_python(KEPT_CHILD.format(sizes=(FEW_SLIDES, MANY_SLIDES), decks=DECKS))
        self.assertEqual(run.returncode, 0, run.stderr.decode())
        report = json.loads(run.stdout)
        few, many = (report["held"][str(slides)] for slides in (FEW_SLIDES, MANY_SLIDES))
        self.assertGreater(few, 0, report)  # measured: the kept settings are alive
        self.assertLess(abs(many - few), 512, report)  # bytes per kept trio; a deck of 36 slides more is ~100 KB
        for slides in (FEW_SLIDES, MANY_SLIDES):
            with self.subTest(slides=slides):
                self.assertEqual(report["answers"][str(slides)],
                                 ["Kept Sans", "https://kept.example/", "edited", "Kept Sans",
                                  [refused_as_closed("slide"), refused_as_closed("audio")]])


class ManyHeldTest(unittest.TestCase):
    def test_what_the_user_holds_after_handing_out_many_and_letting_most_go_is_decided_at_the_close(self):
        # The user reads the format of each of 200 boxes, keeps one in ten, reads them all again and keeps one in ten
        # boxes too, and hands the deck a link made in Python: at the close each format and the link answer, each
        # box refuses.
        deck = p.Presentation()
        boxes = [new_box(deck) for _ in range(200)]
        for k, box in enumerate(boxes):
            format_of(box).font_height = 10 + k
        del boxes
        shapes = deck.slides[0].shapes
        first = len(shapes) - 200
        kept = [format_of(shapes[first + k]) for k in range(0, 200, 10)]
        kept = [format_of(shapes[first + k]) for k in range(0, 200, 10)]
        kept_boxes = [shapes[first + k] for k in range(0, 200, 10)]
        made = link("https://made.example/")
        kept_boxes[0].hyperlink_click = made
        del shapes
        deck.__exit__(None, None, None)
        self.assertEqual([fmt.font_height for fmt in kept], [10.0 + k for k in range(0, 200, 10)])
        self.assertEqual(made.external_url, "https://made.example/")
        for box in kept_boxes:
            with self.assertRaises(RuntimeError) as raised:
                box.name
            self.assertEqual(str(raised.exception), closed("shape"))


if __name__ == "__main__":
    unittest.main()
