"""What the managed stand-in stores for images, media and fonts and gives
back: images read during the call with their size, saved as their bytes in
every form, stored by every add form with their bytes and content type,
replaced and given an SVG image; audio and video in every form; the fonts
manager embedding, listing and removing fonts; substitution and fall-back
rules and their collections; and images, fonts and substitutions coming
back from a saved document."""

import io
import unittest

import ostrel.pagora as p
import ostrel.solenx
from media_samples import MP4, SVG, WAV, five_images, font, named_font, png
from ostrel_testing import Folder, reopened

PNG_3X2 = png(3, 2)


class ImagesTest(unittest.TestCase):
    def test_images_are_read_during_the_call_and_report_their_size(self):
        folder = Folder(self)
        loads = {
            "file": lambda data: p.Images.from_file(folder.write("i.bin", data)),
            "file, colour management": lambda data: p.Images.from_file(folder.write("i.bin", data), True),
            "stream": lambda data: p.Images.from_stream(io.BytesIO(data)),
            "stream, keywords": lambda data: p.Images.from_stream(stream=io.BytesIO(data), use_embedded_color_management=False),
            "stream, validation": lambda data: p.Images.from_stream(io.BytesIO(data), False, True),
        }
        for name, load in loads.items():
            with self.subTest(name):
                image = load(PNG_3X2)
                self.assertIs(type(image), p.IImage)
                self.assertEqual((image.width, image.height), (3, 2))
                self.assertEqual(image.size, ostrel.solenx.Size(3, 2))
                self.assertEqual((load(b"not a png").width, load(b"GIF89a").height), (100, 100))

    def test_saving_writes_the_image_bytes_in_every_form(self):
        folder = Folder(self)
        image = p.Images.from_stream(io.BytesIO(PNG_3X2))
        image.save(folder / "a.png")
        image.save(folder / "b.png", p.ImageFormat.JPEG)
        image.save(folder / "c.png", p.ImageFormat.PNG, 80)
        for name in "abc":
            with open(folder / f"{name}.png", "rb") as f:
                self.assertEqual(f.read(), PNG_3X2)
        for save in (lambda s: image.save(s, p.ImageFormat.BMP), lambda s: image.save(s, p.ImageFormat.PNG, 5)):
            stream = io.BytesIO()
            save(stream)
            self.assertEqual(stream.getvalue(), PNG_3X2)


class ImageCollectionTest(unittest.TestCase):
    def test_every_add_form_stores_an_image_with_its_bytes_and_content_type(self):
        deck = p.Presentation()
        images = deck.images
        self.assertIs(type(images), p.ImageCollection)
        added = five_images(deck)
        svg = images.add_image(p.SvgImage(SVG))
        self.assertEqual(len(images), 6)
        for image, size in zip(added, [1, 2, 3, 4, 5]):
            self.assertIs(type(image), p.PPImage)
            self.assertEqual((image.width, image.height, image.content_type), (size, size, "image/png"))
            self.assertEqual(image.binary_data, bytearray(png(size, size)))
            self.assertEqual(image.image.size, ostrel.solenx.Size(size, size))
        self.assertEqual((svg.content_type, bytes(svg.binary_data).decode(), svg.svg_image.svg_content),
                         ("image/svg+xml", SVG, SVG))
        self.assertEqual([image.width for image in images], [1, 2, 3, 4, 5, 100])

    def test_a_stored_image(self):
        deck = p.Presentation()
        image = deck.images.add_image(png(2, 2))
        image.replace_image(png(5, 4))
        self.assertEqual((image.width, image.height), (5, 4))
        image.replace_image(p.Images.from_stream(io.BytesIO(png(6, 6))))
        self.assertEqual(image.width, 6)
        image.replace_image(deck.images.add_image(png(7, 7)))
        self.assertEqual((image.width, image.binary_data), (7, bytearray(png(7, 7))))
        svg = p.SvgImage(SVG)
        image.svg_image = svg
        self.assertEqual(image.svg_image.svg_content, SVG)
        image.svg_image = None
        self.assertIsNone(image.svg_image)
        self.assertEqual((image.x, image.y), (0, 0))

    def test_images_come_back_from_a_saved_document(self):
        deck = p.Presentation()
        deck.images.add_image(png(3, 3))
        images = reopened(deck).images
        self.assertEqual([(i.width, i.content_type, bytes(i.binary_data)) for i in images],
                         [(3, "image/png", png(3, 3))])


class AudioAndVideoTest(unittest.TestCase):
    def test_audio_in_every_form(self):
        deck = p.Presentation()
        audios = deck.audios
        self.assertIs(type(audios), p.AudioCollection)
        first = audios.add_audio(WAV)
        added = [first, audios.add_audio(io.BytesIO(b"ID3" + bytes(8))),
                 audios.add_audio(io.BytesIO(WAV), p.LoadingStreamBehavior.KEEP_LOCKED),
                 audios.add_audio(first), audios.add_audio(audio_data=bytearray(b"??"))]
        self.assertEqual([type(a) for a in added], [p.Audio] * 5)
        self.assertEqual([a.content_type for a in audios],
                         ["audio/wav", "audio/mpeg", "audio/wav", "audio/wav", "application/octet-stream"])
        self.assertEqual(audios[-1].binary_data, bytearray(b"??"))
        stream = first.get_stream()
        self.assertEqual(stream.read(), WAV)
        first.content_type = "audio/x-wav"
        self.assertEqual(audios[0].content_type, "audio/x-wav")

    def test_video_in_every_form(self):
        deck = p.Presentation()
        videos = deck.videos
        first = videos.add_video(MP4)
        added = [first, videos.add_video(io.BytesIO(MP4), p.LoadingStreamBehavior.READ_STREAM_AND_RELEASE),
                 videos.add_video(first)]
        self.assertEqual([type(v) for v in added], [p.Video] * 3)
        self.assertEqual([(v.content_type, bytes(v.binary_data)) for v in videos], [("video/mp4", MP4)] * 3)
        self.assertEqual(first.get_stream().read(), MP4)


class FontsTest(unittest.TestCase):
    def test_the_manager_embeds_lists_and_removes_fonts(self):
        manager = p.Presentation().fonts_manager
        self.assertIs(type(manager), p.FontsManager)
        self.assertEqual(list(manager.get_embedded_fonts()), [])
        alpha = named_font(manager, "Alpha")
        named_font(manager, "Beta")
        self.assertEqual([f.font_name for f in manager.get_embedded_fonts()], ["Alpha", "Beta"])
        self.assertEqual(manager.get_font_bytes(alpha, p.FontStyleType.BOLD | p.FontStyleType.ITALIC),
                         bytearray(font("Alpha")))
        manager.remove_embedded_font(alpha)
        self.assertEqual([f.font_name for f in manager.get_fonts()], ["Beta"])
        self.assertIsNone(manager.get_font_bytes(alpha, p.FontStyleType.REGULAR))
        level = manager.get_font_embedding_level(font("Gamma", 0x0108), None)
        self.assertEqual((level, level.value), (p.EmbeddingLevel.EDITABLE | p.EmbeddingLevel.NO_SUBSETTING, 264))
        self.assertIs(manager.get_font_embedding_level(font("Delta"), "Delta"), p.EmbeddingLevel.INSTALLABLE)

    def test_embedded_fonts_and_substitutions_come_back_from_a_saved_document(self):
        deck = p.Presentation()
        manager = deck.fonts_manager
        manager.replace_font(named_font(manager, "Alpha"), named_font(manager, "Beta"))
        loaded = reopened(deck).fonts_manager
        self.assertEqual([f.font_name for f in loaded.get_embedded_fonts()], ["Alpha", "Beta"])
        self.assertEqual(loaded.get_font_bytes(loaded.get_embedded_fonts()[1], p.FontStyleType.REGULAR),
                         bytearray(font("Beta")))
        self.assertEqual([(s.original_font_name, s.substituted_font_name) for s in loaded.get_substitutions()],
                         [("Alpha", "Beta")])

    def test_substitution_rules_and_their_collection(self):
        manager = p.Presentation().fonts_manager
        alpha, beta = named_font(manager, "Alpha"), named_font(manager, "Beta")
        rule = p.FontSubstRule(alpha, beta)
        self.assertEqual((rule.source_font.font_name, rule.dest_font.font_name, rule.replace_font_condition),
                         ("Alpha", "Beta", p.FontSubstCondition.WHEN_INACCESSIBLE))
        keyword = p.FontSubstRule(source_font=alpha, dest_font=beta, font_subst_rule=p.FontSubstCondition.ALWAYS)
        self.assertIs(keyword.replace_font_condition, p.FontSubstCondition.ALWAYS)
        rules = p.FontSubstRuleCollection()
        self.assertEqual((len(rules), rules.copy(), rules[:]), (0, [], []))
        made = [p.FontSubstRule(alpha, beta) for _ in range(3)]
        for each in made:
            rules.add(each)
        self.assertEqual([r == m for r, m in zip(rules, made)], [True] * 3)
        self.assertEqual(rules[::-1], made[::-1])
        rules.remove(made[1])
        self.assertEqual(list(rules), [made[0], made[2]])
        info = p.FontSubstitutionInfo(origin_font_name="Old", subst_font_name="New")
        self.assertEqual((info.original_font_name, info.substituted_font_name), ("Old", "New"))

    def test_fall_back_rules(self):
        rule = p.FontFallBackRule(0x400, 0x4FF, "Alpha, Beta")
        self.assertEqual((rule.range_start_index, rule.range_end_index, rule.count), (1024, 1279, 2))
        self.assertEqual((rule[0], list(rule)), ("Alpha", ["Alpha", "Beta"]))
        listed = p.FontFallBackRule(0, 10, ["Gamma", "Delta"])
        listed.add_fall_back_fonts("Eta")
        listed.add_fall_back_fonts(["Zeta", "Gamma"])
        self.assertEqual(list(listed.to_array()), ["Gamma", "Delta", "Eta", "Zeta"])
        self.assertEqual(list(listed.to_array(1, 2)), ["Delta", "Eta"])
        self.assertEqual(listed.index_of("Eta"), 2)
        listed.remove("Delta")
        listed.remove_at(0)
        self.assertEqual(list(listed), ["Eta", "Zeta"])
        listed.clear()
        self.assertEqual(listed.count, 0)
        collection = p.FontFallBackRulesCollection()
        collection.add(rule)
        collection.add(listed)
        self.assertEqual((len(collection), collection[-1].count, [r.range_end_index for r in collection[:]]), (2, 0, [1279, 10]))
        manager = p.Presentation().fonts_manager
        manager.font_fall_back_rules_collection = collection
        self.assertEqual(len(manager.font_fall_back_rules_collection), 2)


if __name__ == "__main__":
    unittest.main()
