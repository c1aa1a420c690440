"""Effect, 3-D and sketch formats through the real module and the managed
stand-in: the effects a format stores, enables and clears, the blur that
set_blur_effect makes or updates, effective views taken as snapshots, the
3-D format's children (bevels, camera, light rig, colours), rotations,
enumeration and number conversions, the bevel constructor, the validity
chains of the format classes, and loops that must not leak. The formats are
reached through a table, which is a shape."""

import unittest

import ostrel.pagora as p
import ostrel.solenx
from leak_check import LeakCheckMixin
from ostrel_testing import RefusedCasesMixin, run_journaled

E = p.effects
PRELUDE = ("import ostrel.pagora as p\n"
           "deck = p.Presentation()\n"
           "table = deck.slides[0].shapes.add_table(10, 20, [40, 60], [15, 25])\n")


def scenario(code, **env):
    """Runs code after PRELUDE in a child interpreter with the journal on; its
    printed lines and the journal lines of the generated wrappers."""
    return run_journaled(PRELUDE + code, **env)


def new_table():
    deck = p.Presentation()
    return deck, deck.slides[0].shapes.add_table(10, 20, [40, 60], [15, 25])


EFFECTS = [  # name, the effects class an enabled effect is
    ("fill_overlay", E.FillOverlay), ("glow", E.Glow), ("inner_shadow", E.InnerShadow),
    ("outer_shadow", E.OuterShadow), ("preset_shadow", E.PresetShadow), ("reflection", E.Reflection),
    ("soft_edge", E.SoftEdge),
]


class EffectFormatTest(unittest.TestCase):
    def setUp(self):
        self.deck, table = new_table()
        self.format = table.effect_format

    def test_each_effect_is_enabled_stored_and_disabled(self):
        f = self.format
        self.assertIs(type(f), p.EffectFormat)
        self.assertTrue(f.is_no_effects)
        for name, kind in EFFECTS:
            with self.subTest(name):
                self.assertIsNone(getattr(f, f"{name}_effect"))
                getattr(f, f"enable_{name}_effect")()
                effect = getattr(f, f"{name}_effect")
                self.assertIs(type(effect), kind)
                self.assertFalse(f.is_no_effects)
                getattr(f, f"enable_{name}_effect")()  # enabled again: the effect there stays
                self.assertEqual(getattr(f, f"{name}_effect"), effect)
                getattr(f, f"disable_{name}_effect")()
                self.assertIsNone(getattr(f, f"{name}_effect"))
                self.assertTrue(f.is_no_effects)

    def test_the_blur_is_made_and_updated_by_set_blur_effect(self):
        f = self.format
        self.assertFalse(hasattr(f, "enable_blur_effect"))
        f.set_blur_effect(2, True)
        blur = f.blur_effect
        self.assertIs(type(blur), E.Blur)
        f.set_blur_effect(grow=False, radius=3.5)
        self.assertEqual(f.blur_effect, blur)
        self.assertIsNot(f.blur_effect, blur)  # every read makes a new wrapper
        f.disable_blur_effect()
        self.assertIsNone(f.blur_effect)

    def test_set_blur_effect_converts_each_argument(self):
        cases = [((2.0, 1), "can't build bool from 'int'"),
                 ((2,), "function missing required argument 'grow' (pos 2)"),
                 (("x", True), "numeric argument expected, got 'str'")]
        for args, text in cases:
            with self.subTest(args):
                with self.assertRaises(TypeError) as caught:
                    self.format.set_blur_effect(*args)
                self.assertEqual(str(caught.exception), text)
        self.assertTrue(self.format.is_no_effects)

    def test_effect_setters_take_their_interface_only(self):
        f = self.format
        f.enable_glow_effect()
        glow = f.glow_effect
        cases = [(glow, "can't build IBlur value from 'ostrel.pagora.effects.Glow'"), (1, "can't build IBlur value from 'int'")]
        for value, text in cases:
            with self.subTest(text):
                with self.assertRaises(TypeError) as caught:
                    f.blur_effect = value
                self.assertEqual(str(caught.exception), text)
        f.glow_effect = None
        self.assertIsNone(f.glow_effect)
        f.glow_effect = glow
        self.assertEqual(f.glow_effect, glow)

    def test_the_effective_view_is_a_snapshot(self):
        f = self.format
        f.set_blur_effect(2, True)
        view = f.get_effective()
        self.assertIs(type(view), p.IEffectFormatEffectiveData)
        self.assertIs(type(view.blur_effect), E.IBlurEffectiveData)
        self.assertIsNone(view.glow_effect)
        f.disable_blur_effect()
        f.enable_glow_effect()
        self.assertIs(type(view.blur_effect), E.IBlurEffectiveData)
        self.assertIsNone(view.glow_effect)
        self.assertFalse(view.is_no_effects)
        with self.assertRaises(AttributeError):
            view.blur_effect = None

    def test_views_and_back_references(self):
        f = self.format
        self.assertEqual(f.slide, self.deck.slides[0])
        self.assertEqual(f.presentation, self.deck)
        self.assertIs(type(f.as_i_effect_param_source), p.EffectFormat)
        for read_only in ("is_no_effects", "slide", "presentation", "as_i_effect_param_source"):
            with self.subTest(read_only):
                with self.assertRaises(AttributeError):
                    setattr(f, read_only, None)

    def test_calls_reach_their_entries_with_the_decoded_arguments(self):
        _, calls = scenario("f = table.effect_format\nf.set_blur_effect(grow=True, radius=2)\nf.disable_glow_effect()\n"
                            "f.get_effective()\n")
        self.assertEqual([c for c in calls if c.startswith("WrpCs_EffectFo_16C65711.")], [
            "WrpCs_EffectFo_16C65711.call_000_SetBlurEffect self=<Ostrel.Pagora.EffectFormat> radius=2 grow=True",
            "WrpCs_EffectFo_16C65711.call_000_DisableGlowEffect self=<Ostrel.Pagora.EffectFormat>",
            "WrpCs_EffectFo_16C65711.call_000_GetEffective self=<Ostrel.Pagora.EffectFormat>",
        ])


class ThreeDFormatTest(unittest.TestCase):
    def setUp(self):
        _, table = new_table()
        self.format = table.three_d_format

    def test_numbers_and_material(self):
        f = self.format
        self.assertIs(type(f), p.ThreeDFormat)
        f.depth = 5
        self.assertEqual((f.depth, type(f.depth)), (5.0, float))
        f.material = p.MaterialPresetType.METAL
        self.assertIs(f.material, p.MaterialPresetType.METAL)
        refusals = [("depth", True, "numeric argument expected, got 'bool'"),
                    ("material", 8, "can't build MaterialPresetType value from 'int'"),
                    ("material", p.LightingDirection.TOP, "can't build MaterialPresetType value from 'LightingDirection'")]
        for name, value, text in refusals:
            with self.subTest(text):
                with self.assertRaises(TypeError) as caught:
                    setattr(f, name, value)
                self.assertEqual(str(caught.exception), text)
        self.assertEqual((f.depth, f.material), (5.0, p.MaterialPresetType.METAL))

    def test_children_are_the_registered_classes_and_kept(self):
        f = self.format
        kinds = {"bevel_top": p.ShapeBevel, "bevel_bottom": p.ShapeBevel, "camera": p.Camera, "light_rig": p.LightRig,
                 "contour_color": p.ColorFormat, "extrusion_color": p.ColorFormat}
        for name, kind in kinds.items():
            with self.subTest(name):
                self.assertIs(type(getattr(f, name)), kind)
                self.assertEqual(getattr(f, name), getattr(f, name))
        self.assertNotEqual(f.bevel_top, f.bevel_bottom)

    def test_the_effective_view_is_a_snapshot_with_effective_children_and_colours(self):
        f = self.format
        f.bevel_top.width = 6
        f.contour_color.color = ostrel.solenx.Color.from_argb(255, 1, 2, 3)
        view = f.get_effective()
        f.bevel_top.width = 7
        self.assertIs(type(view), p.IThreeDFormatEffectiveData)
        self.assertIs(type(view.bevel_top), p.IShapeBevelEffectiveData)
        self.assertEqual(view.bevel_top.width, 6.0)
        self.assertEqual(view.contour_color, ostrel.solenx.Color.from_argb(255, 1, 2, 3))
        self.assertIs(type(view.camera), p.ICameraEffectiveData)
        self.assertIs(type(view.light_rig), p.ILightRigEffectiveData)
        self.assertEqual(f.get_effective().bevel_top.width, 7.0)
        with self.assertRaises(AttributeError):
            view.bevel_top.width = 1


class CameraLightRigTest(unittest.TestCase):
    def setUp(self):
        _, table = new_table()
        self.camera = table.three_d_format.camera
        self.light_rig = table.three_d_format.light_rig

    def test_rotation_is_kept_and_handed_out_as_a_copy(self):
        for holder in (self.camera, self.light_rig):
            with self.subTest(type(holder).__name__):
                self.assertIsNone(holder.get_rotation())
                holder.set_rotation(10, 20, 30)
                rotation = holder.get_rotation()
                self.assertEqual(type(rotation).__name__, "_ArrayWrapper_FCB07591")
                self.assertEqual(list(rotation), [10.0, 20.0, 30.0])
                rotation[0] = 99.0  # a copy: the holder keeps its rotation
                self.assertEqual(list(holder.get_rotation()), [10.0, 20.0, 30.0])
                with self.assertRaisesRegex(TypeError, "takes no arguments"):
                    holder.get_rotation(1)
                with self.assertRaisesRegex(TypeError, "numeric argument expected, got 'bool'"):
                    holder.set_rotation(True, 2, 3)

    def test_rotation_keywords_are_passed_in_their_order(self):
        _, calls = scenario("c = table.three_d_format.camera\nc.set_rotation(revolution=3, latitude=1, longitude=2.5)\n")
        self.assertIn("WrpCs_Camera_BB01C0D0.call_000_SetRotation self=<Ostrel.Pagora.Camera> latitude=1 longitude=2.5 "
                      "revolution=3", calls)

    def test_floats_are_narrowed_and_enumerations_refuse_other_values(self):
        c = self.camera
        c.field_of_view_angle = 0.1
        c.zoom = 45.5
        self.assertEqual((c.field_of_view_angle, c.zoom), (0.10000000149011612, 45.5))
        c.camera_type = p.CameraPresetType.NOT_DEFINED
        self.assertIs(c.camera_type, p.CameraPresetType.NOT_DEFINED)
        self.light_rig.light_type = p.LightRigPresetType.THREE_PT
        self.assertEqual(self.light_rig.light_type, 25)
        refusals = [(c, "camera_type", 46, "can't build CameraPresetType value from 'int'"),
                    (c, "camera_type", p.LightRigPresetType.FLAT, "can't build CameraPresetType value from 'LightRigPresetType'"),
                    (self.light_rig, "direction", 1, "can't build LightingDirection value from 'int'")]
        for holder, name, value, text in refusals:
            with self.subTest(text):
                with self.assertRaises(TypeError) as caught:
                    setattr(holder, name, value)
                self.assertEqual(str(caught.exception), text)


class BevelAndSketchTest(unittest.TestCase):
    def test_bevel_constructor_and_values(self):
        top, bottom = p.ShapeBevel(True), p.ShapeBevel(b_is_top_bevel=False)
        self.assertNotEqual(top, bottom)
        top.width = 6
        top.bevel_type = p.BevelPresetType.NOT_DEFINED
        self.assertEqual((top.width, top.bevel_type), (6.0, p.BevelPresetType.NOT_DEFINED))
        refusals = [(lambda: p.ShapeBevel(1), "can't build bool from 'int'"),
                    (lambda: p.ShapeBevel(), "function missing required argument 'b_is_top_bevel' (pos 1)"),
                    (lambda: setattr(top, "width", True), "numeric argument expected, got 'bool'"),
                    (lambda: setattr(top, "bevel_type", 3), "can't build BevelPresetType value from 'int'")]
        for action, text in refusals:
            with self.subTest(text):
                with self.assertRaises(TypeError) as caught:
                    action()
                self.assertEqual(str(caught.exception), text)

    def test_sketch_type(self):
        _, table = new_table()
        sketch = table.line_format.sketch_format
        self.assertIs(type(sketch), p.SketchFormat)
        sketch.sketch_type = p.LineSketchType.SCRIBBLE
        self.assertIs(sketch.sketch_type, p.LineSketchType.SCRIBBLE)
        for value, name in ((3, "int"), (p.FillBlendMode.OVERLAY, "FillBlendMode")):
            with self.subTest(name):
                with self.assertRaises(TypeError) as caught:
                    sketch.sketch_type = value
                self.assertEqual(str(caught.exception), f"can't build LineSketchType value from '{name}'")
        self.assertEqual(p.LineSketchType(-1), p.LineSketchType.NOT_DEFINED)
        self.assertEqual([len(p.PresetShadowType.__members__), len(p.FillBlendMode.__members__)], [20, 5])

    def test_only_the_bevel_has_a_constructor(self):
        for kind in (p.EffectFormat, p.IEffectFormat, p.IEffectParamSource, p.ThreeDFormat, p.IThreeDFormat, p.Camera,
                     p.ICameraEffectiveData, p.LightRig, p.IShapeBevel, p.Backdrop3DScene, p.IBackdrop3DScene,
                     p.SketchFormat, p.ISketchFormat, p.ISketchFormatEffectiveData):
            with self.subTest(kind.__name__):
                with self.assertRaises(TypeError) as caught:
                    kind()
                self.assertEqual(str(caught.exception), "type has no available constructor")


class ValidityTest(RefusedCasesMixin, unittest.TestCase):
    CASES = [  # refused wrapper and entry, the read that wraps a format, chained or its own
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_IEffectF_9766A4E2:get_AsIEffectParamSource", "table.effect_format",
         "dependency"),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_IThreeDF_AA52CB09:get_Material", "table.three_d_format", "dependency"),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_Camera_BB01C0D0:get_Zoom", "table.three_d_format.camera", "own"),
        ("WrpNs_Ostrel.WrpNs_Pagora.WrpCs_PVIObjec_40CEE1FE:btp_TypeOf", "p.ShapeBevel(True)", "dependency"),
    ]

    def prelude(self, make):
        return PRELUDE

    def test_each_validity_chain_refuses_with_the_cause_chained(self):
        self.check_refused_cases()


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_format_loops_do_not_leak(self):
        _, table = new_table()
        effects, solid = table.effect_format, table.three_d_format

        def round_trip():
            effects.set_blur_effect(1.5, True)
            effects.enable_glow_effect()
            view = effects.get_effective()
            view.blur_effect, view.glow_effect
            effects.disable_glow_effect()
            solid.camera.set_rotation(1, 2, 3)
            list(solid.camera.get_rotation())
            solid.get_effective().bevel_top.width

        self.assertNoLeak(round_trip, rounds=300, warmup=50)


if __name__ == "__main__":
    unittest.main()
