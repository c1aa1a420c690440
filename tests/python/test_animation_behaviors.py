"""Behaviours through the real module and the managed stand-in: the behaviour
factory and constructors of the eight kinds, the behaviour collection and the
behaviour-property list against Python lists, the 121 static behaviour
properties and the factory by value, the colour, command, filter, set,
property, rotation, scale and motion behaviours with their values and
refusals, points and point collections, motion paths built command by
command, the entries each call reaches, a failed binding per validity chain
and loops that must not leak."""

import re
import unittest

import ostrel.pagora as p
from leak_check import LeakCheckMixin
from ostrel.solenx import PointF
from ostrel_testing import RefusedCasesMixin, binding_text, raised, run_journaled

a = p.animation
NO_CONSTRUCTOR = "^type has no available constructor$"
KINDS = ["Color", "Command", "Filter", "Motion", "Property", "Rotation", "Scale", "Set"]
PRELUDE = "import ostrel.pagora as p\na = p.animation\nfrom ostrel.solenx import PointF\n"


def scenario(code, **env):
    """Runs code in a child interpreter with the journal on; its printed lines
    and the journal lines of the generated wrappers."""
    return run_journaled(PRELUDE + code, **env)


def new_effect():
    deck = p.Presentation()
    shape = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 10, 10)
    effect = deck.slides[0].timeline.main_sequence.add_effect(shape, a.EffectType.FADE, a.EffectSubtype.NONE,
                                                              a.EffectTriggerType.ON_CLICK)
    return deck, shape, effect


def assign(container, key, value):
    container[key] = value


def delete(container, key):
    del container[key]


class FactoryTest(unittest.TestCase):
    def test_the_factory_and_the_constructors_make_each_kind(self):
        factory = a.BehaviorFactory()
        for kind in KINDS:
            with self.subTest(kind):
                cls, interface = getattr(a, kind + "Effect"), getattr(a, "I" + kind + "Effect")
                create = getattr(factory, f"create_{kind.lower()}_effect")
                made, other = create(), create()
                self.assertIs(type(made), cls)
                self.assertIsInstance(made, a.Behavior)
                self.assertNotIsInstance(made, interface)
                self.assertNotEqual(made, other)
                self.assertIs(type(cls()), cls)
                self.assertIs(type(made.as_i_behavior), cls)
                self.assertEqual(made.as_i_behavior, made)
                with self.assertRaisesRegex(TypeError, "takes no arguments"):
                    create(1)
                with self.assertRaisesRegex(TypeError, "takes no arguments|at most 0 arguments"):
                    cls(1)
                with self.assertRaisesRegex(TypeError, NO_CONSTRUCTOR):
                    interface()
        for kind in (a.IBehaviorFactory, a.Behavior, a.IBehavior, a.BehaviorCollection, a.IBehaviorCollection,
                     a.BehaviorProperty, a.IBehaviorProperty, a.BehaviorPropertyCollection,
                     a.IBehaviorPropertyCollection, a.IColorOffset, a.IPoint, a.IPointCollection, a.MotionCmdPath,
                     a.IMotionCmdPath, a.IMotionPath):
            with self.subTest(kind.__name__):
                with self.assertRaisesRegex(TypeError, NO_CONSTRUCTOR):
                    kind()
        with self.assertRaisesRegex(TypeError, "takes no arguments|at most 0 arguments"):
            a.BehaviorFactory(1)


class BehaviorCollectionTest(unittest.TestCase):
    def test_the_collection_against_a_python_list(self):
        _, _, effect = new_effect()
        behaviors = effect.behaviors
        factory = a.BehaviorFactory()
        color, motion, scale = factory.create_color_effect(), factory.create_motion_effect(), a.ScaleEffect()
        model = []
        behaviors.add(color), model.append(color)
        behaviors.add(item=motion), model.append(motion)
        behaviors.insert(1, scale), model.insert(1, scale)
        self.assertEqual((list(behaviors), behaviors.count), (model, 3))
        self.assertEqual([type(item) for item in behaviors], [a.ColorEffect, a.ScaleEffect, a.MotionEffect])
        self.assertEqual((behaviors.index_of(motion), behaviors.contains(scale), scale in behaviors), (2, True, True))
        self.assertEqual((behaviors[0], behaviors.is_read_only), (color, False))
        behaviors[0] = motion
        model[0] = motion
        self.assertEqual(list(behaviors), model)
        with self.assertRaisesRegex(RuntimeError, re.escape(
                "Proxy error(System.ArgumentNullException): Value cannot be null. (Parameter 'item')")):
            behaviors[1] = None  # refused as the collection's own add refuses it, changing nothing
        self.assertEqual(list(behaviors), model)
        target = [None] * 4
        behaviors.copy_to(target, 1)
        self.assertEqual(target, [None] + model)
        self.assertEqual((behaviors.remove(motion), behaviors.remove(color)), (True, False))
        model.remove(motion)
        self.assertEqual(list(behaviors), model)
        behaviors.remove_at(0)
        behaviors.clear()
        self.assertEqual(behaviors.count, 0)
        self.assertIs(type(behaviors.as_i_enumerable), a.BehaviorCollection)

    def test_items_by_index_without_a_length(self):
        _, _, effect = new_effect()
        behaviors = effect.behaviors
        behaviors.add(a.SetEffect())
        raised(self, [
            (lambda: len(behaviors), TypeError, None),
            (lambda: behaviors[1], IndexError, "list index out of range"),
            (lambda: assign(behaviors, 1, a.SetEffect()), IndexError, "list index out of range"),
            (lambda: behaviors[2**31], OverflowError, "the index (2147483648) is out of the INT32 range"),
            (lambda: assign(behaviors, 2**31, a.SetEffect()), OverflowError,
             "the index (2147483648) is out of the INT32 range"),
            (lambda: delete(behaviors, 0), ValueError, "elements removing not supported"),
            (lambda: delete(behaviors, 2**31), ValueError, "elements removing not supported"),
            (lambda: assign(behaviors, 0, 5), TypeError, "can't build IBehavior value from 'int'"),
            (lambda: behaviors[0:1], TypeError, None),
            (lambda: behaviors.copy_to(5, 0), TypeError, "can't build Array value from 'int'"),
            (lambda: behaviors.copy_to([], 0), RuntimeError, None),
            (lambda: behaviors.add(None), RuntimeError, None),
        ])
        self.assertIs(type(behaviors[0]), a.SetEffect)

    def test_behaviour_members_reach_the_entries_of_their_owners(self):
        _, calls = scenario(
            "c = a.ColorEffect()\nc.accumulate = p.NullableBool.TRUE\nc.additive = a.BehaviorAdditiveType.SUM\n"
            "c.properties\nc.as_i_behavior\nview = a.IColorEffect._cast_to(c).value\n"
            "view.accumulate = p.NullableBool.FALSE\nview.by = a.ColorOffset()\n")
        color = "<Ostrel.Pagora.Animation.ColorEffect>"
        self.assertEqual([c for c in calls if "Accumulate" in c or "Additive" in c or ".get_AsIBehavior" in c
                          or "set_By" in c], [
            f"WrpCs_Behavior_16EDDEB2.set_Accumulate self={color} value=TRUE",
            f"WrpCs_Behavior_16EDDEB2.set_Additive self={color} value=SUM",
            f"WrpCs_IColorEf_31C9AAAF.get_AsIBehavior self={color}",
            f"WrpCs_IBehavio_D72F2413.set_Accumulate self={color} value=FALSE",
            f"WrpCs_IColorEf_31C9AAAF.set_By self={color} value=<Ostrel.Pagora.Animation.ColorOffset>",
        ])


class BehaviorTest(unittest.TestCase):
    def test_the_common_members_of_every_behaviour(self):
        _, _, effect = new_effect()
        behavior = a.RotationEffect()
        self.assertEqual((behavior.accumulate, behavior.additive),
                         (p.NullableBool.NOT_DEFINED, a.BehaviorAdditiveType.NOT_DEFINED))
        behavior.accumulate = p.NullableBool.FALSE
        behavior.additive = a.BehaviorAdditiveType.MULTIPLY
        effect.timing.duration = 3.5
        behavior.timing = effect.timing  # another's timing: the behaviour keeps a copy of its own
        self.assertEqual((behavior.accumulate, behavior.additive, behavior.timing.duration),
                         (p.NullableBool.FALSE, a.BehaviorAdditiveType.MULTIPLY, 3.5))
        self.assertNotEqual(behavior.timing, effect.timing)
        self.assertIs(type(behavior.properties), a.BehaviorPropertyCollection)
        raised(self, [
            (lambda: setattr(behavior, "accumulate", True), TypeError, "can't build NullableBool value from 'bool'"),
            (lambda: setattr(behavior, "additive", 1), TypeError, "can't build BehaviorAdditiveType value from 'int'"),
            (lambda: setattr(behavior, "properties", None), AttributeError, None),
            (lambda: setattr(behavior, "timing", behavior), TypeError,
             "can't build ITiming value from 'ostrel.pagora.animation.RotationEffect'"),
        ])

    def test_colour_command_filter_and_set_values(self):
        color, command, filter_, setter = a.ColorEffect(), a.CommandEffect(), a.FilterEffect(), a.SetEffect()
        offset = a.ColorOffset()
        color.by = offset
        color.color_space = a.ColorSpace.HSL
        color.direction = a.ColorDirection.COUNTER_CLOCKWISE
        self.assertEqual((color.by, color.color_space, color.direction),
                         (offset, a.ColorSpace.HSL, a.ColorDirection.COUNTER_CLOCKWISE))
        color.by = None
        self.assertIsNone(color.by)
        offset.value0, offset.value1, offset.value2 = 1, 0.1, -2.5
        self.assertEqual((offset.value0, offset.value1, offset.value2), (1.0, 0.10000000149011612, -2.5))
        command.type = a.CommandEffectType.NOT_DEFINED
        command.command_string = "playFrom(0.0)"
        self.assertEqual((command.type, command.command_string), (a.CommandEffectType.NOT_DEFINED, "playFrom(0.0)"))
        command.command_string = None
        self.assertIsNone(command.command_string)
        filter_.reveal, filter_.type, filter_.subtype = (a.FilterEffectRevealType.OUT, a.FilterEffectType.WIPE,
                                                         a.FilterEffectSubtype.VERTICAL)
        self.assertEqual((filter_.reveal, filter_.type, filter_.subtype),
                         (a.FilterEffectRevealType.OUT, a.FilterEffectType.WIPE, a.FilterEffectSubtype.VERTICAL))
        for value, back in ((5, 5), (True, True), (None, None), ("on", "on"), ([1, 2], [1, 2]), ((1, "a"), [1, "a"]),
                            (2.5, 2.5), (offset, offset)):
            with self.subTest(repr(value)):
                setter.to = value
                self.assertEqual(setter.to, back)
        raised(self, [
            (lambda: setattr(color, "by", 5), TypeError, "can't build IColorOffset value from 'int'"),
            (lambda: setattr(color, "to", offset), TypeError,
             "can't build IColorFormat value from 'ostrel.pagora.animation.ColorOffset'"),
            (lambda: setattr(color, "color_space", 1), TypeError, "can't build ColorSpace value from 'int'"),
            (lambda: setattr(offset, "value0", True), TypeError, "numeric argument expected, got 'bool'"),
            (lambda: setattr(command, "command_string", 5), TypeError, "can't build String from 'int'"),
            (lambda: setattr(command, "type", -1), TypeError, "can't build CommandEffectType value from 'int'"),
            (lambda: setattr(filter_, "subtype", a.FilterEffectType.WIPE), TypeError,
             "can't build FilterEffectSubtype value from 'FilterEffectType'"),
            (lambda: setattr(setter, "to", object()), TypeError, "unknown variant type"),
        ])
        self.assertEqual(setter.to, offset)

    def test_values_reach_their_setters_decoded(self):
        _, calls = scenario("c = a.CommandEffect()\nc.type = a.CommandEffectType.NOT_DEFINED\nc.command_string = None\n"
                            "s = a.SetEffect()\ns.to = 5\ns.to = True\ns.to = [1, 'two']\n"
                            "r = a.RotationEffect()\nr.by = 90\n")
        self.assertEqual([c.split(".", 1)[1] for c in calls if ".set_" in c], [
            "set_Type self=<Ostrel.Pagora.Animation.CommandEffect> value=NOT_DEFINED",
            "set_CommandString self=<Ostrel.Pagora.Animation.CommandEffect> value=<null>",
            "set_To self=<Ostrel.Pagora.Animation.SetEffect> value=5",
            "set_To self=<Ostrel.Pagora.Animation.SetEffect> value=True",
            "set_To self=<Ostrel.Pagora.Animation.SetEffect> value=[1, two]",
            "set_By self=<Ostrel.Pagora.Animation.RotationEffect> value=90",
        ])

    def test_property_rotation_and_scale_values(self):
        prop, rotation, scale = a.PropertyEffect(), a.RotationEffect(), a.ScaleEffect()
        prop.from_address, prop.to, prop.by = "0", "1", None
        prop.value_type, prop.calc_mode = a.PropertyValueType.NUMBER, a.PropertyCalcModeType.LINEAR
        self.assertEqual((prop.from_address, prop.to, prop.by, prop.value_type, prop.calc_mode),
                         ("0", "1", None, a.PropertyValueType.NUMBER, a.PropertyCalcModeType.LINEAR))
        rotation.from_address, rotation.to, rotation.by = 0.1, 360, 90
        self.assertEqual((rotation.from_address, rotation.to, rotation.by), (0.10000000149011612, 360.0, 90.0))
        scale.zoom_content = p.NullableBool.TRUE
        scale.from_address, scale.to = PointF(1, 2), PointF(3.5, 4)
        self.assertEqual((scale.zoom_content, scale.from_address, scale.to),
                         (p.NullableBool.TRUE, PointF(1, 2), PointF(3.5, 4)))
        raised(self, [
            (lambda: setattr(prop, "value_type", 1), TypeError, "can't build PropertyValueType value from 'int'"),
            (lambda: setattr(prop, "calc_mode", None), TypeError, "can't build PropertyCalcModeType value from 'NoneType'"),
            (lambda: setattr(prop, "to", 1), TypeError, "can't build String from 'int'"),
            (lambda: setattr(rotation, "by", "90"), TypeError, "numeric argument expected, got 'str'"),
            (lambda: setattr(scale, "zoom_content", True), TypeError, "can't build NullableBool value from 'bool'"),
            (lambda: setattr(scale, "by", 1), TypeError, None),
        ])


class PointTest(unittest.TestCase):
    def test_points_are_made_by_either_constructor(self):
        empty, point = a.Point(), a.Point(0.5, "red", None)
        self.assertEqual((empty.time, empty.value, empty.formula), (0.0, None, None))
        self.assertEqual((point.time, point.value, point.formula), (0.5, "red", None))
        keyword = a.Point(time=1, value=[1, 2], formula="#ppt_x")
        self.assertEqual((keyword.time, keyword.value, keyword.formula), (1.0, [1, 2], "#ppt_x"))
        point.time, point.value = 0.1, None
        self.assertEqual((point.time, point.value), (0.10000000149011612, None))
        cases = [((1.0,), ["function takes at most 0 arguments (1 given)", "function missing required argument 'value' (pos 2)"]),
                 ((True, "v", None), ["function takes at most 0 arguments (3 given)",
                                      "numeric argument expected, got 'bool'"]),
                 ((0.5, object(), None), ["function takes at most 0 arguments (3 given)", "unknown variant type"])]
        for arguments, texts in cases:
            with self.subTest(repr(arguments)):
                with self.assertRaises(TypeError) as caught:
                    a.Point(*arguments)
                self.assertEqual(caught.exception.args, (texts,))
        raised(self, [(lambda: setattr(point, "formula", 5), TypeError, "can't build String from 'int'"),
                      (lambda: setattr(point, "value", object()), TypeError, "unknown variant type")])

    def test_point_collections_hold_their_items_without_a_length(self):
        prop = a.PropertyEffect()
        points = prop.points
        self.assertIs(type(points), a.PointCollection)
        self.assertEqual((points.count, list(points), prop.points), (0, [], points))
        own = a.PointCollection()
        prop.points = own
        self.assertEqual(prop.points, own)
        self.assertIs(type(own.as_i_enumerable), a.PointCollection)
        prop.points = None
        self.assertIsNone(prop.points)
        raised(self, [
            (lambda: len(own), TypeError, None),
            (lambda: own[0], IndexError, "list index out of range"),
            (lambda: own[-1], IndexError, "list index out of range"),
            (lambda: own[2**31], OverflowError, "the index (2147483648) is out of the INT32 range"),
            (lambda: own[0:1], TypeError, None),
            (lambda: a.PointCollection(1), TypeError, None),
            (lambda: setattr(prop, "points", "x"), TypeError, "can't build IPointCollection value from 'str'"),
        ])


class MotionTest(unittest.TestCase):
    def test_a_motion_path_is_built_command_by_command(self):
        path = a.MotionPath()
        move = path.add(a.MotionCommandPathType.MOVE_TO, [PointF(0, 0)], a.MotionPathPointsType.AUTO, False)
        self.assertIs(type(move), a.MotionCmdPath)
        self.assertIsNone(path.insert(0, a.MotionCommandPathType.LINE_TO, (PointF(1, 2), PointF(3, 4)),
                                      a.MotionPathPointsType.CORNER, True))
        end = path.add(type=a.MotionCommandPathType.END, pts=None, pts_type=a.MotionPathPointsType.NONE,
                       b_relative_coord=False)
        self.assertEqual((path.count, list(path), path[1]), (3, [path[0], move, end], move))
        first = path[0]
        self.assertEqual((first.command_type, first.points_type, first.is_relative),
                         (a.MotionCommandPathType.LINE_TO, a.MotionPathPointsType.CORNER, True))
        self.assertIs(type(first.points), p._wrpgen._generic._ArrayWrapper_2A1D6ECF)
        self.assertEqual(list(first.points), [PointF(1, 2), PointF(3, 4)])
        self.assertIsNone(end.points)
        first.points = [PointF(5, 6)]
        self.assertEqual(list(path[0].points), [PointF(5, 6)])
        self.assertIsNone(path.remove(move))
        with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System\.ArgumentException\): "
                                    r"The MotionCmdPath is not an item of this collection\. \(Parameter 'item'\)$"):
            path.remove(move)  # removed already
        path.remove_at(0)
        self.assertEqual(list(path), [end])
        path.clear()
        self.assertEqual(path.count, 0)
        raised(self, [
            (lambda: path.add(a.MotionCommandPathType.MOVE_TO, (PointF(0, 0) for _ in range(1)),
                              a.MotionPathPointsType.AUTO, False), TypeError, "can't build Array value from 'generator'"),
            (lambda: path.add(a.MotionCommandPathType.MOVE_TO, [], a.MotionPathPointsType.AUTO, 1), TypeError,
             "can't build bool from 'int'"),
            (lambda: path.add(1, [], a.MotionPathPointsType.AUTO, False), TypeError,
             "can't build MotionCommandPathType value from 'int'"),
            (lambda: path.add(a.MotionCommandPathType.MOVE_TO, []), TypeError, None),
            (lambda: path.insert(5, a.MotionCommandPathType.MOVE_TO, [], a.MotionPathPointsType.AUTO, False),
             RuntimeError, None),
            (lambda: len(path), TypeError, None),
            (lambda: path[2**31], OverflowError, "the index (2147483648) is out of the INT32 range"),
            (lambda: assign(path, 0, end), TypeError, None),
        ])

    def test_a_motion_effect_moves_along_its_path(self):
        motion = a.BehaviorFactory().create_motion_effect()
        motion.from_address, motion.rotation_center = PointF(0, 0), PointF(5, 5)
        motion.origin, motion.path_edit_mode, motion.angle = (a.MotionOriginType.LAYOUT, a.MotionPathEditMode.FIXED, 45)
        self.assertEqual((motion.from_address, motion.rotation_center, motion.origin, motion.path_edit_mode,
                          motion.angle), (PointF(0, 0), PointF(5, 5), a.MotionOriginType.LAYOUT,
                                          a.MotionPathEditMode.FIXED, 45.0))
        path = a.MotionPath()
        motion.path = path
        self.assertIs(type(motion.path), a.MotionPath)
        self.assertEqual(motion.path, path)
        motion.path = None
        self.assertIsNone(motion.path)
        raised(self, [(lambda: setattr(motion, "angle", True), TypeError, "numeric argument expected, got 'bool'"),
                      (lambda: setattr(motion, "path", motion), TypeError,
                       "can't build IMotionPath value from 'ostrel.pagora.animation.MotionEffect'"),
                      (lambda: setattr(motion, "origin", 0), TypeError, "can't build MotionOriginType value from 'int'")])


class BehaviorPropertyTest(unittest.TestCase):
    def test_static_fields_are_read_as_new_wrappers(self):
        BP = a.BehaviorProperty
        first, second = BP.ppt_x, BP.ppt_x
        self.assertIs(type(first), BP)
        self.assertIsNot(first, second)
        self.assertEqual(first, second)
        self.assertEqual(BP.get_or_create_by_value("x").ppt_x, first)  # through an instance alike
        self.assertNotEqual(BP.fill_color, BP.fill_color_)
        fields = [name for name, row in vars(BP).items() if type(row) is p._FieldDescrType]
        self.assertEqual((len(fields), fields[:3], fields[-1]), (121, ["ppt_x", "ppt_y", "ppt_w"], "extrusion_color_mode"))
        descriptor = vars(BP)["ppt_x"]
        self.assertEqual(repr(descriptor), "<attribute 'ppt_x' of 'ostrel.pagora.animation.BehaviorProperty' objects>")
        self.assertIsNone(descriptor.__doc__)
        for action in (lambda: setattr(BP, "ppt_x", None), lambda: delattr(BP, "ppt_x"),
                       lambda: setattr(first, "ppt_x", None)):
            with self.assertRaises((AttributeError, TypeError)):
                action()
        self.assertIs(type(BP.ppt_x), BP)

    def test_static_reads_and_the_factory_reach_their_entries(self):
        _, calls = scenario("B = a.BehaviorProperty\nB.fill_color\nB.fill_color_\nB.ppt_x\nB.ppt_x\n"
                            "B.get_or_create_by_value(property_value='custom')\n"
                            "try:\n    B.get_or_create_by_value(None)\nexcept RuntimeError:\n    pass\n")
        self.assertEqual([c.split(".", 1)[1] for c in calls if ".getsa_" in c or ".call_" in c], [
            "getsa_FillColor", "getsa_Fill_Color", "getsa_PptX", "getsa_PptX",
            "call_000_GetOrCreateByValue property_value=custom", "call_000_GetOrCreateByValue property_value=<null>",
        ])

    def test_get_or_create_by_value_keeps_one_property_per_value(self):
        made = a.BehaviorProperty.get_or_create_by_value("style.opacity")
        self.assertEqual((made.value, made.is_custom), ("style.opacity", True))
        self.assertEqual(a.BehaviorProperty.get_or_create_by_value(property_value="style.opacity"), made)
        raised(self, [
            (lambda: a.BehaviorProperty.get_or_create_by_value(5), TypeError, "can't build String from 'int'"),
            (lambda: a.BehaviorProperty.get_or_create_by_value(value="x"), TypeError, None),
            (lambda: a.BehaviorProperty.get_or_create_by_value(None), RuntimeError, None),
        ])

    def test_the_property_list_against_a_python_list(self):
        properties = a.SetEffect().properties
        properties.add("ppt_x")
        properties.add(property_value="ppt_y")
        x, y = a.BehaviorProperty.get_or_create_by_value("ppt_x"), a.BehaviorProperty.get_or_create_by_value("ppt_y")
        model = [x, y]
        self.assertEqual((list(properties), len(properties), properties.length), (model, 2, 2))
        self.assertEqual((properties.index_of("ppt_y"), properties.index_of("none"), properties.index(y)), (1, -1, 1))
        static = a.BehaviorProperty.ppt_w
        properties.append(static), model.append(static)
        properties.insert(0, static), model.insert(0, static)
        properties.extend([y]), model.extend([y])
        self.assertEqual(list(properties), model)
        self.assertEqual((properties[-1], properties[1:3], properties.count(y), static in properties),
                         (model[-1], model[1:3], 2, True))
        self.assertIs(type(properties[0]), a.BehaviorProperty)
        self.assertEqual((properties + [1], properties * 2, properties.copy()), (model + [1], model * 2, model))
        self.assertEqual((properties.pop(), model.pop()), (y, y))
        properties.reverse(), model.reverse()
        del properties[0], model[0]
        properties[0] = x
        model[0] = x
        properties.remove(static), model.remove(static)
        self.assertEqual(list(properties), model)
        self.assertTrue(properties.contains(x))
        self.assertIs(type(properties.as_i_enumerable), a.BehaviorPropertyCollection)
        raised(self, [
            (lambda: "ppt_x" in properties, TypeError, "can't build IBehaviorProperty value from 'str'"),
            (lambda: properties.sort(key=len), ValueError, "custom sorting key is not supported"),
            (lambda: properties.add(5), TypeError, "can't build String from 'int'"),
            (lambda: properties[7], IndexError, "list index out of range"),
        ])
        properties.clear()
        self.assertEqual(len(properties), 0)


class ValidityTest(RefusedCasesMixin, unittest.TestCase):
    ANIMATION = "WrpNs_Ostrel.WrpNs_Pagora.WrpNs_Animation."
    CASES = [  # refused wrapper and entry, what wraps an object of the checking type
        ("Ostrel.WrpGen.Generic.SiApiEnumerable_D72F2413:GetEnumerator", "a.BehaviorCollection._type_of()", "dependency"),
        (ANIMATION + "WrpCs_IBehavio_595C8511:get_AsIEnumerable", "a.BehaviorCollection._type_of()", "dependency"),
        ("Ostrel.WrpGen.Generic.SiApiCntList_686AC273:SqGetItem", "a.SetEffect().properties", "dependency"),
        ("Ostrel.WrpGen.Generic.SiApiCntCollection_686AC273:SqLength", "a.SetEffect().properties", "dependency"),
        ("Ostrel.WrpGen.Generic.SiApiCntList_686AC273:CountOf", "a.IBehaviorPropertyCollection._type_of()",
         "dependency"),
        (ANIMATION + "WrpCs_Behavior_16EDDEB2:get_Accumulate", "a.ColorEffect()", "dependency"),
        (ANIMATION + "WrpCs_IColorEf_31C9AAAF:get_AsIBehavior", "a.ColorEffect()", "dependency"),
        (ANIMATION + "WrpCs_IBehavio_D72F2413:get_Timing", "a.IColorEffect._type_of()", "dependency"),
        ("Ostrel.WrpGen.Generic.SiApiEnumerable_FF549F02:GetEnumerator", "a.PointCollection()", "dependency"),
        (ANIMATION + "WrpCs_IPointCo_A16B1E52:get_AsIEnumerable", "a.PointCollection()", "dependency"),
        ("Ostrel.WrpGen.Generic.SiApiEnumerable_C2EBD71C:GetEnumerator", "a.MotionPath()", "dependency"),
        (ANIMATION + "WrpCs_IMotionE_526FE32C:get_AsIBehavior", "a.BehaviorFactory().create_motion_effect()",
         "dependency"),
    ]

    def prelude(self, make):
        return PRELUDE

    def test_each_validity_chain_refuses_with_the_cause_chained(self):
        self.check_refused_cases()

    def test_a_failed_static_field_binding_is_refused_unchained(self):
        wrapper = "WrpNs_Ostrel.WrpNs_Pagora.WrpNs_Animation.WrpCs_Behavior_89E1D321"
        code = "try:\n    a.BehaviorProperty.ppt_x\nexcept TypeError as e:\n    print(e)\n    print(e.__cause__)\n"
        lines, _ = scenario(code, OSTREL_TEST_COREWRAP_REFUSE_DELEGATES=f"{wrapper}:getsa_ExtrusionColorMode")
        self.assertEqual(lines, [binding_text(wrapper, "getsa_ExtrusionColorMode"), "None"])


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_behaviour_loops_do_not_leak(self):
        factory = a.BehaviorFactory()
        path = a.MotionPath()

        def cycle():
            behaviors = a.BehaviorFactory().create_set_effect().properties
            behaviors.append(a.BehaviorProperty.ppt_x)
            behaviors[0:1]
            setter = factory.create_set_effect()
            setter.to = [1, "two", 3.0]
            setter.to
            command = path.add(a.MotionCommandPathType.LINE_TO, [PointF(1, 2)], a.MotionPathPointsType.AUTO, False)
            list(command.points)
            path.remove(command)
            try:
                a.Point(True, "v", None)
            except TypeError:
                pass

        self.assertNoLeak(cycle, rounds=300, warmup=50)


if __name__ == "__main__":
    unittest.main()
