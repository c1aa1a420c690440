"""What shapes hold, against the managed stand-in: media frames from data
read during the call and from paths that are never opened, OLE frames with
copied embedded data, zoom frames and summary zoom entries, layout
placeholders, ActiveX controls and their properties, hyperlinks made and
removed by a shape's manager and found by the hyperlink queries, and all of
it through the stand-in's document round trip."""

import io
import os
import tempfile
import unittest
import uuid

import ostrel.pagora as p
from ostrel_testing import reopened
from slide_testing import empty_slide

ST = p.ShapeType
OleEmbeddedDataInfo = p.dom.ole.OleEmbeddedDataInfo
MISSING = os.path.join(tempfile.gettempdir(), "ostrel-no-such-folder", "missing")


class MediaTest(unittest.TestCase):
    def test_embedded_audio_is_read_during_the_call(self):
        deck, slide = empty_slide()
        stream = io.BytesIO(b"ID3 sound")
        frame = slide.shapes.add_audio_frame_embedded(1, 2, 3, 4, stream)
        self.assertEqual(stream.tell(), 9)
        stream.close()
        self.assertIs(type(frame), p.AudioFrame)
        self.assertTrue(frame.embedded)
        self.assertEqual(frame.embedded_audio.binary_data, bytearray(b"ID3 sound"))
        self.assertEqual(list(deck.audios), [frame.embedded_audio])
        again = slide.shapes.insert_audio_frame_embedded(0, 1, 2, 3, 4, audio=frame.embedded_audio)
        self.assertEqual((slide.shapes[0], again.embedded_audio), (again, frame.embedded_audio))
        with self.assertRaisesRegex(RuntimeError, "Proxy error"):
            slide.shapes.insert_audio_frame_embedded(9, 1, 2, 3, 4, io.BytesIO(b"x"))
        self.assertEqual(len(deck.audios), 1)

    def test_linked_paths_are_kept_and_never_opened(self):
        _, slide = empty_slide()
        shapes = slide.shapes
        cases = [
            (lambda path: shapes.add_audio_frame_linked(1, 2, 3, 4, path), p.AudioFrame),
            (lambda path: shapes.insert_audio_frame_linked(0, 1, 2, 3, 4, path), p.AudioFrame),
            (lambda path: shapes.add_video_frame(1, 2, 3, 4, path), p.VideoFrame),
            (lambda path: shapes.insert_video_frame(0, 1, 2, 3, 4, fname=path), p.VideoFrame),
        ]
        for make, cls in cases:
            with self.subTest(cls.__name__):
                frame = make(MISSING + ".media")
                self.assertIs(type(frame), cls)
                self.assertEqual(frame.link_path_long, MISSING + ".media")
        self.assertFalse(shapes[1].embedded)
        self.assertIsNone(shapes.add_video_frame(1, 2, 3, 4, video=None).embedded_video)
        self.assertIsInstance(shapes.add_audio_frame_cd(1, 2, 3, 4), p.PictureFrame)


class OleTest(unittest.TestCase):
    def test_embedded_data_is_copied_and_linked_objects_are_kept_as_text(self):
        _, slide = empty_slide()
        data = bytearray(b"PK\x03\x04 workbook")
        info = OleEmbeddedDataInfo(data, "xlsx")
        frame = slide.shapes.add_ole_object_frame(1, 2, 3, 4, info)
        data[0:2] = b"XX"
        embedded = frame.embedded_data
        self.assertIs(type(frame), p.OleObjectFrame)
        self.assertIs(type(embedded), OleEmbeddedDataInfo)
        self.assertEqual((embedded.embedded_file_data, embedded.embedded_file_extension),
                         (bytearray(b"PK\x03\x04 workbook"), "xlsx"))
        embedded.embedded_file_data[0] = 0
        self.assertEqual(frame.embedded_data.embedded_file_data[:2], bytearray(b"PK"))
        self.assertFalse(frame.is_object_link)
        frame.set_embedded_data(OleEmbeddedDataInfo(memoryview(b"new"), None))
        self.assertEqual(frame.embedded_data.embedded_file_data, bytearray(b"new"))
        with self.assertRaisesRegex(RuntimeError, "Proxy error"):
            frame.set_embedded_data(None)
        with self.assertRaisesRegex(TypeError, "can't build IOleEmbeddedDataInfo value from 'bytes'"):
            frame.set_embedded_data(b"raw")
        linked = slide.shapes.insert_ole_object_frame(0, 1, 2, 3, 4, "Excel.Sheet.12", MISSING + ".xlsx")
        self.assertEqual((linked.object_prog_id, linked.link_path_long, linked.link_file_name, linked.is_object_link),
                         ("Excel.Sheet.12", MISSING + ".xlsx", "missing.xlsx", True))
        self.assertIsNone(linked.embedded_data)
        self.assertEqual(slide.shapes[0], linked)

    def test_embedded_data_constructors(self):
        self.assertIsNone(OleEmbeddedDataInfo().embedded_file_data)
        by_keyword = OleEmbeddedDataInfo(embedded_file_data=bytearray(b"a"), embedded_file_extension="bin")
        self.assertEqual(by_keyword.embedded_file_extension, "bin")
        with self.assertRaises(TypeError) as caught:
            OleEmbeddedDataInfo(b"a")
        self.assertEqual(len(caught.exception.args[0]), 2)


class ZoomTest(unittest.TestCase):
    def test_zooms_keep_their_targets(self):
        _, slide = empty_slide()
        shapes = slide.shapes
        zoom = shapes.add_zoom_frame(1, 2, 3, 4, slide)
        self.assertEqual((zoom.target_slide, zoom.image_type, zoom.zoom_image), (slide, p.ZoomImageType.PREVIEW, None))
        self.assertIs(type(zoom.as_i_zoom_object), p.ZoomFrame)
        section = shapes.add_section_zoom_frame(1, 2, 3, 4, None, None)
        self.assertEqual(section.image_type, p.ZoomImageType.COVER)
        summary = shapes.add_summary_zoom_frame(1, 2, 3, 4)
        entries = summary.summary_zoom_collection
        self.assertIs(type(entries), p.SummaryZoomSectionCollection)
        self.assertEqual(len(entries), 0)
        with self.assertRaisesRegex(RuntimeError, "Proxy error"):
            entries.add_summary_zoom_section(None)


class PlaceholderTest(unittest.TestCase):
    def test_the_layout_manager_adds_placeholders_of_each_kind(self):
        deck = p.Presentation()
        layout = deck.layout_slides[0]
        manager = layout.placeholder_manager
        before = len(layout.shapes)
        cases = [
            (manager.add_content_placeholder, p.PlaceholderType.OBJECT, p.Orientation.HORIZONTAL),
            (manager.add_vertical_content_placeholder, p.PlaceholderType.OBJECT, p.Orientation.VERTICAL),
            (manager.add_text_placeholder, p.PlaceholderType.BODY, p.Orientation.HORIZONTAL),
            (manager.add_vertical_text_placeholder, p.PlaceholderType.BODY, p.Orientation.VERTICAL),
            (manager.add_picture_placeholder, p.PlaceholderType.PICTURE, p.Orientation.HORIZONTAL),
            (manager.add_chart_placeholder, p.PlaceholderType.CHART, p.Orientation.HORIZONTAL),
            (manager.add_table_placeholder, p.PlaceholderType.TABLE, p.Orientation.HORIZONTAL),
            (manager.add_smart_art_placeholder, p.PlaceholderType.DIAGRAM, p.Orientation.HORIZONTAL),
            (manager.add_media_placeholder, p.PlaceholderType.MEDIA, p.Orientation.HORIZONTAL),
            (manager.add_online_image_placeholder, p.PlaceholderType.PICTURE, p.Orientation.HORIZONTAL),
        ]
        indexes = []
        for add, kind, orientation in cases:
            with self.subTest(add.__name__):
                shape = add(x=10, y=20, width=300, height=40)
                self.assertIs(type(shape), p.AutoShape)
                self.assertEqual(layout.shapes[-1], shape)
                self.assertEqual(shape.slide, layout)
                placeholder = shape.placeholder
                self.assertIs(type(placeholder), p.Placeholder)
                self.assertEqual((placeholder.type, placeholder.orientation, placeholder.size),
                                 (kind, orientation, p.PlaceholderSize.FULL))
                indexes.append(placeholder.index)
        self.assertEqual(len(layout.shapes), before + len(cases))
        self.assertEqual(indexes, sorted(set(indexes)))
        with self.assertRaisesRegex(TypeError, "numeric argument expected, got 'bool'"):
            manager.add_chart_placeholder(0, 0, True, 5)


class ControlTest(unittest.TestCase):
    def test_controls_and_their_properties(self):
        _, slide = empty_slide()
        controls = slide.controls
        control = controls.add_control(p.ControlType.WINDOWS_MEDIA_PLAYER, 10, 20, 30, 40)
        self.assertIs(type(control), p.Control)
        self.assertEqual(list(controls), [control])
        self.assertEqual(control.class_id, uuid.UUID("6BF52A52-394A-11D3-B153-00C04F79FAA6"))
        self.assertEqual((control.frame.x, control.frame.height), (10, 40))
        control.frame = p.ShapeFrame(1, 2, 3, 4, p.NullableBool.FALSE, p.NullableBool.FALSE, 0)
        self.assertEqual(control.frame.width, 3)
        self.assertIsNone(control.active_x_control_binary)
        self.assertEqual((control.slide, control.name), (slide, None))
        control.class_id = uuid.UUID(int=5)
        self.assertEqual(control.class_id, uuid.UUID(int=5))
        properties = control.properties
        properties.add("URL", "clip.mp4")
        properties.add("autoStart", None)
        properties.add("URL", "other.mp4")
        self.assertEqual((properties.count, list(properties), list(properties.names_of_properties)),
                         (2, ["URL", "autoStart"], ["URL", "autoStart"]))
        properties.remove("URL")
        properties.remove("autostart")  # names differ by case here, unlike tags
        properties.add("autostart", "1")
        self.assertEqual(list(properties), ["autoStart", "autostart"])
        with self.assertRaises(TypeError):
            len(properties)
        with self.assertRaisesRegex(TypeError, "can't build ControlType value from 'int'"):
            controls.add_control(0, 1, 2, 3, 4)
        second = controls.add_control(p.ControlType.WINDOWS_MEDIA_PLAYER, 0, 0, 1, 1)
        controls.remove(control)
        self.assertEqual(list(controls), [second])
        controls.remove_at(0)
        self.assertEqual(len(controls), 0)


class HyperlinkTest(unittest.TestCase):
    def test_a_shapes_manager_sets_and_removes_its_hyperlinks(self):
        deck, slide = empty_slide()
        shape = slide.shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 1, 1)
        manager = shape.hyperlink_manager
        self.assertIs(type(manager), p.HyperlinkManager)
        self.assertIsNone(shape.hyperlink_click)
        click = manager.set_external_hyperlink_click("https://example.org")
        self.assertIs(type(click), p.Hyperlink)
        self.assertEqual((click.external_url, click.action_type),
                         ("https://example.org", p.HyperlinkActionType.HYPERLINK))
        self.assertEqual(shape.hyperlink_click, click)
        over = manager.set_internal_hyperlink_mouse_over(slide)
        self.assertEqual((over.target_slide, over.action_type, shape.hyperlink_mouse_over),
                         (slide, p.HyperlinkActionType.JUMP_SPECIFIC_SLIDE, over))
        macro = manager.set_macro_hyperlink_click("Refresh")
        self.assertEqual((macro.action_type, macro.external_url),
                         (p.HyperlinkActionType.START_MACRO, "ppaction://macro?name=Refresh"))
        manager.remove_hyperlink_click()
        manager.remove_hyperlink_mouse_over()
        self.assertEqual((shape.hyperlink_click, shape.hyperlink_mouse_over), (None, None))
        with self.assertRaisesRegex(RuntimeError, "Proxy error"):
            manager.set_external_hyperlink_click(None)
        with self.assertRaises(TypeError):
            manager.remove_hyperlink_click(1)

    def test_queries_find_the_containers_holding_hyperlinks(self):
        deck, slide = empty_slide()
        shapes = slide.shapes
        first = shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 1, 1)
        group = shapes.add_group_shape()
        inner = group.shapes.add_connector(ST.LINE, 0, 0, 1, 1)
        shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 1, 1)
        first.hyperlink_click = p.Hyperlink("https://example.org")
        inner.hyperlink_manager.set_internal_hyperlink_click(slide)
        inner.hyperlink_manager.set_external_hyperlink_mouse_over("https://example.net")
        group.hyperlink_mouse_over = p.Hyperlink.next_slide
        queries = deck.hyperlink_queries
        clicks = queries.get_hyperlink_clicks()
        self.assertIs(type(clicks), p._wrpgen._generic._IListWrapper_0A61B97E)
        self.assertEqual(list(clicks), [first, inner])
        self.assertEqual([type(c) for c in clicks], [p.AutoShape, p.Connector])
        self.assertEqual(list(queries.get_hyperlink_mouse_overs()), [group, inner])
        self.assertEqual(list(slide.hyperlink_queries.get_any_hyperlinks()), [first, group, inner])
        slide.hyperlink_queries.remove_all_hyperlinks()
        self.assertEqual(len(queries.get_any_hyperlinks()), 0)
        self.assertEqual((first.hyperlink_click, inner.hyperlink_mouse_over), (None, None))

    def test_hyperlinks_are_values(self):
        deck, slide = empty_slide()
        first, second = p.Hyperlink.no_action, p.Hyperlink.no_action
        self.assertIsNot(first, second)
        self.assertEqual(first, second)
        self.assertEqual(p.Hyperlink.end_show.action_type, p.HyperlinkActionType.JUMP_END_SHOW)
        self.assertEqual(p.Hyperlink.last_vieved_slide.action_type, p.HyperlinkActionType.JUMP_LAST_VIEWED_SLIDE)
        link = p.Hyperlink("https://example.org")
        self.assertTrue(link.equals(p.Hyperlink("https://example.org")))
        self.assertFalse(link.equals(None))
        self.assertEqual(p.Hyperlink(slide=slide).target_slide, slide)
        copy = p.Hyperlink(source=link, target_frame="_blank", tooltip=None, history=True,
                           stop_sounds_on_click=False, highlight_click=True)
        self.assertEqual((copy.external_url, copy.target_frame, copy.history, copy.highlight_click),
                         ("https://example.org", "_blank", True, True))
        self.assertNotEqual(copy, link)


class RoundTripTest(unittest.TestCase):
    def test_the_shapes_of_a_document_come_back(self):
        deck, slide = empty_slide()
        shapes = slide.shapes
        shapes.add_auto_shape(ST.ELLIPSE, 1, 2, 3, 4).name = "oval"
        group = shapes.add_group_shape()
        inner = group.shapes.add_connector(ST.LINE, 5, 6, 7, 8)
        inner.start_shape_connected_to = shapes[0]
        inner.hyperlink_manager.set_external_hyperlink_click("https://example.org")
        shapes.add_ole_object_frame(0, 0, 1, 1, OleEmbeddedDataInfo(b"PK data", "docx"))
        control = slide.controls.add_control(p.ControlType.WINDOWS_MEDIA_PLAYER, 0, 0, 1, 1)
        control.properties.add("URL", "clip.mp4")
        deck.layout_slides[0].placeholder_manager.add_table_placeholder(0, 0, 1, 1)
        ids = [s.unique_id for s in shapes]

        again = reopened(deck)
        slide2 = again.slides[0]
        self.assertEqual([type(s) for s in slide2.shapes], [p.AutoShape, p.GroupShape, p.OleObjectFrame])
        oval, group2, ole = slide2.shapes
        self.assertEqual((oval.name, oval.shape_type, oval.frame.width), ("oval", ST.ELLIPSE, 3))
        self.assertEqual([s.unique_id for s in slide2.shapes], ids)
        inner2 = group2.shapes[0]
        self.assertEqual((inner2.parent_group, inner2.slide, inner2.start_shape_connected_to), (group2, slide2, oval))
        self.assertEqual(inner2.hyperlink_click.external_url, "https://example.org")
        self.assertEqual(list(again.hyperlink_queries.get_hyperlink_clicks()), [inner2])
        self.assertEqual(ole.embedded_data.embedded_file_data, bytearray(b"PK data"))
        self.assertEqual(list(slide2.controls[0].properties), ["URL"])
        self.assertEqual(again.layout_slides[0].shapes[-1].placeholder.type, p.PlaceholderType.TABLE)
        added = slide2.shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 1, 1)
        self.assertNotIn(added.unique_id, ids)


if __name__ == "__main__":
    unittest.main()
