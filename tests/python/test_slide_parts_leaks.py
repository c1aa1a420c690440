"""Loops over comments, sections and notes slides that must not leak."""

import datetime
import unittest

import ostrel.pagora as p
import ostrel.solenx as solenx
from leak_check import LeakCheckMixin
from slide_testing import deck_with_slides


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_comments_sections_and_notes_do_not_leak(self):
        deck = deck_with_slides(p, 3)
        author = deck.comment_authors.add_author("Ada", "AL")
        slide = deck.slides[1]
        sections = deck.sections
        when = datetime.datetime(2024, 1, 1, tzinfo=datetime.timezone.utc)
        point = solenx.PointF(1, 2)

        def operation():
            comment = author.comments.add_comment("x", slide, point, when)
            comment.created_time
            slide.get_slide_comments(None)
            comment.remove()
            section = sections.add_section("s", slide)
            section.get_slides_list_of_section()[0:2]
            sections.remove_section(section)
            slide.notes_slide_manager.add_notes_slide().parent_slide
            slide.notes_slide_manager.remove_notes_slide()

        self.assertNoLeak(operation, rounds=500, warmup=100)


if __name__ == "__main__":
    unittest.main()
