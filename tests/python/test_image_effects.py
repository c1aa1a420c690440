"""Image effects through the real module and the managed stand-in: the image
transform operations a picture's collection adds and the factory creates,
the shape effects of the effect factory, values crossing at their managed
widths, colours as editable formats and as values, effective views taken as
snapshots, the editable and the effective operation collections against
Python's lists, the member calls against the journal, failed bindings of
each validity chain and loops that must not leak."""

import base64
import math
import operator
import unittest

import ostrel.solenx

import ostrel.pagora as p
from leak_check import LeakCheckMixin
from ostrel_testing import RefusedCasesMixin, refusal, run_journaled

E = p.effects
Color = ostrel.solenx.Color
PIXEL = base64.b64decode("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAAAAAA6fptVAAAACklEQVR4nGOYAQAA2QDYgFbCLgAAAABJRU5ErkJggg==")
PRELUDE = ("import base64, ostrel.pagora as p, ostrel.solenx\nE = p.effects\ndeck = p.Presentation()\n"
           f"frame = deck.slides[0].shapes.add_picture_frame(p.ShapeType.RECTANGLE, 1, 2, 30, 40, "
           f"deck.images.add_image(base64.b64decode({base64.b64encode(PIXEL)!r})))\n"
           "try:\n    ops = frame.picture_format.picture.image_transform\nexcept TypeError:\n    ops = None\n")
SINGLE_0_1 = 0.10000000149011612  # the single-precision value nearest 0.1, widened


def scenario(code, **env):
    """Runs code after PRELUDE in a child interpreter with the journal on; its
    printed lines and the journal lines of the generated wrappers."""
    return run_journaled(PRELUDE + code, **env)


def new_picture():
    """A presentation, the picture frame on its first slide and the frame picture's operation collection."""
    deck = p.Presentation()
    frame = deck.slides[0].shapes.add_picture_frame(p.ShapeType.RECTANGLE, 1, 2, 30, 40, deck.images.add_image(PIXEL))
    return deck, frame, frame.picture_format.picture.image_transform


# The add method of each operation, its arguments, the class it makes and
# what its effective view reads back; the factory's create method where it
# has one (it has none for brightness-contrast, and spells the ceiling "alph").
OPERATIONS = [
    ("add_alpha_bi_level_effect", "create_alpha_bi_level", (0.5,), E.AlphaBiLevel, {"threshold": 0.5}),
    ("add_alpha_ceiling_effect", "create_alph_ceiling", (), E.AlphaCeiling, {}),
    ("add_alpha_floor_effect", "create_alpha_floor", (), E.AlphaFloor, {}),
    ("add_alpha_inverse_effect", "create_alpha_inverse", (), E.AlphaInverse, {}),
    ("add_alpha_modulate_effect", "create_alpha_modulate", (), E.AlphaModulate, {}),
    ("add_alpha_modulate_fixed_effect", "create_alpha_modulate_fixed", (0.75,), E.AlphaModulateFixed, {"amount": 0.75}),
    ("add_alpha_replace_effect", "create_alpha_replace", (0.25,), E.AlphaReplace, {"alpha": 0.25}),
    ("add_bi_level_effect", "create_bi_level", (0.125,), E.BiLevel, {"threshold": 0.125}),
    ("add_blur_effect", "create_blur", (3, True), E.Blur, {"radius": 3.0, "grow": True}),
    ("add_color_change_effect", "create_color_change", (), E.ColorChange, {"use_alpha": False}),
    ("add_color_replace_effect", "create_color_replace", (), E.ColorReplace, {}),
    ("add_duotone_effect", "create_duotone", (), E.Duotone, {}),
    ("add_fill_overlay_effect", "create_fill_overlay", (), E.FillOverlay, {}),
    ("add_gray_scale_effect", "create_gray_scale", (), E.GrayScale, {}),
    ("add_hsl_effect", "create_hsl", (10, 0.5, 0.25), E.HSL, {"hue": 10.0, "saturation": 0.5, "luminance": 0.25}),
    ("add_luminance_effect", "create_luminance", (0.5, 1), E.Luminance, {"brightness": 0.5, "contrast": 1.0}),
    ("add_tint_effect", "create_tint", (90, 0.5), E.Tint, {"hue": 90.0, "amount": 0.5}),
    ("add_brightness_contrast_effect", None, (0.5, 0.25), E.BrightnessContrast, {"brightness": 0.5, "contrast": 0.25}),
]


class FactoryTest(unittest.TestCase):
    def test_the_operation_factory_makes_each_operation_with_its_values(self):
        factory = E.ImageTransformOperationFactory()
        interface = E.IImageTransformOperationFactory._cast_to(factory).value
        self.assertIs(type(interface), E.IImageTransformOperationFactory)
        for _, create, args, kind, values in OPERATIONS:
            if create is None:
                continue
            for maker in (factory, interface):
                with self.subTest(create, maker=type(maker).__name__):
                    made = getattr(maker, create)(*args)
                    self.assertIs(type(made), kind)
                    self.assertIsNone(made.slide)
                    view = made.get_effective()
                    self.assertEqual({name: getattr(view, name) for name in values}, values)
        for missing in ("create_alpha_ceiling", "create_brightness_contrast"):
            self.assertFalse(hasattr(factory, missing))
        cases = [(lambda: factory.create_hsl(1, 2), TypeError, "function missing required argument 'luminance' (pos 3)"),
                 (lambda: factory.create_blur(1.0, 1), TypeError, "can't build bool from 'int'"),
                 (lambda: factory.create_blur(grow=True, radius="1"), TypeError, "numeric argument expected, got 'str'"),
                 (lambda: factory.create_duotone(1), TypeError,
                  "ImageTransformOperationFactory.create_duotone() takes no arguments (1 given)"),
                 (lambda: E.ImageTransformOperationFactory(1), TypeError, "function takes at most 0 arguments (1 given)")]
        for call, kind, text in cases:
            with self.subTest(text):
                self.assertEqual(refusal(call), (kind, text))

    def test_the_effect_factory_makes_shape_effects_and_hands_out_the_operation_factory(self):
        factory = E.EffectFactory()
        self.assertNotEqual(factory, E.EffectFactory())
        kinds = {"create_glow": E.Glow, "create_inner_shadow": E.InnerShadow, "create_outer_shadow": E.OuterShadow,
                 "create_preset_shadow": E.PresetShadow, "create_reflection": E.Reflection, "create_soft_edge": E.SoftEdge}
        interface = E.IEffectFactory._cast_to(factory).value
        for name, kind in kinds.items():
            with self.subTest(name):
                self.assertIs(type(getattr(factory, name)()), kind)
                self.assertIs(type(getattr(interface, name)()), kind)
                self.assertEqual(refusal(lambda: getattr(factory, name)(1))[0], TypeError)
        operations = factory.image_transform_operation_factory
        self.assertIs(type(operations), E.ImageTransformOperationFactory)
        self.assertIsNot(factory.image_transform_operation_factory, operations)
        self.assertEqual(factory.image_transform_operation_factory, operations)
        self.assertEqual(interface.image_transform_operation_factory, operations)
        with self.assertRaises(AttributeError):
            factory.image_transform_operation_factory = operations
        for call, text in [(lambda: E.EffectFactory(x=1), "function takes at most 0 keyword arguments (1 given)"),
                           (lambda: E.IEffectFactory(), "type has no available constructor")]:
            with self.subTest(text):
                self.assertEqual(refusal(call), (TypeError, text))


class OperationTest(unittest.TestCase):
    def setUp(self):
        self.deck, self.frame, self.operations = new_picture()

    def test_numbers_cross_at_their_managed_widths(self):
        level = self.operations.add_alpha_bi_level_effect(0.5)
        blur = self.operations.add_blur_effect(0.1, False)
        level.threshold = 0.1
        self.assertEqual((level.threshold, blur.radius), (SINGLE_0_1, 0.1))
        for value, read in [(1, 1.0), (1e300, math.inf), (-1e300, -math.inf), (2 ** 63, 9.223372036854776e18)]:
            with self.subTest(value):
                level.threshold = value
                self.assertEqual(level.threshold, read)
        blur.radius = 3
        self.assertEqual((blur.radius, type(blur.radius)), (3.0, float))
        cases = [(lambda: setattr(level, "threshold", True), TypeError, "numeric argument expected, got 'bool'"),
                 (lambda: setattr(level, "threshold", "1"), TypeError, "numeric argument expected, got 'str'"),
                 (lambda: setattr(level, "threshold", p.FillBlendMode.SCREEN), TypeError,
                  "numeric argument expected, got 'FillBlendMode'"),
                 (lambda: setattr(level, "threshold", 2 ** 64), OverflowError, "int too big to convert"),
                 (lambda: setattr(blur, "grow", 1), TypeError, "can't build bool from 'int'"),
                 (lambda: self.operations.add_alpha_bi_level_effect(True), TypeError, "numeric argument expected, got 'bool'")]
        for call, kind, text in cases:
            with self.subTest(text):
                self.assertEqual(refusal(call), (kind, text))
        self.assertEqual(level.threshold, 9.223372036854776e18)

    def test_each_type_has_the_members_of_its_kind(self):
        ops = self.operations
        pairs = {name: getattr(ops, add)(*args) for add, _, args, kind, _ in OPERATIONS for name in [kind.__name__]}
        bc = pairs["BrightnessContrast"]
        self.assertEqual((bc.slide, bc.presentation), (self.deck.slides[0], self.deck))
        self.assertIs(type(bc.as_i_presentation_component), E.BrightnessContrast)
        interface = E.IBrightnessContrast._cast_to(bc).value
        view = bc.get_effective()
        absent = [(bc, "as_i_image_transform_operation"), (interface, "as_i_image_transform_operation"),
                  (view, "as_i_effect_effective_data"), (pairs["AlphaReplace"], "alpha"),
                  (E.IAlphaReplace._cast_to(pairs["AlphaReplace"]).value, "alpha"), (pairs["ColorChange"], "use_alpha"),
                  (pairs["HSL"], "hue"), (pairs["GrayScale"].get_effective(), "threshold")]
        for target, name in absent:
            with self.subTest(f"{type(target).__name__}.{name}"):
                self.assertFalse(hasattr(target, name))
        self.assertEqual((type(view), view.brightness, view.contrast), (E.IBrightnessContrastEffectiveData, 0.5, 0.25))
        self.assertEqual(pairs["AlphaReplace"].get_effective().alpha, 0.25)
        for name, operation in pairs.items():
            with self.subTest(name):
                self.assertIsInstance(operation, E.ImageTransformOperation)
                self.assertIsInstance(operation, p.PVIObject)
                if name != "BrightnessContrast":
                    self.assertIs(type(operation.as_i_image_transform_operation), type(operation))
                    self.assertIs(type(operation.get_effective().as_i_effect_effective_data), E.IEffectEffectiveData)
                with self.assertRaises(TypeError) as caught:
                    operation.get_effective(1)
                self.assertEqual(str(caught.exception), f"{name}.get_effective() takes no arguments (1 given)")
                with self.assertRaises(TypeError) as caught:
                    type(operation)()
                self.assertEqual(str(caught.exception), "type has no available constructor")

    def test_colours_are_formats_on_the_operation_and_values_on_its_view(self):
        change = self.operations.add_color_change_effect()
        duotone = self.operations.add_duotone_effect()
        change.from_color.color = Color.from_argb(255, 1, 2, 3)
        duotone.color2.preset_color = p.PresetColor.RED
        view = change.get_effective()
        change.from_color.color = Color.from_argb(255, 9, 9, 9)  # after the snapshot
        self.assertIs(type(change.from_color), p.ColorFormat)
        self.assertEqual((type(view.from_color), view.from_color.r, view.use_alpha), (Color, 1, False))
        self.assertEqual(duotone.get_effective().color2.argb, Color.from_argb(255, 255, 0, 0).argb)
        overlay = self.operations.add_fill_overlay_effect()
        overlay.blend = p.FillBlendMode.MULTIPLY
        self.assertIs(type(overlay.fill_format), p.FillFormat)
        effective = overlay.get_effective()
        self.assertEqual((type(effective.fill_format), effective.blend), (p.IFillFormatEffectiveData, p.FillBlendMode.MULTIPLY))
        self.assertEqual(refusal(lambda: setattr(overlay, "blend", 2)), (TypeError, "can't build FillBlendMode value from 'int'"))
        for target, name in [(change, "from_color"), (view, "to_color"), (overlay, "fill_format"), (effective, "blend")]:
            with self.subTest(name), self.assertRaises(AttributeError):
                setattr(target, name, None)


class ShapeEffectTest(unittest.TestCase):
    def setUp(self):
        self.factory = E.EffectFactory()

    def test_glow_and_soft_edge(self):
        glow, soft = self.factory.create_glow(), self.factory.create_soft_edge()
        glow.radius, soft.radius = 4, 2.5
        glow.color.color = Color.from_argb(255, 10, 20, 30)
        self.assertEqual((glow.radius, soft.radius), (4.0, 2.5))
        view = glow.get_effective()
        self.assertEqual((type(view), view.radius, type(view.color), view.color.b), (E.IGlowEffectiveData, 4.0, Color, 30))
        self.assertIs(type(glow.color), p.ColorFormat)
        for effect in (glow, soft):
            with self.subTest(type(effect).__name__):
                self.assertNotIsInstance(effect, E.ImageTransformOperation)
                self.assertFalse(hasattr(effect, "slide") or hasattr(effect, "presentation"))
                self.assertIs(type(effect.as_i_image_transform_operation), type(effect))
                self.assertEqual(refusal(lambda: setattr(effect, "radius", True)), (TypeError, "numeric argument expected, got 'bool'"))
        for target, name in [(glow, "color"), (view, "radius"), (glow, "as_i_image_transform_operation")]:
            with self.subTest(name), self.assertRaises(AttributeError):
                setattr(target, name, None)

    def test_shadows_cross_direction_at_single_precision_and_alignment_as_a_signed_byte(self):
        outer = self.factory.create_outer_shadow()
        outer.direction, outer.distance, outer.blur_radius = 0.1, 0.1, 1e300
        self.assertEqual((outer.direction, outer.distance, outer.blur_radius), (SINGLE_0_1, 0.1, 1e300))
        outer.direction = 1e300
        self.assertEqual(outer.direction, math.inf)
        outer.direction = 45
        outer.rectangle_align = p.RectangleAlignment.NOT_DEFINED
        outer.rotate_shadow_with_shape = True
        outer.scale_horizontal, outer.skew_vertical = 90, -0.5
        self.assertIs(outer.rectangle_align, p.RectangleAlignment.NOT_DEFINED)
        self.assertEqual((outer.direction, outer.rotate_shadow_with_shape, outer.scale_horizontal, outer.skew_vertical),
                         (45.0, True, 90.0, -0.5))
        preset = self.factory.create_preset_shadow()
        preset.preset = p.PresetShadowType(19)
        self.assertEqual(preset.preset, 19)
        inner = self.factory.create_inner_shadow()
        absent = [(preset, "blur_radius"), (inner, "rectangle_align"), (inner, "skew_horizontal"),
                  (inner, "rotate_shadow_with_shape"), (inner, "scale_vertical"), (outer, "preset")]
        for target, name in absent:
            with self.subTest(f"{type(target).__name__}.{name}"):
                self.assertFalse(hasattr(target, name))
        cases = [(lambda: setattr(outer, "rectangle_align", 4), "can't build RectangleAlignment value from 'int'"),
                 (lambda: setattr(outer, "rotate_shadow_with_shape", 1), "can't build bool from 'int'"),
                 (lambda: setattr(preset, "preset", 3), "can't build PresetShadowType value from 'int'"),
                 (lambda: setattr(inner, "direction", True), "numeric argument expected, got 'bool'")]
        for call, text in cases:
            with self.subTest(text):
                self.assertEqual(refusal(call), (TypeError, text))
        for shadow, view_kind in [(inner, E.IInnerShadowEffectiveData), (outer, E.IOuterShadowEffectiveData),
                                  (preset, E.IPresetShadowEffectiveData)]:
            with self.subTest(view_kind.__name__):
                interface = getattr(E, "I" + type(shadow).__name__)._cast_to(shadow).value
                self.assertIs(type(shadow.get_effective()), view_kind)
                self.assertIs(type(interface.get_effective()), view_kind)
                self.assertIs(type(shadow.shadow_color), p.ColorFormat)
                self.assertIs(type(shadow.get_effective().shadow_color), Color)
                with self.assertRaises(AttributeError):
                    shadow.shadow_color = None
        self.assertEqual(outer.get_effective().direction, 45.0)

    def test_reflection_values_and_their_entries(self):
        code = ("r = E.EffectFactory().create_reflection()\n"
                "r.start_pos_alpha = 0.1\nr.blur_radius = 0.1\nr.direction = 1e300\nr.distance = 1e300\n"
                "r.rectangle_align = p.RectangleAlignment.NOT_DEFINED\nr.direction = 45\n"
                "print(r.start_pos_alpha, r.blur_radius, r.distance, r.direction, r.rectangle_align.name)\n"
                "v = r.get_effective()\nprint(type(v).__name__, v.start_pos_alpha, v.blur_radius)\n")
        lines, calls = scenario(code)
        self.assertEqual(lines, [f"{SINGLE_0_1} 0.1 1e+300 45.0 NOT_DEFINED", f"IReflectionEffectiveData {SINGLE_0_1} 0.1"])
        sets = [line.split(".", 1)[1] for line in calls if ".set_" in line and "Reflecti" in line]
        self.assertEqual(sets, [
            "set_StartPosAlpha self=<Ostrel.Pagora.Effects.Reflection> value=0.1",
            "set_BlurRadius self=<Ostrel.Pagora.Effects.Reflection> value=0.1",
            "set_Direction self=<Ostrel.Pagora.Effects.Reflection> value=Infinity",
            "set_Distance self=<Ostrel.Pagora.Effects.Reflection> value=1E+300",
            "set_RectangleAlign self=<Ostrel.Pagora.Effects.Reflection> value=NOT_DEFINED",
            "set_Direction self=<Ostrel.Pagora.Effects.Reflection> value=45",
        ])
        reflection = E.EffectFactory().create_reflection()
        view = reflection.get_effective()
        for name in ("start_pos_alpha", "scale_vertical", "rotate_shadow_with_shape", "as_i_effect_effective_data"):
            with self.subTest(name), self.assertRaises(AttributeError):
                setattr(view, name, getattr(view, name))
        self.assertFalse(hasattr(reflection, "slide"))
        self.assertEqual(refusal(lambda: setattr(reflection, "rectangle_align", 4)),
                         (TypeError, "can't build RectangleAlignment value from 'int'"))


class CollectionTest(unittest.TestCase):
    def setUp(self):
        self.deck, self.frame, self.operations = new_picture()

    def test_the_editable_collection_against_a_python_list(self):
        ops = self.operations
        self.assertIs(type(ops), E.ImageTransformOperationCollection)
        self.assertEqual((ops.slide, ops.presentation), (self.deck.slides[0], self.deck))
        model = []
        gray = ops.add_gray_scale_effect()
        model.append(gray)
        blur = ops.add_blur_effect(2, False)
        model.append(blur)
        tint = E.ImageTransformOperationFactory().create_tint(10, 0.5)
        glow = E.EffectFactory().create_glow()
        ops.append(tint)
        model.append(tint)
        ops.extend((glow, gray))
        model.extend((glow, gray))

        def same():
            self.assertEqual(list(ops), model)
            self.assertEqual((len(ops), ops.length), (len(model), len(model)))

        same()
        self.assertEqual([type(o) for o in ops], [E.GrayScale, E.Blur, E.Tint, E.Glow, E.GrayScale])
        self.assertEqual((ops.count(gray), ops.contains(glow), glow in ops, ops.count(None)), (2, True, True, 0))
        n = len(model)
        self.assertEqual([ops[k] for k in range(-n, n)], [model[k] for k in range(-n, n)])
        for key in (slice(5, 2), slice(0, 0), slice(None, None, -1), slice(None, None, 2), slice(1, -1)):
            self.assertEqual(ops[key], model[key])
        self.assertEqual((ops + [1], ops * 2, ops.copy()), (model + [1], model * 2, model))
        alias = ops
        alias += [blur]
        model += [blur]
        self.assertIs(alias, ops)
        same()
        ops.remove(gray)
        model.remove(gray)
        same()
        ops.remove_at(1)
        del model[1]
        same()
        alias *= 2
        model *= 2
        self.assertIs(alias, ops)
        same()
        cases = [
            (lambda: ops.remove(E.EffectFactory().create_soft_edge()), ValueError, "list.remove(x): x not in list"),
            (lambda: ops.append(3), TypeError, "can't build IImageTransformOperation value from 'int'"),
            (lambda: ops.extend(3), ValueError, "argument must be iterable or sequence"),
            (lambda: ops.extend([gray, 3]), TypeError, "can't build IImageTransformOperation value from 'int'"),
            (lambda: ops.count(3), TypeError, "can't build IImageTransformOperation value from 'int'"),
            (lambda: 3 in ops, TypeError, "can't build IImageTransformOperation value from 'int'"),
            (lambda: ops[2 ** 31], OverflowError, "the index (2147483648) is out of the INT32 range"),
            (lambda: ops["0"], TypeError, "list indices must be integers or slices, not str"),
            (lambda: operator.setitem(ops, 0, gray), TypeError,
             "'ostrel.pagora.effects.ImageTransformOperationCollection' object does not support item assignment"),
            (lambda: operator.delitem(ops, 0), TypeError,
             "'ostrel.pagora.effects.ImageTransformOperationCollection' object doesn't support item deletion"),
            (lambda: ops.remove_at(2 ** 31), OverflowError, "value '2147483648' is out of the INT32 range"),
            (lambda: ops.remove_at(1.5), TypeError, "integer argument expected, got 'float'"),
            (lambda: ops.clear(1), TypeError, "ImageTransformOperationCollection.clear() takes no arguments (1 given)"),
        ]
        for call, kind, text in cases:
            with self.subTest(text):
                self.assertEqual(refusal(call), (kind, text))
        model.append(gray)  # the extension stored what it converted before the failure
        same()
        self.assertEqual(refusal(lambda: ops.remove_at(len(model)))[0], RuntimeError)
        ops.clear()
        self.assertEqual((len(ops), list(ops), ops[0:3]), (0, [], []))
        for index in (0, -1):
            with self.subTest(index):
                self.assertEqual(refusal(lambda: ops[index]), (IndexError, "list index out of range"))
        interface = E.IImageTransformOperationCollection._cast_to(ops).value
        self.assertIs(type(interface.add_alpha_floor_effect()), E.AlphaFloor)
        self.assertEqual(len(ops), 1)
        self.assertFalse(hasattr(interface, "slide"))

    def test_add_methods_make_append_and_return_their_operation(self):
        ops = self.operations
        for add, _, args, kind, values in OPERATIONS:
            with self.subTest(add):
                made = getattr(ops, add)(*args)
                self.assertIs(type(made), kind)
                self.assertEqual(ops[-1], made)
                self.assertEqual(made.slide, self.deck.slides[0])
                view = made.get_effective()
                self.assertEqual({name: getattr(view, name) for name in values}, values)
        self.assertEqual([type(o) for o in ops], [kind for _, _, _, kind, _ in OPERATIONS])
        cases = [(lambda: ops.add_duotone_effect(1), "ImageTransformOperationCollection.add_duotone_effect() takes no arguments (1 given)"),
                 (lambda: ops.add_hsl_effect(1, 2), "function missing required argument 'luminance' (pos 3)"),
                 (lambda: ops.add_blur_effect(2, 1), "can't build bool from 'int'"),
                 (lambda: ops.add_tint_effect(hue=1, amount=2, x=3), "function takes at most 2 keyword arguments (3 given)")]
        for call, text in cases:
            with self.subTest(text):
                self.assertEqual(refusal(call), (TypeError, text))

    def test_calls_reach_their_entries_with_the_decoded_arguments(self):
        code = ("glow = E.EffectFactory().create_glow()\n"
                "ops.add_blur_effect(grow=True, radius=2)\nops.add_hsl_effect(1, 0.5, luminance=0.25)\n"
                "ops.append(glow)\ntry:\n    ops.append(None)\nexcept RuntimeError as refused:\n    print(refused)\n"
                "print(len(ops), type(ops[2]).__name__)\nops.remove_at(0)\n")
        lines, calls = scenario(code)
        # None is refused as every list refuses it, changing nothing.
        self.assertEqual(lines, ["Proxy error(System.ArgumentNullException): Value cannot be null. (Parameter 'item')",
                                 "3 Glow"])
        own = [line.split(".", 1)[1] for line in calls if line.startswith("WrpCs_ImageTra_80ED29F1.call_")]
        self.assertEqual(own, [
            "call_000_AddBlurEffect self=<Ostrel.Pagora.Effects.ImageTransformOperationCollection> radius=2 grow=True",
            "call_000_AddHSLEffect self=<Ostrel.Pagora.Effects.ImageTransformOperationCollection> hue=1 saturation=0.5 "
            "luminance=0.25",
            "call_000_RemoveAt self=<Ostrel.Pagora.Effects.ImageTransformOperationCollection> index=0",
        ])
        # A Glow is taken for an IImageTransformOperation on its interface sets alone.
        self.assertFalse([line for line in calls if "IImageTr_E74219A4.btp_IsAssignable" in line])

    def test_the_effective_collection(self):
        fill = p.PortionFormat().fill_format
        ops = fill.picture_fill_format.picture.image_transform
        ops.add_gray_scale_effect()
        ops.add_alpha_bi_level_effect(0.5)
        view = fill.get_effective().picture_fill_format.picture.image_transform
        ops.clear()
        self.assertIs(type(view), E.ImageTransformOCollectionEffectiveData)
        model = list(view)
        self.assertEqual((len(view), view.length, [type(v) for v in model]), (2, 2, [E.IEffectEffectiveData] * 2))
        self.assertEqual(view[0:2], model)
        self.assertEqual((view[-1], view.copy(), view + [1], model[0] in view, view.count(model[1])),
                         (model[1], model, model + [1], True, 1))
        level = E.IAlphaBiLevelEffectiveData._cast_to(view[1]).value
        self.assertEqual(level.threshold, 0.5)
        alias = view
        alias += [1]
        self.assertEqual((type(alias), len(view)), (list, 2))
        self.assertFalse(hasattr(view, "append"))
        self.assertEqual(refusal(lambda: operator.setitem(view, 0, None)),
                         (TypeError, "'ostrel.pagora.effects.ImageTransformOCollectionEffectiveData' object does not support "
                                     "item assignment"))
        made = E.ImageTransformOCollectionEffectiveData()
        self.assertEqual((len(made), list(made), made.length), (0, [], 0))
        self.assertEqual(made.as_i_collection, made)
        self.assertEqual(refusal(lambda: E.ImageTransformOCollectionEffectiveData(1)),
                         (TypeError, "function takes at most 0 arguments (1 given)"))
        self.assertEqual(refusal(lambda: E.ImageTransformOperationCollection()), (TypeError, "type has no available constructor"))


class ValidityTest(RefusedCasesMixin, unittest.TestCase):
    NS = "WrpNs_Ostrel.WrpNs_Pagora.WrpNs_Effects."
    CASES = [  # refused wrapper and entry, the call that fails, chained or its own, a call that still works
        (NS + "WrpCs_ImageTra_BEED0C1B:btp_IsAssignable", "ops.add_gray_scale_effect()", "dependency", "ops"),
        (NS + "WrpCs_IColorCh_FA3C4DE0:get_AsIImageTransformOperation", "ops.add_color_change_effect()", "dependency",
         "ops.add_brightness_contrast_effect(1, 2)"),
        (NS + "WrpCs_IBrightn_5A2EAC14:call_000_GetEffective",
         "E.IBrightnessContrast._cast_to(ops.add_brightness_contrast_effect(1, 2))", "own",
         "ops.add_brightness_contrast_effect(1, 2)"),
        (NS + "WrpCs_IBlur_A06915EB:set_Grow", "E.ImageTransformOperationFactory().create_blur(1, True)", "dependency",
         "E.ImageTransformOperationFactory().create_tint(1, 2)"),
        (NS + "WrpCs_IGlow_C2F84FDC:get_Color", "E.EffectFactory().create_glow()", "dependency",
         "E.EffectFactory().create_soft_edge()"),
        (NS + "WrpCs_IReflect_86D1FEB0:set_Direction", "E.EffectFactory().create_reflection()", "dependency",
         "E.EffectFactory().create_glow()"),
        ("Ostrel.WrpGen.Generic.SiApiCntCollection_E74219A4:SqInplaceRepeat",
         "frame.picture_format.picture.image_transform", "dependency", "frame.picture_format.picture"),
        ("Ostrel.WrpGen.Generic.SiApiEnumerable_9BC33311:GetEnumerator",
         "fill.get_effective().picture_fill_format.picture.image_transform", "dependency",
         "fill.get_effective().picture_fill_format.picture"),
        (NS + "WrpCs_IEffectE_9BC33311:btp_CastTo",
         "(fill.picture_fill_format.picture.image_transform.add_gray_scale_effect(), "
         "fill.get_effective().picture_fill_format.picture.image_transform[0])", "own",
         "fill.get_effective().picture_fill_format.picture.image_transform"),
        (NS + "WrpCs_IAlphaBi_7D7D091E:get_Threshold", "ops.add_alpha_bi_level_effect(1).get_effective()", "own",
         "ops.add_alpha_bi_level_effect(1).threshold"),
    ]

    def prelude(self, make):
        return PRELUDE + "fill = p.PortionFormat().fill_format\n"

    def test_each_validity_chain_refuses_with_the_cause_chained(self):
        self.check_refused_cases()


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_effect_loops_do_not_leak(self):
        deck, frame, ops = new_picture()
        factory = E.EffectFactory()
        fill = p.PortionFormat().fill_format
        fill.picture_fill_format.picture.image_transform.add_tint_effect(1, 2)

        def round_trip():
            ops.add_blur_effect(1.5, True).get_effective().radius
            ops.add_hsl_effect(1, 2, 3)
            ops.append(factory.create_glow())
            ops[0:3]
            list(ops)
            ops.extend([ops[0]])
            fill.get_effective().picture_fill_format.picture.image_transform[0]
            shadow = factory.create_outer_shadow()
            shadow.direction = 0.1
            shadow.get_effective().shadow_color
            ops.clear()

        self.assertNoLeak(round_trip, rounds=300, warmup=50)


if __name__ == "__main__":
    unittest.main()
