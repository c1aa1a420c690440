"""SmartArt: a list diagram with three nodes, one of them holding a child
node; after the round trip the diagram's layout and styles and its node
tree (each node's level and text) are shown."""

import ostrel.pagora as pagora

smartart = pagora.smartart
NAME = "Release steps"
STEPS = ["Plan", "Build", "Ship"]


def build(deck):
    diagram = deck.slides[0].shapes.add_smart_art(40, 300, 480, 120, smartart.SmartArtLayoutType.BASIC_BLOCK_LIST)
    diagram.name = NAME
    nodes = diagram.nodes
    while len(nodes) > len(STEPS):  # a new list diagram starts with five empty nodes
        nodes.remove_node(len(nodes) - 1)
    for node, text in zip(nodes, STEPS):
        node.text_frame.text = text
    nodes[1].child_nodes.add_node().text_frame.text = "Review"
    diagram.quick_style = smartart.SmartArtQuickStyleType.POLISHED
    diagram.color_style = smartart.SmartArtColorType.COLORFUL_ACCENT_COLORS


def show(deck):
    diagram = next(s for s in deck.slides[0].shapes if s.name == NAME)
    print(f"  SmartArt                {type(diagram).__name__} {diagram.layout.name}, "
          f"{diagram.quick_style.name}, {diagram.color_style.name}, {len(diagram.nodes)} nodes")
    for node in diagram.all_nodes:
        print(f"    {'  ' * (node.level - 1)}{node.text_frame.text} (level {node.level}, "
              f"drawn by {len(node.shapes)} {type(node.shapes[0]).__name__})")
