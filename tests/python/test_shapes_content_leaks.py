"""Loops over hyperlinks, OLE frames, audio frames and control properties that
must not leak."""

import io
import unittest

import ostrel.pagora as p
from leak_check import LeakCheckMixin

ST = p.ShapeType
OleEmbeddedDataInfo = p.dom.ole.OleEmbeddedDataInfo


def new_slide():
    deck = p.Presentation()
    return deck, deck.slides[0]


class LeakTest(LeakCheckMixin, unittest.TestCase):
    def test_content_loops_do_not_leak(self):
        deck, slide = new_slide()
        shape = slide.shapes.add_auto_shape(ST.RECTANGLE, 0, 0, 1, 1)
        control = slide.controls.add_control(p.ControlType.WINDOWS_MEDIA_PLAYER, 0, 0, 1, 1)
        queries = deck.hyperlink_queries

        def cycle():
            shape.hyperlink_manager.set_external_hyperlink_click("https://example.org").external_url
            list(queries.get_hyperlink_clicks())
            shape.hyperlink_manager.remove_hyperlink_click()
            frame = slide.shapes.add_ole_object_frame(0, 0, 1, 1, OleEmbeddedDataInfo(b"data", "bin"))
            frame.embedded_data.embedded_file_data
            slide.shapes.remove(frame)
            audio = slide.shapes.add_audio_frame_embedded(0, 0, 1, 1, io.BytesIO(b"ID3"))
            slide.shapes.remove(audio)
            control.properties.add("k", "v")
            list(control.properties.names_of_properties)

        self.assertNoLeak(cycle, rounds=300, warmup=100)


if __name__ == "__main__":
    unittest.main()
