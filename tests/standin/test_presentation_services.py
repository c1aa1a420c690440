"""The presentation document and its document services against the managed
stand-in: opening and saving in every overload through the stand-in's own JSON
document format, the presentation factory and presentation information, tags
and custom XML parts, protection, signatures, sensitivity labels, view
properties, drawing guides, slide-show settings, interruption tokens, the
exception classes, the build version and passwords kept out of the journal."""

import datetime
import io
import json
import os
import pathlib
import random
import unittest
import uuid

import ostrel.pagora as p
import ostrel.solenx
from ostrel_testing import Folder, saved_bytes, worded_deck
from presentation_testing import EXPECTED_SUMMARY, sample_deck, scenario, summary

SaveFormat = p.export.SaveFormat
FORMAT_NAME = "ostrel.pagora stand-in presentation"
# A signed deck of the third version, whose signature covers its content alone (one slide, the tag "stage": "draft").
THIRD_VERSION_SIGNED = (pathlib.Path(__file__).parent / "fixtures" / "version3_signed_deck.json").read_bytes()


def closed(part):
    """How a part of a disposed presentation refuses, `part` naming it as a refusal does ("slide")."""
    return proxy_error("System.ObjectDisposedException", f"The {part}'s presentation has been closed.")


def proxy_error(exception_type, text=""):
    """The start of the text of a managed failure of that .NET type."""
    return f"Proxy error({exception_type}): {text}"


class SaveAndOpenTest(unittest.TestCase):
    def test_every_save_overload_writes_a_document_that_every_opener_reads(self):
        folder = Folder(self)
        pptx = SaveFormat.PPTX
        savers = {
            "file": lambda d, path: d.save(path, pptx),
            "file, options": lambda d, path: d.save(path, pptx, None),
            "file, slides": lambda d, path: d.save(path, [1], pptx),
            "file, slides, options": lambda d, path: d.save(path, (1,), pptx, None),
            "stream": lambda d, path: _to_file(path, lambda s: d.save(s, pptx)),
            "stream, options": lambda d, path: _to_file(path, lambda s: d.save(s, pptx, None)),
            "stream, slides": lambda d, path: _to_file(path, lambda s: d.save(s, [1], pptx)),
            "stream, slides, options": lambda d, path: _to_file(path, lambda s: d.save(s, [1], pptx, None)),
            "IPresentation file, slides": lambda d, path: p.IPresentation._cast_to(d).value.save(path, [1], pptx),
            "IPresentation stream, slides, options":
                lambda d, path: _to_file(path, lambda s: p.IPresentation._cast_to(d).value.save(s, [1], pptx, None)),
        }
        factory = p.PresentationFactory.instance
        openers = {
            "Presentation(file)": lambda path: p.Presentation(path),
            "Presentation(file=, load_options=)": lambda path: p.Presentation(file=path, load_options=p.LoadOptions()),
            "Presentation(binary file object)": lambda path: _from_file(path, p.Presentation),
            "Presentation(BytesIO, load_options)": lambda path: p.Presentation(io.BytesIO(_read(path)), p.LoadOptions()),
            "read_presentation(bytes)": lambda path: factory.read_presentation(_read(path)),
            "read_presentation(bytearray, options)": lambda path: factory.read_presentation(bytearray(_read(path)), None),
            "read_presentation(stream)": lambda path: _from_file(path, factory.read_presentation),
            "read_presentation(file, options)": lambda path: factory.read_presentation(path, p.LoadOptions()),
        }
        for saver_name, save in savers.items():
            path = folder / "deck.json"
            save(sample_deck(), path)
            for opener_name, open_ in openers.items():
                with self.subTest(saver=saver_name, opener=opener_name):
                    deck = open_(path)
                    self.assertIs(type(deck), p.Presentation)
                    self.assertEqual(summary(deck), EXPECTED_SUMMARY)

    def test_the_document_is_the_stand_ins_own_json_format(self):
        deck = sample_deck()
        plain = json.loads(saved_bytes(deck, SaveFormat.ODP))
        chosen = json.loads(saved_bytes(deck, [1], SaveFormat.PPTX))
        self.assertEqual((plain["format"], plain["version"], plain["savedAs"]), (FORMAT_NAME, 6, "ODP"))
        self.assertEqual((chosen["format"], chosen["version"], chosen["savedAs"]), (FORMAT_NAME, 6, "PPTX"))
        self.assertEqual(plain["presentation"]["type"], "Presentation")
        self.assertEqual(plain["presentation"]["properties"]["FirstSlideNumber"], {"int": 4})

    def test_the_saved_format_becomes_the_source_format(self):
        cases = [(SaveFormat.PPTX, p.SourceFormat.PPTX), (SaveFormat.ODP, p.SourceFormat.ODP),
                 (SaveFormat.POTM, p.SourceFormat.POTM), (SaveFormat.XML, p.SourceFormat.XML)]
        self.assertIs(p.Presentation().source_format, p.SourceFormat.PPTX)
        for save_format, source_format in cases:
            with self.subTest(save_format):
                deck = p.Presentation(io.BytesIO(saved_bytes(p.Presentation(), save_format)))
                self.assertIs(deck.source_format, source_format)

    def test_export_formats_are_refused_and_nothing_is_written(self):
        folder = Folder(self)
        for save_format in (SaveFormat.PDF, SaveFormat.XPS, SaveFormat.TIFF, SaveFormat.HTML5, SaveFormat.GIF,
                            SaveFormat.MD):
            with self.subTest(save_format):
                path = folder / f"deck.{save_format.name.lower()}"
                with self.assertRaises(RuntimeError) as raised:
                    p.Presentation().save(path, save_format)
                self.assertEqual(str(raised.exception), proxy_error(
                    "System.NotSupportedException",
                    f"The stand-in library saves presentations only; it cannot export {save_format.name}."))
                self.assertFalse(os.path.exists(path))
        with self.assertRaisesRegex(RuntimeError, "cannot export XAML"):
            p.Presentation().save(None)

    def test_failures_to_open(self):
        folder = Folder(self)
        with open(folder / "notes.txt", "w") as f:
            f.write("not a presentation")
        newer = json.loads(saved_bytes(p.Presentation(), SaveFormat.PPTX))
        newer["version"] = 7
        cases = [
            (lambda: p.Presentation(folder / "notes.txt"), "System.IO.InvalidDataException",
             "The data is not a presentation of the stand-in library"),
            (lambda: p.Presentation(io.BytesIO(json.dumps(newer).encode())), "System.IO.InvalidDataException",
             "The presentation was saved in version 7 of the stand-in document format"),
            (lambda: p.Presentation(folder / "missing.pptx"), "System.IO.FileNotFoundException", "Could not find file"),
            (lambda: p.PresentationFactory.instance.read_presentation(b""), "System.IO.InvalidDataException", ""),
            (lambda: p.PresentationFactory.instance.read_presentation(None), "System.ArgumentNullException", ""),
            (lambda: p.Presentation(io.BytesIO(saved_bytes(p.Presentation(), SaveFormat.PPTX)),
                                    p.LoadOptions(p.LoadFormat.ODP)),
             "System.IO.InvalidDataException", "The presentation was saved as PPTX, not in the load format ODP"),
        ]
        for open_, exception_type, text in cases:
            with self.subTest(exception_type, text=text):
                with self.assertRaises(RuntimeError) as raised:
                    open_()
                self.assertTrue(str(raised.exception).startswith(proxy_error(exception_type, text)), raised.exception)

    def test_the_expected_load_format_may_be_named(self):
        data = saved_bytes(sample_deck(), SaveFormat.PPSX)
        for load_format in (p.LoadFormat.AUTO, p.LoadFormat.PPSX):
            with self.subTest(load_format):
                self.assertEqual(summary(p.Presentation(io.BytesIO(data), p.LoadOptions(load_format))), EXPECTED_SUMMARY)

    def test_a_disposed_presentation_refuses_every_member(self):
        path = Folder(self) / "deck.json"
        with sample_deck() as deck:
            slides = deck.slides
        disposed = proxy_error("System.ObjectDisposedException", "The presentation has been disposed.")
        properties = [name for name, member in vars(p.Presentation).items()
                      if type(member).__name__ == "getset_descriptor" and not name.startswith("_")]
        self.assertGreater(len(properties), 30)
        calls = [(name, lambda name=name: getattr(deck, name)) for name in properties] + [
            ("save to a stream", lambda: deck.save(io.BytesIO(), SaveFormat.PPTX)),
            ("save to a file", lambda: deck.save(path, SaveFormat.PPTX)),
            ("save chosen slides", lambda: deck.save(path, [1], SaveFormat.PPTX)),
            ("set first_slide_number", lambda: setattr(deck, "first_slide_number", 2)),
            ("get_images", lambda: deck.get_images(None)),
            ("get_slide_by_id", lambda: deck.get_slide_by_id(256)),
            ("replace_text", lambda: deck.replace_text("a", "b", None, None)),
            ("highlight_regex", lambda: deck.highlight_regex("a", ostrel.solenx.Color.from_argb(255, 1, 2, 3))),
            ("join_portions_with_same_formatting", deck.join_portions_with_same_formatting),
            ("as IPresentation", lambda: p.IPresentation._cast_to(deck).value.slides),
        ]
        for name, call in calls:
            with self.subTest(name):
                with self.assertRaises(RuntimeError) as raised:
                    call()
                self.assertEqual(str(raised.exception), disposed)
        self.assertFalse(os.path.exists(path))
        deck.__exit__(None, None, None)  # disposing again is no error
        with self.assertRaises(RuntimeError) as raised:
            len(slides)  # taken before the disposal, refused as a part of the deck
        self.assertEqual(str(raised.exception), closed("slide collection"))

    def test_every_part_of_a_disposed_presentation_refuses_saying_that_it_was_closed(self):
        # Its settings, and what lies under them, outlive it (test_closed_deck_settings).
        with sample_deck() as deck:
            slides, slide = deck.slides, deck.slides[0]
            shapes, shape = slide.shapes, slide.shapes[0]
            frame = shape.text_frame
            frame.text = "words"
            portion = frame.paragraphs[0].portions[0]
            shape.hyperlink_click = p.Hyperlink("https://example.invalid/")
            chart = shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 0, 0, 100, 100)
            series = chart.chart_data.series
            master, layouts = deck.masters[0], deck.layout_slides
            removed = shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 1, 1)
            shapes.remove(removed)
            slide_steps, shape_steps = iter(slides), iter(shapes)
            image = deck.images.add_image(b"\x89PNG\r\n\x1a\n" + bytes(16))
            effective = slide.background.get_effective()  # a view of what the API only reads of a part
            held = deck.hyperlink_queries.get_hyperlink_clicks()  # a list of its own, holding the shape
            held_shapes = shapes.to_array(0, 1)  # an array of its own, holding the shape
            shape_text = str(shape)
            slide_array = slides.to_array()  # a managed array of its slides
        own = p.Hyperlink("https://example.invalid/")
        live = p.Presentation()
        live_cell = live.slides[0].shapes.add_chart(p.charts.ChartType.CLUSTERED_COLUMN, 0, 0, 100, 100) \
            .chart_data.chart_data_workbook.get_cell(0, "B2")
        live_box = live.slides[0].shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 1, 1)
        live_box.hyperlink_click = p.Hyperlink("https://example.invalid/live")
        # each adapter a list of the API is handed out in: a live list, a list of the disposed deck it may take
        # elements from, whether it grows
        lists = {"a generic list": (live.hyperlink_queries.get_hyperlink_clicks(), held, True),
                 "a typed array": (live.slides[0].shapes.to_array(), held_shapes, False)}
        lists_before = {name: list(items) for name, (items, _, _) in lists.items()}
        live_before = saved_bytes(live, SaveFormat.PPTX)
        # (what is done, the part refused, as its refusal names it)
        calls = [
            ("a collection's length", "slide collection", lambda: len(slides)),
            ("a collection's item", "slide collection", lambda: slides[0]),
            ("a collection's iteration", "shape collection", lambda: list(shapes)),
            ("a collection's membership", "shape collection", lambda: shape in shapes),
            ("a collection's method", "shape collection",
             lambda: shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 1, 1)),
            ("a slide's property", "slide", lambda: slide.name),
            ("a slide's property set", "slide", lambda: setattr(slide, "name", "renamed")),
            ("a shape's property", "shape", lambda: shape.x),
            ("a shape's property set", "shape", lambda: setattr(shape, "x", 5.0)),
            ("a portion", "portion", lambda: setattr(portion, "text", "changed")),
            ("a chart's series", "chart series collection", lambda: len(series)),
            ("a master's layouts", "master", lambda: len(master.layout_slides)),
            ("the deck's layouts", "global layout slide collection",
             lambda: layouts.get_by_type(p.SlideLayoutType.BLANK)),
            ("an interface view", "shape", lambda: p.IShape._cast_to(shape).value.name),
            ("an object taking another", "shape", lambda: setattr(shape, "hyperlink_click", own)),
            ("an iteration over its slides begun before", "slide collection", lambda: next(slide_steps)),
            ("an iteration over its shapes begun before", "shape collection", lambda: list(shape_steps)),
            ("an effective view taken before", "background effective data", lambda: effective.fill_format),
            ("a copy of its portion", "portion", lambda: p.Portion(portion)),
            ("its slide cloned into a live deck", "slide", lambda: live.slides.add_clone(slide)),
            ("its shape cloned into a live deck", "shape", lambda: live.slides[0].shapes.add_clone(shape)),
            ("its image added to a live deck", "image", lambda: live.images.add_image(image)),
            ("its slide as a live object's argument", "slide",
             lambda: setattr(live.slides[0].shapes[0], "hyperlink_click", p.Hyperlink(slide))),
            ("its shape as a live object-typed value", "shape", lambda: setattr(live_cell, "value", shape)),
            ("its shape in a list as an object-typed value", "shape", lambda: setattr(live_cell, "value", [shape])),
            ("its slide in a list reordering a live deck's", "slide", lambda: live.slides.reorder(0, [slide])),
            ("its slides in a managed array reordering a live deck's", "slide",
             lambda: live.slides.reorder(0, slide_array)),
            ("its slides in a managed array as an enumerable argument", "slide",
             lambda: p.export.PresentationAnimationsGenerator(live).run(slide_array)),
        ]
        # every operation that stores an element into a list: (name, whether it grows the list, the call)
        storing = [
            ("append", True, lambda items, theirs: items.append(shape)),
            ("insert", True, lambda items, theirs: items.insert(0, shape)),
            ("item set", False, lambda items, theirs: items.__setitem__(0, shape)),
            ("slice set from a Python list", False, lambda items, theirs: items.__setitem__(slice(0, 1), [shape])),
            ("slice set from its list", False, lambda items, theirs: items.__setitem__(slice(0, 1), theirs)),
            ("extend by a Python list", True, lambda items, theirs: items.extend([shape])),
            ("extend by its list", True, lambda items, theirs: items.extend(theirs)),
            ("+= a Python list", True, lambda items, theirs: items.__iadd__([shape])),
            ("+= its list", True, lambda items, theirs: items.__iadd__(theirs)),
        ]
        calls += [(f"its shape stored into {adapter} by {operation}", "shape",
                   lambda store=store, items=items, theirs=theirs: store(items, theirs))
                  for adapter, (items, theirs, can_grow) in lists.items()
                  for operation, grows, store in storing if can_grow or not grows]
        for name, part, call in calls:
            with self.subTest(name):
                with self.assertRaises(RuntimeError) as raised:
                    call()
                self.assertEqual(str(raised.exception), closed(part))
        self.assertEqual(saved_bytes(live, SaveFormat.PPTX), live_before)
        for adapter, (items, _, _) in lists.items():
            with self.subTest(adapter):
                self.assertEqual(list(items), lists_before[adapter])
                # asking needs nothing of the disposed shape: it is just not there
                self.assertNotIn(shape, items)
                with self.assertRaises(ValueError):
                    items.index(shape)
                self.assertEqual(items.index(live_box), lists_before[adapter].index(live_box))
        # what the deck itself still answers, its objects answer too; what never was in it or left it, answers
        self.assertEqual((str(shape), shape == shape, type(shape).__name__), (shape_text, True, "AutoShape"))
        self.assertEqual((own.external_url, removed.x), ("https://example.invalid/", 0.0))

    def test_a_disposal_tells_what_left_the_deck_from_what_joined_it_after_each_object_last_asked(self):
        # Each object notes where it lies when it asks, after another deck's disposal; then one thing moves it, and
        # only that: (cause, the move, whether the object refuses once its first deck is disposed).
        def left(deck, outer, paragraph):
            deck.slides[0].shapes.remove(outer)  # the shape leaves the deck with the group around its group

        def joined(deck, outer, paragraph):
            deck.slides[0].shapes[0].text_frame.paragraphs.add(paragraph)  # the portion joins with its paragraph

        rows = [("an object that left an owner", left, "shape", False),
                ("an object that joined a deck", joined, "portion", True)]
        for cause, move, read, refuses in rows:
            with self.subTest(cause):
                deck = p.Presentation()
                outer = deck.slides[0].shapes.add_group_shape()
                shape = outer.shapes.add_group_shape().shapes.add_auto_shape(p.ShapeType.RECTANGLE, 0, 0, 1, 1)
                paragraph = p.Paragraph()
                paragraph.portions.add(p.Portion("joined"))
                portion = paragraph.portions[0]
                reads = {"shape": lambda: shape.name, "portion": lambda: portion.text}
                with p.Presentation():
                    pass  # another deck's disposal: each object below asks again, and notes where it lies
                self.assertEqual((shape.name, portion.text), ("Rectangle 1", "joined"))
                move(deck, outer, paragraph)
                deck.__exit__(None, None, None)
                if not refuses:
                    self.assertEqual(reads[read](), "Rectangle 1")
                    continue
                with self.assertRaises(RuntimeError) as raised:
                    reads[read]()
                self.assertEqual(str(raised.exception), closed("portion"))

    def test_slide_numbers_start_at_one(self):
        with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.ArgumentOutOfRangeException\): Slide numbers start at 1"):
            p.Presentation().save(io.BytesIO(), [1, 0], SaveFormat.PPTX)


def chosen_deck():
    """Four slides, each with its own words; the first links to the fourth, the third has a comment and notes."""
    deck = worded_deck(4, lambda k: f"words of slide {k}")
    deck.slides[0].shapes[0].hyperlink_click = p.Hyperlink(deck.slides[3])
    deck.slides[2].notes_slide_manager.add_notes_slide().notes_text_frame.text = "notes of slide 3"
    author = deck.comment_authors.add_author("Ann", "A")
    author.comments.add_comment("remark on slide 4", deck.slides[3], ostrel.solenx.PointF(1, 1),
                                datetime.datetime(2024, 1, 1))
    return deck


class ChosenSlidesTest(unittest.TestCase):
    def test_saving_chosen_slides_writes_only_those(self):
        folder = Folder(self)
        pptx = SaveFormat.PPTX
        for what, save in [
            ("stream", lambda d, numbers: saved_bytes(d, numbers, pptx)),
            ("stream, options", lambda d, numbers: saved_bytes(d, numbers, pptx, None)),
            ("file", lambda d, numbers: (d.save(folder / "c.pptx", numbers, pptx), _read(folder / "c.pptx"))[1]),
            ("IPresentation file, options",
             lambda d, numbers: (p.IPresentation._cast_to(d).value.save(folder / "c.pptx", numbers, pptx, None),
                                 _read(folder / "c.pptx"))[1]),
        ]:
            for numbers, kept in [([3, 1], [1, 3]), ([2], [2]), ((1, 2, 3, 4), [1, 2, 3, 4]), ([4, 4], [4])]:
                with self.subTest(what, numbers=numbers):
                    deck = chosen_deck()
                    data = save(deck, numbers)
                    for k in range(1, 5):
                        self.assertEqual(f"words of slide {k}".encode() in data, k in kept, k)
                    again = p.Presentation(io.BytesIO(data))
                    self.assertEqual([slide.shapes[0].text_frame.text for slide in again.slides],
                                     [f"words of slide {k}" for k in kept])
                    self.assertEqual(len(again.layout_slides), len(deck.layout_slides))
                    link = again.slides[0].shapes[0].hyperlink_click
                    if kept[0] == 1:  # the link to slide 4 stays only with slide 4, as a removal of slide 4 leaves it
                        self.assertEqual(link and link.target_slide, again.slides[-1] if 4 in kept else None)
                    remarks = [(comment.text, comment.slide) for author in again.comment_authors for comment in author.comments]
                    self.assertEqual(remarks, [("remark on slide 4", again.slides[-1])] if 4 in kept else [])

    def test_numbers_outside_the_slides_are_refused_as_pictures_refuse_them(self):
        deck = chosen_deck()
        stream = io.BytesIO()
        for numbers, text in [([0], "Slide numbers start at 1."), ([1, 5], "The presentation has 4 slides."),
                              ([-1], "Slide numbers start at 1.")]:
            expected = proxy_error("System.ArgumentOutOfRangeException", text)
            for what, call in [
                ("save", lambda: deck.save(stream, numbers, SaveFormat.PPTX)),
                ("save as HTML", lambda: deck.save(stream, numbers, SaveFormat.HTML)),
                ("get_images", lambda: deck.get_images(None, numbers)),
            ]:
                with self.subTest(what, numbers=numbers):
                    with self.assertRaises(RuntimeError) as raised:
                        call()
                    self.assertTrue(str(raised.exception).startswith(expected), raised.exception)
        self.assertEqual(stream.getvalue(), b"")

    def test_a_presentation_is_its_own_presentation(self):
        deck = p.Presentation()
        self.assertEqual(deck.presentation, deck)
        self.assertEqual(deck.as_i_presentation_component, deck)

    def test_all_custom_xml_parts(self):
        deck = p.Presentation()
        self.assertEqual(len(deck.all_custom_xml_parts), 0)
        deck.custom_data.custom_xml_parts.add("<a/>")
        deck.custom_data.custom_xml_parts.add(b"<b/>")
        self.assertEqual([part.xml_as_string for part in deck.all_custom_xml_parts], ["<a/>", "<b/>"])


def _read(path):
    with open(path, "rb") as f:
        return f.read()


def _to_file(path, save):
    with open(path, "wb") as f:
        save(f)


def _from_file(path, open_):
    with open(path, "rb") as f:
        return open_(f)


class FactoryAndInformationTest(unittest.TestCase):
    def test_the_factory_instance_and_new_presentations(self):
        factory = p.PresentationFactory.instance
        self.assertIsNot(factory, p.PresentationFactory.instance)
        self.assertEqual(factory, p.PresentationFactory.instance)
        for created in (factory.create_presentation(), factory.create_presentation(None),
                        p.PresentationFactory().create_presentation(p.LoadOptions())):
            self.assertIs(type(created), p.Presentation)
            self.assertEqual(len(created.custom_data.tags), 0)

    def test_information_of_documents(self):
        folder = Folder(self)
        plain = folder / "plain.json"
        sample_deck().save(plain, SaveFormat.ODP)
        protected = p.Presentation()
        protected.protection_manager.encrypt("open sesame")
        protected.protection_manager.set_write_protection("edit me")
        protected.save(folder / "protected.json", SaveFormat.PPTX)
        with open(folder / "other.bin", "wb") as f:
            f.write(b"\x00\x01")
        factory = p.PresentationFactory.instance
        cases = [
            (factory.get_presentation_info(plain), (p.LoadFormat.ODP, False, False, p.NullableBool.FALSE)),
            (_from_file(folder / "protected.json", factory.get_presentation_info),
             (p.LoadFormat.PPTX, True, True, p.NullableBool.TRUE)),
            (factory.get_presentation_info(folder / "other.bin"), (p.LoadFormat.UNKNOWN, False, False, p.NullableBool.NOT_DEFINED)),
        ]
        for info, expected in cases:
            with self.subTest(expected):
                self.assertIs(type(info), p.PresentationInfo)
                self.assertEqual((info.load_format, info.is_encrypted, info.is_password_protected, info.is_write_protected),
                                 expected)
        info = cases[1][0]
        self.assertEqual([info.check_password(pw) for pw in ("open sesame", "wrong", None)], [True, False, False])
        self.assertEqual([info.check_write_protection(pw) for pw in ("edit me", "open sesame", "")], [True, False, False])
        self.assertEqual([cases[0][0].check_password("anything"), cases[0][0].check_write_protection("x")], [False, False])

    def test_document_properties_are_read_and_written_back_without_opening(self):
        folder = Folder(self)
        sample_deck().save(folder / "deck.json", SaveFormat.PPTX)
        info = p.PresentationFactory.instance.get_presentation_info(folder / "deck.json")
        properties = info.read_document_properties()
        self.assertIs(type(properties), p.DocumentProperties)
        self.assertEqual(properties.title, "Review")
        properties.title = "Final"
        info.update_document_properties(properties)
        self.assertEqual(info.read_document_properties().title, "Review", "the update is written, not read back")
        info.write_binded_presentation(folder / "bound.json")
        stream = io.BytesIO()
        info.write_binded_presentation(stream)
        for reopened in (p.Presentation(folder / "bound.json"), p.Presentation(io.BytesIO(stream.getvalue()))):
            self.assertEqual(reopened.document_properties.title, "Final")
            self.assertEqual(summary(reopened)[2:], EXPECTED_SUMMARY[2:])

    def test_path_objects_are_no_file_names(self):
        path = pathlib.Path(Folder(self) / "deck.json")
        sample_deck().save(str(path), SaveFormat.PPTX)
        with self.assertRaises(TypeError) as raised:
            p.PresentationFactory.instance.read_presentation(path)
        self.assertEqual(len(raised.exception.args[0]), 6)
        with self.assertRaises(TypeError):
            p.Presentation(path)
        self.assertEqual(summary(p.PresentationFactory.instance.read_presentation(os.fspath(path))), EXPECTED_SUMMARY)

    def test_information_of_other_data_cannot_be_read_or_written(self):
        info = p.PresentationFactory.instance.get_presentation_info(io.BytesIO(b"PK\x03\x04"))
        for call in (info.read_document_properties, lambda: info.write_binded_presentation(io.BytesIO()),
                     lambda: info.update_document_properties(p.DocumentProperties())):
            with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.IO.InvalidDataException\)"):
                call()


class ProtectionTest(unittest.TestCase):
    def encrypted(self, encrypt_document_properties=True):
        deck = sample_deck()
        manager = deck.protection_manager
        manager.encrypt("open sesame")
        manager.encrypt_document_properties = encrypt_document_properties
        return saved_bytes(deck, SaveFormat.PPTX)

    def test_an_encrypted_document_opens_only_with_its_password(self):
        data = self.encrypted()
        for password in (None, "", "wrong", "OPEN SESAME"):
            with self.subTest(password):
                options = p.LoadOptions()
                options.password = password
                with self.assertRaises(RuntimeError) as raised:
                    p.Presentation(io.BytesIO(data), options)
                self.assertEqual(str(raised.exception), proxy_error(
                    "System.UnauthorizedAccessException",
                    "The presentation is encrypted, and the password of the load options is missing or wrong."))
        options = p.LoadOptions()
        options.password = "open sesame"
        deck = p.Presentation(io.BytesIO(data), options)
        self.assertEqual(summary(deck), EXPECTED_SUMMARY)
        self.assertEqual((deck.protection_manager.is_encrypted, deck.protection_manager.encryption_password),
                         (True, "open sesame"))

    def test_no_password_is_written_in_the_clear(self):
        deck = p.Presentation()
        deck.protection_manager.encrypt("open sesame")
        deck.protection_manager.set_write_protection("edit me")
        data = saved_bytes(deck, SaveFormat.PPTX)
        self.assertNotIn(b"open sesame", data)
        self.assertNotIn(b"edit me", data)
        protection = json.loads(data)["protection"]
        self.assertEqual(sorted(protection["encryption"]), ["hash", "salt"])
        self.assertNotEqual(protection["encryption"]["salt"],
                            json.loads(saved_bytes(deck, SaveFormat.PPTX))["protection"]["encryption"]["salt"])

    def test_protection_settings_and_their_round_trip(self):
        deck = p.Presentation()
        manager = deck.protection_manager
        self.assertEqual((manager.is_encrypted, manager.is_write_protected, manager.encrypt_document_properties,
                          manager.read_only_recommended, manager.encryption_password), (False, False, True, False, None))
        manager.set_write_protection("edit me")
        manager.read_only_recommended = True
        manager.encrypt("open sesame")
        manager.remove_encryption()
        self.assertEqual((manager.is_encrypted, manager.encryption_password), (False, None))
        reopened = p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX))).protection_manager
        self.assertEqual((reopened.is_write_protected, reopened.read_only_recommended, reopened.is_encrypted),
                         (True, True, False))
        self.assertEqual([reopened.check_write_protection(pw) for pw in ("edit me", "Edit me", None)], [True, False, False])
        reopened.remove_write_protection()
        self.assertFalse(reopened.is_write_protected)

    def test_a_document_saves_its_protection_again_as_it_was_read(self):
        # A deck whose protection was never asked for saves none, and opened it saves none again; one whose
        # protection was set saves it again: each document opened saves into the same bytes.
        protected = p.Presentation()
        protected.protection_manager.read_only_recommended = True
        for name, deck, holds in [("never asked for", p.Presentation(), False), ("set", protected, True)]:
            with self.subTest(name):
                data = saved_bytes(deck, SaveFormat.PPTX)
                self.assertEqual("protection" in json.loads(data), holds)
                self.assertEqual(saved_bytes(p.Presentation(io.BytesIO(data)), SaveFormat.PPTX), data)

    def test_empty_passwords_are_refused(self):
        manager = p.Presentation().protection_manager
        for call in (manager.encrypt, manager.set_write_protection):
            for password in (None, ""):
                with self.subTest(call=call.__name__, password=password):
                    with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.ArgumentException\): The password must not be empty"):
                        call(password)

    def test_only_the_document_properties_of_an_encrypted_document(self):
        options = p.LoadOptions()
        options.only_load_document_properties = True
        deck = p.Presentation(io.BytesIO(self.encrypted(encrypt_document_properties=False)), options)
        self.assertEqual(deck.document_properties.title, "Review")
        self.assertEqual(len(deck.custom_data.tags), 0)
        self.assertTrue(deck.protection_manager.is_only_document_properties_loaded)
        with self.assertRaisesRegex(RuntimeError, "UnauthorizedAccessException"):
            p.Presentation(io.BytesIO(self.encrypted(encrypt_document_properties=True)), options)
        info = p.PresentationFactory.instance.get_presentation_info(io.BytesIO(self.encrypted()))
        with self.assertRaisesRegex(RuntimeError, "document properties of this presentation are encrypted"):
            info.read_document_properties()

    def test_a_deck_of_its_document_properties_only_is_not_saved(self):
        # Saved over its own file, such a deck would leave a document of its properties alone: every save is refused, and
        # the file or stream it was to go to is left as it was.
        folder = Folder(self)
        original = saved_bytes(worded_deck(2, str), SaveFormat.PPTX)
        path = folder.write("deck.pptx", original)
        options = p.LoadOptions()
        options.only_load_document_properties = True
        deck = p.Presentation(path, options)
        stream = io.BytesIO(b"kept")
        refused = r"^Proxy error\(System.InvalidOperationException\): The presentation was opened with its document properties only"
        for name, save in (("over its file", lambda: deck.save(path, SaveFormat.PPTX)),
                           ("to a stream", lambda: deck.save(stream, SaveFormat.PPTX)),
                           ("chosen slides", lambda: deck.save(path, [1], SaveFormat.PPTX)),
                           ("as HTML", lambda: deck.save(stream, SaveFormat.HTML))):
            with self.subTest(name):
                with self.assertRaisesRegex(RuntimeError, refused):
                    save()
                self.assertEqual((stream.getvalue(), stream.tell()), (b"kept", 0))
                with open(path, "rb") as f:
                    self.assertEqual(f.read(), original)
        self.assertEqual(len(p.Presentation(path).slides), 2)


class SignatureTest(unittest.TestCase):
    def test_signatures_are_made_from_certificates_in_every_form(self):
        folder = Folder(self)
        with open(folder / "cert.pfx", "wb") as f:
            f.write(b"FILE-CERT")
        cases = [(p.DigitalSignature(b"CERT"), b"CERT"), (p.DigitalSignature(bytearray(b"CERT")), b"CERT"),
                 (p.DigitalSignature(memoryview(b"xCERT")[1:]), b"CERT"),
                 (p.DigitalSignature(folder / "cert.pfx", "pfx password"), b"FILE-CERT"),
                 (p.DigitalSignature(file_path=folder / "cert.pfx", password=None), b"FILE-CERT")]
        for signature, certificate in cases:
            with self.subTest(certificate):
                self.assertEqual((bytes(signature.certificate), signature.is_valid), (certificate, False))
        for arguments in ((None,), (folder / "missing.pfx", "x")):
            with self.assertRaises(RuntimeError):
                p.DigitalSignature(*arguments)

    def test_a_signature_is_made_at_save_and_checked_at_load(self):
        deck = sample_deck()
        deck.protection_manager.set_write_protection("edit me")
        signature = p.DigitalSignature(b"CERT")
        signature.comments = "approved"
        deck.digital_signatures.add(signature)
        before = datetime.datetime.now(datetime.timezone.utc)
        data = saved_bytes(deck, SaveFormat.PPTX)
        self.assertTrue(signature.is_valid)
        self.assertGreaterEqual(signature.sign_time, before - datetime.timedelta(seconds=1))
        reopened = p.Presentation(io.BytesIO(data)).digital_signatures
        self.assertEqual([(type(s).__name__, s.is_valid, s.comments, bytes(s.certificate)) for s in reopened],
                         [("DigitalSignature", True, "approved", b"CERT")])
        self.assertEqual(reopened[0].sign_time, signature.sign_time.replace(microsecond=reopened[0].sign_time.microsecond))
        # A signature covers the whole document but the list of signatures: changed anywhere else, it is not what was
        # signed (the version decides how the content reads, its ids; the protection and the saved-as format what a user
        # is told of it). An edit that no read of the deck shows has None for its read.
        protection = lambda d: d["protection"]
        edits = [
            ("the content changed", lambda d: d["presentation"]["properties"].update(FirstSlideNumber={"int": 5}),
             lambda deck: deck.first_slide_number == 5, False),
            *[(f"relabelled as version {version}", lambda d, version=version: d.update(version=version),
               None, False) for version in (4, 3, 2, 1)],
            ("the write protection removed", lambda d: protection(d).pop("writeProtection"),
             lambda deck: not deck.protection_manager.is_write_protected, False),
            ("the protection removed", lambda d: d.pop("protection"), lambda deck: not deck.protection_manager.is_write_protected,
             False),
            ("read-only recommended", lambda d: protection(d).update(readOnlyRecommended=True),
             lambda deck: deck.protection_manager.read_only_recommended, False),
            ("saved as another format", lambda d: d.update(savedAs="PPSX"),
             lambda deck: deck.source_format == p.SourceFormat.PPSX, False),
            ("a member added", lambda d: d.update(later=1), None, False),
            ("the signature's comments changed", lambda d: d["signatures"][0].update(comments="changed"),
             lambda deck: deck.digital_signatures[0].comments == "changed", True),
        ]
        for name, edit, edited, valid in edits:
            with self.subTest(name):
                document = json.loads(data)
                edit(document)
                changed = p.Presentation(io.BytesIO(json.dumps(document, separators=(",", ":"), ensure_ascii=False).encode()))
                if edited is not None:
                    self.assertTrue(edited(changed))
                self.assertEqual(changed.digital_signatures[0].is_valid, valid)
        self.assertTrue(p.Presentation(io.BytesIO(json.dumps(json.loads(data), separators=(",", ":"), ensure_ascii=False).encode()))
                        .digital_signatures[0].is_valid)

    def test_an_older_document_keeps_the_signature_it_was_saved_with(self):
        deck = p.Presentation(io.BytesIO(THIRD_VERSION_SIGNED))
        self.assertEqual((deck.custom_data.tags.get_value_by_index(0), deck.digital_signatures[0].is_valid), ("draft", True))
        newer = THIRD_VERSION_SIGNED.replace(b'"version":3', b'"version":5', 1)
        self.assertFalse(p.Presentation(io.BytesIO(newer)).digital_signatures[0].is_valid)
        # The last builds of the fourth version (8efe3a1) signed its version after the content's hash, earlier ones
        # (c2c8f66) the content alone: untouched, each verifies; its content changed, neither does; and relabelled as
        # the third version, the one that signed its version is not what was signed.
        earlier = pathlib.Path(__file__).parent / "fixtures" / "earlier_builds"
        for name, relabelled_valid in (("version4-last-deck.json", False), ("version4-deck.json", True)):
            with self.subTest(name):
                fourth = (earlier / name).read_bytes()
                read = lambda data: p.Presentation(io.BytesIO(data)).digital_signatures[0].is_valid
                self.assertEqual([read(fourth), read(fourth.replace(b"notes of the first", b"forged notes")),
                                  read(fourth.replace(b'"version":4', b'"version":3', 1))], [True, False, relabelled_valid])

    def test_the_collection(self):
        signatures = p.Presentation().digital_signatures
        self.assertIs(type(signatures), p.DigitalSignatureCollection)
        first, second = p.DigitalSignature(b"1"), p.DigitalSignature(b"2")
        signatures.add(first)
        signatures.add(signature=second)
        self.assertEqual([bytes(s.certificate) for s in (signatures[-1], *signatures[0:2])], [b"2", b"1", b"2"])
        self.assertEqual(len(signatures), 2)
        signatures.remove_at(0)
        self.assertEqual([bytes(s.certificate) for s in signatures], [b"2"])
        with self.assertRaisesRegex(RuntimeError, "ArgumentNullException"):
            signatures.add(None)
        with self.assertRaisesRegex(RuntimeError, "ArgumentOutOfRangeException"):
            signatures.remove_at(5)
        signatures.clear()
        self.assertEqual(len(signatures), 0)


class CustomDataTest(unittest.TestCase):
    def test_tags(self):
        tags = p.Presentation().custom_data.tags
        self.assertIs(type(tags), p.TagCollection)
        self.assertEqual([tags.add("Owner", "ada"), tags.add("stage", "draft"), tags.add(name="OWNER", value="bob")],
                         [0, 1, 0])
        self.assertEqual((len(tags), list(tags), "stage" in tags), (2, ["Owner", "stage"], True))
        self.assertEqual([tags.get_value_by_index(0), tags.get_name_by_index(1)], ["bob", "stage"])
        self.assertEqual([tags.index_of_name("STAGE"), tags.index_of_name("none")], [1, -1])
        self.assertEqual(list(tags.get_names_of_tags()), ["Owner", "stage"])
        tags.remove("owner")
        tags.remove("absent")
        self.assertEqual(list(tags), ["stage"])
        for call in (lambda: tags.get_value_by_index(1), lambda: tags.remove_at(-1), lambda: tags.add(None, "x")):
            with self.assertRaises(RuntimeError):
                call()
        tags.clear()
        self.assertEqual(len(tags), 0)

    def test_tags_keep_their_order_values_and_indexes_through_removals_and_additions(self):
        # a model of the tags beside the deck's: names in order, compared without regard to case, each with its value;
        # enough steps that additions outrun the places removals left many times over
        rounds, deck = random.Random(7), p.Presentation()
        tags, model = deck.custom_data.tags, []

        def index(name):
            return next((k for k, (kept, _) in enumerate(model) if kept.lower() == name.lower()), -1)

        for step in range(1500):
            name = f"Tag {rounds.randrange(120)}"
            choice = rounds.random()
            if choice < 0.5:
                given, at = name.upper() if step % 3 == 0 else name, index(name)
                if at < 0:
                    model.append((given, f"v{step}"))
                else:
                    model[at] = (model[at][0], f"v{step}")
                self.assertEqual(tags.add(given, f"v{step}"), index(name))
            elif choice < 0.8:
                at = index(name)
                if at >= 0:
                    del model[at]
                tags.remove(name.lower())
            elif model:
                at = rounds.randrange(len(model))
                del model[at]
                tags.remove_at(at)
            if step % 50 == 0 or step == 1499:
                self.assertEqual(list(tags), [name for name, _ in model])
                self.assertEqual([tags.index_of_name(name) for name, _ in model], list(range(len(model))))
                self.assertEqual([tags.get_value_by_index(k) for k in range(len(model))], [value for _, value in model])
        slide_tags = deck.slides[0].custom_data.tags  # a slide's tags, some removed, are copied with it in order
        for name, value in [("gone", "")] + model:
            slide_tags.add(name, value)
        slide_tags.remove_at(0)
        copy = deck.slides.add_clone(deck.slides[0]).custom_data.tags
        for held in (tags, p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX))).custom_data.tags, copy):
            self.assertEqual([(held.get_name_by_index(k), held.get_value_by_index(k), held.index_of_name(name))
                              for k, (name, _) in enumerate(model)],
                             [(name, value, k) for k, (name, value) in enumerate(model)])

    def test_custom_xml_parts_are_added_from_text_bytes_and_streams(self):
        parts = p.Presentation().custom_data.custom_xml_parts
        interface = p.ICustomXmlPartCollection._cast_to(parts).value
        added = [parts.add("<a/>"), parts.add(b"<b/>"), parts.add(io.BytesIO(b"<c/>")),
                 interface.add(b"<d/>"), interface.add("<e/>"), parts.add(xml_data=bytearray(b"<f/>"))]
        self.assertEqual([type(part).__name__ for part in added], ["CustomXmlPart"] * 6)
        self.assertEqual([part.xml_as_string for part in parts], ["<a/>", "<b/>", "<c/>", "<d/>", "<e/>", "<f/>"])
        self.assertEqual(len({part.item_id for part in parts}), 6)
        for bad in ("<unclosed>", b"", None, "<!DOCTYPE r [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><r>&e;</r>"):
            with self.subTest(bad):
                with self.assertRaisesRegex(RuntimeError, r"^Proxy error\(System.Argument(Null)?Exception\)"):
                    parts.add(bad)
        self.assertEqual(len(parts), 6)

    def test_a_custom_xml_part(self):
        deck = p.Presentation()
        parts = deck.custom_data.custom_xml_parts
        part = parts.add("<r xmlns='urn:a'><x:i xmlns:x='urn:b'/></r>")
        self.assertEqual(list(part.namespace_schemas), ["urn:a", "urn:b"])
        part.xml_data = b"<s/>"
        self.assertEqual((part.xml_as_string, bytes(part.xml_data), list(part.namespace_schemas)), ("<s/>", b"<s/>", []))
        part.xml_as_string = "<t>\u00e9</t>"
        self.assertEqual(bytes(part.xml_data), "<t>\u00e9</t>".encode())
        with self.assertRaises(RuntimeError):
            part.xml_data = b"<t>"
        self.assertEqual(part.xml_as_string, "<t>\u00e9</t>")
        guid = uuid.UUID("12345678-1234-5678-1234-567812345678")
        part.item_id = guid
        reopened = p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX)))
        self.assertEqual(reopened.custom_data.custom_xml_parts[0].item_id, guid)

    def test_parts_are_removed_through_the_collection_or_themselves(self):
        deck = p.Presentation()
        parts = deck.custom_data.custom_xml_parts
        a, b, c = (parts.add(f"<x{k}/>") for k in range(3))
        b.remove()
        self.assertEqual([part.xml_as_string for part in parts], ["<x0/>", "<x2/>"])
        self.assertEqual([parts.remove(c), parts.remove(c), parts.remove(None)], [True, False, False])
        parts.remove_at(0)
        self.assertEqual(len(parts), 0)
        reopened = p.Presentation(io.BytesIO(saved_bytes(_with_part(), SaveFormat.PPTX))).custom_data.custom_xml_parts
        reopened[0].remove()
        self.assertEqual(len(reopened), 0)


def _with_part():
    deck = p.Presentation()
    deck.custom_data.custom_xml_parts.add("<kept/>")
    return deck


class LabelsViewsAndShowsTest(unittest.TestCase):
    def test_sensitivity_labels_round_trip(self):
        deck = p.Presentation()
        labels = deck.sensitivity_labels
        self.assertIs(type(labels), p.SensitivityLabelCollection)
        site = uuid.uuid4()
        label = labels.add("Confidential", site, True, p.SensitivityLabelAssignmentType.PRIVILEGED)
        label.content_mark_types.append(p.SensitivityLabelContentType.HEADER)
        label.content_mark_types.append(p.SensitivityLabelContentType.WATERMARK)
        label.is_removed = True
        labels.add(None, uuid.UUID(int=0), False, p.SensitivityLabelAssignmentType.STANDARD)
        self.assertEqual(labels.count, 2)
        copied = [None, None, None]
        labels.copy_to(copied, 1)
        self.assertEqual([type(x).__name__ for x in copied], ["NoneType", "SensitivityLabel", "SensitivityLabel"])
        reopened = p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX))).sensitivity_labels
        first = reopened[0]
        self.assertEqual((reopened.count, first.id, first.site_id, first.is_enabled, first.is_removed,
                          first.assignment_method_type, list(first.content_mark_types)),
                         (2, "Confidential", site, True, True, p.SensitivityLabelAssignmentType.PRIVILEGED,
                          [p.SensitivityLabelContentType.HEADER, p.SensitivityLabelContentType.WATERMARK]))
        self.assertIsNone(reopened[1].id)
        reopened.remove_at(0)
        self.assertEqual((reopened.count, reopened.add(label=first), reopened.count), (1, 1, 2))
        self.assertEqual(reopened[1].id, "Confidential")
        reopened.clear()
        self.assertEqual(list(reopened), [])

    def test_view_properties_and_drawing_guides_round_trip(self):
        deck = p.Presentation()
        view = deck.view_properties
        view.last_view = p.ViewType.NOTES_VIEW
        view.show_comments = p.NullableBool.TRUE
        view.grid_spacing = 0.1
        view.normal_view_properties.vertical_bar_state = p.SplitterBarStateType.MAXIMIZED
        view.normal_view_properties.restored_left.dimension_size = 25
        guides = view.slide_view_properties.drawing_guides
        guide = guides.add(p.Orientation.VERTICAL, 10)
        self.assertIs(type(guide), p.DrawingGuide)
        guides.add(position=2.5, orientation=p.Orientation.HORIZONTAL)
        guides.add(p.Orientation.HORIZONTAL, 7)
        guides.remove_at(2)
        copied = [None, None]
        guides.copy_to(copied, 0)
        self.assertEqual([g.position for g in copied], [10.0, 2.5])
        with self.assertRaisesRegex(RuntimeError, "ArgumentException"):
            guides.copy_to([None], 0)
        reopened = p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX))).view_properties
        self.assertEqual((reopened.last_view, reopened.show_comments, reopened.grid_spacing,
                          reopened.normal_view_properties.vertical_bar_state,
                          reopened.normal_view_properties.restored_left.dimension_size),
                         (p.ViewType.NOTES_VIEW, p.NullableBool.TRUE, 0.10000000149011612,
                          p.SplitterBarStateType.MAXIMIZED, 25.0))
        reopened_guides = reopened.slide_view_properties.drawing_guides
        self.assertEqual([(g.orientation, g.position) for g in reopened_guides],
                         [(p.Orientation.VERTICAL, 10.0), (p.Orientation.HORIZONTAL, 2.5)])
        self.assertEqual((reopened_guides.count, reopened.notes_view_properties.drawing_guides.count), (2, 0))
        reopened_guides.clear()
        self.assertEqual(reopened_guides.count, 0)

    def test_slide_show_settings_round_trip(self):
        deck = p.Presentation()
        settings = deck.slide_show_settings
        speaker = p.PresentedBySpeaker._cast_to(settings.slide_show_type)
        self.assertEqual((type(settings.slide_show_type).__name__, speaker.code != 0), ("SlideShowType", True))
        self.assertTrue(p.BrowsedByIndividual().show_scrollbar)
        individual = p.BrowsedByIndividual()
        individual.show_scrollbar = False
        settings.slide_show_type = individual
        settings.loop = True
        shown = p.SlidesRange()
        shown.start, shown.end = 2, 4294967295
        settings.slides = shown
        reopened = p.Presentation(io.BytesIO(saved_bytes(deck, SaveFormat.PPTX))).slide_show_settings
        show_type = p.BrowsedByIndividual._cast_to(reopened.slide_show_type)
        self.assertEqual((show_type.code != 0, show_type.value.show_scrollbar, reopened.loop, reopened.slides.start,
                          reopened.slides.end), (True, False, True, 2, 4294967295))


class ExceptionsAndVersionTest(unittest.TestCase):
    NAMES = ["InvalidPasswordException", "OOXMLException", "OOXMLCorruptFileException", "PptxException",
             "PptxEditException", "PptxReadException", "PptxCorruptFileException", "PptxUnsupportedFormatException",
             "OdpException", "OdpReadException", "PptException", "PptEditException", "PptReadException",
             "PptCorruptFileException", "PptUnsupportedFormatException"]

    def test_the_exception_classes_keep_their_messages(self):
        for name in self.NAMES:
            cls = getattr(p, name)
            with self.subTest(name):
                self.assertEqual(str(cls("bad file")), f"Ostrel.Pagora.{name}: bad file")
                self.assertEqual(str(cls(message="bad file")), f"Ostrel.Pagora.{name}: bad file")
                default = f"Ostrel.Pagora.{name}: Exception of type 'Ostrel.Pagora.{name}' was thrown."
                self.assertEqual([str(cls()), str(cls(None))], [default, default])

    def test_the_build_version(self):
        info = p.BuildVersionInfo
        self.assertEqual((info.ASSEMBLY_VERSION, info.FILE_VERSION, info.PRODUCT, info.PRODUCT_MAJOR,
                          info.PRODUCT_MINOR, info.RELEASE_DATE),
                         ("26.7.0.0", "26.7.0.0", "Ostrel.Pagora (stand-in library)", 26, 7,
                          datetime.datetime(2026, 7, 1)))


class InterruptionTest(unittest.TestCase):
    def test_tokens_follow_their_source_and_stop_a_load(self):
        data = saved_bytes(sample_deck(), SaveFormat.PPTX)
        source = p.InterruptionTokenSource()
        token = source.token
        options = p.LoadOptions()
        options.interruption_token = token
        self.assertEqual((type(token).__name__, token.is_interruption_requested, source.is_interruption_requested),
                         ("InterruptionToken", False, False))
        token.throw_if_interruption_requested()
        self.assertEqual(summary(p.Presentation(io.BytesIO(data), options)), EXPECTED_SUMMARY)
        source.interrupt()
        self.assertEqual((source.token.is_interruption_requested, token.is_interruption_requested), (True, True))
        message = proxy_error("System.OperationCanceledException",
                              "The operation was interrupted through its interruption token.")
        for call in (lambda: p.Presentation(io.BytesIO(data), options), token.throw_if_interruption_requested,
                     lambda: p.PresentationFactory.instance.read_presentation(data, options)):
            with self.assertRaises(RuntimeError) as raised:
                call()
            self.assertEqual(str(raised.exception), message)
        self.assertFalse(p.InterruptionToken.none.is_interruption_requested)


class JournalTest(unittest.TestCase):
    def test_passwords_are_never_journalled_in_the_clear(self):
        folder = Folder(self)
        with open(folder / "cert.pfx", "wb") as f:
            f.write(b"C")
        secret = "s3cr3t-Pa55"
        _, calls = scenario(
            f"secret = {secret!r}\n"
            "d = p.Presentation()\n"
            "d.protection_manager.encrypt(secret)\n"
            "d.protection_manager.set_write_protection(secret)\n"
            "d.protection_manager.check_write_protection(secret)\n"
            f"p.DigitalSignature({folder / 'cert.pfx'!r}, secret)\n"
            "s = io.BytesIO()\nd.save(s, p.export.SaveFormat.PPTX)\n"
            "o = p.LoadOptions()\no.password = secret\no.password = None\no.password = secret\n"
            "p.Presentation(io.BytesIO(s.getvalue()), o)\n"
            "i = p.PresentationFactory.instance.get_presentation_info(io.BytesIO(s.getvalue()))\n"
            "i.check_password(secret)\ni.check_write_protection(secret)\n")
        self.assertFalse([line for line in calls if secret in line])
        masked = [line.split(" ", 1)[0] for line in calls if "=***" in line]
        self.assertEqual(masked, ["WrpCs_Protecti_2261C16A.call_000_Encrypt", "WrpCs_Protecti_2261C16A.call_000_SetWriteProtection",
                                  "WrpCs_Protecti_2261C16A.call_000_CheckWriteProtection",
                                  "WrpCs_DigitalS_84C4444D.ctor_001_DigitalSignature",
                                  "WrpCs_LoadOpti_CC6EE41B.set_Password", "WrpCs_LoadOpti_CC6EE41B.set_Password",
                                  "WrpCs_Presenta_C2A315B5.call_000_CheckPassword",
                                  "WrpCs_Presenta_C2A315B5.call_000_CheckWriteProtection"])
        self.assertIn("WrpCs_LoadOpti_CC6EE41B.set_Password self=<Ostrel.Pagora.LoadOptions> value=<null>", calls)


if __name__ == "__main__":
    unittest.main()
