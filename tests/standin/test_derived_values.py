"""Numbers, classes and frames that follow their inputs in the stand-in: slide
numbers counted from the presentation's first slide number, an effect's
preset class from its type (with the motion of a motion path) through a save,
data label texts for every show flag, a group's frame as the bounds of its
members, a table's size as the sum of its columns and rows, and footer texts
set through the header and footer managers read back from the footer
placeholders they govern."""

import unittest

import ostrel.pagora as p
from chart_testing import new_chart
from ostrel_testing import reopened
from slide_testing import deck_with_slides, empty_slide, new_table

a = p.animation
c = p.charts
E = a.EffectType
K = a.EffectPresetClassType
ST = p.ShapeType
PT = p.PlaceholderType


class SlideNumbersTest(unittest.TestCase):
    def test_slide_numbers_count_from_the_first_slide_number(self):
        deck = deck_with_slides(p, 3)
        self.assertEqual(deck.first_slide_number, 1)
        for first in (1, 0, 5, -2):
            with self.subTest(first=first):
                deck.first_slide_number = first
                self.assertEqual([s.slide_number for s in deck.slides], [first, first + 1, first + 2])
                again = reopened(deck)
                self.assertEqual([s.slide_number for s in again.slides], [first, first + 1, first + 2])
        deck.first_slide_number = 10
        last = deck.slides[2]
        last.slide_number = 10
        self.assertIs(deck.slides.index_of(last), 0)
        self.assertEqual(last.slide_number, 10)
        with self.assertRaisesRegex(RuntimeError, r"ArgumentOutOfRangeException"):
            last.slide_number = 13
        with self.assertRaisesRegex(RuntimeError, r"ArgumentOutOfRangeException"):
            last.slide_number = 9


class EffectPresetClassTest(unittest.TestCase):
    CASES = [
        (E.FADE, K.ENTRANCE, False),
        (E.FLY, K.ENTRANCE, False),
        (E.APPEAR, K.ENTRANCE, False),
        (E.SPIN, K.EMPHASIS, False),
        (E.GROW_SHRINK, K.EMPHASIS, False),
        (E.TEETER, K.EMPHASIS, False),
        (E.CHANGE_FILL_COLOR, K.EMPHASIS, False),
        (E.PATH_DOWN, K.PATH, True),
        (E.PATH_CIRCLE, K.PATH, True),
        (E.PATH_USER, K.PATH, True),
        (E.MEDIA_PLAY, K.MEDIA_CALL, False),
        (E.OLE_OBJECT_SHOW, K.OLE_ACTION_VERBS, False),
    ]

    def _effects(self):
        deck, slide = empty_slide()
        shape = slide.shapes.add_auto_shape(ST.RECTANGLE, 1, 2, 3, 4)
        sequence = slide.timeline.main_sequence
        made = [sequence.add_effect(shape, kind, a.EffectSubtype.NONE, a.EffectTriggerType.ON_CLICK)
                for kind, _, _ in self.CASES]
        return deck, made

    @staticmethod
    def _facts(effect):
        motions = [b for b in effect.behaviors if isinstance(b, a.MotionEffect)]
        path = [cmd.command_type for cmd in motions[0].path] if motions else None
        return (effect.type, effect.preset_class_type, effect.subtype, effect.timing.trigger_type, len(motions), path)

    def test_the_class_follows_the_type_and_a_path_moves_and_both_survive_a_save(self):
        deck, made = self._effects()
        for effect, (kind, preset, moves) in zip(made, self.CASES):
            with self.subTest(kind=kind):
                facts = self._facts(effect)
                self.assertEqual(facts[:4], (kind, preset, a.EffectSubtype.NONE, a.EffectTriggerType.ON_CLICK))
                self.assertEqual(facts[4], 1 if moves else 0)
                if moves:
                    self.assertEqual(facts[5], [a.MotionCommandPathType.MOVE_TO, a.MotionCommandPathType.END])
        before = [self._facts(effect) for effect in made]
        again = reopened(deck)
        self.assertEqual([self._facts(effect) for effect in again.slides[0].timeline.main_sequence], before)

    def test_a_chosen_class_holds_until_the_type_changes(self):
        deck, made = self._effects()
        fade = made[0]
        fade.preset_class_type = K.EXIT
        self.assertEqual(fade.preset_class_type, K.EXIT)
        self.assertEqual(reopened(deck).slides[0].timeline.main_sequence[0].preset_class_type, K.EXIT)
        fade.type = E.PATH_LEFT
        self.assertEqual(self._facts(fade)[1:5], (K.PATH, a.EffectSubtype.NONE, a.EffectTriggerType.ON_CLICK, 1))
        fade.type = E.PATH_RIGHT
        self.assertEqual(self._facts(fade)[4], 1)
        fade.type = E.SPIN
        self.assertEqual(fade.preset_class_type, K.EMPHASIS)


class DataLabelTextTest(unittest.TestCase):
    def _pie(self):
        deck, chart = new_chart(c.ChartType.PIE)
        series = chart.chart_data.series[0]
        values = [point.value.data for point in series.data_points]
        return chart, series, values

    def test_every_show_flag_gives_its_part_by_one_rule(self):
        chart, series, values = self._pie()
        total = sum(values)
        shares = [f"{round(100 * v / total)}%" for v in values]
        expected = {
            "show_series_name": [str(series.name.data)] * len(values),
            "show_category_name": [str(category.value) for category in chart.chart_data.categories],
            "show_value": [f"{v:g}" for v in values],
            "show_percentage": shares,
        }
        labels = series.labels
        defaults = labels.default_data_label_format
        defaults.separator = "|"
        for flag, parts in expected.items():
            with self.subTest(flag=flag):
                setattr(defaults, flag, True)
                self.assertEqual([label.get_actual_label_text() for label in labels], parts)
                setattr(defaults, flag, False)
        for flag in expected:
            setattr(defaults, flag, True)
        self.assertEqual([label.get_actual_label_text() for label in labels],
                         ["|".join(row) for row in zip(*expected.values())])
        self.assertEqual(len(set(shares)) > 1, len(set(values)) > 1)
        own = labels[0].data_label_format
        own.show_series_name = own.show_category_name = own.show_value = False
        self.assertEqual(labels[0].get_actual_label_text(), shares[0])

    def test_the_percentages_follow_the_values(self):
        _, series, values = self._pie()
        series.labels.default_data_label_format.show_percentage = True
        for point, value in zip(series.data_points, [1.0, 1.0, 2.0, 4.0][:len(values)]):
            point.value.data = value
        shares = {3: ["25%", "25%", "50%"], 4: ["13%", "13%", "25%", "50%"]}[len(values)]
        self.assertEqual([label.get_actual_label_text() for label in series.labels], shares)


class GroupFrameTest(unittest.TestCase):
    def _group(self):
        deck, slide = empty_slide()
        group = slide.shapes.add_group_shape()
        return deck, group

    @staticmethod
    def _frame(shape):
        return (shape.x, shape.y, shape.width, shape.height)

    def test_the_frame_is_the_bounds_of_the_members(self):
        deck, group = self._group()
        members = group.shapes
        first = members.add_auto_shape(ST.RECTANGLE, 10, 20, 30, 40)
        self.assertEqual(self._frame(group), (10, 20, 30, 40))
        members.add_auto_shape(ST.ELLIPSE, 50, 5, 10, 10)
        self.assertEqual(self._frame(group), (10, 5, 50, 55))
        inner = members.add_group_shape()
        inner.shapes.add_auto_shape(ST.RECTANGLE, 0, 100, 5, 5)
        self.assertEqual(self._frame(group), (0, 5, 60, 100))
        self.assertEqual(self._frame(inner), (0, 100, 5, 5))
        first.x = -10
        self.assertEqual(self._frame(group), (-10, 5, 70, 100))
        members.remove(inner)
        self.assertEqual(self._frame(group), (-10, 5, 70, 55))
        frame = group.frame
        self.assertEqual((frame.x, frame.y, frame.width, frame.height), (-10, 5, 70, 55))
        self.assertEqual(self._frame(reopened(deck).slides[0].shapes[0]), (-10, 5, 70, 55))

    def test_moving_or_sizing_the_group_moves_or_scales_the_members(self):
        deck, group = self._group()
        one = group.shapes.add_auto_shape(ST.RECTANGLE, 10, 20, 30, 40)
        inner = group.shapes.add_group_shape()
        two = inner.shapes.add_auto_shape(ST.RECTANGLE, 40, 60, 20, 20)
        group.x = 110
        self.assertEqual([self._frame(s) for s in (group, one, two)],
                         [(110, 20, 50, 60), (110, 20, 30, 40), (140, 60, 20, 20)])
        group.width = 100
        self.assertEqual([self._frame(s) for s in (group, one, two)],
                         [(110, 20, 100, 60), (110, 20, 60, 40), (170, 60, 40, 20)])
        group.height = 30
        self.assertEqual([self._frame(s) for s in (group, one, two)],
                         [(110, 20, 100, 30), (110, 20, 60, 20), (170, 40, 40, 10)])
        group.frame = p.ShapeFrame(0, 0, 50, 15, p.NullableBool.FALSE, p.NullableBool.FALSE, 0)
        self.assertEqual([self._frame(s) for s in (group, one, two)],
                         [(0, 0, 50, 15), (0, 0, 30, 10), (30, 10, 20, 5)])

    def test_an_empty_group_keeps_its_own_frame(self):
        _, group = self._group()
        group.x, group.y, group.width, group.height = 1, 2, 3, 4
        self.assertEqual(self._frame(group), (1, 2, 3, 4))


class TableSizeTest(unittest.TestCase):
    @staticmethod
    def _size(table):
        return (table.width, table.height)

    def test_width_and_height_are_the_sums_of_columns_and_rows(self):
        deck, table = new_table((40, 60, 80), (15, 25, 35))
        steps = [
            ("new", lambda t: None, (180, 75)),
            ("column width", lambda t: setattr(t.columns[0], "width", 50), (190, 75)),
            ("minimal height", lambda t: setattr(t.rows[0], "minimal_height", 20), (190, 80)),
            ("column cloned", lambda t: t.columns.add_clone(t.columns[1], False), (250, 80)),
            ("column inserted", lambda t: t.columns.insert_clone(0, t.columns[2], False), (330, 80)),
            ("row cloned", lambda t: t.rows.add_clone(t.rows[1], False), (330, 105)),
            ("column removed", lambda t: t.columns.remove_at(0, False), (250, 105)),
            ("row removed", lambda t: t.rows.remove_at(0, False), (250, 85)),
            ("width set", lambda t: setattr(t, "width", 500), (500, 85)),
            ("height set", lambda t: setattr(t, "height", 190), (500, 190)),
        ]
        for what, change, size in steps:
            with self.subTest(what):
                change(table)
                self.assertEqual(self._size(table), size)
                self.assertAlmostEqual(sum(column.width for column in table.columns), size[0], places=3)
                self.assertAlmostEqual(sum(row.height for row in table.rows), size[1], places=3)
        self.assertEqual(self._size(reopened(deck).slides[0].shapes[0]), (500, 190))


class FooterPlaceholderTest(unittest.TestCase):
    @staticmethod
    def _texts(slide, kind):
        return [shape.text_frame.text for shape in slide.shapes
                if shape.placeholder is not None and shape.placeholder.type == kind]

    def test_footer_text_reaches_the_placeholders_the_manager_governs(self):
        # Slide 1 is on the Title Slide layout, slides 2 and 3 on the Blank one.
        title = lambda d: d.slides[0].layout_slide
        blank = lambda d: d.slides[1].layout_slide
        cases = [
            ("slide", lambda d: d.slides[1].header_footer_manager.set_footer_text("slide"),
             lambda d: [d.slides[1]], lambda d: [d.slides[0], d.slides[2], blank(d)]),
            ("layout", lambda d: blank(d).header_footer_manager.set_footer_and_child_footers_text("layout"),
             lambda d: [blank(d), d.slides[1], d.slides[2]], lambda d: [d.slides[0], title(d)]),
            ("master", lambda d: d.masters[0].header_footer_manager.set_footer_and_child_footers_text("master"),
             lambda d: [d.masters[0], title(d), blank(d), *d.slides], lambda d: []),
            ("all", lambda d: d.header_footer_manager.set_all_footers_text("all"),
             lambda d: [d.masters[0], title(d), blank(d), *d.slides], lambda d: []),
        ]
        for text, set_text, reached, untouched in cases:
            with self.subTest(text):
                deck = deck_with_slides(p, 3)
                set_text(deck)
                for check in (deck, reopened(deck)):
                    for slide in reached(check):
                        self.assertEqual(self._texts(slide, PT.FOOTER), [text])
                    for slide in untouched(check):
                        self.assertIn(self._texts(slide, PT.FOOTER), ([], [""]))

    def test_the_text_read_back_is_the_text_set_and_dates_follow_the_same_rule(self):
        deck = deck_with_slides(p, 1)
        slide = deck.slides[0]
        manager = slide.header_footer_manager
        manager.set_footer_text("Confidential")
        manager.set_date_time_text("May 2024")
        manager.set_footer_text("Public")
        self.assertEqual(self._texts(slide, PT.FOOTER), ["Public"])
        self.assertEqual(self._texts(slide, PT.DATE_AND_TIME), ["May 2024"])
        again = reopened(deck).slides[0]
        self.assertEqual((self._texts(again, PT.FOOTER), self._texts(again, PT.DATE_AND_TIME)), (["Public"], ["May 2024"]))
        master = deck.masters[0]
        footer = next(s for s in master.shapes if s.placeholder is not None and s.placeholder.type == PT.FOOTER)
        copied = next(s for s in slide.shapes if s.placeholder is not None and s.placeholder.type == PT.FOOTER)
        self.assertEqual((copied.x, copied.y, copied.width, copied.height), (footer.x, footer.y, footer.width, footer.height))


if __name__ == "__main__":
    unittest.main()
