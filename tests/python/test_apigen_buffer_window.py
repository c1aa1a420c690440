"""Buffers the managed side reads from or writes into by a window: the
writable buffer parameter and the window test, on the loaded model, on the
C++ the generator writes and in the generator's checks."""

import unittest

from apigen_testing import check_refused, declared, description, load_types, table  # first: it puts the generator on the path
from apigen.emit_cpp import CppEmitter

STREAM = description(
    declared("Pipe", "class", "30000001", "30000002"),
    table("types.methods", name="read", managed="Read", result="int32",
          overloads=[["buffer: writable_bytes", "offset: int32", "count: int32"]],
          buffer_window=["buffer", "offset", "count"]),
    table("types.methods", name="write", managed="Write", overloads=[["data: bytes", "start: int32", "length: int32"]],
          buffer_window=["data", "start", "length"]),
)


class BufferWindowTest(unittest.TestCase):
    def test_the_window_is_tested_after_parsing_and_before_the_call(self):
        api = load_types(STREAM)
        pipe = api.types[0]
        self.assertEqual([m.window for m in pipe.methods], [["buffer", "offset", "count"], ["data", "start", "length"]])
        source = CppEmitter(api).type_source(pipe)
        read = source[source.index("_000_read("):]
        parse = read.index("fn_conv_py_writable_bytes_to_clr_bytes, &a0")
        check = read.index("if (!fn_check_buffer_window(a0.get_info(), a1, a2)) return nullptr;")
        call = read.index("call_000_Read(handle, a0.get_info(), a1, a2)")
        self.assertLess(parse, check)
        self.assertLess(check, call)
        self.assertIn("fn_check_buffer_window(a0.get_info(), a1, a2)", source[source.index("_000_write("):])
        self.assertIn("fn_conv_py_bytes_to_clr_bytes, &a0", source[source.index("_000_write("):])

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
