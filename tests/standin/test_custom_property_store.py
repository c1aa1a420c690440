"""What the managed stand-in's store of custom document properties does:
names kept in order through changes and removals, clones that are
independent, a presentation's own properties, and custom properties given
back by a saved presentation."""

import unittest

import ostrel.pagora as p
from ostrel_testing import reopened
from presentation_testing import MOMENT, STORED, filled_properties


class StoreTest(unittest.TestCase):
    def test_the_store_keeps_names_in_order(self):
        properties = filled_properties()
        self.assertEqual(properties.count_of_custom_properties, len(STORED))
        self.assertEqual([properties.get_custom_property_name(k) for k in range(len(STORED))],
                         [name for name, _ in STORED])
        properties.set_custom_property_value("flag", "now a string")  # keeps its place, changes its type
        box = [""]
        properties.get_custom_property_value("flag", box)
        self.assertEqual((properties.get_custom_property_name(0), box), ("flag", ["now a string"]))
        self.assertEqual((properties.remove_custom_property("count"), properties.remove_custom_property("count")),
                         (True, False))
        self.assertEqual((properties.contains_custom_property("count"), properties.contains_custom_property("when")),
                         (False, True))
        with self.assertRaises(RuntimeError):
            properties.get_custom_property_name(len(STORED))
        properties.clear_custom_properties()
        self.assertEqual(properties.count_of_custom_properties, 0)

    def test_a_value_read_as_another_kind_is_refused_naming_both(self):
        properties = p.DocumentProperties()
        properties.set_custom_property_value("count", 5)
        properties.set_custom_property_value("flag", True)
        for name, box, text in [("count", [True], "holds an Int32 value, not a Boolean value."),
                                ("flag", [0], "holds a Boolean value, not an Int32 value.")]:
            with self.subTest(name), self.assertRaises(RuntimeError) as raised:
                properties.get_custom_property_value(name, box)
            self.assertEqual(str(raised.exception),
                             f"Proxy error(System.InvalidCastException): The custom property '{name}' {text}")

    def test_a_clone_is_independent(self):
        properties = filled_properties()
        properties.title = "Quarterly"
        for copy in (properties.clone(), properties.clone_t()):
            self.assertIs(type(copy), p.DocumentProperties)
            copy.set_custom_property_value("count", 6)
            box = [0]
            properties.get_custom_property_value("count", box)
            self.assertEqual((box, copy.title, copy.count_of_custom_properties), ([5], "Quarterly", len(STORED)))

    def test_a_presentation_keeps_its_document_properties(self):
        presentation = p.Presentation()
        presentation.document_properties.set_custom_property_value("reviewed", True)
        box = []
        presentation.document_properties.get_custom_property_value("reviewed", box)
        self.assertIs(type(presentation.document_properties), p.DocumentProperties)
        self.assertEqual(box, [True])

    def test_a_saved_presentation_gives_its_custom_properties_back(self):
        presentation = p.Presentation()
        properties = presentation.document_properties
        for name, value in STORED + [("nothing", None), ("tenth", 0.1)]:
            properties.set_custom_property_value(name, value)
        properties.title = "Quarterly"
        loaded = reopened(presentation).document_properties
        self.assertEqual([loaded.get_custom_property_name(k) for k in range(loaded.count_of_custom_properties)],
                         [name for name, _ in STORED] + ["nothing", "tenth"])
        for name, box, expected in [("flag", [], True), ("count", [0], 5), ("when", [MOMENT], MOMENT),
                                    ("label", [""], "x"), ("ratio", [0.0], 0.5), ("nothing", [""], None),
                                    ("tenth", [0.0], 0.10000000149011612)]:
            with self.subTest(name):
                loaded.get_custom_property_value(name, box)
                self.assertEqual(box, [expected])
        self.assertEqual(loaded.title, "Quarterly")


if __name__ == "__main__":
    unittest.main()
