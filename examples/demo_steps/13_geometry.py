"""Geometry: a custom shape whose outline is a geometry path built from
lines, a curve and an arc, with a glow and a bevelled 3-D look; after the
round trip its shape type, the commands of its path and its effects are
shown."""

import ostrel.pagora as pagora

NAME = "Custom arrow"


def build(deck):
    shape = deck.slides[0].shapes.add_auto_shape(pagora.ShapeType.RECTANGLE, 560, 220, 120, 80)
    shape.name = NAME
    path = pagora.GeometryPath()
    path.move_to(0, 20)
    path.line_to(80, 20)
    path.line_to(80, 0)
    path.quadratic_bezier_to(100, 20, 120, 40)
    path.line_to(80, 80)
    path.line_to(80, 60, 4)  # inserted before the last line
    path.arc_to(width=40, heigth=40, start_angle=90, sweep_angle=90)
    path.close_figure()
    shape.set_geometry_path(path)
    shape.effect_format.enable_glow_effect()
    bevel = shape.three_d_format.bevel_top
    bevel.bevel_type = pagora.BevelPresetType.CIRCLE
    bevel.width = 6


def show(deck):
    shape = next(s for s in deck.slides[0].shapes if s.name == NAME)
    commands = [segment.path_command.name for path in shape.get_geometry_paths() for segment in path.path_data]
    print(f"  custom shape            {shape.shape_type.name}, path {' '.join(commands)}")
    effects = shape.effect_format.get_effective()
    bevel = shape.three_d_format.get_effective().bevel_top
    print(f"  effects                 glow {effects.glow_effect is not None}, "
          f"top bevel {bevel.bevel_type.name} {bevel.width:g}")
