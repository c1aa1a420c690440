"""Animations, behaviours and slide-show transitions come back from the
stand-in's document: effects of the main and the interactive sequences with
their timing and target, text animations, motion paths command by command,
set behaviours with their properties, and a transition with its value."""

import unittest

import ostrel.pagora as p
from ostrel.solenx import PointF
from ostrel_testing import reopened

a = p.animation
s = p.slideshow
T = s.TransitionType
FADE = (a.EffectType.FADE, a.EffectSubtype.NONE, a.EffectTriggerType.ON_CLICK)


def new_slide():
    deck = p.Presentation()
    slide = deck.slides[0]
    return deck, slide, slide.shapes.add_auto_shape(p.ShapeType.RECTANGLE, 10, 10, 100, 50)


class AnimationDocumentTest(unittest.TestCase):
    def test_animations_come_back_from_the_document(self):
        deck, slide, shape = new_slide()
        shape.name = "Badge"
        effect = slide.timeline.main_sequence.add_effect(shape, *FADE)
        effect.timing.duration = 1.5
        interactive = slide.timeline.interactive_sequences.add(shape)
        interactive.add_effect(shape, a.EffectType.SPIN, a.EffectSubtype.NONE, a.EffectTriggerType.ON_CLICK)
        slide.timeline.text_animation_collection.add().build_type = a.BuildType.ALL_PARAGRAPHS_AT_ONCE
        timeline = reopened(deck).slides[0].timeline
        back = timeline.main_sequence[0]
        self.assertEqual((back.type, back.timing.duration, back.timing.trigger_type, back.target_shape.name),
                         (a.EffectType.FADE, 1.5, a.EffectTriggerType.ON_CLICK, "Badge"))
        self.assertEqual(back.sequence, timeline.main_sequence)
        sequence = timeline.interactive_sequences[0]
        self.assertEqual((sequence.trigger_shape.name, sequence[0].type), ("Badge", a.EffectType.SPIN))
        self.assertEqual(sequence.trigger_shape, back.target_shape)
        self.assertEqual(timeline.text_animation_collection[0].build_type, a.BuildType.ALL_PARAGRAPHS_AT_ONCE)


class BehaviorDocumentTest(unittest.TestCase):
    def test_behaviours_come_back_from_the_document(self):
        deck, slide, shape = new_slide()
        effect = slide.timeline.main_sequence.add_effect(shape, *FADE)
        factory = a.BehaviorFactory()
        motion, setter = factory.create_motion_effect(), factory.create_set_effect()
        motion.path = a.MotionPath()
        motion.path.add(a.MotionCommandPathType.MOVE_TO, [PointF(0, 0)], a.MotionPathPointsType.AUTO, False)
        motion.path.add(a.MotionCommandPathType.CURVE_TO, [PointF(1, 2), PointF(3, 4), PointF(5, 6)],
                        a.MotionPathPointsType.SMOOTH, True)
        setter.to = [1, "on"]
        setter.properties.add("style.visibility")
        effect.behaviors.add(motion)
        effect.behaviors.add(setter)
        back = reopened(deck).slides[0].timeline.main_sequence[0].behaviors
        self.assertEqual([type(item) for item in back], [a.MotionEffect, a.SetEffect])
        path = back[0].path
        self.assertEqual([(command.command_type, list(command.points), command.is_relative) for command in path], [
            (a.MotionCommandPathType.MOVE_TO, [PointF(0, 0)], False),
            (a.MotionCommandPathType.CURVE_TO, [PointF(1, 2), PointF(3, 4), PointF(5, 6)], True)])
        self.assertEqual((back[1].to, [item.value for item in back[1].properties]), ([1, "on"], ["style.visibility"]))


class TransitionDocumentTest(unittest.TestCase):
    def test_transitions_come_back_from_the_document(self):
        deck = p.Presentation()
        transition = deck.slides[0].slide_show_transition
        transition.type = T.PUSH
        transition.value.direction = s.TransitionSideDirectionType.DOWN
        transition.speed = s.TransitionSpeed.FAST
        transition.advance_after_time = 2500
        back = reopened(deck).slides[0].slide_show_transition
        self.assertEqual((back.type, back.speed, back.advance_after_time), (T.PUSH, s.TransitionSpeed.FAST, 2500))
        self.assertIs(type(back.value), s.SideDirectionTransition)
        self.assertEqual(back.value.direction, s.TransitionSideDirectionType.DOWN)


if __name__ == "__main__":
    unittest.main()
