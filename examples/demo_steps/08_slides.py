"""Slides: two more slides on the layouts of the master, a clone of the
second, a title in each slide's title placeholder, a section from the
second slide on, notes on the first slide and a comment on the third; after
the round trip each slide is shown with its number, id, title, layout and
section, then the notes and the comment."""

import datetime

import ostrel.pagora as pagora
import ostrel.solenx as solenx

AUTHOR = ("Ada Lovelace", "AL")
WHEN = datetime.datetime(2024, 4, 2, 10, 15, tzinfo=datetime.timezone(datetime.timedelta(hours=2)))


TITLES = (pagora.PlaceholderType.TITLE, pagora.PlaceholderType.CENTERED_TITLE)


def build(deck):
    layouts = deck.layout_slides
    _title(deck.slides[0]).text_frame.text = "Quarterly review"
    agenda = deck.slides.add_empty_slide(layouts.get_by_type(pagora.SlideLayoutType.TEXT))
    agenda.name = "Agenda"
    _title(agenda).text_frame.text = "Agenda"
    closing = deck.slides.add_empty_slide(layouts.get_by_type(pagora.SlideLayoutType.TITLE_ONLY))
    closing.name = "Closing"
    _title(closing).text_frame.text = "Questions"
    deck.slides.add_clone(agenda).name = "Agenda (copy)"
    deck.sections.add_section("Opening", deck.slides[0])
    deck.sections.add_section("Main part", agenda)
    notes = deck.slides[0].notes_slide_manager.add_notes_slide()
    notes.name = "Speaker notes"
    notes.notes_text_frame.text = "Welcome the board"
    author = deck.comment_authors.add_author(*AUTHOR)
    author.comments.add_comment("Add the figures here", closing, solenx.PointF(120, 80), WHEN)


def show(deck):
    sections = {slide.slide_id: section.name for section in deck.sections
                for slide in section.get_slides_list_of_section()}
    for slide in deck.slides:
        print(f"  slide {slide.slide_number}                 id {slide.slide_id}, {slide.name or '(no name)'!r} "
              f"titled {_title(slide).text_frame.text!r} on {slide.layout_slide.name!r} "
              f"of {slide.layout_slide.master_slide.name!r}, section {sections.get(slide.slide_id)!r}")
    notes = deck.slides[0].notes_slide_manager.notes_slide
    print(f"  notes                   {notes.name!r} of slide {notes.parent_slide.slide_number}: "
          f"{notes.notes_text_frame.text!r}")
    for author in deck.comment_authors:
        for comment in author.comments:
            print(f"  comment                 {author.name} ({author.initials}) on slide {comment.slide.slide_number} "
                  f"at {comment.created_time.isoformat()}: {comment.text!r}")


def _title(slide):
    """The slide's title placeholder."""
    return next(shape for shape in slide.shapes if shape.placeholder is not None and shape.placeholder.type in TITLES)
