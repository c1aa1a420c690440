"""Slide timelines, animation sequences, effects, effect timing and text
animations through the real module and the managed stand-in: the effects
add_effect makes on a shape, a paragraph or a chart and their look-ups and
removals, the entries each call reaches with its decoded arguments, the
overload failure list, the collections without a length slot and the text
animation collection against Python lists, property round trips and
refusals, a failed binding per validity chain and loops that must not leak."""

import unittest

import ostrel.pagora as p
from leak_check import LeakCheckMixin
from ostrel_testing import RefusedCasesMixin, binding_text, raised, run_journaled

a = p.animation
FADE = (a.EffectType.FADE, a.EffectSubtype.NONE, a.EffectTriggerType.ON_CLICK)
NO_CONSTRUCTOR = "^type has no available constructor$"
PRELUDE = ("import ostrel.pagora as p\na = p.animation\n"
           "FADE = (a.EffectType.FADE, a.EffectSubtype.NONE, a.EffectTriggerType.ON_CLICK)\n"
           "deck = p.Presentation()\nslide = deck.slides[0]\n"
           "shape = slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 10, 100, 50)\n")


def scenario(code, prelude=PRELUDE, **env):
    """Runs code after the prelude in a child interpreter with the journal on;
    its printed lines and the journal lines of the generated wrappers."""
    return run_journaled(prelude + code, **env)


def new_slide():
    deck = p.Presentation()
    slide = deck.slides[0]
    return deck, slide, slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 10, 100, 50)


def assign(container, key, value):
    container[key] = value


def delete(container, key):
    del container[key]


class TimelineTest(unittest.TestCase):
    def test_the_timeline_leads_to_the_sequences_and_text_animations(self):
        _, slide, _ = new_slide()
        timeline = slide.timeline
        self.assertIs(type(timeline), a.AnimationTimeLine)
        first, second = timeline.main_sequence, slide.timeline.main_sequence
        self.assertIs(type(first), a.Sequence)
        self.assertIsNot(first, second)
        self.assertEqual(first, second)
        self.assertIsNone(first.trigger_shape)
        self.assertIs(type(timeline.interactive_sequences), a.SequenceCollection)
        self.assertIs(type(timeline.text_animation_collection), a.TextAnimationCollection)
        for name in ("main_sequence", "interactive_sequences", "text_animation_collection"):
            with self.assertRaises(AttributeError):
                setattr(timeline, name, None)
        for kind in (a.AnimationTimeLine, a.Sequence, a.ISequence, a.SequenceCollection, a.ISequenceCollection,
                     a.Effect, a.IEffect, a.Timing, a.ITiming, a.ITextAnimation, a.ITextAnimationCollection):
            with self.subTest(kind.__name__):
                with self.assertRaisesRegex(TypeError, NO_CONSTRUCTOR):
                    kind()


class SequenceTest(unittest.TestCase):
    def test_add_effect_makes_an_effect_on_its_target_and_appends_it(self):
        deck, slide, shape = new_slide()
        sequence = slide.timeline.main_sequence
        effect = sequence.add_effect(shape, *FADE)
        self.assertIs(type(effect), a.Effect)
        self.assertEqual((effect.target_shape, effect.sequence, effect.type, effect.subtype),
                         (shape, sequence, a.EffectType.FADE, a.EffectSubtype.NONE))
        self.assertIs(type(effect.sequence), a.Sequence)
        self.assertIs(type(effect.timing), a.Timing)
        self.assertEqual(effect.timing.trigger_type, a.EffectTriggerType.ON_CLICK)
        self.assertIs(type(effect.behaviors), a.BehaviorCollection)
        self.assertIsNone(effect.text_animation)
        shape.text_frame.text = "Badge"
        paragraph = shape.text_frame.paragraphs[0]
        by_paragraph = sequence.add_effect(paragraph, a.EffectType.WIPE, a.EffectSubtype.LEFT,
                                           a.EffectTriggerType.AFTER_PREVIOUS)
        self.assertEqual(by_paragraph.target_shape, shape)
        chart = slide.shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 0, 0, 100, 100)
        by_chart = sequence.add_effect(chart=chart, type=a.EffectChartMinorGroupingType.BY_ELEMENT_IN_SERIES,
                                       series_index=0, categories_index=1, effect_type=a.EffectType.APPEAR,
                                       subtype=a.EffectSubtype.NONE, trigger_type=a.EffectTriggerType.WITH_PREVIOUS)
        self.assertEqual((sequence.count, list(sequence)), (3, [effect, by_paragraph, by_chart]))
        self.assertEqual((sequence.get_count(shape), sequence.get_count(chart)), (2, 1))
        found = sequence.get_effects_by_shape(shape)
        self.assertIs(type(found), p._wrpgen._generic._ArrayWrapper_0CD08794)
        self.assertEqual(list(found), [effect, by_paragraph])
        self.assertEqual(list(sequence.get_effects_by_paragraph(paragraph)), [by_paragraph])
        self.assertEqual(list(sequence.get_effects_by_shape(slide.shapes.add_auto_shape(p.ShapeType.LINE, 0, 0, 1, 1))),
                         [])
        sequence.remove(by_paragraph)
        self.assertEqual(list(sequence), [effect, by_chart])
        sequence.remove_by_shape(shape)
        self.assertEqual(list(sequence), [by_chart])
        sequence.remove_at(0)
        self.assertEqual(sequence.count, 0)
        with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System\.ArgumentNullException\)"):
            sequence.add_effect(None, *FADE)
        self.assertEqual(sequence.count, 0)

    def test_interactive_sequences_are_started_by_their_trigger_shape(self):
        _, slide, shape = new_slide()
        sequences = slide.timeline.interactive_sequences
        first = sequences.add(shape)
        self.assertIs(type(first), a.Sequence)
        self.assertEqual((first.trigger_shape, sequences.count, sequences[0], list(sequences)),
                         (shape, 1, first, [first]))
        first.add_effect(shape, *FADE)
        second = sequences.add(shape_trigger=shape)
        sequences.remove(first)
        self.assertEqual(list(sequences), [second])
        sequences.clear()
        self.assertEqual(sequences.count, 0)

    def test_calls_reach_their_entries_with_the_decoded_arguments(self):
        _, calls = scenario(
            "s = slide.timeline.main_sequence\nshape.text_frame.text = 'Badge'\n"
            "chart = slide.shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 0, 0, 10, 10)\n"
            "e = s.add_effect(shape, *FADE)\n"
            "s.add_effect(shape.text_frame.paragraphs[0], a.EffectType.APPEAR, a.EffectSubtype.NONE,"
            " a.EffectTriggerType.WITH_PREVIOUS)\n"
            "s.add_effect(chart, a.EffectChartMajorGroupingType.BY_CATEGORY, 2, *FADE)\n"
            "s.add_effect(chart=chart, type=a.EffectChartMinorGroupingType.BY_ELEMENT_IN_CATEGORY, series_index=1,"
            " categories_index=2, effect_type=a.EffectType.FADE, subtype=a.EffectSubtype.NONE,"
            " trigger_type=a.EffectTriggerType.ON_CLICK)\n"
            "s.get_count(shape)\ns.remove(e)\ns.remove_by_shape(shape)\ns.trigger_shape = None\n"
            "slide.timeline.interactive_sequences.add(shape)\n")
        effect_args = "effect_type=FADE subtype=NONE trigger_type=ON_CLICK"
        sequence = "WrpCs_Sequence_E50B5FDB"
        self.assertEqual([c for c in calls if c.startswith((sequence + ".call_", sequence + ".set_", "WrpCs_Sequence_8B80B25A.call_"))], [
            f"{sequence}.call_000_AddEffect self=<Ostrel.Pagora.Animation.Sequence> shape=<Ostrel.Pagora.AutoShape> "
            f"{effect_args}",
            f"{sequence}.call_001_AddEffect self=<Ostrel.Pagora.Animation.Sequence> paragraph=<Ostrel.Pagora.Paragraph> "
            "effect_type=APPEAR subtype=NONE trigger_type=WITH_PREVIOUS",
            f"{sequence}.call_002_AddEffect self=<Ostrel.Pagora.Animation.Sequence> chart=<Ostrel.Pagora.Charts.Chart> "
            f"type=BY_CATEGORY index=2 {effect_args}",
            f"{sequence}.call_003_AddEffect self=<Ostrel.Pagora.Animation.Sequence> chart=<Ostrel.Pagora.Charts.Chart> "
            f"type=BY_ELEMENT_IN_CATEGORY series_index=1 categories_index=2 {effect_args}",
            f"{sequence}.call_000_GetCount self=<Ostrel.Pagora.Animation.Sequence> shape=<Ostrel.Pagora.AutoShape>",
            f"{sequence}.call_000_Remove self=<Ostrel.Pagora.Animation.Sequence> item=<Ostrel.Pagora.Animation.Effect>",
            f"{sequence}.call_000_RemoveByShape self=<Ostrel.Pagora.Animation.Sequence> shape=<Ostrel.Pagora.AutoShape>",
            f"{sequence}.set_TriggerShape self=<Ostrel.Pagora.Animation.Sequence> value=<null>",
            "WrpCs_Sequence_8B80B25A.call_000_Add self=<Ostrel.Pagora.Animation.SequenceCollection> "
            "shape_trigger=<Ostrel.Pagora.AutoShape>",
        ])

    def test_no_fitting_overload_lists_every_failure_in_order(self):
        _, slide, shape = new_slide()
        sequence = slide.timeline.main_sequence
        with self.assertRaises(TypeError) as caught:
            sequence.add_effect(shape, 1, a.EffectSubtype.NONE, a.EffectTriggerType.ON_CLICK)
        self.assertEqual(caught.exception.args, ([
            "can't build EffectType value from 'int'", "can't build IParagraph value from 'ostrel.pagora.AutoShape'",
            "can't build IChart value from 'ostrel.pagora.AutoShape'",
            "can't build IChart value from 'ostrel.pagora.AutoShape'"],))
        with self.assertRaises(TypeError) as caught:
            sequence.remove(shape)  # a single overload raises its own error
        self.assertEqual(caught.exception.args, ("can't build IEffect value from 'ostrel.pagora.AutoShape'",))
        self.assertEqual(sequence.count, 0)

    def test_sequences_read_by_index_without_a_length(self):
        _, slide, shape = new_slide()
        sequence = slide.timeline.main_sequence
        effect = sequence.add_effect(shape, *FADE)
        self.assertEqual((sequence[0], effect in sequence, shape in sequence), (effect, True, False))
        cases = [(lambda: len(sequence), TypeError, None),
                 (lambda: sequence[1], IndexError, "list index out of range"),
                 (lambda: sequence[-1], IndexError, "list index out of range"),  # no length: -1 reaches the indexer
                 (lambda: sequence[2**31], OverflowError, "the index (2147483648) is out of the INT32 range"),
                 (lambda: sequence[0:1], TypeError, None),
                 (lambda: assign(sequence, 0, effect), TypeError, None),
                 (lambda: delete(sequence, 0), TypeError, None),
                 (lambda: slide.timeline.interactive_sequences[0], IndexError, "list index out of range")]
        raised(self, cases)
        self.assertEqual(sequence.count, 1)


class EffectTest(unittest.TestCase):
    def test_properties_round_trip_and_refuse_other_values(self):
        _, slide, shape = new_slide()
        effect = slide.timeline.main_sequence.add_effect(shape, *FADE)
        values = [("preset_class_type", a.EffectPresetClassType.EMPHASIS), ("type", a.EffectType.SPIN),
                  ("subtype", a.EffectSubtype.LEFT), ("stop_previous_sound", True),
                  ("after_animation_type", a.AfterAnimationType.HIDE_AFTER_ANIMATION),
                  ("animate_text_type", a.AnimateTextType.BY_LETTER), ("delay_between_text_parts", 2),
                  ("timing", None), ("behaviors", None), ("sound", None), ("after_animation_color", None)]
        for name, value in values:
            setattr(effect, name, value)
            self.assertEqual(getattr(effect, name), value)
        effect.delay_between_text_parts = 0.1
        self.assertEqual(effect.delay_between_text_parts, 0.10000000149011612)
        cases = [("type", 1, "can't build EffectType value from 'int'"),
                 ("type", None, "can't build EffectType value from 'NoneType'"),
                 ("subtype", a.EffectType.FADE, "can't build EffectSubtype value from 'EffectType'"),
                 ("stop_previous_sound", 1, "can't build bool from 'int'"),
                 ("delay_between_text_parts", True, "numeric argument expected, got 'bool'"),
                 ("timing", 5, "can't build ITiming value from 'int'"),
                 ("behaviors", shape, "can't build IBehaviorCollection value from 'ostrel.pagora.AutoShape'")]
        for name, value, text in cases:
            with self.subTest(text):
                with self.assertRaises(TypeError) as caught:
                    setattr(effect, name, value)
                self.assertEqual(str(caught.exception), text)
        self.assertEqual(effect.type, a.EffectType.SPIN)
        for name in ("sequence", "text_animation", "target_shape"):
            with self.assertRaises(AttributeError):
                setattr(effect, name, None)

    def test_timing_keeps_its_thirteen_values(self):
        _, slide, shape = new_slide()
        timing = slide.timeline.main_sequence.add_effect(shape, *FADE).timing
        rows = ["accelerate", "decelerate", "auto_reverse", "duration", "repeat_count", "repeat_until_end_slide",
                "repeat_until_next_click", "repeat_duration", "restart", "speed", "trigger_delay_time", "trigger_type"]
        tables = {kind: [name for name, row in vars(kind).items() if type(row).__name__ == "getset_descriptor"]
                  for kind in (a.Timing, a.ITiming)}
        self.assertEqual(tables[a.Timing], rows[:9] + ["rewind"] + rows[9:])
        self.assertEqual(tables[a.ITiming], rows + ["rewind"])
        timing.duration = 2
        timing.restart = a.EffectRestartType.NOT_DEFINED
        timing.rewind = True
        timing.speed = 0.1
        self.assertEqual((timing.duration, timing.restart, timing.rewind, timing.speed),
                         (2.0, a.EffectRestartType.NOT_DEFINED, True, 0.10000000149011612))
        for name, value, text in [("duration", True, "numeric argument expected, got 'bool'"),
                                  ("auto_reverse", 1, "can't build bool from 'int'"),
                                  ("restart", -1, "can't build EffectRestartType value from 'int'"),
                                  ("trigger_type", None, "can't build EffectTriggerType value from 'NoneType'")]:
            with self.subTest(text):
                with self.assertRaises(TypeError) as caught:
                    setattr(timing, name, value)
                self.assertEqual(str(caught.exception), text)

    def test_effect_and_timing_values_reach_their_setters(self):
        _, calls = scenario("e = slide.timeline.main_sequence.add_effect(shape, *FADE)\n"
                            "e.timing.duration = 2\ne.timing.restart = a.EffectRestartType.NOT_DEFINED\n"
                            "e.timing = e.timing\ne.delay_between_text_parts = 0.5\n"
                            "try:\n    e.timing.duration = True\nexcept TypeError:\n    pass\n")
        self.assertEqual([c for c in calls if ".set_" in c], [
            "WrpCs_Timing_5A2E7068.set_Duration self=<Ostrel.Pagora.Animation.Timing> value=2",
            "WrpCs_Timing_5A2E7068.set_Restart self=<Ostrel.Pagora.Animation.Timing> value=NOT_DEFINED",
            "WrpCs_Effect_2D33D166.set_Timing self=<Ostrel.Pagora.Animation.Effect> value=<Ostrel.Pagora.Animation.Timing>",
            "WrpCs_Effect_2D33D166.set_DelayBetweenTextParts self=<Ostrel.Pagora.Animation.Effect> value=0.5",
        ])


class TextAnimationTest(unittest.TestCase):
    def test_a_text_animation_adds_effects_of_its_own(self):
        animation = a.TextAnimation()
        self.assertEqual(animation.build_type, a.BuildType.AS_ONE_OBJECT)
        effect = animation.add_effect(*FADE)
        self.assertIs(type(effect), a.Effect)
        self.assertEqual((effect.text_animation, effect.sequence, effect.target_shape), (animation, None, None))
        self.assertIs(type(effect.text_animation), a.TextAnimation)
        animation.build_type = a.BuildType.BY_LEVEL_PARAGRAPHS5
        animation.effect_animate_background_shape = effect
        self.assertEqual((animation.build_type, animation.effect_animate_background_shape),
                         (a.BuildType.BY_LEVEL_PARAGRAPHS5, effect))
        animation.effect_animate_background_shape = None
        self.assertIsNone(animation.effect_animate_background_shape)
        cases = [(lambda: a.TextAnimation(1), "takes no arguments|at most 0 arguments"),
                 (lambda: animation.add_effect(1, a.EffectSubtype.NONE, a.EffectTriggerType.ON_CLICK),
                  "^can't build EffectType value from 'int'$"),
                 (lambda: animation.add_effect(a.EffectType.FADE, a.EffectSubtype.NONE), "missing required argument"),
                 (lambda: setattr(animation, "build_type", 6), "^can't build BuildType value from 'int'$"),
                 (lambda: setattr(animation, "effect_animate_background_shape", animation),
                  "^can't build IEffect value from 'ostrel.pagora.animation.TextAnimation'$")]
        for action, text in cases:
            with self.subTest(text):
                with self.assertRaisesRegex(TypeError, text):
                    action()

    def test_the_collection_against_a_python_list(self):
        _, slide, _ = new_slide()
        animations = slide.timeline.text_animation_collection
        made = [animations.add() for _ in range(3)]
        self.assertTrue(all(type(item) is a.TextAnimation for item in made))
        items = animations.copy()
        self.assertEqual(items, made)
        self.assertEqual((len(animations), animations.length), (3, 3))
        self.assertEqual(list(animations), items)
        self.assertEqual((animations[-1], animations[::2], animations[5:1]), (items[-1], items[::2], []))
        self.assertEqual((animations + [1], animations * 2), (items + [1], items * 2))
        self.assertTrue(made[0] in animations and animations.contains(made[1]))
        self.assertEqual(animations.count(made[2]), 1)
        self.assertIs(type(animations.as_i_collection), a.TextAnimationCollection)
        self.assertIs(type(animations.as_i_enumerable), a.TextAnimationCollection)
        cases = [(lambda: animations[-4], IndexError, "list index out of range"),
                 (lambda: animations[2**31], OverflowError, "the index (2147483648) is out of the INT32 range"),
                 (lambda: animations["x"], TypeError, "list indices must be integers or slices, not str"),
                 (lambda: animations.add(1), TypeError, None),
                 (lambda: assign(animations, 0, made[0]), TypeError, None),
                 (lambda: delete(animations, 0), TypeError, None)]
        raised(self, cases)
        self.assertEqual(len(a.TextAnimationCollection()), 0)


class ValidityTest(RefusedCasesMixin, unittest.TestCase):
    ANIMATION = "WrpNs_Ostrel.WrpNs_Pagora.WrpNs_Animation."
    CASES = [  # refused wrapper and entry, what wraps an object of the checking type
        ("Ostrel.WrpGen.Generic.SiApiEnumerable_0CD08794:GetEnumerator", "slide.timeline.main_sequence", "dependency"),
        (ANIMATION + "WrpCs_ISequenc_C47C3DE4:get_AsIEnumerable", "slide.timeline.main_sequence", "dependency"),
        ("Ostrel.WrpGen.Generic.SiApiEnumerable_C47C3DE4:GetEnumerator", "slide.timeline.interactive_sequences",
         "dependency"),
        ("Ostrel.WrpGen.Generic.SiApiEnumerable_E03D0B90:GetEnumerator", "slide.timeline.text_animation_collection",
         "dependency"),
        ("Ostrel.WrpGen.Interop.SiApiCntCollection:SqLength", "a.TextAnimationCollection()", "dependency"),
        (ANIMATION + "WrpCs_ITextAni_2E6C0AEF:get_AsICollection", "a.TextAnimationCollection()", "dependency"),
    ]

    def prelude(self, make):
        return PRELUDE if make.startswith("slide") else "import ostrel.pagora as p\na = p.animation\n"

    def test_each_validity_chain_refuses_with_the_cause_chained(self):
        self.check_refused_cases()

    def test_an_effect_whose_own_binding_failed_is_refused_unchained(self):
        wrapper = "WrpNs_Ostrel.WrpNs_Pagora.WrpNs_Animation.WrpCs_Effect_2D33D166"
        code = ("s = slide.timeline.main_sequence\ntry:\n    s.add_effect(shape, *FADE)\n"
                "except TypeError as e:\n    print(e)\n    print(e.__cause__)\nprint(s.count)\n")
        lines, _ = scenario(code, OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=f"{wrapper}:set_DelayBetweenTextParts")
        self.assertEqual(lines, [binding_text(wrapper, "set_DelayBetweenTextParts"), "None", "1"])


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_sequence_loops_do_not_leak(self):
        _, slide, shape = new_slide()
        sequence = slide.timeline.main_sequence
        animations = slide.timeline.text_animation_collection
        animations.add()

        def cycle():
            effect = sequence.add_effect(shape, *FADE)
            effect.timing.duration = effect.timing.duration + 1
            list(sequence.get_effects_by_shape(shape))
            try:
                sequence.add_effect(shape, 1, a.EffectSubtype.NONE, a.EffectTriggerType.ON_CLICK)
            except TypeError:
                pass
            sequence.remove(effect)
            animations[0:2]
            fresh = a.TextAnimationCollection()
            fresh.add().add_effect(*FADE)

        self.assertNoLeak(cycle, rounds=300, warmup=50)


if __name__ == "__main__":
    unittest.main()
