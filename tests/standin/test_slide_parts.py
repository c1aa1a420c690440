"""What hangs on slides, against the managed stand-in: notes slides and their
managers, sections and a section's slides, comment authors and comments,
header and footer managers, backgrounds, slide and notes sizes and the
timeline and transition views, with what each keeps after a round trip
through the stand-in's document."""

import datetime
import io
import json
import unittest
import uuid

import ostrel.pagora as p
import ostrel.solenx as solenx
from ostrel_testing import document_nodes, first_node, reopened, saved_bytes
from slide_testing import deck_with_slides, ids, scenario

HEADER_FOOTER = "WrpNs_Ostrel.WrpNs_Pagora.WrpCs_IBaseSli_50D72603"
HANDOUT_NOTES = "WrpNs_Ostrel.WrpNs_Pagora.WrpCs_IBaseHan_D14A042F"


class NotesTest(unittest.TestCase):
    def test_a_notes_slide_exists_only_between_add_and_remove(self):
        deck = deck_with_slides(p, 2)
        manager = deck.slides[1].notes_slide_manager
        self.assertIsNone(manager.notes_slide)
        notes = manager.add_notes_slide()
        self.assertIs(type(notes), p.NotesSlide)
        self.assertEqual(manager.add_notes_slide(), notes)
        self.assertEqual(manager.notes_slide, notes)
        self.assertEqual(notes.parent_slide.slide_id, deck.slides[1].slide_id)
        self.assertIs(type(notes.header_footer_manager), p.NotesSlideHeaderFooterManager)
        self.assertIs(type(notes.theme_manager), p.theme.NotesSlideThemeManager)
        self.assertIsInstance(notes, p.BaseSlide)
        self.assertIsNone(deck.slides[0].notes_slide_manager.notes_slide)
        with self.assertRaisesRegex(TypeError, r"takes no arguments \(1 given\)$"):
            manager.add_notes_slide(1)
        loaded = reopened(deck)
        kept = loaded.slides[1].notes_slide_manager.notes_slide
        self.assertEqual(kept.parent_slide.slide_id, loaded.slides[1].slide_id)
        manager.remove_notes_slide()
        self.assertIsNone(manager.notes_slide)
        with self.assertRaisesRegex(TypeError, r"^can't build bool from 'int'$"):
            notes.show_master_shapes = 1

    def test_the_master_managers_are_interfaces(self):
        deck = p.Presentation()
        self.assertIs(type(deck.master_notes_slide_manager), p.IMasterNotesSlideManager)
        self.assertIs(type(deck.master_handout_slide_manager), p.IMasterHandoutSlideManager)
        self.assertFalse(hasattr(p, "MasterNotesSlideManager"))
        master_notes = deck.master_notes_slide_manager.master_notes_slide
        self.assertIs(type(master_notes), p.MasterNotesSlide)
        self.assertIs(type(master_notes.header_footer_manager), p.MasterNotesSlideHeaderFooterManager)
        self.assertIs(type(master_notes.theme_manager), p.theme.MasterThemeManager)


class SectionTest(unittest.TestCase):
    def setUp(self):
        self.deck = deck_with_slides(p, 5)
        self.slides = list(self.deck.slides)
        self.sections = self.deck.sections

    def members(self):
        return [(section.name, ids(section.get_slides_list_of_section())) for section in self.sections]

    def test_sections_hold_the_slides_up_to_the_next_start(self):
        s = self.slides
        body = self.sections.add_section("Body", s[2])
        intro = self.sections.add_section("Intro", s[0])
        empty = self.sections.append_empty_section("Appendix")
        self.sections.add_empty_section(name="Preface", index=0)
        self.assertEqual(self.members(), [("Preface", []), ("Intro", ids(s[:2])), ("Body", ids(s[2:])), ("Appendix", [])])
        self.assertIs(type(self.sections[1]), p.Section)
        self.assertEqual([section.name for section in self.sections[1:3]], ["Intro", "Body"])
        self.assertEqual(self.sections.index_of(body), 2)
        self.assertEqual(body.started_from_slide.slide_id, s[2].slide_id)
        self.assertIsInstance(intro.section_id, uuid.UUID)
        self.assertNotEqual(intro.section_id, uuid.UUID(int=0))
        self.assertEqual(self.sections[1].section_id, intro.section_id)
        self.assertNotEqual(intro.section_id, body.section_id)
        listed = body.get_slides_list_of_section()
        self.assertIs(type(listed), p.SectionSlideCollection)
        self.assertEqual((len(listed), ids(listed[::-1]), listed[0] in listed), (3, ids(s[2:][::-1]), True))
        self.assertFalse(hasattr(listed, "remove"))
        with self.assertRaises(TypeError):
            listed[0] = s[0]
        self.sections.remove_section(empty)
        self.assertEqual(len(self.sections), 3)

    def test_an_empty_section_starts_at_no_slide_and_makes_none(self):
        plain = deck_with_slides(p, 5)
        later = self.sections.append_empty_section("Later")
        first = self.sections.add_empty_section("First", 0)
        self.assertEqual((later.started_from_slide, first.started_from_slide), (None, None))
        self.assertEqual([section.get_slides_list_of_section().length for section in self.sections], [0, 0])

        def slides_written(deck):
            document = json.loads(saved_bytes(deck, p.export.SaveFormat.PPTX))
            return sum(node["type"] == "Slide" for node in document_nodes(document))

        self.assertEqual(slides_written(self.deck), slides_written(plain))
        again = reopened(self.deck)
        self.assertEqual([(section.name, section.started_from_slide) for section in again.sections],
                         [("First", None), ("Later", None)])
        self.assertEqual([slide.slide_number for slide in again.slides], [1, 2, 3, 4, 5])
        # no slide id was used up for them
        self.assertEqual(*[deck.slides.add_empty_slide(deck.layout_slides[0]).slide_id for deck in (self.deck, plain)])

    def test_an_empty_section_of_an_earlier_document_starts_at_no_slide(self):
        # an earlier stand-in wrote the slide a read of an empty section's start made, owned by the section
        self.sections.append_empty_section("Later")
        document = json.loads(saved_bytes(self.deck, p.export.SaveFormat.PPTX))
        nodes = list(document_nodes(document))
        section = first_node(document, "Section")
        section["properties"]["StartedFromSlide"] = {"id": max(node["id"] for node in nodes) + 1, "type": "Slide",
                                                     "properties": {"SlideId": {"uint": 261}}}
        again = p.Presentation(io.BytesIO(json.dumps(document).encode()))
        self.assertEqual([(section.name, section.started_from_slide) for section in again.sections], [("Later", None)])
        self.assertEqual(again.slides.add_empty_slide(again.layout_slides[0]).slide_id,
                         self.deck.slides.add_empty_slide(self.deck.layout_slides[0]).slide_id)

    def test_sections_move_and_go_with_their_slides(self):
        s = self.slides
        intro = self.sections.add_section("Intro", s[0])
        body = self.sections.add_section("Body", s[3])
        self.sections.reorder_section_with_slides(body, 0)
        self.assertEqual(ids(self.deck.slides), ids(s[3:] + s[:3]))
        self.assertEqual(self.members(), [("Body", ids(s[3:])), ("Intro", ids(s[:3]))])
        self.sections.remove_section_with_slides(section=intro)
        self.assertEqual(ids(self.deck.slides), ids(s[3:]))
        self.assertEqual(self.members(), [("Body", ids(s[3:]))])
        clone = self.deck.slides.add_clone(s[3], body)
        self.assertEqual(self.members(), [("Body", ids(s[3:]) + [clone.slide_id])])
        loaded = reopened(self.deck)
        self.assertEqual([(n, len(m)) for n, m in [(x.name, x.get_slides_list_of_section()) for x in loaded.sections]],
                         [("Body", 3)])
        self.sections.clear()
        self.assertEqual(len(self.sections), 0)

    def test_arguments_and_refusals(self):
        s = self.slides
        with self.assertRaisesRegex(TypeError, r"^can't build String from 'int'$"):
            self.sections.add_empty_section(0, "title")
        with self.assertRaisesRegex(TypeError, r"^integer argument expected, got 'bool'$"):
            self.sections.add_empty_section("title", True)
        with self.assertRaisesRegex(TypeError, r"^can't build ISlide value from 'str'$"):
            self.sections.add_section("x", "slide")
        with self.assertRaisesRegex(RuntimeError, "ArgumentException"):
            self.sections.add_section("x", p.Presentation().slides[0])
        with self.assertRaises(TypeError):
            self.sections.remove_section(None, s[0])
        section = self.sections.add_section("x", s[0])
        section.name = None
        self.assertIsNone(section.name)
        with self.assertRaises(TypeError):
            del section.name
        with self.assertRaises(AttributeError):
            section.section_id = section.section_id


class CommentTest(unittest.TestCase):
    def setUp(self):
        self.deck = deck_with_slides(p, 2)
        self.authors = self.deck.comment_authors
        self.ada = self.authors.add_author("Ada", "AL")
        self.bob = self.authors.add_author(name="Bob", initials="BB")

    def test_authors_and_their_lookups(self):
        self.authors.add_author("Ada", "AD")
        self.assertIs(type(self.authors[0]), p.CommentAuthor)
        self.assertEqual([a.initials for a in self.authors.find_by_name("Ada")], ["AL", "AD"])
        self.assertEqual([a.name for a in self.authors.find_by_name_and_initials("Ada", "AD")], ["Ada"])
        found = self.authors.find_by_name("Nobody")
        self.assertIs(type(found), p._wrpgen._generic._ArrayWrapper_35C513C9)
        self.assertEqual(len(found), 0)
        self.assertEqual([a.name for a in self.authors.to_array()], ["Ada", "Bob", "Ada"])
        self.authors.remove_at(2)
        self.bob.remove()
        self.assertEqual([a.name for a in self.authors], ["Ada"])
        self.authors.remove(self.ada)
        self.assertEqual(len(self.authors), 0)

    def test_comments_keep_slide_position_and_time(self):
        slide = self.deck.slides[1]
        summer = datetime.timezone(datetime.timedelta(hours=2))
        first = self.ada.comments.add_comment("Check", slide, solenx.PointF(10, 20),
                                              datetime.datetime(2024, 5, 1, 12, 30, tzinfo=summer))
        naive = self.ada.comments.insert_comment(0, "Earlier", slide, solenx.PointF(0, 0), datetime.datetime(2024, 4, 1, 9))
        modern = self.bob.comments.add_modern_comment("Modern", slide, None, solenx.PointF(1, 1), datetime.date(2024, 6, 1))
        self.assertIs(type(first), p.Comment)
        self.assertIs(type(modern), p.ModernComment)
        self.assertIsInstance(modern, p.Comment)
        self.assertEqual(first.created_time, datetime.datetime(2024, 5, 1, 10, 30, tzinfo=datetime.timezone.utc))
        self.assertIsNone(naive.created_time.tzinfo)
        self.assertEqual(modern.created_time, datetime.datetime(2024, 6, 1))
        self.assertEqual((first.position.x, first.position.y), (10.0, 20.0))
        self.assertEqual((first.slide.slide_id, first.author.name, modern.author.name), (slide.slide_id, "Ada", "Bob"))
        self.assertEqual([c.text for c in self.ada.comments], ["Earlier", "Check"])
        self.assertEqual([c.text for c in slide.get_slide_comments(self.ada)], ["Earlier", "Check"])
        self.assertEqual(sorted(c.text for c in slide.get_slide_comments(None)), ["Check", "Earlier", "Modern"])
        self.assertEqual(len(self.deck.slides[0].get_slide_comments(None)), 0)
        self.assertEqual([c.text for c in self.ada.comments.to_array(1, 1)], ["Check"])
        with self.assertRaisesRegex(TypeError, r"^can't build DateTime from 'str'$"):
            self.ada.comments.add_comment("x", slide, solenx.PointF(0, 0), "2024-01-01")
        with self.assertRaisesRegex(RuntimeError, "ArgumentNullException"):
            self.ada.comments.add_comment("x", None, solenx.PointF(0, 0), datetime.datetime(2024, 1, 1))

    def test_modern_status_and_replies(self):
        slide = self.deck.slides[0]
        when = datetime.datetime(2024, 1, 1)
        question = self.ada.comments.add_modern_comment("Why?", slide, None, solenx.PointF(0, 0), when)
        answer = self.bob.comments.add_comment("Because.", slide, solenx.PointF(0, 0), when)
        self.assertIs(question.status, p.ModernCommentStatus.NOT_DEFINED)
        question.status = p.ModernCommentStatus.RESOLVED
        self.assertIs(question.status, p.ModernCommentStatus.RESOLVED)
        with self.assertRaisesRegex(TypeError, r"^can't build ModernCommentStatus value from 'int'$"):
            question.status = 2
        self.assertIsNone(answer.parent_comment)
        answer.parent_comment = question
        self.assertEqual(answer.parent_comment, question)
        self.assertIs(type(question.as_i_comment), p.ModernComment)
        for reply_loop in (question, answer):
            with self.subTest(parent=reply_loop.text):
                with self.assertRaisesRegex(RuntimeError, "cannot reply to itself or to one of its replies"):
                    question.parent_comment = reply_loop
        self.assertIsNone(question.parent_comment)
        answer.parent_comment = None
        self.assertIsNone(answer.parent_comment)
        with self.assertRaises(TypeError):
            del answer.parent_comment
        answer.remove()
        self.assertEqual(len(self.bob.comments), 0)

    def test_created_time_reads_by_its_kind(self):
        # A time kept as local (as a document may hold it) reads with the fixed offset of the local zone.
        code = ("d = p.Presentation(); a = d.comment_authors.add_author('A', 'A')\n"
                "utc = datetime.datetime(2024, 1, 1, 10, tzinfo=datetime.timezone.utc)\n"
                "for when in (utc, datetime.datetime(2024, 1, 1, 10)):\n"
                "    a.comments.add_comment('x', d.slides[0], sx.PointF(0, 0), when)\n"
                "saved = io.BytesIO(); d.save(saved, p.export.SaveFormat.PPTX)\n"
                "text = saved.getvalue().decode().replace('T10:00:00.0000000Z', 'T10:00:00.0000000+02:00', 1)\n"
                "for comment in p.Presentation(io.BytesIO(text.encode())).comment_authors[0].comments:\n"
                "    print(repr(comment.created_time))\n")
        lines, _ = scenario(code, TZ="Asia/Kolkata")
        self.assertEqual(lines, ["datetime.datetime(2024, 1, 1, 13, 30, "
                                 "tzinfo=datetime.timezone(datetime.timedelta(seconds=19800)))",
                                 "datetime.datetime(2024, 1, 1, 10, 0)"])

    def test_comments_come_back_after_a_round_trip(self):
        slide = self.deck.slides[1]
        utc = datetime.datetime(2024, 3, 4, 5, 6, 7, tzinfo=datetime.timezone.utc)
        question = self.ada.comments.add_comment("Why?", slide, solenx.PointF(3, 4), utc)
        self.bob.comments.add_comment("Because.", slide, solenx.PointF(5, 6), utc).parent_comment = question
        loaded = reopened(self.deck)
        authors = loaded.comment_authors
        answer = authors[1].comments[0]
        self.assertEqual([a.name for a in authors], ["Ada", "Bob"])
        self.assertEqual((answer.text, answer.parent_comment.text, answer.created_time), ("Because.", "Why?", utc))
        self.assertEqual(answer.slide.slide_id, loaded.slides[1].slide_id)
        self.assertEqual([c.text for c in loaded.slides[1].get_slide_comments(None)], ["Why?", "Because."])


class HeaderFooterTest(unittest.TestCase):
    def test_managers_store_their_flags_and_the_child_setters_reach_down(self):
        deck = deck_with_slides(p, 3)
        master = deck.masters[0]
        blank = deck.layout_slides.get_by_type(p.SlideLayoutType.BLANK)
        slide_manager = deck.slides[0].header_footer_manager
        self.assertIs(type(master.header_footer_manager), p.MasterSlideHeaderFooterManager)
        self.assertIs(type(blank.header_footer_manager), p.LayoutSlideHeaderFooterManager)
        self.assertIs(type(deck.header_footer_manager), p.PresentationHeaderFooterManager)
        self.assertIs(slide_manager.is_footer_visible, False)
        slide_manager.set_footer_visibility(is_visible=True)
        slide_manager.set_footer_text("Confidential")
        self.assertIs(slide_manager.is_footer_visible, True)
        blank.header_footer_manager.set_slide_number_and_child_slide_numbers_visibility(True)
        self.assertEqual([s.header_footer_manager.is_slide_number_visible for s in deck.slides], [False, True, True])
        master.header_footer_manager.set_date_time_and_child_date_times_visibility(True)
        self.assertTrue(all(layout.header_footer_manager.is_date_time_visible for layout in deck.layout_slides))
        self.assertTrue(all(s.header_footer_manager.is_date_time_visible for s in deck.slides))
        deck.header_footer_manager.set_all_footers_visibility(False)
        self.assertFalse(any(s.header_footer_manager.is_footer_visible for s in deck.slides))
        deck.header_footer_manager.set_visibility_on_all_title_slides(True)
        self.assertEqual([s.header_footer_manager.is_footer_visible for s in deck.slides], [True, False, False])
        self.assertFalse(hasattr(deck.header_footer_manager, "set_footer_visibility"))
        self.assertTrue(hasattr(blank.header_footer_manager, "set_footer_visibility"))
        with self.assertRaisesRegex(TypeError, r"^can't build bool from 'int'$"):
            slide_manager.set_footer_visibility(1)
        with self.assertRaisesRegex(TypeError, r"^can't build String from 'int'$"):
            slide_manager.set_date_time_text(5)
        with self.assertRaises(AttributeError):
            slide_manager.is_footer_visible = True
        loaded = reopened(deck)
        self.assertEqual([s.header_footer_manager.is_date_time_visible for s in loaded.slides], [True] * 3)
        self.assertIn(b'"FooterText":"Confidential"', saved_bytes(deck, p.export.SaveFormat.PPTX))

    def test_notes_managers_have_headers(self):
        deck = deck_with_slides(p, 2)
        notes = [slide.notes_slide_manager.add_notes_slide() for slide in deck.slides]
        manager = notes[0].header_footer_manager
        manager.set_header_visibility(True)
        manager.set_header_text(None)
        self.assertEqual([n.header_footer_manager.is_header_visible for n in notes], [True, False])
        master_notes = deck.master_notes_slide_manager.master_notes_slide.header_footer_manager
        master_notes.set_header_and_child_headers_visibility(True)
        self.assertEqual([n.header_footer_manager.is_header_visible for n in notes], [True, True])
        self.assertIs(master_notes.is_header_visible, True)
        handout = deck.master_handout_slide_manager.master_handout_slide.header_footer_manager
        self.assertIs(type(handout), p.MasterHandoutSlideHeaderFooterManager)
        self.assertFalse(hasattr(handout, "set_header_and_child_headers_visibility"))
        self.assertIs(type(handout.as_i_base_handout_notes_slide_header_footer_manag), p.MasterHandoutSlideHeaderFooterManager)
        deck.header_footer_manager.set_all_headers_visibility(False)
        self.assertEqual([n.header_footer_manager.is_header_visible for n in notes], [False, False])
        self.assertTrue(hasattr(p, "IBaseHandoutNotesSlideHeaderFooterManag"))
        self.assertFalse(hasattr(p, "IBaseHandoutNotesSlideHeaderFooterManager"))

    def test_views_arrive_as_the_registered_class(self):
        slide_manager = p.Presentation().slides[0].header_footer_manager
        self.assertIs(type(slide_manager.as_i_base_header_footer_manager), p.SlideHeaderFooterManager)
        self.assertIs(type(slide_manager.as_i_base_slide_header_footer_manager), p.SlideHeaderFooterManager)
        self.assertIs(type(p.IBaseSlideHeaderFooterManager._cast_to(slide_manager).value), p.IBaseSlideHeaderFooterManager)
        self.assertNotIn("_additional_interfaces", vars(p.IBaseHeaderFooterManager))
        self.assertEqual(vars(p.BaseSlideHeaderFooterManager)["_implicit_interfaces"], {p.IBaseHeaderFooterManager})

    def test_failed_bindings_refuse_the_managers_that_depend_on_them(self):
        code = ("d = p.Presentation(); notes = d.slides[0].notes_slide_manager.add_notes_slide()\n"
                "for read in (lambda: d.slides[0].header_footer_manager, lambda: d.masters[0].header_footer_manager,\n"
                "             lambda: notes.header_footer_manager, lambda: d.header_footer_manager):\n"
                "    try:\n        print(type(read()).__name__)\n"
                "    except TypeError as e:\n        print(e, '|', e.__cause__)\n")
        chained = "one or more refereced type is not initialized | While initializing the host for the '{}"
        for wrapper, entry, expected in (
                (HEADER_FOOTER, "get_IsDateTimeVisible", ["CHAINED", "CHAINED", "CHAINED", "PresentationHeaderFooterManager"]),
                (HANDOUT_NOTES, "call_000_SetHeaderText", ["SlideHeaderFooterManager", "MasterSlideHeaderFooterManager",
                                                           "CHAINED", "PresentationHeaderFooterManager"])):
            with self.subTest(wrapper):
                lines, _ = scenario(code, OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=f"{wrapper}:{entry}")
                got = ["CHAINED" if line.startswith(chained.format(wrapper)) and f"Method '{entry}' not found" in line
                       else line for line in lines]
                self.assertEqual(got, expected)


class BackgroundAndSizeTest(unittest.TestCase):
    def test_background_stores_its_kind_and_style(self):
        deck = p.Presentation()
        background = deck.slides[0].background
        self.assertIs(type(background), p.Background)
        self.assertIsInstance(background, p.PVIObject)
        self.assertIs(background.type, p.BackgroundType.NOT_DEFINED)
        background.type = p.BackgroundType.THEMED
        self.assertIs(background.type, p.BackgroundType.THEMED)
        background.style_index = 65535
        self.assertEqual(background.style_index, 65535)
        with self.assertRaisesRegex(OverflowError, r"^value '65536' is out of the UINT16 range$"):
            background.style_index = 65536
        with self.assertRaisesRegex(TypeError, r"^can't build BackgroundType value from 'int'$"):
            background.type = 1
        self.assertIs(type(background.get_effective()), p.IBackgroundEffectiveData)
        self.assertEqual(background.slide.slide_id, deck.slides[0].slide_id)
        self.assertIs(type(background.presentation), p.Presentation)
        self.assertIs(type(background.as_i_slide_component), p.Background)
        loaded = reopened(deck).slides[0].background
        self.assertEqual((loaded.type, loaded.style_index), (p.BackgroundType.THEMED, 65535))

    def test_slide_and_notes_sizes(self):
        deck = p.Presentation()
        size = deck.slide_size
        self.assertIs(type(size), p.SlideSize)
        self.assertEqual((size.size.width, size.size.height, size.type), (720.0, 540.0, p.SlideSizeType.ON_SCREEN))
        size.set_size(p.SlideSizeType.A4_PAPER, p.SlideSizeScaleType.ENSURE_FIT)
        self.assertEqual((size.size.width, size.type), (780.0, p.SlideSizeType.A4_PAPER))
        size.orientation = p.SlideOrientation.PORTRAIT
        self.assertEqual((size.size.width, size.size.height), (540.0, 780.0))
        size.set_size(width=720.0, height=540.0, scale_type=p.SlideSizeScaleType.DO_NOT_SCALE)
        self.assertEqual((size.size.width, size.type, size.orientation),
                         (720.0, p.SlideSizeType.CUSTOM, p.SlideOrientation.LANDSCAPE))
        size.set_size(720, 405, p.SlideSizeScaleType.MAXIMIZE)
        self.assertEqual(size.size.height, 405.0)
        with self.assertRaisesRegex(RuntimeError, "ArgumentOutOfRangeException"):
            size.set_size(0.0, 10.0, p.SlideSizeScaleType.MAXIMIZE)
        for args, texts in (
                ((720.0, 540.0), ["can't build SlideSizeType value from 'float'",
                                  "function missing required argument 'scale_type' (pos 3)"]),
                ((2, p.SlideSizeScaleType.MAXIMIZE), ["can't build SlideSizeType value from 'int'",
                                                      "numeric argument expected, got 'SlideSizeScaleType'"])):
            with self.subTest(args=args):
                with self.assertRaises(TypeError) as raised:
                    size.set_size(*args)
                self.assertEqual(raised.exception.args, (texts,))
        with self.assertRaises(AttributeError):
            size.type = p.SlideSizeType.BANNER
        notes = deck.notes_size
        self.assertIs(type(notes), p.NotesSize)
        self.assertEqual((notes.size.width, notes.size.height), (540.0, 720.0))
        notes.size = solenx.SizeF(500, 700)
        own = p.NotesSize()
        own.size = solenx.SizeF(1, 2)
        self.assertEqual((own.size.width, own.size.height), (1.0, 2.0))
        with self.assertRaises(TypeError):
            p.NotesSize(1)
        loaded = reopened(deck)
        self.assertEqual((loaded.slide_size.size.height, loaded.notes_size.size.width), (405.0, 500.0))

    def test_set_size_reaches_the_entry_of_its_overload(self):
        lines, calls = scenario("s = p.Presentation().slide_size\n"
                                "s.set_size(p.SlideSizeType.A4_PAPER, p.SlideSizeScaleType.ENSURE_FIT)\n"
                                "s.set_size(width=720.0, height=540.0, scale_type=p.SlideSizeScaleType.DO_NOT_SCALE)\n"
                                "s.orientation = p.SlideOrientation.PORTRAIT\n")
        entries = [line.split(".", 1)[1] for line in calls if "SetSize" in line or "set_Orientation" in line]
        self.assertEqual(entries, ["call_000_SetSize self=<Ostrel.Pagora.SlideSize> type=A4_PAPER scale_type=ENSURE_FIT",
                                   "call_001_SetSize self=<Ostrel.Pagora.SlideSize> width=720 height=540 "
                                   "scale_type=DO_NOT_SCALE",
                                   "set_Orientation self=<Ostrel.Pagora.SlideSize> value=PORTRAIT"])


class TimelineAndTransitionTest(unittest.TestCase):
    def test_transition_values_take_only_their_types(self):
        slide = p.Presentation().slides[0]
        self.assertIs(type(slide.slide_show_transition), p.slideshow.SlideShowTransition)
        transition = p.ISlideShowTransition._cast_to(slide.slide_show_transition).value
        self.assertIs(type(slide.timeline), p.animation.AnimationTimeLine)
        transition.advance_after_time = 4294967295
        self.assertEqual(transition.advance_after_time, 4294967295)
        with self.assertRaisesRegex(OverflowError, r"^value '4294967296' is out of the UINT32 range$"):
            transition.advance_after_time = 4294967296
        with self.assertRaises(OverflowError):
            transition.advance_after_time = -1
        with self.assertRaisesRegex(OverflowError, r"^value '2147483648' is out of the INT32 range$"):
            transition.duration = 2 ** 31
        for name in ("type", "speed", "sound_mode"):
            with self.subTest(name):
                with self.assertRaises(TypeError):
                    setattr(transition, name, 0)
        transition.speed = p.slideshow.TransitionSpeed.SLOW
        self.assertIs(transition.speed, p.slideshow.TransitionSpeed.SLOW)
        transition.sound = None
        self.assertIsNone(transition.sound)
        transition.sound_name = "chime"
        self.assertEqual(transition.sound_name, "chime")
        with self.assertRaises(AttributeError):
            transition.value = None
        with self.assertRaisesRegex(TypeError, "^cannot convert from  'int' to 'ostrel.pagora.ISlideShowTransition'$"):
            p.ISlideShowTransition._reinterpret_obj(5)
        with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
            p.IAnimationTimeLine()
        self.assertNotIn("_implicit_interfaces", vars(p.IAnimationTimeLine))


if __name__ == "__main__":
    unittest.main()
