"""Buffers the managed side reads from or writes into by a window: the
window on the loaded model and the generator's checks of it. What the
generated method does with it (the window tested after the arguments are
parsed, a refused one reaching no managed entry) is tested on the stream
wrapper in test_images_media.py."""

import unittest

from apigen_testing import check_refused, declared, description, load_types, table  # first: it puts the generator on the path

STREAM = description(
    declared("Pipe", "class", "30000001", "30000002"),
    table("types.methods", name="read", managed="Read", result="int32",
          overloads=[["buffer: writable_bytes", "offset: int32", "count: int32"]],
          buffer_window=["buffer", "offset", "count"]),
    table("types.methods", name="write", managed="Write", overloads=[["data: bytes", "start: int32", "length: int32"]],
          buffer_window=["data", "start", "length"]),
)


class BufferWindowTest(unittest.TestCase):
    def test_each_method_keeps_the_window_its_table_names(self):
        pipe = load_types(STREAM).types[0]
        self.assertEqual({m.name: m.window for m in pipe.methods},
                         {"read": ["buffer", "offset", "count"], "write": ["data", "start", "length"]})

    def test_a_window_must_name_a_buffer_an_offset_and_a_count(self):
        cases = [
            ("an offset that is no int32", STREAM.replace('"offset: int32"', '"offset: int64"'),
             "buffer_window parameter 'offset' is not one of int32"),
            ("a buffer that is no byte buffer", STREAM.replace('"data: bytes"', '"data: string"'),
             "buffer_window parameter 'data' is not one of bytes or writable_bytes"),
            ("a parameter it does not have", STREAM.replace('["buffer", "offset", "count"]', '["buffer", "offset", "size"]'),
             "buffer_window parameter 'size' is not one of int32"),
            ("two names", STREAM.replace('["data", "start", "length"]', '["data", "start"]'),
             "buffer_window names the buffer, offset and count parameters"),
            ("a writable buffer as a result", STREAM.replace('result = "int32"', 'result = "writable_bytes"'),
             "unknown type 'writable_bytes'"),
        ]
        check_refused(self, cases)


if __name__ == "__main__":
    unittest.main()
