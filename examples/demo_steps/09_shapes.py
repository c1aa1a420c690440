"""Shapes: two auto shapes joined by a connector, a group of two shapes and
a picture frame on the first slide; after the round trip each slide's shapes
are listed by type (the placeholders a new slide carries by their kind),
with a group's members under it, and the connector's ends are named."""

import base64

import ostrel.pagora as pagora

ST = pagora.ShapeType

# A one-pixel grey PNG image.
PIXEL = base64.b64decode("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAAAAAA6fptVAAAACklEQVR4nGOYAQAA2QDYgFbCLgAAAABJRU5ErkJggg==")


def build(deck):
    shapes = deck.slides[0].shapes
    start = shapes.add_auto_shape(ST.RECTANGLE, 40, 40, 120, 60)
    start.name = "Start"
    end = shapes.add_auto_shape(ST.ELLIPSE, 320, 40, 120, 60)
    end.name = "End"
    arrow = shapes.add_connector(ST.BENT_CONNECTOR3, 160, 70, 160, 0)
    arrow.start_shape_connected_to = start
    arrow.end_shape_connected_to = end
    arrow.end_shape_connection_site_index = 1
    group = shapes.add_group_shape()
    group.name = "Legend"
    group.shapes.add_auto_shape(ST.ROUND_CORNER_RECTANGLE, 40, 140, 80, 30)
    group.shapes.add_auto_shape(ST.DIAMOND, 130, 140, 30, 30)
    shapes.add_picture_frame(ST.RECTANGLE, 480, 40, 64, 64, deck.images.add_image(PIXEL))


def show(deck):
    for number, slide in enumerate(deck.slides, start=1):
        print(f"  slide {number} shapes          {_listed(slide.shapes)}")
        for shape in slide.shapes:
            if isinstance(shape, pagora.Connector) and shape.start_shape_connected_to is not None:
                ends = (shape.start_shape_connected_to.name, shape.end_shape_connected_to.name)
                print(f"  connector               {ends[0]} -> {ends[1]} "
                      f"(site {shape.end_shape_connection_site_index})")


def _listed(shapes):
    """The shapes' type names (a placeholder's kind), a group's members in brackets after it."""
    names = []
    for shape in shapes:
        name = type(shape).__name__ if shape.placeholder is None else f"{shape.placeholder.type.name.lower()} placeholder"
        if isinstance(shape, pagora.GroupShape):
            name += f" [{_listed(shape.shapes)}]"
        names.append(name)
    return ", ".join(names)
