"""SmartArt diagrams, nodes, node shapes and the SmartArt enumerations
against the managed stand-in: a new diagram with its nodes, the entry point
each member reaches (own, shared and interface accessors), the node and shape
collections against Python lists, remove_node's overload order and keywords,
the node tree, the enumerations' members, a failed binding per validity
chain, and a loop that must not leak."""

import unittest

import ostrel.pagora as p
from leak_check import LeakCheckMixin
from ostrel_testing import RefusedCasesMixin, run_journaled
from slide_testing import named_nodes, new_diagram

sa = p.smartart
L = sa.SmartArtLayoutType
DIAGRAM = "WrpCs_SmartArt_149FBAC2"
IDIAGRAM = "WrpCs_ISmartAr_95B2C895"
NODES = "WrpCs_SmartArt_BA4DF350"
INODES = "WrpCs_ISmartAr_CBDA1E63"
SHAPE = "WrpCs_SmartArt_B31B4876"


def scenario(code, **env):
    """Runs code in a child interpreter with the journal on; its printed
    lines and the journal lines of the generated wrappers."""
    return run_journaled("import ostrel.pagora as p\nsa = p.smartart\n"
                         "deck = p.Presentation()\n"
                         "d = deck.slides[0].shapes.add_smart_art(1, 2, 300, 200, sa.SmartArtLayoutType.BASIC_BLOCK_LIST)\n"
                         + code, **env)


def texts(nodes):
    return [node.text_frame.text for node in nodes]


class DiagramTest(unittest.TestCase):
    def test_a_new_diagram_is_a_smartart_frame_with_five_nodes(self):
        deck, diagram = new_diagram()
        self.assertIs(type(diagram), sa.SmartArt)
        self.assertIsInstance(diagram, p.GraphicalObject)
        self.assertNotIsInstance(diagram, sa.ISmartArt)
        self.assertEqual((diagram.x, diagram.y, diagram.width, diagram.height), (10, 20, 400, 300))
        self.assertIs(diagram.layout, L.BASIC_BLOCK_LIST)
        self.assertEqual((len(diagram.nodes), len(diagram.all_nodes)), (5, 5))
        self.assertIs(type(diagram.nodes), sa.SmartArtNodeCollection)
        self.assertEqual([node.level for node in diagram.nodes], [1] * 5)
        self.assertEqual(diagram.slide, deck.slides[0])
        self.assertIs(diagram.shape_lock is not None, True)
        view = diagram.as_i_graphical_object
        self.assertIs(type(view), sa.SmartArt)
        self.assertTrue(view == diagram and view is not diagram)
        self.assertEqual(deck.slides[0].shapes[-1], diagram)

    def test_styles_and_reversal_round_trip_and_refuse_plain_values(self):
        _, diagram = new_diagram()
        diagram.layout = L.ORGANIZATION_CHART
        diagram.quick_style = sa.SmartArtQuickStyleType.CARTOON
        diagram.color_style = sa.SmartArtColorType.GRADIENT_LOOP_ACCENT4
        diagram.is_reversed = True
        self.assertEqual((diagram.layout, diagram.quick_style, diagram.color_style, diagram.is_reversed),
                         (L.ORGANIZATION_CHART, sa.SmartArtQuickStyleType.CARTOON, sa.SmartArtColorType.GRADIENT_LOOP_ACCENT4,
                          True))
        for name, value, text in [("layout", 0, "can't build SmartArtLayoutType value from 'int'"),
                                  ("layout", sa.SmartArtColorType.DARK_FILL, "can't build SmartArtLayoutType value from 'SmartArtColorType'"),
                                  ("quick_style", 1, "can't build SmartArtQuickStyleType value from 'int'"),
                                  ("color_style", None, "can't build SmartArtColorType value from 'NoneType'"),
                                  ("is_reversed", 1, "can't build bool from 'int'")]:
            with self.subTest(name=name, value=value):
                with self.assertRaisesRegex(TypeError, f"^{text}$"):
                    setattr(diagram, name, value)
        with self.assertRaises(TypeError):
            del diagram.layout
        self.assertIs(diagram.layout, L.ORGANIZATION_CHART)

    def test_members_reach_their_own_shared_and_interface_entries(self):
        calls = [
            ("d.layout", f"{DIAGRAM}.get_Layout self=<Ostrel.Pagora.SmartArt.SmartArt>"),
            ("d.layout = sa.SmartArtLayoutType.GEAR", f"{DIAGRAM}.set_Layout self=<Ostrel.Pagora.SmartArt.SmartArt> value=GEAR"),
            ("d.is_reversed = True", f"{DIAGRAM}.set_IsReversed self=<Ostrel.Pagora.SmartArt.SmartArt> value=True"),
            ("d.as_i_graphical_object", f"{IDIAGRAM}.get_AsIGraphicalObject self=<Ostrel.Pagora.SmartArt.SmartArt>"),
            ("d.shape_lock", "WrpCs_Graphica_84AC8CF7.get_ShapeLock self=<Ostrel.Pagora.SmartArt.SmartArt>"),
            ("v.nodes", f"{IDIAGRAM}.get_Nodes self=<Ostrel.Pagora.SmartArt.SmartArt>"),
            ("v.color_style", f"{IDIAGRAM}.get_ColorStyle self=<Ostrel.Pagora.SmartArt.SmartArt>"),
            ("v.shape_lock", "WrpCs_IGraphic_DD2836A9.get_ShapeLock self=<Ostrel.Pagora.SmartArt.SmartArt>"),
            ("v.name", "WrpCs_IShape_E4915DEF.get_Name self=<Ostrel.Pagora.SmartArt.SmartArt>"),
            ("v.get_image()", "WrpCs_IShape_E4915DEF.call_000_GetImage self=<Ostrel.Pagora.SmartArt.SmartArt>"),
        ]
        code = "v = sa.ISmartArt._cast_to(d).value\nprint(type(v).__name__)\n" + "".join(f"{call}\n" for call, _ in calls)
        lines, journal = scenario(code)
        self.assertEqual(lines, ["ISmartArt"])
        expected = [line for _, line in calls]
        self.assertEqual([line for line in journal if line in expected], expected)

    def test_module_and_constructors(self):
        names = {"ISmartArt", "ISmartArtNode", "ISmartArtNodeCollection", "ISmartArtShape", "ISmartArtShapeCollection",
                 "SmartArt", "SmartArtNode", "SmartArtNodeCollection", "SmartArtShape", "SmartArtShapeCollection",
                 "OrganizationChartLayoutType", "SmartArtColorType", "SmartArtLayoutType", "SmartArtQuickStyleType"}
        public = {name for name in vars(sa) if not name.startswith("__")}
        self.assertEqual(public, names)
        self.assertEqual(sa.__package__, "ostrel.pagora")
        self.assertFalse(hasattr(sa, "__path__"))
        for name in sorted(names - {n for n in names if n.endswith("Type")}):
            with self.subTest(name):
                with self.assertRaisesRegex(TypeError, "^type has no available constructor$"):
                    getattr(sa, name)()
        self.assertEqual(sa.SmartArt.__dict__["_implicit_interfaces"],
                         {p.IShape, p.ISlideComponent, p.IPresentationComponent, p.IHyperlinkContainer, p.IGraphicalObject,
                          sa.ISmartArt})
        self.assertNotIn("_additional_interfaces", sa.ISmartArtNode.__dict__)


class NodeTest(unittest.TestCase):
    def test_the_node_collection_reads_like_a_list(self):
        _, diagram = new_diagram()
        nodes = named_nodes(diagram, ["a", "b", "c"])
        names = ["a", "b", "c"]
        self.assertEqual((len(nodes), nodes.length, texts(nodes)), (3, 3, names))
        for key in (0, 2, -1, -3, True, slice(None, None, -1), slice(1, None), slice(5, 9), slice(2, 1), slice(None, None, 2)):
            with self.subTest(key=key):
                got = nodes[key]
                self.assertEqual(texts(got) if isinstance(key, slice) else got.text_frame.text, names[key])
        self.assertEqual(texts(reversed(nodes)), names[::-1])
        self.assertEqual(texts(nodes.copy()), names)
        self.assertEqual(texts(nodes + []), names)
        self.assertEqual(texts(nodes * 2), names * 2)
        self.assertEqual((nodes * 0, nodes * -1), ([], []))
        self.assertEqual(nodes + ("x",), list(nodes) + ["x"])
        first = nodes[0]
        self.assertTrue(first in nodes and nodes.contains(first))
        self.assertEqual((nodes.count(first), nodes.count(5)), (1, 0))
        self.assertFalse(5 in nodes)
        by_iteration = next(iter(nodes))
        self.assertTrue(by_iteration == first and by_iteration is not first)
        for key, error, text in [(3, IndexError, "list index out of range"), (-4, IndexError, "list index out of range"),
                                 (2**31, OverflowError, "the index (2147483648) is out of the INT32 range"),
                                 (10**30, IndexError, None),
                                 ("a", TypeError, "list indices must be integers or slices, not str"),
                                 (1.0, TypeError, "list indices must be integers or slices, not float")]:
            with self.subTest(key=key):
                with self.assertRaises(error) as caught:
                    nodes[key]
                if text:
                    self.assertEqual(str(caught.exception), text)
        with self.assertRaisesRegex(TypeError, "does not support item assignment"):
            nodes[0] = first
        with self.assertRaisesRegex(TypeError, "doesn't support item deletion|does not support item deletion"):
            del nodes[0]
        self.assertIs(type(nodes.as_i_collection), sa.SmartArtNodeCollection)
        self.assertEqual(texts(nodes.as_i_enumerable), names)

    def test_an_empty_collection(self):
        _, diagram = new_diagram()
        children = diagram.nodes[0].child_nodes
        self.assertEqual((len(children), children.copy(), children[:], children[::-1], list(children)), (0, [], [], [], []))
        self.assertFalse(children)
        with self.assertRaisesRegex(IndexError, "list index out of range"):
            children[0]

    def test_remove_node_overloads_keywords_and_failures(self):
        code = ("i = sa.ISmartArtNodeCollection._cast_to(d.nodes).value\nn = d.nodes\n"
                "n.remove_node(0)\nn.remove_node(index=0)\nn.remove_node(n[0])\nn.remove_node(node=n[0])\n"
                "i.remove_node(node_obj=i[0])\n"
                "for target, call in ((n, lambda: n.remove_node(None)), (n, lambda: n.remove_node('x')),\n"
                "                     (i, lambda: i.remove_node(node=None)), (n, lambda: n.remove_node(node_obj=None))):\n"
                "    try:\n        call()\n    except TypeError as e:\n        print(e.args[0])\n"
                "    except RuntimeError as e:\n        print('runtime', str(e).split(':')[0])\n"
                "print(len(n))\n")
        lines, journal = scenario(code)
        self.assertEqual(lines, [
            "runtime Proxy error(System.ArgumentNullException)",
            "[\"integer argument expected, got 'str'\", \"can't build ISmartArtNode value from 'str'\"]",
            "[\"function missing required argument 'index' (pos 1)\", \"function missing required argument 'node_obj' (pos 1)\"]",
            "[\"function missing required argument 'index' (pos 1)\", \"function missing required argument 'node' (pos 1)\"]",
            "0"])
        removals = [line.split(" self=")[0] + " " + line.split(" ", 2)[2] for line in journal if "RemoveNode" in line]
        self.assertEqual(removals, [
            f"{NODES}.call_000_RemoveNode index=0", f"{NODES}.call_000_RemoveNode index=0",
            f"{NODES}.call_001_RemoveNode node=<Ostrel.Pagora.SmartArt.SmartArtNode>",
            f"{NODES}.call_001_RemoveNode node=<Ostrel.Pagora.SmartArt.SmartArtNode>",
            f"{INODES}.call_001_RemoveNode node_obj=<Ostrel.Pagora.SmartArt.SmartArtNode>",
            f"{NODES}.call_001_RemoveNode node=<null>"])
        self.assertFalse([line for line in journal if "ISmartAr_2567C2BF.btp_IsAssignable" in line])

    def test_the_node_tree(self):
        _, diagram = new_diagram()
        nodes = named_nodes(diagram, ["a", "b", "c"])
        self.assertIs(type(nodes.add_node()), sa.SmartArtNode)
        inserted = nodes.add_node_by_position(0)
        inserted.text_frame.text = "first"
        nodes[-1].text_frame.text = "last"
        child = nodes[2].child_nodes.add_node()
        child.text_frame.text = "b.1"
        grandchild = child.child_nodes.add_node_by_position(0)
        grandchild.text_frame.text = "b.1.1"
        self.assertEqual(texts(diagram.all_nodes), ["first", "a", "b", "b.1", "b.1.1", "c", "last"])
        self.assertEqual([n.level for n in diagram.all_nodes], [1, 1, 1, 2, 3, 1, 1])
        self.assertEqual([n.position for n in nodes], [0, 1, 2, 3, 4])
        nodes[4].position = 1
        self.assertEqual(texts(nodes), ["first", "last", "a", "b", "c"])
        with self.assertRaisesRegex(RuntimeError, "ArgumentOutOfRangeException"):
            nodes[0].position = 5
        for name, value, error, text in [("position", 2**31, OverflowError, "value '2147483648' is out of the INT32 range"),
                                         ("position", True, TypeError, "integer argument expected, got 'bool'"),
                                         ("organization_chart_layout", 1,
                                          TypeError, "can't build OrganizationChartLayoutType value from 'int'"),
                                         ("is_assistant", 0, TypeError, "can't build bool from 'int'")]:
            with self.subTest(name=name):
                with self.assertRaisesRegex(error, f"^{text}$"):
                    setattr(nodes[0], name, value)
        for name in ("level", "is_hidden", "child_nodes"):
            with self.assertRaises(AttributeError):
                setattr(nodes[0], name, 1)
        node = nodes[0]
        node.is_assistant = True
        node.organization_chart_layout = sa.OrganizationChartLayoutType.LEFT_HANGING
        self.assertEqual((node.is_assistant, node.organization_chart_layout, node.is_hidden),
                         (True, sa.OrganizationChartLayoutType.LEFT_HANGING, False))
        self.assertIs(type(node.bullet_fill_format), p.FillFormat)
        all_nodes = diagram.all_nodes
        self.assertTrue(all_nodes.remove_node(3) is None and len(nodes) == 4)
        self.assertEqual(texts(diagram.all_nodes), ["first", "last", "a", "c"])
        self.assertEqual(texts(all_nodes), ["first", "last", "a", "c"])
        self.assertTrue(nodes[1].remove())
        removed = nodes[0]
        self.assertTrue(removed.remove())
        self.assertFalse(removed.remove())
        self.assertEqual(texts(diagram.all_nodes), ["a", "c"])
        self.assertIs(type(all_nodes.add_node()), sa.SmartArtNode)
        self.assertEqual(len(nodes), 3)

class NodeShapeTest(unittest.TestCase):
    def test_each_node_is_drawn_by_a_geometry_shape_showing_its_text(self):
        _, diagram = new_diagram()
        node = named_nodes(diagram, ["a", "b"])[1]
        shapes = node.shapes
        self.assertIs(type(shapes), sa.SmartArtShapeCollection)
        self.assertEqual(len(shapes), 1)
        shape = shapes[-1]
        self.assertIs(type(shape), sa.SmartArtShape)
        self.assertIsInstance(shape, p.GeometryShape)
        self.assertEqual(shape.text_frame.text, "b")
        self.assertIs(shape.shape_type, p.ShapeType.RECTANGLE)
        shape.shape_type = p.ShapeType.ELLIPSE
        self.assertIs(sa.ISmartArtShape._cast_to(shape).value.shape_type, p.ShapeType.ELLIPSE)
        with self.assertRaisesRegex(TypeError, "^can't build ShapeType value from 'int'$"):
            shape.shape_type = 1
        self.assertEqual((shapes[::2], shapes[-2:], shapes.copy()), ([shape], [shape], [shape]))
        with self.assertRaisesRegex(IndexError, "list index out of range"):
            shapes[-2]
        with self.assertRaises(TypeError):
            shapes[0] = shape
        self.assertFalse(hasattr(shapes, "add_node") or hasattr(shapes, "remove_node"))
        view = shape.as_i_geometry_shape
        self.assertTrue(type(view) is sa.SmartArtShape and view == shape and view is not shape)
        self.assertEqual(len(shape.get_geometry_paths()), 1)

    def test_shape_type_and_shape_lock_reach_the_documented_accessors(self):
        code = ("s = d.nodes[0].shapes[0]\nv = sa.ISmartArtShape._cast_to(s).value\n"
                "s.shape_type\nv.shape_type\nv.shape_lock\ns.text_frame\nv.text_frame\nv.as_i_geometry_shape\n")
        _, journal = scenario(code)
        found = [line for line in journal if "SmartArtShape>" in line and ".get_" in line]
        self.assertEqual(found, [
            f"{SHAPE}.get_ShapeType self=<Ostrel.Pagora.SmartArt.SmartArtShape>",
            "WrpCs_IGeometr_7639E79C.get_ShapeType self=<Ostrel.Pagora.SmartArt.SmartArtShape>",
            "WrpCs_IShape_E4915DEF.get_ShapeLock self=<Ostrel.Pagora.SmartArt.SmartArtShape>",
            f"{SHAPE}.get_TextFrame self=<Ostrel.Pagora.SmartArt.SmartArtShape>",
            "WrpCs_ISmartAr_BA584A3C.get_TextFrame self=<Ostrel.Pagora.SmartArt.SmartArtShape>",
            "WrpCs_ISmartAr_BA584A3C.get_AsIGeometryShape self=<Ostrel.Pagora.SmartArt.SmartArtShape>"])


class EnumerationTest(unittest.TestCase):
    def test_members_values_and_iteration(self):
        self.assertEqual(len(L.__members__), 136)
        self.assertIs(L(135), L.PICTURE_ORGANIZATION_CHART)
        self.assertEqual((L.CUSTOM, L.ACCENT_PROCESS, L.BALANCE, L.HIERARCHY, L.ORGANIZATION_CHART, L.VERTICAL_PROCESS),
                         (134, 0, 8, 58, 78, 133))
        for enum, name in [(sa.OrganizationChartLayoutType, "STANDART"), (sa.SmartArtQuickStyleType, "INTENCE_EFFECT"),
                           (L, "NAMEAND_TITLE_ORGANIZATION_CHART"), (L, "PLUSAND_MINUS"),
                           (sa.SmartArtColorType, "COLORFUL_ACCENT_COLORS_2TO_3")]:
            self.assertIn(name, enum.__members__)
        self.assertNotIn("STANDARD", sa.OrganizationChartLayoutType.__members__)
        self.assertEqual(list(sa.OrganizationChartLayoutType),
                         [sa.OrganizationChartLayoutType.STANDART, sa.OrganizationChartLayoutType.BOTH_HANGING,
                          sa.OrganizationChartLayoutType.RIGHT_HANGING])
        self.assertEqual(sa.SmartArtQuickStyleType.POLISHED, 5)
        self.assertEqual([sa.SmartArtColorType.COLORED_FILL_ACCENT3, sa.SmartArtColorType.TRANSPARENT_GRADIENT_RANGE_ACCENT6],
                         [8 + 5 * 2 + 1, 37])
        self.assertEqual((len(sa.SmartArtColorType.__members__), len(sa.SmartArtQuickStyleType.__members__)), (38, 14))

    def test_enumeration_members_and_arguments(self):
        self.assertIs(sa.SmartArtColorType._is_assignable(5), False)
        self.assertEqual(sa.SmartArtColorType._cast_as(None).code, 0)
        self.assertEqual(sa.OrganizationChartLayoutType.INITIAL._cast_from(object()).code, 0)
        self.assertIsNotNone(L._type_of())
        deck = p.Presentation()
        for value, name in [(3, "int"), (sa.SmartArtColorType.DARK_FILL, "SmartArtColorType")]:
            with self.assertRaisesRegex(TypeError, f"can't build SmartArtLayoutType value from '{name}'"):
                deck.slides[0].shapes.add_smart_art(0, 0, 1, 1, value)
        self.assertEqual(len(deck.slides[0].shapes), 2)  # the title slide's placeholders alone


class BindingFailureTest(RefusedCasesMixin, unittest.TestCase):
    """One type of each validity chain, its own binding or one it depends on refused."""

    NS = "WrpNs_Ostrel.WrpNs_Pagora.WrpNs_SmartArt."
    ROOT = "WrpNs_Ostrel.WrpNs_Pagora."
    NEW = "deck.slides[0].shapes.add_smart_art(1, 2, 300, 200, sa.SmartArtLayoutType.BASIC_BLOCK_LIST)"
    CASES = [
        # (refused type:entry, code that needs the type, "own" refusal or a text of the dependency's refusal)
        (NS + "WrpCs_SmartArt_149FBAC2:set_IsReversed", NEW, "own"),
        (NS + "WrpCs_ISmartAr_95B2C895:btp_IsAssignable", NEW, "btp_IsAssignable"),
        (ROOT + "WrpCs_IGraphic_DD2836A9:get_AsIShape", "sa.ISmartArt._type_of()", "get_AsIShape"),
        (NS + "WrpCs_SmartArt_141C3C63:get_Level", "d.nodes[0]", "own"),
        ("Ostrel.WrpGen.Generic.SiApiEnumerable_2567C2BF:*", "d.nodes", "GetEnumerator"),
        (NS + "WrpCs_ISmartAr_CBDA1E63:get_AsIEnumerable", "d.nodes", "get_AsIEnumerable"),
        (NS + "WrpCs_ISmartAr_BA584A3C:btp_CastTo", "d.nodes[0].shapes[0]", "btp_CastTo"),
        (ROOT + "WrpCs_Geometry_6FD4D426:get_ShapeStyle", "d.nodes[0].shapes[0]", "get_ShapeStyle"),
        ("Ostrel.WrpGen.Generic.SiApiEnumerable_BA584A3C:*", "d.nodes[0].shapes", "GetEnumerator"),
        (NS + "WrpCs_SmartArt_E6D493E1:btp_GetType", "sa.SmartArtLayoutType._type_of()", "own"),
    ]

    def prelude(self, make):
        """The module names and a new deck, and the diagram `d` when the expression uses it."""
        setup = f"d = {self.NEW}\n" if make.startswith("d.") else ""
        return f"import ostrel.pagora as p\nsa = p.smartart\ndeck = p.Presentation()\n{setup}"

    def test_each_chain_refuses_with_the_binding_text(self):
        self.check_refused_cases()


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_diagram_loops_do_not_leak(self):
        _, diagram = new_diagram()

        def round_trip():
            nodes = diagram.nodes
            node = nodes.add_node()
            node.text_frame.text = "x"
            nodes[-1], nodes[1:], list(nodes), nodes * 2, node in nodes
            node.shapes[0].shape_type, diagram.all_nodes[-1].level
            try:
                nodes.remove_node("x")
            except TypeError:
                pass
            nodes.remove_node(node)

        self.assertNoLeak(round_trip, rounds=300, warmup=100, max_rss_kib=16384)


if __name__ == "__main__":
    unittest.main()
