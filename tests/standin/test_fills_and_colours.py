"""Fills and colours of the stand-in: pattern tiles (placeholder images of
one tile), compressing a picture fill and deleting its cropped areas,
colour components that refuse NaN, and scheme colours that follow the
deck's theme, before and after a save."""

import math
import unittest

import ostrel.pagora as p
import ostrel.solenx
from media_samples import png
from ostrel_testing import reopened, run_journaled

FillType = p.FillType
Color = ostrel.solenx.Color
RED = Color.from_argb(255, 255, 0, 0)
PicturesCompression = p.export.PicturesCompression


def rgb(color):
    return (color.r, color.g, color.b)


def new_fill(deck=None):
    deck = deck or p.Presentation()
    return deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 9, 9).fill_format


class PatternTilesTest(unittest.TestCase):
    def test_pattern_tiles_are_placeholder_images_of_one_tile(self):
        fill = new_fill()
        fill.fill_type = FillType.PATTERN
        pattern = fill.pattern_format
        for name, tile in [("two colours", lambda: pattern.get_tile(RED, Color.from_argb(255, 0, 0, 255))),
                           ("style colour", lambda: pattern.get_tile(RED)),
                           ("effective view", lambda: fill.get_effective().pattern_format.get_tile_i_image(RED, RED))]:
            with self.subTest(tile=name):
                image = tile()
                self.assertIsInstance(image, p.IImage)
                self.assertEqual((image.width, image.height), (8, 8))


class PictureFillTest(unittest.TestCase):
    def picture_fill(self):
        deck = p.Presentation()
        fill = new_fill(deck)
        fill.fill_type = FillType.PICTURE
        picture = fill.picture_fill_format
        image = deck.images.add_image(png(4, 4))
        picture.picture.image = image
        picture.crop_left, picture.crop_top, picture.crop_right, picture.crop_bottom = 1, 2, 3, 4
        return deck, picture, image

    def crops(self, picture):
        return (picture.crop_left, picture.crop_top, picture.crop_right, picture.crop_bottom)

    def test_deleting_the_cropped_areas_clears_the_crops_and_gives_the_image(self):
        deck, picture, image = self.picture_fill()
        self.assertEqual(picture.delete_picture_cropped_areas(), image)
        self.assertEqual(self.crops(picture), (0, 0, 0, 0))
        self.assertEqual(self.crops(reopened(deck).slides[0].shapes[-1].fill_format.picture_fill_format), (0, 0, 0, 0))
        self.assertIsNone(new_fill().picture_fill_format.delete_picture_cropped_areas())

    def test_compressing_notes_the_resolution_and_deletes_crops_when_asked(self):
        for delete, resolution, dpi, crops in [
            (True, PicturesCompression.DPI150, 150, (0, 0, 0, 0)),
            (False, PicturesCompression.DPI72, 72, (1, 2, 3, 4)),
            (False, PicturesCompression.DOCUMENT_RESOLUTION, 0, (1, 2, 3, 4)),
            (True, 96.4, 96, (0, 0, 0, 0)),
        ]:
            with self.subTest(resolution=resolution, delete=delete):
                deck, picture, _ = self.picture_fill()
                self.assertIs(picture.compress_image(delete, resolution), True)
                self.assertEqual((picture.dpi, self.crops(picture)), (dpi, crops))
                again = reopened(deck).slides[0].shapes[-1].fill_format.picture_fill_format
                self.assertEqual((again.dpi, self.crops(again)), (dpi, crops))

    def test_a_fill_without_an_image_has_nothing_to_compress(self):
        picture = new_fill().picture_fill_format
        self.assertIs(picture.compress_image(True, PicturesCompression.DPI96), False)
        self.assertEqual(picture.dpi, 0)

    def test_a_resolution_below_one_dot_is_refused(self):
        _, picture, _ = self.picture_fill()
        for resolution in (0.0, -5.0, math.nan, math.inf):
            with self.subTest(resolution=resolution), self.assertRaisesRegex(RuntimeError, "ArgumentOutOfRangeException"):
                picture.compress_image(True, resolution)
        self.assertEqual((picture.dpi, self.crops(picture)), (0, (1, 2, 3, 4)))

    def test_the_calls_reach_their_entries(self):
        _, calls = run_journaled(
            "import ostrel.pagora as p, ostrel.solenx\n"
            "f = p.Presentation().slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 9, 9).fill_format\n"
            "f.picture_fill_format.compress_image(True, p.export.PicturesCompression.DPI150)\n"
            "f.picture_fill_format.delete_picture_cropped_areas()\n"
            "f.pattern_format.get_tile(ostrel.solenx.Color.from_argb(255, 1, 2, 3))\n")
        for entry in (".call_000_CompressImage self=<Ostrel.Pagora.PictureFillFormat> delete_cropped_areas_of_image=True",
                      ".call_000_DeletePictureCroppedAreas self=<Ostrel.Pagora.PictureFillFormat>",
                      ".call_001_GetTile self=<Ostrel.Pagora.PatternFormat>"):
            self.assertTrue(any(entry in c for c in calls), entry)


class ColorComponentsTest(unittest.TestCase):
    def test_nan_is_refused_and_the_colour_kept(self):
        color = new_fill().solid_fill_color
        color.color = Color.from_argb(255, 10, 20, 30)
        for component in ("float_r", "float_g", "float_b", "hue", "saturation", "luminance"):
            with self.subTest(component=component):
                with self.assertRaisesRegex(RuntimeError, "ArgumentException.*NaN"):
                    setattr(color, component, math.nan)
                self.assertEqual(rgb(color), (10, 20, 30))
                self.assertEqual(color.color_type, p.ColorType.RGB)
        color.float_r = 1.0
        self.assertEqual(rgb(color), (255, 20, 30))


class SchemeColorsTest(unittest.TestCase):
    def test_a_scheme_colour_reads_the_decks_theme(self):
        deck = p.Presentation()
        shape = deck.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 9, 9)
        shape.fill_format.fill_type = FillType.SOLID
        color = shape.fill_format.solid_fill_color
        color.scheme_color = p.SchemeColor.ACCENT1
        self.assertEqual(rgb(color.color), (0x44, 0x72, 0xC4))
        colors = deck.master_theme.color_scheme
        colors.accent1.color = Color.from_argb(255, 1, 2, 3)
        colors.dark1.color = Color.from_argb(255, 4, 5, 6)
        self.assertEqual(rgb(color.color), (1, 2, 3))
        self.assertEqual((color.r, color.g, color.b), (1, 2, 3))
        self.assertEqual(rgb(shape.fill_format.get_effective().solid_fill_color), (1, 2, 3))
        color.scheme_color = p.SchemeColor.TEXT1
        self.assertEqual(rgb(color.color), (4, 5, 6))
        color.scheme_color = p.SchemeColor.ACCENT1

        loaded = reopened(deck)
        again = loaded.slides[0].shapes[-1].fill_format.solid_fill_color
        self.assertEqual((again.color_type, again.scheme_color), (p.ColorType.SCHEME, p.SchemeColor.ACCENT1))
        self.assertEqual(rgb(again.color), (1, 2, 3))
        loaded.master_theme.color_scheme.accent1.color = Color.from_argb(255, 7, 8, 9)
        self.assertEqual(rgb(again.color), (7, 8, 9))

    def test_a_colour_of_no_deck_keeps_the_default_theme(self):
        fmt = p.PortionFormat()
        fmt.fill_format.solid_fill_color.scheme_color = p.SchemeColor.ACCENT2
        self.assertEqual(rgb(fmt.fill_format.solid_fill_color.color), (0xED, 0x7D, 0x31))


if __name__ == "__main__":
    unittest.main()
