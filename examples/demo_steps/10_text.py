"""Text: a rectangle with a gradient fill holding a heading with a bold,
coloured portion and a bulleted list, shown again after the round trip with
its text, the formats of its portions, its bullets and its gradient."""

import ostrel.solenx

import ostrel.pagora as pagora

NAME = "Text demo"
ORANGE = ostrel.solenx.Color.from_argb(255, 0xED, 0x7D, 0x31)


def build(deck):
    shape = deck.slides[0].shapes.add_auto_shape(pagora.ShapeType.RECTANGLE, 40, 220, 480, 200)
    shape.name = NAME
    frame = shape.text_frame
    frame.text = "Quarterly review: \rRevenue up\rCosts down"

    heading = frame.paragraphs[0]
    figure = pagora.Portion("+12 %")
    heading.portions.add(figure)
    figure_format = heading.portions[1].portion_format
    figure_format.font_bold = pagora.NullableBool.TRUE
    figure_format.fill_format.fill_type = pagora.FillType.SOLID
    figure_format.fill_format.solid_fill_color.color = ORANGE

    for item in list(frame.paragraphs)[1:]:
        bullet = item.paragraph_format.bullet
        bullet.type = pagora.BulletType.SYMBOL
        bullet.char = "\u2022"

    fill = shape.fill_format
    fill.fill_type = pagora.FillType.GRADIENT
    stops = fill.gradient_format.gradient_stops
    stops.add(0.0, pagora.PresetColor.ALICE_BLUE)
    stops.add(1.0, pagora.SchemeColor.ACCENT1)


def show(deck):
    shape = next(s for s in deck.slides[0].shapes if s.name == NAME)
    frame = shape.text_frame
    print(f"  text                    {frame.text!r}")
    for number, paragraph in enumerate(frame.paragraphs):
        portions = []
        for portion in paragraph.portions:
            effective = portion.portion_format.get_effective()
            color = effective.fill_format.solid_fill_color
            marks = ("bold " if effective.font_bold else "") + (
                f"#{color.r:02x}{color.g:02x}{color.b:02x}" if effective.fill_format.fill_type == pagora.FillType.SOLID
                else "")
            portions.append(f"{portion.text!r}{' (' + marks.strip() + ')' if marks.strip() else ''}")
        bullet = paragraph.paragraph_format.bullet
        marker = f"bullet {bullet.char!r}" if bullet.type == pagora.BulletType.SYMBOL else "no bullet"
        print(f"  paragraph {number}             {marker}: {', '.join(portions)}")
    stops = shape.fill_format.get_effective().gradient_format.gradient_stops
    print(f"  gradient fill           " +
          ", ".join(f"{stop.position:g}: #{stop.color.r:02x}{stop.color.g:02x}{stop.color.b:02x}" for stop in stops))
