"""Themes and image effects: the master theme gets a deeper first accent
colour and Georgia as its heading font, and the first picture frame on the
slides (or one added here) a grayscale operation on its picture and an outer
shadow made by the effect factory; after the round trip the theme's name,
accent and fonts, the slide's resolved accent and each picture frame's
operations and shadow are shown."""

import base64

import ostrel.pagora as pagora
import ostrel.solenx

# A one-pixel grey PNG image, for a deck without a picture frame.
PIXEL = base64.b64decode("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAAAAAA6fptVAAAACklEQVR4nGOYAQAA2QDYgFbCLgAAAABJRU5ErkJggg==")
ACCENT = ostrel.solenx.Color.from_argb(255, 0x1F, 0x4E, 0x79)


def build(deck):
    theme = deck.master_theme
    theme.color_scheme.accent1.color = ACCENT
    theme.font_scheme.major.latin_font = pagora.FontData("Georgia")
    frame = _first_picture_frame(deck) or deck.slides[0].shapes.add_picture_frame(
        pagora.ShapeType.RECTANGLE, 560, 40, 64, 64, deck.images.add_image(PIXEL))
    frame.picture_format.picture.image_transform.add_gray_scale_effect()
    shadow = pagora.effects.EffectFactory().create_outer_shadow()
    shadow.blur_radius = 4
    shadow.direction = 45
    shadow.distance = 3
    shadow.shadow_color.color = ostrel.solenx.Color.from_argb(255, 64, 64, 64)
    frame.effect_format.outer_shadow_effect = shadow


def show(deck):
    theme = deck.master_theme
    fonts = theme.font_scheme
    print(f"  theme                   {theme.name!r}, accent 1 #{_rgb(theme.color_scheme.accent1.color)}, "
          f"fonts {fonts.major.latin_font.font_name} / {fonts.minor.latin_font.font_name}")
    resolved = deck.slides[0].create_theme_effective().get_color_scheme(ACCENT)
    print(f"  slide 1 resolved accent #{_rgb(resolved.accent1)}")
    for slide in deck.slides:
        for shape in slide.shapes:
            if isinstance(shape, pagora.PictureFrame):
                operations = [type(op).__name__ for op in shape.picture_format.picture.image_transform]
                shadow = shape.effect_format.outer_shadow_effect
                described = "none" if shadow is None else (
                    f"{type(shadow).__name__} {shadow.blur_radius:g} pt blur, {shadow.direction:g} degrees, "
                    f"{shadow.distance:g} pt")
                print(f"  picture frame           operations {operations or 'none'}, shadow {described}")


def _first_picture_frame(deck):
    for slide in deck.slides:
        for shape in slide.shapes:
            if isinstance(shape, pagora.PictureFrame):
                return shape
    return None


def _rgb(color):
    return f"{color.r:02X}{color.g:02X}{color.b:02X}"
