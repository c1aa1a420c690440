"""Animation and transitions: a fade-in entrance effect, started on click, on
a new shape of the first slide, and a transition on every slide; after the
round trip the first slide's main sequence and each slide's transition with
its typed value are shown."""

import ostrel.pagora as pagora

animation = pagora.animation  # sub-modules are attributes of the package, not importable by name
slideshow = pagora.slideshow

NAME = "Animated badge"
TRANSITIONS = [slideshow.TransitionType.FADE, slideshow.TransitionType.PUSH, slideshow.TransitionType.WHEEL]


def build(deck):
    slide = deck.slides[0]
    badge = slide.shapes.add_auto_shape(pagora.ShapeType.ELLIPSE, 560, 40, 120, 120)
    badge.name = NAME
    effect = slide.timeline.main_sequence.add_effect(badge, animation.EffectType.FADE, animation.EffectSubtype.NONE,
                                                     animation.EffectTriggerType.ON_CLICK)
    effect.preset_class_type = animation.EffectPresetClassType.ENTRANCE
    effect.timing.duration = 1.5
    for k, slide in enumerate(deck.slides):
        transition = slide.slide_show_transition
        transition.type = TRANSITIONS[k % len(TRANSITIONS)]
        transition.speed = slideshow.TransitionSpeed.MEDIUM
        transition.advance_on_click = True
        value = transition.value  # the value class that the type calls for
        if isinstance(value, slideshow.OptionalBlackTransition):
            value.from_black = True
        elif isinstance(value, slideshow.SideDirectionTransition):
            value.direction = slideshow.TransitionSideDirectionType.LEFT
        elif isinstance(value, slideshow.WheelTransition):
            value.spokes = 4


def describe(value):
    settings = {name: getattr(value, name) for name in ("from_black", "direction", "spokes") if hasattr(value, name)}
    shown = [f"{name}={getattr(setting, 'name', setting)}" for name, setting in settings.items()]
    return f"{type(value).__name__} {', '.join(shown)}"


def show(deck):
    sequence = deck.slides[0].timeline.main_sequence
    print(f"  main sequence           {sequence.count} effect(s)")
    for effect in sequence:
        timing = effect.timing
        print(f"    {effect.target_shape.name!r}: {effect.type.name} {effect.preset_class_type.name}, "
              f"{timing.trigger_type.name}, {timing.duration} s")
    for number, slide in enumerate(deck.slides, start=1):
        transition = slide.slide_show_transition
        print(f"  slide {number} transition      {transition.type.name} {transition.speed.name}, "
              f"{describe(transition.value)}")
