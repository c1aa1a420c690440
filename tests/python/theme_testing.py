"""Helpers of the theme suites: the style colour the effective views are
asked with, colours as RGB triples, the colour properties of a scheme in
table order with a new document's colours, and the base of the tests that
start from a new document and its master theme."""

import unittest

import ostrel.pagora as p
import ostrel.solenx

STYLE = ostrel.solenx.Color.from_argb(255, 200, 10, 10)


def rgb(color):
    return (color.r, color.g, color.b)


def hex_rgb(value):
    return (value >> 16, (value >> 8) & 0xFF, value & 0xFF)


COLOURS = [  # the colour properties in table order, with a new document's colours
    ("dark1", 0x000000), ("light1", 0xFFFFFF), ("dark2", 0x44546A), ("light2", 0xE7E6E6), ("accent1", 0x4472C4),
    ("accent2", 0xED7D31), ("accent3", 0xA5A5A5), ("accent4", 0xFFC000), ("accent5", 0x5B9BD5), ("accent6", 0x70AD47),
    ("hyperlink", 0x0563C1), ("followed_hyperlink", 0x954F72),
]


class ThemeCase(unittest.TestCase):
    """Each test starts from a new document (self.deck) and its master theme (self.theme)."""

    def setUp(self):
        self.deck = p.Presentation()
        self.theme = self.deck.master_theme
