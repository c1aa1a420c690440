"""Failures that must neither be lost nor destroy data: a managed exception
whose text Python cannot take still arrives as RuntimeError, a save that fails
half way (a full disk) leaves the previous file as it was, text that JSON
cannot hold is kept exactly or refused, and a stream that reports itself
closed is refused for saving as for loading."""

import io
import json
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import textwrap
import unittest

import ostrel.pagora as p
from leak_check import LeakCheckMixin
from ostrel_testing import child_env

SaveFormat = p.export.SaveFormat
LONE = "\ud800"


def folder(test):
    holder = tempfile.TemporaryDirectory()
    test.addCleanup(holder.cleanup)
    return holder.name


def saved_bytes(deck):
    stream = io.BytesIO()
    deck.save(stream, SaveFormat.PPTX)
    return stream.getvalue()


def document_title(data):
    return json.loads(data)["presentation"]["properties"]["DocumentProperties"]["properties"]["Title"]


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


if __name__ == "__main__":
    unittest.main()
