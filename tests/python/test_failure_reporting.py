"""Failures the bridge must not lose: a managed exception whose text Python
cannot take still arrives as RuntimeError, and a stream that reports itself
closed is refused for saving as for loading."""

import io
import unittest

import ostrel.pagora as p
from leak_check import LeakCheckMixin
from ostrel_testing import saved_bytes

SaveFormat = p.export.SaveFormat
LONE = "\ud800"


class ClosedRaw(io.RawIOBase):
    """A raw stream that reports itself closed but would still take bytes."""

    def __init__(self):
        super().__init__()
        self.taken = bytearray()

    @property
    def closed(self):
        return True

    def readable(self):
        return True

    def writable(self):
        return True

    def write(self, data):
        with memoryview(data) as view:
            self.taken += view
            return view.nbytes

    def readinto(self, buffer):
        return 0


class ManagedExceptionTest(LeakCheckMixin, unittest.TestCase):
    def test_a_message_python_cannot_take_still_arrives_as_runtime_error(self):
        properties = p.Presentation().document_properties
        with self.assertRaises(RuntimeError) as raised:
            properties.get_custom_property_value(LONE, [0])
        self.assertRegex(str(raised.exception), r"^Proxy error\(System\.[\w.]+\): <unknown>$")

        def fail():
            try:
                properties.get_custom_property_value(LONE, [0])
            except RuntimeError:
                pass

        self.assertNoLeak(fail, rounds=500, warmup=100)


class ClosedStreamTest(unittest.TestCase):
    def test_a_closed_stream_is_refused_for_saving_as_for_loading(self):
        refused = r"^Proxy error\(System\.ObjectDisposedException\): Cannot access a closed Stream\."
        closed = io.BytesIO(saved_bytes(p.Presentation(), SaveFormat.PPTX))
        closed.close()
        for stream in (closed, ClosedRaw()):
            with self.subTest(type(stream).__name__):
                with self.assertRaisesRegex(RuntimeError, refused):
                    p.Presentation(stream)
                with self.assertRaisesRegex(RuntimeError, refused):
                    p.Presentation().save(stream, SaveFormat.PPTX)
                self.assertEqual(getattr(stream, "taken", b""), b"")


if __name__ == "__main__":
    unittest.main()
